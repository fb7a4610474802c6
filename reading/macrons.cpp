#include "reading/macrons.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "morph/quantity.h"

namespace quelmo::reading {

namespace {

// Prepositions and the case they govern; in, sub and super take either, and
// a form that could be both is read as the ablative (in silvā).
char governs(const std::string& folded) {
  static const std::unordered_map<std::string, char> kPrepositions = {
      {"a", 'a'},      {"ab", 'a'},     {"abs", 'a'},     {"e", 'a'},      {"ex", 'a'},      {"de", 'a'},
      {"cum", 'a'},    {"sine", 'a'},   {"pro", 'a'},     {"prae", 'a'},   {"coram", 'a'},   {"palam", 'a'},
      {"tenus", 'a'},  {"in", 'a'},     {"sub", 'a'},     {"super", 'a'},  {"ad", 'c'},      {"per", 'c'},
      {"ante", 'c'},   {"post", 'c'},   {"inter", 'c'},   {"apud", 'c'},   {"contra", 'c'},  {"propter", 'c'},
      {"trans", 'c'},  {"ob", 'c'},     {"circum", 'c'},  {"praeter", 'c'}, {"aduersus", 'c'}, {"erga", 'c'},
      {"extra", 'c'},  {"intra", 'c'},  {"iuxta", 'c'},   {"prope", 'c'},  {"ultra", 'c'},   {"secundum", 'c'},
      {"supra", 'c'},  {"infra", 'c'},  {"citra", 'c'},   {"penes", 'c'},  {"circa", 'c'},   {"usque", 'c'}};
  auto it = kPrepositions.find(folded);
  return it == kPrepositions.end() ? 0 : it->second;
}

morph::Case caseOf(char c) { return c == 'a' ? morph::Case::Abl : c == 'c' ? morph::Case::Acc : morph::Case::None; }

// The form with the marks of `marked` in the letters of `written`, or ""
// when the two are not the same word.
std::string inWritten(const std::string& written, const std::string& marked) {
  if (morph::fold(morph::demark(written)) != morph::fold(morph::demark(marked))) return {};
  return morph::transferMarks(written, marked);
}

// Without a preposition, the reading a form most often has: the nominative
// before the other cases, the present before the other tenses (rosa, not
// rosā; legit, not lēgit).
int rank(const morph::Tag& t) {
  using morph::Case;
  static constexpr Case kOrder[] = {Case::None, Case::Nom, Case::Acc, Case::Gen, Case::Dat, Case::Abl, Case::Voc, Case::Loc};
  int c = 0;
  while (c < 8 && kOrder[c] != t.kase) ++c;
  return c * 16 + static_cast<int>(t.tense);
}

struct Chosen {
  std::string marked;
  bool caseMatched = false;   // the reading has the case a preposition before it governs
  bool noun = false;          // and it is a noun's: what agrees with the preposition ends there
};

class Marker {
 public:
  explicit Marker(const Lexicon& lexicon) : lexicon_(lexicon) {}

  // The word as an entry marks it without context ("" when it does not).
  std::string entryForm(const Word& word, std::size_t entry) {
    const std::vector<morph::Analysis>& all = analyses(morph::demark(word.text));
    const morph::Analysis* chosen = nullptr;
    for (const morph::Analysis& a : all)
      if (a.entry == entry && (chosen == nullptr || rank(a.tag) < rank(chosen->tag))) chosen = &a;
    return chosen != nullptr ? chosen->marked : std::string();
  }

  Chosen form(const Word& word, char governed) {
    Chosen out;
    if (!word.known()) return out;
    const Candidate& c = word.candidates.front();
    const std::string plain = morph::demark(word.text);
    const std::vector<morph::Analysis>& all = analyses(plain);
    const morph::Case wanted = caseOf(governed);
    const morph::Analysis* chosen = nullptr;
    for (const morph::Analysis& a : all) {
      if (a.entry != c.entry) continue;
      if (wanted != morph::Case::None && a.tag.kase == wanted) {
        chosen = &a;
        out.caseMatched = true;
        out.noun = a.kind == morph::Kind::Noun;
        break;
      }
      if (chosen == nullptr || rank(a.tag) < rank(chosen->tag)) chosen = &a;
    }
    if (chosen != nullptr) {
      out.marked = inWritten(word.text, chosen->marked);
    } else {
      out.marked = inWritten(word.text, markedHeadword(lexicon_, c.entry));
    }
    return out;
  }

 const std::vector<morph::Analysis>& analysesOf(const std::string& plain) { return analyses(plain); }

 private:
  const std::vector<morph::Analysis>& analyses(const std::string& plain) {
    auto it = cache_.find(plain);
    if (it == cache_.end()) it = cache_.emplace(plain, lexicon_.analyser().analyse(plain)).first;
    return it->second;
  }

  const Lexicon& lexicon_;
  std::unordered_map<std::string, std::vector<morph::Analysis>> cache_;
};

// The entry a line of one word names as a headword, or -1.
long headwordEntry(const Lexicon& lexicon, const Word& word) {
  const std::string folded = morph::fold(morph::demark(word.text));
  if (folded.empty()) return -1;
  const std::vector<std::size_t>& entries = lexicon.byLemma(folded);
  if (entries.empty()) return -1;
  for (const Candidate& c : word.candidates)
    if (lexicon.lemma(c.entry) == folded) return static_cast<long>(c.entry);
  return static_cast<long>(entries.front());
}

bool newLine(std::string_view s) { return s.find('\n') != std::string_view::npos; }

}  // namespace

std::string markedHeadword(const Lexicon& lexicon, std::size_t entry) {
  return lexicon.analyser().markedHeadword(entry);
}

std::string markedLine(const Lexicon& lexicon, std::size_t entry) { return lexicon.analyser().marked(entry); }

std::string markedForm(const Lexicon& lexicon, const Word& word, char afterPreposition) {
  Marker marker(lexicon);
  return marker.form(word, afterPreposition).marked;
}

namespace {

// ASCII capitals made small; the marked vowels have no capitals in a form.
std::string lowerAscii(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

// Two marked forms of one word that do not contradict each other: one marks
// no vowel short that the other marks long, or the other way round (an entry
// whose stems carry fewer marks is no other reading).
bool compatible(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (morph::demark(a) != morph::demark(b)) return false;
  auto within = [](const std::string& x, const std::string& y) {   // every mark of x is in y
    std::size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
      const bool xl = static_cast<unsigned char>(x[i]) >= 0x80, yl = static_cast<unsigned char>(y[j]) >= 0x80;
      if (xl && !yl) return false;
      i += xl ? 2 : 1;
      j += yl ? 2 : 1;
    }
    return true;
  };
  return within(a, b) || within(b, a);
}

// How much likelier (in log frequency) the first entry of a word
// must be than another entry that marks it otherwise, for the word to be
// marked without reading its sentence in context.
constexpr double kClearLead = 2.5;

// The words of a text with their entries. Reading in context is what costs:
// a word whose likeliest entry is clear by the frequencies alone, or whose
// entries all mark it alike, is ranked once by those; only the sentences (or
// lines) with a word that is not are read by the reader in context.
// A word's candidate entries ranked without context: by how often the texts
// gave this form to each lemma, then by how often the lemma occurs.
Word byFrequency(const Lexicon& lexicon, const Model& model, Marker& marker, const std::string& written) {
  Word w;
  w.text = written;
  const std::string plain = morph::demark(written);
  const std::string folded = morph::fold(plain);
  if (folded.empty()) return w;
  auto add = [&](std::size_t entry, bool isForm) {
    for (Candidate& c : w.candidates)
      if (c.entry == entry) return;
    Candidate c;
    c.entry = entry;
    c.isForm = isForm;
    const std::string& lemma = lexicon.lemma(entry);
    double formCount = 0;
    for (const Model::FormLemma& fl : model.formLemmas(folded))
      if (fl.lemma == lemma) formCount = fl.count;
    double p = formCount + 0.01 * (model.lemmaCount(lemma) + 0.5) + (isForm ? 0.001 : 0.0);
    if (lexicon.isPointer(entry)) p *= 0.25;
    c.score = std::log(p);
    w.candidates.push_back(std::move(c));
  };
  for (const morph::Analysis& a : marker.analysesOf(plain)) add(a.entry, true);
  for (std::size_t entry : lexicon.byLemma(folded)) add(entry, false);
  std::stable_sort(w.candidates.begin(), w.candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  return w;
}

std::vector<Word> readWords(const Reader& reader, const Model& model, std::string_view text, Marker& marker) {
  const std::vector<Token> tokens = tokenize(text);
  struct Known {
    Word word;
    bool needsContext = false;
  };
  std::unordered_map<std::string, Known> seen;
  std::vector<const Known*> byToken(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    std::string w(text.substr(tokens[i].begin, tokens[i].end - tokens[i].begin));
    auto it = seen.find(w);
    if (it == seen.end()) {
      Known k;
      k.word = byFrequency(reader.lexicon(), model, marker, w);
      const std::vector<Candidate>& c = k.word.candidates;
      if (c.size() > 1) {
        const std::string first = lowerAscii(marker.entryForm(k.word, c[0].entry));
        for (std::size_t j = 1; j < c.size() && !k.needsContext; ++j) {
          if (c[0].score - c[j].score >= kClearLead) continue;
          const std::string other = lowerAscii(marker.entryForm(k.word, c[j].entry));
          k.needsContext = !other.empty() && !compatible(first, other);
        }
      }
      it = seen.emplace(std::move(w), std::move(k)).first;
    }
    byToken[i] = &it->second;
  }
  std::vector<Word> out;
  out.reserve(tokens.size());
  std::size_t start = 0;
  while (start < tokens.size()) {
    // a sentence, or a line: what is read in context together
    std::size_t end = start;
    auto lastOfGroup = [&](std::size_t i) {
      if (tokens[i].sentenceEnd || i + 1 == tokens.size()) return true;
      return text.substr(tokens[i].end, tokens[i + 1].begin - tokens[i].end).find('\n') != std::string_view::npos;
    };
    while (!lastOfGroup(end)) ++end;
    ++end;
    bool context = false;
    for (std::size_t i = start; i < end && !context; ++i) context = byToken[i]->needsContext;
    if (context) {
      const std::size_t from = tokens[start].begin, to = tokens[end - 1].end;
      for (Word& w : reader.readText(text.substr(from, to - from))) {
        w.begin += from;
        w.end += from;
        out.push_back(std::move(w));
      }
    } else {
      for (std::size_t i = start; i < end; ++i) {
        Word w = byToken[i]->word;
        w.begin = tokens[i].begin;
        w.end = tokens[i].end;
        out.push_back(std::move(w));
      }
    }
    start = end;
  }
  return out;
}

}  // namespace

std::string markText(const Reader& reader, const Model& model, std::string_view text) {
  const Lexicon& lexicon = reader.lexicon();
  Marker marker(lexicon);
  const std::vector<Word> words = readWords(reader, model, text, marker);
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t done = 0;   // bytes of the text copied so far
  char governed = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    // a line of this word alone: no other word before it or after it on its line
    const std::size_t prevEnd = i == 0 ? 0 : words[i - 1].end;
    const std::size_t nextBegin = i + 1 < words.size() ? words[i + 1].begin : text.size();
    const bool alone = (i == 0 || newLine(text.substr(prevEnd, w.begin - prevEnd))) &&
                       (i + 1 == words.size() || newLine(text.substr(w.end, nextBegin - w.end)));

    std::string marked;
    const std::string folded = morph::fold(morph::demark(w.text));
    long head = alone ? headwordEntry(lexicon, w) : -1;
    if (head >= 0) {
      marked = inWritten(w.text, markedHeadword(lexicon, static_cast<std::size_t>(head)));
      governed = 0;
    } else if (const char g = governs(folded); g != 0 && !alone) {
      marked = marker.form(w, 0).marked;
      governed = g;
    } else {
      const Chosen c = marker.form(w, governed);
      marked = c.marked;
      // the case goes on to the words that agree with it, up to the noun (cum magnā rosā)
      if (!c.caseMatched || c.noun) governed = 0;
    }
    out.append(text.substr(done, w.begin - done));
    out += marked.empty() ? w.text : marked;
    done = w.end;
    // a stop ends what a preposition governs
    for (std::size_t k = w.end; k < text.size() && k < (i + 1 < words.size() ? words[i + 1].begin : text.size()); ++k)
      if (text[k] == '.' || text[k] == ';' || text[k] == '!' || text[k] == '?' || text[k] == ',') governed = 0;
  }
  out.append(text.substr(done));
  return out;
}

}  // namespace quelmo::reading
