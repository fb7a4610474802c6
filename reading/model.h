// What the reader knows of real Latin, learnt from texts whose lemmas were
// set by hand: how often each lemma occurs and with which part of speech,
// which lemmas each written form had, and a part-of-speech tagger (an
// averaged perceptron over features of a word and its neighbours). Trained
// offline (tools/reading_train) and shipped inside the program as one text
// file; the lemmas are folded (lower case, j -> i, v -> u).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelmo::reading {

// The universal parts of speech of the treebanks the model is learnt from.
enum class Pos : std::uint8_t {
  Unknown, Noun, Propn, Verb, Aux, Adj, Det, Pron, Num, Adv, Adp, Cconj, Sconj, Part, Intj, X, Count
};
constexpr std::size_t kPosCount = static_cast<std::size_t>(Pos::Count);
Pos posFromName(std::string_view name);   // "NOUN" -> Pos::Noun; Unknown for others
const char* posName(Pos pos);

class Model {
 public:
  Model();
  ~Model();
  Model(Model&&) noexcept;
  Model& operator=(Model&&) noexcept;

  // The model written by write(); throws std::runtime_error on a malformed text.
  static Model parse(std::string_view text);
  // The text of a model learnt here (a parsed model keeps the tagger's
  // features only as hashes, and writes its counts alone).
  std::string write() const;

  // The model shipped with the program (parsed on first use, thread-safe).
  static const Model& builtin();

  // Occurrences of a lemma in the texts (0 when unseen), and of it with a part of speech.
  std::uint32_t lemmaCount(const std::string& lemma) const;
  std::uint32_t lemmaPosCount(const std::string& lemma, Pos pos) const;
  // All of a lemma's counts by part of speech (kPosCount of them), or nullptr when unseen.
  const std::uint32_t* lemmaPosCounts(const std::string& lemma) const;
  std::uint64_t totalWords() const;
  // How often the folded form was written for each lemma (empty when unseen).
  struct FormLemma {
    std::string lemma;
    std::uint32_t count;
  };
  const std::vector<FormLemma>& formLemmas(const std::string& foldedForm) const;

  // A sentence as the tagger reads it: its words folded, and which began
  // with a capital.
  struct Sentence {
    std::vector<std::string> folded;
    std::vector<bool> capital;
  };
  static Sentence prepare(const std::vector<std::string>& words);

  // The tagger: scores of every part of speech for the word at `i` of a
  // sentence, given the two tags chosen before it.
  void posScores(const Sentence& sentence, std::size_t i, Pos prev, Pos prev2, float (&scores)[kPosCount]) const;

  // Training (offline): counts and perceptron updates.
  void countWord(const std::string& foldedForm, const std::string& lemma, Pos pos);
  void trainSentence(const std::vector<std::string>& words, const std::vector<Pos>& gold);
  void finishTraining();   // averages the weights and drops the tiny ones

 private:
  struct Data;
  std::unique_ptr<Data> d_;
};

}  // namespace quelmo::reading
