// Verbs: the parser of their entries. An entry gives the first person of the
// present, the perfect, the supine and the infinitive ("laudo, avi, atum, are",
// "lego, legi, lectum, ere"), or the shapes of deponents, impersonals and
// defective verbs; the regular forms come from the conjugation classes, the
// irregular verbs (sum, eo, fero, volo, fio and their compounds) add their own
// whole forms. Anything that does not have the shape of a verb entry is
// refused, so that the nominal parser gets it.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "morph/quantity.h"
#include "morph/verbal_forms.h"

namespace quelmo::morph {

namespace {

using namespace verbal;

// Index i from 0 to 5 stands for 1sg, 2sg, 3sg, 1pl, 2pl, 3pl. kNumbers uses the same indexing.
// Forms::six and feroForms read both arrays in parallel, so an ending list must follow the same
// order.
constexpr Person kPersons[6] = {Person::First, Person::Second, Person::Third,
                                Person::First, Person::Second, Person::Third};
constexpr Number kNumbers[6] = {Number::Sg, Number::Sg, Number::Sg, Number::Pl, Number::Pl, Number::Pl};

// The size test comes first, so substr never gets an offset past the end. An empty tail always
// matches.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Drops the last n characters, e.g. cut("laudo", 1) is "laud". Callers normally check the suffix
// with endsWith first, so n never exceeds the length.
std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, s.size() - n)); }

// Accepts only non-empty runs of plain lowercase ASCII letters. Marked vowels (ā), capitals,
// spaces and the placeholder "-" all fail, which is why "-" is tested separately wherever a part
// may be missing.
bool isWord(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Only the five plain vowels count; y and the marked vowels do not.
bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Every stem slot starts empty, and the callers fill only the slots their entry supplies. deponent
// is true for any flavour other than Both, so OneVoice verbs are marked deponent too unless the
// caller resets it, as the sum branch does.
Lexeme newVerb(const std::string& headword, Conj conj, Flavour flavour) {
  Lexeme lx;
  lx.kind = Kind::Verb;
  lx.headword = headword;
  lx.cls = &verbClass(conj, flavour);
  lx.stems.assign(kSlotCount, std::nullopt);
  lx.deponent = flavour != Flavour::Both;
  lx.layout = &verbLayout;
  return lx;
}

// The perfect stem and its contracted stems: laudav -> lauda (laudasti),
// audiv -> audi (audisti, audii), redi (from redii) -> redisti. A v that
// belongs to the present stem (movi, juvi, lavi) does not drop.
void setPerfect(Lexeme& lx, const std::string& perfectStem, const std::string& presentRoot) {
  // The plain perfect stem is always stored; the contracted stems are added only when the
  // conditions below hold.
  lx.stems[kPerfect] = perfectStem;
  const std::size_t n = perfectStem.size();
  // Needs a trailing v after a vowel other than u, and a present root that does not end in v. It
  // also needs a root differing from both the full stem and the stem without v. For example,
  // laudav with root laud passes: a is a vowel, laud ends in d, and neither laudav nor lauda
  // equals laud.
  if (n >= 2 && perfectStem[n - 1] == 'v' && isVowel(perfectStem[n - 2]) && perfectStem[n - 2] != 'u' &&
      !endsWith(presentRoot, "v") && presentRoot != perfectStem && presentRoot != perfectStem.substr(0, n - 1)) {
    std::string shortStem = perfectStem.substr(0, n - 1);
    // audiv (from "audio, ivi, ...") gives audi in both the short-i slot and the dropped-v slot.
    // laudav gives lauda only in the plain short-perfect slot.
    if (perfectStem[n - 2] == 'i') {
      lx.stems[kShortPerfectI] = shortStem;
      lx.stems[kDroppedV] = shortStem;
    } else {
      lx.stems[kShortPerfect] = shortStem;
    }
  } else if (n >= 2 && perfectStem[n - 1] == 'i' && perfectStem[n - 2] != 'u' && perfectStem[n - 2] != 'i') {
    // redi (redii): redisti, redisse beside rediisti, rediisse
    lx.stems[kShortPerfectI] = perfectStem;
  }
}

// Future participles that are not made from the supine stem.
std::optional<std::string> futureStem(const std::string& head, const std::optional<std::string>& supine,
                                      bool firstConj = false) {
  // Checked in order: the fixed table, then the morior and orior compounds, then nascor, then the
  // supine stem itself. For example, "adorior" becomes ad + orit, and "lego" with supine stem lect
  // returns lect.
  struct Exception {
    const char* head;
    const char* stem;
  };
  static const Exception kExceptions[] = {
      {"ruo", "ruit"},       {"corruo", "corruit"}, {"seco", "secat"},   {"juvo", "juvat"},
      {"adjuvo", "adjuvat"}, {"sono", "sonat"},     {"lavo", "lavat"},   {"pario", "parit"},
      {"arguo", "arguit"},   {"fruor", "fruit"},    {"perfruor", "perfruit"}};
  // The whole headword must match exactly, so compounds absent from the table fall through to the
  // general rules.
  for (const Exception& e : kExceptions)
    if (head == e.head) return std::string(e.stem);
  // First-conjugation deponents skip these two suffix rules even when the head ends in the same
  // letters.
  if (!firstConj && endsWith(head, "morior")) return cut(head, 6) + "morit";
  if (!firstConj && endsWith(head, "orior")) return cut(head, 5) + "orit";
  if (endsWith(head, "nascor")) return std::nullopt;   // nasciturus is late
  // A missing or empty supine stem gives no future stem.
  if (!supine || supine->empty()) return std::nullopt;
  char last = supine->back();
  // Only supine stems ending in t, s or x serve as future stems; any other ending yields none.
  if (last != 't' && last != 's' && last != 'x') return std::nullopt;
  return supine;
}

// ---- accepting filters ------------------------------------------------------

// Impersonal verbs: the third person singular and the infinitives.
bool impersonalAccepts(const Tag& t) {
  // Infinitives of any tense pass unless they are passive. A Voice::None tag counts as not passive
  // here and below.
  if (t.form == FormKind::Infinitive) return t.voice != Voice::Passive;
  // Participles, gerunds, gerundives, supines and adverbs are all refused.
  if (t.form != FormKind::Finite) return false;
  return t.person == Person::Third && t.number == Number::Sg && t.mood != Mood::Imperative &&
         t.voice != Voice::Passive;
}

// Impersonal verbs that also take a subject in the plural (haec decent,
// parva licent, accidunt): the third person plural besides.
bool impersonalPluralAccepts(const Tag& t) {
  // Adds the third person plural under the same mood and voice limits, then falls back to the
  // singular rules.
  if (t.form == FormKind::Finite && t.person == Person::Third && t.number == Number::Pl)
    return t.mood != Mood::Imperative && t.voice != Voice::Passive;
  return impersonalAccepts(t);
}

// pudet and the like have a gerund and a gerundive (pudendus, paenitendum).
bool impersonalGerundAccepts(const Tag& t) {
  // Gerund and gerundive tags pass whatever their case or voice; everything else goes through the
  // plain impersonal filter.
  return t.form == FormKind::Gerund || t.form == FormKind::Gerundive || impersonalAccepts(t);
}

// Exact headword match only; a compound not listed here gets the singular-only filter.
bool takesPlural(const std::string& head) {
  static const char* const kHeads[] = {"decet",  "dedecet",  "condecet", "licet",   "libet",
                                       "placet", "constat",  "accidit",  "contingit", "convenit",
                                       "evenit", "praestat", "apparet",  "adparet", "juvat"};
  return std::find(std::begin(kHeads), std::end(kHeads), head) != std::end(kHeads);
}

// facio and its compounds in -facio: the passive of the present system is fio.
bool facioAccepts(const Tag& t) {
  // Active and voiceless tags pass, and so do passive participles. A passive finite form or
  // infinitive is refused only in the present, imperfect and future, so the perfect passive system
  // stays available.
  if (t.voice != Voice::Passive) return true;
  if (t.form == FormKind::Participle) return true;
  return t.tense != Tense::Present && t.tense != Tense::Imperfect && t.tense != Tense::Future;
}

bool activeOnly(const Tag& t) { return t.voice != Voice::Passive; }

// ---- whole forms ------------------------------------------------------------

// Whole forms are written with their long vowels marked.
struct Forms {
  // A reference into the lexeme's extra-form list; a Forms value must not outlive the lexeme it
  // writes into.
  std::vector<FullForm>& out;
  // Stamped onto every finite and infinitive tag built here. Voice::None is used for sum, possum
  // and fio, whose tags then read without a voice.
  Voice voice;

  // Stores the spelling with marks removed by demark, then the tag, then the marked spelling as
  // written.
  void add(const std::string& marked, const Tag& tag) { out.push_back({demark(marked), tag, marked}); }
  // Endings come in the kPersons/kNumbers order. An empty ending skips that person but still
  // advances i, so later endings keep their slot; nolo uses this to leave out vis, vult and
  // vultis.
  void six(const std::string& pre, std::initializer_list<const char*> endings, Tense tense, Mood mood) {
    int i = 0;
    for (const char* e : endings) {
      // Each ending is attached with joinEnding, and the tag gets this object's voice plus the
      // person and number at index i.
      if (*e != '\0') add(joinEnding(pre, e), finite(tense, mood, voice, kPersons[i], kNumbers[i]));
      ++i;
    }
  }
  void one(const std::string& text, Tense tense, Mood mood, Person p, Number n) {
    add(text, finite(tense, mood, voice, p, n));
  }
  // The tag carries only form, tense and voice; case, person and number stay None.
  void infinitive(const std::string& text, Tense tense) {
    Tag t;
    t.form = FormKind::Infinitive;
    t.tense = tense;
    t.voice = voice;
    add(text, t);
  }
  // Each pair's tag is stored as given; this object's voice is not applied to declined forms.
  void declined(const std::string& pre, const std::vector<Ending>& endings) {
    for (const auto& [e, tag] : endings) add(joinEnding(pre, e), tag);
  }
};

// sum and its compounds: `before` is the prefix before a consonant (pro-sum),
// `vowel` before a vowel (prod-es).
void sumForms(Lexeme& lx, const std::string& before, const std::string& vowel, bool simple) {
  // For "prosum, profui, -, prodesse", before is cut("prosum", 3) = "pro" and vowel is
  // cut("prodesse", 4) = "prod", giving prosum, prodes, prodest. For sum itself both prefixes are
  // empty.
  Forms f{lx.extra, Voice::None};
  const Tense pres = Tense::Present;
  f.one(before + "sum", pres, Mood::Indicative, Person::First, Number::Sg);
  f.one(vowel + "es", pres, Mood::Indicative, Person::Second, Number::Sg);
  f.one(vowel + "est", pres, Mood::Indicative, Person::Third, Number::Sg);
  f.one(before + "sumus", pres, Mood::Indicative, Person::First, Number::Pl);
  f.one(vowel + "estis", pres, Mood::Indicative, Person::Second, Number::Pl);
  f.one(before + "sunt", pres, Mood::Indicative, Person::Third, Number::Pl);
  f.six(vowel + "erā", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Imperfect, Mood::Indicative);
  f.six(vowel, {"erō", "eris", "erit", "erimus", "eritis", "erunt"}, Tense::Future, Mood::Indicative);
  f.six(before + "sī", {"m", "s", "t", "mus", "tis", "nt"}, pres, Mood::Subjunctive);
  f.six(vowel + "essē", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Imperfect, Mood::Subjunctive);
  // Only the simple verb (head "sum") gets forem and the future infinitive fore.
  if (simple) f.six("forē", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Imperfect, Mood::Subjunctive);
  // es and estō are added twice, each spelling once per tag, so one surface form carries two
  // descriptions.
  f.one(vowel + "es", pres, Mood::Imperative, Person::Second, Number::Sg);
  f.one(vowel + "este", pres, Mood::Imperative, Person::Second, Number::Pl);
  f.one(vowel + "estō", Tense::Future, Mood::Imperative, Person::Second, Number::Sg);
  f.one(vowel + "estō", Tense::Future, Mood::Imperative, Person::Third, Number::Sg);
  f.one(vowel + "estōte", Tense::Future, Mood::Imperative, Person::Second, Number::Pl);
  f.one(before + "suntō", Tense::Future, Mood::Imperative, Person::Third, Number::Pl);
  f.infinitive(vowel + "esse", pres);
  if (simple) f.infinitive("fore", Tense::Future);
}

// Voiceless present-system forms and the present infinitive only; possum gets no imperative and no
// fore.
void possumForms(Lexeme& lx) {
  Forms f{lx.extra, Voice::None};
  f.six("", {"possum", "potes", "potest", "possumus", "potestis", "possunt"}, Tense::Present, Mood::Indicative);
  f.six("poterā", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Imperfect, Mood::Indicative);
  f.six("pot", {"erō", "eris", "erit", "erimus", "eritis", "erunt"}, Tense::Future, Mood::Indicative);
  f.six("possī", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Present, Mood::Subjunctive);
  f.six("possē", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Imperfect, Mood::Subjunctive);
  f.infinitive("posse", Tense::Present);
}

// eo and its compounds (p = the prefix); queo, nequeo and veneo have only
// the finite forms and the infinitive.
void eoForms(Lexeme& lx, const std::string& p, bool full) {
  // Active voice for the personal forms; the impersonal passive uses a second Forms on the same
  // list.
  Forms f{lx.extra, Voice::Active};
  f.six(p, {"eō", "īs", "it", "īmus", "ītis", "eunt"}, Tense::Present, Mood::Indicative);
  f.six(p + "ībā", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Imperfect, Mood::Indicative);
  f.six(p + "īb", {"ō", "is", "it", "imus", "itis", "unt"}, Tense::Future, Mood::Indicative);
  f.six(p + "eā", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Present, Mood::Subjunctive);
  f.six(p + "īrē", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Imperfect, Mood::Subjunctive);
  f.infinitive(p + "īre", Tense::Present);
  // queo, nequeo and veneo stop here, with no imperative, participle, gerund or impersonal
  // passive.
  if (!full) return;
  f.one(p + "ī", Tense::Present, Mood::Imperative, Person::Second, Number::Sg);
  f.one(p + "īte", Tense::Present, Mood::Imperative, Person::Second, Number::Pl);
  f.one(p + "ītō", Tense::Future, Mood::Imperative, Person::Second, Number::Sg);
  f.one(p + "ītō", Tense::Future, Mood::Imperative, Person::Third, Number::Sg);
  f.one(p + "ītōte", Tense::Future, Mood::Imperative, Person::Second, Number::Pl);
  f.one(p + "euntō", Tense::Future, Mood::Imperative, Person::Third, Number::Pl);
  // Each ending pair returned by declinePresentParticiple is prefixed with p, e.g. red + the
  // ending for redeo.
  f.declined(p, declinePresentParticiple("iēns", "eunt", Voice::Active));
  // The gerund has no nominative; eundō is added twice, once as dative and once as ablative.
  for (auto [ending, kase] : {std::pair{"eundī", Case::Gen}, {"eundō", Case::Dat}, {"eundum", Case::Acc},
                              {"eundō", Case::Abl}}) {
    Tag t;
    t.form = FormKind::Gerund;
    t.kase = kase;
    f.add(p + ending, t);
  }
  // the impersonal passive: itur, aditur
  Forms pass{lx.extra, Voice::Passive};
  // Only third person singular passive forms, so each tag has a single impersonal reading.
  pass.one(p + "ītur", Tense::Present, Mood::Indicative, Person::Third, Number::Sg);
  pass.one(p + "ībātur", Tense::Imperfect, Mood::Indicative, Person::Third, Number::Sg);
  pass.one(p + "ībitur", Tense::Future, Mood::Indicative, Person::Third, Number::Sg);
  pass.one(p + "eātur", Tense::Present, Mood::Subjunctive, Person::Third, Number::Sg);
  pass.one(p + "īrētur", Tense::Imperfect, Mood::Subjunctive, Person::Third, Number::Sg);
  pass.infinitive(p + "īrī", Tense::Present);
}

// fero and its compounds: the regular forms of the third conjugation on
// "fer", with the forms that drop the vowel (fers, fert, ferre, ferrem).
void feroForms(Lexeme& lx, const std::string& p) {
  // Runs once per voice. For "fero", p is "fer", giving fers, fert, fertis, fer, ferte in the
  // active and ferris, ferre, fertur in the passive.
  for (Voice v : {Voice::Active, Voice::Passive}) {
    Forms f{lx.extra, v};
    auto replace = [&](const std::string& text, const Tag& tag) {
      // The tag is recorded in lx.replaced only once even if several spellings share it, as with
      // fertō for second and third person.
      if (std::find(lx.replaced.begin(), lx.replaced.end(), tag) == lx.replaced.end()) lx.replaced.push_back(tag);
      f.add(text, tag);
    };
    const bool act = v == Voice::Active;
    auto fin = [&](Tense t, Mood m, Person pe, Number n) { return finite(t, m, v, pe, n); };
    if (act) {
      replace(p + "s", fin(Tense::Present, Mood::Indicative, Person::Second, Number::Sg));
      replace(p + "t", fin(Tense::Present, Mood::Indicative, Person::Third, Number::Sg));
      replace(p + "tis", fin(Tense::Present, Mood::Indicative, Person::Second, Number::Pl));
      replace(p, fin(Tense::Present, Mood::Imperative, Person::Second, Number::Sg));
      replace(p + "te", fin(Tense::Present, Mood::Imperative, Person::Second, Number::Pl));
      replace(p + "tō", fin(Tense::Future, Mood::Imperative, Person::Second, Number::Sg));
      replace(p + "tō", fin(Tense::Future, Mood::Imperative, Person::Third, Number::Sg));
      replace(p + "tōte", fin(Tense::Future, Mood::Imperative, Person::Second, Number::Pl));
    } else {
      replace(p + "ris", fin(Tense::Present, Mood::Indicative, Person::Second, Number::Sg));
      // A second spelling of the 2sg passive; its tag was already recorded by the line above, so a
      // plain add suffices.
      f.add(p + "re", fin(Tense::Present, Mood::Indicative, Person::Second, Number::Sg));
      replace(p + "tur", fin(Tense::Present, Mood::Indicative, Person::Third, Number::Sg));
      replace(p + "re", fin(Tense::Present, Mood::Imperative, Person::Second, Number::Sg));
      replace(p + "tor", fin(Tense::Future, Mood::Imperative, Person::Second, Number::Sg));
      replace(p + "tor", fin(Tense::Future, Mood::Imperative, Person::Third, Number::Sg));
    }
    // Two ending tables, chosen by voice and indexed alongside kPersons/kNumbers.
    static const char* const kAct[] = {"m", "s", "t", "mus", "tis", "nt"};
    static const char* const kPass[] = {"r", "ris", "tur", "mur", "minī", "ntur"};
    const char* const* endings = act ? kAct : kPass;
    for (int i = 0; i < 6; ++i) {
      // For example, p + "rē" + "m" gives ferrem, and in the passive p + "rē" + "ntur" gives
      // ferrentur.
      replace(joinEnding(p + "rē", endings[i]), fin(Tense::Imperfect, Mood::Subjunctive, kPersons[i], kNumbers[i]));
      // In the passive, index 1 (2sg) gets the variant ferrēre beside ferrēris.
      if (!act && i == 1) f.add(p + "rēre", fin(Tense::Imperfect, Mood::Subjunctive, kPersons[i], kNumbers[i]));
    }
    Tag inf;
    inf.form = FormKind::Infinitive;
    inf.tense = Tense::Present;
    inf.voice = v;
    // The infinitive is ferre in the active and ferrī in the passive.
    replace(p + (act ? "re" : "rī"), inf);
  }
}

// edo "eat": beside the regular forms, the short ones (es, est, esse, essem).
void edoForms(Lexeme& lx, const std::string& p) {
  // For plain "edo", p is empty and q is "ēs", so the short forms are ēs, ēst, ēstis, ēssem and so
  // on. For comedo they all begin with "comēs".
  const std::string q = p + "ēs";
  Forms f{lx.extra, Voice::Active};
  f.one(q, Tense::Present, Mood::Indicative, Person::Second, Number::Sg);
  f.one(q + "t", Tense::Present, Mood::Indicative, Person::Third, Number::Sg);
  f.one(q + "tis", Tense::Present, Mood::Indicative, Person::Second, Number::Pl);
  f.six(q + "sē", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Imperfect, Mood::Subjunctive);
  f.one(q, Tense::Present, Mood::Imperative, Person::Second, Number::Sg);
  f.one(q + "te", Tense::Present, Mood::Imperative, Person::Second, Number::Pl);
  f.one(q + "tō", Tense::Future, Mood::Imperative, Person::Second, Number::Sg);
  f.one(q + "tō", Tense::Future, Mood::Imperative, Person::Third, Number::Sg);
  f.one(q + "tōte", Tense::Future, Mood::Imperative, Person::Second, Number::Pl);
  f.infinitive(q + "se", Tense::Present);
  // Only two passive short forms are added, both third person singular.
  Forms pass{lx.extra, Voice::Passive};
  pass.one(q + "tur", Tense::Present, Mood::Indicative, Person::Third, Number::Sg);
  pass.one(q + "sētur", Tense::Imperfect, Mood::Subjunctive, Person::Third, Number::Sg);
}

// The branch is chosen by headword. Any head other than volo or nolo gets the malo forms; the
// caller passes only these three.
void voloForms(Lexeme& lx, const std::string& head) {
  Forms f{lx.extra, Voice::Active};
  const Tense pres = Tense::Present;
  const Tense fut = Tense::Future;
  const std::initializer_list<const char*> personal = {"m", "s", "t", "mus", "tis", "nt"};
  const std::initializer_list<const char*> future = {"am", "ēs", "et", "ēmus", "ētis", "ent"};
  // volo gets a present participle but no imperative.
  if (head == "volo") {
    f.six("", {"volō", "vīs", "vult", "volumus", "vultis", "volunt"}, pres, Mood::Indicative);
    f.six("volēbā", personal, Tense::Imperfect, Mood::Indicative);
    f.six("vol", future, fut, Mood::Indicative);
    f.six("velī", personal, pres, Mood::Subjunctive);
    f.six("vellē", personal, Tense::Imperfect, Mood::Subjunctive);
    f.infinitive("velle", pres);
    f.declined("vol", declinePresentParticiple("ēns", "ent", Voice::Active));
  } else if (head == "nolo") {
    // non vis, non vult, non vultis are two words each: not forms of one word
    f.six("", {"nōlō", "", "", "nōlumus", "", "nōlunt"}, pres, Mood::Indicative);
    f.six("nōlēbā", personal, Tense::Imperfect, Mood::Indicative);
    f.six("nōl", future, fut, Mood::Indicative);
    f.six("nōlī", personal, pres, Mood::Subjunctive);
    f.six("nōllē", personal, Tense::Imperfect, Mood::Subjunctive);
    f.one("nōlī", pres, Mood::Imperative, Person::Second, Number::Sg);
    f.one("nōlīte", pres, Mood::Imperative, Person::Second, Number::Pl);
    f.one("nōlītō", fut, Mood::Imperative, Person::Second, Number::Sg);
    f.one("nōlītō", fut, Mood::Imperative, Person::Third, Number::Sg);
    f.one("nōlītōte", fut, Mood::Imperative, Person::Second, Number::Pl);
    f.one("nōluntō", fut, Mood::Imperative, Person::Third, Number::Pl);
    f.infinitive("nōlle", pres);
    f.declined("nōl", declinePresentParticiple("ēns", "ent", Voice::Active));
  } else {
    // malo gets neither an imperative nor a participle here.
    f.six("", {"mālō", "māvīs", "māvult", "mālumus", "māvultis", "mālunt"}, pres, Mood::Indicative);
    f.six("mālēbā", personal, Tense::Imperfect, Mood::Indicative);
    f.six("māl", future, fut, Mood::Indicative);
    f.six("mālī", personal, pres, Mood::Subjunctive);
    f.six("māllē", personal, Tense::Imperfect, Mood::Subjunctive);
    f.infinitive("mālle", pres);
  }
}

// fio and its compounds (calefio): the present system; the perfect is factus sum.
void fioForms(Lexeme& lx, const std::string& p) {
  // Voiceless tags, so these forms read without a voice. For calefio, p is "cale", giving calefīō,
  // calefīs and so on.
  Forms f{lx.extra, Voice::None};
  const std::initializer_list<const char*> personal = {"m", "s", "t", "mus", "tis", "nt"};
  // ī stays long before a vowel in fīō, but not before er (fierem, fierī)
  f.six(p, {"fīō", "fīs", "fit", "fīmus", "fītis", "fīunt"}, Tense::Present, Mood::Indicative);
  f.six(p + "fīēbā", personal, Tense::Imperfect, Mood::Indicative);
  f.six(p, {"fīam", "fīēs", "fīet", "fīēmus", "fīētis", "fīent"}, Tense::Future, Mood::Indicative);
  f.six(p + "fīā", personal, Tense::Present, Mood::Subjunctive);
  f.six(p + "fierē", personal, Tense::Imperfect, Mood::Subjunctive);
  f.infinitive(p + "fierī", Tense::Present);
  // Only bare fio (empty prefix) gets the present imperative fī and fīte.
  if (p.empty()) {
    f.one("fī", Tense::Present, Mood::Imperative, Person::Second, Number::Sg);
    f.one("fīte", Tense::Present, Mood::Imperative, Person::Second, Number::Pl);
  }
}

// ---- the shapes of verb entries --------------------------------------------

// Regular verbs and the irregular ones of four parts.
bool parseFour(const std::vector<std::string>& parts, std::vector<Lexeme>& out) {
  // The four parts are headword, perfect, supine and infinitive. "-" marks a missing perfect or
  // supine; any other part must be a plain word.
  const std::string& head = parts[0];
  const std::string& perf = parts[1];
  const std::string& sup = parts[2];
  const std::string& inf = parts[3];
  if (!isWord(head) || !isWord(inf) || (perf != "-" && !isWord(perf)) || (sup != "-" && !isWord(sup))) return false;
  // A given perfect must end in i and a given supine in um; otherwise the entry is refused.
  if (perf != "-" && !endsWith(perf, "i")) return false;
  if (sup != "-" && !endsWith(sup, "um")) return false;
  // A perfect written as a bare ending (avi, evi, ivi, ui) is appended to the root, then the final
  // i is dropped. For "laudo, avi" with root laud this gives laudav. A written perfect such as
  // "legi" gives leg. The irregular branches pass an empty root.
  auto fullPerfect = [&](const std::string& root) -> std::optional<std::string> {
    if (perf == "-") return std::nullopt;
    static const char* const kEndings[] = {"avi", "evi", "ivi", "ui"};
    for (const char* e : kEndings)
      if (perf == e) return cut(root + perf, 1);
    return cut(perf, 1);
  };
  // A supine written as atum, etum or itum is appended to a non-empty root, then the um is
  // dropped. For "laudo, atum" this gives laudat; "lectum" gives lect.
  auto fullSupine = [&](const std::string& root) -> std::optional<std::string> {
    if (sup == "-") return std::nullopt;
    static const char* const kEndings[] = {"atum", "etum", "itum"};
    for (const char* e : kEndings)
      if (sup == e && !root.empty()) return cut(root + sup, 2);
    return cut(sup, 2);
  };

  // sum and its compounds, possum
  if (endsWith(head, "sum") && endsWith(inf, "sse")) {
    // newVerb marks a OneVoice verb deponent, so the flag is reset for these voiceless verbs.
    Lexeme lx = newVerb(head, Conj::Third, Flavour::OneVoice);
    lx.deponent = false;
    if (head == "possum") {
      if (inf != "posse") return false;
      possumForms(lx);
    } else {
      if (!endsWith(inf, "esse")) return false;
      // For "absum, afui, -, abesse", this passes "ab" as both prefixes, and simple is false.
      sumForms(lx, cut(head, 3), cut(inf, 4), head == "sum");
    }
    // The perfect is stored directly, not through setPerfect, so no contracted stems are made. For
    // "sum, fui", the perfect stem is fu and the future stem fut.
    if (auto p = fullPerfect("")) {
      lx.stems[kPerfect] = *p;
      if (head != "possum") lx.stems[kFutureStem] = *p + "t";
    }
    out.push_back(std::move(lx));
    return true;
  }
  // fero and its compounds
  if (endsWith(head, "fero") && endsWith(inf, "ferre") && cut(head, 4) == cut(inf, 5)) {
    const std::string p = cut(head, 1);
    Lexeme lx = newVerb(head, Conj::Third, Flavour::Both);
    lx.stems[kPresent] = p;
    if (auto pf = fullPerfect("")) setPerfect(lx, *pf, p);
    lx.stems[kSupine] = fullSupine("");
    lx.stems[kFutureStem] = futureStem(head, lx.stems[kSupine]);
    feroForms(lx, p);
    out.push_back(std::move(lx));
    return true;
  }
  // volo, nolo, malo
  if ((head == "volo" && inf == "velle") || (head == "nolo" && inf == "nolle") || (head == "malo" && inf == "malle")) {
    Lexeme lx = newVerb(head, Conj::Third, Flavour::Both);
    // Passive tags are refused for all three verbs.
    lx.accepts = &activeOnly;
    if (auto pf = fullPerfect("")) setPerfect(lx, *pf, cut(head, 1));
    voloForms(lx, head);
    out.push_back(std::move(lx));
    return true;
  }
  // edo "eat" and its compounds with the short forms
  if (endsWith(head, "edo") && inf == cut(head, 3) + "esse") {
    const std::string p = cut(head, 3);
    Lexeme lx = newVerb(head, Conj::Third, Flavour::Both);
    lx.stems[kPresent] = p + "ed";
    if (auto pf = fullPerfect("")) setPerfect(lx, *pf, p + "ed");
    lx.stems[kSupine] = fullSupine("");
    lx.stems[kFutureStem] = futureStem(head, lx.stems[kSupine]);
    edoForms(lx, p);
    out.push_back(std::move(lx));
    return true;
  }
  // eo and its compounds, queo, nequeo, veneo
  if (endsWith(head, "eo") && inf == cut(head, 2) + "ire") {
    const std::string p = cut(head, 2);
    const bool full = head != "queo" && head != "nequeo" && head != "veneo";
    Lexeme lx = newVerb(head, Conj::Fourth, Flavour::Both);
    if (auto pf = fullPerfect("")) setPerfect(lx, *pf, p);
    eoForms(lx, p, full);
    // The supine is added as a whole form with no marked spelling. Its stem, e.g. redit from
    // reditum, becomes the future stem; queo and the other short verbs get neither.
    if (full && sup != "-") {
      const std::string s = cut(sup, 2);
      Tag supine;
      supine.form = FormKind::Supine;
      supine.kase = Case::Acc;
      lx.extra.push_back({sup, supine});
      lx.stems[kFutureStem] = s;
    }
    out.push_back(std::move(lx));
    return true;
  }
  // quaeso: only quaeso and quaesumus are in use
  if (head == "quaeso") {
    Lexeme lx = newVerb(head, Conj::Third, Flavour::Both);
    Forms f{lx.extra, Voice::Active};
    f.one("quaesō", Tense::Present, Mood::Indicative, Person::First, Number::Sg);
    f.one("quaesumus", Tense::Present, Mood::Indicative, Person::First, Number::Pl);
    out.push_back(std::move(lx));
    return true;
  }

  // the regular conjugations
  if (!endsWith(head, "o")) return false;
  Conj conj;
  std::string root;
  std::string ending;
  // "ire" requires a head in -io. A head without -io with an "ire" infinitive reaches the final
  // else and is refused. Among "ere" verbs, -eo gives the second conjugation (moneo, root mon),
  // -io gives the -io third (capio, root cap), and any other head gives the third (lego, root
  // leg).
  if (endsWith(inf, "are")) {
    conj = Conj::First;
    root = cut(head, 1);
    ending = "are";
  } else if (endsWith(inf, "ire") && endsWith(head, "io")) {
    conj = Conj::Fourth;
    root = cut(head, 2);
    ending = "ire";
  } else if (endsWith(inf, "ere")) {
    ending = "ere";
    if (endsWith(head, "eo")) {
      conj = Conj::Second;
      root = cut(head, 2);
    } else if (endsWith(head, "io")) {
      conj = Conj::ThirdIo;
      root = cut(head, 2);
    } else {
      conj = Conj::Third;
      root = cut(head, 1);
    }
  } else {
    return false;
  }
  // The infinitive may be the bare ending ("laudo, avi, atum, are") or the full word; anything
  // else, or an empty root, is refused.
  if (root.empty() || (inf != ending && inf != root + ending)) return false;

  Lexeme lx = newVerb(head, conj, Flavour::Both);
  lx.stems[kPresent] = root;
  // For "capio, cepi", fullPerfect gives cep. setPerfect adds no short stem because cep ends in
  // neither v nor i.
  if (auto pf = fullPerfect(root)) setPerfect(lx, *pf, root);
  lx.stems[kSupine] = fullSupine(root);
  lx.stems[kFutureStem] = futureStem(head, lx.stems[kSupine]);

  // The 2sg present active imperative tag, recorded in lx.replaced for the verbs below.
  Tag imperative = finite(Tense::Present, Mood::Imperative, Voice::Active, Person::Second, Number::Sg);
  // Every root ending in fac records the imperative tag, but only bare facio gets a form for it.
  // calefacio is left with the tag recorded and no form.
  if (conj == Conj::ThirdIo && endsWith(root, "fac")) {
    // facio: fac; the compounds in -facio have no imperative of their own in use
    lx.accepts = &facioAccepts;
    lx.replaced.push_back(imperative);
    if (root == "fac") lx.extra.push_back({"fac", imperative});
  } else if (conj == Conj::Third && (endsWith(root, "dic") || endsWith(root, "duc"))) {
    // dic, duc, educ, adduc
    lx.replaced.push_back(imperative);
    // The root itself is the imperative, e.g. "educ" for educo.
    lx.extra.push_back({root, imperative});
  }
  out.push_back(std::move(lx));
  return true;
}

// Deponents ("hortor, atus sum, ari"), semi-deponents ("audeo, ausus sum,
// ere"), fio and its compounds, impersonals ("licet, licuit, licere").
bool parseThree(const std::vector<std::string>& parts, std::vector<Lexeme>& out) {
  // The three parts are headword, perfect phrase or impersonal perfect, and infinitive.
  const std::string& head = parts[0];
  const std::string& perf = parts[1];
  const std::string& inf = parts[2];
  if (!isWord(head) || !isWord(inf)) return false;

  // the participle of the perfect ("atus sum", "locutus sum") or the
  // impersonal perfect ("puditum est")
  auto participle = [&](const char* aux) -> std::optional<std::string> {
    std::string tail = std::string(" ") + aux;
    if (!endsWith(perf, tail)) return std::nullopt;
    std::string word = cut(perf, tail.size());
    if (!isWord(word)) return std::nullopt;
    return word;
  };

  // A head in -t marks an impersonal. root drops the last two letters, e.g. licet becomes lic.
  if (endsWith(head, "t")) {
    // impersonal
    Conj conj;
    std::string root = cut(head, 2);
    // For "refert, retulit, referre", p is "refer", and retulit gives the perfect stem retul.
    if (endsWith(head, "fert") && inf == cut(head, 1) + "re") {
      const std::string p = cut(head, 1);
      Lexeme lx = newVerb(head, Conj::Third, Flavour::Both);
      lx.accepts = &impersonalAccepts;
      lx.stems[kPresent] = p;
      if (isWord(perf) && endsWith(perf, "it")) setPerfect(lx, cut(perf, 2), p);
      feroForms(lx, p);
      out.push_back(std::move(lx));
      return true;
    }
    // For example, "licet, licuit, licere" is second conjugation. "it" heads try "ire" before
    // "ere", so "evenit, evenit, evenire" is fourth conjugation and "accidit" with "accidere" is
    // third.
    if (endsWith(head, "at") && inf == root + "are") conj = Conj::First;
    else if (endsWith(head, "et") && inf == root + "ere") conj = Conj::Second;
    else if (endsWith(head, "it") && inf == root + "ire") conj = Conj::Fourth;
    else if (endsWith(head, "it") && inf == root + "ere") conj = Conj::Third;
    else return false;
    Lexeme lx = newVerb(head, conj, Flavour::Both);
    lx.accepts = &impersonalAccepts;
    // Assignments are ordered so that the last matching filter wins; the pudet group is in neither
    // list, so it gets the gerund filter.
    if (takesPlural(head)) lx.accepts = &impersonalPluralAccepts;
    if (head == "pudet" || head == "paenitet" || head == "poenitet" || head == "piget")
      lx.accepts = &impersonalGerundAccepts;
    lx.stems[kPresent] = root;
    // "-" leaves no perfect stem.
    if (perf == "-") {
    } else if (auto p = participle("est")) {
      // A participle with est must end in um, e.g. puditum.
      if (!endsWith(*p, "um")) return false;
      lx.stems[kSupine] = cut(*p, 2);   // only for the tables: puditum est
    } else if (isWord(perf) && endsWith(perf, "it")) {
      // For licuit, the stem licu gets no short form, since it ends in u.
      setPerfect(lx, cut(perf, 2), root);
    } else {
      return false;
    }
    out.push_back(std::move(lx));
    return true;
  }

  // Outside the impersonals, a given perfect must be a participle in -us followed by "sum";
  // otherwise the entry is refused.
  std::optional<std::string> part;
  if (perf != "-") {
    part = participle("sum");
    if (!part || !endsWith(*part, "us")) return false;
  }

  // Checked before the deponent shapes. For "fio, factus sum, fieri", the prefix is empty and the
  // supine stem is fact; calefio needs "calefieri".
  if (endsWith(head, "fio") && inf == cut(head, 3) + "fieri") {
    Lexeme lx = newVerb(head, Conj::Third, Flavour::OneVoice);
    if (part) lx.stems[kSupine] = cut(*part, 2);
    fioForms(lx, cut(head, 3));
    // the supines and the gerund(ive) belong to facio
    lx.accepts = [](const Tag& t) { return t.form != FormKind::Supine; };
    out.push_back(std::move(lx));
    return true;
  }

  Conj conj;
  std::string root;
  Flavour flavour;
  // A deponent's infinitive may be the bare ending or the root plus it, except in the third
  // conjugations. There the full word is required, as in "loquor, locutus sum, loqui" (root loqu)
  // and "patior, passus sum, pati" (root pat).
  if (endsWith(head, "or")) {
    flavour = Flavour::Deponent;
    if (endsWith(inf, "ari")) {
      conj = Conj::First;
      root = cut(head, 2);
      if (inf != "ari" && inf != root + "ari") return false;
    } else if (endsWith(inf, "eri") && endsWith(head, "eor")) {
      conj = Conj::Second;
      root = cut(head, 3);
      if (inf != "eri" && inf != root + "eri") return false;
    } else if (endsWith(inf, "iri") && endsWith(head, "ior")) {
      conj = Conj::Fourth;
      root = cut(head, 3);
      if (inf != "iri" && inf != root + "iri") return false;
    } else if (endsWith(head, "ior")) {
      conj = Conj::ThirdIo;
      root = cut(head, 3);
      if (inf != root + "i") return false;
    } else {
      conj = Conj::Third;
      root = cut(head, 2);
      if (inf != root + "i") return false;
    }
  } else if (endsWith(head, "o") && part) {
    flavour = Flavour::OneVoice;
    if (endsWith(head, "eo") && (inf == "ere" || inf == cut(head, 2) + "ere")) {
      conj = Conj::Second;
      root = cut(head, 2);
    } else if (inf == "ere" || inf == cut(head, 1) + "ere") {
      conj = Conj::Third;
      root = cut(head, 1);
    } else {
      return false;
    }
  } else {
    return false;
  }
  if (root.empty()) return false;

  Lexeme lx = newVerb(head, conj, flavour);
  lx.stems[kPresent] = root;
  // A participle given as atus, itus or etus alone gets the root prepended. So "hortor, atus sum,
  // hortari" gives the supine stem hortat, and locutus gives locut.
  if (part) {
    std::string stem = cut(*part, 2);
    if (*part == "atus" || *part == "itus" || *part == "etus") stem = root + stem;
    lx.stems[kSupine] = stem;
  }
  // The first-conjugation flag keeps the morior and orior rules away from first-conjugation
  // deponents. For morior, this yields morit.
  lx.stems[kFutureStem] = futureStem(head, lx.stems[kSupine], conj == Conj::First);
  // a semi-deponent's participle serves its perfect; no supine is in use
  if (flavour == Flavour::OneVoice) lx.accepts = [](const Tag& t) { return t.form != FormKind::Supine; };
  out.push_back(std::move(lx));
  return true;
}

// Verbs of the perfect only ("memini, meminisse", "odi, odisse").
bool parsePerfectOnly(const std::vector<std::string>& parts, std::vector<Lexeme>& out) {
  // The second part must be the head without its final i plus "isse". memini passes since memin +
  // isse = meminisse; heads under three letters are refused.
  const std::string& head = parts[0];
  if (!isWord(head) || !endsWith(head, "i") || head.size() < 3 || parts[1] != cut(head, 1) + "isse") return false;
  Lexeme lx = newVerb(head, Conj::Third, Flavour::Both);
  // An empty present root means the perfect decides alone. memin and od get no short stems because
  // they end in neither v nor i.
  setPerfect(lx, cut(head, 1), "");
  if (head == "memini") {
    Forms f{lx.extra, Voice::Active};
    f.one("mementō", Tense::Future, Mood::Imperative, Person::Second, Number::Sg);
    f.one("mementōte", Tense::Future, Mood::Imperative, Person::Second, Number::Pl);
  }
  // This verb's future stem is set directly, since this entry shape gives no supine.
  if (head == "odi") lx.stems[kFutureStem] = std::string("os");
  out.push_back(std::move(lx));
  return true;
}

// Only these two headwords are accepted; every other single word is refused.
bool parseDefective(const std::string& head, std::vector<Lexeme>& out) {
  if (head != "ajo" && head != "inquam") return false;
  Lexeme lx = newVerb(head, Conj::Third, Flavour::Both);
  // With no class and no stem slots, the lexeme carries only the whole forms listed below.
  lx.cls = nullptr;
  lx.stems.clear();
  Forms f{lx.extra, Voice::Active};
  const Mood ind = Mood::Indicative;
  if (head == "ajo") {
    // Empty endings leave out 1pl and 2pl of the indicative. In the subjunctive, 1sg, 1pl and 2pl
    // are left out.
    f.six("", {"ajō", "ais", "ait", "", "", "ajunt"}, Tense::Present, ind);
    f.six("ajēbā", {"m", "s", "t", "mus", "tis", "nt"}, Tense::Imperfect, ind);
    f.six("ajā", {"", "s", "t", "", "", "nt"}, Tense::Present, Mood::Subjunctive);
    f.one("ai", Tense::Present, Mood::Imperative, Person::Second, Number::Sg);
  } else {
    f.six("", {"inquam", "inquis", "inquit", "inquimus", "", "inquiunt"}, Tense::Present, ind);
    f.one("inquiēbat", Tense::Imperfect, ind, Person::Third, Number::Sg);
    f.one("inquiēs", Tense::Future, ind, Person::Second, Number::Sg);
    f.one("inquiet", Tense::Future, ind, Person::Third, Number::Sg);
    f.one("inquīstī", Tense::Perfect, ind, Person::Second, Number::Sg);
    // inquit is added twice, as the 3sg present and the 3sg perfect.
    f.one("inquit", Tense::Perfect, ind, Person::Third, Number::Sg);
  }
  out.push_back(std::move(lx));
  return true;
}

}  // namespace

// The number of comma-separated parts picks the shape: one, two, three or four. Every false return
// comes before anything is pushed, so a refused entry leaves out unchanged; an accepted one adds
// exactly one lexeme.
bool parseVerbal(std::string_view latin, std::vector<Lexeme>& out) {
  std::vector<std::string> parts = splitForms(latin);
  switch (parts.size()) {
    case 1: return parseDefective(parts[0], out);
    case 2: return parsePerfectOnly(parts, out);
    case 3: return parseThree(parts, out);
    case 4: return parseFour(parts, out);
    default: return false;
  }
}

}  // namespace quelmo::morph
