// The shipped bases answer the searches a learner makes first: common words
// in both directions, and well-known sayings. Runs the program's own analysis,
// composition and engine over the tables the build put in the run folder.
#include <QtTest>

#include "data/query.h"
#include "search/key_phrase.h"
#include "search/query_compose.h"
#include "text/cp1251.h"
#include "tools/support_run.h"

using namespace quelmo;

namespace {

// The rows found for `phrase` in `base`, as "left<TAB>right" in UTF-8.
QStringList findRows(const QString& phrase, const std::string& base) {
  auto analysis = search::AnalyseKeyPhrase(*text::toCp1251(phrase), "lat", "rus");
  if (analysis.bad_seen) return {"rejected"};
  auto composed = search::ComposeKeySearch(analysis, base);
  data::Query q;
  q.setDirectory(QUELMO_BINARY_DIR "/run");
  for (const auto& line : composed.lines) q.addLine(line);
  q.open();
  QStringList rows;
  for (int r = 0; r < q.recordCount(); ++r)
    rows << text::fromCp1251(q.text(r, 0)) + "\t" + text::fromCp1251(q.text(r, 1));
  return rows;
}

}  // namespace

class TestShippedBases : public QObject {
  Q_OBJECT
 private slots:
  // Latin word typed -> an entry whose headword it is.
  void latinWords_data() {
    QTest::addColumn<QString>("word");
    for (const char* w : {"aqua", "amo", "homo", "video", "rex", "bellum", "puer", "puella", "magnus", "bonus",
                          "sum", "do", "fero", "urbs", "pater", "mater", "deus", "terra", "vita", "mors"})
      QTest::newRow(w) << QString(w);
  }
  void latinWords() {
    QFETCH(QString, word);
    const QStringList rows = findRows(word, "ruslat");
    bool found = false;
    for (const QString& row : rows) found = found || row.startsWith(word + ",");
    QVERIFY2(found, qPrintable(word + " -> " + rows.mid(0, 5).join(" | ")));
  }

  // Russian word typed -> the Latin entry a learner expects among the results.
  void russianWords_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("latin");
    const std::pair<const char*, const char*> cases[] = {
        {"вода", "aqua,"},     {"любить", "amo,"},   {"человек", "homo,"}, {"видеть", "video,"},
        {"царь", "rex,"},      {"война", "bellum,"}, {"мальчик", "puer,"}, {"девочка", "puella,"},
        {"большой", "magnus,"}, {"хороший", "bonus,"}, {"быть", "sum,"},    {"давать", "do,"},
        {"нести", "fero,"},    {"город", "urbs,"},   {"отец", "pater,"},   {"мать", "mater,"},
        {"бог", "deus,"},      {"земля", "terra,"},  {"жизнь", "vita,"},   {"смерть", "mors,"}};
    for (const auto& [ru, la] : cases) QTest::newRow(la) << QString::fromUtf8(ru) << QString(la);
  }
  void russianWords() {
    QFETCH(QString, word);
    QFETCH(QString, latin);
    const QStringList rows = findRows(word, "ruslat");
    bool found = false;
    for (const QString& row : rows) found = found || row.section('\t', 1).startsWith(latin);
    QVERIFY2(found, qPrintable(word + " -> " + rows.mid(0, 8).join(" | ")));
  }

  void proverbs_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("proverb");
    QTest::newRow("latin word") << QString("carpe") << QString("Carpe diem");
    QTest::newRow("latin words in order") << QString("alea est") << QString("Alea jacta est");
    QTest::newRow("russian word") << QString::fromUtf8("жребий") << QString("Alea jacta est");
    QTest::newRow("russian inside") << QString::fromUtf8("надеюсь") << QString("Dum spiro, spero");
  }
  void proverbs() {
    QFETCH(QString, phrase);
    QFETCH(QString, proverb);
    const QStringList rows = findRows(phrase, "proverb");
    bool found = false;
    for (const QString& row : rows) found = found || row.split('\t').contains(proverb);
    QVERIFY2(found, qPrintable(phrase + " -> " + rows.mid(0, 5).join(" | ")));
  }

  // A form met in a text, searched as the program does (through quelmo-find,
  // which shares the program's fallback): the entry it belongs to is listed.
  void wordForms_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entry");
    const std::pair<const char*, const char*> cases[] = {
        {"partes", "pars, partis, f"}, {"amavit", "amo, avi, atum, are"},
        {"iussit", "jubeo, jussi, jussum, ere"}, {"urbium", "urbs, urbis, f"},
        {"iam", "jam"}, {"virtusque", "virtus, utis, f"}, {"incolunt", "incolo, incolui, -, ere"},
        {"fortissimi", "fortis, e"}, {"proeliis", "proelium, i, n"}, {"abutere", "abutor, abusus sum, abuti"},
        {"tulit", "fero, tuli, latum, ferre"}, {"poterat", "possum, potui, -, posse"},
        {"uinum", "vinum, i, n"}};
    for (const auto& [typed, entry] : cases) QTest::newRow(typed) << QString(typed) << QString::fromUtf8(entry);
  }
  void wordForms() {
    QFETCH(QString, typed);
    QFETCH(QString, entry);
    ToolRun r = runTool("quelmo-find", {typed}, QUELMO_BINARY_DIR "/run");
    QCOMPARE(r.status, 0);
    const QStringList rows = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    bool found = false;
    for (const QString& row : rows) found = found || row.section('\t', 0, 0) == entry;
    QVERIFY2(found, qPrintable(typed + " -> " + rows.mid(0, 5).join(" | ") + " / " + QString::fromUtf8(r.err)));
  }
};

QTEST_GUILESS_MAIN(TestShippedBases)
#include "test_shipped_bases.moc"
