// Windows-1251 case mapping and the dictionary collation by which listings are
// sorted. Both work on single bytes; every other part of the program that needs
// upper case or an order of texts takes it from here.
//
// Case mapping (toUpper): a-z -> A-Z, а-я (0xE0-0xFF) -> А-Я (0xC0-0xDF),
// ё (0xB8) -> Ё (0xA8). Every other byte stays as it is.
//
// Collation: texts are compared byte by byte by a primary weight, then, where
// the weights are equal all along, by their raw bytes.
//   - Non-letters (blanks, punctuation, digits, every byte that is no letter)
//     come before all letters, in the order of their byte values.
//   - Then the letters: Latin A-Z, then Cyrillic А-Я in their byte order.
//     Small and capital letters weigh the same, and ё/Ё weigh as е/Е.
//   - A text that is a prefix of another (by weights) comes first.
// The raw-byte tie-break (unsigned) makes the order total and the same every
// time: texts of equal weights stand in byte order ("ёж" 0xB8 < "Еж" 0xC5 <
// "еж" 0xE5), and two texts compare equal only when their bytes are equal.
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
