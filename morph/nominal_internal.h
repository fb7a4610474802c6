// Shared pieces of the nominal parsers (nouns, adjectives, pronouns,
// numerals): tag makers, the paradigm layouts and small spelling helpers.
// Internal to morph/.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "morph/lexeme.h"

namespace quelmo::morph::nominal {

// The six cases of a table row, in the order of a school grammar.
inline constexpr Case kCases[] = {Case::Nom, Case::Gen, Case::Dat, Case::Acc, Case::Abl, Case::Voc};

Tag nounTag(Case c, Number n);
Tag adjTag(Case c, Number n, Gender g, Degree d);
Tag adverbTag(Degree d);

// One row of a class written compactly: ending (with its long vowels
// marked, UTF-8), stem slot, tag.
struct RowSpec {
  const char* ending;
  std::uint8_t slot;
  Tag tag;
};
InflectionClass makeClass(const char* name, std::initializer_list<std::vector<RowSpec>> parts);

// A noun's twelve rows: six cases of the singular, then of the plural; each
// cell "ending" on the stem (slot 0) or "=N" for the whole form in slot N ("=1"
// the nominative).
std::vector<RowSpec> nounRows(const char* const (&cells)[12]);

// Filters for Lexeme::accepts.
bool singularOnly(const Tag& tag);
bool pluralOnly(const Tag& tag);

// Layouts.
std::vector<Section> nounLayout(const Lexeme& lexeme, bool marked);
std::vector<Section> adjectiveLayout(const Lexeme& lexeme, bool marked);
std::vector<Section> indeclinableLayout(const Lexeme& lexeme, bool marked);

// Spelling helpers (ASCII).
bool isVowel(char c);
bool isWord(std::string_view s);              // letters only, 1..30 of them
bool endsWith(std::string_view s, std::string_view tail);
std::string lower(std::string_view s);
int syllables(std::string_view s);            // groups of vowels
// The whole form that a written ending stands for ("homo" + "inis" -> "hominis"):
// the ending replaces the nominative from its last vowel on ("frater" + "atris"
// -> "fratris": from the vowel before the dropped e), unless the written form is
// already whole: it starts with a consonant, or it is longer than the
// nominative and starts with what comes before that vowel ("iter", "itineris").
std::string wholeForm(std::string_view nominative, std::string_view written);

// The parsers of each kind; `parts` are the comma-separated forms.
bool parseNoun(const std::vector<std::string>& parts, std::vector<Lexeme>& out);
bool parseAdjective(const std::vector<std::string>& parts, std::vector<Lexeme>& out);
bool parsePronoun(std::string_view latin, const std::vector<std::string>& parts, std::vector<Lexeme>& out);

}  // namespace quelmo::morph::nominal
