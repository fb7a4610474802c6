// Russian word forms: the dictionary forms of an inflected Russian word
// (любил: любить, городе: город), from the system's Russian hunspell
// dictionary and a table of our own for the forms its stemming does not
// reduce (людей: люди, шел: идти). Е and ё are one letter here: a word with е
// is also looked up as the dictionary spells it with ё, and every form comes
// back with е, as the bases write it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quelmo::desk {

class RussianForms {
 public:
  // Reads the hunspell dictionary `aff`/`dic`; with empty names, the system's
  // ru_RU. A missing dictionary leaves only the table of our own.
  explicit RussianForms(const std::string& aff = {}, const std::string& dic = {});
  ~RussianForms();
  RussianForms(const RussianForms&) = delete;
  RussianForms& operator=(const RussianForms&) = delete;

  // True when the hunspell dictionary was read.
  bool hasDictionary() const;

  // The dictionary forms of `word` (Windows-1251 letters, any case), in lower
  // case with е for ё, without the word itself; empty for a word that is no
  // Russian word or whose forms are not known.
  std::vector<std::string> dictionaryForms(const std::string& word) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One instance for the process, reading the system's dictionary on first use.
const RussianForms& systemRussianForms();

}  // namespace quelmo::desk
