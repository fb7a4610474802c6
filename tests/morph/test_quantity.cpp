// Vowel quantities and stress: the forms of each declension and conjugation
// with their long vowels, the headword lines, the rules for entries the
// quantities table does not list, and the stressed syllable.
#include <QtTest>

#include <string>

#include "morph/analyser.h"
#include "morph/quantity.h"

using namespace quelmo::morph;

namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8, so marked vowels such as ā
// in the analyser's std::string output compare equal to the fromUtf8 literals in the data rows.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The marked form an entry gives for a description.
QString formOf(const Analyser& a, std::size_t entry, const char* description) {
  // Scans the entry's forms in order and returns the first form whose description matches exactly,
  // so the description must be spelt exactly as the analyser spells it.
  for (const Form& f : a.forms(entry))
    if (f.description == description) return q(f.marked);
  return QStringLiteral("<none>");
}

}  // namespace

// Data-driven QtTest class: each slot named x_data fills a table of named rows, and slot x runs
// once per row and reads the row's columns with QFETCH.
class TestQuantity : public QObject {
  Q_OBJECT

 private slots:
  // Rules and table together, for entries of every inflection; the entries
  // are written as the dictionary writes them.
  void forms_data() {
    // The column names must equal the QFETCH names in forms(), and each row's values must be
    // streamed in this column order.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("form");
    // All four values go through fromUtf8 because the descriptions are in Cyrillic and the
    // expected forms carry macrons.
    auto row = [](const char* name, const char* entry, const char* description, const char* form) {
      QTest::newRow(name) << QString::fromUtf8(entry) << QString::fromUtf8(description) << QString::fromUtf8(form);
    };
    // nouns
    row("1st abl sg", "rosa, ae, f", "абл. ед. ч.", "rosā");
    row("1st nom sg", "rosa, ae, f", "им. п. ед. ч.", "rosa");
    row("1st gen pl", "rosa, ae, f", "род. п. мн. ч.", "rosārum");
    row("1st dat pl", "rosa, ae, f", "дат. п. мн. ч.", "rosīs");
    row("2nd gen pl", "amicus, i, m", "род. п. мн. ч.", "amīcōrum");
    row("2nd neuter", "bellum, i, n", "абл. ед. ч.", "bellō");
    // The vocative of -ius nouns contracts to a single long ī, so fīlī has no second i.
    row("2nd -ius vocative", "filius, i, m", "зв. п. ед. ч.", "fīlī");
    row("3rd stem from the genitive", "rex, regis, m", "род. п. ед. ч.", "rēgis");
    row("3rd nom pl", "rex, regis, m", "им. п. мн. ч.", "rēgēs");
    // The entries whose row names say "by rule" still expect long vowels in their suffixes, such
    // as the ō of -tiōnis and the ā of -tātem.
    row("3rd -tio -tionis by rule", "cogitatio, onis, f", "дат. п. ед. ч.", "cōgitātiōnī");
    row("3rd -tas -tatis by rule", "bonitas, atis, f", "вин. п. ед. ч.", "bonitātem");
    row("3rd i-stem neuter", "mare, is, n", "абл. ед. ч.", "marī");
    row("4th gen sg", "senatus, us, m", "род. п. ед. ч.", "senātūs");
    row("4th dat sg", "senatus, us, m", "дат. п. ед. ч.", "senātuī");
    row("5th after a vowel", "dies, ei, m", "род. п. ед. ч.", "diēī");
    row("5th after a consonant", "res, rei, f", "род. п. ед. ч.", "reī");
    // adjectives
    row("1st/2nd abl f", "magnus, a, um", "абл. ед. ч. ж. р.", "magnā");
    row("-osus by rule", "animosus, a, um", "род. п. мн. ч. м. р.", "animōsōrum");
    row("comparative", "fortis, e", "сравн. ст. род. п. ед. ч. м. р.", "fortiōris");
    row("3rd abl", "fortis, e", "абл. ед. ч. м. р.", "fortī");
    row("adverb in -e", "longus, a, um", "нареч.", "longē");
    // verbs
    row("1st imperfect", "amo, avi, atum, are", "имперф. изъяв. действ. 1 л. мн. ч.", "amābāmus");
    // amā- keeps its long ā in amābāmus but shows a short a before a final t; the joins in
    // helpers_data check the same shortening directly.
    row("1st short before t", "amo, avi, atum, are", "наст. изъяв. действ. 3 л. ед. ч.", "amat");
    row("1st perfect", "amo, avi, atum, are", "перф. изъяв. действ. 1 л. ед. ч.", "amāvī");
    row("1st participle", "amo, avi, atum, are", "прич. перф. страд. им. п. ед. ч. м. р.", "amātus");
    row("1st passive", "amo, avi, atum, are", "наст. изъяв. страд. 2 л. мн. ч.", "amāminī");
    row("1st subjunctive", "amo, avi, atum, are", "имперф. сосл. действ. 2 л. ед. ч.", "amārēs");
    row("2nd present", "moneo, ui, itum, ere", "наст. изъяв. действ. 1 л. мн. ч.", "monēmus");
    row("2nd short before nt", "moneo, ui, itum, ere", "наст. изъяв. действ. 3 л. мн. ч.", "monent");
    row("3rd future", "rego, rexi, rectum, ere", "буд. I изъяв. действ. 2 л. ед. ч.", "regēs");
    row("3rd perfect from the table", "rego, rexi, rectum, ere", "перф. изъяв. действ. 3 л. ед. ч.", "rēxit");
    row("3rd -io", "capio, cepi, captum, ere", "перф. изъяв. действ. 1 л. ед. ч.", "cēpī");
    row("4th present", "audio, ivi, itum, ire", "наст. изъяв. действ. 2 л. мн. ч.", "audītis");
    // The perfect stem audīv- keeps its v and long ī in the pluperfect, so audīveram is expected
    // rather than a contracted form.
    row("4th dropped v", "audio, ivi, itum, ire", "плюсквамперф. изъяв. действ. 1 л. ед. ч.", "audīveram");
    row("deponent", "hortor, atus sum, ari", "наст. изъяв. 3 л. ед. ч.", "hortātur");
    row("sum", "sum, fui, -, esse", "наст. сосл. 2 л. ед. ч.", "sīs");
    row("eo", "eo, ivi, itum, ire", "имперф. изъяв. действ. 1 л. ед. ч.", "ībam");
    row("fero", "fero, tuli, latum, ferre", "имперф. сосл. действ. 2 л. ед. ч.", "ferrēs");
    row("pronoun abl", "is, ea, id", "абл. ед. ч. ж. р.", "eā");
    row("pronoun gen pl", "hic, haec, hoc", "род. п. мн. ч. м. р.", "hōrum");
  }
  // Each row builds a fresh Analyser holding only its own entry, so forms of other entries cannot
  // match; add returns the index that formOf then reads.
  void forms() {
    QFETCH(QString, entry);
    QFETCH(QString, description);
    QFETCH(QString, form);
    Analyser a;
    const std::size_t e = a.add(entry.toStdString());
    // toUtf8 turns the Cyrillic description into the same UTF-8 bytes that Form::description
    // holds, so the std::string comparison in formOf can match.
    QCOMPARE(formOf(a, e, description.toUtf8().constData()), form);
  }

  // The headword line: the parts written out whole, with their long vowels.
  void headwordLine_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("line");
    QTest::newRow("1st conjugation") << "amo, avi, atum, are" << QString::fromUtf8("amō, amāvī, amātum, amāre");
    QTest::newRow("-tio by rule") << "cogitatio, onis, f" << QString::fromUtf8("cōgitātiō, cōgitātiōnis, f");
    QTest::newRow("deponent by rule") << "adhortor, atus sum, ari" << QString::fromUtf8("adhortor, adhortātus sum, adhortārī");
    QTest::newRow("-or -oris masculine") << "clangor, oris, m" << QString::fromUtf8("clangor, clangōris, m");
    // With the same -or, -oris ending, the masculine gets clangōris while the neuter keeps
    // aequoris short, so the gender letter decides which marking applies.
    QTest::newRow("-or -oris neuter stays") << "aequor, oris, n" << QString::fromUtf8("aequor, aequoris, n");
    QTest::newRow("long before ns") << "infans, antis, m" << QString::fromUtf8("īnfāns, īnfantis, m");
    // A compound of do keeps the short a of its infinitive and supine; only the first and perfect
    // parts gain a long vowel here.
    QTest::newRow("do keeps a short a") << "circumdo, circumdedi, circumdatum, circumdare"
                                        << QString::fromUtf8("circumdō, circumdedī, circumdatum, circumdare");
    // An entry with a single part and no inflection is still marked.
    QTest::newRow("without forms") << "non" << QString::fromUtf8("nōn");
    // Input that is not a Latin word must come back unchanged.
    QTest::newRow("not Latin") << "1,5" << "1,5";
  }
  // marked(e) returns the whole headword line, commas and the gender letter included.
  void headwordLine() {
    QFETCH(QString, entry);
    QFETCH(QString, line);
    Analyser a;
    const std::size_t e = a.add(entry.toStdString());
    QCOMPARE(q(a.marked(e)), line);
  }

  // Every entry of the quantities table spells the letters of its Latin value.
  void tableSpellsItsEntries_data() {
    QTest::addColumn<QString>("entry");
    for (const char* e : {"sum, fui, -, esse", "qui, quae, quod", "amicus, i, m", "rex, regis, m", "do, dedi, datum, dare"})
      QTest::newRow(e) << e;
  }
  void tableSpellsItsEntries() {
    QFETCH(QString, entry);
    // knownQuantities is looked up with the plain entry; a non-empty result is what this test
    // treats as the entry being listed.
    const std::string known = knownQuantities(entry.toStdString());
    QVERIFY2(!known.empty(), "listed in the table");
    Analyser a;
    const std::size_t e = a.add(entry.toStdString());
    // The analyser's headword line must equal the table's value exactly, so a table value whose
    // letters differ from its entry fails here.
    QCOMPARE(q(a.marked(e)), q(known));
  }

  // The enclitic column holds the length in characters of an attached enclitic ("que" is 3), or 0
  // when there is none.
  void stress_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("enclitic");
    QTest::addColumn<QString>("stressed");
    auto row = [](const char* name, const char* w, int enc, const char* s) {
      QTest::newRow(name) << QString::fromUtf8(w) << enc << QString::fromUtf8(s);
    };
    // The acute is added after the macron on the same vowel, so a stressed long ī shows both
    // marks.
    row("long penultimate", "amīcus", 0, "amī́cus");
    row("short penultimate", "dominus", 0, "dóminus");
    row("two syllables", "rosa", 0, "rósa");
    // A word of one syllable gets no stress mark.
    row("one syllable", "rēx", 0, "rēx");
    row("position", "puella", 0, "puélla");
    // x counts as two consonants, so the a of relaxō is long by position and takes the stress.
    row("x is two consonants", "relaxō", 0, "reláxō");
    // The stop and liquid br do not lengthen the e before them, so the penultimate syllable stays
    // short and the stress moves back to the first syllable.
    row("stop and liquid make no position", "tenebrae", 0, "ténebrae");
    row("diphthong", "amoenus", 0, "amóenus");
    // qu counts as one consonant, so reliquus has a short penultimate syllable and is stressed on
    // its first syllable.
    row("qu is one consonant", "reliquus", 0, "réliquus");
    // With the 3-letter enclitic counted, the stress falls on the syllable just before it,
    // whatever that syllable's length; rosáque shows it on a short one.
    row("enclitic", "virumque", 3, "virúmque");
    row("enclitic after a short syllable", "rosaque", 3, "rosáque");
    row("capital", "Rōmānus", 0, "Rōmā́nus");
  }
  // Calls stressed() with the word and the enclitic length cast to std::size_t.
  void stress() {
    QFETCH(QString, word);
    QFETCH(int, enclitic);
    QFETCH(QString, stressed);
    // the mark is a combining acute after the vowel; compared in composed form
    QCOMPARE(q(quelmo::morph::stressed(word.toStdString(), static_cast<std::size_t>(enclitic))).normalized(QString::NormalizationForm_C),
             stressed.normalized(QString::NormalizationForm_C));
  }

  // The paradigm with marks: the plain one is unchanged; the stressed one
  // keeps its columns aligned (the stress mark takes no room).
  void paradigmMarks() {
    // Renders the same paradigm three times: plain, with quantities, and with stress.
    Analyser a;
    const std::size_t e = a.add("rosa, ae, f");
    const QString plain = q(renderParadigm(a.paradigm(e)));
    const QString marked = q(renderParadigm(a.paradigm(e, Marks::Quantities)));
    const QString stressedText = q(renderParadigm(a.paradigm(e, Marks::Stress)));
    // The plain table has no macrons anywhere, checked by the absence of any ā.
    QVERIFY(plain.contains("rosarum") && !plain.contains(QString::fromUtf8("ā")));
    QVERIFY(marked.contains(QString::fromUtf8("rosārum")));
    QVERIFY(stressedText.contains(QString::fromUtf8("rosā́rum")));
    // Stripping every mark from the stressed table, with any leftover U+0301 acute removed as
    // well, must give the plain table character for character, padding included. The renderer
    // therefore pads stressed cells as if the acute took no width.
    QCOMPARE(q(demark(renderParadigm(a.paradigm(e, Marks::Stress)))).remove(QChar(0x301)), plain);
  }

  // Marked text round trip and the joins of stems and endings.
  void helpers_data() {
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("joined");
    QTest::newRow("before final m") << QString::fromUtf8("amābā") << "m" << QString::fromUtf8("amābam");
    QTest::newRow("before s") << QString::fromUtf8("amābā") << "s" << QString::fromUtf8("amābās");
    QTest::newRow("before nt") << QString::fromUtf8("amā") << "nt" << QString::fromUtf8("amant");
    QTest::newRow("before tur") << QString::fromUtf8("amā") << "tur" << QString::fromUtf8("amātur");
    // audī plus ērunt gives audiērunt: the ī becomes a short i before the vowel.
    QTest::newRow("before a vowel") << QString::fromUtf8("audī") << QString::fromUtf8("ērunt") << QString::fromUtf8("audiērunt");
  }
  // Compares the std::string result directly against the expected marked join.
  void helpers() {
    QFETCH(QString, stem);
    QFETCH(QString, ending);
    QFETCH(QString, joined);
    QCOMPARE(q(joinEnding(stem.toStdString(), ending.toStdString())), joined);
  }

  // demark drops macrons and the stress acute and keeps letter case, so Ā becomes A and ȳ becomes
  // y.
  void demarkAndTransfer() {
    QCOMPARE(q(demark("Rōmā́nus ȳ Ā")), QString("Romanus y A"));
    // the marks of the bases' spelling go onto the letters as written
    QCOMPARE(q(transferMarks("Iuuenis", "jūvenis")), QString::fromUtf8("Iūuenis"));
    // The marked base may be longer than the written word; only as many letters as the written
    // word has are used, so amātus marks amat as amāt.
    QCOMPARE(q(transferMarks("amat", "amātus")), QString::fromUtf8("amāt"));
  }
};

// QTEST_APPLESS_MAIN builds main without creating a Qt application object and runs every private
// slot of TestQuantity.
QTEST_APPLESS_MAIN(TestQuantity)
#include "test_quantity.moc"
