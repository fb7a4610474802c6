// Reading a Latin text word by word: the words of a text, the candidate
// entries of each (the entries the word is a form of, and the entries whose
// headword it is), and the one most likely meant, chosen by how often each
// lemma occurs, how often this form had it, and the part of speech that the
// context asks for.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reading/lexicon.h"
#include "reading/model.h"

namespace quelmo::reading {

// One entry a word may belong to.
struct Candidate {
  std::size_t entry = 0;                  // number in the lexicon
  bool isForm = false;                    // the analyser names it (not merely a headword that equals the word)
  double score = 0;                       // higher is likelier
  // What the word is as a form of the entry, UTF-8 ("перф. изъяв. действ. 3 л.
  // ед. ч."), one a reading; none for a word without forms. Shared by every
  // place of the same form in a text.
  const std::vector<std::string>& descriptions() const;
  std::shared_ptr<const std::vector<std::string>> what;
};

// One running word of a text.
struct Word {
  std::size_t begin = 0, end = 0;         // byte offsets of the word in the text
  std::string text;                       // as written
  std::vector<Candidate> candidates;      // likeliest first; empty for an unknown word
  // The enclitic split off to find the host ("que", "ne", "ve"), or "".
  std::string enclitic;
  bool known() const { return !candidates.empty(); }
};

// Words of a UTF-8 text: runs of Latin letters (ASCII). Offsets are bytes.
struct Token {
  std::size_t begin = 0, end = 0;
  bool sentenceEnd = false;   // a full stop, question or exclamation mark, or semicolon follows
};
std::vector<Token> tokenize(std::string_view text);

class Reader {
 public:
  Reader(const Lexicon& lexicon, const Model& model);

  // The candidates of one word without context (likeliest first).
  Word readWord(std::string_view word) const;

  // Every word of a UTF-8 text with its candidates in context. `progress`
  // (may be empty) is called now and then with words done and words in all;
  // reading stops early (returning what it has) when `cancel` becomes true.
  std::vector<Word> readText(std::string_view text,
                             const std::function<void(std::size_t, std::size_t)>& progress = {},
                             const std::atomic<bool>* cancel = nullptr) const;

  // "est: sum — наст. изъяв. действ. 3 л. ед. ч." for a candidate of a word (UTF-8).
  std::string analysisLine(const Word& word, const Candidate& candidate) const;
  // The descriptions alone, joined, with the enclitic: "вин. п. ед. ч. + -que".
  static std::string description(const Word& word, const Candidate& candidate);

  const Lexicon& lexicon() const { return lexicon_; }

 private:
  const Lexicon& lexicon_;
  const Model& model_;
};

}  // namespace quelmo::reading
