#include "windows/history.h"

namespace quelmo::windows {

namespace {

bool same(const desk::HistoryEntry& a, const desk::HistoryEntry& b) { return a.phrase == b.phrase && a.base == b.base; }

}  // namespace

void SearchHistory::load(desk::DeskStore& store) {
  entries_ = store.history(kLoaded);
  current_ = entries_.size();
}

void SearchHistory::add(desk::DeskStore& store, const desk::HistoryEntry& entry) {
  store.addHistory(entry);  // first: a failed write leaves the history as it was
  if (entries_.isEmpty() || !same(entries_.last(), entry)) entries_.append(entry);
  if (entries_.size() > kLoaded) entries_.removeFirst();
  current_ = entries_.size() - 1;
}

std::optional<desk::HistoryEntry> SearchHistory::back() {
  if (current_ <= 0) return std::nullopt;
  return entries_[--current_];
}

std::optional<desk::HistoryEntry> SearchHistory::forward() {
  if (current_ + 1 >= entries_.size()) return std::nullopt;
  return entries_[++current_];
}

void SearchHistory::moveTo(qsizetype index) {
  if (index >= 0 && index < entries_.size()) current_ = index;
}

QList<qsizetype> SearchHistory::offered() const {
  QList<qsizetype> out;
  for (qsizetype i = entries_.size() - 1; i >= 0 && out.size() < kOffered; --i) {
    bool seen = false;
    for (qsizetype j : out) seen = seen || same(entries_[j], entries_[i]);
    if (!seen) out.append(i);
  }
  return out;
}

}  // namespace quelmo::windows
