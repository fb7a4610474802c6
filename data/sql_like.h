// The LIKE pattern of the query language: "%" stands for any run of bytes (also
// none), "_" for exactly one byte; every other byte stands for itself. A
// pattern matches a value as a whole. Case is the caller's business (the engine
// upper-cases both sides where the text says UPPER).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmo::data {

class LikePattern {
 public:
  explicit LikePattern(std::string_view pattern);

  bool matches(std::string_view value) const;

  // Bytes every match must begin with (the pattern's start up to its first
  // wildcard); empty when the pattern begins with a wildcard.
  std::string_view literalPrefix() const { return prefix_; }
  // The longest run of bytes without wildcards that every match holds
  // somewhere; empty when the pattern has no such run.
  std::string_view longestLiteral() const { return longest_; }
  // The fewest bytes a matching value can have.
  size_t minLength() const { return minLength_; }

 private:
  // The pattern cut at its "%" signs: segments_[0] is anchored at the start of
  // the value, segments_.back() at its end (when there is any "%").
  std::vector<std::string> segments_;
  std::string prefix_;
  std::string longest_;
  size_t minLength_ = 0;
};

}  // namespace quelmo::data
