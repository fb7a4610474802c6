// The conjugation classes: for each conjugation and each way of using the
// voices, every ending of the present system, the active perfect system (with
// its contracted forms), the verbal nouns and adjectives. Built once, on first
// use, and kept for the life of the program.
#include <array>
#include <sstream>

#include "morph/verbal_forms.h"

namespace quelmo::morph::verbal {

namespace {

constexpr Person kPersons[6] = {Person::First, Person::Second, Person::Third,
                                Person::First, Person::Second, Person::Third};
constexpr Number kNumbers[6] = {Number::Sg, Number::Sg, Number::Sg, Number::Pl, Number::Pl, Number::Pl};

// Six endings in person order; "ris|re" are two alternatives of one person.
using Six = std::array<const char*, 6>;

struct Builder {
  InflectionClass& cls;

  void add(const std::string& ending, std::uint8_t slot, const Tag& tag) { cls.rows.push_back({ending, slot, tag}); }

  void six(const std::string& pre, const Six& endings, std::uint8_t slot, Tense tense, Mood mood, Voice voice) {
    for (int i = 0; i < 6; ++i) {
      std::stringstream alts(endings[i]);
      std::string alt;
      while (std::getline(alts, alt, '|'))
        add(pre + alt, slot, finite(tense, mood, voice, kPersons[i], kNumbers[i]));
    }
  }

  void all(const std::vector<Ending>& endings, const std::string& pre, std::uint8_t slot) {
    for (const auto& [e, tag] : endings) add(pre + e, slot, tag);
  }
};

const Six kActive = {"m", "s", "t", "mus", "tis", "nt"};
const Six kPassive = {"r", "ris|re", "tur", "mur", "mini", "ntur"};

struct ConjData {
  Six presentActive;
  Six presentPassive;
  const char* theme;       // before -ba- of the imperfect, -ns of the participle, -nd- of the gerund
  const char* future;      // before -bo / -am of the future
  bool futureInB;
  const char* subjunctive; // before the personal endings of the present subjunctive
  const char* infinitive;  // present active infinitive; also the stem of the imperfect subjunctive
  const char* infinitivePassive;
  const char* imperative;  // 2 sg
  const char* imperativePl;
  const char* imperative2;  // future imperative 2/3 sg, without -o / -or
  const char* imperative3Pl;  // future imperative 3 pl, without -o / -or
};

const ConjData& data(Conj c) {
  static const ConjData kData[5] = {
      {{"o", "as", "at", "amus", "atis", "ant"}, {"or", "aris|are", "atur", "amur", "amini", "antur"},
       "a", "a", true, "e", "are", "ari", "a", "ate", "at", "ant"},
      {{"eo", "es", "et", "emus", "etis", "ent"}, {"eor", "eris|ere", "etur", "emur", "emini", "entur"},
       "e", "e", true, "ea", "ere", "eri", "e", "ete", "et", "ent"},
      {{"o", "is", "it", "imus", "itis", "unt"}, {"or", "eris|ere", "itur", "imur", "imini", "untur"},
       "e", "", false, "a", "ere", "i", "e", "ite", "it", "unt"},
      {{"io", "is", "it", "imus", "itis", "iunt"}, {"ior", "eris|ere", "itur", "imur", "imini", "iuntur"},
       "ie", "i", false, "ia", "ere", "i", "e", "ite", "it", "iunt"},
      {{"io", "is", "it", "imus", "itis", "iunt"}, {"ior", "iris|ire", "itur", "imur", "imini", "iuntur"},
       "ie", "i", false, "ia", "ire", "iri", "i", "ite", "it", "iunt"},
  };
  return kData[static_cast<int>(c)];
}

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

void addPresentSystem(Builder& b, const ConjData& d, Voice voice, bool passiveEndings) {
  const std::uint8_t s = kPresent;
  const std::string theme = d.theme;
  if (!passiveEndings) {
    b.six("", d.presentActive, s, Tense::Present, Mood::Indicative, voice);
    b.six(theme + "ba", kActive, s, Tense::Imperfect, Mood::Indicative, voice);
    if (d.futureInB)
      b.six(std::string(d.future) + "b", {"o", "is", "it", "imus", "itis", "unt"}, s, Tense::Future, Mood::Indicative, voice);
    else
      b.six(d.future, {"am", "es", "et", "emus", "etis", "ent"}, s, Tense::Future, Mood::Indicative, voice);
    b.six(d.subjunctive, kActive, s, Tense::Present, Mood::Subjunctive, voice);
    b.six(d.infinitive, kActive, s, Tense::Imperfect, Mood::Subjunctive, voice);
    b.add(d.imperative, s, imperative(Tense::Present, voice, Person::Second, Number::Sg));
    b.add(d.imperativePl, s, imperative(Tense::Present, voice, Person::Second, Number::Pl));
    b.add(std::string(d.imperative2) + "o", s, imperative(Tense::Future, voice, Person::Second, Number::Sg));
    b.add(std::string(d.imperative2) + "o", s, imperative(Tense::Future, voice, Person::Third, Number::Sg));
    b.add(std::string(d.imperative2) + "ote", s, imperative(Tense::Future, voice, Person::Second, Number::Pl));
    b.add(std::string(d.imperative3Pl) + "o", s, imperative(Tense::Future, voice, Person::Third, Number::Pl));
    b.add(d.infinitive, s, infinitive(Tense::Present, voice));
  } else {
    b.six("", d.presentPassive, s, Tense::Present, Mood::Indicative, voice);
    b.six(theme + "ba", kPassive, s, Tense::Imperfect, Mood::Indicative, voice);
    if (d.futureInB)
      b.six(std::string(d.future) + "b", {"or", "eris|ere", "itur", "imur", "imini", "untur"}, s, Tense::Future,
            Mood::Indicative, voice);
    else
      b.six(d.future, {"ar", "eris|ere", "etur", "emur", "emini", "entur"}, s, Tense::Future, Mood::Indicative, voice);
    b.six(d.subjunctive, kPassive, s, Tense::Present, Mood::Subjunctive, voice);
    b.six(d.infinitive, kPassive, s, Tense::Imperfect, Mood::Subjunctive, voice);
    b.add(d.infinitive, s, imperative(Tense::Present, voice, Person::Second, Number::Sg));
    b.add(d.presentPassive[4], s, imperative(Tense::Present, voice, Person::Second, Number::Pl));
    b.add(std::string(d.imperative2) + "or", s, imperative(Tense::Future, voice, Person::Second, Number::Sg));
    b.add(std::string(d.imperative2) + "or", s, imperative(Tense::Future, voice, Person::Third, Number::Sg));
    b.add(std::string(d.imperative3Pl) + "or", s, imperative(Tense::Future, voice, Person::Third, Number::Pl));
    b.add(d.infinitivePassive, s, infinitive(Tense::Present, voice));
  }
}

void addPerfectSystem(Builder& b, Voice voice) {
  b.six("", {"i", "isti", "it", "imus", "istis", "erunt|ere"}, kPerfect, Tense::Perfect, Mood::Indicative, voice);
  b.six("era", kActive, kPerfect, Tense::Pluperfect, Mood::Indicative, voice);
  b.six("", {"ero", "eris", "erit", "erimus", "eritis", "erint"}, kPerfect, Tense::FuturePerfect, Mood::Indicative,
        voice);
  b.six("eri", kActive, kPerfect, Tense::Perfect, Mood::Subjunctive, voice);
  b.six("isse", kActive, kPerfect, Tense::Pluperfect, Mood::Subjunctive, voice);
  b.add("isse", kPerfect, infinitive(Tense::Perfect, voice));

  // laudasti, laudarunt, laudaram, laudarim, laudassem, laudasse
  for (int i : {1, 4, 5}) {
    const char* e = i == 1 ? "sti" : i == 4 ? "stis" : "runt";
    b.add(e, kShortPerfect, finite(Tense::Perfect, Mood::Indicative, voice, kPersons[i], kNumbers[i]));
  }
  b.six("ra", kActive, kShortPerfect, Tense::Pluperfect, Mood::Indicative, voice);
  b.six("ri", kActive, kShortPerfect, Tense::Perfect, Mood::Subjunctive, voice);
  b.six("sse", kActive, kShortPerfect, Tense::Pluperfect, Mood::Subjunctive, voice);
  b.add("sse", kShortPerfect, infinitive(Tense::Perfect, voice));

  // audisti, audissem, audisse
  b.add("sti", kShortPerfectI, finite(Tense::Perfect, Mood::Indicative, voice, Person::Second, Number::Sg));
  b.add("stis", kShortPerfectI, finite(Tense::Perfect, Mood::Indicative, voice, Person::Second, Number::Pl));
  b.six("sse", kActive, kShortPerfectI, Tense::Pluperfect, Mood::Subjunctive, voice);
  b.add("sse", kShortPerfectI, infinitive(Tense::Perfect, voice));

  // audii, audiit, audierunt / audiere, audieram, audiero, audierim
  b.add("i", kDroppedV, finite(Tense::Perfect, Mood::Indicative, voice, Person::First, Number::Sg));
  b.add("it", kDroppedV, finite(Tense::Perfect, Mood::Indicative, voice, Person::Third, Number::Sg));
  b.add("erunt", kDroppedV, finite(Tense::Perfect, Mood::Indicative, voice, Person::Third, Number::Pl));
  b.add("ere", kDroppedV, finite(Tense::Perfect, Mood::Indicative, voice, Person::Third, Number::Pl));
  b.six("era", kActive, kDroppedV, Tense::Pluperfect, Mood::Indicative, voice);
  b.six("", {"ero", "eris", "erit", "erimus", "eritis", "erint"}, kDroppedV, Tense::FuturePerfect, Mood::Indicative,
        voice);
  b.six("eri", kActive, kDroppedV, Tense::Perfect, Mood::Subjunctive, voice);
}

void addVerbalNouns(Builder& b, const ConjData& d, Flavour f) {
  const Voice active = f == Flavour::Both ? Voice::Active : Voice::None;
  const Voice passive = f == Flavour::Both ? Voice::Passive : Voice::None;
  const std::string theme = d.theme;
  b.all(declinePresentParticiple(theme + "ns", theme + "nt", active), "", kPresent);

  for (auto [ending, kase] : {std::pair{"ndi", Case::Gen}, {"ndo", Case::Dat}, {"ndum", Case::Acc}, {"ndo", Case::Abl}}) {
    Tag t;
    t.form = FormKind::Gerund;
    t.kase = kase;
    b.add(theme + ending, kPresent, t);
  }
  Tag gerundive;
  gerundive.form = FormKind::Gerundive;
  b.all(declineUsAUm(gerundive), theme + "nd", kPresent);

  Tag perfect;
  perfect.form = FormKind::Participle;
  perfect.tense = Tense::Perfect;
  perfect.voice = passive;
  b.all(declineUsAUm(perfect), "", kSupine);
  Tag supine;
  supine.form = FormKind::Supine;
  supine.kase = Case::Acc;
  b.add("um", kSupine, supine);
  supine.kase = Case::Abl;
  b.add("u", kSupine, supine);

  Tag future;
  future.form = FormKind::Participle;
  future.tense = Tense::Future;
  future.voice = active;
  b.all(declineUsAUm(future), "ur", kFutureStem);
}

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
    case Flavour::Deponent:
      addPresentSystem(b, d, Voice::None, true);
      break;
    case Flavour::OneVoice:
      addPresentSystem(b, d, Voice::None, false);
      addPerfectSystem(b, Voice::None);
      break;
  }
  addVerbalNouns(b, d, f);
  return cls;
}

}  // namespace

Tag finite(Tense tense, Mood mood, Voice voice, Person person, Number number) {
  Tag t;
  t.tense = tense;
  t.mood = mood;
  t.voice = voice;
  t.person = person;
  t.number = number;
  return t;
}

std::vector<Ending> declineUsAUm(const Tag& base) {
  static const char* const kEndings[3][2][6] = {
      // nom, gen, dat, acc, abl, voc
      {{"us", "i", "o", "um", "o", "e"}, {"i", "orum", "is", "os", "is", "i"}},
      {{"a", "ae", "ae", "am", "a", "a"}, {"ae", "arum", "is", "as", "is", "ae"}},
      {{"um", "i", "o", "um", "o", "um"}, {"a", "orum", "is", "a", "is", "a"}},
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
  add(oblique + "i", Case::Dat, sg, Gender::None);
  add(oblique + "em", Case::Acc, sg, Gender::M);
  add(oblique + "em", Case::Acc, sg, Gender::F);
  add(nom, Case::Acc, sg, Gender::N);
  add(oblique + "e", Case::Abl, sg, Gender::None);
  add(oblique + "i", Case::Abl, sg, Gender::None);
  add(nom, Case::Voc, sg, Gender::None);
  for (Case c : {Case::Nom, Case::Acc, Case::Voc}) {
    add(oblique + "es", c, pl, Gender::M);
    add(oblique + "es", c, pl, Gender::F);
    add(oblique + "ia", c, pl, Gender::N);
    if (c == Case::Nom) {
      add(oblique + "ium", Case::Gen, pl, Gender::None);
      add(oblique + "ibus", Case::Dat, pl, Gender::None);
    }
  }
  add(oblique + "ibus", Case::Abl, pl, Gender::None);
  return out;
}

const InflectionClass& verbClass(Conj conj, Flavour flavour) {
  static const std::vector<InflectionClass> kClasses = [] {
    std::vector<InflectionClass> all;
    for (int f = 0; f < 3; ++f)
      for (int c = 0; c < 5; ++c) all.push_back(build(static_cast<Conj>(c), static_cast<Flavour>(f)));
    return all;
  }();
  return kClasses[static_cast<int>(flavour) * 5 + static_cast<int>(conj)];
}

bool isOneVoice(const InflectionClass* cls) {
  if (cls == nullptr) return false;
  for (int c = 0; c < 5; ++c)
    if (cls == &verbClass(static_cast<Conj>(c), Flavour::Both)) return false;
  return true;
}

}  // namespace quelmo::morph::verbal
