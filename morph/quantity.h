// The length of Latin vowels and the stress of a word. Text with quantities
// is UTF-8: a long vowel carries a macron (ā ē ī ō ū ȳ, capitals too), every
// other letter is ASCII as the bases write it. A vowel without a macron is
// short or of unknown length; a diphthong (ae, oe, au) carries none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmo::morph {

// The text without its macrons and stress marks (ā -> a); other bytes as they are.
std::string demark(std::string_view marked);

// The first `letters` letters of a marked text (a marked vowel is one letter).
std::string markedPrefix(std::string_view marked, std::size_t letters);

// The letters of a plain word with the lengths of `marked` where it spells
// the same letters (case aside): the marks of the longest common start, the
// rest as written.
std::string transferMarks(std::string_view plain, std::string_view marked);

// A long vowel as the last letter made short, or a short one made long.
std::string shortenLast(std::string_view marked);
std::string lengthenLast(std::string_view marked);

// Joins a verb's stem or theme and a personal ending as Latin does: a long
// vowel before a final m, t or r, before nt and nd, or before another vowel
// turns short (amā + t -> amat, amā + nt -> amant, audī + ī -> audiī).
std::string joinEnding(std::string_view stem, std::string_view ending);

// The word with an acute accent (U+0301) after the vowel of its stressed
// syllable, by the rule of the penultimate: the last but one syllable when it
// is long (a long vowel, a diphthong, or a vowel before two consonants that
// are not a stop and l or r), else the one before it; a word of two syllables
// on the first; an enclitic (-que, -ne, -ve, given as `enclitic` letters at
// the end) draws the stress to the syllable before it. Words of one syllable
// and anything that is not a Latin word come back as they are.
std::string stressed(std::string_view marked, std::size_t encliticLetters = 0);

// Every word of a text (runs of letters, marked or not) stressed.
std::string stressWords(std::string_view text);

// The Latin value of an entry with the quantities the rules can tell: the
// conjugation vowels, the principal parts' patterns, the suffixes (-tiō
// -tiōnis, -tās -tātis, -tūs -tūtis, -ōsus, -ālis, -āris, -īnus, -ānus,
// -ārius, -ūra, -tūdō ...), the endings of the genitive written in the entry
// and the long vowel before ns and nf. The parts that stand for whole forms
// ("avi", "inis") are written out in full ("amāvī", "hominis").
std::string markByRules(std::string_view latin);

// The marked value the quantities table gives for a Latin value, or "" when
// it has none.
std::string knownQuantities(std::string_view latin);

// The marked value of an entry: the table's, or else the rules'.
std::string markEntry(std::string_view latin);

}  // namespace quelmo::morph
