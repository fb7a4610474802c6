// The conjugation classes: for each conjugation and each way of using the
// voices, every ending of the present system, the active perfect system (with
// its contracted forms), the verbal nouns and adjectives. Built once, on first
// use, and kept for the life of the program.
#include <array>
#include <sstream>

#include "morph/quantity.h"
#include "morph/verbal_forms.h"

namespace quelmo::morph::verbal {

namespace {

// Parallel to kNumbers: index i gives the person and number of the i-th ending of a Six, in the
// order 1 sg, 2 sg, 3 sg, 1 pl, 2 pl, 3 pl, so index 4 is the 2 pl.
constexpr Person kPersons[6] = {Person::First, Person::Second, Person::Third,
                                Person::First, Person::Second, Person::Third};
constexpr Number kNumbers[6] = {Number::Sg, Number::Sg, Number::Sg, Number::Pl, Number::Pl, Number::Pl};

// Six endings in person order; "ris|re" are two alternatives of one person.
using Six = std::array<const char*, 6>;

// Appends rows to the class it refers to, so that class must outlive the builder; in build both
// live in the same scope.
struct Builder {
  InflectionClass& cls;

  // Endings are written with their long vowels marked.
  void add(const std::string& ending, std::uint8_t slot, const Tag& tag) { cls.rows.push_back(markedRow(ending, slot, tag)); }

  // Splits each of the six endings on '|' and adds one row per alternative, each with the same tag
  // and the prefix joined by joinEnding. For example, kPassive[1] "ris|re" gives two rows, both
  // tagged 2 sg. An empty ending yields no token from getline, so that person would get no row.
  void six(const std::string& pre, const Six& endings, std::uint8_t slot, Tense tense, Mood mood, Voice voice) {
    for (int i = 0; i < 6; ++i) {
      std::stringstream alts(endings[i]);
      std::string alt;
      while (std::getline(alts, alt, '|'))
        add(joinEnding(pre, alt), slot, finite(tense, mood, voice, kPersons[i], kNumbers[i]));
    }
  }

  // Joins one prefix to every ending of a declined list and keeps each ending's own tag, so a
  // whole adjective declension lands on one slot.
  void all(const std::vector<Ending>& endings, const std::string& pre, std::uint8_t slot) {
    for (const auto& [e, tag] : endings) add(joinEnding(pre, e), slot, tag);
  }
};

// Bare personal endings, added after a tense prefix such as "bā" or "issē".
const Six kActive = {"m", "s", "t", "mus", "tis", "nt"};
const Six kPassive = {"r", "ris|re", "tur", "mur", "minī", "ntur"};

// Per-conjugation endings. Each string follows the kPresent stem, so the first conjugation's
// imperative2 "āt" plus "ō" gives the future imperative after "laud".
struct ConjData {
  Six presentActive;
  Six presentPassive;
  const char* theme;       // before -ba- of the imperfect, -ns of the participle, -nd- of the gerund
  const char* future;      // before -bo / -am of the future
  // Selects the -bō/-bor future of the first two conjugations; when it is false the future is
  // built from -am/-ēs.
  bool futureInB;
  const char* subjunctive; // before the personal endings of the present subjunctive
  const char* infinitive;  // present active infinitive; also the stem of the imperfect subjunctive
  const char* infinitivePassive;
  const char* imperative;  // 2 sg
  const char* imperativePl;
  const char* imperative2;  // future imperative 2/3 sg, without -o / -or
  const char* imperative3Pl;  // future imperative 3 pl, without -o / -or
};

// Indexed by the Conj value, so the five rows must stay in enum order First, Second, Third,
// ThirdIo, Fourth.
const ConjData& data(Conj c) {
  static const ConjData kData[5] = {
      {{"ō", "ās", "at", "āmus", "ātis", "ant"}, {"or", "āris|āre", "ātur", "āmur", "āminī", "antur"},
       "ā", "ā", true, "ē", "āre", "ārī", "ā", "āte", "āt", "ant"},
      {{"eō", "ēs", "et", "ēmus", "ētis", "ent"}, {"eor", "ēris|ēre", "ētur", "ēmur", "ēminī", "entur"},
       "ē", "ē", true, "eā", "ēre", "ērī", "ē", "ēte", "ēt", "ent"},
      {{"ō", "is", "it", "imus", "itis", "unt"}, {"or", "eris|ere", "itur", "imur", "iminī", "untur"},
       "ē", "", false, "ā", "ere", "ī", "e", "ite", "it", "unt"},
      {{"iō", "is", "it", "imus", "itis", "iunt"}, {"ior", "eris|ere", "itur", "imur", "iminī", "iuntur"},
       "iē", "i", false, "iā", "ere", "ī", "e", "ite", "it", "iunt"},
      {{"iō", "īs", "it", "īmus", "ītis", "iunt"}, {"ior", "īris|īre", "ītur", "īmur", "īminī", "iuntur"},
       "iē", "i", false, "iā", "īre", "īrī", "ī", "īte", "īt", "iunt"},
  };
  return kData[static_cast<int>(c)];
}

// Sets only the form, tense and voice; person, number and case keep their Tag defaults.
Tag infinitive(Tense tense, Voice voice) {
  Tag t;
  t.form = FormKind::Infinitive;
  t.tense = tense;
  t.voice = voice;
  return t;
}

Tag imperative(Tense tense, Voice voice, Person person, Number number) {
  return finite(tense, Mood::Imperative, voice, person, number);
}

// passiveEndings picks the set of endings, while voice is only written into the tags. This lets a
// deponent take passive endings tagged Voice::None. Every row goes to the kPresent slot.
void addPresentSystem(Builder& b, const ConjData& d, Voice voice, bool passiveEndings) {
  const std::uint8_t s = kPresent;
  const std::string theme = d.theme;
  if (!passiveEndings) {
    b.six("", d.presentActive, s, Tense::Present, Mood::Indicative, voice);
    // Imperfect: theme plus "bā" and then the personal ending. In the first conjugation that is
    // prefix "ābā" with "m" for the 1 sg.
    b.six(theme + "bā", kActive, s, Tense::Imperfect, Mood::Indicative, voice);
    // First conjugation: prefix "āb" with "ō" for the 1 sg. In the third conjugation, future "" is
    // followed by "am", "ēs" and so on.
    if (d.futureInB)
      b.six(std::string(d.future) + "b", {"ō", "is", "it", "imus", "itis", "unt"}, s, Tense::Future, Mood::Indicative, voice);
    else
      b.six(d.future, {"am", "ēs", "et", "ēmus", "ētis", "ent"}, s, Tense::Future, Mood::Indicative, voice);
    b.six(d.subjunctive, kActive, s, Tense::Present, Mood::Subjunctive, voice);
    // The imperfect subjunctive is built on the infinitive string passed through lengthenLast, for
    // example "āre" in the first conjugation.
    b.six(lengthenLast(d.infinitive), kActive, s, Tense::Imperfect, Mood::Subjunctive, voice);
    b.add(d.imperative, s, imperative(Tense::Present, voice, Person::Second, Number::Sg));
    b.add(d.imperativePl, s, imperative(Tense::Present, voice, Person::Second, Number::Pl));
    // The future imperative 2 sg and 3 sg are the same string, added twice with different tags:
    // "āt"+"ō".
    b.add(std::string(d.imperative2) + "ō", s, imperative(Tense::Future, voice, Person::Second, Number::Sg));
    b.add(std::string(d.imperative2) + "ō", s, imperative(Tense::Future, voice, Person::Third, Number::Sg));
    b.add(std::string(d.imperative2) + "ōte", s, imperative(Tense::Future, voice, Person::Second, Number::Pl));
    // The 3 pl has its own stem: "ant"+"ō" in the first conjugation, "iunt"+"ō" in the fourth.
    b.add(std::string(d.imperative3Pl) + "ō", s, imperative(Tense::Future, voice, Person::Third, Number::Pl));
    b.add(d.infinitive, s, infinitive(Tense::Present, voice));
  } else {
    b.six("", d.presentPassive, s, Tense::Present, Mood::Indicative, voice);
    b.six(theme + "bā", kPassive, s, Tense::Imperfect, Mood::Indicative, voice);
    if (d.futureInB)
      b.six(std::string(d.future) + "b", {"or", "eris|ere", "itur", "imur", "iminī", "untur"}, s, Tense::Future,
            Mood::Indicative, voice);
    else
      b.six(d.future, {"ar", "ēris|ēre", "ētur", "ēmur", "ēminī", "entur"}, s, Tense::Future, Mood::Indicative, voice);
    b.six(d.subjunctive, kPassive, s, Tense::Present, Mood::Subjunctive, voice);
    b.six(lengthenLast(d.infinitive), kPassive, s, Tense::Imperfect, Mood::Subjunctive, voice);
    // The passive present imperative 2 sg reuses the active infinitive string ("āre"), and the 2
    // pl reuses the 2 pl passive indicative ending ("āminī").
    b.add(d.infinitive, s, imperative(Tense::Present, voice, Person::Second, Number::Sg));
    b.add(d.presentPassive[4], s, imperative(Tense::Present, voice, Person::Second, Number::Pl));
    b.add(std::string(d.imperative2) + "or", s, imperative(Tense::Future, voice, Person::Second, Number::Sg));
    b.add(std::string(d.imperative2) + "or", s, imperative(Tense::Future, voice, Person::Third, Number::Sg));
    b.add(std::string(d.imperative3Pl) + "or", s, imperative(Tense::Future, voice, Person::Third, Number::Pl));
    b.add(d.infinitivePassive, s, infinitive(Tense::Present, voice));
  }
}

// Needs no conjugation data: the perfect endings are the same for every class and follow a
// perfect-type stem. voice is passed through, so one-voice classes tag these rows Voice::None.
void addPerfectSystem(Builder& b, Voice voice) {
  // The 3 pl has two alternatives, so the 3 pl perfect indicative gets two rows.
  b.six("", {"ī", "istī", "it", "imus", "istis", "ērunt|ēre"}, kPerfect, Tense::Perfect, Mood::Indicative, voice);
  b.six("erā", kActive, kPerfect, Tense::Pluperfect, Mood::Indicative, voice);
  b.six("", {"erō", "eris", "erit", "erimus", "eritis", "erint"}, kPerfect, Tense::FuturePerfect, Mood::Indicative,
        voice);
  b.six("eri", kActive, kPerfect, Tense::Perfect, Mood::Subjunctive, voice);
  b.six("issē", kActive, kPerfect, Tense::Pluperfect, Mood::Subjunctive, voice);
  b.add("isse", kPerfect, infinitive(Tense::Perfect, voice));

  // laudasti, laudarunt, laudaram, laudarim, laudassem, laudasse
  for (int i : {1, 4, 5}) {
    // Chooses the ending by index: 1 is the 2 sg, 4 the 2 pl, 5 the 3 pl; the 1 sg and 3 sg have
    // no contracted form here.
    const char* e = i == 1 ? "stī" : i == 4 ? "stis" : "runt";
    b.add(e, kShortPerfect, finite(Tense::Perfect, Mood::Indicative, voice, kPersons[i], kNumbers[i]));
  }
  // The same tense prefixes as the full perfect stem, with the leading "e"/"i" removed, placed on
  // kShortPerfect.
  b.six("rā", kActive, kShortPerfect, Tense::Pluperfect, Mood::Indicative, voice);
  b.six("ri", kActive, kShortPerfect, Tense::Perfect, Mood::Subjunctive, voice);
  b.six("ssē", kActive, kShortPerfect, Tense::Pluperfect, Mood::Subjunctive, voice);
  b.add("sse", kShortPerfect, infinitive(Tense::Perfect, voice));

  // audisti, audissem, audisse
  b.add("stī", kShortPerfectI, finite(Tense::Perfect, Mood::Indicative, voice, Person::Second, Number::Sg));
  b.add("stis", kShortPerfectI, finite(Tense::Perfect, Mood::Indicative, voice, Person::Second, Number::Pl));
  b.six("ssē", kActive, kShortPerfectI, Tense::Pluperfect, Mood::Subjunctive, voice);
  b.add("sse", kShortPerfectI, infinitive(Tense::Perfect, voice));

  // audii, audiit, audierunt / audiere, audieram, audiero, audierim
  b.add("ī", kDroppedV, finite(Tense::Perfect, Mood::Indicative, voice, Person::First, Number::Sg));
  b.add("it", kDroppedV, finite(Tense::Perfect, Mood::Indicative, voice, Person::Third, Number::Sg));
  b.add("ērunt", kDroppedV, finite(Tense::Perfect, Mood::Indicative, voice, Person::Third, Number::Pl));
  b.add("ēre", kDroppedV, finite(Tense::Perfect, Mood::Indicative, voice, Person::Third, Number::Pl));
  b.six("erā", kActive, kDroppedV, Tense::Pluperfect, Mood::Indicative, voice);
  b.six("", {"erō", "eris", "erit", "erimus", "eritis", "erint"}, kDroppedV, Tense::FuturePerfect, Mood::Indicative,
        voice);
  b.six("eri", kActive, kDroppedV, Tense::Perfect, Mood::Subjunctive, voice);
}

// With Flavour::Both the participles carry active or passive voice; otherwise they carry
// Voice::None. The gerund and gerundive never get a voice.
void addVerbalNouns(Builder& b, const ConjData& d, Flavour f) {
  const Voice active = f == Flavour::Both ? Voice::Active : Voice::None;
  const Voice passive = f == Flavour::Both ? Voice::Passive : Voice::None;
  const std::string theme = d.theme;
  // Nominative is theme+"ns" by plain concatenation ("āns" in the first conjugation), and the
  // other cases are built on joinEnding(theme, "nt").
  b.all(declinePresentParticiple(theme + "ns", joinEnding(theme, "nt"), active), "", kPresent);

  // Four cases with no nominative. Dative and ablative share "ndō" but keep separate tags.
  for (auto [ending, kase] : {std::pair{"ndī", Case::Gen}, {"ndō", Case::Dat}, {"ndum", Case::Acc}, {"ndō", Case::Abl}}) {
    Tag t;
    t.form = FormKind::Gerund;
    t.kase = kase;
    b.add(joinEnding(theme, ending), kPresent, t);
  }
  Tag gerundive;
  gerundive.form = FormKind::Gerundive;
  // The gerundive declines on the prefix theme+"nd", still on the kPresent slot.
  b.all(declineUsAUm(gerundive), joinEnding(theme, "nd"), kPresent);

  Tag perfect;
  perfect.form = FormKind::Participle;
  perfect.tense = Tense::Perfect;
  perfect.voice = passive;
  // The perfect participle uses the kSupine stem with no prefix and is tagged passive only for
  // Flavour::Both.
  b.all(declineUsAUm(perfect), "", kSupine);
  Tag supine;
  supine.form = FormKind::Supine;
  // One Tag is reused for both supines; only the case changes between the two rows.
  supine.kase = Case::Acc;
  b.add("um", kSupine, supine);
  supine.kase = Case::Abl;
  b.add("ū", kSupine, supine);

  Tag future;
  future.form = FormKind::Participle;
  future.tense = Tense::Future;
  future.voice = active;
  // The future participle declines on "ūr" after kFutureStem.
  b.all(declineUsAUm(future), "ūr", kFutureStem);
}

// Builds one class under a name such as "3rd -io conjugation, deponent". kFlavourNames is indexed
// by the Flavour value, so its order must follow the enum.
InflectionClass build(Conj c, Flavour f) {
  static const char* const kConjNames[5] = {"1st", "2nd", "3rd", "3rd -io", "4th"};
  static const char* const kFlavourNames[3] = {"", ", deponent", ", one voice"};
  InflectionClass cls;
  cls.name = std::string(kConjNames[static_cast<int>(c)]) + " conjugation" + kFlavourNames[static_cast<int>(f)];
  Builder b{cls};
  const ConjData& d = data(c);
  switch (f) {
    case Flavour::Both:
      addPresentSystem(b, d, Voice::Active, false);
      addPresentSystem(b, d, Voice::Passive, true);
      addPerfectSystem(b, Voice::Active);
      break;
    // Deponents get only the present system with passive endings and no active perfect rows.
    case Flavour::Deponent:
      addPresentSystem(b, d, Voice::None, true);
      break;
    case Flavour::OneVoice:
      addPresentSystem(b, d, Voice::None, false);
      addPerfectSystem(b, Voice::None);
      break;
  }
  // The verbal nouns are added for every flavour, after the finite forms.
  addVerbalNouns(b, d, f);
  return cls;
}

}  // namespace

// Does not set form, so finite tags rely on Tag's default form kind; verbLayout selects them by
// FormKind::Finite.
Tag finite(Tense tense, Mood mood, Voice voice, Person person, Number number) {
  Tag t;
  t.tense = tense;
  t.mood = mood;
  t.voice = voice;
  t.person = person;
  t.number = number;
  return t;
}

// Returns 36 endings ordered by number, then case, then gender. The table is indexed
// [gender][number][case]: n=1, c=1, g=0 gives "ōrum", the masculine genitive plural. base is
// copied, so its form, tense and voice carry over.
std::vector<Ending> declineUsAUm(const Tag& base) {
  static const char* const kEndings[3][2][6] = {
      // nom, gen, dat, acc, abl, voc
      {{"us", "ī", "ō", "um", "ō", "e"}, {"ī", "ōrum", "īs", "ōs", "īs", "ī"}},
      {{"a", "ae", "ae", "am", "ā", "a"}, {"ae", "ārum", "īs", "ās", "īs", "ae"}},
      {{"um", "ī", "ō", "um", "ō", "um"}, {"a", "ōrum", "īs", "a", "īs", "a"}},
  };
  static const Case kCases[6] = {Case::Nom, Case::Gen, Case::Dat, Case::Acc, Case::Abl, Case::Voc};
  static const Gender kGenders[3] = {Gender::M, Gender::F, Gender::N};
  std::vector<Ending> out;
  for (int n = 0; n < 2; ++n)
    for (int c = 0; c < 6; ++c)
      for (int g = 0; g < 3; ++g) {
        Tag t = base;
        t.kase = kCases[c];
        t.number = n == 0 ? Number::Sg : Number::Pl;
        t.gender = kGenders[g];
        out.emplace_back(kEndings[g][n][c], t);
      }
  return out;
}

// Returns 21 endings. Gender::None marks a form shared by all genders; separate rows appear only
// where the neuter differs (acc sg, nom/acc/voc pl). The ablative singular has two rows, "e" and
// "ī".
std::vector<Ending> declinePresentParticiple(const std::string& nom, const std::string& oblique, Voice voice) {
  std::vector<Ending> out;
  auto add = [&](const std::string& text, Case c, Number n, Gender g) {
    Tag t;
    t.form = FormKind::Participle;
    t.tense = Tense::Present;
    t.voice = voice;
    t.kase = c;
    t.number = n;
    t.gender = g;
    out.emplace_back(text, t);
  };
  // One ending: a gender is named only where the neuter differs.
  const Number sg = Number::Sg;
  const Number pl = Number::Pl;
  add(nom, Case::Nom, sg, Gender::None);
  add(oblique + "is", Case::Gen, sg, Gender::None);
  add(oblique + "ī", Case::Dat, sg, Gender::None);
  add(oblique + "em", Case::Acc, sg, Gender::M);
  add(oblique + "em", Case::Acc, sg, Gender::F);
  add(nom, Case::Acc, sg, Gender::N);
  add(oblique + "e", Case::Abl, sg, Gender::None);
  add(oblique + "ī", Case::Abl, sg, Gender::None);
  add(nom, Case::Voc, sg, Gender::None);
  for (Case c : {Case::Nom, Case::Acc, Case::Voc}) {
    add(oblique + "ēs", c, pl, Gender::M);
    add(oblique + "ēs", c, pl, Gender::F);
    add(oblique + "ia", c, pl, Gender::N);
    // The genitive and dative plural are added inside the loop after the nominative, so the output
    // follows case order up to the accusative; the ablative plural comes last.
    if (c == Case::Nom) {
      add(oblique + "ium", Case::Gen, pl, Gender::None);
      add(oblique + "ibus", Case::Dat, pl, Gender::None);
    }
  }
  add(oblique + "ibus", Case::Abl, pl, Gender::None);
  return out;
}

const InflectionClass& verbClass(Conj conj, Flavour flavour) {
  // All 15 classes are built on the first call, in a function-local static, and never change, so
  // returned references stay valid for the program's life.
  static const std::vector<InflectionClass> kClasses = [] {
    std::vector<InflectionClass> all;
    for (int f = 0; f < 3; ++f)
      for (int c = 0; c < 5; ++c) all.push_back(build(static_cast<Conj>(c), static_cast<Flavour>(f)));
    return all;
  }();
  // The index follows the build loop, flavour outer and conj inner: Deponent (1) with ThirdIo (3)
  // gives 8.
  return kClasses[static_cast<int>(flavour) * 5 + static_cast<int>(conj)];
}

// Compares addresses with the five Flavour::Both classes. Null gives false, and any other pointer
// gives true, including one not obtained from verbClass.
bool isOneVoice(const InflectionClass* cls) {
  if (cls == nullptr) return false;
  for (int c = 0; c < 5; ++c)
    if (cls == &verbClass(static_cast<Conj>(c), Flavour::Both)) return false;
  return true;
}

}  // namespace quelmo::morph::verbal
