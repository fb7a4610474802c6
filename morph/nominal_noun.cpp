// Nouns: the five declensions, i-stems, plural-only and indeclinable nouns,
// the irregular ones, and the locative of the towns and of domus, humus, rus.
#include <algorithm>
#include <cstring>

#include "morph/nominal_internal.h"

namespace quelmo::morph::nominal {

namespace {

// Slot 0 is the stem of the oblique cases, slot 1 the nominative as written.
// clang-format off
// The endings carry their long vowels; "^" lengthens the stem's last vowel
// (fīlī), "*" writes ē after a vowel and e after a consonant (diēī, reī).
const char* const kDecl1Cells[12] = {"=1", "ae", "ae", "am", "ā", "=1", "ae", "ārum", "īs", "ās", "īs", "ae"};
const char* const kDecl2UsCells[12] = {"=1", "ī", "ō", "um", "ō", "e", "ī", "ōrum", "īs", "ōs", "īs", "ī"};
const char* const kDecl2ErCells[12] = {"=1", "ī", "ō", "um", "ō", "=1", "ī", "ōrum", "īs", "ōs", "īs", "ī"};
const char* const kDecl2IusCells[12] = {"=1", "ī", "ō", "um", "ō", "^", "ī", "ōrum", "īs", "ōs", "īs", "ī"};
const char* const kDecl2NCells[12] = {"=1", "ī", "ō", "=1", "ō", "=1", "a", "ōrum", "īs", "a", "īs", "a"};
const char* const kDecl3Cells[12] = {"=1", "is", "ī", "em", "e", "=1", "ēs", "um", "ibus", "ēs", "ibus", "ēs"};
const char* const kDecl3ICells[12] = {"=1", "is", "ī", "em", "e", "=1", "ēs", "ium", "ibus", "ēs", "ibus", "ēs"};
const char* const kDecl3PureICells[12] = {"=1", "is", "ī", "im", "ī", "=1", "ēs", "ium", "ibus", "ēs", "ibus", "ēs"};
const char* const kDecl3NCells[12] = {"=1", "is", "ī", "=1", "e", "=1", "a", "um", "ibus", "a", "ibus", "a"};
const char* const kDecl3NICells[12] = {"=1", "is", "ī", "=1", "ī", "=1", "ia", "ium", "ibus", "ia", "ibus", "ia"};
const char* const kDecl4Cells[12] = {"=1", "ūs", "uī", "um", "ū", "=1", "ūs", "uum", "ibus", "ūs", "ibus", "ūs"};
const char* const kDecl4NCells[12] = {"=1", "ūs", "ū", "=1", "ū", "=1", "ua", "uum", "ibus", "ua", "ibus", "ua"};
const char* const kDecl5Cells[12] = {"=1", "*eī", "*eī", "em", "ē", "=1", "ēs", "ērum", "ēbus", "ēs", "ēbus", "ēs"};
// clang-format on

const InflectionClass kDecl1 = makeClass("1st declension", {nounRows(kDecl1Cells)});
const InflectionClass kDecl2Us = makeClass("2nd declension, -us", {nounRows(kDecl2UsCells)});
const InflectionClass kDecl2Er = makeClass("2nd declension, -er", {nounRows(kDecl2ErCells)});
const InflectionClass kDecl2Ius = makeClass("2nd declension, -ius", {nounRows(kDecl2IusCells)});
const InflectionClass kDecl2N = makeClass("2nd declension, neuter", {nounRows(kDecl2NCells)});
const InflectionClass kDecl3 = makeClass("3rd declension", {nounRows(kDecl3Cells)});
const InflectionClass kDecl3I = makeClass("3rd declension, i-stem", {nounRows(kDecl3ICells)});
const InflectionClass kDecl3PureI = makeClass("3rd declension, -im", {nounRows(kDecl3PureICells)});
const InflectionClass kDecl3N = makeClass("3rd declension, neuter", {nounRows(kDecl3NCells)});
const InflectionClass kDecl3NI = makeClass("3rd declension, neuter i-stem", {nounRows(kDecl3NICells)});
const InflectionClass kDecl4 = makeClass("4th declension", {nounRows(kDecl4Cells)});
const InflectionClass kDecl4N = makeClass("4th declension, neuter", {nounRows(kDecl4NCells)});
const InflectionClass kDecl5 = makeClass("5th declension", {nounRows(kDecl5Cells)});

bool among(std::string_view word, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* w) { return word == w; });
}

// Towns (and small islands) that the dictionary holds and that take a locative.
bool isTown(std::string_view w) {
  return among(w, {"Roma", "Capua", "Alexandria", "Ardea", "Alesia", "Genava", "Gergovia", "Lutetia", "Mantua",
                   "Massilia", "Nola", "Numantia", "Ravenna", "Smyrna", "Sparta", "Troja", "Utica", "Verona",
                   "Ostia", "Athenae", "Capreae", "Cumae", "Cyrenae", "Formiae", "Mycenae", "Syracusae", "Thebae",
                   "Corinthus", "Ephesus", "Miletus", "Rhodus", "Antium", "Arpinum", "Brundisium", "Clusium",
                   "Lavinium", "Mediolanum", "Patavium", "Saguntum", "Tarentum", "Tusculum", "Avaricum",
                   "Londinium", "Pergamum", "Ilium", "Delphi", "Gabii", "Philippi", "Puteoli", "Tarquinii", "Veji",
                   "Carthago", "Tibur", "Babylon", "Lacedaemon", "Sulmo", "Vesontio", "Praeneste", "Bibracte",
                   "Gades"});
}

// Masculine and feminine parisyllables that keep the consonant genitive plural.
bool consonantParisyllable(std::string_view w) {
  return among(w, {"canis", "juvenis", "vates", "panis", "senex", "mensis", "strues", "volucris", "apis", "sedes"});
}

// Nouns with two consonants before the ending that the general rules miss, or
// single-consonant stems with -ium, kept by name.
bool iStemByName(std::string_view w) {
  return among(w, {"caro", "imber", "venter", "linter", "uter", "os", "nix", "mus", "lis", "dos", "faux", "glis",
                   "Alpes", "Gades", "penates", "optimates", "Quirites", "Samnites", "fauces", "moenia"});
}

// Accusative -im and ablative -i.
bool pureIStem(std::string_view w) {
  return among(w, {"turris", "puppis", "securis", "sitis", "tussis", "febris", "Tiberis", "Neapolis"});
}

void finish(Lexeme& lx, const std::string& head, Gender g) {
  lx.kind = Kind::Noun;
  lx.headword = head;
  lx.gender = g;
  lx.layout = nounLayout;
}

void addExtra(Lexeme& lx, const std::string& text, Case c, Number n, bool replaces) {
  const Tag t = nounTag(c, n);
  if (replaces && std::find(lx.replaced.begin(), lx.replaced.end(), t) == lx.replaced.end())
    lx.replaced.push_back(t);
  lx.extra.push_back({text, t});
}

// The locative of a town: the genitive in the 1st and 2nd declension
// singular, the ablative in the plural, -i in the 3rd.
void addLocative(Lexeme& lx, const std::string& stem) {
  Number n = lx.accepts == pluralOnly ? Number::Pl : Number::Sg;
  std::string form;
  if (lx.cls == &kDecl1) form = stem + (n == Number::Pl ? "is" : "ae");
  else if (lx.cls == &kDecl2Us || lx.cls == &kDecl2N || lx.cls == &kDecl2Er) form = stem + (n == Number::Pl ? "is" : "i");
  else if (lx.cls == &kDecl3 || lx.cls == &kDecl3I || lx.cls == &kDecl3N || lx.cls == &kDecl3NI ||
           lx.cls == &kDecl3PureI)
    form = stem + (n == Number::Pl ? "ibus" : "i");
  if (!form.empty()) lx.extra.push_back({form, nounTag(Case::Loc, n)});
}

// "c", a noun of common gender, is masculine or feminine: no single gender.
Gender genderOf(const std::string& g) {
  return g == "m" ? Gender::M : g == "f" ? Gender::F : g == "n" ? Gender::N : Gender::None;
}

bool sameStart(std::string_view a, std::string_view b) {
  return !a.empty() && !b.empty() && (a[0] | 0x20) == (b[0] | 0x20);
}

// The nouns whose forms no rule gives.
bool irregularNoun(const std::string& nom, const std::string& gen, Gender g, std::vector<Lexeme>& out) {
  Lexeme lx;
  if (nom == "vis" && gen == "vis") {
    finish(lx, nom, g);
    const char* sg[] = {"vis", "vis", "vi", "vim", "vi", nullptr};
    const char* pl[] = {"vires", "virium", "viribus", "vires", "viribus", "vires"};
    for (int i = 0; i < 6; ++i) {
      if (sg[i]) lx.extra.push_back({sg[i], nounTag(kCases[i], Number::Sg)});
    }
    for (int i = 0; i < 6; ++i) lx.extra.push_back({pl[i], nounTag(kCases[i], Number::Pl)});
    out.push_back(std::move(lx));
    return true;
  }
  if (nom == "Juppiter" && gen == "Jovis") {
    finish(lx, nom, g);
    const char* sg[] = {"Juppiter", "Jovis", "Jovi", "Jovem", "Jove", "Juppiter"};
    for (int i = 0; i < 6; ++i) lx.extra.push_back({sg[i], nounTag(kCases[i], Number::Sg)});
    out.push_back(std::move(lx));
    return true;
  }
  if (nom == "domus" && gen == "us") {
    finish(lx, nom, g);
    lx.cls = &kDecl4;
    lx.stems = {std::string("dom"), std::string("domus")};
    // forms of the 2nd declension beside the 4th
    addExtra(lx, "domo", Case::Abl, Number::Sg, false);
    addExtra(lx, "domorum", Case::Gen, Number::Pl, false);
    addExtra(lx, "domos", Case::Acc, Number::Pl, false);
    addExtra(lx, "domi", Case::Loc, Number::Sg, false);
    out.push_back(std::move(lx));
    return true;
  }
  if (nom == "deus" && gen == "i") {
    finish(lx, nom, g);
    lx.cls = &kDecl2Us;
    lx.stems = {std::string("de"), std::string("deus")};
    addExtra(lx, "deus", Case::Voc, Number::Sg, true);
    for (const char* pl : {"di", "dii", "dei"}) {
      addExtra(lx, pl, Case::Nom, Number::Pl, true);
      addExtra(lx, pl, Case::Voc, Number::Pl, true);
    }
    for (Case c : {Case::Dat, Case::Abl})
      for (const char* pl : {"dis", "diis", "deis"}) addExtra(lx, pl, c, Number::Pl, true);
    out.push_back(std::move(lx));
    return true;
  }
  if (nom == "jusjurandum" && gen == "jurisjurandi") {
    // both parts decline: jus and the gerundive
    finish(lx, nom, g);
    const char* sg[] = {"jusjurandum", "jurisjurandi", "jurijurando", "jusjurandum", "jurejurando", "jusjurandum"};
    for (int i = 0; i < 6; ++i) lx.extra.push_back({sg[i], nounTag(kCases[i], Number::Sg)});
    for (Case c : {Case::Nom, Case::Acc}) lx.extra.push_back({"jurajuranda", nounTag(c, Number::Pl)});
    out.push_back(std::move(lx));
    return true;
  }
  if (nom == "bos" && gen == "bovis") {
    finish(lx, nom, g);
    lx.cls = &kDecl3;
    lx.stems = {std::string("bov"), std::string("bos")};
    addExtra(lx, "boum", Case::Gen, Number::Pl, true);
    for (Case c : {Case::Dat, Case::Abl}) {
      addExtra(lx, "bobus", c, Number::Pl, true);
      addExtra(lx, "bubus", c, Number::Pl, false);
    }
    out.push_back(std::move(lx));
    return true;
  }
  if (nom == "vas" && gen == "vasis") {
    finish(lx, nom, g);
    lx.cls = &kDecl3N;
    lx.stems = {std::string("vas"), std::string("vas")};
    // the plural goes by the 2nd declension
    const char* pl[] = {"vasa", "vasorum", "vasis", "vasa", "vasis", "vasa"};
    for (int i = 0; i < 6; ++i) addExtra(lx, pl[i], kCases[i], Number::Pl, true);
    out.push_back(std::move(lx));
    return true;
  }
  if (nom == "nemo" && (gen == "inis" || gen == "neminis")) {
    finish(lx, nom, g);
    lx.kind = Kind::Pronoun;
    const char* sg[] = {"nemo", "neminis", "nemini", "neminem", "nemine"};
    for (int i = 0; i < 5; ++i) lx.extra.push_back({sg[i], nounTag(kCases[i], Number::Sg)});
    out.push_back(std::move(lx));
    return true;
  }
  return false;
}

// A noun used only in the plural ("castra, orum, n"): the nominative plural
// gives the stem, the genitive the declension.
bool parsePluralNoun(const std::string& nom, const std::string& gen, Gender g, std::vector<Lexeme>& out) {
  Lexeme lx;
  finish(lx, nom, g);
  lx.accepts = pluralOnly;
  std::string stem;
  const std::string gl = lower(gen);
  auto genIs = [&](const char* ending) { return endsWith(gl, ending); };
  if (endsWith(nom, "ae") && genIs("arum")) {
    stem = nom.substr(0, nom.size() - 2);
    lx.cls = &kDecl1;
  } else if (endsWith(nom, "i") && genIs("orum") && g != Gender::N) {
    stem = nom.substr(0, nom.size() - 1);
    lx.cls = &kDecl2Us;
  } else if (endsWith(nom, "a") && genIs("orum") && g == Gender::N) {
    stem = nom.substr(0, nom.size() - 1);
    lx.cls = &kDecl2N;
  } else if (endsWith(nom, "es") && (genIs("ium") || genIs("um")) && g != Gender::N) {
    stem = nom.substr(0, nom.size() - 2);
    lx.cls = genIs("ium") ? &kDecl3I : &kDecl3;
  } else if (endsWith(nom, "ia") && (genIs("ium") || gl == "um") && g == Gender::N) {
    stem = nom.substr(0, nom.size() - 2);
    lx.cls = &kDecl3NI;
  } else if (endsWith(nom, "a") && genIs("um") && g == Gender::N) {
    stem = nom.substr(0, nom.size() - 1);
    lx.cls = &kDecl3N;
  } else if (endsWith(nom, "us") && genIs("uum") && g != Gender::N) {
    stem = nom.substr(0, nom.size() - 2);
    lx.cls = &kDecl4;
  } else {
    return false;
  }
  if (stem.empty()) return false;
  // a whole genitive must agree with the stem
  const std::size_t common = std::min(gen.size(), stem.size());
  if (gen.size() > 4 && lower(gen).compare(0, common, lower(stem), 0, common) != 0) return false;
  lx.stems = {stem, nom};
  if (isTown(nom)) addLocative(lx, stem);
  out.push_back(std::move(lx));
  return true;
}

bool parseOneNoun(const std::string& nom, const std::string& genWritten, Gender g, std::vector<Lexeme>& out) {
  if (irregularNoun(nom, genWritten, g, out)) return true;
  const std::string gl = lower(genWritten);
  if (among(gl, {"arum", "orum", "um", "ium", "uum"}) ||
      (gl.size() > 4 && (endsWith(gl, "arum") || endsWith(gl, "orum") || endsWith(gl, "ium") || endsWith(gl, "uum")) &&
       sameStart(nom, genWritten)))
    return parsePluralNoun(nom, genWritten, g, out);

  // Greek names in -eus, -ei (Orpheus, Theseus) decline partly in Greek
  if (endsWith(nom, "eus") && genWritten == "ei") return false;
  const std::string gen = wholeForm(nom, genWritten);
  if (!sameStart(nom, gen) || gen.size() < 2) return false;
  const bool proper = nom[0] >= 'A' && nom[0] <= 'Z';
  Lexeme lx;
  finish(lx, nom, g);
  std::string stem;
  auto cut = [&](std::size_t n) { stem = gen.substr(0, gen.size() - n); };

  if (endsWith(gen, "ae")) {
    if (!endsWith(nom, "a")) return false;   // Greek nouns in -es, -as, -e
    cut(2);
    lx.cls = &kDecl1;
  } else if (endsWith(gen, "ei") && endsWith(nom, "es")) {
    cut(2);
    lx.cls = &kDecl5;
    // only res and dies have every plural form; a few more have the nominative and accusative
    if (among(nom, {"spes", "acies", "facies", "species", "effigies", "series"})) {
      static const auto kSome = [](const Tag& t) {
        return t.number != Number::Pl || t.kase == Case::Nom || t.kase == Case::Acc || t.kase == Case::Voc;
      };
      lx.accepts = +kSome;
    } else if (!among(nom, {"res", "dies"})) {
      lx.accepts = singularOnly;
    }
  } else if (endsWith(gen, "i")) {
    cut(1);
    if (endsWith(nom, "um")) {
      lx.cls = &kDecl2N;
    } else if (endsWith(nom, "us") && g == Gender::N) {
      // vulgus, virus: the nominative serves as accusative; no plural
      lx.cls = &kDecl2N;
      lx.accepts = singularOnly;
    } else if (endsWith(nom, "us")) {
      const bool iusVocative = endsWith(nom, "ius") && (proper || among(nom, {"filius", "genius"}));
      lx.cls = iusVocative ? &kDecl2Ius : &kDecl2Us;
    } else if (endsWith(nom, "er") || endsWith(nom, "ir")) {
      lx.cls = &kDecl2Er;
    } else {
      return false;   // Greek -os, -on
    }
    if (g == Gender::N && lx.cls != &kDecl2N) return false;
  } else if (endsWith(gen, "us") && (endsWith(nom, "us") || endsWith(nom, "u"))) {
    cut(2);
    lx.cls = endsWith(nom, "u") ? &kDecl4N : &kDecl4;
  } else if (endsWith(gen, "is")) {
    cut(2);
    const std::string lstem = lower(stem);
    const bool twoConsonants = lstem.size() >= 2 && !isVowel(lstem[lstem.size() - 1]) && !isVowel(lstem[lstem.size() - 2]);
    if (g == Gender::N) {
      // mare, animal, exemplar, and participles used as nouns (accidens)
      const bool alAr = (endsWith(nom, "al") || endsWith(nom, "ar")) && syllables(nom) > 1 &&
                        (endsWith(gen, "alis") || endsWith(gen, "aris"));
      const bool iNeuter = (endsWith(nom, "e") || endsWith(nom, "ns") || alAr) && !among(nom, {"nectar", "jubar"});
      lx.cls = iNeuter ? &kDecl3NI : &kDecl3N;
      if (nom == "os" && gen == "ossis") addExtra(lx, "ossium", Case::Gen, Number::Pl, true);
    } else {
      const bool parisyllable = (endsWith(nom, "is") || endsWith(nom, "es")) && syllables(nom) == syllables(gen) &&
                                !consonantParisyllable(nom);
      const bool iStem = parisyllable || iStemByName(nom) ||
                         (nom != "parens" && syllables(nom) > 1 && (endsWith(nom, "ns") || endsWith(nom, "rs")) &&
                          twoConsonants) ||
                         (twoConsonants && syllables(nom) == 1);
      lx.cls = pureIStem(nom) ? &kDecl3PureI : iStem ? &kDecl3I : &kDecl3;
    }
  } else {
    return false;
  }
  if (stem.empty()) return false;
  lx.stems = {stem, nom};
  // a person's or a place's name has no plural
  if (proper && lx.accepts == nullptr) lx.accepts = singularOnly;
  if (isTown(nom)) addLocative(lx, stem);
  if (nom == "humus" && gen == "humi") lx.extra.push_back({"humi", nounTag(Case::Loc, Number::Sg)});
  if (nom == "rus" && gen == "ruris") {
    lx.extra.push_back({"ruri", nounTag(Case::Loc, Number::Sg)});
    lx.extra.push_back({"rure", nounTag(Case::Loc, Number::Sg)});
  }
  if (among(nom, {"nihilum", "nectar"})) lx.accepts = singularOnly;
  // -abus beside -is where the masculine would share the form (deis, filiis)
  if (among(nom, {"dea", "filia"}) && lx.cls == &kDecl1)
    for (Case c : {Case::Dat, Case::Abl}) lx.extra.push_back({stem + "abus", nounTag(c, Number::Pl)});
  // -ubus of a few nouns of the 4th declension
  if (among(nom, {"arcus", "lacus", "tribus", "artus", "partus", "specus", "portus", "quercus", "veru"}) &&
      (lx.cls == &kDecl4 || lx.cls == &kDecl4N)) {
    for (Case c : {Case::Dat, Case::Abl}) {
      lx.extra.push_back({stem + "ubus", nounTag(c, Number::Pl)});
      if (among(nom, {"lacus", "tribus", "artus", "quercus"})) lx.replaced.push_back(nounTag(c, Number::Pl));
    }
  }
  out.push_back(std::move(lx));
  return true;
}

// A noun of two words that both decline ("res publica, rei publicae, f",
// "Alba Longa, Albae Longae, f"): each word by itself, then joined case by case.
// A word that stays the same in the genitive (navis longa, senatus consultum)
// could be either kind, so such entries are left alone.
bool parseTwoWords(const std::string& nom, const std::string& gen, Gender g, std::vector<Lexeme>& out) {
  const std::size_t n1 = nom.find(' '), g1 = gen.find(' ');
  if (n1 == std::string::npos || g1 == std::string::npos) return false;
  if (nom.find(' ', n1 + 1) != std::string::npos || gen.find(' ', g1 + 1) != std::string::npos) return false;
  const std::string nomA = nom.substr(0, n1), nomB = nom.substr(n1 + 1);
  const std::string genA = gen.substr(0, g1), genB = gen.substr(g1 + 1);
  if (nomA == genA || nomB == genB) return false;
  std::vector<Lexeme> a, b;
  if (!parseOneNoun(nomA, genA, g, a) || !parseOneNoun(nomB, genB, g, b)) return false;
  if (a.size() != 1 || b.size() != 1) return false;
  Lexeme lx;
  finish(lx, nom, g);
  const std::vector<FullForm> formsB = generate(b[0]);
  for (const FullForm& fa : generate(a[0])) {
    if (fa.tag.kase == Case::Voc || fa.tag.kase == Case::Loc) continue;
    for (const FullForm& fb : formsB)
      if (fb.tag == fa.tag) lx.extra.push_back({fa.text + " " + fb.text, fa.tag});
  }
  if (lx.extra.empty()) return false;
  out.push_back(std::move(lx));
  return true;
}

}  // namespace

bool parseNoun(const std::vector<std::string>& parts, std::vector<Lexeme>& out) {
  const std::string& g = parts.back();
  const Gender gender = genderOf(g);
  if (parts.size() == 2) {
    // an indeclinable noun: the nominative and accusative are the headword
    const std::string& head = parts[0];
    if (head.find(' ') != std::string::npos || head.size() > 30) return false;
    Lexeme lx;
    finish(lx, head, gender);
    lx.layout = indeclinableLayout;
    lx.extra.push_back({head, nounTag(Case::Nom, Number::Sg)});
    lx.extra.push_back({head, nounTag(Case::Acc, Number::Sg)});
    out.push_back(std::move(lx));
    return true;
  }
  if (parts.size() != 3) return false;
  const std::string& nom = parts[0];
  const std::string& gen = parts[1];
  if (nom.find(' ') == std::string::npos && gen.find(' ') == std::string::npos)
    return parseOneNoun(nom, gen, gender, out);
  return parseTwoWords(nom, gen, gender, out);
}

}  // namespace quelmo::morph::nominal
