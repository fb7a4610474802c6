// Editing rows in the additional base editor, as a user does it with the
// grid's keys and the navigator's buttons, and what reaches the table file.
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "support_edit_fixture.h"
#include "windows/db_navigator.h"
#include "windows/edit.h"
#include "windows/edit_grid.h"
#include "windows/edit_grid_model.h"

using quelmo::data::DataSet;
using quelmo::test::EditTablesFixture;
using quelmo::test::pressInFocus;
using quelmo::test::storedRows;
using quelmo::test::typeIntoFocus;
using quelmo::windows::DbNavigator;

class TestEditRows : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { quelmo::test::stopAnsweringBoxes(); }

  void typingWhileBrowsingChangesNothing();
  void editedRowReachesTheFile_data();
  void editedRowReachesTheFile();
  void insertedRowIsAppended_data();
  void insertedRowIsAppended();
  void cancelDropsTheChange();
  void deleteAsksFirst_data();
  void deleteAsksFirst();
  void untouchedNewRowDroppedWhenTheGridLosesFocus();
  void changedNewRowKeptWhenTheGridLosesFocus();
  void movingDownPastTheLastRowAppends();
  void cellTakesNoMoreThanTheFieldWidth_data();
  void cellTakesNoMoreThanTheFieldWidth();
  void unencodableCharacterIsRefused();
  void unencodableCharacterRefusedOnEnter();
  void reopeningDropsAPendingRow();
  void indicatorMarksTheState();
  void navigatorFollowsTheState();

 private:
  void openAndFocus(const char* base = "ruslat");
  void click(DbNavigator::Button which) {
    QTest::mouseClick(edit_->DBNavigator1->button(which), Qt::LeftButton);
  }
  void goToCell(int row, int column) {
    edit_->DB_edit->setCurrentIndex(edit_->DS_edit->index(row, column));
  }
  QLineEdit* cellEditor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
  // The grid's open cell editor, whether or not its window has the focus
  // (after a message box, the platform may not hand the focus back at once).
  QLineEdit* openCellEditor() const { return qobject_cast<QLineEdit*>(edit_->DB_edit->openEditor()); }
  QString ruslatx() const { return tables_->path(QStringLiteral("ruslatx.dbf")); }
  DataSet::State state() const { return edit_->T_edit.state(); }

  std::unique_ptr<EditTablesFixture> tables_;
  TF_edit* edit_ = nullptr;
};

void TestEditRows::init() {
  tables_ = std::make_unique<EditTablesFixture>();
  QVERIFY(tables_->isValid());
  edit_ = new TF_edit();
}

void TestEditRows::cleanup() {
  delete edit_;
  edit_ = nullptr;
  tables_.reset();
}

void TestEditRows::openAndFocus(const char* base) {
  edit_->openBase(base);
  QVERIFY(QTest::qWaitForWindowActive(edit_));
  edit_->DB_edit->setFocus();
  QVERIFY(edit_->DB_edit->hasFocus());
}

void TestEditRows::typingWhileBrowsingChangesNothing() {
  openAndFocus();
  goToCell(0, 0);
  typeIntoFocus(QStringLiteral("lupa"));
  pressInFocus(Qt::Key_Return);
  pressInFocus(Qt::Key_Backspace);
  typeIntoFocus(QStringLiteral("ж"));
  QCOMPARE(QApplication::focusWidget(), edit_->DB_edit);  // no cell editor opened
  QCOMPARE(state(), DataSet::State::Browse);
  QCOMPARE(edit_->T_edit.recNo(), 0);  // no search-by-typing either
  QCOMPARE(edit_->DS_edit->cellText(0, 0), QStringLiteral("aqua, ae, f"));
  QCOMPARE(storedRows(ruslatx()), EditTablesFixture::kRuslatxRows);
}

void TestEditRows::editedRowReachesTheFile_data() {
  QTest::addColumn<bool>("byPostButton");
  QTest::newRow("save button") << true;
  QTest::newRow("moving to another row") << false;
}

void TestEditRows::editedRowReachesTheFile() {
  QFETCH(bool, byPostButton);
  openAndFocus();
  goToCell(1, 1);
  click(DbNavigator::Edit);
  QCOMPARE(state(), DataSet::State::Edit);
  typeIntoFocus(QStringLiteral("серый волк"));
  QVERIFY(cellEditor());
  if (byPostButton) {
    click(DbNavigator::Post);
  } else {
    pressInFocus(Qt::Key_Down);
  }
  QCOMPARE(state(), DataSet::State::Browse);
  QStringList expected = EditTablesFixture::kRuslatxRows;
  expected[1] = QStringLiteral("lupus, i, m|серый волк");
  QCOMPARE(storedRows(ruslatx()), expected);
}

void TestEditRows::insertedRowIsAppended_data() {
  QTest::addColumn<bool>("byInsertKey");
  QTest::newRow("navigator's add button") << false;
  QTest::newRow("Insert key") << true;
}

void TestEditRows::insertedRowIsAppended() {
  QFETCH(bool, byInsertKey);
  openAndFocus();
  goToCell(1, 0);
  if (byInsertKey) {
    pressInFocus(Qt::Key_Insert);
  } else {
    click(DbNavigator::Insert);
  }
  QCOMPARE(state(), DataSet::State::Insert);
  QCOMPARE(edit_->DS_edit->rowCount(), 4);
  QCOMPARE(edit_->T_edit.recNo(), 1);  // the new row stands at the current position
  edit_->DB_edit->setFocus();
  typeIntoFocus(QStringLiteral("lux, lucis, f"));
  pressInFocus(Qt::Key_Tab);  // on to the RUS cell
  typeIntoFocus(QStringLiteral("свет"));
  click(DbNavigator::Post);
  QCOMPARE(state(), DataSet::State::Browse);
  QCOMPARE(storedRows(ruslatx()),
           EditTablesFixture::kRuslatxRows + QStringList{QStringLiteral("lux, lucis, f|свет")});
}

void TestEditRows::cancelDropsTheChange() {
  openAndFocus();
  click(DbNavigator::Edit);
  typeIntoFocus(QStringLiteral("aquila"));
  click(DbNavigator::Cancel);
  QCOMPARE(state(), DataSet::State::Browse);
  QCOMPARE(edit_->DS_edit->cellText(0, 0), QStringLiteral("aqua, ae, f"));
  QCOMPARE(storedRows(ruslatx()), EditTablesFixture::kRuslatxRows);
}

void TestEditRows::deleteAsksFirst_data() {
  QTest::addColumn<bool>("byKey");
  QTest::addColumn<bool>("confirm");
  QTest::newRow("navigator, OK") << false << true;
  QTest::newRow("navigator, Cancel") << false << false;
  QTest::newRow("Ctrl+Delete, OK") << true << true;
  QTest::newRow("Ctrl+Delete, Cancel") << true << false;
}

void TestEditRows::deleteAsksFirst() {
  QFETCH(bool, byKey);
  QFETCH(bool, confirm);
  openAndFocus();
  goToCell(1, 0);
  quelmo::test::SeenBox question;
  quelmo::test::answerMessageBox(&question, confirm ? QMessageBox::Ok : QMessageBox::Cancel);
  if (byKey) {
    pressInFocus(Qt::Key_Delete, Qt::ControlModifier);
  } else {
    click(DbNavigator::Delete);
  }
  QCOMPARE(question.text, QStringLiteral("Delete record?"));
  QCOMPARE(question.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
  QStringList expected = EditTablesFixture::kRuslatxRows;
  if (confirm) expected.removeAt(1);
  QCOMPARE(storedRows(ruslatx()), expected);
  QCOMPARE(quelmo::test::storedDeletedCount(ruslatx()), confirm ? 1 : 0);
  QCOMPARE(quelmo::test::storedRecordCount(ruslatx()), 3);  // marked, not removed
  QCOMPARE(edit_->DS_edit->rowCount(), expected.size());
}

void TestEditRows::untouchedNewRowDroppedWhenTheGridLosesFocus() {
  openAndFocus();
  pressInFocus(Qt::Key_Insert);
  QCOMPARE(state(), DataSet::State::Insert);
  // Opening a cell and leaving it without typing does not count as a change.
  pressInFocus(Qt::Key_F2);
  QVERIFY(cellEditor());
  edit_->B_base->setFocus(Qt::TabFocusReason);
  QCOMPARE(state(), DataSet::State::Browse);
  QCOMPARE(edit_->DS_edit->rowCount(), 3);
  QCOMPARE(storedRows(ruslatx()), EditTablesFixture::kRuslatxRows);
}

void TestEditRows::changedNewRowKeptWhenTheGridLosesFocus() {
  openAndFocus();
  pressInFocus(Qt::Key_Insert);
  typeIntoFocus(QStringLiteral("nox"));
  edit_->B_close->setFocus(Qt::TabFocusReason);
  QCOMPARE(state(), DataSet::State::Insert);
  QCOMPARE(edit_->DS_edit->cellText(0, 0), QStringLiteral("nox"));
  click(DbNavigator::Post);
  QCOMPARE(storedRows(ruslatx()).last(), QStringLiteral("nox|"));
}

void TestEditRows::movingDownPastTheLastRowAppends() {
  openAndFocus();
  goToCell(2, 0);
  pressInFocus(Qt::Key_Down);
  QCOMPARE(state(), DataSet::State::Insert);
  QCOMPARE(edit_->DS_edit->rowCount(), 4);
  QCOMPARE(edit_->T_edit.recNo(), 3);
  pressInFocus(Qt::Key_Down);  // the new row is still empty: no second one
  QCOMPARE(edit_->DS_edit->rowCount(), 4);
  pressInFocus(Qt::Key_Up);  // leaving it untouched drops it
  QCOMPARE(state(), DataSet::State::Browse);
  QCOMPARE(edit_->DS_edit->rowCount(), 3);
  QCOMPARE(storedRows(ruslatx()), EditTablesFixture::kRuslatxRows);
}

void TestEditRows::cellTakesNoMoreThanTheFieldWidth_data() {
  QTest::addColumn<QString>("base");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("width");
  QTest::newRow("ruslatx LAT") << "ruslat" << 0 << 45;
  QTest::newRow("ruslatx RUS") << "ruslat" << 1 << 35;
  QTest::newRow("proverbx LAT") << "proverb" << 0 << 60;
  QTest::newRow("proverbx RUS") << "proverb" << 1 << 50;
}

void TestEditRows::cellTakesNoMoreThanTheFieldWidth() {
  QFETCH(QString, base);
  QFETCH(int, column);
  QFETCH(int, width);
  openAndFocus(base.toLatin1().constData());
  goToCell(0, column);
  click(DbNavigator::Edit);
  const QString typed = QString(width + 5, column == 0 ? QLatin1Char('x') : QChar(0x0436));  // x or ж
  typeIntoFocus(typed);
  QVERIFY(cellEditor());
  QCOMPARE(cellEditor()->text().size(), width);
  click(DbNavigator::Post);
  const QString file = tables_->path(base + QStringLiteral("x.dbf"));
  const QStringList fields = storedRows(file).first().split(QLatin1Char('|'));
  QCOMPARE(fields.at(column), typed.left(width));
}

void TestEditRows::unencodableCharacterIsRefused() {
  openAndFocus();
  goToCell(0, 1);
  click(DbNavigator::Edit);
  typeIntoFocus(QStringLiteral("вода\u03A9"));  // Greek omega: no Windows-1251 byte
  quelmo::test::SeenBox refusal;
  quelmo::test::answerMessageBox(&refusal);
  click(DbNavigator::Post);
  QCOMPARE(refusal.text, QStringLiteral("Символы «Ω» нельзя сохранить: таблица хранит только текст в "
                                        "кодировке Windows-1251. Ничего не записано, исправьте текст ячейки."));
  // Nothing was written; the row waits to be corrected or cancelled, with the
  // user's text back in the cell's editor.
  QCOMPARE(storedRows(ruslatx()), EditTablesFixture::kRuslatxRows);
  QCOMPARE(state(), DataSet::State::Edit);
  QCOMPARE(edit_->DS_edit->cellText(0, 1), QStringLiteral("вода"));
  QTRY_VERIFY(openCellEditor() != nullptr);
  QCOMPARE(openCellEditor()->text(), QStringLiteral("вода\u03A9"));

  // Corrected, it is saved.
  openCellEditor()->backspace();
  click(DbNavigator::Post);
  QCOMPARE(state(), DataSet::State::Browse);
  QStringList rows = EditTablesFixture::kRuslatxRows;
  rows[0] = rows[0].section(QLatin1Char('|'), 0, 0) + QStringLiteral("|вода");
  QCOMPARE(storedRows(ruslatx()), rows);
}

// The same refusal when the cell is left with Enter: the text comes back.
void TestEditRows::unencodableCharacterRefusedOnEnter() {
  openAndFocus();
  goToCell(1, 0);
  click(DbNavigator::Edit);
  typeIntoFocus(QStringLiteral("lupus, \u012B, m"));  // ī, as a learner marks length: no Windows-1251 byte
  quelmo::test::SeenBox refusal;
  quelmo::test::answerMessageBox(&refusal);
  pressInFocus(Qt::Key_Return);  // the cell editor hands its text over after the key
  QTRY_VERIFY(refusal.seen);
  QVERIFY2(refusal.text.contains(QChar(0x012B)), qPrintable(refusal.text));
  QTRY_VERIFY(openCellEditor() != nullptr);
  QCOMPARE(openCellEditor()->text(), QStringLiteral("lupus, \u012B, m"));
  QCOMPARE(storedRows(ruslatx()), EditTablesFixture::kRuslatxRows);
  click(DbNavigator::Cancel);
  QCOMPARE(state(), DataSet::State::Browse);
  QCOMPARE(storedRows(ruslatx()), EditTablesFixture::kRuslatxRows);
}

void TestEditRows::reopeningDropsAPendingRow() {
  openAndFocus();
  click(DbNavigator::Insert);
  typeIntoFocus(QStringLiteral("mors, mortis, f"));
  edit_->openBase("ruslat");  // the main window's B_edit again
  QCOMPARE(state(), DataSet::State::Browse);
  QCOMPARE(edit_->DS_edit->rowCount(), 3);
  QCOMPARE(storedRows(ruslatx()), EditTablesFixture::kRuslatxRows);
}

void TestEditRows::indicatorMarksTheState() {
  openAndFocus();
  goToCell(1, 0);
  auto mark = [this](int row) { return edit_->DS_edit->headerData(row, Qt::Vertical).toString(); };
  const QString browse = mark(1);
  QVERIFY(!browse.isEmpty());
  QVERIFY(mark(0).isEmpty());
  QVERIFY(mark(2).isEmpty());
  click(DbNavigator::Edit);
  const QString editing = mark(1);
  click(DbNavigator::Cancel);
  click(DbNavigator::Insert);
  const QString inserting = mark(1);
  QVERIFY(!editing.isEmpty() && !inserting.isEmpty());
  QVERIFY(browse != editing && editing != inserting && browse != inserting);
  QVERIFY(mark(2).isEmpty());
  QVERIFY(edit_->DB_edit->verticalHeader()->isVisible());
  QVERIFY(edit_->DB_edit->verticalHeader()->width() <= 20);  // a narrow column
}

void TestEditRows::navigatorFollowsTheState() {
  openAndFocus();
  auto enabled = [this](DbNavigator::Button b) { return edit_->DBNavigator1->button(b)->isEnabled(); };
  QVERIFY(enabled(DbNavigator::Edit));
  QVERIFY(!enabled(DbNavigator::Post));
  QVERIFY(!enabled(DbNavigator::Cancel));
  QVERIFY(!enabled(DbNavigator::First));  // on the first row
  QVERIFY(enabled(DbNavigator::Last));
  click(DbNavigator::Edit);
  QVERIFY(!enabled(DbNavigator::Edit));
  QVERIFY(enabled(DbNavigator::Post));
  QVERIFY(enabled(DbNavigator::Cancel));
  click(DbNavigator::Cancel);
  click(DbNavigator::Last);
  QVERIFY(!enabled(DbNavigator::Next));
  QVERIFY(enabled(DbNavigator::Prior));
}

QUELMO_GUI_TEST_MAIN(TestEditRows)
#include "test_edit_rows.moc"
