#include "data/dataset.h"

#include <algorithm>
#include <cctype>

#include "data/ru_text.h"

namespace quelmo::data {

namespace {

bool sameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

int DataSet::recordCount() const {
  if (!active()) throw EngineError(ruText("Набор данных закрыт"));
  return rowCount();
}

void DataSet::setCurrent(int row, bool bof, bool eof) {
  bool moved = row != current_;
  current_ = row;
  bof_ = bof;
  eof_ = eof;
  if (moved) notify(Change::Current);
}

void DataSet::first() {
  if (!active()) return;
  leaveRow();
  int n = rowCount();
  setCurrent(n > 0 ? 0 : -1, true, n == 0);
}

void DataSet::last() {
  if (!active()) return;
  leaveRow();
  int n = rowCount();
  setCurrent(n - 1, n == 0, true);
}

void DataSet::prior() { moveBy(-1); }
void DataSet::next() { moveBy(1); }

void DataSet::moveBy(int n) {
  if (!active() || n == 0) return;
  leaveRow();
  int count = rowCount();
  if (count == 0) {
    setCurrent(-1, true, true);
    return;
  }
  long target = static_cast<long>(current_) + n;
  if (target < 0) {
    setCurrent(0, true, false);
  } else if (target >= count) {
    setCurrent(count - 1, false, true);
  } else {
    setCurrent(static_cast<int>(target), false, false);
  }
}

void DataSet::moveTo(int row) {
  if (!active()) return;
  int count = rowCount();
  if (count == 0) return;
  row = std::clamp(row, 0, count - 1);
  if (row == current_) return;
  leaveRow();
  setCurrent(std::min(row, rowCount() - 1), false, false);
}

int DataSet::fieldCount() const { return active() ? static_cast<int>(fieldNames().size()) : 0; }

std::string DataSet::fieldName(int field) const {
  auto names = fieldNames();
  if (field < 0 || field >= static_cast<int>(names.size())) return {};
  return names[field];
}

int DataSet::fieldIndex(std::string_view name) const {
  if (!active()) return -1;
  auto names = fieldNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (sameNameNoCase(names[i], name)) return static_cast<int>(i);
  }
  return -1;
}

std::string DataSet::fieldText(std::string_view name) const {
  if (!active()) throw EngineError(ruText("Набор данных закрыт"));
  int field = fieldIndex(name);
  if (field < 0) throw EngineError(ruText("Поле не найдено: ") + std::string(name));
  return fieldText(field);
}

std::string DataSet::fieldText(int field) const {
  if (!active()) throw EngineError(ruText("Набор данных закрыт"));
  if (field < 0 || field >= fieldCount())
    throw EngineError(ruText("Нет поля с номером ") + std::to_string(field));
  if (current_ < 0) return {};
  return cell(current_, field);
}

std::string DataSet::text(int row, int field) const {
  if (!active() || row < 0 || row >= rowCount() || field < 0 || field >= fieldCount()) return {};
  return cell(row, field);
}

int DataSet::addListener(Listener listener) {
  int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void DataSet::removeListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void DataSet::resetCursor(int row) {
  int n = active() ? rowCount() : 0;
  current_ = n == 0 ? -1 : std::clamp(row, 0, n - 1);
  bof_ = current_ <= 0;
  eof_ = n == 0;
  notify(Change::Reset);
}

void DataSet::notify(Change change) {
  // A listener may remove itself; work on a copy.
  auto copy = listeners_;
  for (auto& e : copy) e.listener(change);
}

}  // namespace quelmo::data
