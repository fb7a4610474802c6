// Nouns, adjectives, pronouns and numerals: the entry parser that chooses
// among them, and what they share (tags, class building, layouts, spelling).
#include <algorithm>
#include <array>

#include "morph/nominal_internal.h"

namespace quelmo::morph {

namespace nominal {

// Tags start from Tag's defaults, so a noun tag leaves gender and degree unset and an adverb tag
// leaves case and number unset.
Tag nounTag(Case c, Number n) {
  Tag t;
  t.kase = c;
  t.number = n;
  return t;
}

Tag adjTag(Case c, Number n, Gender g, Degree d) {
  Tag t;
  t.kase = c;
  t.number = n;
  t.gender = g;
  t.degree = d;
  return t;
}

Tag adverbTag(Degree d) {
  Tag t;
  t.form = FormKind::Adverb;
  t.degree = d;
  return t;
}

// Rows are appended part by part in the order given, which is the table order that generate and
// the layouts follow. Each ending passes through markedRow, so the specs are written with their
// long vowels.
InflectionClass makeClass(const char* name, std::initializer_list<std::vector<RowSpec>> parts) {
  InflectionClass cls;
  cls.name = name;
  for (const auto& part : parts)
    for (const RowSpec& r : part) cls.rows.push_back(markedRow(r.ending, r.slot, r.tag));
  return cls;
}

// The twelve cells are six singular and then six plural, each in kCases order, and a null cell
// makes no row. A cell "=2" is a row with an empty ending on stem slot 2, a form that is the stem
// itself. Any other cell is an ending on slot 0.
std::vector<RowSpec> nounRows(const char* const (&cells)[12]) {
  std::vector<RowSpec> rows;
  for (int i = 0; i < 12; ++i) {
    const Number n = i < 6 ? Number::Sg : Number::Pl;
    const char* cell = cells[i];
    if (cell == nullptr) continue;
    if (cell[0] == '=')
      rows.push_back({"", static_cast<std::uint8_t>(cell[1] - '0'), nounTag(kCases[i % 6], n)});
    else
      rows.push_back({cell, 0, nounTag(kCases[i % 6], n)});
  }
  return rows;
}

// Filters for Lexeme::accepts; a tag with no number passes both.
bool singularOnly(const Tag& tag) { return tag.number != Number::Pl; }
bool pluralOnly(const Tag& tag) { return tag.number != Number::Sg; }

namespace {

constexpr const char* kNone = "—";

void addCell(std::string& cell, const std::string& form) {
  if (cell.empty()) {
    cell = form;
    return;
  }
  // the same text twice in a cell (a form listed twice) reads as once
  std::size_t pos = 0;
  // The cell is split at " / " and whole alternatives are compared, so "rosa" is not taken as
  // present in "rosae".
  while (pos <= cell.size()) {
    std::size_t end = cell.find(" / ", pos);
    if (cell.substr(pos, end == std::string::npos ? std::string::npos : end - pos) == form) return;
    if (end == std::string::npos) break;
    pos = end + 3;
  }
  cell += " / " + form;
}

// Row 6 is the locative when it is not among the six cases. A return of -1 keeps any other case
// out of the table.
int caseRow(Case c) {
  for (int i = 0; i < 6; ++i)
    if (kCases[i] == c) return i;
  return c == Case::Loc ? 6 : -1;
}

}  // namespace

std::vector<Section> nounLayout(const Lexeme& lx, bool marked) {
  // cells[row][0 = singular, 1 = plural, 2 = without number]
  std::array<std::array<std::string, 3>, 7> cells;
  for (const FullForm& f : generate(lx, marked)) {
    if (f.tag.form != FormKind::Finite) continue;
    int r = caseRow(f.tag.kase);
    if (r < 0) continue;
    // Column 2 holds forms tagged with no number.
    int c = f.tag.number == Number::Sg ? 0 : f.tag.number == Number::Pl ? 1 : 2;
    addCell(cells[r][c], f.text);
  }
  bool used[3] = {false, false, false};
  for (const auto& row : cells)
    for (int c = 0; c < 3; ++c) used[c] = used[c] || !row[c].empty();
  std::vector<int> columns;
  // A noun always shows exactly the singular and plural columns, as does a lexeme with no case
  // forms at all. Other kinds show only the columns that received a form.
  if (lx.kind == Kind::Noun || (!used[2] && !used[0] && !used[1])) {
    columns = {0, 1};
  } else {
    for (int c = 0; c < 3; ++c)
      if (used[c]) columns.push_back(c);
  }
  Section s;
  for (int c : columns)
    s.columns.push_back(c == 0 ? numberName(Number::Sg) : c == 1 ? numberName(Number::Pl) : "ед. и мн. ч.");
  // The seventh row appears only when some locative form exists.
  const bool locative = !cells[6][0].empty() || !cells[6][1].empty() || !cells[6][2].empty();
  for (int r = 0; r < (locative ? 7 : 6); ++r) {
    Section::Row row;
    row.label = caseName(r < 6 ? kCases[r] : Case::Loc);
    for (int c : columns) row.cells.push_back(cells[r][c].empty() ? kNone : cells[r][c]);
    s.rows.push_back(std::move(row));
  }
  return {s};
}

std::vector<Section> adjectiveLayout(const Lexeme& lx, bool marked) {
  // by degree (None, Positive, Comparative, Superlative): rows of cases, six columns
  std::array<std::array<std::array<std::string, 6>, 6>, 4> cells;
  std::array<bool, 4> present{};
  std::array<std::string, 4> adverbs;
  for (const FullForm& f : generate(lx, marked)) {
    const auto d = static_cast<std::size_t>(f.tag.degree);
    // Adverbs carry no case, so they are gathered by degree before the case check.
    if (f.tag.form == FormKind::Adverb) {
      addCell(adverbs[d], f.text);
      continue;
    }
    if (f.tag.form != FormKind::Finite) continue;
    int r = caseRow(f.tag.kase);
    // Only the six main cases have rows here, so a locative is dropped.
    if (r < 0 || r > 5) continue;
    int g = f.tag.gender == Gender::M ? 0 : f.tag.gender == Gender::F ? 1 : f.tag.gender == Gender::N ? 2 : -1;
    if (g < 0) continue;
    // Singular M, F and N fill columns 0–2 and plural fills 3–5, matching the heading order built
    // below: a feminine genitive plural lands in column 3 + 1 = 4.
    int c = (f.tag.number == Number::Pl ? 3 : 0) + g;
    addCell(cells[d][r][static_cast<std::size_t>(c)], f.text);
    present[d] = true;
  }
  static const char* const kTitles[] = {"", "Положительная степень", "Сравнительная степень", "Превосходная степень"};
  std::vector<Section> out;
  for (std::size_t d = 0; d < 4; ++d) {
    // A degree gets a section only when one of its case forms exists, and degree None gets an
    // empty title.
    if (!present[d]) continue;
    Section s;
    s.title = kTitles[d];
    for (Number n : {Number::Sg, Number::Pl})
      for (Gender g : {Gender::M, Gender::F, Gender::N}) s.columns.push_back(numberName(n) + " " + genderName(g));
    for (int r = 0; r < 6; ++r) {
      Section::Row row;
      row.label = caseName(kCases[r]);
      for (const std::string& cell : cells[d][static_cast<std::size_t>(r)]) row.cells.push_back(cell.empty() ? kNone : cell);
      s.rows.push_back(std::move(row));
    }
    out.push_back(std::move(s));
  }
  // The adverb section is shown when any graded adverb exists, with a dash for each missing
  // degree.
  if (!adverbs[1].empty() || !adverbs[2].empty() || !adverbs[3].empty()) {
    Section s;
    s.title = "Наречие";
    s.columns = {""};
    static const char* const kLabels[] = {"", "полож. ст.", "сравн. ст.", "превосх. ст."};
    for (std::size_t d = 1; d < 4; ++d) s.rows.push_back({kLabels[d], {adverbs[d].empty() ? kNone : adverbs[d]}});
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<Section> indeclinableLayout(const Lexeme& lx, bool marked) {
  Section s;
  s.title = "Не склоняется";
  s.columns = {""};
  // With marking, the headword is replaced by the marked text of the last extra form that has one.
  std::string head = lx.headword;
  if (marked)
    for (const FullForm& f : lx.extra)
      if (!f.marked.empty()) head = f.marked;
  s.rows.push_back({"", {head}});
  return {s};
}

bool isVowel(char c) {
  switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
    case 'A': case 'E': case 'I': case 'O': case 'U': case 'Y':
      return true;
    default:
      return false;
  }
}

bool isWord(std::string_view s) {
  // A word of more than 30 bytes, or one with any byte that is not an ASCII letter, is rejected.
  if (s.empty() || s.size() > 30) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

int syllables(std::string_view s) {
  int n = 0;
  bool inVowel = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // u after q is no vowel of its own; ae, oe, au are one syllable
    bool v = isVowel(c) && !((c == 'u' || c == 'U') && i > 0 && (s[i - 1] == 'q' || s[i - 1] == 'Q'));
    if (v && inVowel) {
      // OR-ing with 0x20 lowercases ASCII letters, so "AE" counts once like "ae". In "aurea", a-u
      // counts as one syllable, then e and a add two more, giving 3.
      const char p = static_cast<char>(s[i - 1] | 0x20);
      const char cc = static_cast<char>(c | 0x20);
      bool diphthong = (p == 'a' && (cc == 'e' || cc == 'u')) || (p == 'o' && cc == 'e');
      if (!diphthong) ++n;
    } else if (v) {
      ++n;
    }
    inVowel = v;
  }
  return n;
}

// Turns the genitive as the entry writes it into a whole form, using the nominative. A written
// part that begins with a consonant is taken as already whole. Comparisons use lower case, while
// the result keeps the input's letters.
std::string wholeForm(std::string_view nom, std::string_view written) {
  if (written.empty() || nom.empty()) return std::string(written);
  const std::string n = lower(nom), w = lower(written);
  if (!isVowel(w[0])) return std::string(written);
  // -er with the e dropped: "frater, atris", "magister, istri"
  for (std::string_view tail : {"ris", "ri"}) {
    if (!endsWith(n, "er") || !endsWith(w, tail) || w.size() <= tail.size()) continue;
    const std::string core = w.substr(0, w.size() - tail.size());
    // For frater + atris, the core "at" ends "frat", giving "fratris". For magister + istri, "ris"
    // does not match, so the tail is "ri" and the core "ist", giving "magistri".
    if (endsWith(std::string_view(n).substr(0, n.size() - 2), core))
      return std::string(nom.substr(0, nom.size() - 2)) + std::string(tail);
  }
  // p ends just after the nominative's last vowel, and `before` is everything ahead of that vowel:
  // rosa gives p = 4 and before = "ros".
  std::size_t p = nom.size();
  while (p > 0 && !isVowel(nom[p - 1])) --p;
  if (p == 0) return std::string(written);
  const std::string before = n.substr(0, p - 1);
  // A written form longer than the nominative that starts with `before` is whole: iter gives
  // before = "it", so "itineris" is kept.
  if (!before.empty() && w.size() > n.size() && w.compare(0, before.size(), before) == 0) {
    // a whole form (iter, itineris; aes, aeris) keeps the nominative's capital
    std::string out(written);
    out[0] = nom[0];
    return out;
  }
  // Otherwise the written ending replaces the last vowel and what follows it: rosa + ae gives
  // "rosae".
  return std::string(nom.substr(0, p - 1)) + std::string(written);
}

}  // namespace nominal

bool parseNominal(std::string_view latin, std::vector<Lexeme>& out) {
  // Values over 120 bytes or with more than four parts are no nominal entry.
  if (latin.empty() || latin.size() > 120) return false;
  std::vector<std::string> parts = splitForms(latin);
  if (parts.size() > 4) return false;
  for (const std::string& p : parts) {
    if (p.empty()) return false;
    // words of letters, one blank between them
    std::size_t start = 0;
    // Each part is split at single blanks. Two blanks in a row leave an empty word, which isWord
    // rejects.
    while (true) {
      std::size_t sp = p.find(' ', start);
      if (!nominal::isWord(std::string_view(p).substr(start, sp == std::string::npos ? std::string::npos : sp - start)))
        return false;
      if (sp == std::string::npos) break;
      start = sp + 1;
    }
  }
  // Pronouns are tried first. Then a final part of m, f, n or c after at least one other part
  // makes a noun ("homo, hominis, m"), and anything else is tried as an adjective.
  if (nominal::parsePronoun(latin, parts, out)) return true;
  const std::string& last = parts.back();
  if (parts.size() >= 2 && (last == "m" || last == "f" || last == "n" || last == "c"))
    return nominal::parseNoun(parts, out);
  return nominal::parseAdjective(parts, out);
}

}  // namespace quelmo::morph
