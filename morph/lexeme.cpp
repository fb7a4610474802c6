/*
 * Builds the text of word forms from a lexeme. Each row of its class joins a stem and an ending,
 * and the whole extra forms follow. With marking, marked stems and endings are joined by
 * joinMarked, which reads the '^' and '*' prefixes that markedRow keeps in the marked ending and
 * strips from the plain one. The file also folds words for comparison and splits an entry's value
 * into its comma-separated parts.
 */
#include "morph/lexeme.h"

#include <algorithm>

#include "morph/quantity.h"

namespace quelmo::morph {

std::string joinMarked(const std::string& stem, const std::string& ending) {
  if (!ending.empty() && ending[0] == '^') return lengthenLast(stem) + ending.substr(1);
  // With '*', a following 'e' in the ending is dropped because the joined e stands for it: "*eī"
  // on the stem "r" gives "reī".
  if (!ending.empty() && ending[0] == '*') {
    const std::string plain = demark(stem);
    const bool afterVowel = !plain.empty() && std::string_view("aeiou").find(plain.back()) != std::string_view::npos;
    return stem + (afterVowel ? "\xC4\x93" : "e") + ending.substr(1 + (ending.size() > 1 && ending[1] == 'e' ? 1 : 0));
  }
  // a long vowel before another vowel turns short (audī + ī -> audiī)
  const std::string plainEnding = demark(ending);
  if (!plainEnding.empty() && std::string_view("aeiouy").find(plainEnding[0]) != std::string_view::npos)
    return shortenLast(stem) + ending;
  return stem + ending;
}

EndingRow markedRow(std::string_view markedEnding, std::uint8_t slot, const Tag& tag) {
  std::string marked(markedEnding);
  std::string plain = demark(marked);
  // A leading '^' or '*' is an instruction to joinMarked, not a letter. The plain ending therefore
  // drops it, while `marked` keeps it.
  if (!plain.empty() && (plain[0] == '^' || plain[0] == '*')) plain.erase(0, 1);
  return {plain, slot, tag, marked};
}

std::vector<FullForm> generate(const Lexeme& lx, bool marked) {
  std::vector<FullForm> out;
  // Marked stems are used only when there is one for each plain stem. Otherwise, and for any slot
  // whose marked stem is empty, the plain stem is joined with the marked ending.
  const bool haveMarks = marked && lx.markedStems.size() == lx.stems.size();
  if (lx.cls != nullptr) {
    for (const EndingRow& row : lx.cls->rows) {
      // A row is skipped when its slot is out of range or empty, when `accepts` rejects its tag,
      // or when a tag in `replaced` matches it. Extra forms are filtered only by `accepts`.
      if (row.slot >= lx.stems.size() || !lx.stems[row.slot]) continue;
      if (lx.accepts != nullptr && !lx.accepts(row.tag)) continue;
      if (std::find(lx.replaced.begin(), lx.replaced.end(), row.tag) != lx.replaced.end()) continue;
      if (!marked) {
        out.push_back({*lx.stems[row.slot] + row.ending, row.tag, std::string()});
        continue;
      }
      const std::string& stem = haveMarks && lx.markedStems[row.slot] ? *lx.markedStems[row.slot] : *lx.stems[row.slot];
      std::string m = joinMarked(stem, row.marked.empty() ? row.ending : row.marked);
      out.push_back({m, row.tag, m});
    }
  }
  for (const FullForm& f : lx.extra) {
    if (lx.accepts != nullptr && !lx.accepts(f.tag)) continue;
    out.push_back(f);
    if (marked && !f.marked.empty()) out.back().text = f.marked;
  }
  return out;
}

std::string fold(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  for (char c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Any byte that is not an ASCII letter, such as a digit, blank or byte over 127, empties the
    // whole result: "amo!" folds to "".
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
    // Empty parts are kept ("a,,b" gives three parts, and "" gives one empty part), which lets
    // parseNominal reject them.
    parts.emplace_back(part);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace quelmo::morph
