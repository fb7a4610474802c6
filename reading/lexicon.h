// The dictionary as the reader of texts sees it: every entry of the two
// tables (the shipped one and the user's own) with its Latin and Russian
// value, the word-form analyser over them, and the entries by headword.
// Reading the tables into the analyser happens here and nowhere else.
//
// Latin values are ASCII as the tables hold them; Russian values are turned
// from the tables' Windows-1251 into UTF-8 when they are read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "morph/analyser.h"

namespace quelmo::reading {

class Lexicon {
 public:
  Lexicon();
  ~Lexicon();
  Lexicon(const Lexicon&) = delete;
  Lexicon& operator=(const Lexicon&) = delete;

  // Adds one entry (Latin as the table holds it, Russian in UTF-8) and
  // returns its number; numbers are those of the analyser.
  std::size_t add(std::string_view latin, std::string_view russian);

  std::size_t size() const;
  const std::string& latin(std::size_t entry) const;
  const std::string& russian(std::size_t entry) const;
  // The headword: the Latin value up to its first comma ("amo").
  std::string headword(std::size_t entry) const;
  // The headword folded for comparison (lower case, j -> i, v -> u).
  const std::string& lemma(std::size_t entry) const;
  // A pointer line "(= main)": the Russian names another entry.
  bool isPointer(std::size_t entry) const;
  // Entries whose folded headword is `folded`, in table order.
  const std::vector<std::size_t>& byLemma(const std::string& folded) const;

  const morph::Analyser& analyser() const;

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

// The lexicon over ruslat.dbf and, where it exists and can be read,
// ruslatx.dbf in `directory` ("" is the current folder). Throws
// data::EngineError when the main table cannot be read.
std::unique_ptr<Lexicon> loadLexicon(const std::string& directory);

}  // namespace quelmo::reading
