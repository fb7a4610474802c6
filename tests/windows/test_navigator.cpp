// The shared navigator: which buttons it shows, their enabling by position
// and state, and their actions on a query and on a table.
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "data/dbf_file.h"
#include "data/query.h"
#include "data/table.h"
#include "support_main_fixture.h"
#include "windows/db_navigator.h"

using namespace quelmo;
using namespace quelmo::windows;
using Nav = DbNavigator;
using quelmo::test::Rows;

namespace {

const Rows kRows = {
    {QStringLiteral("aqua"), QStringLiteral("вода")},
    {QStringLiteral("lupus"), QStringLiteral("волк")},
    {QStringLiteral("rosa"), QStringLiteral("роза")},
};

// A navigator whose delete question is answered by the test.
class ScriptedNavigator : public DbNavigator {
 public:
  bool answer = true;
  int asked = 0;

 protected:
  bool confirmDelete() override {
    ++asked;
    return answer;
  }
};

QString enabledMoves(const DbNavigator& nav) {
  QString s;
  for (auto b : {Nav::First, Nav::Prior, Nav::Next, Nav::Last}) s += nav.button(b)->isEnabled() ? '1' : '0';
  return s;
}

int physicalRecords() {
  return static_cast<int>(data::DbfFile::open("t.dbf", data::DbfFile::Mode::ReadOnly)->recordCount());
}

}  // namespace

class TestNavigator : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<test::TablesFolder>();
    QVERIFY(folder_->isValid());
    folder_->write(QStringLiteral("t.dbf"), kRows, 20, 20);
  }
  void cleanup() { folder_.reset(); }

  void fourButtonsShareTheWidthWithTheirHints() {
    DbNavigator nav;
    nav.setVisibleButtons({Nav::Last, Nav::First, Nav::Prior, Nav::Next});
    nav.setHints({"First record", "Prior record", "Next record", "Last record"});
    nav.resize(92, 25);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    int x = 0;
    for (auto b : {Nav::First, Nav::Prior, Nav::Next, Nav::Last}) {
      QVERIFY(nav.button(b)->isVisible());
      QCOMPARE(nav.button(b)->geometry(), QRect(x, 0, 23, 25));
      x += 23;
    }
    for (auto b : {Nav::Insert, Nav::Delete, Nav::Edit, Nav::Post, Nav::Cancel, Nav::Refresh})
      QVERIFY(!nav.button(b)->isVisible());
    QCOMPARE(nav.button(Nav::First)->toolTip(), QStringLiteral("First record"));
    QCOMPARE(nav.button(Nav::Last)->toolTip(), QStringLiteral("Last record"));
    QCOMPARE(nav.button(Nav::Next)->focusPolicy(), Qt::NoFocus);
  }

  void movesAndTheirEnablingFollowThePosition() {
    data::Query query;
    query.addLine("SELECT lat,rus FROM t.dbf ORDER BY lat");
    DbNavigator nav;
    nav.setDataSet(&query);
    QCOMPARE(enabledMoves(nav), QStringLiteral("0000"));  // closed
    query.open();
    QCOMPARE(enabledMoves(nav), QStringLiteral("0011"));  // on the first row

    QTest::mouseClick(nav.button(Nav::Next), Qt::LeftButton);
    QCOMPARE(query.recNo(), 1);
    QCOMPARE(enabledMoves(nav), QStringLiteral("1111"));
    QTest::mouseClick(nav.button(Nav::Last), Qt::LeftButton);
    QCOMPARE(query.recNo(), 2);
    QCOMPARE(enabledMoves(nav), QStringLiteral("1100"));
    QTest::mouseClick(nav.button(Nav::Prior), Qt::LeftButton);
    QCOMPARE(query.recNo(), 1);
    QTest::mouseClick(nav.button(Nav::First), Qt::LeftButton);
    QCOMPARE(query.recNo(), 0);

    // A move made elsewhere updates the buttons too.
    query.moveTo(2);
    QCOMPARE(enabledMoves(nav), QStringLiteral("1100"));
    // Nothing to edit in a query.
    QVERIFY(!nav.button(Nav::Insert)->isEnabled());
    QVERIFY(!nav.button(Nav::Delete)->isEnabled());
    QVERIFY(!nav.button(Nav::Refresh)->isEnabled());
    query.close();
    QCOMPARE(enabledMoves(nav), QStringLiteral("0000"));
  }

  void oneRowOrNoneEnablesNoMove() {
    folder_->write(QStringLiteral("one.dbf"), {{QStringLiteral("a"), QStringLiteral("b")}});
    folder_->write(QStringLiteral("none.dbf"), {});
    for (const char* name : {"one.dbf", "none.dbf"}) {
      data::Query query;
      query.addLine(std::string("SELECT lat,rus FROM ") + name + " ORDER BY lat");
      query.open();
      DbNavigator nav;
      nav.setDataSet(&query);
      QCOMPARE(enabledMoves(nav), QStringLiteral("0000"));
    }
  }

  void insertEditPostAndCancelWorkOnATable() {
    data::Table table;
    table.setTableName("t");
    table.open();
    DbNavigator nav;
    nav.setDataSet(&table);
    QVERIFY(nav.button(Nav::Edit)->isEnabled());
    QVERIFY(!nav.button(Nav::Post)->isEnabled());
    QVERIFY(!nav.button(Nav::Cancel)->isEnabled());

    QTest::mouseClick(nav.button(Nav::Edit), Qt::LeftButton);
    QCOMPARE(table.state(), data::DataSet::State::Edit);
    QVERIFY(!nav.button(Nav::Edit)->isEnabled());
    QVERIFY(nav.button(Nav::Post)->isEnabled());
    table.setFieldText(0, "aquae");
    QTest::mouseClick(nav.button(Nav::Post), Qt::LeftButton);
    QCOMPARE(table.state(), data::DataSet::State::Browse);
    QCOMPARE(data::DbfFile::open("t.dbf", data::DbfFile::Mode::ReadOnly)->value(0, 0),
             std::string("aquae"));

    QTest::mouseClick(nav.button(Nav::Insert), Qt::LeftButton);
    QCOMPARE(table.state(), data::DataSet::State::Insert);
    table.setFieldText(0, "nox");
    QTest::mouseClick(nav.button(Nav::Cancel), Qt::LeftButton);
    QCOMPARE(table.state(), data::DataSet::State::Browse);
    QCOMPARE(physicalRecords(), 3);

    QTest::mouseClick(nav.button(Nav::Insert), Qt::LeftButton);
    table.setFieldText(0, "nox");
    QTest::mouseClick(nav.button(Nav::Post), Qt::LeftButton);
    QCOMPARE(physicalRecords(), 4);
  }

  void deleteAsksFirst() {
    data::Table table;
    table.setTableName("t");
    table.open();
    ScriptedNavigator nav;
    nav.setDataSet(&table);
    nav.answer = false;
    QTest::mouseClick(nav.button(Nav::Delete), Qt::LeftButton);
    QCOMPARE(nav.asked, 1);
    QCOMPARE(table.recordCount(), 3);
    nav.answer = true;
    QTest::mouseClick(nav.button(Nav::Delete), Qt::LeftButton);
    QCOMPARE(nav.asked, 2);
    QCOMPARE(table.recordCount(), 2);
    auto file = data::DbfFile::open("t.dbf", data::DbfFile::Mode::ReadOnly);
    QVERIFY(file->isDeleted(0));
  }

  void defaultDeleteQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("ok") << int(QMessageBox::Ok) << 2;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << 3;
  }

  void defaultDeleteQuestion() {
    QFETCH(int, answer);
    QFETCH(int, rowsAfter);
    data::Table table;
    table.setTableName("t");
    table.open();
    DbNavigator nav;
    nav.setDataSet(&table);
    test::SeenBox box;
    test::answerMessageBox(&box, QMessageBox::StandardButton(answer));
    QTest::mouseClick(nav.button(Nav::Delete), Qt::LeftButton);
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Delete record?"));
    QCOMPARE(box.buttons.size(), 2);
    QVERIFY(box.buttons.contains(QStringLiteral("OK")));
    QVERIFY(box.buttons.contains(QStringLiteral("Cancel")));
    QCOMPARE(table.recordCount(), rowsAfter);
  }

  void refreshSeesRowsAddedBehindTheTable() {
    data::Table table;
    table.setTableName("t");
    table.open();
    DbNavigator nav;
    nav.setDataSet(&table);
    data::DbfFile::open("t.dbf", data::DbfFile::Mode::ReadWrite)->appendRecord({"vox", "голос"});
    QCOMPARE(table.recordCount(), 3);
    QTest::mouseClick(nav.button(Nav::Refresh), Qt::LeftButton);
    QCOMPARE(table.recordCount(), 4);
  }

 private:
  std::unique_ptr<test::TablesFolder> folder_;
};

QUELMO_GUI_TEST_MAIN(TestNavigator)
#include "test_navigator.moc"
