// The query engine over small fixture tables: every query text the program
// composes, the union without duplicates, the sort order, LIKE masks and case,
// the table cache, the error messages, and malformed texts.
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <random>
#include <vector>

#include "data/dbf_file.h"
#include "data/query_find.h"
#include "data/query_engine.h"
#include "support_engine.h"

using namespace quelmo::data;
using quelmo::enginetest::backdate;
using quelmo::enginetest::cp;
using quelmo::enginetest::Row;
using quelmo::enginetest::writeTable;

Q_DECLARE_METATYPE(std::vector<Row>)

namespace {

// The lines of a query text (UTF-8 in the source), each followed by CR LF as
// the program hands them to the engine.
std::string sqlText(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += cp(line) + "\r\n";
  return text;
}

std::vector<Row> rowsOf(const ResultSet& result) {
  std::vector<Row> rows;
  for (int r = 0; r < result.rowCount(); ++r)
    rows.emplace_back(std::string(result.value(r, 0)), std::string(result.value(r, 1)));
  return rows;
}

std::vector<Row> rows(std::initializer_list<std::pair<const char*, const char*>> list) {
  std::vector<Row> out;
  for (const auto& [a, b] : list) out.emplace_back(cp(a), cp(b));
  return out;
}

// The dictionary fixture: a duplicate inside the main table, duplicates across
// the tables, a row differing only by case, a deleted row, Latin forms after
// commas with and without a blank, and words holding "amo" inside.
const std::vector<Row>& ruslatRows() {
  static const std::vector<Row> r = rows({
      {"amo, avi, atum, are", "любить"},
      {"amor, oris, m", "любовь"},
      {"aqua, ae, f", "вода"},
      {"laudo, avi, atum, are", "хвалить"},
      {"laudo", "хвалю"},
      {"video, vidi, visum, ere", "видеть"},
      {"Bellum, i, n", "война"},
      {"bonus, a, um", "хороший"},
      {"amo, avi, atum, are", "любить"},
      {"clamo, avi, atum, are", "кричать"},
      {"camera, ae, f", "комната"},
      {"amoenus, a, um", "приятный"},  // deleted
      {"abies, etis, f", "ель"},
      {"echinus, i, m", "ёж"},
      {"domus, us, f", "дом"},
      {"scarabaeus, i, m", "Жук"},
  });
  return r;
}
constexpr int kDeletedRuslatRow = 11;

const std::vector<Row>& ruslatxRows() {
  static const std::vector<Row> r = rows({
      {"amo, avi, atum, are", "любить"},
      {"amica, ae, f", "подруга"},
      {"amo, avi, atum, are", "Любить"},
      {"rosa,ae,f", "роза"},
      {"ericius, i, m", "Ёж"},
  });
  return r;
}

const std::vector<Row>& proverbRows() {
  static const std::vector<Row> r = rows({
      {"Amor omnia vincit", "Любовь всё побеждает"},
      {"Omnia vincit amor", "Любовь побеждает всё"},
      {"Tempus fugit", "Время бежит"},
      {"Dum spiro, spero", "Пока дышу, надеюсь"},
  });
  return r;
}

const std::vector<Row>& proverbxRows() {
  static const std::vector<Row> r = rows({
      {"Amor caecus", "Любовь слепа"},
      {"Carpe tempus", "Лови время"},
      {"Tempus fugit", "Время бежит"},
  });
  return r;
}

}  // namespace

class TestQueryEngine : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void composedTexts_data();
  void composedTexts();
  void columnNamesAsWritten();
  void unionCountsDuplicateOnce();
  void emptyAdditionalTable();
  void singleSelectKeepsDuplicates();
  void deletedRecordsSkipped();
  void masks_data();
  void masks();
  void yoAndCase();
  void bareLatinFilterIsCaseSensitive();
  void orderByCollation();
  void blanksAndKeywordCase();
  void tableWithoutSuffix();

  void changedFileIsReadAgain();
  void unchangedFileIsNotReadAgain();
  void resultOutlivesChange();

  void findBytesAgreesWithFind();

  void errors_data();
  void errors();
  void mutatedTextsRunOrThrow();

 private:
  std::string dir() const { return dir_.path().toStdString(); }
  std::vector<Row> run(const std::string& sql) { return rowsOf(*runQuery(sql, dir())); }
  QTemporaryDir dir_;
};

void TestQueryEngine::initTestCase() {
  QVERIFY(dir_.isValid());
  writeTable(dir(), "ruslat.dbf", ruslatRows(), {kDeletedRuslatRow});
  writeTable(dir(), "ruslatx.dbf", ruslatxRows());
  writeTable(dir(), "proverb.dbf", proverbRows());
  writeTable(dir(), "proverbx.dbf", proverbxRows());
  // Old files, as the program's tables are: the engine may keep them cached.
  for (const char* file : {"ruslat.dbf", "ruslatx.dbf", "proverb.dbf", "proverbx.dbf"}) backdate(dir() + "/" + file);
}

void TestQueryEngine::composedTexts_data() {
  QTest::addColumn<QByteArray>("sql");
  QTest::addColumn<std::vector<Row>>("expected");
  auto row = [](const char* name, const std::string& sql, const std::vector<Row>& expected) {
    QTest::newRow(name) << QByteArray::fromStdString(sql) << expected;
  };

  // Form A: at the start, after a comma, after a comma and a blank; not inside
  // a word ("clamo"), not the deleted "amoenus". Equal LAT values are ordered by
  // the other column, capital Л before small л.
  row("A amo",
      sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"amo%\") OR UPPER(lat) LIKE "
               "UPPER(\"%,amo%\") OR UPPER(lat) LIKE UPPER(\"%, amo%\") UNION SELECT lat,rus FROM ruslatx.dbf "
               "WHERE UPPER(lat) LIKE UPPER(\"amo%\") OR UPPER(lat) LIKE UPPER(\"%,amo%\") OR UPPER(lat) LIKE "
               "UPPER(\"%, amo%\") ORDER BY lat"}),
      rows({{"amo, avi, atum, are", "Любить"}, {"amo, avi, atum, are", "любить"}, {"amor, oris, m", "любовь"}}));
  // A genitive ending is found after ", " and after "," alone.
  row("A ae",
      sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"ae%\") OR UPPER(lat) LIKE "
               "UPPER(\"%,ae%\") OR UPPER(lat) LIKE UPPER(\"%, ae%\") UNION SELECT lat,rus FROM ruslatx.dbf "
               "WHERE UPPER(lat) LIKE UPPER(\"ae%\") OR UPPER(lat) LIKE UPPER(\"%,ae%\") OR UPPER(lat) LIKE "
               "UPPER(\"%, ae%\") ORDER BY lat"}),
      rows({{"amica, ae, f", "подруга"},
            {"aqua, ae, f", "вода"},
            {"camera, ae, f", "комната"},
            {"rosa,ae,f", "роза"}}));
  row("A am*",
      sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"am%\") OR UPPER(lat) LIKE "
               "UPPER(\"%,am%\") OR UPPER(lat) LIKE UPPER(\"%, am%\") UNION SELECT lat,rus FROM ruslatx.dbf "
               "WHERE UPPER(lat) LIKE UPPER(\"am%\") OR UPPER(lat) LIKE UPPER(\"%,am%\") OR UPPER(lat) LIKE "
               "UPPER(\"%, am%\") ORDER BY lat"}),
      rows({{"amica, ae, f", "подруга"},
            {"amo, avi, atum, are", "Любить"},
            {"amo, avi, atum, are", "любить"},
            {"amor, oris, m", "любовь"}}));
  // Form B: each word matches a whole value.
  row("B laudo video",
      sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"laudo\") OR UPPER(lat) LIKE "
               "UPPER(\"video\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"laudo\") OR "
               "UPPER(lat) LIKE UPPER(\"video\") ORDER BY lat"}),
      rows({{"laudo", "хвалю"}}));
  row("B amo любить on rus",
      sqlText({"SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"amo\") OR UPPER(rus) LIKE "
               "UPPER(\"любить\") UNION SELECT rus,lat FROM ruslatx.dbf WHERE UPPER(rus) LIKE UPPER(\"amo\") OR "
               "UPPER(rus) LIKE UPPER(\"любить\") ORDER BY rus"}),
      rows({{"Любить", "amo, avi, atum, are"}, {"любить", "amo, avi, atum, are"}}));
  // Form C: anywhere in the text; with a mask the text must end as masked.
  row("C любовь",
      sqlText({"SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"%любовь%\") UNION SELECT rus,lat "
               "FROM proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"%любовь%\") ORDER BY rus"}),
      rows({{"Любовь всё побеждает", "Amor omnia vincit"},
            {"Любовь побеждает всё", "Omnia vincit amor"},
            {"Любовь слепа", "Amor caecus"}}));
  row("C te?pus",
      sqlText({"SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"%te_pus\") UNION SELECT lat,rus "
               "FROM proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"%te_pus\") ORDER BY lat"}),
      rows({{"Carpe tempus", "Лови время"}}));
  // Form D: begins with the first word, the others follow in order.
  row("D amor vincit",
      sqlText({"SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"amor%vincit%\") UNION SELECT "
               "lat,rus FROM proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"amor%vincit%\") ORDER BY lat"}),
      rows({{"Amor omnia vincit", "Любовь всё побеждает"}}));
  row("Latin filter B",
      sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\")",
               " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"B%\")", " ORDER BY lat"}),
      rows({{"Bellum, i, n", "война"}, {"bonus, a, um", "хороший"}}));
  row("Latin filter R",
      sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"R%\")",
               " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"R%\")", " ORDER BY lat"}),
      rows({{"rosa,ae,f", "роза"}}));
  row("Russian filter * proverbs",
      sqlText({"SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\")",
               " UNION SELECT rus,lat FROM proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\")", " ORDER BY rus"}),
      rows({{"Время бежит", "Tempus fugit"},
            {"Лови время", "Carpe tempus"},
            {"Любовь всё побеждает", "Amor omnia vincit"},
            {"Любовь побеждает всё", "Omnia vincit amor"},
            {"Любовь слепа", "Amor caecus"},
            {"Пока дышу, надеюсь", "Dum spiro, spero"}}));
  row("Russian filter Л dictionary",
      sqlText({"SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"Л%\")",
               " UNION SELECT rus,lat FROM ruslatx.dbf WHERE UPPER(rus) LIKE UPPER(\"Л%\")", " ORDER BY rus"}),
      rows({{"Любить", "amo, avi, atum, are"}, {"любить", "amo, avi, atum, are"}, {"любовь", "amor, oris, m"}}));
  row("proverbs listing",
      sqlText({"SELECT lat,rus FROM proverb.dbf UNION SELECT lat,rus FROM proverbx.dbf ORDER BY lat"}),
      rows({{"Amor caecus", "Любовь слепа"},
            {"Amor omnia vincit", "Любовь всё побеждает"},
            {"Carpe tempus", "Лови время"},
            {"Dum spiro, spero", "Пока дышу, надеюсь"},
            {"Omnia vincit amor", "Любовь побеждает всё"},
            {"Tempus fugit", "Время бежит"}}));
}

void TestQueryEngine::composedTexts() {
  QFETCH(QByteArray, sql);
  QFETCH(std::vector<Row>, expected);
  QCOMPARE(run(sql.toStdString()), expected);
}

void TestQueryEngine::columnNamesAsWritten() {
  auto result = runQuery(sqlText({"SELECT rus,lat FROM ruslat.dbf  UNION SELECT rus,lat FROM ruslatx.dbf ORDER by lat"}),
                         dir());
  QCOMPARE(result->columns(), (std::vector<std::string>{"rus", "lat"}));
  auto upper = runQuery("SELECT LAT,Rus FROM ruslat.dbf ORDER BY lat", dir());
  QCOMPARE(upper->columns(), (std::vector<std::string>{"LAT", "Rus"}));
}

void TestQueryEngine::unionCountsDuplicateOnce() {
  // The initial listing: rus,lat sorted by lat. The main table holds 15 live
  // rows, one of them twice; the additional table repeats one of them and adds
  // four: 14 + 4 distinct rows.
  auto result = runQuery(sqlText({"SELECT rus,lat FROM ruslat.dbf  UNION SELECT rus,lat FROM ruslatx.dbf ORDER by lat"}),
                         dir());
  QCOMPARE(result->rowCount(), 18);
  int amoLove = 0;
  for (int r = 0; r < result->rowCount(); ++r) {
    if (result->value(r, 1) == "amo, avi, atum, are" && result->value(r, 0) == cp("любить")) ++amoLove;
  }
  QCOMPARE(amoLove, 1);
  QCOMPARE(result->value(0, 1), std::string_view("abies, etis, f"));
  QCOMPARE(result->value(17, 1), std::string_view("video, vidi, visum, ere"));
  auto whole = runQuery(sqlText({"SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat"}),
                        dir());
  QCOMPARE(whole->rowCount(), 18);
}

void TestQueryEngine::emptyAdditionalTable() {
  QTemporaryDir other;
  std::string d = other.path().toStdString();
  writeTable(d, "ruslat.dbf", rows({{"bonus, a, um", "хороший"}, {"aqua, ae, f", "вода"}}));
  writeTable(d, "ruslatx.dbf", {});
  auto result = runQuery(sqlText({"SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat"}), d);
  QCOMPARE(rowsOf(*result), rows({{"aqua, ae, f", "вода"}, {"bonus, a, um", "хороший"}}));
  auto filtered = runQuery(
      sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\")",
               " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"B%\")", " ORDER BY lat"}),
      d);
  QCOMPARE(rowsOf(*filtered), rows({{"bonus, a, um", "хороший"}}));
}

void TestQueryEngine::singleSelectKeepsDuplicates() {
  auto result = runQuery("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"amo,%\") ORDER BY lat", dir());
  QCOMPARE(rowsOf(*result), rows({{"amo, avi, atum, are", "любить"}, {"amo, avi, atum, are", "любить"}}));
}

void TestQueryEngine::deletedRecordsSkipped() {
  auto result = runQuery("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"%amoenus%\")", dir());
  QCOMPARE(result->rowCount(), 0);
  auto all = runQuery("SELECT lat FROM ruslat.dbf", dir());
  QCOMPARE(all->rowCount(), 15);
}

void TestQueryEngine::masks_data() {
  QTest::addColumn<QByteArray>("pattern");
  QTest::addColumn<QStringList>("expectedLat");
  // Matched against the whole LAT value of the proverbs main table.
  QTest::newRow("% alone") << QByteArray("%")
                           << QStringList{"Amor omnia vincit", "Dum spiro, spero", "Omnia vincit amor", "Tempus fugit"};
  QTest::newRow("exact whole value") << QByteArray("tempus fugit") << QStringList{"Tempus fugit"};
  QTest::newRow("part of a value only") << QByteArray("tempus") << QStringList{};
  QTest::newRow("trailing %") << QByteArray("tempus%") << QStringList{"Tempus fugit"};
  QTest::newRow("leading %") << QByteArray("%amor") << QStringList{"Omnia vincit amor"};
  QTest::newRow("inner %") << QByteArray("o%r") << QStringList{"Omnia vincit amor"};
  QTest::newRow("% matches none") << QByteArray("tempus% fugit") << QStringList{"Tempus fugit"};
  QTest::newRow("_ one byte") << QByteArray("_empus fugit") << QStringList{"Tempus fugit"};
  QTest::newRow("_ not none") << QByteArray("_tempus fugit") << QStringList{};
  QTest::newRow("_ not two") << QByteArray("Tempus fugi_it") << QStringList{};
  QTest::newRow("_ at the end") << QByteArray("Tempus fugi_") << QStringList{"Tempus fugit"};
  QTest::newRow("only _") << QByteArray("____________") << QStringList{"Tempus fugit"};
  QTest::newRow("words in order") << QByteArray("%vincit%amor%") << QStringList{"Omnia vincit amor"};
  QTest::newRow("words out of order") << QByteArray("%amor%vincit%amor%") << QStringList{};
  QTest::newRow("comma and blank") << QByteArray("%, s%") << QStringList{"Dum spiro, spero"};
  QTest::newRow("empty pattern") << QByteArray("") << QStringList{};
}

void TestQueryEngine::masks() {
  QFETCH(QByteArray, pattern);
  QFETCH(QStringList, expectedLat);
  auto result = runQuery("SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"" + pattern.toStdString() +
                             "\") ORDER BY lat",
                         dir());
  QStringList lat;
  for (int r = 0; r < result->rowCount(); ++r) lat << QString::fromLatin1(result->value(r, 0));
  QCOMPARE(lat, expectedLat);
}

void TestQueryEngine::yoAndCase() {
  // UPPER maps ё to Ё: "ёж" finds ёж and Ёж in either case, "еж" finds neither.
  auto byYo = run(sqlText({"SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"ёж\") UNION SELECT rus,lat "
                           "FROM ruslatx.dbf WHERE UPPER(rus) LIKE UPPER(\"ёж\") ORDER BY rus"}));
  QCOMPARE(byYo, rows({{"Ёж", "ericius, i, m"}, {"ёж", "echinus, i, m"}}));
  auto byCapitalYo = run(sqlText({"SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"ЁЖ\") ORDER BY rus"}));
  QCOMPARE(byCapitalYo, rows({{"ёж", "echinus, i, m"}}));
  auto byYe = run(sqlText({"SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"еж\") UNION SELECT rus,lat "
                           "FROM ruslatx.dbf WHERE UPPER(rus) LIKE UPPER(\"еж\") ORDER BY rus"}));
  QCOMPARE(byYe.size(), size_t{0});
  // Mixed-case Latin and Cyrillic patterns.
  QCOMPARE(run("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"BeLLuM%\")"),
           rows({{"Bellum, i, n", "война"}}));
  QCOMPARE(run(sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"жУК\")"})),
           rows({{"scarabaeus, i, m", "Жук"}}));
  // Without UPPER the comparison is exact.
  QCOMPARE(run("SELECT lat,rus FROM ruslat.dbf WHERE lat LIKE \"bellum%\"").size(), size_t{0});
  QCOMPARE(run("SELECT lat,rus FROM ruslat.dbf WHERE lat LIKE \"Bellum%\""), rows({{"Bellum, i, n", "война"}}));
}

void TestQueryEngine::bareLatinFilterIsCaseSensitive() {
  // The Latin filter compares UPPER(lat) with the pattern as written.
  QCOMPARE(run("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"b%\")").size(), size_t{0});
  QCOMPARE(run("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\") ORDER BY lat"),
           rows({{"Bellum, i, n", "война"}, {"bonus, a, um", "хороший"}}));
}

void TestQueryEngine::orderByCollation() {
  // Russian column sorted: ё with е (ёж before ель), case not splitting (Жук
  // between ёж.. and к..), capital before small on equal letters.
  auto result = run(sqlText({"SELECT rus,lat FROM ruslat.dbf UNION SELECT rus,lat FROM ruslatx.dbf ORDER BY rus"}));
  std::vector<std::string> rus;
  for (const auto& row : result) rus.push_back(row.first);
  std::vector<std::string> expected;
  for (const char* s : {"видеть", "вода", "война", "дом", "Ёж", "ёж", "ель", "Жук", "комната", "кричать", "Любить",
                        "любить", "любовь", "подруга", "роза", "хвалить", "хвалю", "хороший"})
    expected.push_back(cp(s));
  QCOMPARE(rus, expected);
  // Latin: case does not split the alphabet.
  auto lat = run("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"b%\") OR UPPER(lat) LIKE "
                 "UPPER(\"a%\") ORDER BY lat");
  std::vector<std::string> latValues;
  for (const auto& row : lat) latValues.push_back(row.first);
  QCOMPARE(latValues, (std::vector<std::string>{"abies, etis, f", "amo, avi, atum, are", "amo, avi, atum, are",
                                                "amor, oris, m", "aqua, ae, f", "Bellum, i, n", "bonus, a, um"}));
}

void TestQueryEngine::blanksAndKeywordCase() {
  std::vector<Row> expected = rows({{"Bellum, i, n", "война"}, {"bonus, a, um", "хороший"}});
  QCOMPARE(run("select LAT , RUS from ruslat.dbf where upper ( Lat ) like upper ( \"b%\" ) order by LAT"), expected);
  QCOMPARE(run("\r\n\tSELECT\r\nlat,rus\nFROM\truslat.dbf\r\nWHERE UPPER(lat)LIKE UPPER(\"b%\")ORDER BY lat\r\n"), expected);
  // A bare column compared with a bare literal.
  QCOMPARE(run("SELECT lat,rus FROM ruslat.dbf WHERE lat LIKE \"b%\" OR lat LIKE \"B%\" ORDER BY lat ASC"), expected);
}

void TestQueryEngine::tableWithoutSuffix() {
  QCOMPARE(run("SELECT lat,rus FROM proverbx WHERE UPPER(lat) LIKE UPPER(\"carpe%\")"),
           rows({{"Carpe tempus", "Лови время"}}));
}

void TestQueryEngine::changedFileIsReadAgain() {
  QTemporaryDir other;
  std::string d = other.path().toStdString();
  writeTable(d, "t.dbf", rows({{"a", "б"}}));
  backdate(d + "/t.dbf");
  const std::string sql = "SELECT lat,rus FROM t.dbf ORDER BY lat";
  QCOMPARE(rowsOf(*runQuery(sql, d)), rows({{"a", "б"}}));

  // Appended (size changes) right away.
  auto file = DbfFile::open(d + "/t.dbf", DbfFile::Mode::ReadWrite);
  file->appendRecord({"b", cp("в")});
  QCOMPARE(rowsOf(*runQuery(sql, d)), rows({{"a", "б"}, {"b", "в"}}));
  // Rewritten in place twice at once (same size, perhaps the same timestamp).
  file->writeRecord(0, {"c", cp("г")});
  QCOMPARE(rowsOf(*runQuery(sql, d)), rows({{"b", "в"}, {"c", "г"}}));
  file->writeRecord(0, {"d", cp("д")});
  QCOMPARE(rowsOf(*runQuery(sql, d)), rows({{"b", "в"}, {"d", "д"}}));
  file->markDeleted(1);
  QCOMPARE(rowsOf(*runQuery(sql, d)), rows({{"d", "д"}}));
}

void TestQueryEngine::unchangedFileIsNotReadAgain() {
  QTemporaryDir other;
  std::string d = other.path().toStdString();
  writeTable(d, "t.dbf", rows({{"a", "б"}}));
  backdate(d + "/t.dbf");
  const std::string sql = "SELECT lat,rus FROM t.dbf";
  auto first = runQuery(sql, d);
  auto second = runQuery(sql, d);
  // Same storage: the table was not loaded again.
  QCOMPARE(static_cast<const void*>(first->value(0, 0).data()), static_cast<const void*>(second->value(0, 0).data()));
  // A new modification time makes it load again, though nothing else changed.
  timespec now[2];
  clock_gettime(CLOCK_REALTIME, &now[0]);
  now[1] = now[0];
  QCOMPARE(utimensat(AT_FDCWD, (d + "/t.dbf").c_str(), now, 0), 0);
  auto third = runQuery(sql, d);
  QVERIFY(static_cast<const void*>(first->value(0, 0).data()) != static_cast<const void*>(third->value(0, 0).data()));
  QCOMPARE(third->value(0, 0), std::string_view("a"));
}

void TestQueryEngine::resultOutlivesChange() {
  QTemporaryDir other;
  std::string d = other.path().toStdString();
  writeTable(d, "t.dbf", rows({{"a", "б"}}));
  auto before = runQuery("SELECT lat,rus FROM t.dbf", d);
  writeTable(d, "t.dbf", rows({{"x", "ы"}, {"y", "ю"}}));
  auto after = runQuery("SELECT lat,rus FROM t.dbf", d);
  QCOMPARE(rowsOf(*before), rows({{"a", "б"}}));
  QCOMPARE(rowsOf(*after), rows({{"x", "ы"}, {"y", "ю"}}));
  // Out of range cells are empty, not a crash.
  QCOMPARE(before->value(1, 0), std::string_view());
  QCOMPARE(before->value(0, 2), std::string_view());
  QCOMPARE(before->value(-1, 0), std::string_view());
}

void TestQueryEngine::findBytesAgreesWithFind() {
  // The column search over random blocks of a small alphabet (so that the
  // first and last bytes often fit where the middle does not), at every start
  // and near the ends of the block.
  std::mt19937 rng(7);
  const std::string alphabet = std::string("ab,\0 ", 5) + "\xE0\xC0";
  auto randomText = [&](size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back(alphabet[rng() % alphabet.size()]);
    return text;
  };
  int found = 0;
  for (int round = 0; round < 400; ++round) {
    std::string haystack = randomText(rng() % 90);
    std::string needle = randomText(1 + rng() % 6);
    if (round % 3 == 0 && haystack.size() >= needle.size()) haystack.replace(haystack.size() - needle.size(), needle.size(), needle);
    for (size_t from = 0; from <= haystack.size() + 1; ++from) {
      size_t expected = std::string_view(haystack).find(needle, from);
      QCOMPARE(findBytes(haystack, needle, from), expected);
      found += expected != std::string_view::npos;
    }
  }
  QVERIFY(found > 1000);
}

void TestQueryEngine::errors_data() {
  QTest::addColumn<QByteArray>("sql");
  QTest::addColumn<QByteArray>("message");  // Windows-1251, as the engine gives it
  auto row = [](const char* name, const std::string& sql, const char* message) {
    QTest::newRow(name) << QByteArray::fromStdString(sql) << QByteArray::fromStdString(w1251(message));
  };
  row("missing table",
      "SELECT lat,rus FROM proverb.dbf UNION SELECT lat,rus FROM nosuch.dbf ORDER BY lat",
      "Таблица не существует: nosuch.dbf");
  row("missing table without suffix", "SELECT lat FROM nosuch", "Таблица не существует: nosuch.dbf");
  row("unknown column", "SELECT lat,xyz FROM ruslat.dbf", "Поле не найдено: xyz в таблице ruslat.dbf, строка 1, столбец 12");
  row("unknown column in WHERE", "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(abc) LIKE (\"A%\")",
      "Поле не найдено: abc в таблице ruslat.dbf, строка 1, столбец 44");
  row("unknown ORDER BY column", "SELECT lat,rus FROM ruslat.dbf ORDER BY xyz", "Поле не найдено среди выбранных: xyz, строка 1, столбец 41");
  row("keyword out of place", "SELECT lat,rus FROM ruslat.dbf WHERE WHERE",
      "Неверное употребление ключевого слова. Лексема: WHERE, строка 1, столбец 38");
  row("keyword as column", "SELECT lat,FROM FROM ruslat.dbf", "Неверное употребление ключевого слова. Лексема: FROM, строка 1, столбец 12");
  row("bad token on the second line", "SELECT lat,rus\r\nFROM ruslat.dbf ORDER lat",
      "Непредвиденная лексема. Лексема: lat, строка 2, столбец 23");
  row("string in place of a column", "SELECT \"lat\" FROM ruslat.dbf",
      "Непредвиденная строка. Лексема: \"lat\", строка 1, столбец 8");
  row("invalid character", "SELECT lat;rus FROM ruslat.dbf", "Недопустимый символ. Лексема: ;, строка 1, столбец 11");
  row("unterminated literal", "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"amo",
      "Незакрытая строка. Лексема: \"amo, строка 1, столбец 60");
  row("literal across a line break", "SELECT lat FROM ruslat.dbf WHERE lat LIKE \"a\r\nb\"",
      "Незакрытая строка. Лексема: \"a, строка 1, столбец 43");
  row("truncated", "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE", "Непредвиденный конец текста запроса, строка 1, столбец 53");
  row("empty text", "", "Текст запроса пуст");
  row("only line breaks", "\r\n\r\n", "Текст запроса пуст");
  row("path in FROM", "SELECT lat FROM ../ruslat.dbf",
      "Таблицу нужно указывать только именем файла, без пути: ../ruslat.dbf, строка 1, столбец 17");
  row("backslash path in FROM", "SELECT lat FROM sub\\ruslat.dbf",
      "Таблицу нужно указывать только именем файла, без пути: sub\\ruslat.dbf, строка 1, столбец 17");
  row("union of different widths", "SELECT lat,rus FROM ruslat.dbf UNION SELECT lat FROM ruslatx.dbf",
      "Все SELECT в UNION должны выбирать одинаковое число полей, строка 1, столбец 45");
  row("text after the end", "SELECT lat FROM ruslat.dbf ORDER BY lat lat", "Непредвиденная лексема. Лексема: lat, строка 1, столбец 41");
}

void TestQueryEngine::errors() {
  QFETCH(QByteArray, sql);
  QFETCH(QByteArray, message);
  try {
    runQuery(sql.toStdString(), dir());
    QFAIL("no error");
  } catch (const EngineError& e) {
    QCOMPARE(QByteArray(e.what()), message);
  }
}

void TestQueryEngine::mutatedTextsRunOrThrow() {
  const std::vector<std::string> texts = {
      sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"amo%\") OR UPPER(lat) LIKE "
               "UPPER(\"%,amo%\") OR UPPER(lat) LIKE UPPER(\"%, amo%\") UNION SELECT lat,rus FROM ruslatx.dbf "
               "WHERE UPPER(lat) LIKE UPPER(\"amo%\") OR UPPER(lat) LIKE UPPER(\"%,amo%\") OR UPPER(lat) LIKE "
               "UPPER(\"%, amo%\") ORDER BY lat"}),
      sqlText({"SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"amo\") OR UPPER(rus) LIKE "
               "UPPER(\"любить\") UNION SELECT rus,lat FROM ruslatx.dbf WHERE UPPER(rus) LIKE UPPER(\"amo\") OR "
               "UPPER(rus) LIKE UPPER(\"любить\") ORDER BY rus"}),
      sqlText({"SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"%любовь%\") UNION SELECT rus,lat "
               "FROM proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"%любовь%\") ORDER BY rus"}),
      sqlText({"SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"amor%vincit%\") UNION SELECT "
               "lat,rus FROM proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"amor%vincit%\") ORDER BY lat"}),
      sqlText({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\")",
               " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"B%\")", " ORDER BY lat"}),
      sqlText({"SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\")",
               " UNION SELECT rus,lat FROM proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\")", " ORDER BY rus"}),
      sqlText({"SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat"}),
      sqlText({"SELECT lat,rus FROM proverb.dbf UNION SELECT lat,rus FROM proverbx.dbf ORDER BY lat"}),
      sqlText({"SELECT rus,lat FROM ruslat.dbf  UNION SELECT rus,lat FROM ruslatx.dbf ORDER by lat"}),
  };
  const char replacements[] = {'\0', '"', '(', ')', ',', ' ', '%', '_', 'x', '\n', '\\', '/', static_cast<char>(0xFF)};
  int ran = 0, refused = 0;
  auto attempt = [&](const std::string& sql) {
    try {
      auto result = runQuery(sql, dir());
      for (int r = 0; r < result->rowCount(); ++r) {
        for (size_t c = 0; c < result->columns().size(); ++c) (void)result->value(r, static_cast<int>(c));
      }
      ++ran;
    } catch (const EngineError&) {
      ++refused;
    }
  };
  for (const std::string& text : texts) {
    attempt(text);
    for (size_t n = 0; n < text.size(); ++n) attempt(text.substr(0, n));
    for (size_t i = 0; i < text.size(); ++i) {
      std::string flipped = text;
      flipped[i] = static_cast<char>(flipped[i] ^ 0x20);
      attempt(flipped);
      for (char c : replacements) {
        std::string replaced = text;
        replaced[i] = c;
        attempt(replaced);
      }
      attempt(text.substr(0, i) + text.substr(i + 1));
    }
  }
  // Both outcomes occur: many mutations still run (a changed letter in a
  // literal, a blank for a blank), many are refused.
  QVERIFY(ran > 100);
  QVERIFY(refused > 100);
}

QTEST_GUILESS_MAIN(TestQueryEngine)
#include "test_query_engine.moc"
