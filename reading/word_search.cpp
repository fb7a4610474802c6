#include "reading/word_search.h"

#include <algorithm>

#include "reading/reader.h"
#include "reading/text_bytes.h"

namespace quelmo::reading {

WordSearch searchWord(const Lexicon& lexicon, const Model& model, const std::string& word) {
  WordSearch out;
  const Reader reader(lexicon, model);
  const Word read = reader.readWord(word);
  for (const Candidate& c : read.candidates) {
    const std::string& v = lexicon.latin(c.entry);
    if (std::find(out.values.begin(), out.values.end(), v) == out.values.end()) out.values.push_back(v);
    out.analysis.push_back(reader.analysisLine(read, c));
  }
  if (!read.candidates.empty()) {
    out.best = lexicon.latin(read.candidates.front().entry);
    out.bestRussian = lexicon.russian(read.candidates.front().entry);
  }
  out.respelled = lexicon.analyser().respell(word);
  return out;
}

int currentRow(const std::vector<std::string>& latin, const std::vector<std::string>& russianCp1251,
               const WordSearch& found) {
  if (latin.empty()) return -1;
  int sameLatin = -1;
  for (std::size_t row = 0; row < latin.size(); ++row) {
    if (latin[row] != found.best) continue;
    if (row < russianCp1251.size() && cp1251ToUtf8(russianCp1251[row]) == found.bestRussian) return static_cast<int>(row);
    if (sameLatin < 0) sameLatin = static_cast<int>(row);
  }
  return sameLatin < 0 ? 0 : sameLatin;
}

}  // namespace quelmo::reading
