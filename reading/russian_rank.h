// The Latin word a learner most likely wants for a Russian word: among the
// rows that a Russian key search listed, the one whose Russian holds the word
// as a whole word beats one where it is part of another word ("мир, покой"
// before "мирный"), the word as the first sense beats a later sense, and
// between equals the Latin lemma that is commoner in real texts wins; a
// pointer row "(= ...)" never wins over a full entry. Works on the tables'
// Windows-1251 text.
#pragma once

#include <string>
#include <vector>

#include "reading/model.h"

namespace quelmo::reading {

struct RussianRanking {
  int best = -1;             // the row to make current, -1 when no row holds the word whole
  std::vector<int> next;     // the next rows with other Latin headwords, best first (up to three)
};

// `russian` and `latin` are the rows' two columns; `words` the Russian
// word(s) searched for (the word as typed, or its dictionary forms).
RussianRanking rankRussianRows(const std::vector<std::string>& russian, const std::vector<std::string>& latin,
                               const std::vector<std::string>& words, const Model& model);

// "мир: pax; также mundus, orbis" (UTF-8) for a ranking, "" when nothing ranks.
std::string russianHint(const RussianRanking& ranking, const std::vector<std::string>& latin,
                        const std::string& typedUtf8);

}  // namespace quelmo::reading
