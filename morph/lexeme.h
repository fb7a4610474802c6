// What a dictionary entry inflects as: the shared inflection classes (rows of
// ending + stem slot + tag) and the lexeme made from one entry (its stems and
// its whole irregular forms). The parsers of the nominal and the verbal entries
// make lexemes; the analyser indexes them; the generator walks them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "morph/tag.h"

namespace quelmo::morph {

enum class Kind : std::uint8_t { None, Noun, Adjective, Pronoun, Numeral, Verb };

// One row of an inflection class: the form is stems[slot] + ending.
struct EndingRow {
  std::string ending;
  std::uint8_t slot = 0;
  Tag tag;
};

// A table of rows shared by every lexeme that inflects alike ("1st
// declension", "3rd conjugation, active"). Classes live as long as the
// program (static storage), so lexemes point at them.
struct InflectionClass {
  std::string name;
  std::vector<EndingRow> rows;
};

struct FullForm {
  std::string text;
  Tag tag;
};

// A heading and a table of forms for the paradigm view. Cells are the forms
// (alternatives joined by " / "), "—" or empty where there is none.
struct Section {
  std::string title;                  // UTF-8
  std::vector<std::string> columns;   // column headings, UTF-8
  struct Row {
    std::string label;                // UTF-8
    std::vector<std::string> cells;   // one per column
  };
  std::vector<Row> rows;
};

struct Lexeme;
// Lays a lexeme's forms out as tables for the paradigm view.
using Layout = std::vector<Section> (*)(const Lexeme& lexeme);

struct Lexeme {
  Kind kind = Kind::None;
  std::string headword;             // as the entry writes it
  Gender gender = Gender::None;     // a noun's gender as the entry gives it
  bool deponent = false;

  // The regular forms: stems[row.slot] + row.ending for every row of `cls`
  // that `accepts` lets through; a slot without a value makes no forms.
  const InflectionClass* cls = nullptr;
  std::vector<std::optional<std::string>> stems;
  bool (*accepts)(const Tag& tag) = nullptr;   // nullptr: every row

  // Whole forms besides (irregular, alternative or replacing forms). A form
  // listed in `replaced` is dropped from the regular ones.
  std::vector<FullForm> extra;
  std::vector<Tag> replaced;

  Layout layout = nullptr;
};

// Every form of a lexeme, the regular ones first, in table order; lower-case
// letters as the stems and endings give them (bases spelling: j and v).
std::vector<FullForm> generate(const Lexeme& lexeme);

// Folding for comparison: lower case, j -> i, v -> u. Returns "" for a word
// with anything but ASCII letters.
std::string fold(std::string_view word);

// The entry parsers: each turns one Latin value of the dictionary (ASCII,
// "laudo, avi, atum, are") into lexemes and returns true, or returns false
// when the value is none of its kinds, leaving `out` as it was.
bool parseNominal(std::string_view latin, std::vector<Lexeme>& out);
bool parseVerbal(std::string_view latin, std::vector<Lexeme>& out);

// The parts of a Latin value: split at ", ".
std::vector<std::string> splitForms(std::string_view latin);

}  // namespace quelmo::morph
