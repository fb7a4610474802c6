// The paradigm of a verb as the tables of the window "Формы слова": the
// moods by voice with persons in rows and tenses in columns, then the
// imperative, the infinitives, the participles, the gerund, the gerundive and
// the supine. The perfect system of the passive (and of deponents) is built of
// two words, "laudatus sum"; the tables show it, the forms do not include it.
#include <algorithm>
#include <functional>

#include "morph/verbal_forms.h"

namespace quelmo::morph::verbal {

namespace {

// Marks an empty cell. keep compares cells with this same string, so every empty cell must pass
// through orDash.
const char* const kDash = "—";

// Row order of the finite tables; index i is also the person index passed to auxiliary.
constexpr Person kPersons[6] = {Person::First, Person::Second, Person::Third,
                                Person::First, Person::Second, Person::Third};
constexpr Number kNumbers[6] = {Number::Sg, Number::Sg, Number::Sg, Number::Pl, Number::Pl, Number::Pl};

std::string personLabel(Person p, Number n) {
  const char* person = p == Person::First ? "1 л. " : p == Person::Second ? "2 л. " : "3 л. ";
  return person + numberName(n);
}

// The forms of esse that make the perfect system of the passive.
// `marked`: with their long vowels marked.
const char* auxiliary(Tense tense, Mood mood, int i, bool marked) {
  // Indexed [marked][tense][person 0..5]. For any other tense or mood it returns nullptr, which
  // finiteSection takes as "no two-word form".
  static const char* const kIndicative[2][3][6] = {
      {{"sum", "es", "est", "sumus", "estis", "sunt"},
       {"eram", "eras", "erat", "eramus", "eratis", "erant"},
       {"ero", "eris", "erit", "erimus", "eritis", "erunt"}},
      {{"sum", "es", "est", "sumus", "estis", "sunt"},
       {"eram", "erās", "erat", "erāmus", "erātis", "erant"},
       {"erō", "eris", "erit", "erimus", "eritis", "erunt"}}};
  static const char* const kSubjunctive[2][2][6] = {
      {{"sim", "sis", "sit", "simus", "sitis", "sint"},
       {"essem", "esses", "esset", "essemus", "essetis", "essent"}},
      {{"sim", "sīs", "sit", "sīmus", "sītis", "sint"},
       {"essem", "essēs", "esset", "essēmus", "essētis", "essent"}}};
  const int m = marked ? 1 : 0;
  if (mood == Mood::Indicative) {
    if (tense == Tense::Perfect) return kIndicative[m][0][i];
    if (tense == Tense::Pluperfect) return kIndicative[m][1][i];
    if (tense == Tense::FuturePerfect) return kIndicative[m][2][i];
  } else if (mood == Mood::Subjunctive) {
    if (tense == Tense::Perfect) return kSubjunctive[m][0][i];
    if (tense == Tense::Pluperfect) return kSubjunctive[m][1][i];
  }
  return nullptr;
}

// Holds the generated forms of one lexeme and its stems; the lexeme is held by reference and must
// outlive the table.
struct Table {
  const Lexeme& lx;
  std::vector<FullForm> forms;
  bool marked = false;
  bool impersonal = false;

  // Joins the distinct texts whose tag matches, in first-seen order, with " / ". The 2 sg passive
  // "āris" and "āre" become one cell. It returns "" when nothing matches.
  std::string cell(const std::function<bool(const Tag&)>& match) const {
    std::vector<std::string> found;
    for (const FullForm& f : forms)
      if (match(f.tag) && std::find(found.begin(), found.end(), f.text) == found.end()) found.push_back(f.text);
    std::string out;
    for (const std::string& s : found) out += (out.empty() ? "" : " / ") + s;
    return out;
  }

  bool any(const std::function<bool(const Tag&)>& match) const {
    return std::any_of(forms.begin(), forms.end(), [&](const FullForm& f) { return match(f.tag); });
  }

  // With marked, a set marked stem wins; otherwise the plain stem is used. An out-of-range slot
  // returns a static empty optional, so the returned reference stays valid.
  const std::optional<std::string>& stem(Slot s) const {
    static const std::optional<std::string> kNone;
    if (marked && s < lx.markedStems.size() && lx.markedStems[s]) return lx.markedStems[s];
    return s < lx.stems.size() ? lx.stems[s] : kNone;
  }

  // The perfect participle that stands in a two-word form: laudatus,
  // laudati; for an impersonal verb puditum (third person singular only).
  std::string participle(Person p, Number n) const {
    const auto& s = stem(kSupine);
    if (!s) return {};
    // An impersonal verb has only the neuter 3 sg ("um"); its other persons give "", which leaves
    // those cells as dashes.
    if (impersonal) return p == Person::Third && n == Number::Sg ? *s + "um" : std::string();
    return *s + (n == Number::Sg ? "us" : marked ? "ī" : "i");
  }
};

// Adds a table without its rows and columns that hold no form at all (the
// plural of an impersonal verb, the present of memini); a table with no
// form is left out.
void keep(std::vector<Section>& out, Section s) {
  // Drops rows whose cells are all dashes before checking columns, so a column that held forms
  // only in those rows also goes.
  std::erase_if(s.rows, [](const Section::Row& r) {
    return std::all_of(r.cells.begin(), r.cells.end(), [](const std::string& c) { return c == kDash; });
  });
  if (s.rows.empty()) return;
  // Walks the columns from last to first, so erasing one does not shift the indices still to be
  // checked. A row shorter than the column count counts as empty there.
  for (std::size_t c = s.columns.size(); c-- > 0;) {
    bool empty = std::all_of(s.rows.begin(), s.rows.end(),
                             [&](const Section::Row& r) { return c >= r.cells.size() || r.cells[c] == kDash; });
    if (!empty) continue;
    s.columns.erase(s.columns.begin() + static_cast<std::ptrdiff_t>(c));
    for (Section::Row& r : s.rows)
      if (c < r.cells.size()) r.cells.erase(r.cells.begin() + static_cast<std::ptrdiff_t>(c));
  }
  out.push_back(std::move(s));
}

std::string orDash(std::string s) { return s.empty() ? kDash : s; }

// One column per tense, six person rows. The two-word form is built only when the cell has no
// one-word form, twoWords is set and auxiliary knows the tense, which means only the
// perfect-system tenses.
Section finiteSection(const Table& t, const std::string& title, Mood mood, Voice voice, bool twoWords) {
  static const Tense kIndicative[] = {Tense::Present, Tense::Imperfect, Tense::Future,
                                      Tense::Perfect, Tense::Pluperfect, Tense::FuturePerfect};
  static const Tense kSubjunctive[] = {Tense::Present, Tense::Imperfect, Tense::Perfect, Tense::Pluperfect};
  std::vector<Tense> tenses;
  if (mood == Mood::Indicative) tenses.assign(std::begin(kIndicative), std::end(kIndicative));
  else tenses.assign(std::begin(kSubjunctive), std::end(kSubjunctive));
  Section s;
  s.title = title;
  for (Tense tense : tenses) s.columns.push_back(tenseName(tense));
  for (int i = 0; i < 6; ++i) {
    Section::Row row;
    row.label = personLabel(kPersons[i], kNumbers[i]);
    for (Tense tense : tenses) {
      std::string c = t.cell([&](const Tag& g) {
        return g.form == FormKind::Finite && g.mood == mood && g.tense == tense && g.voice == voice &&
               g.person == kPersons[i] && g.number == kNumbers[i];
      });
      const char* aux = auxiliary(tense, mood, i, t.marked);
      if (c.empty() && twoWords && aux != nullptr) {
        std::string p = t.participle(kPersons[i], kNumbers[i]);
        if (!p.empty()) c = p + " " + aux;
      }
      row.cells.push_back(orDash(c));
    }
    s.rows.push_back(std::move(row));
  }
  return s;
}

}  // namespace

std::vector<Section> verbLayout(const Lexeme& lx, bool marked) {
  // impersonal starts false and is set just below, before anything reads it.
  Table t{lx, generate(lx, marked), marked};
  auto finiteOf = [](Voice v) {
    return [v](const Tag& g) { return g.form == FormKind::Finite && g.voice == v; };
  };
  // True when finite forms exist and each of them is third person. A verb with no finite forms is
  // not impersonal.
  t.impersonal = t.any([](const Tag& g) { return g.form == FormKind::Finite; }) &&
                 !t.any([](const Tag& g) {
                   return g.form == FormKind::Finite && g.person != Person::Third;
                 });
  const bool hasActive = t.any(finiteOf(Voice::Active));
  // A passive table is shown even without passive forms when the verb has active forms, is not
  // impersonal, has supine and present stems and its class is not one-voice. Its cells then come
  // from the two-word perfect.
  const bool hasPassive = t.any(finiteOf(Voice::Passive)) || (hasActive && !t.impersonal && t.stem(kSupine) &&
                                                               !isOneVoice(lx.cls) && t.stem(kPresent));
  std::vector<Voice> voices;
  if (hasActive) voices.push_back(Voice::Active);
  if (hasPassive) voices.push_back(Voice::Passive);
  // Deponent and one-voice verbs tag their forms Voice::None, so they get a single table set with
  // no voice in the titles.
  if (voices.empty()) voices.push_back(Voice::None);
  const bool twoVoices = voices.size() == 2;

  auto voiceTitle = [](Voice v) {
    return v == Voice::Active ? ", действительный залог" : v == Voice::Passive ? ", страдательный залог" : "";
  };
  // Voices whose perfect system is two words: the passive, the deponent under Voice::None, and the
  // active of an impersonal verb (puditum est).
  auto twoWords = [&](Voice v) {
    return v == Voice::Passive || (v == Voice::None && lx.deponent) || (t.impersonal && v == Voice::Active);
  };

  std::vector<Section> out;
  for (Voice v : voices)
    keep(out, finiteSection(t, std::string("Изъявительное наклонение") + voiceTitle(v), Mood::Indicative, v,
                            twoWords(v)));
  for (Voice v : voices)
    keep(out, finiteSection(t, std::string("Сослагательное наклонение") + voiceTitle(v), Mood::Subjunctive, v,
                            twoWords(v)));

  {
    Section s;
    s.title = "Повелительное наклонение";
    for (Voice v : voices) {
      // Two columns per voice, I (present) and II (future), in the same order as the inner loops
      // that fill each row; the voice suffix appears only when there are two voices.
      std::string suffix = !twoVoices ? "" : v == Voice::Active ? " действ." : " страд.";
      s.columns.push_back("I" + suffix);
      s.columns.push_back("II" + suffix);
    }
    const std::pair<Person, Number> kRows[] = {
        {Person::Second, Number::Sg}, {Person::Third, Number::Sg}, {Person::Second, Number::Pl}, {Person::Third, Number::Pl}};
    for (auto [p, n] : kRows) {
      Section::Row row;
      row.label = personLabel(p, n);
      for (Voice v : voices)
        for (Tense tense : {Tense::Present, Tense::Future})
          row.cells.push_back(orDash(t.cell([&](const Tag& g) {
            return g.form == FormKind::Finite && g.mood == Mood::Imperative && g.tense == tense && g.voice == v &&
                   g.person == p && g.number == n;
          })));
      s.rows.push_back(std::move(row));
    }
    keep(out, std::move(s));
  }

  {
    Section s;
    s.title = "Инфинитивы";
    for (Voice v : voices)
      s.columns.push_back(!twoVoices ? "" : v == Voice::Active ? "действ." : "страд.");
    auto infinitive = [&](Tense tense, Voice v) {
      return t.cell([&](const Tag& g) { return g.form == FormKind::Infinitive && g.tense == tense && g.voice == v; });
    };
    // The future active infinitive is always two words on kFutureStem: "laudat" gives "laudaturus
    // esse". A one-word future found among the forms follows it after " / ".
    const auto& future = t.stem(kFutureStem);
    for (Tense tense : {Tense::Present, Tense::Perfect, Tense::Future}) {
      Section::Row row;
      row.label = tenseName(tense == Tense::Future ? Tense::Future : tense);
      if (tense == Tense::Future) row.label = "буд.";
      for (Voice v : voices) {
        std::string c = infinitive(tense, v);
        // The perfect infinitive falls back to the 3 sg participle with "esse", for example
        // "laudatus esse".
        if (tense == Tense::Perfect && c.empty() && twoWords(v)) {
          std::string p = t.participle(Person::Third, Number::Sg);
          if (!p.empty()) c = p + " esse";
        }
        if (tense == Tense::Future && v != Voice::Passive && future && !t.impersonal) {
          std::string two = *future + (marked ? "ūrus esse" : "urus esse");
          c = c.empty() ? two : two + " / " + c;
        }
        // The future passive infinitive is the supine stem with "um iri", replacing whatever the
        // cell held.
        if (tense == Tense::Future && v == Voice::Passive && t.stem(kSupine)) c = *t.stem(kSupine) + (marked ? "um īrī" : "um iri");
        row.cells.push_back(orDash(c));
      }
      s.rows.push_back(std::move(row));
    }
    keep(out, std::move(s));
  }

  // Nominative singular by gender, then the genitive singular. A form tagged Gender::None matches
  // every gender column, so a one-ending participle fills all three.
  const std::vector<std::string> adjectiveColumns = {"м. р.", "ж. р.", "ср. р.", "род. п."};
  auto adjectiveCells = [&](FormKind kind, Tense tense) {
    std::vector<std::string> cells;
    for (Gender g : {Gender::M, Gender::F, Gender::N})
      cells.push_back(orDash(t.cell([&](const Tag& x) {
        return x.form == kind && x.tense == tense && x.kase == Case::Nom && x.number == Number::Sg &&
               (x.gender == g || x.gender == Gender::None);
      })));
    // The genitive takes the masculine form or a shared one; the feminine and neuter genitive are
    // not shown separately.
    cells.push_back(orDash(t.cell([&](const Tag& x) {
      return x.form == kind && x.tense == tense && x.kase == Case::Gen && x.number == Number::Sg &&
             (x.gender == Gender::M || x.gender == Gender::None);
    })));
    return cells;
  };
  {
    Section s;
    s.title = "Причастия";
    s.columns = adjectiveColumns;
    // Row labels name voices only when some participle carries one, which happens only in
    // Flavour::Both classes.
    const bool voiced = t.any([](const Tag& g) { return g.form == FormKind::Participle && g.voice != Voice::None; });
    s.rows.push_back({voiced ? "наст. действ." : "наст.", adjectiveCells(FormKind::Participle, Tense::Present)});
    s.rows.push_back({voiced ? "перф. страд." : "перф.", adjectiveCells(FormKind::Participle, Tense::Perfect)});
    s.rows.push_back({voiced ? "буд. действ." : "буд.", adjectiveCells(FormKind::Participle, Tense::Future)});
    keep(out, std::move(s));
  }
  {
    Section s;
    s.title = "Герундий";
    s.columns = {""};
    // The gerund has no nominative, so there are four rows, and keep removes any row without a
    // form.
    for (Case c : {Case::Gen, Case::Dat, Case::Acc, Case::Abl})
      s.rows.push_back({caseName(c), {orDash(t.cell([&](const Tag& g) { return g.form == FormKind::Gerund && g.kase == c; }))}});
    keep(out, std::move(s));
  }
  {
    Section s;
    s.title = "Герундив";
    s.columns = adjectiveColumns;
    s.rows.push_back({"", adjectiveCells(FormKind::Gerundive, Tense::None)});
    keep(out, std::move(s));
  }
  {
    Section s;
    s.title = "Супин";
    s.columns = {""};
    s.rows.push_back({"супин I", {orDash(t.cell([](const Tag& g) { return g.form == FormKind::Supine && g.kase == Case::Acc; }))}});
    s.rows.push_back({"супин II", {orDash(t.cell([](const Tag& g) { return g.form == FormKind::Supine && g.kase == Case::Abl; }))}});
    keep(out, std::move(s));
  }
  return out;
}

}  // namespace quelmo::morph::verbal
