// The shared data-aware grid: columns bound to fields by name, the current
// row shared by the data set and the view, and editing through a Table.
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "data/dbf_file.h"
#include "data/query.h"
#include "data/table.h"
#include "support_main_fixture.h"
#include "text/cp1251.h"
#include "windows/data_grid_model.h"

using namespace quelmo;
using namespace quelmo::windows;
using quelmo::test::Rows;

namespace {

const Rows kWords = {
    {QStringLiteral("amo, avi, atum, are"), QStringLiteral("любить")},
    {QStringLiteral("aqua, ae, f"), QStringLiteral("вода")},
    {QStringLiteral("lupus, i, m"), QStringLiteral("волк")},
    {QStringLiteral("rosa, ae, f"), QStringLiteral("роза")},
};

QString headerText(const DataGridModel& m, int column) {
  return m.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString cell(const DataGridModel& m, int row, int column) {
  return m.data(m.index(row, column)).toString();
}

std::string bytes(const QString& s) { return text::toCp1251(s).value(); }

}  // namespace

class TestGridModel : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<test::TablesFolder>();
    QVERIFY(folder_->isValid());
    folder_->write(QStringLiteral("words.dbf"), kWords, 30, 20);
    query_ = std::make_unique<data::Query>();
    query_->addLine("SELECT rus,lat FROM words.dbf ORDER BY lat");
    query_->open();
  }

  void cleanup() {
    query_.reset();
    folder_.reset();
  }

  void columnsAreBoundByNameWithoutRegardToCase() {
    DataGridModel model;
    model.setDataSet(query_.get());
    model.setColumnField(0, QStringLiteral("LAT"));
    model.setColumnField(1, QStringLiteral("rus"));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(headerText(model, 0), QStringLiteral("LAT"));
    QCOMPARE(headerText(model, 1), QStringLiteral("rus"));
    // The query lists rus first; the binding, not the position, decides.
    QCOMPARE(cell(model, 1, 0), QStringLiteral("aqua, ae, f"));
    QCOMPARE(cell(model, 1, 1), QStringLiteral("вода"));
  }

  void rebindingChangesTitlesAndCells() {
    DataGridModel model;
    model.setDataSet(query_.get());
    model.setColumnField(0, QStringLiteral("LAT"));
    model.setColumnField(1, QStringLiteral("RUS"));
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    model.setColumnField(0, QStringLiteral("rus"));
    model.setColumnField(1, QStringLiteral("lat"));
    QVERIFY(headers.count() >= 2);
    QVERIFY(cells.count() >= 2);
    QCOMPARE(headerText(model, 0), QStringLiteral("rus"));
    QCOMPARE(cell(model, 3, 0), QStringLiteral("роза"));
    QCOMPARE(cell(model, 3, 1), QStringLiteral("rosa, ae, f"));
  }

  void missingFieldShowsEmptyCells() {
    DataGridModel model;
    model.setDataSet(query_.get());
    model.setColumnField(0, QStringLiteral("GREEK"));
    model.setColumnField(1, QStringLiteral("LAT"));
    QCOMPARE(headerText(model, 0), QStringLiteral("GREEK"));
    QCOMPARE(cell(model, 0, 0), QString());
    QCOMPARE(cell(model, 0, 1), QStringLiteral("amo, avi, atum, are"));
  }

  void closedDataSetShowsTitlesAndNoRows() {
    DataGridModel model;
    model.setDataSet(query_.get());
    model.setColumnField(0, QStringLiteral("LAT"));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    query_->close();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(headerText(model, 0), QStringLiteral("LAT"));
    query_->open();
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(cell(model, 0, 0), QStringLiteral("amo, avi, atum, are"));
  }

  void viewAndDataSetShareTheCurrentRow() {
    DataGridModel model;
    model.setDataSet(query_.get());
    model.setColumnField(0, QStringLiteral("LAT"));
    model.setColumnField(1, QStringLiteral("RUS"));
    DataGridView view;
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.currentIndex().row(), 0);

    // The data set moves: the view follows, the whole row selected.
    query_->last();
    QCOMPARE(view.currentIndex().row(), 3);
    QVERIFY(view.selectionModel()->isRowSelected(3, {}));
    QCOMPARE(view.selectionModel()->selectedRows().size(), 1);

    // A click moves the data set.
    QRect r = view.visualRect(model.index(1, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(query_->recNo(), 1);
    QCOMPARE(query_->fieldText("lat"), std::string("aqua, ae, f"));

    // So do the arrow keys, and Home and End go to the first and last row.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(query_->recNo(), 2);
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(query_->recNo(), 1);
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(query_->recNo(), 3);
    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(query_->recNo(), 0);
    QCOMPARE(view.currentIndex().row(), 0);

    // A new listing puts both on its first row.
    query_->last();
    query_->close();
    query_->open();
    QCOMPARE(query_->recNo(), 0);
    QCOMPARE(view.currentIndex().row(), 0);
  }

  void typedKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    QTest::newRow("letter") << int(Qt::Key_A) << QStringLiteral("a") << true;
    QTest::newRow("digit") << int(Qt::Key_5) << QStringLiteral("5") << true;
    QTest::newRow("blank") << int(Qt::Key_Space) << QStringLiteral(" ") << true;
    QTest::newRow("cyrillic") << 0 << QStringLiteral("ж") << true;
    QTest::newRow("enter") << int(Qt::Key_Return) << QStringLiteral("\r") << true;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << QStringLiteral("\b") << true;
    QTest::newRow("escape") << int(Qt::Key_Escape) << QStringLiteral("\x1b") << true;
    QTest::newRow("down") << int(Qt::Key_Down) << QString() << false;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << QString() << false;
    QTest::newRow("F2") << int(Qt::Key_F2) << QString() << false;
    QTest::newRow("tab") << int(Qt::Key_Tab) << QStringLiteral("\t") << false;
    QTest::newRow("delete") << int(Qt::Key_Delete) << QStringLiteral("\x7f") << false;
  }

  void typedKeys() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, typed);
    DataGridModel model;
    model.setDataSet(query_.get());
    DataGridView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &DataGridView::characterTyped);
    QTest::sendKeyEvent(QTest::Press, &view, Qt::Key(key), text, Qt::NoModifier);
    QCOMPARE(spy.count(), typed ? 1 : 0);
    if (typed) QCOMPARE(spy.at(0).at(0).toString(), text);
  }

  void clickOnAnEmptyListReportsAClickWithoutRow() {
    query_->close();
    query_->clearLines();
    query_->addLine("SELECT lat,rus FROM words.dbf WHERE UPPER(lat) LIKE (\"Q%\")");
    query_->open();
    DataGridModel model;
    model.setDataSet(query_.get());
    DataGridView view;
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &DataGridView::cellClicked);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    QCOMPARE(spy.count(), 1);
    QVERIFY(!spy.at(0).at(0).toModelIndex().isValid());
  }

  void queryCellsAreNeverEditable() {
    DataGridModel model;
    model.setDataSet(query_.get());
    model.setColumnField(0, QStringLiteral("LAT"));
    model.setEditingAllowed(true);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x")));
  }

  void editingWritesThroughTheTable() {
    data::Table table;
    table.setTableName("words");
    table.open();
    DataGridModel model;
    model.setDataSet(&table);
    model.setColumnField(0, QStringLiteral("LAT"));
    model.setColumnField(1, QStringLiteral("RUS"));
    QVERIFY(!(model.flags(model.index(2, 1)) & Qt::ItemIsEditable));
    model.setEditingAllowed(true);
    QVERIFY(model.flags(model.index(2, 1)) & Qt::ItemIsEditable);

    QVERIFY(model.setData(model.index(2, 1), QStringLiteral("серый волк")));
    QCOMPARE(table.recNo(), 2);
    QCOMPARE(table.state(), data::DataSet::State::Edit);
    table.post();

    auto file = data::DbfFile::open("words.dbf", data::DbfFile::Mode::ReadOnly);
    QCOMPARE(file->value(2, 1), bytes(QStringLiteral("серый волк")));
    QCOMPARE(cell(model, 2, 1), QStringLiteral("серый волк"));
  }

  void editingRefusesCharactersWithoutWindows1251Byte() {
    data::Table table;
    table.setTableName("words");
    table.open();
    DataGridModel model;
    model.setDataSet(&table);
    model.setColumnField(0, QStringLiteral("LAT"));
    model.setEditingAllowed(true);
    QSignalSpy refused(&model, &DataGridModel::editRefused);
    test::SeenBox box;
    test::answerMessageBox(&box);
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("amō")));
    QVERIFY(box.seen);
    QCOMPARE(refused.count(), 1);
    QVERIFY(refused.at(0).at(0).toString().contains(QStringLiteral("ō")));
    QVERIFY(box.text.contains(QStringLiteral("ō")));
    QCOMPARE(table.state(), data::DataSet::State::Browse);

    auto file = data::DbfFile::open("words.dbf", data::DbfFile::Mode::ReadOnly);
    QCOMPARE(file->value(0, 0), std::string("amo, avi, atum, are"));
  }

  void editingRefusedByTheTableIsReportedNotThrown() {
    data::Table table;
    table.setTableName("words");
    table.open();
    DataGridModel model;
    model.setDataSet(&table);
    model.setColumnField(1, QStringLiteral("RUS"));
    model.setEditingAllowed(true);
    test::SeenBox box;
    test::answerMessageBox(&box);
    // RUS is 20 characters wide.
    QVERIFY(!model.setData(model.index(0, 1), QString(21, QLatin1Char('x'))));
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Quelmo"));
  }

 private:
  std::unique_ptr<test::TablesFolder> folder_;
  std::unique_ptr<data::Query> query_;
};

QUELMO_GUI_TEST_MAIN(TestGridModel)
#include "test_grid_model.moc"
