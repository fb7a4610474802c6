#include "data/sql_like.h"

namespace quelmo::data {

namespace {

// Whether `segment` ("_" = any byte) matches `value` at `pos`; the caller has
// checked that enough bytes are left.
bool segmentAt(std::string_view segment, std::string_view value, size_t pos) {
  for (size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] != '_' && segment[i] != value[pos + i]) return false;
  }
  return true;
}

// First position >= from where `segment` matches, or npos.
size_t findSegment(std::string_view segment, std::string_view value, size_t from) {
  if (segment.find('_') == std::string_view::npos) return value.find(segment, from);
  if (value.size() < segment.size()) return std::string_view::npos;
  for (size_t pos = from; pos + segment.size() <= value.size(); ++pos) {
    if (segmentAt(segment, value, pos)) return pos;
  }
  return std::string_view::npos;
}

}  // namespace

LikePattern::LikePattern(std::string_view pattern) {
  std::string current;
  for (char c : pattern) {
    if (c == '%') {
      segments_.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  segments_.push_back(std::move(current));

  for (const auto& segment : segments_) {
    minLength_ += segment.size();
    size_t start = 0;
    while (start <= segment.size()) {
      size_t end = segment.find('_', start);
      if (end == std::string::npos) end = segment.size();
      if (end - start > longest_.size()) longest_ = segment.substr(start, end - start);
      start = end + 1;
    }
  }
  prefix_ = segments_.front().substr(0, segments_.front().find('_'));
}

bool LikePattern::matches(std::string_view value) const {
  if (value.size() < minLength_) return false;
  const std::string& head = segments_.front();
  if (segments_.size() == 1) return value.size() == head.size() && segmentAt(head, value, 0);

  // "head%mid1%...%tail": head at the start, tail at the end, and the middle
  // segments, each at its leftmost place, in between. Leftmost is always
  // right: a "%" on both sides absorbs whatever lies between.
  const std::string& tail = segments_.back();
  if (!segmentAt(head, value, 0)) return false;
  if (!segmentAt(tail, value, value.size() - tail.size())) return false;
  size_t pos = head.size();
  size_t end = value.size() - tail.size();
  std::string_view middle = value.substr(0, end);
  for (size_t i = 1; i + 1 < segments_.size(); ++i) {
    const std::string& segment = segments_[i];
    if (segment.empty()) continue;
    size_t found = findSegment(segment, middle, pos);
    if (found == std::string_view::npos) return false;
    pos = found + segment.size();
  }
  return true;
}

}  // namespace quelmo::data
