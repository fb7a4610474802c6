// What a key search of the dictionary for one Latin word adds to the rows of
// the word as typed: the entries the word is a form of (or the texts gave it),
// the word in the spelling of the bases (iam: jam), and the entry it most
// likely belongs to, which the listing shows as its current row. Shared by the
// main window and the command-line companion.
#pragma once

#include <string>
#include <vector>

#include "reading/lexicon.h"
#include "reading/model.h"

namespace quelmo::reading {

struct WordSearch {
  std::vector<std::string> values;   // Latin values of the candidate entries, likeliest first
  std::string respelled;             // the bases' spelling of the word, or ""
  std::string best;                  // the Latin value of the likeliest entry, or ""
  std::string bestRussian;           // and its Russian (UTF-8): homonyms share a Latin value
  std::vector<std::string> analysis; // UTF-8, a line per candidate: "est: sum — наст. изъяв. действ. 3 л. ед. ч."
};

WordSearch searchWord(const Lexicon& lexicon, const Model& model, const std::string& word);

// The row of a listing (its Latin values and their Russian, as the table
// holds them) that a word search makes current: the row of the likeliest
// entry, else the first whose Latin value is its, else the first row; -1 for
// an empty listing.
int currentRow(const std::vector<std::string>& latin, const std::vector<std::string>& russianCp1251,
               const WordSearch& found);

}  // namespace quelmo::reading
