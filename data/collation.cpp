#include "data/collation.h"

#include <array>
#include <cstring>

namespace quelmo::data {

namespace {

constexpr unsigned char kSmallYo = 0xB8;
constexpr unsigned char kCapitalYo = 0xA8;

constexpr bool isLatinSmall(unsigned c) { return c >= 'a' && c <= 'z'; }
constexpr bool isLatinCapital(unsigned c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isCyrillicLetter(unsigned c) { return c >= 0xC0 || c == kSmallYo || c == kCapitalYo; }

struct Tables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> weight{};
};

constexpr Tables makeTables() {
  Tables t;
  for (unsigned c = 0; c < 256; ++c) {
    unsigned u = c;
    if (isLatinSmall(c)) u = c - 'a' + 'A';
    else if (c >= 0xE0) u = c - 0x20;
    else if (c == kSmallYo) u = kCapitalYo;
    t.upper[c] = static_cast<unsigned char>(u);
  }
  // Non-letters first, by byte value, from weight 1 on.
  unsigned next = 1;
  for (unsigned c = 0; c < 256; ++c) {
    if (!isLatinSmall(c) && !isLatinCapital(c) && !isCyrillicLetter(c))
      t.weight[c] = static_cast<unsigned char>(next++);
  }
  // Then A-Z, then А-Я (0xC0-0xDF), each letter one weight for both cases.
  for (unsigned c = 'A'; c <= 'Z'; ++c) {
    t.weight[c] = t.weight[c - 'A' + 'a'] = static_cast<unsigned char>(next++);
  }
  for (unsigned c = 0xC0; c <= 0xDF; ++c) {
    t.weight[c] = t.weight[c + 0x20] = static_cast<unsigned char>(next++);
  }
  t.weight[kSmallYo] = t.weight[kCapitalYo] = t.weight[0xC5];  // as Е
  return t;
}

constexpr Tables kTables = makeTables();
static_assert(kTables.weight[0] == 1);
static_assert(kTables.weight['A'] == 139 && kTables.weight[0xC0] == 165 && kTables.weight[0xFF] == 196);

}  // namespace

char toUpper(char c) { return static_cast<char>(kTables.upper[static_cast<unsigned char>(c)]); }

void toUpperInPlace(std::string& text) {
  for (char& c : text) c = toUpper(c);
}

std::string toUpper(std::string_view text) {
  std::string out(text);
  toUpperInPlace(out);
  return out;
}

unsigned char collationWeight(char c) { return kTables.weight[static_cast<unsigned char>(c)]; }

namespace {

// The second level: 2 for ё/Ё, 1 for every other byte.
unsigned char yoLevel(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u == kSmallYo || u == kCapitalYo ? 2 : 1;
}

// The third level: 2 for a small letter, 1 for every other byte.
unsigned char caseLevel(char c) {
  const auto u = static_cast<unsigned char>(c);
  return isLatinSmall(u) || u >= 0xE0 || u == kSmallYo ? 2 : 1;
}

int compareLevel(std::string_view a, std::string_view b, unsigned char (*level)(char)) {
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned la = level(a[i]), lb = level(b[i]);
    if (la != lb) return la < lb ? -1 : 1;
  }
  return 0;
}

}  // namespace

std::string collationKey(std::string_view text) {
  std::string key;
  key.reserve(text.size() * 4 + 1);
  for (char c : text) key.push_back(static_cast<char>(collationWeight(c)));
  // Weights are never 0: a text that is a prefix of another by weights sorts
  // first. Texts of equal weights have equal lengths, so the levels below
  // line up byte for byte.
  key.push_back('\0');
  for (char c : text) key.push_back(static_cast<char>(yoLevel(c)));
  for (char c : text) key.push_back(static_cast<char>(caseLevel(c)));
  key.append(text);
  return key;
}

int collationCompare(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned wa = collationWeight(a[i]);
    unsigned wb = collationWeight(b[i]);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  if (int yo = compareLevel(a, b, yoLevel)) return yo;
  if (int letterCase = compareLevel(a, b, caseLevel)) return letterCase;
  int raw = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  return raw < 0 ? -1 : raw > 0 ? 1 : 0;
}

}  // namespace quelmo::data
