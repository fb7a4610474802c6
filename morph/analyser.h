// The analyser of Latin word forms over a set of dictionary entries: which
// entries a form (amavit, urbium, virtusque) belongs to and what it is there,
// and the whole paradigm of an entry. Built from the entries' own forms
// ("laudo, avi, atum, are") and our inflection tables; entries whose forms do
// not parse are kept, numbered, and simply never named.
//
// Latin is ASCII bytes (a Windows-1251 value with other bytes does not parse);
// descriptions and headings are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "morph/lexeme.h"

namespace quelmo::morph {

struct Analysis {
  std::size_t entry = 0;        // the entry's number, in the order of add()
  std::string description;      // "перф. изъяв. действ. 3 л. ед. ч."; "" for a word without forms
  Tag tag;                      // what the description says
  Kind kind = Kind::None;       // what the entry inflects as; None for a word without forms
  std::string marked;           // the form with its long vowels marked (UTF-8, lower case, bases spelling)
};

struct Form {
  std::string text;
  std::string description;
  std::string marked;           // with its long vowels marked (UTF-8)
};

// How the paradigm writes its forms: as the bases spell them, with the long
// vowels marked (amāvī), or with the stressed vowel besides (amā́vī).
enum class Marks : std::uint8_t { None, Quantities, Stress };

class Analyser {
 public:
  Analyser();
  ~Analyser();
  Analyser(const Analyser&) = delete;
  Analyser& operator=(const Analyser&) = delete;

  // Adds one entry (its Latin value as the table holds it) and returns its number.
  std::size_t add(std::string_view latin);
  std::size_t size() const;
  const std::string& latin(std::size_t entry) const;
  // The entry's value with the long vowels of its forms marked, the forms
  // written out whole: "amō, amāvī, amātum, amāre", "homō, hominis, m".
  const std::string& marked(std::size_t entry) const;
  // Its headword alone with its long vowels ("amō").
  std::string markedHeadword(std::size_t entry) const;
  // True when the entry is a noun, adjective, pronoun, numeral or verb whose forms parsed.
  bool inflects(std::size_t entry) const;

  // Every (entry, description) the word can be, by entry number, then in
  // table order. Case, i/j and u/v do not matter; an enclitic -que, -ne or -ve
  // is split off when the whole word is no form. Empty for anything else.
  std::vector<Analysis> analyse(std::string_view word) const;

  // The spelling the entries use for a word that only differs from it in
  // i/j, u/v or case ("iam" -> "jam", "uinum" -> "vinum"); "" when the entries
  // spell it as given or do not have it.
  std::string respell(std::string_view word) const;

  // Every form of an entry with its description, in table order.
  std::vector<Form> forms(std::size_t entry) const;
  // The paradigm of an entry as tables; empty when the entry does not inflect.
  std::vector<Section> paradigm(std::size_t entry, Marks marks = Marks::None) const;

 private:
  struct Index;
  std::unique_ptr<Index> d_;
};

// The tables as fixed-pitch text (UTF-8, columns padded by characters), one
// section after another with its title, separated by an empty line.
std::string renderParadigm(const std::vector<Section>& sections);

}  // namespace quelmo::morph
