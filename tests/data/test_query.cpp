// Query as a data set: its text as lines, open and close, the record count,
// moves, field texts by name and by position, and a failed open.
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "data/query.h"
#include "support_engine.h"

using namespace quelmo::data;
using quelmo::enginetest::cp;
using quelmo::enginetest::errorOf;
using quelmo::enginetest::writeTable;

class TestQuery : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void textAsLines();
  void openShowsTheFirstRow();
  void movesBothWays();
  void fieldTextByNameAndPosition();
  void closeAndReopen();
  void failedOpenLeavesItClosed();
  void emptyResult();

 private:
  void setInitialListing(Query& query) {
    query.setDirectory(dir_.path().toStdString());
    query.clearLines();
    query.addLine("SELECT rus,lat FROM ruslat.dbf  UNION SELECT rus,lat FROM ruslatx.dbf ORDER by lat");
  }
  QTemporaryDir dir_;
};

void TestQuery::initTestCase() {
  QVERIFY(dir_.isValid());
  std::string d = dir_.path().toStdString();
  writeTable(d, "ruslat.dbf",
             {{"bonus, a, um", cp("хороший")}, {"amo, avi, atum, are", cp("любить")}, {"aqua, ae, f", cp("вода")}});
  writeTable(d, "ruslatx.dbf", {{"amo, avi, atum, are", cp("любить")}, {"casa, ae, f", cp("хижина")}});
}

void TestQuery::textAsLines() {
  Query query;
  query.setText("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\")\r\n"
                " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"B%\")\n"
                " ORDER BY lat");
  QCOMPARE(query.lines(), (std::vector<std::string>{"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\")",
                                                    " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"B%\")",
                                                    " ORDER BY lat"}));
  QCOMPARE(query.text(), std::string("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\")\r\n"
                                     " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"B%\")\r\n"
                                     " ORDER BY lat\r\n"));
  query.clearLines();
  QCOMPARE(query.text(), std::string());
  query.addLine("SELECT lat FROM ruslat.dbf");
  query.addLine(" ORDER BY lat");
  QCOMPARE(query.text(), std::string("SELECT lat FROM ruslat.dbf\r\n ORDER BY lat\r\n"));
}

void TestQuery::openShowsTheFirstRow() {
  Query query;
  setInitialListing(query);
  QVERIFY(!query.active());
  std::vector<DataSet::Change> changes;
  query.addListener([&changes](DataSet::Change c) { changes.push_back(c); });
  query.open();
  QVERIFY(query.active());
  QCOMPARE(query.state(), DataSet::State::Browse);
  QCOMPARE(changes, std::vector<DataSet::Change>{DataSet::Change::Reset});
  QCOMPARE(query.recordCount(), 4);  // "amo" stands in both tables: once
  QCOMPARE(query.recNo(), 0);
  QCOMPARE(query.fieldCount(), 2);
  QCOMPARE(query.fieldName(0), std::string("rus"));
  QCOMPARE(query.fieldName(1), std::string("lat"));
  QCOMPARE(query.fieldText("LAT"), std::string("amo, avi, atum, are"));
}

void TestQuery::movesBothWays() {
  Query query;
  setInitialListing(query);
  query.open();
  std::vector<std::string> forward;
  for (query.first(); !query.eof(); query.next()) forward.push_back(query.fieldText("lat"));
  QCOMPARE(forward, (std::vector<std::string>{"amo, avi, atum, are", "aqua, ae, f", "bonus, a, um", "casa, ae, f"}));
  std::vector<std::string> backward;
  for (query.last(); !query.bof(); query.prior()) backward.push_back(query.fieldText("lat"));
  QCOMPARE(backward, (std::vector<std::string>{"casa, ae, f", "bonus, a, um", "aqua, ae, f", "amo, avi, atum, are"}));
  query.first();
  query.moveBy(2);
  QCOMPARE(query.fieldText("lat"), std::string("bonus, a, um"));
  query.moveBy(10);
  QVERIFY(query.eof());
  QCOMPARE(query.fieldText("lat"), std::string("casa, ae, f"));
  query.moveBy(-10);
  QVERIFY(query.bof());
  QCOMPARE(query.fieldText("lat"), std::string("amo, avi, atum, are"));
}

void TestQuery::fieldTextByNameAndPosition() {
  Query query;
  setInitialListing(query);
  query.open();
  query.last();
  QCOMPARE(query.fieldText("RUS"), cp("хижина"));
  QCOMPARE(query.fieldText("rus"), cp("хижина"));
  QCOMPARE(query.fieldText(0), cp("хижина"));
  QCOMPARE(query.fieldText(1), std::string("casa, ae, f"));
  QCOMPARE(query.fieldIndex("Lat"), 1);
  QCOMPARE(query.text(2, 0), cp("хороший"));
  QCOMPARE(query.text(4, 0), std::string());
  QCOMPARE(errorOf([&] { query.fieldText("xyz"); }), cp("Поле не найдено: xyz"));
  QCOMPARE(errorOf([&] { query.fieldText(2); }), cp("Нет поля с номером 2"));
}

void TestQuery::closeAndReopen() {
  Query query;
  setInitialListing(query);
  query.open();
  query.last();
  int resets = 0;
  query.addListener([&resets](DataSet::Change c) { resets += c == DataSet::Change::Reset; });
  query.close();
  QVERIFY(!query.active());
  QCOMPARE(resets, 1);
  QCOMPARE(query.recNo(), -1);
  QCOMPARE(query.fieldCount(), 0);
  QCOMPARE(errorOf([&] { query.recordCount(); }), cp("Набор данных закрыт"));
  query.close();  // closing a closed query tells nobody
  QCOMPARE(resets, 1);

  query.setText("SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"c%\") ORDER BY lat");
  query.open();
  QCOMPARE(resets, 2);
  QCOMPARE(query.recordCount(), 1);
  QCOMPARE(query.recNo(), 0);
  QCOMPARE(query.fieldText("lat"), std::string("casa, ae, f"));
}

void TestQuery::failedOpenLeavesItClosed() {
  Query query;
  query.setDirectory(dir_.path().toStdString());
  query.setText("SELECT lat,rus FROM proverb.dbf UNION SELECT lat,rus FROM proverbx.dbf ORDER BY lat");
  try {
    query.open();
    QFAIL("opened a missing table");
  } catch (const EngineError& e) {
    QCOMPARE(std::string(e.what()), w1251("Таблица не существует: proverb.dbf"));
  }
  QVERIFY(!query.active());
  QCOMPARE(query.recNo(), -1);
  QCOMPARE(errorOf([&] { query.recordCount(); }), cp("Набор данных закрыт"));

  query.setText("SELECT lat,rus FROM ruslat.dbf WHERE");
  QVERIFY_THROWS_EXCEPTION(EngineError, query.open());
  QVERIFY(!query.active());

  // A good text opens afterwards.
  setInitialListing(query);
  query.open();
  QCOMPARE(query.recordCount(), 4);
}

void TestQuery::emptyResult() {
  Query query;
  query.setDirectory(dir_.path().toStdString());
  query.setText("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"Z%\")");
  query.open();
  QVERIFY(query.active());
  QCOMPARE(query.recordCount(), 0);
  QCOMPARE(query.recNo(), -1);
  QVERIFY(query.eof());
  QCOMPARE(query.fieldText("lat"), std::string());
  QCOMPARE(query.fieldIndex("rus"), 1);
}

QTEST_GUILESS_MAIN(TestQuery)
#include "test_query.moc"
