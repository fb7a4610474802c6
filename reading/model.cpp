/*
 * Holds two kinds of knowledge learned from tagged sentences: counts of lemmas, of their parts of
 * speech and of the lemmas each folded form was given, and an averaged perceptron that tags parts
 * of speech from features of a word and its neighbours. Training calls countWord and trainSentence
 * over the corpus, then finishTraining once, which averages and rounds the weights and rebuilds
 * the hash-keyed table that posScores reads. write() turns counts and weights into tab-separated
 * lines after a magic line, and parse() reads them back, keeping weights only by feature hash.
 */
#include "reading/model.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <mutex>
#include <stdexcept>

namespace quelmo::reading {

namespace {

// Index 0 is "_", which posFromName never matches and trainSentence never guesses; each other name
// sits at the index of its Pos value.
constexpr const char* kPosNames[kPosCount] = {"_",    "NOUN", "PROPN", "VERB",  "AUX",   "ADJ",  "DET", "PRON",
                                              "NUM",  "ADV",  "ADP",   "CCONJ", "SCONJ", "PART", "INTJ", "X"};
// The exact first line of a written model; parse rejects any other.
constexpr std::string_view kMagic = "quelmo-reading-model 1";
// Weights are written as integers of this many hundredths.
constexpr float kWeightScale = 100.0f;

using Weights = std::array<float, kPosCount>;

// Lower case, j -> i, v -> u; other bytes as they are.
std::string foldWord(std::string_view w) {
  std::string out(w);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == 'j') c = 'i';
    else if (c == 'v') c = 'u';
  }
  return out;
}

// A word no longer than n is its own suffix: suffix("in", 3) is "in".
std::string_view suffix(std::string_view w, std::size_t n) { return w.size() <= n ? w : w.substr(w.size() - n); }

// FNV-1a over the bytes of a feature's text, fed piece by piece, so that the
// tagger looks a feature up without writing its text out.
class FeatureHash {
 public:
  FeatureHash& operator<<(std::string_view piece) {
    // Feeding "w " then "rosa" gives the same value as hashing "w rosa" at once, because FNV-1a
    // runs byte by byte; posScores relies on this to find weights stored under hashOf of the
    // joined text.
    for (char c : piece) h_ = (h_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return *this;
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

std::uint64_t hashOf(std::string_view text) { return (FeatureHash() << text).value(); }

// The features of the word at i: the word itself, its endings, its
// neighbours and the tags chosen before it. Each is a few pieces of text that
// `emit` receives together; a feature is the text of its pieces joined.
template <typename Emit>
void features(const Model::Sentence& s, std::size_t i, Pos prev, Pos prev2, Emit&& emit) {
  // Positions outside the sentence read as "<s>" before and "</s>" after, so the first word gets
  // "w-1 <s>" and the last "w+1 </s>".
  static const std::string kStart = "<s>", kEnd = "</s>";
  const std::string& w = s.folded[i];
  const std::string& p1 = i > 0 ? s.folded[i - 1] : kStart;
  const std::string& n1 = i + 1 < s.folded.size() ? s.folded[i + 1] : kEnd;
  const std::string& p2 = i > 1 ? s.folded[i - 2] : kStart;
  const std::string& n2 = i + 2 < s.folded.size() ? s.folded[i + 2] : kEnd;
  const std::string_view t1 = kPosNames[static_cast<int>(prev)];
  const std::string_view t2 = kPosNames[static_cast<int>(prev2)];
  emit({"b"});
  emit({"w ", w});
  emit({"s1 ", suffix(w, 1)});
  emit({"s2 ", suffix(w, 2)});
  emit({"s3 ", suffix(w, 3)});
  emit({"s4 ", suffix(w, 4)});
  // Capital flag and position: a capitalised first word gives "c 1s", a small later word "c 0m".
  emit({"c ", s.capital[i] ? "1" : "0", i == 0 ? "s" : "m"});
  emit({"t1 ", t1});
  emit({"t2 ", t2, "+", t1});
  emit({"t1w ", t1, "+", w});
  emit({"w-1 ", p1});
  emit({"w+1 ", n1});
  emit({"w-2 ", p2});
  emit({"w+2 ", n2});
  emit({"s3-1 ", suffix(p1, 3)});
  emit({"s3+1 ", suffix(n1, 3)});
  emit({"s3t1 ", t1, "+", suffix(w, 3)});
}

std::vector<std::string> featureTexts(const Model::Sentence& s, std::size_t i, Pos prev, Pos prev2) {
  std::vector<std::string> out;
  features(s, i, prev, prev2, [&out](std::initializer_list<std::string_view> pieces) {
    std::string f;
    for (std::string_view p : pieces) f += p;
    out.push_back(std::move(f));
  });
  return out;
}

struct LemmaStats {
  std::uint32_t total = 0;
  std::array<std::uint32_t, kPosCount> pos{};
};

}  // namespace

Pos posFromName(std::string_view name) {
  // Starts at 1, so "_" and any unknown name both give Pos::Unknown.
  for (std::size_t i = 1; i < kPosCount; ++i)
    if (name == kPosNames[i]) return static_cast<Pos>(i);
  return Pos::Unknown;
}

// The modulo keeps an out-of-range value inside the table.
const char* posName(Pos pos) { return kPosNames[static_cast<std::size_t>(pos) % kPosCount]; }

struct Model::Data {
  // Words counted by countWord, or the N line of a parsed model.
  std::uint64_t total = 0;
  std::unordered_map<std::string, LemmaStats> lemmas;
  std::unordered_map<std::string, std::vector<FormLemma>> forms;
  // the tagger's weights by the hash of the feature's text; while training,
  // and for writing, also by the text itself
  std::unordered_map<std::uint64_t, Weights> hashed;
  std::unordered_map<std::string, Weights> weights;
  // training only: the running sums for averaging, and when each weight last changed
  std::unordered_map<std::string, Weights> totals;
  // Per feature and tag, the step at which that weight last changed, for lazy averaging.
  std::unordered_map<std::string, std::array<std::uint64_t, kPosCount>> stamps;
  std::uint64_t step = 0;
};

Model::Model() : d_(std::make_unique<Data>()) {}
Model::~Model() = default;
Model::Model(Model&&) noexcept = default;
Model& Model::operator=(Model&&) noexcept = default;

std::uint32_t Model::lemmaCount(const std::string& lemma) const {
  auto it = d_->lemmas.find(lemma);
  return it == d_->lemmas.end() ? 0 : it->second.total;
}

std::uint32_t Model::lemmaPosCount(const std::string& lemma, Pos pos) const {
  auto it = d_->lemmas.find(lemma);
  return it == d_->lemmas.end() ? 0 : it->second.pos[static_cast<std::size_t>(pos)];
}

// Points to kPosCount counts inside the map, or nullptr for a lemma never counted.
const std::uint32_t* Model::lemmaPosCounts(const std::string& lemma) const {
  auto it = d_->lemmas.find(lemma);
  return it == d_->lemmas.end() ? nullptr : it->second.pos.data();
}

std::uint64_t Model::totalWords() const { return d_->total; }

const std::vector<Model::FormLemma>& Model::formLemmas(const std::string& foldedForm) const {
  static const std::vector<FormLemma> kNone;
  auto it = d_->forms.find(foldedForm);
  return it == d_->forms.end() ? kNone : it->second;
}

Model::Sentence Model::prepare(const std::vector<std::string>& words) {
  Sentence s;
  s.folded.reserve(words.size());
  for (const std::string& w : words) {
    s.folded.push_back(foldWord(w));
    // Only a first byte A-Z counts as a capital, since folding loses the case.
    s.capital.push_back(!w.empty() && w[0] >= 'A' && w[0] <= 'Z');
  }
  return s;
}

void Model::posScores(const Sentence& sentence, std::size_t i, Pos prev, Pos prev2,
                      float (&scores)[kPosCount]) const {
  // A feature with no stored weight adds nothing, so a word with no known feature scores zero for
  // every tag.
  std::fill(std::begin(scores), std::end(scores), 0.0f);
  features(sentence, i, prev, prev2, [&](std::initializer_list<std::string_view> pieces) {
    FeatureHash h;
    for (std::string_view p : pieces) h << p;
    auto it = d_->hashed.find(h.value());
    if (it == d_->hashed.end()) return;
    for (std::size_t p = 0; p < kPosCount; ++p) scores[p] += it->second[p];
  });
}

void Model::countWord(const std::string& foldedForm, const std::string& lemma, Pos pos) {
  ++d_->total;
  LemmaStats& s = d_->lemmas[lemma];
  ++s.total;
  ++s.pos[static_cast<std::size_t>(pos)];
  std::vector<FormLemma>& fl = d_->forms[foldedForm];
  auto it = std::find_if(fl.begin(), fl.end(), [&](const FormLemma& x) { return x.lemma == lemma; });
  // Lemmas of a form stay in the order first counted.
  if (it == fl.end()) fl.push_back({lemma, 1});
  else ++it->count;
}

void Model::trainSentence(const std::vector<std::string>& words, const std::vector<Pos>& gold) {
  const Sentence sentence = prepare(words);
  Pos prev = Pos::Unknown, prev2 = Pos::Unknown;
  for (std::size_t i = 0; i < words.size(); ++i) {
    ++d_->step;
    float scores[kPosCount];
    posScores(sentence, i, prev, prev2, scores);
    // Starting at 1 leaves tag 0 out; ties go to the lowest index.
    std::size_t guess = 1;
    for (std::size_t p = 1; p < kPosCount; ++p)
      if (scores[p] > scores[guess]) guess = p;
    // gold must have an entry for every word.
    const auto truth = static_cast<std::size_t>(gold[i]);
    // Weights change only on a wrong guess: each feature gains 1 for the gold tag and loses 1 for
    // the guessed one.
    if (guess != truth) {
      for (const std::string& f : featureTexts(sentence, i, prev, prev2)) {
        Weights& w = d_->weights[f];
        Weights& live = d_->hashed[hashOf(f)];
        Weights& t = d_->totals[f];
        auto& st = d_->stamps[f];
        for (std::size_t p : {truth, guess}) {
          // Before the change, the old weight is added once per step it stood: set to 1 at step 10
          // and changed at step 30, it adds 20.
          t[p] += static_cast<float>(d_->step - st[p]) * w[p];
          st[p] = d_->step;
          w[p] += p == truth ? 1.0f : -1.0f;
          // The hash-keyed copy takes the unaveraged weight at once, so later words in training
          // are tagged with it.
          live[p] = w[p];
        }
      }
    }
    // the gold tag is the context of the next word, as the chosen entry will be when reading
    prev2 = prev;
    prev = gold[i];
  }
}

void Model::finishTraining() {
  for (auto& [f, w] : d_->weights) {
    Weights& t = d_->totals[f];
    auto& st = d_->stamps[f];
    for (std::size_t p = 0; p < kPosCount; ++p) {
      // Closes each total at the last step: with step 100 and a weight still 1 since step 30, it
      // adds 70, and the average is the total over 100.
      t[p] += static_cast<float>(d_->step - st[p]) * w[p];
      w[p] = d_->step ? t[p] / static_cast<float>(d_->step) : 0.0f;
      // what the written model keeps
      w[p] = std::round(w[p] * kWeightScale) / kWeightScale;
    }
  }
  // Features whose weights all round to zero are dropped; posScores treats a missing feature as
  // zero anyway.
  std::erase_if(d_->weights, [](const auto& kv) {
    return std::all_of(kv.second.begin(), kv.second.end(), [](float x) { return x == 0.0f; });
  });
  d_->totals.clear();
  d_->stamps.clear();
  d_->hashed.clear();
  for (const auto& [f, w] : d_->weights) d_->hashed[hashOf(f)] = w;
}

std::string Model::write() const {
  std::string out(kMagic);
  out += "\nN\t" + std::to_string(d_->total) + "\n";
  std::vector<const std::string*> keys;
  // Fills keys with pointers to the map's keys in byte order, so the output does not depend on
  // hash order; nothing is inserted while writing, so the pointers stay valid.
  auto sorted = [&keys](const auto& map) {
    keys.clear();
    for (const auto& kv : map) keys.push_back(&kv.first);
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  };
  sorted(d_->lemmas);
  for (const std::string* k : keys) {
    const LemmaStats& s = d_->lemmas.at(*k);
    out += "L\t" + *k + "\t" + std::to_string(s.total);
    for (std::size_t p = 0; p < kPosCount; ++p)
      if (s.pos[p]) out += "\t" + std::to_string(p) + ":" + std::to_string(s.pos[p]);
    out += '\n';
  }
  sorted(d_->forms);
  for (const std::string* k : keys) {
    out += "F\t" + *k;
    // A lemma holding ':' still reads back, because pair() splits at the last colon.
    for (const FormLemma& fl : d_->forms.at(*k)) out += "\t" + fl.lemma + ":" + std::to_string(fl.count);
    out += '\n';
  }
  sorted(d_->weights);
  for (const std::string* k : keys) {
    out += "W\t" + *k;
    const Weights& w = d_->weights.at(*k);
    for (std::size_t p = 0; p < kPosCount; ++p) {
      // Weights are written in whole hundredths: 0.46 becomes 46 and parse reads it back as 0.46.
      const long v = std::lround(w[p] * kWeightScale);
      if (v != 0) out += "\t" + std::to_string(p) + ":" + std::to_string(v);
    }
    out += '\n';
  }
  return out;
}

namespace {

[[noreturn]] void malformed(std::size_t line) {
  throw std::runtime_error("reading model: malformed line " + std::to_string(line));
}

template <typename T>
T number(std::string_view s, std::size_t line) {
  T v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole field must be a number: "12x", an empty field or a value too big for T is malformed.
  if (ec != std::errc() || p != s.data() + s.size()) malformed(line);
  return v;
}

// "key:value" with the key and value split at the last colon.
std::pair<std::string_view, std::string_view> pair(std::string_view s, std::size_t line) {
  // "a:b:3" splits into "a:b" and "3".
  const std::size_t colon = s.rfind(':');
  if (colon == std::string_view::npos) malformed(line);
  return {s.substr(0, colon), s.substr(colon + 1)};
}

}  // namespace

Model Model::parse(std::string_view text) {
  Model m;
  std::size_t lineNo = 0;
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without '\n' is still read.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    // The first line must be the magic text exactly, so an empty first line fails too.
    if (lineNo == 1) {
      if (line != kMagic) malformed(lineNo);
      continue;
    }
    if (line.empty()) continue;
    fields.clear();
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    // Every record needs a kind and a key.
    if (fields.size() < 2) malformed(lineNo);
    const std::string_view kind = fields[0];
    if (kind == "N") {
      m.d_->total = number<std::uint64_t>(fields[1], lineNo);
    } else if (kind == "L") {
      if (fields.size() < 3) malformed(lineNo);
      // A repeated L line for a lemma overwrites its total and the tags it lists.
      LemmaStats& s = m.d_->lemmas[std::string(fields[1])];
      s.total = number<std::uint32_t>(fields[2], lineNo);
      for (std::size_t i = 3; i < fields.size(); ++i) {
        auto [p, c] = pair(fields[i], lineNo);
        const auto pos = number<std::size_t>(p, lineNo);
        if (pos >= kPosCount) malformed(lineNo);
        s.pos[pos] = number<std::uint32_t>(c, lineNo);
      }
    } else if (kind == "F") {
      // Repeated F lines for one form append to its list.
      std::vector<FormLemma>& fl = m.d_->forms[std::string(fields[1])];
      for (std::size_t i = 2; i < fields.size(); ++i) {
        auto [l, c] = pair(fields[i], lineNo);
        fl.push_back({std::string(l), number<std::uint32_t>(c, lineNo)});
      }
    } else if (kind == "W") {
      // Weights go into the hash-keyed table only; the text-keyed map stays empty, so write() on a
      // parsed model gives no W lines.
      Weights& w = m.d_->hashed[hashOf(fields[1])];
      for (std::size_t i = 2; i < fields.size(); ++i) {
        auto [p, v] = pair(fields[i], lineNo);
        const auto pos = number<std::size_t>(p, lineNo);
        if (pos >= kPosCount) malformed(lineNo);
        w[pos] = static_cast<float>(number<long>(v, lineNo)) / kWeightScale;
      }
    } else {
      malformed(lineNo);
    }
  }
  // An empty text has no magic line and is malformed.
  if (lineNo == 0) malformed(1);
  return m;
}

}  // namespace quelmo::reading
