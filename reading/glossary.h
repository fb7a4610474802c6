// The glossary of a text: the entries chosen for its words, with how often
// each occurs, in the order of first appearance or alphabetically, and its
// CSV form (two columns, Latin and Russian, as flashcard programs import).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "reading/lexicon.h"
#include "reading/reader.h"

namespace quelmo::reading {

struct GlossaryRow {
  std::size_t entry = 0;
  std::size_t count = 0;       // running words of the text with this entry
  std::size_t first = 0;       // index of the first such word
};

enum class GlossaryOrder { FirstAppearance, Alphabetical };

// `chosen[i]` is the entry chosen for words[i] (or npos for an unknown word).
std::vector<GlossaryRow> makeGlossary(const std::vector<std::size_t>& chosen, const Lexicon& lexicon,
                                      GlossaryOrder order);

// UTF-8 CSV: one line per row, Latin and Russian, quoted where needed, CRLF.
std::string glossaryCsv(const std::vector<GlossaryRow>& rows, const Lexicon& lexicon);

}  // namespace quelmo::reading
