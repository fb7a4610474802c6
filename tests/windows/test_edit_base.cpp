// The additional base editor as a window: which table it opens from the main
// window's base, the switch between the two tables, failures of a missing
// table, and how it shows and hides.
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "data/engine_error.h"
#include "support_edit_fixture.h"
#include "windows/db_navigator.h"
#include "windows/edit.h"
#include "windows/edit_grid.h"
#include "windows/edit_grid_model.h"

using quelmo::data::DataSet;
using quelmo::data::EngineError;
using quelmo::test::EditTablesFixture;
using quelmo::windows::DbNavigator;

class TestEditBase : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void cleanupTestCase() { quelmo::test::stopAnsweringBoxes(); }

  void creationOpensTheDictionaryTableHidden();
  void creationFailsWithoutTheDictionaryTable();
  void openBase_data();
  void openBase();
  void baseButtonTwiceReturns();
  void openingFollowsTheMainWindowsBaseNotTheLastShown();
  void openingAgainStartsAtTheFirstRowInOneWindow();
  void missingTableOnOpening();
  void missingTableOnSwitch();
  void closeButtonsOnlyHide();
  void centredTheFirstTimeOnly();
  void layoutAndTexts();
  void navigatorHints_data();
  void navigatorHints();
  void tableThatMayNotBeWrittenIsShownForReading();
  void escapeCancelsThePendingRowThenHides();
  void resizingWidensTheRightColumn();

 private:
  QString firstLat() const { return edit_->DS_edit->cellText(0, 0); }
  std::unique_ptr<EditTablesFixture> tables_;
  TF_edit* edit_ = nullptr;
};

void TestEditBase::init() {
  tables_ = std::make_unique<EditTablesFixture>();
  QVERIFY(tables_->isValid());
  edit_ = new TF_edit();
}

void TestEditBase::cleanup() {
  delete edit_;
  edit_ = nullptr;
  tables_.reset();
}

void TestEditBase::creationOpensTheDictionaryTableHidden() {
  QCOMPARE(edit_->T_edit.tableName(), std::string("ruslatx"));
  QVERIFY(edit_->T_edit.active());
  QVERIFY(!edit_->isVisible());
  QCOMPARE(edit_->DS_edit->rowCount(), 3);
  QCOMPARE(firstLat(), QStringLiteral("aqua, ae, f"));
}

void TestEditBase::creationFailsWithoutTheDictionaryTable() {
  tables_->remove(QStringLiteral("ruslatx.dbf"));
  QVERIFY_THROWS_EXCEPTION(EngineError, TF_edit());
}

void TestEditBase::openBase_data() {
  QTest::addColumn<QString>("base");
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("firstRow");
  QTest::newRow("proverbs") << "proverb" << "proverbx" << QStringLiteral("Пословицы") << "Festina lente";
  QTest::newRow("dictionary") << "ruslat" << "ruslatx" << QStringLiteral("Словарь") << "aqua, ae, f";
}

void TestEditBase::openBase() {
  QFETCH(QString, base);
  QFETCH(QString, table);
  QFETCH(QString, caption);
  QFETCH(QString, firstRow);
  edit_->openBase(base.toStdString());
  QCOMPARE(QString::fromStdString(edit_->T_edit.tableName()), table);
  QCOMPARE(edit_->B_base->text(), caption);
  QVERIFY(edit_->isVisible());
  QCOMPARE(edit_->T_edit.recNo(), 0);
  QCOMPARE(firstLat(), firstRow);
}

void TestEditBase::baseButtonTwiceReturns() {
  edit_->openBase("ruslat");
  QTest::mouseClick(edit_->B_base, Qt::LeftButton);
  QCOMPARE(edit_->B_base->text(), QStringLiteral("Пословицы"));
  QCOMPARE(edit_->T_edit.tableName(), std::string("proverbx"));
  QCOMPARE(firstLat(), QStringLiteral("Festina lente"));
  QTest::mouseClick(edit_->B_base, Qt::LeftButton);
  QCOMPARE(edit_->B_base->text(), QStringLiteral("Словарь"));
  QCOMPARE(edit_->T_edit.tableName(), std::string("ruslatx"));
  QCOMPARE(firstLat(), QStringLiteral("aqua, ae, f"));
}

void TestEditBase::openingFollowsTheMainWindowsBaseNotTheLastShown() {
  edit_->openBase("ruslat");
  QTest::mouseClick(edit_->B_base, Qt::LeftButton);
  QTest::mouseClick(edit_->B_close, Qt::LeftButton);
  edit_->openBase("ruslat");
  QCOMPARE(edit_->B_base->text(), QStringLiteral("Словарь"));
  QCOMPARE(edit_->T_edit.tableName(), std::string("ruslatx"));
}

void TestEditBase::openingAgainStartsAtTheFirstRowInOneWindow() {
  edit_->openBase("ruslat");
  edit_->T_edit.last();
  QCOMPARE(edit_->T_edit.recNo(), 2);
  edit_->openBase("ruslat");
  QCOMPARE(edit_->T_edit.recNo(), 0);
  QCOMPARE(edit_->DB_edit->currentIndex().row(), 0);
  int editors = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) editors += qobject_cast<TF_edit*>(w) ? 1 : 0;
  QCOMPARE(editors, 1);
}

void TestEditBase::missingTableOnOpening() {
  tables_->remove(QStringLiteral("proverbx.dbf"));
  QVERIFY_THROWS_EXCEPTION(EngineError, edit_->openBase("proverb"));
  QCOMPARE(edit_->B_base->text(), QStringLiteral("Пословицы"));
  QVERIFY(!edit_->T_edit.active());
  QVERIFY(!edit_->isVisible());
  QCOMPARE(edit_->DS_edit->rowCount(), 0);
  // The next opening tries again.
  edit_->openBase("ruslat");
  QVERIFY(edit_->isVisible());
  QCOMPARE(edit_->DS_edit->rowCount(), 3);
}

void TestEditBase::missingTableOnSwitch() {
  edit_->openBase("ruslat");
  tables_->remove(QStringLiteral("proverbx.dbf"));
  quelmo::test::SeenBox box;
  quelmo::test::answerMessageBox(&box);
  QTest::mouseClick(edit_->B_base, Qt::LeftButton);  // the error reaches the default handler
  QVERIFY(box.seen);
  QCOMPARE(box.title, QStringLiteral("Quelmo"));
  QVERIFY2(box.text.contains(QStringLiteral("proverbx.dbf")), qPrintable(box.text));
  QVERIFY(edit_->isVisible());
  QCOMPARE(edit_->B_base->text(), QStringLiteral("Пословицы"));
  QCOMPARE(edit_->DS_edit->rowCount(), 0);
  QVERIFY(!edit_->DBNavigator1->button(DbNavigator::Insert)->isEnabled());
  // Clicking again switches back to the other table.
  QTest::mouseClick(edit_->B_base, Qt::LeftButton);
  QCOMPARE(edit_->B_base->text(), QStringLiteral("Словарь"));
  QCOMPARE(edit_->DS_edit->rowCount(), 3);
}

void TestEditBase::closeButtonsOnlyHide() {
  edit_->openBase("ruslat");
  edit_->T_edit.moveTo(1);
  QTest::mouseClick(edit_->B_close, Qt::LeftButton);
  QVERIFY(!edit_->isVisible());
  QVERIFY(edit_->T_edit.active());
  QCOMPARE(edit_->T_edit.recNo(), 1);
  edit_->show();
  edit_->close();  // the title-bar close button
  QVERIFY(!edit_->isVisible());
  QVERIFY(edit_->T_edit.active());
}

void TestEditBase::centredTheFirstTimeOnly() {
  edit_->openBase("ruslat");
  const QRect screen = edit_->screen()->geometry();
  QVERIFY((edit_->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
  edit_->move(30, 40);
  QTest::mouseClick(edit_->B_close, Qt::LeftButton);
  edit_->openBase("proverb");
  QCOMPARE(edit_->pos(), QPoint(30, 40));
}

void TestEditBase::layoutAndTexts() {
  edit_->openBase("ruslat");
  QCOMPARE(edit_->windowTitle(), QStringLiteral("Редактирование дополнительной базы"));
  QCOMPARE(edit_->B_close->text(), QStringLiteral("Закрыть"));
  QVERIFY(edit_->B_base->font().bold());
  QCOMPARE(edit_->DS_edit->headerData(0, Qt::Horizontal).toString(), QStringLiteral("LAT"));
  QCOMPARE(edit_->DS_edit->headerData(1, Qt::Horizontal).toString(), QStringLiteral("RUS"));
  QCOMPARE(edit_->DB_edit->columnWidth(0), 250);
  QCOMPARE(edit_->DB_edit->columnWidth(1), 258);
  // The strip keeps its height and its controls their places when the window grows.
  edit_->resize(800, 600);
  QCOMPARE(edit_->Panel1->height(), 35);
  QCOMPARE(edit_->Panel1->geometry().bottom(), edit_->height() - 1);
  QCOMPARE(edit_->B_base->geometry(), QRect(8, 8, 97, 25));
  QCOMPARE(edit_->DBNavigator1->geometry(), QRect(112, 8, 340, 25));
  QCOMPARE(edit_->B_close->geometry(), QRect(464, 8, 75, 25));
  QCOMPARE(edit_->DB_edit->geometry().bottom() + 1, edit_->Panel1->geometry().top());
  // Tab order: the grid, the base button, the close button; the navigator's
  // buttons are no tab stops.
  QList<QWidget*> order;
  QWidget* w = edit_->DB_edit;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(edit_) && edit_->isAncestorOf(w)) order << w;
    w = w->nextInFocusChain();
  } while (w != edit_->DB_edit);
  QCOMPARE(order, (QList<QWidget*>{edit_->DB_edit, edit_->B_base, edit_->B_close}));
}

void TestEditBase::navigatorHints_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<QString>("hint");
  QTest::newRow("first") << int(DbNavigator::First) << QStringLiteral("Первая запись");
  QTest::newRow("prior") << int(DbNavigator::Prior) << QStringLiteral("Предыдущая запись");
  QTest::newRow("next") << int(DbNavigator::Next) << QStringLiteral("Следующая запись");
  QTest::newRow("last") << int(DbNavigator::Last) << QStringLiteral("Последняя запись");
  QTest::newRow("insert") << int(DbNavigator::Insert) << QStringLiteral("Добавить запись");
  QTest::newRow("delete") << int(DbNavigator::Delete) << QStringLiteral("Удалить запись");
  QTest::newRow("edit") << int(DbNavigator::Edit) << QStringLiteral("Редактировать запись");
  QTest::newRow("post") << int(DbNavigator::Post) << QStringLiteral("Сохранить запись");
  QTest::newRow("cancel") << int(DbNavigator::Cancel) << QStringLiteral("Отмена редактирования");
  QTest::newRow("refresh") << int(DbNavigator::Refresh) << QStringLiteral("Обновить данные");
}

void TestEditBase::navigatorHints() {
  QFETCH(int, button);
  QFETCH(QString, hint);
  edit_->openBase("ruslat");
  QToolButton* b = edit_->DBNavigator1->button(static_cast<DbNavigator::Button>(button));
  QCOMPARE(b->toolTip(), hint);
  QVERIFY(b->isVisible());
  QCOMPARE(b->width(), 34);
}

// A table the user may read but not write (another user's file, a read-only
// disk): the editor opens it all the same, says why it is read-only, and
// offers nothing that would write.
void TestEditBase::tableThatMayNotBeWrittenIsShownForReading() {
  edit_->whyNotWritable = [](const std::string& file) {
    return file == "proverbx.dbf" ? QStringLiteral("Permission denied") : QString();
  };
  quelmo::test::SeenBox box;
  quelmo::test::answerMessageBox(&box);
  edit_->openBase("proverb");
  QVERIFY(box.seen);
  QCOMPARE(box.text, QStringLiteral("Таблица proverbx.dbf открыта только для чтения: Permission denied. "
                                    "Записи можно просматривать, но не изменять."));
  QVERIFY(edit_->isVisible());
  QVERIFY(edit_->T_edit.readOnly());
  QCOMPARE(edit_->DS_edit->rowCount(), 2);
  for (auto b : {DbNavigator::Insert, DbNavigator::Delete, DbNavigator::Edit, DbNavigator::Post})
    QVERIFY(!edit_->DBNavigator1->button(b)->isEnabled());
  QVERIFY(edit_->DBNavigator1->button(DbNavigator::Next)->isEnabled());
  QVERIFY(edit_->DBNavigator1->button(DbNavigator::Refresh)->isEnabled());
  QCOMPARE(edit_->DB_edit->toolTip(), box.text);

  // The keys that would add or delete a row do nothing, and ask nothing.
  QVERIFY(QTest::qWaitForWindowActive(edit_));
  edit_->DB_edit->setFocus();
  quelmo::test::pressInFocus(Qt::Key_Insert);
  quelmo::test::pressInFocus(Qt::Key_Delete, Qt::ControlModifier);
  QVERIFY(!quelmo::test::openModal());
  QCOMPARE(edit_->T_edit.state(), DataSet::State::Browse);
  QCOMPARE(quelmo::test::storedRows(QStringLiteral("proverbx.dbf")), EditTablesFixture::kProverbxRows);

  // The other table is writable: switching there gives it back all of that.
  QTest::mouseClick(edit_->B_base, Qt::LeftButton);
  QVERIFY(!edit_->T_edit.readOnly());
  QVERIFY(edit_->DBNavigator1->button(DbNavigator::Insert)->isEnabled());
  QVERIFY(edit_->DB_edit->toolTip().isEmpty());
}

// Escape first drops a row being changed (nothing is written), then hides.
void TestEditBase::escapeCancelsThePendingRowThenHides() {
  edit_->openBase("ruslat");
  QVERIFY(QTest::qWaitForWindowActive(edit_));
  edit_->DB_edit->setFocus();
  QTest::mouseClick(edit_->DBNavigator1->button(DbNavigator::Insert), Qt::LeftButton);
  quelmo::test::typeIntoFocus(QStringLiteral("mors, mortis, f"));
  QCOMPARE(edit_->T_edit.state(), DataSet::State::Insert);
  quelmo::test::pressInFocus(Qt::Key_Escape);  // closes the cell editor
  quelmo::test::pressInFocus(Qt::Key_Escape);  // drops the row
  QCOMPARE(edit_->T_edit.state(), DataSet::State::Browse);
  QVERIFY(edit_->isVisible());
  quelmo::test::pressInFocus(Qt::Key_Escape);
  QVERIFY(!edit_->isVisible());
  QCOMPARE(quelmo::test::storedRows(QStringLiteral("ruslatx.dbf")), EditTablesFixture::kRuslatxRows);

  // With the focus on a button, Escape drops the row too before it hides.
  edit_->openBase("ruslat");
  QVERIFY(QTest::qWaitForWindowActive(edit_));
  QTest::mouseClick(edit_->DBNavigator1->button(DbNavigator::Edit), Qt::LeftButton);
  edit_->B_close->setFocus();
  QTest::keyClick(edit_->B_close, Qt::Key_Escape);
  QCOMPARE(edit_->T_edit.state(), DataSet::State::Browse);
  QVERIFY(edit_->isVisible());
  QTest::keyClick(edit_->B_close, Qt::Key_Escape);
  QVERIFY(!edit_->isVisible());
}

void TestEditBase::resizingWidensTheRightColumn() {
  edit_->openBase("ruslat");
  QHeaderView* header = edit_->DB_edit->horizontalHeader();
  QCOMPARE(header->sectionSize(1), 258);
  edit_->resize(edit_->width() + 120, edit_->height() + 50);
  QTRY_COMPARE(header->sectionSize(1), 378);
  QCOMPARE(header->sectionSize(0), 250);
  edit_->resize(edit_->width() - 120, edit_->height() - 50);
  QTRY_COMPARE(header->sectionSize(1), 258);
}

QUELMO_GUI_TEST_MAIN(TestEditBase)
#include "test_edit_base.moc"
