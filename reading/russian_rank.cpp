#include "reading/russian_rank.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "morph/lexeme.h"

namespace quelmo::reading {

namespace {

// Windows-1251: lower case, ё as е.
char lower(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDF) return static_cast<char>(b + 32);
  if (b == 0xA8 || b == 0xB8) return static_cast<char>(0xE5);
  return c;
}

bool isLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 0xC0 || b == 0xA8 || b == 0xB8 || c == '-';
}

std::string lowered(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = lower(c);
  return out;
}

// The senses of a Russian value: split at commas outside parentheses, with
// the notes in parentheses taken out.
std::vector<std::string> senses(const std::string& text) {
  std::vector<std::string> out(1);
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    else if (c == ')') depth = std::max(0, depth - 1);
    else if (c == ',' && depth == 0) out.emplace_back();
    else if (depth == 0) out.back() += c;
  }
  for (std::string& s : out) {
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
  }
  return out;
}

bool holdsWholeWord(const std::string& sense, const std::string& word) {
  for (std::size_t at = sense.find(word); at != std::string::npos; at = sense.find(word, at + 1)) {
    const bool before = at == 0 || !isLetter(sense[at - 1]);
    const bool after = at + word.size() == sense.size() || !isLetter(sense[at + word.size()]);
    if (before && after) return true;
  }
  return false;
}

// How well a row answers: (full entry, how the word stands in it, the
// frequency of its Latin lemma). The word standing as the first sense on its
// own ranks highest, then as a later sense on its own, then whole within the
// first sense, then whole within a later one; part of another word ranks lowest.
using Rank = std::tuple<int, int, double>;

Rank rankOf(const std::string& russian, const std::string& latin, const std::vector<std::string>& words,
            const Model& model) {
  const std::string low = lowered(russian);
  const bool pointer = low.rfind("(= ", 0) == 0;
  int tier = 0;
  const std::vector<std::string> parts = senses(low);
  for (const std::string& w : words) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!holdsWholeWord(parts[i], w)) continue;
      const bool alone = parts[i] == w;
      tier = std::max(tier, alone ? (i == 0 ? 4 : 3) : (i == 0 ? 2 : 1));
    }
  }
  const std::string head = latin.substr(0, latin.find(','));
  double freq = model.lemmaCount(morph::fold(head));
  // a phrase row or a proper name answers a common word less often
  if (head.find(' ') != std::string::npos) freq *= 0.5;
  if (!head.empty() && head[0] >= 'A' && head[0] <= 'Z') freq *= 0.5;
  return {pointer ? 0 : 1, tier, freq};
}

}  // namespace

RussianRanking rankRussianRows(const std::vector<std::string>& russian, const std::vector<std::string>& latin,
                               const std::vector<std::string>& words, const Model& model) {
  RussianRanking out;
  const std::size_t n = std::min(russian.size(), latin.size());
  if (n == 0) return out;
  std::vector<std::string> low;
  for (const std::string& w : words)
    if (!w.empty()) low.push_back(lowered(w));
  std::vector<std::pair<Rank, int>> ranks;
  ranks.reserve(n);
  for (std::size_t i = 0; i < n; ++i) ranks.emplace_back(rankOf(russian[i], latin[i], low, model), static_cast<int>(i));
  // best first; equal rows keep the listing's order
  std::stable_sort(ranks.begin(), ranks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // a search that found the word only inside other words ("дру" in "друг")
  // keeps the listing's first row
  if (std::get<1>(ranks.front().first) == 0) return out;
  out.best = ranks.front().second;
  std::vector<std::string> heads{morph::fold(latin[out.best].substr(0, latin[out.best].find(',')))};
  for (std::size_t k = 1; k < ranks.size() && out.next.size() < 3; ++k) {
    if (std::get<1>(ranks[k].first) == 0 || std::get<0>(ranks[k].first) == 0) break;   // only the word whole
    const std::string& l = latin[ranks[k].second];
    std::string head = morph::fold(l.substr(0, l.find(',')));
    if (head.empty()) head = l;
    if (std::find(heads.begin(), heads.end(), head) != heads.end()) continue;
    heads.push_back(head);
    out.next.push_back(ranks[k].second);
  }
  return out;
}

std::string russianHint(const RussianRanking& ranking, const std::vector<std::string>& latin,
                        const std::string& typedUtf8) {
  if (ranking.best < 0) return {};
  auto head = [&latin](int row) { return latin[row].substr(0, latin[row].find(',')); };
  std::string hint = typedUtf8 + ": " + head(ranking.best);
  for (std::size_t i = 0; i < ranking.next.size(); ++i)
    hint += (i == 0 ? "; \xD1\x82\xD0\xB0\xD0\xBA\xD0\xB6\xD0\xB5 " : ", ") + head(ranking.next[i]);
  return hint;
}

}  // namespace quelmo::reading
