// Adjectives and declined numerals: the 1st/2nd and the 3rd declension, their
// comparison (regular, -errimus, -illimus, irregular) and their adverbs, the
// pronominal adjectives (gen. -ius, dat. -i), plural-only numerals.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "morph/nominal_internal.h"

namespace quelmo::morph::nominal {

namespace {

// Slots of an adjective.
enum : std::uint8_t {
  // Each slot indexes Lexeme::stems, which newAdjective sizes to kSlots with every entry empty.
  // The "=N" cells of the tables below name a slot by a single digit, so only slots 0 to 9 can be
  // the target of a whole-form cell.
  kStem = 0,      // stem of the positive ("magn", "pulchr", "fort", "felic")
  kNomM = 1,      // nominative singular masculine, as written
  kNomF = 2,      // nominative singular feminine (3rd declension)
  kNomN = 3,      // nominative singular neuter (3rd declension)
  kVocM = 4,      // vocative singular masculine (1st/2nd declension)
  // compare fills this with the positive stem plus "i" ("fort" gives "forti"), and the comparative
  // rows then append "or" or "us" ("fortior", "fortius").
  kComp = 5,      // stem of the comparative before -or/-us ("forti", "meli", "maj")
  // The superlative rows append the 1st/2nd declension endings, so "fortissim" yields
  // "fortissimus", "fortissima", "fortissimum" and the rest.
  kSup = 6,       // stem of the superlative before -us, -a, -um ("fortissim")
  // The adverb rows have an empty ending, so each of these three slots must hold the complete
  // adverb ("fortiter", "fortius", "fortissime").
  kAdvPos = 7,    // the adverbs, whole
  kAdvComp = 8,
  kAdvSup = 9,
  // comparisonRows runs the same superlative endings over kSup and kSup2, so both stems get full
  // paradigms.
  kSup2 = 10,     // a second superlative ("suprem" beside "summ")
  // comparisonRows declines kComp and kComp2 alike, so a lexeme with both gets two complete
  // comparatives.
  kComp2 = 11,    // a second comparative ("diti" beside "diviti")
  // The number of slots, used by newAdjective to size the stem vector; a slot added above must
  // stay below this value.
  kSlots = 12
};

// pronominalForms and addPlusForms loop over this to add one set of forms per gender.
constexpr Gender kGenders[] = {Gender::M, Gender::F, Gender::N};

// Six cells (cases) for one gender and number: ending on `slot`, or "=N" for
// the whole form in slot N, or nullptr for none.
void addCells(std::vector<RowSpec>& rows, std::uint8_t slot, Gender g, Number n, Degree d,
              const char* const (&cells)[6]) {
  // The cells are in kCases order (Nom, Gen, Dat, Acc, Abl, Voc), so index i picks both the cell
  // and its case.
  for (int i = 0; i < 6; ++i) {
    const char* cell = cells[i];
    if (cell == nullptr) continue;
    // Only one digit after '=' is read: "=4" in k12MPos becomes slot 4 (kVocM), and the row
    // carries an empty ending so the slot's text is the whole form.
    if (cell[0] == '=')
      rows.push_back({"", static_cast<std::uint8_t>(cell[1] - '0'), adjTag(kCases[i], n, g, d)});
    else
      rows.push_back({cell, slot, adjTag(kCases[i], n, g, d)});
  }
}

// clang-format off
const char* const k12M[6] = {"us", "ī", "ō", "um", "ō", "e"};
const char* const k12F[6] = {"a", "ae", "ae", "am", "ā", "a"};
const char* const k12N[6] = {"um", "ī", "ō", "um", "ō", "um"};
const char* const k12MPl[6] = {"ī", "ōrum", "īs", "ōs", "īs", "ī"};
const char* const k12FPl[6] = {"ae", "ārum", "īs", "ās", "īs", "ae"};
const char* const k12NPl[6] = {"a", "ōrum", "īs", "a", "īs", "a"};
// comparative
const char* const kCompMF[6] = {"or", "ōris", "ōrī", "ōrem", "ōre", "or"};
// The neuter singular takes "us" on the comparative stem: "forti" + "us" gives "fortius", while
// masculine and feminine take "or".
const char* const kCompN[6] = {"us", "ōris", "ōrī", "us", "ōre", "us"};
const char* const kCompMFPl[6] = {"ōrēs", "ōrum", "ōribus", "ōrēs", "ōribus", "ōrēs"};
const char* const kCompNPl[6] = {"ōra", "ōrum", "ōribus", "ōra", "ōribus", "ōra"};
// cases of the positive where the nominative is a slot of its own
const char* const k12MPos[6] = {"=1", "ī", "ō", "um", "ō", "=4"};
// The i-stem tables give ablative -ī, genitive plural -ium and neuter plural -ia. The nominative
// and vocative come whole from slot 1 (masculine), 2 (feminine) or 3 (neuter), and the neuter
// accusative also uses slot 3.
const char* const k3IM[6] = {"=1", "is", "ī", "em", "ī", "=1"};
const char* const k3IF[6] = {"=2", "is", "ī", "em", "ī", "=2"};
const char* const k3IN[6] = {"=3", "is", "ī", "=3", "ī", "=3"};
const char* const k3IMFPl[6] = {"ēs", "ium", "ibus", "ēs", "ibus", "ēs"};
const char* const k3INPl[6] = {"ia", "ium", "ibus", "ia", "ibus", "ia"};
// The consonant-stem tables differ from the i-stem ones only in ablative -e, genitive plural -um
// and neuter plural -a (k3CNPl).
const char* const k3CM[6] = {"=1", "is", "ī", "em", "e", "=1"};
const char* const k3CF[6] = {"=2", "is", "ī", "em", "e", "=2"};
const char* const k3CN[6] = {"=3", "is", "ī", "=3", "e", "=3"};
const char* const k3CMFPl[6] = {"ēs", "um", "ibus", "ēs", "ibus", "ēs"};
const char* const k3CNPl[6] = {"a", "um", "ibus", "a", "ibus", "a"};
// clang-format on

std::vector<RowSpec> comparisonRows() {
  // Rows are shared by all three adjective classes, so every adjective class carries comparative,
  // superlative and adverb rows; which of them yield forms depends on the slots a lexeme fills.
  std::vector<RowSpec> rows;
  // The comparative declines in the 3rd declension (abl. -ōre, gen. pl. -ōrum), with masculine and
  // feminine sharing kCompMF and kCompMFPl.
  for (std::uint8_t slot : {kComp, kComp2}) {
    addCells(rows, slot, Gender::M, Number::Sg, Degree::Comparative, kCompMF);
    addCells(rows, slot, Gender::F, Number::Sg, Degree::Comparative, kCompMF);
    addCells(rows, slot, Gender::N, Number::Sg, Degree::Comparative, kCompN);
    addCells(rows, slot, Gender::M, Number::Pl, Degree::Comparative, kCompMFPl);
    addCells(rows, slot, Gender::F, Number::Pl, Degree::Comparative, kCompMFPl);
    addCells(rows, slot, Gender::N, Number::Pl, Degree::Comparative, kCompNPl);
  }
  // Superlatives decline like the 1st/2nd positive, including the masculine vocative in -e, since
  // k12M is used rather than k12MPos.
  for (std::uint8_t slot : {kSup, kSup2}) {
    addCells(rows, slot, Gender::M, Number::Sg, Degree::Superlative, k12M);
    addCells(rows, slot, Gender::F, Number::Sg, Degree::Superlative, k12F);
    addCells(rows, slot, Gender::N, Number::Sg, Degree::Superlative, k12N);
    addCells(rows, slot, Gender::M, Number::Pl, Degree::Superlative, k12MPl);
    addCells(rows, slot, Gender::F, Number::Pl, Degree::Superlative, k12FPl);
    addCells(rows, slot, Gender::N, Number::Pl, Degree::Superlative, k12NPl);
  }
  // One row per degree with an empty ending, so the adverb is exactly the text stored in the slot.
  rows.push_back({"", kAdvPos, adverbTag(Degree::Positive)});
  rows.push_back({"", kAdvComp, adverbTag(Degree::Comparative)});
  rows.push_back({"", kAdvSup, adverbTag(Degree::Superlative)});
  return rows;
}

// The masculine singular uses k12MPos, so the nominative comes from kNomM ("pulcher") and the
// vocative from kVocM. Every other cell is stem plus ending ("pulchr" + "a").
std::vector<RowSpec> positive12() {
  std::vector<RowSpec> rows;
  const Degree d = Degree::Positive;
  addCells(rows, kStem, Gender::M, Number::Sg, d, k12MPos);
  addCells(rows, kStem, Gender::F, Number::Sg, d, k12F);
  addCells(rows, kStem, Gender::N, Number::Sg, d, k12N);
  addCells(rows, kStem, Gender::M, Number::Pl, d, k12MPl);
  addCells(rows, kStem, Gender::F, Number::Pl, d, k12FPl);
  addCells(rows, kStem, Gender::N, Number::Pl, d, k12NPl);
  return rows;
}

// iStem selects the i-stem or consonant tables; masculine and feminine plurals share one table in
// both cases.
std::vector<RowSpec> positive3(bool iStem) {
  std::vector<RowSpec> rows;
  const Degree d = Degree::Positive;
  addCells(rows, kStem, Gender::M, Number::Sg, d, iStem ? k3IM : k3CM);
  addCells(rows, kStem, Gender::F, Number::Sg, d, iStem ? k3IF : k3CF);
  addCells(rows, kStem, Gender::N, Number::Sg, d, iStem ? k3IN : k3CN);
  addCells(rows, kStem, Gender::M, Number::Pl, d, iStem ? k3IMFPl : k3CMFPl);
  addCells(rows, kStem, Gender::F, Number::Pl, d, iStem ? k3IMFPl : k3CMFPl);
  addCells(rows, kStem, Gender::N, Number::Pl, d, iStem ? k3INPl : k3CNPl);
  return rows;
}

// Each class joins its positive rows with the same comparison rows. parse12 always uses kAdj12,
// while parse3 chooses between kAdj3I and kAdj3C by consonantAdjective.
const InflectionClass kAdj12 = makeClass("adjective, 1st/2nd declension", {positive12(), comparisonRows()});
const InflectionClass kAdj3I = makeClass("adjective, 3rd declension", {positive3(true), comparisonRows()});
const InflectionClass kAdj3C = makeClass("adjective, 3rd declension, consonant stem", {positive3(false), comparisonRows()});

// The scan is linear and matches whole words exactly and case-sensitively.
bool among(std::string_view word, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* w) { return word == w; });
}

// One-ending adjectives of the 3rd declension with the consonant forms
// (abl. -e, gen. pl. -um, neut. pl. -a).
bool consonantAdjective(std::string_view w) {
  // Membership here sends parse3 to kAdj3C and, except for "vetus", also installs
  // withoutNeuterPlural.
  return among(w, {"vetus", "dives", "pauper", "princeps", "particeps", "compos", "impos", "caelebs", "supplex",
                   "vigil", "memor", "immemor", "inops", "superstes", "sospes", "senex", "degener", "juvenis",
                   "hospes", "deses", "reses", "trux", "pubes", "impubes", "inpubes", "bicolor", "concolor",
                   "discolor", "decolor", "indecor", "cicur", "capito", "inmemor", "conpos", "uber", "ales",
                   "alipes", "bipes", "artifex"});
}

// The adjectives that compare, as classical authors use them; the others are
// left without degrees rather than given forms nobody wrote.
bool comparing(const std::string& w) {
  // std::binary_search needs this array in ascending byte order; an entry placed out of order can
  // make lookups of it, or of its neighbours, miss.
  static const std::string_view kWords[] = {
    "acceptus", "acer", "acerbus", "acutus", "admirabilis", "aeger", "aequabilis", "aequus", "agilis", "alacer",
    "albus", "altus", "amabilis", "amarus", "amens", "amicus", "amoenus", "amplus", "angustus", "antiquus",
    "apertus", "aptus", "arctus", "ardens", "artus", "asper", "atrox", "attentus", "audax", "avarus",
    "avidus", "beatus", "bellus", "benignus", "blandus", "brevis", "calidus", "callidus",
    "candidus", "capax", "carus", "castus", "cautus", "celeber", "celer", "certus", "clarus", "clemens",
    "commodus", "communis", "concors", "constans", "contumax", "copiosus", "crassus", "creber",
    "crudelis", "crudus", "cupidus", "curiosus", "densus", "difficilis", "dignus", "diligens",     "disertus", "dissimilis", "diuturnus", "doctus", "dulcis", "durus", "edax", "efficax",
    "elegans", "eloquens", "excelsus", "expeditus", "fallax", "familiaris", "famosus", "fecundus",
    "felix", "ferax", "ferox", "fertilis", "festivus", "fidelis", "firmus", "flagrans", "foedus",
    "formosus", "fortis", "fortunatus", "frequens", "frigidus", "fructuosus", "frugalis", "generosus",
    "gloriosus", "gracilis", "grandis", "gratus", "gravis", "honestus", "honoratus", "horribilis", "horridus",
    "humanus", "humilis", "ignavus", "illustris", "imbecillus", "immanis", "immodicus", "impiger", "impotens",
    "improbus", "imprudens", "impudens", "impurus", "incertus", "indignus", "iners", "infelix",
    "infestus", "infidus", "infirmus", "ingeniosus", "ingratus", "inimicus", "iniquus", "injustus", "innocens",
    "insanus", "insignis", "insolens", "integer", "invidiosus", "iracundus", "iratus", "jucundus", "justus",
    "laboriosus", "laetus", "largus", "latus", "lenis", "lentus", "levis", "libens",
    "liber", "liberalis", "locuples", "longus", "loquax", "luculentus", "luxuriosus", "maestus",
    "magnificus", "manifestus", "mansuetus", "maturus",     "miser", "misericors", "mitis", "mobilis", "modestus", "molestus", "mollis",
    "munitus", "neglegens", "negligens", "niger", "nobilis", "notus", "obscurus", "occultus", "odiosus",
    "officiosus", "opportunus", "opulentus", "ornatus", "otiosus", "paratus", "parcus", "patiens", "perditus",
    "periculosus", "perniciosus", "perspicax", "pertinax", "pervicax", "pinguis", "placabilis",
    "placidus", "planus", "potens", "praeclarus", "praestans", "pretiosus", "probabilis",     "procax", "procerus", "proclivis", "promptus", "propinquus", "prosperus", "prudens",     "pulcher", "purus", "quietus", "rapax", "rapidus", "rarus", "recens", "reconditus", "rectus", "religiosus",
    "robustus", "rudis", "saevus", "sagax", "saluber", "salubris", "sanctus", "sanus", "sapiens",
    "sceleratus", "scelestus", "securus", "serus", "severus", "similis", "simplex",
    "sincerus", "solidus", "sollers", "sollicitus", "sordidus", "speciosus", "splendidus", "stabilis",
    "studiosus", "stultus", "suavis", "sublimis", "subtilis", "superbus", "superstitiosus", "suspiciosus",
    "taeter", "tardus", "tenax", "tener", "tenuis", "teter", "timidus", "tolerabilis", "torridus",
    "tranquillus", "tristis", "turbulentus", "turpis", "tutus", "uber", "urbanus", "utilis",     "valens", "validus", "vastus", "vegetus", "vehemens", "velox", "venustus", "verax", "verecundus",
    "verus", "vetus", "vigilans", "vilis", "violentus", "vitiosus", "vivax"};
  // compare calls this only after the kIrregular table has no match, so irregular adjectives do
  // not need to be listed here.
  return std::binary_search(std::begin(kWords), std::end(kWords), std::string_view(w));
}

// Comparing adjectives without an adverb of their own in classical use (or
// with one of another shape: tuto, raro, sero, crebro).
bool withoutAdverb(const std::string& w) {
  // compare still fills the comparative and superlative for these words, but returns before
  // setting any of the three adverb slots.
  return among(w, {"capax", "edax", "rapax", "vivax", "mendax", "ferax", "perspicax", "verax", "iners", "celeber",
                   "sacer", "pinguis", "rudis", "tristis", "amens", "uber", "locuples", "illustris", "grandis",
                   "mitis", "vilis", "fragilis", "fertilis", "nobilis", "agilis", "docilis", "albus", "niger",
                   "caecus", "calidus", "notus", "serus", "tutus", "rarus", "creber", "vanus", "contentus",
                   "acceptus", "iratus", "munitus", "honoratus", "reconditus", "maestus", "torridus", "spissus",
                   "celsus", "excelsus", "frugalis", "immodicus", "imbecillus", "vegetus", "trux", "taeter",
                   "teter", "lascivus", "praeclarus", "sublimis", "magnanimus", "mobilis", "concors",
                   "misericors", "saluber", "salubris", "procerus", "opulentus", "gracilis", "horribilis",
                   "tolerabilis", "fidus", "crudus", "famosus", "robustus", "serenus", "siccus", "diuturnus",
                   "fecundus", "rapidus", "vividus", "valens", "incertus", "proclivis", "memorabilis"});
}

// Superlatives in -limus.
bool limusSuperlative(const std::string& w) {
  // compare builds these superlatives as stem + "lim": "simil" gives "simillim", hence
  // "simillimus". "facilis" and "difficilis" are matched first by kIrregular, so this rule is not
  // used for them.
  return among(w, {"facilis", "difficilis", "similis", "dissimilis", "gracilis", "humilis"});
}

// Each non-null field is copied into its slot by compare; a nullptr leaves the slot empty, so that
// form is not produced.
struct Irregular {
  const char* positive;
  const char* comp;    // comparative stem before -or
  const char* comp2;
  const char* sup;     // superlative stem
  const char* sup2;
  // For example, "magnus" has all three as nullptr and therefore gets no adverbs at all.
  const char* adv[3];  // positive, comparative, superlative adverb (nullptr: none)
};

// compare searches this table linearly by positive headword before the rules. A match returns at
// once, so comparing(), withoutAdverb() and the rule-built stems never apply to these words.
const Irregular kIrregular[] = {
    {"bonus", "meli", nullptr, "optim", nullptr, {"bene", "melius", "optime"}},
    {"malus", "pej", nullptr, "pessim", nullptr, {"male", "pejus", "pessime"}},
    {"magnus", "maj", nullptr, "maxim", nullptr, {nullptr, nullptr, nullptr}},
    {"parvus", "min", nullptr, "minim", nullptr, {nullptr, nullptr, nullptr}},
    {"superus", "superi", nullptr, "summ", "suprem", {nullptr, nullptr, nullptr}},
    {"inferus", "inferi", nullptr, "infim", "im", {nullptr, nullptr, nullptr}},
    {"exterus", "exteri", nullptr, "extrem", "extim", {nullptr, nullptr, nullptr}},
    {"posterus", "posteri", nullptr, "postrem", nullptr, {nullptr, nullptr, nullptr}},
    {"dives", "diviti", "diti", "divitissim", "ditissim", {nullptr, nullptr, nullptr}},
    {"vetus", nullptr, nullptr, "veterrim", nullptr, {nullptr, nullptr, nullptr}},
    {"facilis", "facili", nullptr, "facillim", nullptr, {"facile", "facilius", "facillime"}},
    {"difficilis", "difficili", nullptr, "difficillim", nullptr, {"difficulter", "difficilius", "difficillime"}},
    {"multus", nullptr, nullptr, "plurim", nullptr, {nullptr, nullptr, nullptr}},
    {"novus", nullptr, nullptr, "novissim", nullptr, {nullptr, nullptr, "novissime"}},
    {"propinquus", "propi", nullptr, "proxim", nullptr, {nullptr, nullptr, nullptr}},
    {"magnificus", "magnificenti", nullptr, "magnificentissim", nullptr,
     {"magnifice", "magnificentius", "magnificentissime"}},
    {"munificus", "munificenti", nullptr, "munificentissim", nullptr, {"munifice", nullptr, nullptr}},
    {"beneficus", "beneficenti", nullptr, "beneficentissim", nullptr, {nullptr, nullptr, nullptr}},
    {"maledicus", "maledicenti", nullptr, "maledicentissim", nullptr, {"maledice", nullptr, nullptr}},
    {"benevolus", "benevolenti", nullptr, "benevolentissim", nullptr, {"benevole", nullptr, nullptr}},
};

// Superlatives that the dictionary lists as entries of their own.
bool superlativeHead(const std::string& w) {
  // parse12 acts on this only for heads that also end in "us"; then the stem goes to kSup alone
  // and no positive forms are given.
  if (endsWith(w, "issimus") || endsWith(w, "errimus") || endsWith(w, "illimus")) return true;
  return among(w, {"maximus", "maxumus", "minimus", "optimus", "optumus", "pessimus", "pessumus", "plurimus",
                   "summus", "supremus", "infimus", "imus", "extremus", "extimus", "extumus", "intimus",
                   "postremus", "ultimus", "proximus", "proxumus", "citimus"});
}

// Adjectives in -us, -a, -um with genitive -ius, dative -i.
bool pronominal(const std::string& w) {
  // parse12 gives these words genitive stem + "ius" and dative stem + "i" through pronominalForms,
  // and skips comparison for them.
  return among(w, {"unus", "solus", "totus", "ullus", "nullus", "alius", "alter", "uter", "neuter", "alteruter"});
}

// Numerals declined as adjectives: ordinals, distributives, the hundreds.
bool ordinalOrCardinal(const std::string& w) {
  // Both the fixed list and the suffix tests count: "ducenti" is caught by its "centi" ending,
  // which sets Kind::Numeral in parse12.
  return among(w, {"unus", "primus", "secundus", "tertius", "quartus", "quintus", "sextus", "septimus", "octavus",
                   "nonus", "decimus", "decumus", "undecimus", "undecumus", "duodecimus", "duodecumus", "bini",
                   "terni", "trini", "quaterni", "quini", "seni", "septeni", "octoni", "noveni", "deni",
                   "singuli", "centeni", "milleni", "ambo"}) ||
         endsWith(w, "esimus") || endsWith(w, "ensimus") || endsWith(w, "centi") || endsWith(w, "genti");
}

// Possessives that nobody addresses: no vocative.
bool withoutVocative(const Tag& t) { return t.kase != Case::Voc; }

// One-ending adjectives of persons (dives, pauper, memor) have no neuter
// plural in the nominative and accusative.
bool withoutNeuterPlural(const Tag& t) {
  // Only positive neuter plural nominative, accusative and vocative are rejected; the other neuter
  // plural cases and all comparative and superlative forms are kept.
  return !(t.degree == Degree::Positive && t.gender == Gender::N && t.number == Number::Pl &&
           (t.kase == Case::Nom || t.kase == Case::Acc || t.kase == Case::Voc));
}

// A written form is whole when it starts like the headword ("pulchra" of
// "pulcher", "acris" of "acer"); the endings of adjectives ("a", "era", "is",
// "eris") never do.
bool startsLike(const std::string& form, const std::string& head) {
  // "pulchra" against "pulcher" matches on "pu" and counts as whole; "era" against "liber"
  // compares "er" with "li" and does not.
  return form.size() >= 3 && head.size() >= 2 && form.compare(0, 2, head, 0, 2) == 0;
}

// The kind starts as Adjective; parse12 and parse3 may change it to Numeral or Pronoun afterwards.
Lexeme newAdjective(const std::string& head, const InflectionClass* cls) {
  Lexeme lx;
  lx.kind = Kind::Adjective;
  lx.headword = head;
  lx.cls = cls;
  lx.stems.assign(kSlots, std::nullopt);
  lx.layout = adjectiveLayout;
  return lx;
}

// Comparison and adverbs of a positive adjective by the rules, or by the table.
void compare(Lexeme& lx, const std::string& head, const std::string& stem, bool third) {
  // The table is checked first; a matching entry fills only its non-null slots and ends the
  // function.
  for (const Irregular& irr : kIrregular) {
    if (head != irr.positive) continue;
    if (irr.comp) lx.stems[kComp] = std::string(irr.comp);
    if (irr.comp2) lx.stems[kComp2] = std::string(irr.comp2);
    if (irr.sup) lx.stems[kSup] = std::string(irr.sup);
    if (irr.sup2) lx.stems[kSup2] = std::string(irr.sup2);
    if (irr.adv[0]) lx.stems[kAdvPos] = std::string(irr.adv[0]);
    if (irr.adv[1]) lx.stems[kAdvComp] = std::string(irr.adv[1]);
    if (irr.adv[2]) lx.stems[kAdvSup] = std::string(irr.adv[2]);
    return;
  }
  // Adjectives missing from the comparing list keep no degrees and no adverbs.
  if (!comparing(head)) return;
  // Every regular comparative stem is the positive stem + "i": "alt" gives "alti", declined as
  // "altior", "altius".
  lx.stems[kComp] = stem + "i";
  // For -er heads the superlative is built on the headword: "acer" + "rim" gives "acerrim", and
  // "pulcher" gives "pulcherrim".
  if (endsWith(head, "er")) lx.stems[kSup] = head + "rim";
  else if (limusSuperlative(head)) lx.stems[kSup] = stem + "lim";
  else lx.stems[kSup] = stem + "issim";
  // The comparative and superlative are already set, so these words keep their degrees and lose
  // only the adverbs.
  if (withoutAdverb(head)) return;
  std::string adv;
  // For the 1st/2nd declension "violent" (longer than 4 and ending "lent") gives "violenter", and
  // "alt" gives "alte". For the 3rd, "prudent" gives "prudenter" and "fort" gives "fortiter".
  if (!third) adv = endsWith(stem, "lent") && stem.size() > 4 ? stem + "er" : stem + "e";   // violenter, luculenter
  else if (endsWith(stem, "nt") || head == "sollers") adv = stem + "er";
  else if (head == "audax") adv = "audacter";
  else adv = stem + "iter";
  // The positive adverb goes to kAdvPos whichever branch above built it.
  lx.stems[kAdvPos] = adv;
  // The comparative adverb equals the neuter comparative: "fort" + "ius" gives "fortius".
  lx.stems[kAdvComp] = stem + "ius";
  // kSup was set on every path above, so the dereference has a value: "fortissim" + "e" gives
  // "fortissime".
  lx.stems[kAdvSup] = *lx.stems[kSup] + "e";
}

// Genitive -ius and dative -i in every gender; no vocative.
void pronominalForms(Lexeme& lx, const std::string& stem, const std::string& gen) {
  // For each gender the regular genitive, dative and vocative singular are marked replaced. Only a
  // genitive and a dative are added back ("totius", "toti"), so the vocative singular disappears.
  for (Gender g : kGenders) {
    for (Case c : {Case::Gen, Case::Dat, Case::Voc}) lx.replaced.push_back(adjTag(c, Number::Sg, g, Degree::Positive));
    lx.extra.push_back({gen, adjTag(Case::Gen, Number::Sg, g, Degree::Positive)});
    lx.extra.push_back({stem + "i", adjTag(Case::Dat, Number::Sg, g, Degree::Positive)});
  }
  // The plural vocatives are replaced with nothing added, so these words have no vocative in
  // either number.
  for (Gender g : kGenders) lx.replaced.push_back(adjTag(Case::Voc, Number::Pl, g, Degree::Positive));
}

// plus, pluris and plures, plura: the comparative of multus, also an entry of its own.
void addPlusForms(Lexeme& lx) {
  // The singular has only neuter nominative, genitive, accusative and ablative, with no dative and
  // no vocative.
  const Degree d = Degree::Comparative;
  lx.extra.push_back({"plus", adjTag(Case::Nom, Number::Sg, Gender::N, d)});
  lx.extra.push_back({"pluris", adjTag(Case::Gen, Number::Sg, Gender::N, d)});
  lx.extra.push_back({"plus", adjTag(Case::Acc, Number::Sg, Gender::N, d)});
  lx.extra.push_back({"plure", adjTag(Case::Abl, Number::Sg, Gender::N, d)});
  for (Gender g : kGenders) {
    const bool n = g == Gender::N;
    // Five entries line up with the first five of kCases, so no plural vocative is added.
    const char* pl[] = {n ? "plura" : "plures", "plurium", "pluribus", n ? "plura" : "plures", "pluribus"};
    for (int i = 0; i < 5; ++i) lx.extra.push_back({pl[i], adjTag(kCases[i], Number::Pl, g, d)});
  }
}

// "magnus, a, um", "liber, era, erum", "pulcher, pulchra, pulchrum", "ducenti, ae, a".
bool parse12(const std::vector<std::string>& p, std::vector<Lexeme>& out) {
  // Callers pass exactly three parts: parseAdjective sends only three-part entries here, including
  // its rewritten "alius".
  const std::string& head = p[0];
  // plural only: "ducenti, ae, a", "bini, ae, a"
  if (endsWith(head, "i") && p[1] == "ae" && p[2] == "a") {
    // "ducenti" loses its final "i" to give the stem "ducent", which kAdj12's plural rows then
    // extend ("ducentae", "ducentorum").
    std::string stem = head.substr(0, head.size() - 1);
    if (stem.empty()) return false;
    Lexeme lx = newAdjective(head, &kAdj12);
    // A plural-only entry is never compared: no comparison slot is set on this path.
    lx.kind = ordinalOrCardinal(head) ? Kind::Numeral : Kind::Adjective;
    lx.stems[kStem] = stem;
    lx.accepts = pluralOnly;
    out.push_back(std::move(lx));
    return true;
  }
  std::string stem;
  // The regular pattern: "magnus" gives the stem "magn".
  if (endsWith(head, "us") && p[1] == "a" && p[2] == "um") {
    stem = head.substr(0, head.size() - 2);
  } else {
    // the feminine whole or from the last vowel ("era"), or from its first
    // consonant ("gra" of aeger)
    std::string fem = p[1], neu = p[2];
    // Any other three-part entry must still end in -a and -um, otherwise the entry is rejected as
    // a 1st/2nd declension adjective.
    if (!endsWith(fem, "a") || !endsWith(neu, "um")) return false;
    // A feminine starting with a consonant and not with the head's first two letters is taken as a
    // tail of the head: for "aeger, gra", rfind('g') is 2, giving "ae" + "gra" = "aegra". A match
    // at position 0 is rejected.
    if (!isVowel(fem[0]) && !(fem.size() >= 2 && fem.compare(0, 2, head, 0, 2) == 0)) {
      std::size_t pos = head.rfind(fem[0]);
      if (pos == std::string::npos || pos == 0) return false;
      fem = head.substr(0, pos) + fem;
    } else if (!startsLike(fem, head)) {
      fem = wholeForm(head, fem);
    }
    // The stem is the full feminine minus its "a": "libera" gives "liber", "aegra" gives "aegr",
    // "pulchra" gives "pulchr".
    stem = fem.substr(0, fem.size() - 1);
    // A rebuilt feminine that does not begin like the head means the parts do not belong together.
    if (stem.empty() || fem[0] != head[0]) return false;
    // A neuter that starts with the head's first two letters is taken as whole; otherwise it is
    // assumed to be stem + "um", so only a whole neuter can fail the check below.
    const std::string neuWhole = neu.size() >= 2 && neu.compare(0, 2, head, 0, 2) == 0 ? neu : stem + "um";
    if (neuWhole != stem + "um") return false;
  }
  if (stem.empty()) return false;
  // Computed before newAdjective so the choice between pronominalForms and compare below depends
  // on the headword only.
  const bool pron = pronominal(head);
  Lexeme lx = newAdjective(head, &kAdj12);
  if (ordinalOrCardinal(head)) lx.kind = Kind::Numeral;
  // These possessives become pronouns, so the Kind check at the compare branch skips comparison
  // for them.
  if (among(head, {"meus", "tuus", "suus", "noster", "vester", "voster"})) lx.kind = Kind::Pronoun;

  // A superlative headword ("optimus") fills only kSup with its stem, so only superlative rows
  // give forms.
  if (superlativeHead(head) && endsWith(head, "us")) {
    lx.stems[kSup] = stem;
    out.push_back(std::move(lx));
    return true;
  }
  lx.stems[kStem] = stem;
  lx.stems[kNomM] = head;
  // -us heads take stem + "e" ("magne"); -er heads use the nominative itself ("pulcher").
  lx.stems[kVocM] = endsWith(head, "us") ? stem + "e" : head;
  if (head == "meus") lx.stems[kVocM] = std::string("mi");
  // meus keeps its vocative ("mi"); the other possessives listed here lose every vocative cell
  // through the filter.
  if (among(head, {"tuus", "suus", "vester", "voster"})) lx.accepts = withoutVocative;
  if (pron) {
    // "solus" gives "solius"; for "alius" this rule would give "aliius", hence the override below.
    std::string gen = stem + "ius";
    if (head == "alius") {
      gen = "alius";
      // the neuter aliud
      for (Case c : {Case::Nom, Case::Acc}) {
        lx.replaced.push_back(adjTag(c, Number::Sg, Gender::N, Degree::Positive));
        lx.extra.push_back({"aliud", adjTag(c, Number::Sg, Gender::N, Degree::Positive)});
      }
    }
    pronominalForms(lx, stem, gen);
    // pronominalForms does not touch the kind, so unus is set as a numeral here.
    if (head == "unus") lx.kind = Kind::Numeral;
  } else if (lx.kind == Kind::Adjective) {
    compare(lx, head, stem, false);
  }
  // multus also keeps the superlative "plurim" from kIrregular; the plus forms are added on top as
  // the comparative.
  if (head == "multus") {
    // the comparative is the neuter noun plus and the plural plures
    addPlusForms(lx);
  }
  out.push_back(std::move(lx));
  return true;
}

// "fortis, e", "acer, acris, acre", "celer, eris, ere", "felix, icis", "interior, ius".
bool parse3(const std::vector<std::string>& p, std::vector<Lexeme>& out) {
  const std::string& head = p[0];
  // "interior, ius": dropping "or" gives the comparative stem "interi", so the comparative rows
  // produce "interior" and "interius", and no positive is given.
  if (p.size() == 2 && endsWith(head, "ior") && p[1] == "ius") {
    // a comparative without positive
    Lexeme lx = newAdjective(head, &kAdj3I);
    lx.stems[kComp] = head.substr(0, head.size() - 2);
    out.push_back(std::move(lx));
    return true;
  }
  if (p.size() == 2 && head == "plus" && p[1] == "pluris") {
    // Only the forms from addPlusForms exist; no stem slot is filled.
    Lexeme lx = newAdjective(head, &kAdj3I);
    addPlusForms(lx);
    out.push_back(std::move(lx));
    return true;
  }
  std::string stem, nomF, nomN;
  // "fortis, e" gives stem "fort", feminine "fortis" and neuter "forte".
  if (p.size() == 2 && endsWith(head, "is") && p[1] == "e") {
    stem = head.substr(0, head.size() - 2);
    nomF = head;
    nomN = stem + "e";
  } else if (p.size() == 3 && endsWith(head, "er")) {
    // "acris" already starts like "acer" and is kept; "eris" of "celer" is rebuilt by wholeForm
    // into "celeris".
    nomF = startsLike(p[1], head) ? p[1] : wholeForm(head, p[1]);
    nomN = startsLike(p[2], head) ? p[2] : wholeForm(head, p[2]);
    if (!endsWith(nomF, "is") || !endsWith(nomN, "e")) return false;
    stem = nomF.substr(0, nomF.size() - 2);
    // The neuter must equal stem + "e": "acr" + "e" = "acre", "celer" + "e" = "celere".
    if (nomN != stem + "e") return false;
  } else if (p.size() == 2 && endsWith(p[1], "is") && p[1] != "is") {
    const std::string gen = wholeForm(head, p[1]);
    if (gen.empty() || gen[0] != head[0]) return false;
    stem = gen.substr(0, gen.size() - 2);
    nomF = head;
    nomN = head;
  } else {
    return false;
  }
  // Guards the cases where the stripped head or genitive left nothing.
  if (stem.empty()) return false;
  const bool consonant = consonantAdjective(head);
  Lexeme lx = newAdjective(head, consonant ? &kAdj3C : &kAdj3I);
  lx.stems[kStem] = stem;
  lx.stems[kNomM] = head;
  lx.stems[kNomF] = nomF;
  lx.stems[kNomN] = nomN;
  // vetus is a consonant adjective but keeps its neuter plural nominative and accusative, so it
  // gets no filter.
  if (consonant && head != "vetus") lx.accepts = withoutNeuterPlural;
  if (among(head, {"qualis", "talis", "nostras", "vestras"})) lx.kind = Kind::Pronoun;
  // compare runs whatever the kind; pronouns such as qualis get degrees only if kIrregular or the
  // comparing list name them.
  compare(lx, head, stem, true);
  out.push_back(std::move(lx));
  return true;
}

}  // namespace

bool parseAdjective(const std::vector<std::string>& parts, std::vector<Lexeme>& out) {
  // Only two- or three-part entries are adjectives; anything else is rejected before any parser
  // runs.
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (const std::string& p : parts)
    if (!isWord(p)) return false;
  // "aliud" does not end in "um", so this entry is rewritten into the regular pattern; parse12
  // then supplies "aliud" itself.
  if (parts[0] == "alius" && parts.size() == 3 && parts[1] == "alia" && parts[2] == "aliud")
    return parse12({"alius", "a", "um"}, out);
  // Three parts ending in -a and -um go to the 1st/2nd parser, whether the feminine is written
  // whole or as an ending.
  if (parts.size() == 3 && endsWith(parts[2], "um") && endsWith(parts[1], "a")) return parse12(parts, out);
  // Plural-only entries ("bini, ae, a") fail the test above because the last part is "a", so they
  // are routed here explicitly.
  if (parts.size() == 3 && parts[1] == "ae" && parts[2] == "a") return parse12(parts, out);
  // What remains (two parts, or three parts of an -er adjective of the 3rd declension) is tried by
  // parse3, which rejects anything it cannot read.
  return parse3(parts, out);
}

}  // namespace quelmo::morph::nominal
