#include "morph/lexeme.h"

#include <algorithm>

namespace quelmo::morph {

std::vector<FullForm> generate(const Lexeme& lx) {
  std::vector<FullForm> out;
  if (lx.cls != nullptr) {
    for (const EndingRow& row : lx.cls->rows) {
      if (row.slot >= lx.stems.size() || !lx.stems[row.slot]) continue;
      if (lx.accepts != nullptr && !lx.accepts(row.tag)) continue;
      if (std::find(lx.replaced.begin(), lx.replaced.end(), row.tag) != lx.replaced.end()) continue;
      out.push_back({*lx.stems[row.slot] + row.ending, row.tag});
    }
  }
  for (const FullForm& f : lx.extra) {
    if (lx.accepts != nullptr && !lx.accepts(f.tag)) continue;
    out.push_back(f);
  }
  return out;
}

std::string fold(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  for (char c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return {};
    if (c == 'j') c = 'i';
    if (c == 'v') c = 'u';
    out += c;
  }
  return out;
}

std::vector<std::string> splitForms(std::string_view latin) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = latin.find(',', start);
    std::string_view part = latin.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    parts.emplace_back(part);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace quelmo::morph
