// The history of key searches: back and forward through them, and the last
// searches for the key line's drop-down. The searches are kept in the desk
// store, so the history goes on in the next run.
#pragma once

#include <QList>
#include <optional>

#include "desk/desk_store.h"

namespace quelmo::windows {

class SearchHistory {
 public:
  static constexpr int kOffered = 50;  // searches in the drop-down
  static constexpr int kLoaded = 500;  // searches to go back through

  // Takes the searches kept in the store; none yet is the current one.
  void load(desk::DeskStore& store);
  // A search the user made: it becomes the last and the current one (a search
  // equal to the last is not added again). Kept in the store.
  void add(desk::DeskStore& store, const desk::HistoryEntry& entry);

  // The search before / after the current one, which becomes current; none at
  // either end.
  std::optional<desk::HistoryEntry> back();
  std::optional<desk::HistoryEntry> forward();
  // Makes `index` of entries() the current one (a choice from the drop-down).
  void moveTo(qsizetype index);

  // The last kOffered different searches, newest first, with their index in entries().
  QList<qsizetype> offered() const;
  const QList<desk::HistoryEntry>& entries() const { return entries_; }
  qsizetype current() const { return current_; }

 private:
  QList<desk::HistoryEntry> entries_;
  qsizetype current_ = 0;  // entries_.size(): past the end, nothing current
};

}  // namespace quelmo::windows
