// The analyser's own work, apart from the inflection tables: folding and
// respelling, enclitics, words without forms, entries that do not parse, bad
// input, the descriptions' wording and the fixed-pitch tables.
#include <QtTest>

#include "morph/analyser.h"
#include "morph/lookup.h"

using quelmo::morph::Analyser;
using quelmo::morph::Section;
using quelmo::morph::Tag;

namespace {

// Converts a std::string result to a QString for QCOMPARE.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Entries without forms, so that these cases hold whatever the tables say.
void addPlain(Analyser& a) {
  // Entries that are bare words with no principal parts, so each is found only as itself or with
  // an enclitic. "Juppiter" keeps its capital to test proper names.
  for (const char* e : {"jam", "vix", "et", "bene", "itaque", "Juppiter"}) a.add(e);
}

}  // namespace

class TestAnalyser : public QObject {
  Q_OBJECT
 private slots:
  // respell gives the bases' spelling when the typed word matches a known word only after folding
  // i/j, u/v and case. It gives "" when the word matches as typed, differs only in case, is
  // unknown, or has a non-letter. So "Jam" gives "" but "IAM" gives "jam".
  void respell_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("i for j") << "iam" << "jam";
    QTest::newRow("capitals") << "IAM" << "jam";
    QTest::newRow("u for v") << "uix" << "vix";
    QTest::newRow("proper name") << "iuppiter" << "Juppiter";
    QTest::newRow("spelt as the bases") << "jam" << "";
    QTest::newRow("only case differs") << "Jam" << "";
    QTest::newRow("unknown word") << "iamus" << "";
    QTest::newRow("not letters") << "ia-m" << "";
  }
  void respell() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Analyser a;
    addPlain(a);
    QCOMPARE(q(a.respell(typed.toStdString())), expected);
  }

  // iulus matches the entry Iulus up to case, so it is not respelled. IVLVS matches neither as
  // typed, and of the two spellings it folds to, the one with j is expected.
  void spelledAsTypedIsNotRespelled() {
    // Two entries whose words differ only in i/j: each is found as typed.
    Analyser a;
    a.add("Iulus");
    a.add("Julus");
    QCOMPARE(q(a.respell("Julus")), QString());
    QCOMPARE(q(a.respell("iulus")), QString());
    QCOMPARE(q(a.respell("IVLVS")), QString("Julus"));   // the spelling with j
  }

  // In caveo's entry, "cavi" is a full perfect, so "caui" respells to it. In amo's entry, "avi" is
  // only a shortened part, and "aui" gets nothing.
  void endingsAreNoWords() {
    // "avi" stands for "amavi" in the entry: it is not respelled as a word.
    Analyser a;
    a.add("amo, avi, atum, are");
    a.add("caveo, cavi, cautum, ere");
    QCOMPARE(q(a.respell("aui")), QString());
    QCOMPARE(q(a.respell("caui")), QString("cavi"));
  }

  // The description is "" when the word is the entry itself or a folded spelling of it. A trailing
  // -que or -ne adds "+ -que" or "+ -ne". "itaque", an entry of its own, is not split into ita
  // plus -que.
  void wordsWithoutForms_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("description");
    QTest::newRow("the word itself") << "bene" << "";
    QTest::newRow("folded") << "iam" << "";
    QTest::newRow("enclitic") << "iamque" << "+ -que";
    QTest::newRow("-ne") << "vixne" << "+ -ne";
    QTest::newRow("a word that ends like an enclitic") << "itaque" << "";
  }
  void wordsWithoutForms() {
    QFETCH(QString, word);
    QFETCH(QString, description);
    Analyser a;
    addPlain(a);
    auto found = a.analyse(word.toStdString());
    // Exactly one analysis, so itaque must not also be read as ita with -que.
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(q(found[0].description), description);
    QVERIFY(!a.inflects(found[0].entry));
  }

  // None of these inputs may be found, except the one-letter "a", which matches the one-letter
  // entry added in badInput.
  void badInput_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("200 letters") << QByteArray(200, 'a');
    QTest::newRow("one letter") << QByteArray("a");
    QTest::newRow("hyphen") << QByteArray("ja-m");
    QTest::newRow("Cyrillic bytes") << QByteArray("\xEA\xEE\xF8\xEA\xE0");
    // An enclitic with nothing before it leaves an empty word, so nothing is found.
    QTest::newRow("only an enclitic") << QByteArray("que");
  }
  void badInput() {
    QFETCH(QByteArray, word);
    Analyser a;
    addPlain(a);
    a.add("a");   // a one-letter entry: found as itself, nothing else
    const auto found = a.analyse(word.toStdString());
    if (word == "a") {
      QCOMPARE(found.size(), std::size_t(1));
    } else {
      QVERIFY(found.empty());
    }
  }

  // Rows that fit no pattern are still added and counted. Each has its own index, does not
  // inflect, and has an empty paradigm and form list.
  void entriesThatDoNotParse() {
    // A user's free-form rows: numbered and kept, never named, no forms.
    Analyser a;
    const char* rows[] = {"\xEA\xEE\xF8\xEA\xE0", "a, b, c, d, e", ", , ,", "x, , m", "", "laudo, avi, atum",
                          "qu\"oted, i, m"};
    for (const char* r : rows) a.add(r);
    // Seven rows give size 7, so even the empty row takes an index.
    QCOMPARE(a.size(), std::size(rows));
    for (std::size_t e = 0; e < a.size(); ++e) {
      QVERIFY2(!a.inflects(e), rows[e]);
      QVERIFY(a.paradigm(e).empty());
      QVERIFY(a.forms(e).empty());
    }
    // The quote in qu"oted keeps it from matching the typed word "quoted".
    QVERIFY(a.analyse("quoted").empty());
  }

  // Each index picks one Tag from the tags array built in describe; the expected text is its full
  // Russian description.
  void describe_data() {
    using namespace quelmo::morph;
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("finite") << 0 << "перф. изъяв. действ. 3 л. ед. ч.";
    QTest::newRow("deponent: no voice") << 1 << "наст. сосл. 1 л. мн. ч.";
    QTest::newRow("imperative II") << 2 << "повел. II действ. 2 л. мн. ч.";
    QTest::newRow("noun") << 3 << "род. п. мн. ч.";
    QTest::newRow("comparative") << 4 << "сравн. ст. дат. п. ед. ч. ж. р.";
    QTest::newRow("participle") << 5 << "прич. перф. страд. абл. мн. ч. ср. р.";
    QTest::newRow("supine II") << 6 << "супин II";
    QTest::newRow("adverb") << 7 << "нареч. превосх. ст.";
    QTest::newRow("infinitive") << 8 << "инф. наст. страд.";
    QTest::newRow("locative") << 9 << "местн. п. ед. ч.";
  }
  void describe() {
    using namespace quelmo::morph;
    QFETCH(int, index);
    QFETCH(QString, expected);
    // Tag's fields go in this order: kind, case, number, gender, degree, person, tense, mood and
    // voice. Trailing fields left out take the Tag's own defaults.
    Tag finite{FormKind::Finite, Case::None, Number::Sg, Gender::None, Degree::None, Person::Third,
               Tense::Perfect, Mood::Indicative, Voice::Active};
    // Voice::None prints no voice, which gives the deponent wording.
    Tag deponent{FormKind::Finite, Case::None, Number::Pl, Gender::None, Degree::None, Person::First,
                 Tense::Present, Mood::Subjunctive, Voice::None};
    // A future imperative is printed as imperative II.
    Tag imperative{FormKind::Finite, Case::None, Number::Pl, Gender::None, Degree::None, Person::Second,
                   Tense::Future, Mood::Imperative, Voice::Active};
    // A Finite tag with only case and number set prints just those two, which is the wording nouns
    // get.
    Tag noun{FormKind::Finite, Case::Gen, Number::Pl};
    Tag comparative{FormKind::Finite, Case::Dat, Number::Sg, Gender::F, Degree::Comparative};
    Tag participle{FormKind::Participle, Case::Abl, Number::Pl, Gender::N, Degree::None, Person::None,
                   Tense::Perfect, Mood::None, Voice::Passive};
    // A supine with ablative case is printed as supine II.
    Tag supine{FormKind::Supine, Case::Abl};
    Tag adverb{FormKind::Adverb, Case::None, Number::None, Gender::None, Degree::Superlative};
    Tag infinitive{FormKind::Infinitive, Case::None, Number::None, Gender::None, Degree::None, Person::None,
                   Tense::Present, Mood::None, Voice::Passive};
    Tag locative{FormKind::Finite, Case::Loc, Number::Sg};
    const Tag tags[] = {finite, deponent, imperative, noun, comparative, participle, supine, adverb, infinitive, locative};
    QCOMPARE(QString::fromStdString(quelmo::morph::describe(tags[index])), expected);
  }

  // Padding counts characters, not UTF-8 bytes. The label column is as wide as its longest label,
  // "им. п." at 6, plus 2 spaces, so 8. The middle column is max("ед. ч.", "urbs", "urbe") = 6
  // plus 2. The last column is not padded.
  void renderAlignsByCharacters() {
    Section s;
    s.title = "Склонение";
    s.columns = {"ед. ч.", "мн. ч."};
    s.rows = {{"им. п.", {"urbs", "urbes"}}, {"абл.", {"urbe", "urbibus"}}};
    // value() gives an empty string for a missing line, so a short result fails the comparison
    // instead of indexing out of range.
    const QStringList lines = QString::fromUtf8(quelmo::morph::renderParadigm({s})).split('\n');
    QCOMPARE(lines.value(0), QString("Склонение"));
    // Cyrillic headings are two bytes a letter: the columns still line up.
    QCOMPARE(lines.value(1), QString("        ед. ч.  мн. ч."));
    QCOMPARE(lines.value(2), QString("им. п.  urbs    urbes"));
    QCOMPARE(lines.value(3), QString("абл.    urbe    urbibus"));
  }

  // lookUpForm returns either a respelling, with no values, or the headwords found. The hint joins
  // form, headword and description as "form: headword — description". A phrase with a space finds
  // nothing.
  void lookUp() {
    Analyser a;
    addPlain(a);
    auto respelled = quelmo::morph::lookUpForm(a, "iam");
    QCOMPARE(q(respelled.respelled), QString("jam"));
    QVERIFY(respelled.values.empty());
    auto listed = quelmo::morph::lookUpForm(a, "vixque");
    QCOMPARE(q(listed.respelled), QString());
    QCOMPARE(listed.values, std::vector<std::string>{"vix"});
    QCOMPARE(q(listed.headwords), QString("vix"));
    QCOMPARE(QString::fromUtf8(listed.hint), QString("vixque: vix — + -que"));
    QVERIFY(quelmo::morph::lookUpForm(a, "vix que").values.empty());
  }
};

QTEST_APPLESS_MAIN(TestAnalyser)
#include "test_analyser.moc"
