// Windows-1251 case mapping and the dictionary collation by which listings are
// sorted. Both work on single bytes; every other part of the program that needs
// upper case or an order of texts takes it from here.
//
// Case mapping (toUpper): a-z -> A-Z, а-я (0xE0-0xFF) -> А-Я (0xC0-0xDF),
// ё (0xB8) -> Ё (0xA8). Every other byte stays as it is.
//
// Collation: texts are compared byte by byte by a primary weight; where the
// weights are equal all along, by three more levels, each over the whole text.
//   - Non-letters (blanks, punctuation, digits, every byte that is no letter)
//     come before all letters, in the order of their byte values.
//   - Then the letters: Latin A-Z, then Cyrillic А-Я in their byte order.
//     Small and capital letters weigh the same, and ё/Ё weigh as е/Е.
//   - A text that is a prefix of another (by weights) comes first.
// The levels after the weights, as a dictionary orders such texts:
//   - е before ё: the first place where one text has е/Е and the other ё/Ё
//     decides ("еж", "Еж" before "ёж");
//   - capital before small: the first place where the case differs decides
//     ("Еж" < "еж", "Ёж" < "ёж");
//   - the raw bytes (unsigned), so that the order is total and two texts
//     compare equal only when their bytes are equal.
// So "Еж" < "еж" < "Ёж" < "ёж".
#pragma once

#include <string>
#include <string_view>

namespace quelmo::data {

char toUpper(char c);
std::string toUpper(std::string_view text);
void toUpperInPlace(std::string& text);

// The primary weight of one byte, 1..255 (0 is never a weight). Equal weights:
// the same letter whatever its case, or е/Е/ё/Ё.
unsigned char collationWeight(char c);

// A byte string whose plain (unsigned, lexicographic) order is the collation
// order of the texts: the weights, a 0 byte, then the raw bytes.
std::string collationKey(std::string_view text);

// <0, 0 or >0 as a sorts before, equal to or after b.
int collationCompare(std::string_view a, std::string_view b);

inline bool collationLess(std::string_view a, std::string_view b) {
  return collationCompare(a, b) < 0;
}

}  // namespace quelmo::data
