#include "reading/glossary.h"

#include <algorithm>
#include <unordered_map>

namespace quelmo::reading {

std::vector<GlossaryRow> makeGlossary(const std::vector<std::size_t>& chosen, const Lexicon& lexicon,
                                      GlossaryOrder order) {
  std::vector<GlossaryRow> rows;
  std::unordered_map<std::size_t, std::size_t> at;   // entry -> row
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const std::size_t entry = chosen[i];
    if (entry >= lexicon.size()) continue;
    auto [it, added] = at.emplace(entry, rows.size());
    if (added) rows.push_back({entry, 0, i});
    ++rows[it->second].count;
  }
  if (order == GlossaryOrder::Alphabetical) {
    // by the folded headword, then as the table writes it, so that a capital
    // or a j does not move a word away from its neighbours
    std::stable_sort(rows.begin(), rows.end(), [&lexicon](const GlossaryRow& a, const GlossaryRow& b) {
      const std::string& la = lexicon.lemma(a.entry);
      const std::string& lb = lexicon.lemma(b.entry);
      if (la != lb) return la < lb;
      return lexicon.latin(a.entry) < lexicon.latin(b.entry);
    });
  }
  return rows;
}

namespace {

std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string glossaryCsv(const std::vector<GlossaryRow>& rows, const Lexicon& lexicon) {
  std::string out;
  for (const GlossaryRow& r : rows)
    out += csvField(lexicon.latin(r.entry)) + "," + csvField(lexicon.russian(r.entry)) + "\r\n";
  return out;
}

}  // namespace quelmo::reading
