#include "data/query.h"

namespace quelmo::data {

Query::~Query() = default;

void Query::clearLines() { lines_.clear(); }

void Query::setText(const std::string& text) {
  lines_.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t lineEnd = end;
    if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    lines_.push_back(text.substr(start, lineEnd - start));
    start = end + 1;
  }
}

void Query::addLine(const std::string& line) { lines_.push_back(line); }

std::string Query::text() const {
  std::string out;
  for (const auto& line : lines_) {
    out += line;
    out += "\r\n";
  }
  return out;
}

void Query::open() {
  if (result_) return;  // already open: opening again changes nothing
  result_ = runQuery(text(), directory_);
  resetCursor(0);
}

void Query::close() {
  if (!result_) return;
  result_.reset();
  resetCursor(0);
}

int Query::rowCount() const { return result_ ? result_->rowCount() : 0; }

std::vector<std::string> Query::fieldNames() const {
  return result_ ? result_->columns() : std::vector<std::string>{};
}

std::string Query::cell(int row, int field) const {
  return result_ ? std::string(result_->value(row, field)) : std::string{};
}

}  // namespace quelmo::data
