// Learns the reading model from texts whose lemmas were set by hand (CoNLL-U:
// ID, FORM, LEMMA, UPOS, ...) and, with --eval, measures the choice of an
// entry on the sentences it kept out (every tenth).
//
//   reading_train --out MODEL [--holdout] [--eval TABLES_DIR] [--misses N] FILE.conllu...
//
// --holdout keeps every tenth sentence out of the model; --eval implies it and
// reads the held-out sentences with the dictionary in TABLES_DIR.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/engine_error.h"
#include "morph/lexeme.h"
#include "reading/lexicon.h"
#include "reading/model.h"
#include "reading/reader.h"

using namespace quelmo;

namespace {

// One word of a sentence: the form as written, the lemma folded by foldLemma, and the part of
// speech from the UPOS column; for a word written with its enclitic, the lemma and part of speech
// are filled in later from its first part.
struct Token {
  std::string form;
  std::string lemma;   // folded
  reading::Pos pos;
};
// The file is the base name of the path and becomes the key of a row in the evaluation table.
struct Sentence {
  std::string file;
  std::vector<Token> words;
};

// Only the ASCII letters A to Z and a to z pass, so a form with a digit, a hyphen or any byte of a
// UTF-8 letter outside that range is false, and so is an empty form.
bool allLetters(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// The treebanks' lemma folded as the dictionary's headwords are: without a
// homograph number ("qui1", "sum#1"), lower case, j -> i, v -> u.
std::string foldLemma(std::string lemma) {
  // "sum#1" is cut at 3 to "sum" and "qui1" to "qui"; a lemma that begins with a digit or # (cut
  // 0) is kept whole.
  const std::size_t cut = lemma.find_first_of("#0123456789");
  if (cut != std::string::npos && cut > 0) lemma.erase(cut);
  std::string f = morph::fold(lemma);
  return f;
}

// Separators in a row give empty fields; a separator at the end adds no empty last field, so
// "a\tb\t" gives two fields.
std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::string cur;
  std::istringstream in(line);
  while (std::getline(in, cur, sep)) out.push_back(cur);
  return out;
}

// Appends to out, so the sentences of several files add up, each with the name of its file; a
// blank line ends a sentence and comment lines are passed over.
void readConllu(const std::string& path, std::vector<Sentence>& out) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::string line;
  Sentence s;
  // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
  s.file = path.substr(path.find_last_of('/') + 1);
  int skipUntil = 0;
  auto flush = [&]() {
    if (!s.words.empty()) out.push_back(s);
    s.words.clear();
    skipUntil = 0;
  };
  while (std::getline(in, line)) {
    if (line.empty()) {
      flush();
      continue;
    }
    if (line[0] == '#') continue;
    const std::vector<std::string> c = split(line, '\t');
    if (c.size() < 4) continue;
    const std::string& id = c[0];
    // IDs with a dot (such as "8.1") are nodes that are not in the written text.
    if (id.find('.') != std::string::npos) continue;
    const std::size_t dash = id.find('-');
    if (dash != std::string::npos) {
      // a word written as one with its enclitic ("virumque", "mecum"): the
      // word as written, with the lemma and part of speech of its first part
      skipUntil = std::stoi(id.substr(dash + 1));
      Token t;
      t.form = c[1];
      s.words.push_back(t);
      continue;
    }
    // A non-numeric ID makes stoi throw; main catches it as a std::exception and returns 2.
    const int n = std::stoi(id);
    if (n <= skipUntil) {
      // Only the first part fills the lemma, because after that the lemma is no longer empty: for
      // "4-5 virumque", then "4 virum vir" and "5 que que", the token gets lemma "vir" and the
      // line of 5 is skipped.
      if (!s.words.empty() && s.words.back().lemma.empty()) {
        s.words.back().lemma = foldLemma(c[2]);
        s.words.back().pos = reading::posFromName(c[3]);
      }
      continue;
    }
    Token t;
    t.form = c[1];
    t.lemma = foldLemma(c[2]);
    t.pos = reading::posFromName(c[3]);
    s.words.push_back(t);
  }
  flush();
  // only words of letters take part; the rest (punctuation, numbers, Greek) are no words to read
  for (Sentence& x : out)
    std::erase_if(x.words, [](const Token& t) { return !allLetters(t.form) || t.lemma.empty(); });
  // The filter runs over every sentence in out, those of earlier files included; a range whose
  // parts never came keeps an empty lemma and is dropped with the sentence's other non-words.
  std::erase_if(out, [](const Sentence& x) { return x.words.empty(); });
}

// Counts for one text or for "all": words read, first choice right in context, first choice right
// for the word alone, right lemma among the candidates, words with any candidate, right lemma
// among those, and right by the form table alone.
struct Tally {
  std::size_t words = 0, context = 0, alone = 0, listed = 0, known = 0, knownListed = 0, baseline = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string outPath, evalDir;
  bool holdout = false;
  std::size_t misses = 40;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given as the last argument has no value, so it falls through to the file list, and
    // reading it then fails with "cannot read".
    if (a == "--out" && i + 1 < argc) outPath = argv[++i];
    else if (a == "--eval" && i + 1 < argc) evalDir = argv[++i], holdout = true;
    else if (a == "--holdout") holdout = true;
    else if (a == "--misses" && i + 1 < argc) misses = std::stoul(argv[++i]);
    else files.push_back(a);
  }
  if (files.empty() || (outPath.empty() && evalDir.empty())) {
    std::cerr << "usage: reading_train --out MODEL [--holdout] [--eval TABLES_DIR] FILE.conllu...\n";
    return 2;
  }
  std::vector<Sentence> sentences;
  try {
    for (const std::string& f : files) readConllu(f, sentences);
  } catch (const std::exception& e) {
    std::cerr << "reading_train: " << e.what() << "\n";
    return 2;
  }
  std::vector<const Sentence*> train, test;
  // With holdout, sentences 9, 19, 29 and so on, counted over all files together, are kept out.
  for (std::size_t i = 0; i < sentences.size(); ++i)
    (holdout && i % 10 == 9 ? test : train).push_back(&sentences[i]);

  reading::Model model;
  for (const Sentence* s : train)
    for (const Token& t : s->words) model.countWord(morph::fold(t.form), t.lemma, t.pos);
  for (int epoch = 0; epoch < 5; ++epoch) {
    // a fixed shuffle per epoch keeps the runs repeatable
    std::vector<const Sentence*> order = train;
    // The swap index is taken modulo i, so it stays below i, and it depends only on i and the
    // epoch, which gives the same order every run.
    for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[(i * 7919 + epoch * 104729) % i]);
    for (const Sentence* s : order) {
      std::vector<std::string> words;
      std::vector<reading::Pos> gold;
      for (const Token& t : s->words) words.push_back(t.form), gold.push_back(t.pos);
      model.trainSentence(words, gold);
    }
  }
  model.finishTraining();
  const std::string text = model.write();
  std::cerr << "sentences " << train.size() << " learnt, " << test.size() << " kept out\n";
  if (!outPath.empty()) {
    std::ofstream out(outPath, std::ios::binary);
    out << text;
    if (!out) {
      std::cerr << "reading_train: cannot write " << outPath << "\n";
      return 2;
    }
  }
  if (evalDir.empty()) return 0;

  std::unique_ptr<reading::Lexicon> lexicon;
  try {
    lexicon = reading::loadLexicon(evalDir);
  } catch (const data::EngineError& e) {
    std::cerr << "reading_train: " << e.what() << "\n";
    return 2;
  }
  // The evaluation uses the model parsed back from the written text rather than the one in memory,
  // so it measures what was saved.
  const reading::Model reloaded = reading::Model::parse(text);
  reading::Reader reader(*lexicon, reloaded);
  std::map<std::string, Tally> tally;
  std::map<std::string, std::size_t> missed;
  for (const Sentence* s : test) {
    std::string line;
    // The forms are joined by spaces with a closing "."; if the reader splits them into a
    // different number of words, the positions no longer match tokens and the sentence is skipped.
    for (const Token& t : s->words) line += t.form + " ";
    line += ".";
    const std::vector<reading::Word> read = reader.readText(line);
    if (read.size() != s->words.size()) {
      std::cerr << "reading_train: words do not align in a sentence of " << s->file << "\n";
      continue;
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
      const Token& t = s->words[i];
      // Each word counts twice, under its file and under "all"; the map orders these keys by bytes
      // when printed.
      for (const std::string& key : {s->file, std::string("all")}) {
        Tally& y = tally[key];
        ++y.words;
        const auto& cands = read[i].candidates;
        const bool right = !cands.empty() && lexicon->lemma(cands[0].entry) == t.lemma;
        y.context += right;
        const reading::Word alone = reader.readWord(t.form);
        y.alone += !alone.candidates.empty() && lexicon->lemma(alone.candidates[0].entry) == t.lemma;
        const bool listed = std::any_of(cands.begin(), cands.end(),
                                        [&](const reading::Candidate& c) { return lexicon->lemma(c.entry) == t.lemma; });
        y.listed += listed;
        if (!cands.empty()) ++y.known, y.knownListed += listed;
        const auto& fl = reloaded.formLemmas(morph::fold(t.form));
        if (!fl.empty()) {
          // The baseline takes the lemma seen most often with the folded form in training; on a
          // tie, max_element keeps the first.
          const auto best = std::max_element(fl.begin(), fl.end(), [](const auto& a, const auto& b) { return a.count < b.count; });
          y.baseline += best->lemma == t.lemma;
        }
        if (key == "all" && !right)
          ++missed[morph::fold(t.form) + " " + t.lemma + " -> " +
                   (cands.empty() ? std::string("(unknown)") : lexicon->lemma(cands[0].entry))];
      }
    }
  }
  // A zero denominator gives 0 rather than dividing by zero.
  auto pct = [](std::size_t a, std::size_t b) { return b ? 100.0 * static_cast<double>(a) / static_cast<double>(b) : 0.0; };
  std::printf("%-40s %7s %8s %8s %8s %8s %9s\n", "texts", "words", "context", "alone", "listed", "known", "form-table");
  for (const auto& [k, y] : tally)
    std::printf("%-40s %7zu %7.2f%% %7.2f%% %7.2f%% %7.2f%% %8.2f%%\n", k.c_str(), y.words, pct(y.context, y.words),
                pct(y.alone, y.words), pct(y.listed, y.words), pct(y.knownListed, y.known), pct(y.baseline, y.words));
  std::vector<std::pair<std::size_t, std::string>> top;
  for (const auto& [k, n] : missed) top.emplace_back(n, k);
  // Reverse iterators sort in descending order: the most frequent misses come first, and equal
  // counts are ordered by key, descending.
  std::sort(top.rbegin(), top.rend());
  for (std::size_t i = 0; i < top.size() && i < misses; ++i) std::printf("%5zu  %s\n", top[i].first, top[i].second.c_str());
  return 0;
}
