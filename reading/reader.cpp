#include "reading/reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace quelmo::reading {

namespace {

// How the evidence is weighed: the smoothing of a form's counts towards the
// lemma's frequency, the weight of the context, the temperature of the
// tagger's scores, and what a pointer line "(= main)" loses against a full entry.
constexpr double kFormSmoothing = 1.0;
constexpr double kLemmaSmoothing = 0.5;
constexpr double kContextWeight = 1.0;
constexpr double kTemperature = 2.0;
constexpr double kPointerPenalty = 0.25;
constexpr double kPosSmoothing = 1.0;
// The share of an entry that only has the headword of a lemma whose other
// entry the word is a form of, and the weight of a part of speech the entry
// cannot be.
constexpr double kHeadwordShare = 0.1;
constexpr double kOtherPos = 0.1;

using PosWeights = std::array<float, kPosCount>;

// The parts of speech a form of this analysis can be.
void allowedPos(const morph::Analysis& a, std::array<bool, kPosCount>& allowed) {
  auto allow = [&allowed](Pos p) { allowed[static_cast<std::size_t>(p)] = true; };
  using morph::FormKind;
  using morph::Kind;
  if (a.tag.form == FormKind::Adverb) {
    allow(Pos::Adv);
    return;
  }
  switch (a.kind) {
    case Kind::Verb:
      allow(Pos::Verb);
      allow(Pos::Aux);
      if (a.tag.form == FormKind::Participle || a.tag.form == FormKind::Gerundive) allow(Pos::Adj);
      break;
    case Kind::Noun:
      allow(Pos::Noun);
      allow(Pos::Propn);
      break;
    case Kind::Adjective:
      allow(Pos::Adj);
      allow(Pos::Det);
      allow(Pos::Num);
      break;
    case Kind::Pronoun:
      allow(Pos::Pron);
      allow(Pos::Det);
      break;
    case Kind::Numeral:
      allow(Pos::Num);
      allow(Pos::Adj);
      allow(Pos::Det);
      break;
    case Kind::None:
      break;
  }
}

// The letters of a word with their marks of length or stress taken off
// (ā, ă, á -> a); "" when the word holds a letter that is no Latin letter.
std::string plainLetters(std::string_view w) {
  std::string out;
  for (std::size_t i = 0; i < w.size();) {
    const auto b = static_cast<unsigned char>(w[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    std::uint32_t cp = 0;
    std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    if (i + n > w.size()) return {};
    cp = b & (0x3F >> (n - 1));
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(w[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x300 && cp <= 0x36F) continue;   // a combining mark
    static constexpr std::pair<std::uint32_t, char> kMarked[] = {
        {0x100, 'A'}, {0x101, 'a'}, {0x102, 'A'}, {0x103, 'a'}, {0x112, 'E'}, {0x113, 'e'}, {0x114, 'E'},
        {0x115, 'e'}, {0x12A, 'I'}, {0x12B, 'i'}, {0x12C, 'I'}, {0x12D, 'i'}, {0x14C, 'O'}, {0x14D, 'o'},
        {0x14E, 'O'}, {0x14F, 'o'}, {0x16A, 'U'}, {0x16B, 'u'}, {0x16C, 'U'}, {0x16D, 'u'}, {0x232, 'Y'},
        {0x233, 'y'}, {0xC1, 'A'},  {0xE1, 'a'},  {0xC9, 'E'},  {0xE9, 'e'},  {0xCD, 'I'},  {0xED, 'i'},
        {0xD3, 'O'},  {0xF3, 'o'},  {0xDA, 'U'},  {0xFA, 'u'},  {0xDD, 'Y'},  {0xFD, 'y'},  {0xC0, 'A'},
        {0xE0, 'a'},  {0xC8, 'E'},  {0xE8, 'e'},  {0xCB, 'E'},  {0xEB, 'e'},  {0xCF, 'I'},  {0xEF, 'i'},
        {0xC4, 'A'},  {0xE4, 'a'},  {0xD6, 'O'},  {0xF6, 'o'},  {0xDC, 'U'},  {0xFC, 'u'},  {0xC2, 'A'},
        {0xE2, 'a'},  {0xCA, 'E'},  {0xEA, 'e'},  {0xCE, 'I'},  {0xEE, 'i'},  {0xD4, 'O'},  {0xF4, 'o'},
        {0xDB, 'U'},  {0xFB, 'u'},  {0x1E2, 'A'}, {0x1E3, 'a'}, {0xC6, 'A'},  {0xE6, 'a'},
    };
    auto it = std::find_if(std::begin(kMarked), std::end(kMarked), [cp](const auto& m) { return m.first == cp; });
    if (it == std::end(kMarked)) return {};
    out += it->second;
    if (cp == 0xC6 || cp == 0xE6 || cp == 0x1E2 || cp == 0x1E3) out += cp == 0xC6 || cp == 0x1E2 ? 'E' : 'e';
  }
  return out;
}

bool isAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// A byte that starts or continues a letter of a word: ASCII letters, and the
// UTF-8 of marked Latin vowels (U+00C0..U+024F, U+1E00..U+1EFF, combining marks).
std::size_t letterLength(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (isAsciiLetter(b)) return 1;
  if ((b == 0xC3 || b == 0xC4 || b == 0xC5 || b == 0xC6 || b == 0xC7 || b == 0xC8 || b == 0xC9 || b == 0xCC ||
       b == 0xCD) && i + 1 < text.size()) {
    const auto c = static_cast<unsigned char>(text[i + 1]);
    if ((c & 0xC0) != 0x80) return 0;
    if (b == 0xC3 && (c == 0x97 || c == 0xB7)) return 0;   // × and ÷
    if (b == 0xCD && c > 0xAF) return 0;                    // past the combining marks
    return 2;
  }
  if (b == 0xE1 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xB8 &&
      static_cast<unsigned char>(text[i + 1]) <= 0xBB)
    return 3;
  return 0;
}

struct Scored {
  Candidate candidate;
  std::vector<std::string> descriptions;   // moved into the candidate when done
  double logForm = 0;           // log P(entry | form)
  PosWeights pos{};             // P(part of speech | entry)
  bool posKnown = false;        // false: nothing tells its part of speech
};

struct WordAnalysis {
  std::vector<Scored> candidates;
  std::string enclitic;
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = letterLength(text, i);
    if (n == 0) {
      const char c = text[i];
      if ((c == '.' || c == '?' || c == '!' || c == ';') && !out.empty()) out.back().sentenceEnd = true;
      ++i;
      continue;
    }
    Token t;
    t.begin = i;
    while (i < text.size() && (n = letterLength(text, i)) != 0) i += n;
    t.end = i;
    out.push_back(t);
  }
  return out;
}

Reader::Reader(const Lexicon& lexicon, const Model& model) : lexicon_(lexicon), model_(model) {}

namespace {

WordAnalysis analyseWord(const Lexicon& lexicon, const Model& model, std::string_view written) {
  WordAnalysis out;
  const std::string word = plainLetters(written);
  if (word.empty()) return out;
  const std::string folded = morph::fold(word);
  const std::vector<morph::Analysis> analyses = lexicon.analyser().analyse(word);

  // entry -> its analyses
  std::vector<Scored> cands;
  std::vector<std::array<bool, kPosCount>> allowed;
  auto slot = [&](std::size_t entry, bool isForm) -> std::size_t {
    for (std::size_t i = 0; i < cands.size(); ++i)
      if (cands[i].candidate.entry == entry) return i;
    Scored s;
    s.candidate.entry = entry;
    s.candidate.isForm = isForm;
    cands.push_back(std::move(s));
    allowed.emplace_back();
    return cands.size() - 1;
  };
  for (const morph::Analysis& a : analyses) {
    std::string d = a.description;
    for (std::string_view enc : {"que", "ne", "ve"}) {
      const std::string mark = std::string("+ -") + std::string(enc);
      if (d.size() >= mark.size() && d.compare(d.size() - mark.size(), mark.size(), mark) == 0) {
        out.enclitic = std::string(enc);
        d.erase(d.size() - mark.size());
        while (!d.empty() && d.back() == ' ') d.pop_back();
      }
    }
    const std::size_t i = slot(a.entry, true);
    if (!d.empty() && std::find(cands[i].descriptions.begin(), cands[i].descriptions.end(), d) == cands[i].descriptions.end())
      cands[i].descriptions.push_back(d);
    allowedPos(a, allowed[i]);
  }
  if (!folded.empty())
    for (std::size_t entry : lexicon.byLemma(folded)) slot(entry, false);

  // The form as the texts wrote it (with its enclitic), then the host alone.
  const std::vector<Model::FormLemma>* seen = &model.formLemmas(folded);
  if (seen->empty() && !out.enclitic.empty())
    seen = &model.formLemmas(folded.substr(0, folded.size() - out.enclitic.size()));
  // The lemmas the texts gave this form are candidates too: they know forms
  // that the inflection tables file elsewhere ("a" of ab, "minus" of parum,
  // "diutius" of diu).
  for (const Model::FormLemma& fl : *seen)
    for (std::size_t entry : lexicon.byLemma(fl.lemma)) slot(entry, false);
  if (cands.empty()) return out;
  double seenTotal = 0;
  for (const auto& fl : *seen) seenTotal += fl.count;

  // The lemma's frequency, shared out among the candidates.
  std::vector<double> prior(cands.size());
  double priorSum = 0;
  for (std::size_t i = 0; i < cands.size(); ++i) {
    const std::string& lemma = lexicon.lemma(cands[i].candidate.entry);
    prior[i] = model.lemmaCount(lemma) + kLemmaSmoothing;
    if (lexicon.isPointer(cands[i].candidate.entry)) prior[i] *= kPointerPenalty;
    priorSum += prior[i];
  }
  // A word without forms whose Russian names the case it governs is a
  // preposition; one whose Russian exclaims is an interjection.
  for (std::size_t i = 0; i < cands.size(); ++i) {
    const std::size_t entry = cands[i].candidate.entry;
    if (lexicon.analyser().inflects(entry)) continue;
    const std::string& rus = lexicon.russian(entry);
    if (rus.find("(\xD1\x81 ") != std::string::npos && (rus.find("\xD0\xBF.)") != std::string::npos ||
                                                       rus.find("(\xD1\x81 \xD0\xB0\xD0\xB1\xD0\xBB.)") != std::string::npos))
      allowed[i][static_cast<std::size_t>(Pos::Adp)] = true;
    else if (!rus.empty() && rus.find('!') != std::string::npos)
      allowed[i][static_cast<std::size_t>(Pos::Intj)] = true;
  }
  // Entries sharing a lemma share its counts; among them an entry the word is
  // a form of comes before one that only has the lemma's headword.
  // (a word has a few candidates: plain loops over them beat maps)
  const std::size_t n = cands.size();
  std::vector<bool> lemmaHasForm(n, false);
  std::vector<double> perLemma(n, 0.0);
  auto share = [&](const Scored& s) { return s.candidate.isForm ? 1.0 : kHeadwordShare; };
  auto sameLemma = [&](std::size_t a, std::size_t b) {
    return lexicon.lemma(cands[a].candidate.entry) == lexicon.lemma(cands[b].candidate.entry);
  };
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b)
      if (cands[b].candidate.isForm && sameLemma(a, b)) lemmaHasForm[a] = true;
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b)
      if (sameLemma(a, b)) perLemma[a] += lemmaHasForm[a] ? share(cands[b]) : 1.0;

  for (std::size_t i = 0; i < cands.size(); ++i) {
    Scored& s = cands[i];
    const std::string& lemma = lexicon.lemma(s.candidate.entry);
    double formCount = 0;
    for (const auto& fl : *seen)
      if (fl.lemma == lemma) formCount = fl.count;
    const double part = (lemmaHasForm[i] ? share(s) : 1.0) / perLemma[i];
    formCount *= part;
    if (lexicon.isPointer(s.candidate.entry)) formCount *= kPointerPenalty;
    const double p = (formCount + kFormSmoothing * prior[i] * part / priorSum) / (seenTotal + kFormSmoothing);
    s.logForm = std::log(p);

    const double lemmaTotal = model.lemmaCount(lemma);
    std::size_t nAllowed = 0;
    for (bool b : allowed[i]) nAllowed += b;
    s.posKnown = lemmaTotal > 0 || nAllowed > 0;
    if (!s.posKnown) continue;
    // what the texts say of the lemma, leaning towards what this entry can be
    double sum = 0;
    const std::uint32_t* counts = model.lemmaPosCounts(lemma);
    for (std::size_t p2 = 1; p2 < kPosCount; ++p2) {
      const bool can = nAllowed == 0 || allowed[i][p2];
      const double v = (counts ? counts[p2] : 0) * (can ? 1.0 : kOtherPos) + (allowed[i][p2] ? kPosSmoothing : 0.0);
      s.pos[p2] = static_cast<float>(v);
      sum += v;
    }
    for (float& v : s.pos) v = sum > 0 ? static_cast<float>(v / sum) : 0.0f;
  }
  for (Scored& c : cands)
    c.candidate.what = std::make_shared<const std::vector<std::string>>(std::move(c.descriptions));
  out.candidates = std::move(cands);
  return out;
}

// Orders the candidates of one word in its context and returns the part of
// speech of the chosen one (the context of the next word).
Pos choose(const WordAnalysis& analysis, const float (&scores)[kPosCount], Word& word) {
  double q[kPosCount] = {};
  double maxScore = -1e30;
  for (std::size_t p = 1; p < kPosCount; ++p) maxScore = std::max(maxScore, static_cast<double>(scores[p]));
  double z = 0;
  for (std::size_t p = 1; p < kPosCount; ++p) z += q[p] = std::exp((scores[p] - maxScore) / kTemperature);
  for (double& v : q) v /= z;

  std::vector<std::pair<double, std::size_t>> order;
  for (std::size_t i = 0; i < analysis.candidates.size(); ++i) {
    const Scored& s = analysis.candidates[i];
    double score = s.logForm;
    if (s.posKnown) {
      double ctx = 0;
      for (std::size_t p = 1; p < kPosCount; ++p) ctx += q[p] * s.pos[p];
      score += kContextWeight * std::log(std::max(ctx, 1e-9));
    }
    order.emplace_back(score, i);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  word.candidates.clear();
  for (const auto& [score, i] : order) {
    word.candidates.push_back(analysis.candidates[i].candidate);
    word.candidates.back().score = score;
  }
  word.enclitic = analysis.enclitic;

  std::size_t best = 1;
  double bestValue = -1;
  const Scored* chosen = order.empty() ? nullptr : &analysis.candidates[order.front().second];
  for (std::size_t p = 1; p < kPosCount; ++p) {
    const double v = q[p] * (chosen && chosen->posKnown ? chosen->pos[p] : 1.0);
    if (v > bestValue) bestValue = v, best = p;
  }
  return static_cast<Pos>(best);
}

}  // namespace

Word Reader::readWord(std::string_view text) const {
  Word w;
  w.text = std::string(text);
  w.end = text.size();
  const WordAnalysis a = analyseWord(lexicon_, model_, text);
  if (a.candidates.empty()) return w;
  const Model::Sentence sentence = Model::prepare({plainLetters(text)});
  float scores[kPosCount];
  model_.posScores(sentence, 0, Pos::Unknown, Pos::Unknown, scores);
  choose(a, scores, w);
  return w;
}

std::vector<Word> Reader::readText(std::string_view text,
                                   const std::function<void(std::size_t, std::size_t)>& progress,
                                   const std::atomic<bool>* cancel) const {
  const std::vector<Token> tokens = tokenize(text);
  std::vector<Word> out;
  out.reserve(tokens.size());
  std::unordered_map<std::string, WordAnalysis> cache;
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < tokens.size()) {
    if (cancel != nullptr && cancel->load()) break;
    std::size_t end = start;
    while (end < tokens.size() && !tokens[end].sentenceEnd) ++end;
    if (end < tokens.size()) ++end;   // the word before the stop belongs to the sentence
    words.clear();
    for (std::size_t i = start; i < end; ++i)
      words.push_back(plainLetters(text.substr(tokens[i].begin, tokens[i].end - tokens[i].begin)));
    const Model::Sentence sentence = Model::prepare(words);
    Pos prev = Pos::Unknown, prev2 = Pos::Unknown;
    for (std::size_t i = start; i < end; ++i) {
      Word w;
      w.begin = tokens[i].begin;
      w.end = tokens[i].end;
      w.text = std::string(text.substr(w.begin, w.end - w.begin));
      const std::string& key = words[i - start];
      auto it = cache.find(key);
      if (it == cache.end()) it = cache.emplace(key, analyseWord(lexicon_, model_, w.text)).first;
      const WordAnalysis& analysis = it->second;
      if (analysis.candidates.size() == 1 && analysis.candidates.front().posKnown) {
        // One entry: nothing to choose, and its likeliest part of speech is
        // the context of the next word; the tagger is not asked.
        const Scored& only = analysis.candidates.front();
        w.candidates.push_back(only.candidate);
        w.candidates.back().score = only.logForm;
        w.enclitic = analysis.enclitic;
        prev2 = prev;
        prev = static_cast<Pos>(std::max_element(only.pos.begin() + 1, only.pos.end()) - only.pos.begin());
        out.push_back(std::move(w));
        continue;
      }
      float scores[kPosCount];
      model_.posScores(sentence, i - start, prev, prev2, scores);
      Pos chosen;
      if (analysis.candidates.empty()) {
        std::size_t best = 1;
        for (std::size_t p = 1; p < kPosCount; ++p)
          if (scores[p] > scores[best]) best = p;
        chosen = static_cast<Pos>(best);
      } else {
        chosen = choose(it->second, scores, w);
      }
      prev2 = prev;
      prev = chosen;
      out.push_back(std::move(w));
    }
    start = end;
    if (progress) progress(start, tokens.size());
  }
  return out;
}

const std::vector<std::string>& Candidate::descriptions() const {
  static const std::vector<std::string> kNone;
  return what ? *what : kNone;
}

std::string Reader::description(const Word& word, const Candidate& candidate) {
  std::string what;
  for (const std::string& d : candidate.descriptions()) what += (what.empty() ? "" : "; ") + d;
  if (!word.enclitic.empty()) what += (what.empty() ? "+ -" : " + -") + word.enclitic;
  return what;
}

std::string Reader::analysisLine(const Word& word, const Candidate& candidate) const {
  std::string line = word.text + ": " + lexicon_.headword(candidate.entry);
  const std::string what = description(word, candidate);
  if (!what.empty()) line += " \xE2\x80\x94 " + what;
  return line;
}

}  // namespace quelmo::reading
