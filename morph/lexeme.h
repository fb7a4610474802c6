// What a dictionary entry inflects as: the shared inflection classes (rows of
// ending + stem slot + tag) and the lexeme made from one entry (its stems and
// its whole irregular forms). The parsers of the nominal and the verbal entries
// make lexemes; the analyser indexes them; the generator walks them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "morph/tag.h"

namespace quelmo::morph {

enum class Kind : std::uint8_t { None, Noun, Adjective, Pronoun, Numeral, Verb };

// One row of an inflection class: the form is stems[slot] + ending.
struct EndingRow {
  std::string ending;
  std::uint8_t slot = 0;
  Tag tag;
  std::string marked;   // the ending with its long vowels marked (UTF-8, "ārum")
};

// A table of rows shared by every lexeme that inflects alike ("1st
// declension", "3rd conjugation, active"). Classes live as long as the
// program (static storage), so lexemes point at them.
struct InflectionClass {
  std::string name;
  std::vector<EndingRow> rows;
};

struct FullForm {
  FullForm() = default;
  FullForm(std::string text_, const Tag& tag_, std::string marked_ = {})
      : text(std::move(text_)), tag(tag_), marked(std::move(marked_)) {}
  std::string text;
  Tag tag;
  std::string marked;   // with its long vowels marked (UTF-8); "" when not known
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
// Lays a lexeme's forms out as tables for the paradigm view; `marked`: the
// forms with their long vowels marked.
using Layout = std::vector<Section> (*)(const Lexeme& lexeme, bool marked);

struct Lexeme {
  Kind kind = Kind::None;
  std::string headword;             // as the entry writes it
  Gender gender = Gender::None;     // a noun's gender as the entry gives it
  bool deponent = false;

  // The regular forms: stems[row.slot] + row.ending for every row of `cls`
  // that `accepts` lets through; a slot without a value makes no forms.
  const InflectionClass* cls = nullptr;
  std::vector<std::optional<std::string>> stems;
  // The same stems with their long vowels marked; empty until the analyser
  // marks them, and then as many as `stems`.
  std::vector<std::optional<std::string>> markedStems;
  bool (*accepts)(const Tag& tag) = nullptr;   // nullptr: every row

  // Whole forms besides (irregular, alternative or replacing forms). A form
  // listed in `replaced` is dropped from the regular ones.
  std::vector<FullForm> extra;
  std::vector<Tag> replaced;

  Layout layout = nullptr;
};

// Every form of a lexeme, the regular ones first, in table order; lower-case
// letters as the stems and endings give them (bases spelling: j and v). With
// `marked`, each form's text has its long vowels marked (where they are
// known) and `marked` is the same.
std::vector<FullForm> generate(const Lexeme& lexeme, bool marked = false);

// The form of a stem and an ending with its long vowels: the marked stem
// and the marked ending joined. An ending may begin with '^' (the stem's last
// vowel turns long: fīlī) or '*' (ē after a vowel, eī after a consonant: diēī, reī).
std::string joinMarked(const std::string& stem, const std::string& ending);
// A row with its ending written marked ("ārum"): the plain ending derived.
EndingRow markedRow(std::string_view markedEnding, std::uint8_t slot, const Tag& tag);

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
