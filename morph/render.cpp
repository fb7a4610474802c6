// Fixed-pitch text of the paradigm tables.
#include <algorithm>
#include <string>
#include <vector>

#include "morph/analyser.h"

namespace quelmo::morph {

namespace {

// Width in characters of UTF-8 text: every byte that does not continue a
// sequence, except those of the combining marks (U+0300..U+036F: the stress
// mark), which take no room of their own.
std::size_t width(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) == 0x80) continue;
    const bool combining = i + 1 < s.size() && (b == 0xCC || (b == 0xCD && static_cast<unsigned char>(s[i + 1]) < 0xB0));
    if (!combining) ++n;
  }
  return n;
}

void pad(std::string& line, const std::string& cell, std::size_t to) {
  line += cell;
  line.append(to - width(cell), ' ');
}

}  // namespace

std::string renderParadigm(const std::vector<Section>& sections) {
  std::string out;
  for (const Section& s : sections) {
    if (!out.empty()) out += '\n';
    if (!s.title.empty()) out += s.title + '\n';
    std::size_t labelWidth = 0;
    std::vector<std::size_t> widths(s.columns.size(), 0);
    for (std::size_t c = 0; c < s.columns.size(); ++c) widths[c] = width(s.columns[c]);
    for (const Section::Row& r : s.rows) {
      labelWidth = std::max(labelWidth, width(r.label));
      for (std::size_t c = 0; c < r.cells.size() && c < widths.size(); ++c)
        widths[c] = std::max(widths[c], width(r.cells[c]));
    }
    auto emit = [&](const std::string& label, const std::vector<std::string>& cells) {
      std::string line;
      pad(line, label, labelWidth);
      for (std::size_t c = 0; c < widths.size(); ++c) {
        line += "  ";
        pad(line, c < cells.size() ? cells[c] : std::string(), widths[c]);
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + '\n';
    };
    if (!s.columns.empty() && std::any_of(s.columns.begin(), s.columns.end(), [](const std::string& c) { return !c.empty(); }))
      emit(std::string(), s.columns);
    for (const Section::Row& r : s.rows) emit(r.label, r.cells);
  }
  return out;
}

}  // namespace quelmo::morph
