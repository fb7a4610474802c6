// Long vowels of a Latin text: every word the dictionary knows written with
// the quantities of the reading chosen in context ("cum rosā", "rosa est"),
// and a line that holds one headword read as that headword's citation form,
// so that a vocabulary list comes back marked. Unknown words and everything
// that is no word stay as written.
#pragma once

#include <string>
#include <string_view>

#include "reading/reader.h"

namespace quelmo::reading {

// The UTF-8 text with its long vowels marked (ā ē ī ō ū ȳ), line for line;
// `model` is the reader's (its frequencies rank the entries of a word).
std::string markText(const Reader& reader, const Model& model, std::string_view text);

// The form of one read word with its quantities, in the word's own letters
// ("Rosā"), as its likeliest entry has it; `afterPreposition` is the case a
// preposition before it governs ('a' ablative, 'c' accusative, 0 none).
// Empty when the word is unknown.
std::string markedForm(const Lexicon& lexicon, const Word& word, char afterPreposition = 0);

// The headword of an entry with its quantities ("amō"), and the whole
// headword line ("amō, amāvī, amātum, amāre"), for a pane that shows an entry.
std::string markedHeadword(const Lexicon& lexicon, std::size_t entry);
std::string markedLine(const Lexicon& lexicon, std::size_t entry);

}  // namespace quelmo::reading
