// The quantities table, linked in as it stands in bases/quantities.txt: a
// line per entry, its Latin value as the dictionary writes it, a TAB, the
// same value with its long vowels marked; '#' starts a comment line.
#include <string>
#include <string_view>
#include <unordered_map>

#include "morph/quantity.h"

extern "C" {
extern const char quelmo_quantities_begin[];
extern const char quelmo_quantities_end[];
}

__asm__(
    ".section .rodata\n"
    ".global quelmo_quantities_begin\n"
    "quelmo_quantities_begin:\n"
    ".incbin \"" QUELMO_QUANTITIES "\"\n"
    ".global quelmo_quantities_end\n"
    "quelmo_quantities_end:\n"
    ".byte 0\n"
    ".previous\n");

namespace quelmo::morph {

namespace {

using Table = std::unordered_map<std::string_view, std::string_view>;

Table parse(std::string_view all) {
  Table t;
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t end = all.find('\n', pos);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    t.emplace(line.substr(0, tab), line.substr(tab + 1));
  }
  return t;
}

}  // namespace

std::string knownQuantities(std::string_view latin) {
  static const Table table = parse(std::string_view(
      quelmo_quantities_begin, static_cast<std::size_t>(quelmo_quantities_end - quelmo_quantities_begin)));
  auto it = table.find(latin);
  return it == table.end() ? std::string() : std::string(it->second);
}

}  // namespace quelmo::morph
