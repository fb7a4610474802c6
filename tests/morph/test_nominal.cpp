// Nouns, adjectives, pronouns and numerals through the public analyser: what a
// form is, which forms do not exist, the paradigm tables, and entries that are
// no nominal entries at all.
#include <QtTest>

#include <string>

#include "morph/analyser.h"

using quelmo::morph::Analyser;
using quelmo::morph::Section;

namespace {

// Decodes the bytes as UTF-8 with an explicit length.
QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The descriptions the analyser gives `word` as a form of the single entry `latin`.
QStringList descriptions(const QString& latin, const QString& word) {
  // A new analyser holding only this entry; the check on a.entry keeps only analyses of that
  // entry.
  Analyser analyser;
  const std::size_t entry = analyser.add(latin.toStdString());
  QStringList out;
  for (const auto& a : analyser.analyse(word.toStdString()))
    if (a.entry == entry) out << utf8(a.description);
  return out;
}

// The cell of a paradigm: section by title ("" for the first one), row by label, column by heading.
QString cell(const std::vector<Section>& sections, const QString& title, const QString& row, const QString& column) {
  // Only the first section whose title matches, or section 0 for an empty title, is searched. If
  // it lacks the column or row, a marker string is returned at once and later sections are not
  // tried.
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    if (!(title.isEmpty() ? i == 0 : utf8(s.title) == title)) continue;
    int col = -1;
    // With repeated headings, the last matching column wins, since the loop keeps overwriting col.
    for (std::size_t c = 0; c < s.columns.size(); ++c)
      if (utf8(s.columns[c]) == column) col = static_cast<int>(c);
    // The marker strings let paradigm rows expect an absent column, row or section as a plain
    // string.
    if (col < 0) return QStringLiteral("<no column>");
    for (const Section::Row& r : s.rows)
      if (utf8(r.label) == row) return utf8(r.cells.at(static_cast<std::size_t>(col)));
    return QStringLiteral("<no row>");
  }
  return QStringLiteral("<no section>");
}

}  // namespace

class TestNominal : public QObject {
  Q_OBJECT
 private slots:
  // A form and one of the descriptions it must get as a form of the entry.
  void formIs_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("description");
    // the declensions; nouns carry no gender in their description
    QTest::newRow("1st gen. pl.") << "aqua, ae, f" << "aquarum" << "род. п. мн. ч.";
    QTest::newRow("2nd voc. -e") << "servus, i, m" << "serve" << "зв. п. ед. ч.";
    QTest::newRow("puer: voc. = nom.") << "puer, pueri, m" << "puer" << "зв. п. ед. ч.";
    // The stem comes from the genitive agri, so the plural is agros, not ageros.
    QTest::newRow("ager drops the e") << "ager, agri, m" << "agros" << "вин. п. мн. ч.";
    QTest::newRow("filius: voc. fili") << "filius, i, m" << "fili" << "зв. п. ед. ч.";
    QTest::newRow("filius: gen. filii") << "filius, i, m" << "filii" << "род. п. ед. ч.";
    QTest::newRow("2nd neuter pl.") << "bellum, i, n" << "bella" << "вин. п. мн. ч.";
    QTest::newRow("3rd, whole genitive") << "rex, regis, m" << "regibus" << "дат. п. мн. ч.";
    QTest::newRow("3rd neuter") << "corpus, oris, n" << "corpora" << "вин. п. мн. ч.";
    // The genitive ending replaces the nominative from its last vowel: hom-o with -inis gives
    // hominis, and so hominem.
    QTest::newRow("genitive from the last vowel") << "homo, inis, m" << "hominem" << "вин. п. ед. ч.";
    QTest::newRow("-er with the e dropped") << "frater, atris, m" << "fratris" << "род. п. ед. ч.";
    QTest::newRow("magister, istri") << "magister, istri, m" << "magistro" << "дат. п. ед. ч.";
    // The whole genitive itineris is given, so the stem is itiner- and the ablative itinere.
    QTest::newRow("iter, itineris") << "iter, itineris, n" << "itinere" << "абл. ед. ч.";
    // With no gender given, the entry is treated like an adjective, so the description carries "м.
    // р.".
    QTest::newRow("animans, antis") << "animans, antis" << "animantis" << "род. п. ед. ч. м. р.";
    // The genitive plural in -ium is expected for the same-syllable civis, for urbs and nox, which
    // end in two consonants, and for cliens in -ns. parens, pater and os, oris are expected with
    // -um.
    QTest::newRow("parisyllable i-stem") << "civis, is, c" << "civium" << "род. п. мн. ч.";
    QTest::newRow("urbs: two consonants") << "urbs, urbis, f" << "urbium" << "род. п. мн. ч.";
    QTest::newRow("nox: two consonants") << "nox, noctis, f" << "noctium" << "род. п. мн. ч.";
    QTest::newRow("cliens: -ns, -ium") << "cliens, entis, m" << "clientium" << "род. п. мн. ч.";
    QTest::newRow("parens: parentum") << "parens, entis, c" << "parentum" << "род. п. мн. ч.";
    QTest::newRow("os, ossis: ossium") << "os, ossis, n" << "ossium" << "род. п. мн. ч.";
    // os, ossis and os, oris share a nominative; the genitive decides the stem and which plural is
    // made.
    QTest::newRow("os, oris: consonant stem") << "os, oris, n" << "ora" << "им. п. мн. ч.";
    QTest::newRow("pater: consonant stem") << "pater, patris, m" << "patrum" << "род. п. мн. ч.";
    // Neuters in -e and -al take -i in the ablative, -ia in the plural and -ium in the genitive
    // plural.
    QTest::newRow("mare: abl. -i") << "mare, is, n" << "mari" << "абл. ед. ч.";
    QTest::newRow("mare: gen. pl. -ium") << "mare, is, n" << "marium" << "род. п. мн. ч.";
    QTest::newRow("animal: -ia") << "animal, alis, n" << "animalia" << "им. п. мн. ч.";
    QTest::newRow("turris: acc. -im") << "turris, is, f" << "turrim" << "вин. п. ед. ч.";
    QTest::newRow("4th gen. pl.") << "fructus, us, m" << "fructuum" << "род. п. мн. ч.";
    QTest::newRow("4th neuter") << "cornu, us, n" << "cornua" << "им. п. мн. ч.";
    // filiabus and lacubus are special dative-ablative plurals, expected alongside the regular
    // forms.
    QTest::newRow("filia: filiabus") << "filia, ae, f" << "filiabus" << "дат. п. мн. ч.";
    QTest::newRow("lacus: lacubus") << "lacus, us, m" << "lacubus" << "абл. мн. ч.";
    QTest::newRow("5th gen. pl.") << "res, rei, f" << "rerum" << "род. п. мн. ч.";
    QTest::newRow("dies: gen. sg.") << "dies, ei, m" << "diei" << "род. п. ед. ч.";
    QTest::newRow("plural only, 2nd") << "castra, orum, n" << "castris" << "абл. мн. ч.";
    QTest::newRow("plural only, 3rd -ium") << "moenia, ium, n" << "moenium" << "род. п. мн. ч.";
    // Two parts, a word and a gender, make an indeclinable noun whose one form is still described
    // as a case.
    QTest::newRow("indeclinable") << "fas, n" << "fas" << "им. п. ед. ч.";
    // irregular nouns
    QTest::newRow("domus: 2nd-decl. abl.") << "domus, us, f" << "domo" << "абл. ед. ч.";
    QTest::newRow("domus: acc. pl. domos") << "domus, us, f" << "domos" << "вин. п. мн. ч.";
    QTest::newRow("vis: acc.") << "vis, vis, f" << "vim" << "вин. п. ед. ч.";
    QTest::newRow("vis: plural vires") << "vis, vis, f" << "viribus" << "дат. п. мн. ч.";
    QTest::newRow("Juppiter: Jovem") << "Juppiter, Jovis, m" << "Jovem" << "вин. п. ед. ч.";
    QTest::newRow("bos: boum") << "bos, bovis, c" << "boum" << "род. п. мн. ч.";
    QTest::newRow("bos: bubus") << "bos, bovis, c" << "bubus" << "абл. мн. ч.";
    QTest::newRow("vas: plural of the 2nd") << "vas, vasis, n" << "vasorum" << "род. п. мн. ч.";
    QTest::newRow("senex: senum") << "senex, senis, m" << "senum" << "род. п. мн. ч.";
    QTest::newRow("deus: voc. deus") << "deus, i, m" << "deus" << "зв. п. ед. ч.";
    QTest::newRow("deus: di") << "deus, i, m" << "di" << "им. п. мн. ч.";
    QTest::newRow("deus: dis") << "deus, i, m" << "dis" << "абл. мн. ч.";
    QTest::newRow("-eus, i: gen. -ei") << "aculeus, i, m" << "aculei" << "род. п. ед. ч.";
    QTest::newRow("neuter in -us") << "vulgus, i, n" << "vulgus" << "вин. п. ед. ч.";
    QTest::newRow("neuter participle noun: -ia") << "accidens, entis, n" << "accidentia" << "им. п. мн. ч.";
    QTest::newRow("omnia, um: omnibus") << "omnia, um, n" << "omnibus" << "дат. п. мн. ч.";
    // the locative
    QTest::newRow("Romae") << "Roma, ae, f" << "Romae" << "местн. п. ед. ч.";
    QTest::newRow("Athenis") << "Athenae, arum, f" << "Athenis" << "местн. п. мн. ч.";
    QTest::newRow("Corinthi") << "Corinthus, i, f" << "Corinthi" << "местн. п. ед. ч.";
    QTest::newRow("Carthagini") << "Carthago, inis, f" << "Carthagini" << "местн. п. ед. ч.";
    QTest::newRow("Tiburi") << "Tibur, uris, n" << "Tiburi" << "местн. п. ед. ч.";
    QTest::newRow("domi") << "domus, us, f" << "domi" << "местн. п. ед. ч.";
    QTest::newRow("humi") << "humus, i, f" << "humi" << "местн. п. ед. ч.";
    QTest::newRow("ruri") << "rus, ruris, n" << "ruri" << "местн. п. ед. ч.";
    // adjectives: declension, comparison, adverbs
    QTest::newRow("magnus: positive") << "magnus, a, um" << "magnae" << "дат. п. ед. ч. ж. р.";
    // magnus compares on other stems, major and maximus, rather than magnior.
    QTest::newRow("magnus: major") << "magnus, a, um" << "majoris" << "сравн. ст. род. п. ед. ч. м. р.";
    QTest::newRow("magnus: maximae") << "magnus, a, um" << "maximae" << "превосх. ст. род. п. ед. ч. ж. р.";
    // liber keeps the e in every form, while pulcher drops it after the nominative.
    QTest::newRow("liber keeps the e") << "liber, era, erum" << "liberae" << "дат. п. ед. ч. ж. р.";
    QTest::newRow("pulcher: -errimus")
        << "pulcher, pulchra, pulchrum" << "pulcherrimum" << "превосх. ст. вин. п. ед. ч. м. р.";
    // One comparative form serves masculine and feminine in the nominative singular, so pulchrior
    // also gets the feminine description.
    QTest::newRow("pulcher: comparative") << "pulcher, pulchra, pulchrum" << "pulchrior" << "сравн. ст. им. п. ед. ч. ж. р.";
    QTest::newRow("pulcher: adverb") << "pulcher, pulchra, pulchrum" << "pulchre" << "нареч.";
    QTest::newRow("acer: feminine") << "acer, acris, acre" << "acris" << "им. п. ед. ч. ж. р.";
    QTest::newRow("acer: abl. -i") << "acer, acris, acre" << "acri" << "абл. ед. ч. ср. р.";
    QTest::newRow("acer: adverb") << "acer, acris, acre" << "acriter" << "нареч.";
    QTest::newRow("acer: -errimus") << "acer, acris, acre" << "acerrima" << "превосх. ст. им. п. ед. ч. ж. р.";
    QTest::newRow("celer, eris, ere") << "celer, eris, ere" << "celeris" << "им. п. ед. ч. ж. р.";
    QTest::newRow("fortis: neuter") << "fortis, e" << "forte" << "им. п. ед. ч. ср. р.";
    QTest::newRow("fortis: adverb comp.") << "fortis, e" << "fortius" << "нареч. сравн. ст.";
    QTest::newRow("fortis: adverb sup.") << "fortis, e" << "fortissime" << "нареч. превосх. ст.";
    QTest::newRow("felix: gen. pl.") << "felix, icis" << "felicium" << "род. п. мн. ч. м. р.";
    // A one-ending adjective: the neuter accusative singular is the nominative felix.
    QTest::newRow("felix: neuter acc.") << "felix, icis" << "felix" << "вин. п. ед. ч. ср. р.";
    QTest::newRow("prudens: adverb -nter") << "prudens, entis" << "prudenter" << "нареч.";
    // facilis doubles the l in the superlative instead of taking -issimus.
    QTest::newRow("facilis: -limus") << "facilis, e" << "facillimus" << "превосх. ст. им. п. ед. ч. м. р.";
    QTest::newRow("facilis: adverb facile") << "facilis, e" << "facile" << "нареч.";
    QTest::newRow("bonus: melius") << "bonus, a, um" << "melius" << "сравн. ст. им. п. ед. ч. ср. р.";
    QTest::newRow("bonus: bene") << "bonus, a, um" << "bene" << "нареч.";
    QTest::newRow("bonus: optime") << "bonus, a, um" << "optime" << "нареч. превосх. ст.";
    QTest::newRow("malus: pejor") << "malus, a, um" << "pejorem" << "сравн. ст. вин. п. ед. ч. м. р.";
    QTest::newRow("multus: plures") << "multus, a, um" << "plures" << "сравн. ст. им. п. мн. ч. м. р.";
    QTest::newRow("superus: supremus") << "superus, a, um" << "supremi" << "превосх. ст. род. п. ед. ч. м. р.";
    QTest::newRow("vetus: veterum") << "vetus, eris" << "veterum" << "род. п. мн. ч. м. р.";
    QTest::newRow("vetus: veterrimus") << "vetus, eris" << "veterrimus" << "превосх. ст. им. п. ед. ч. м. р.";
    // An entry that is itself a comparative, with no positive behind it.
    QTest::newRow("interior: without positive") << "interior, ius" << "interioris" << "сравн. ст. род. п. ед. ч. м. р.";
    QTest::newRow("maximus: superlative entry") << "maximus, a, um" << "maximo" << "превосх. ст. дат. п. ед. ч. м. р.";
    // Adjectives in -ficus compare in -entior; formIsNot checks that magnificior is not made.
    QTest::newRow("magnificus: -entior")
        << "magnificus, a, um" << "magnificentior" << "сравн. ст. им. п. ед. ч. м. р.";
    // pronominal adjectives, possessives
    QTest::newRow("totus: dat. toti") << "totus, a, um" << "toti" << "дат. п. ед. ч. ж. р.";
    QTest::newRow("unus: gen. unius") << "unus, a, um" << "unius" << "род. п. ед. ч. ср. р.";
    QTest::newRow("alius: aliud") << "alius, alia, aliud" << "aliud" << "им. п. ед. ч. ср. р.";
    QTest::newRow("alter: alterius") << "alter, era, erum" << "alterius" << "род. п. ед. ч. м. р.";
    QTest::newRow("uter: utrius") << "uter, utra, utrum" << "utrius" << "род. п. ед. ч. ж. р.";
    QTest::newRow("meus: voc. mi") << "meus, a, um" << "mi" << "зв. п. ед. ч. м. р.";
    QTest::newRow("noster") << "noster, nostra, nostrum" << "nostrorum" << "род. п. мн. ч. м. р.";
    // pronouns
    QTest::newRow("is: ejus") << "is, ea, id" << "ejus" << "род. п. ед. ч. ж. р.";
    QTest::newRow("is: iis") << "is, ea, id" << "iis" << "дат. п. мн. ч. м. р.";
    QTest::newRow("hic: huic") << "hic, haec, hoc" << "huic" << "дат. п. ед. ч. м. р.";
    QTest::newRow("ille: illud") << "ille, illa, illud" << "illud" << "вин. п. ед. ч. ср. р.";
    QTest::newRow("idem: eorundem") << "idem, eadem, idem" << "eorundem" << "род. п. мн. ч. м. р.";
    QTest::newRow("qui: quibus") << "qui, quae, quod" << "quibus" << "дат. п. мн. ч. ср. р.";
    QTest::newRow("qui: quis") << "qui, quae, quod" << "quis" << "абл. мн. ч. ж. р.";
    QTest::newRow("quis: quid") << "quis, quid" << "quid" << "вин. п. ед. ч. ср. р.";
    QTest::newRow("quidam: quendam") << "quidam, quaedam, quoddam" << "quendam" << "вин. п. ед. ч. м. р.";
    QTest::newRow("quidam: quorundam") << "quidam, quaedam, quoddam" << "quorundam" << "род. п. мн. ч. м. р.";
    QTest::newRow("aliquis: alicui") << "aliquis, aliquid" << "alicui" << "дат. п. ед. ч. ж. р.";
    QTest::newRow("ego: mihi") << "ego, mei" << "mihi" << "дат. п. ед. ч.";
    // mecum, with the -cum joined on, is analysed as the ablative.
    QTest::newRow("ego: mecum") << "ego, mei" << "mecum" << "абл. ед. ч.";
    // Both parts decline: jus-jurandum gives jure-jurando.
    QTest::newRow("jusjurandum: both parts") << "jusjurandum, jurisjurandi, n" << "jurejurando" << "абл. ед. ч.";
    QTest::newRow("nos: nostrum") << "nos, nostri" << "nostrum" << "род. п. мн. ч.";
    QTest::newRow("sui: sese") << "sui, sibi, se" << "sese" << "вин. п.";
    QTest::newRow("nemo: neminem") << "nemo, inis, c" << "neminem" << "вин. п. ед. ч.";
    // numerals
    QTest::newRow("duo: duabus") << "duo, duae, duo" << "duabus" << "дат. п. мн. ч. ж. р.";
    QTest::newRow("tres: trium") << "tres, tria" << "trium" << "род. п. мн. ч. ср. р.";
    QTest::newRow("ducenti: plural adjective") << "ducenti, ae, a" << "ducentarum" << "род. п. мн. ч. ж. р.";
    QTest::newRow("milia: milibus") << "milia, ium, n" << "milibus" << "дат. п. мн. ч.";
  }
  void formIs() {
    QFETCH(QString, entry);
    QFETCH(QString, form);
    QFETCH(QString, description);
    const QStringList found = descriptions(entry, form);
    // The row passes if the expected description is any one of those found. The failure message
    // lists all of them.
    QVERIFY2(found.contains(description), qPrintable(form + ": " + found.join("; ")));
  }

  // Forms that do not exist: no analysis as a form of the entry, or not this one.
  void formIsNot_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    // An empty description requires no analysis at all. Otherwise only that description must be
    // absent, and other analyses of the same form may remain.
    QTest::addColumn<QString>("description");   // "" = no analysis at all
    QTest::newRow("castra has no singular") << "castra, orum, n" << "castrum" << "";
    QTest::newRow("a town's name has no plural") << "Roma, ae, f" << "Romarum" << "";
    // servi stays a form of servus in other cases; only the locative reading must be missing.
    QTest::newRow("no locative of a common noun") << "servus, i, m" << "servi" << "местн. п. ед. ч.";
    QTest::newRow("gladius: no vocative gladi") << "gladius, i, m" << "gladi" << "";
    // pater is no i-stem, so patrium is not made. nox is one, so noctum is not made either.
    QTest::newRow("pater is no i-stem") << "pater, patris, m" << "patrium" << "";
    QTest::newRow("nox is an i-stem") << "nox, noctis, f" << "noctum" << "";
    // cive must be described as the ablative only, not also the dative.
    QTest::newRow("civis: abl. cive, not a dative") << "civis, is, c" << "cive" << "дат. п. ед. ч.";
    // Adjectives in -eus, adjectives like Romanus and ordinals must produce no comparative or
    // superlative.
    QTest::newRow("idoneus does not compare") << "idoneus, a, um" << "idoneior" << "";
    QTest::newRow("Romanus does not compare") << "Romanus, a, um" << "Romanissimus" << "";
    QTest::newRow("ordinals do not compare") << "decimus, a, um" << "decimior" << "";
    QTest::newRow("pronominal: no gen. toti") << "totus, a, um" << "toti" << "род. п. ед. ч. м. р.";
    QTest::newRow("magnificus: no magnificior") << "magnificus, a, um" << "magnificior" << "";
    QTest::newRow("fortis: no adverb forter") << "fortis, e" << "forter" << "";
    QTest::newRow("dives: no neuter plural") << "dives, itis" << "divita" << "";
    QTest::newRow("ego has no plural") << "ego, mei" << "nos" << "";
    // deis is kept as a plural, with dis and diis, but must not be read as a dative singular.
    QTest::newRow("deus: no dei in the dative") << "deus, i, m" << "deis" << "дат. п. ед. ч.";
    QTest::newRow("lacus: no lacibus") << "lacus, us, m" << "lacibus" << "";
    QTest::newRow("vulgus has no plural") << "vulgus, i, n" << "vulga" << "";
  }
  void formIsNot() {
    QFETCH(QString, entry);
    QFETCH(QString, form);
    QFETCH(QString, description);
    const QStringList found = descriptions(entry, form);
    if (description.isEmpty())
      QVERIFY2(found.isEmpty(), qPrintable(form + ": " + found.join("; ")));
    else
      QVERIFY2(!found.contains(description), qPrintable(form + ": " + found.join("; ")));
  }

  // Cells of the paradigm tables.
  void paradigm_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("filius: vocative") << "filius, i, m" << "" << "зв. п." << "ед. ч." << "fili";
    // Alternative forms share one cell, joined with " / ".
    QTest::newRow("domus: two ablatives") << "domus, us, f" << "" << "абл." << "ед. ч." << "domu / domo";
    QTest::newRow("domus: locative row") << "domus, us, f" << "" << "местн. п." << "ед. ч." << "domi";
    QTest::newRow("Athenae: no singular") << "Athenae, arum, f" << "" << "им. п." << "ед. ч." << "—";
    QTest::newRow("Athenae: locative") << "Athenae, arum, f" << "" << "местн. п." << "мн. ч." << "Athenis";
    QTest::newRow("servus: no locative row") << "servus, i, m" << "" << "местн. п." << "ед. ч." << "<no row>";
    QTest::newRow("magnus: comparative section")
        << "magnus, a, um" << "Сравнительная степень" << "им. п." << "ед. ч. ср. р." << "majus";
    QTest::newRow("magnus: superlative section")
        << "magnus, a, um" << "Превосходная степень" << "абл." << "мн. ч. ж. р." << "maximis";
    QTest::newRow("fortis: positive") << "fortis, e" << "Положительная степень" << "абл." << "ед. ч. м. р." << "forti";
    // The adverb section has one column with an empty heading; its rows are the degrees.
    QTest::newRow("fortis: adverbs") << "fortis, e" << "Наречие" << "превосх. ст." << "" << "fortissime";
    QTest::newRow("idoneus: no comparative section")
        << "idoneus, a, um" << "Сравнительная степень" << "им. п." << "ед. ч. м. р." << "<no section>";
    QTest::newRow("is: plural with alternatives") << "is, ea, id" << "" << "им. п." << "мн. ч. м. р." << "ei / ii";
    QTest::newRow("ego: one number") << "ego, mei" << "" << "вин. п." << "ед. ч." << "me";
    QTest::newRow("res publica: both words")
        << "res publica, rei publicae, f" << "" << "вин. п." << "ед. ч." << "rem publicam";
    QTest::newRow("res publica: plural")
        << "res publica, rei publicae, f" << "" << "род. п." << "мн. ч." << "rerum publicarum";
    QTest::newRow("deus: three plurals") << "deus, i, m" << "" << "дат. п." << "мн. ч." << "dis / diis / deis";
    // An indeclinable entry still counts as inflecting, with a single section titled "Не
    // склоняется" whose row label and column heading are empty.
    QTest::newRow("nihil: not declined") << "nihil, n" << "Не склоняется" << "" << "" << "nihil";
  }
  void paradigm() {
    QFETCH(QString, entry);
    QFETCH(QString, section);
    QFETCH(QString, row);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    Analyser analyser;
    const std::size_t e = analyser.add(entry.toStdString());
    // Every row must inflect, nihil included, before its cell is looked up.
    QVERIFY(analyser.inflects(e));
    QCOMPARE(cell(analyser.paradigm(e), section, row, column), expected);
  }

  // Entries that are no nominal entries, or garbage typed by a user: no forms, no crash.
  void garbage_data() {
    // Each row must be refused as a nominal entry: it yields no inflection, forms or paradigm, and
    // nothing is expected to throw.
    QTest::addColumn<QByteArray>("latin");
    QTest::newRow("Cyrillic") << QByteArray("кошка");
    QTest::newRow("five parts") << QByteArray("a, b, c, d, e");
    QTest::newRow("empty genitive") << QByteArray("x, , m");
    QTest::newRow("200 letters") << QByteArray(200, 'a');
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("commas only") << QByteArray(", , ,");
    QTest::newRow("digits") << QByteArray("123, ae, f");
    QTest::newRow("unknown genitive") << QByteArray("aqua, xyz, f");
    // The genitive regis does not fit the nominative lupus, so the entry is refused rather than
    // declined on a mixed stem.
    QTest::newRow("genitive of another word") << QByteArray("lupus, regis, m");
    QTest::newRow("adverb") << QByteArray("saepe");
    // A bare word with no parts is not nominal, unlike "nihil, n" in the paradigm rows, which
    // gives a gender.
    QTest::newRow("indeclinable numeral") << QByteArray("quattuor");
    QTest::newRow("two letters") << QByteArray("a, b");
  }
  void garbage() {
    QFETCH(QByteArray, latin);
    Analyser analyser;
    // add returns an index even for a refused row, so the three checks below look at that index.
    const std::size_t e = analyser.add(latin.toStdString());
    QVERIFY(!analyser.inflects(e));
    QVERIFY(analyser.forms(e).empty());
    QVERIFY(analyser.paradigm(e).empty());
  }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestNominal)
#include "test_nominal.moc"
