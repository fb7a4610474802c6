// The main window: its layout and start state, the key search, the letter
// filters, the base switches, the copy from the grid, the popup menu and the
// closing.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QClipboard>
#include <QHeaderView>
#include <QtTest>

#include "support_main_window.h"
#include "windows/data_grid_model.h"
#include "windows/db_navigator.h"
#include "windows/about.h"
#include "windows/edit.h"
#include "windows/help.h"
#include "windows/main.h"
#include "windows/status_bar.h"

using namespace quelmo;
using namespace quelmo::test;
using quelmo::windows::DbNavigator;

namespace {

// Fixed start of the rejection message. The data rows append the rejected characters in quotes.
const QString kRejected = QStringLiteral("Ошибка в ключевой фразе. Недопустимые символы:");

// Maps the widget's origin into F_main's coordinates, so layout checks hold whichever panel is the
// parent.
QRect inWindow(QWidget* w) { return QRect(w->mapTo(F_main, QPoint(0, 0)), w->size()); }

// The current base is marked by a bold caption on its button.
bool isBold(QPushButton* b) { return b->font().bold(); }

// columnAt(0) gives the logical column shown at the viewport's left edge. The click therefore
// lands in the visually leftmost cell of the row, even after the columns are swapped.
void clickRow(int row) {
  auto* grid = F_main->DBGrid;
  QRect r = grid->visualRect(F_main->DataSource1->index(row, grid->columnAt(0)));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// setCurrentIndex does not emit activated, but a pick from the open list does. The signal is
// emitted by hand so the program reacts as it does to the user. A missing item gives index -1.
void choose(QComboBox* box, const QString& item) {
  // As the user picks from the open list.
  int i = box->findText(item);
  box->setCurrentIndex(i);
  emit box->activated(i);
}

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts a fresh default fixture, whose dictionary lists 7 records.
  void init() {
    fixture_ = std::make_unique<ProgramFixture>();
    QVERIFY(fixture_->start());
  }
  void cleanup() {
    stopAnsweringBoxes();
    fixture_.reset();
  }

  // Before any search, the column titles are the upper-case "LAT" and "RUS", and S_sql is empty.
  // After a key search they become the lower-case field names.
  void startState() {
    QCOMPARE(F_main->windowTitle(), QStringLiteral("Quelmo v 1.2"));
    QCOMPARE(panel0(), QStringLiteral("Записей в базе: 7"));
    QVERIFY(isBold(F_main->B_ruslat));
    QVERIFY(!isBold(F_main->B_proverb));
    QCOMPARE(gridTitle(0), QStringLiteral("LAT"));
    QCOMPARE(gridTitle(1), QStringLiteral("RUS"));
    QCOMPARE(gridColumn(0).first(), QStringLiteral("agricola,ae m"));
    QCOMPARE(gridColumn(0).size(), 7);
    QCOMPARE(QApplication::focusWidget(), F_main->E_str);
    QCOMPARE(F_main->E_str->text(), QString());
    QCOMPARE(F_main->S_key, std::string("lat"));
    QCOMPARE(F_main->S_pair, std::string("rus"));
    QCOMPARE(F_main->S_base, std::string("ruslat"));
    QCOMPARE(F_main->S_sql, std::string());
    QCOMPARE(F_main->tch_created, false);
  }

  void letterFilterBoxes() {
    QComboBox* lat = F_main->CB_lat;
    QComboBox* rus = F_main->CB_rus;
    // Both boxes start with no item chosen (-1), so the first Down key picks "*".
    QCOMPARE(lat->currentIndex(), -1);
    QCOMPARE(rus->currentIndex(), -1);
    QCOMPARE(lat->currentText(), QString());
    QStringList latItems, rusItems;
    for (int i = 0; i < lat->count(); ++i) latItems << lat->itemText(i);
    for (int i = 0; i < rus->count(); ++i) rusItems << rus->itemText(i);
    // The Latin list has 26 items and the Russian list 27, counting "*". With maxVisibleItems at
    // 27, both open without scrolling.
    QCOMPARE(latItems.join(' '), QStringLiteral("* A B C D E F G H I J K L M N O P Q R S T U V X Y Z"));
    QCOMPARE(rusItems.join(' '),
             QStringLiteral("* А Б В Г Д Е Ж З И К Л М Н О П Р С Т У Ф Х Ч Щ Э Ю Я"));
    QCOMPARE(lat->maxVisibleItems(), 27);
    QCOMPARE(rus->maxVisibleItems(), 27);
    QVERIFY(!lat->isEditable());
    QCOMPARE(lat->toolTip(), QStringLiteral("LAT"));
    QCOMPARE(rus->toolTip(), QStringLiteral("RUS"));
  }

  void layoutAsDesigned() {
    F_main->resize(661, 523);
    QTest::qWait(20);
    // At 661x523, the grid gets 523 − 41 (Panel2) − 19 (SBar) = 463 in height and 661 − 105
    // (Panel1) = 556 in width.
    QCOMPARE(inWindow(F_main->Panel2), QRect(0, 0, 661, 41));
    QCOMPARE(inWindow(F_main->DBGrid), QRect(0, 41, 556, 463));
    QCOMPARE(inWindow(F_main->Panel1), QRect(556, 41, 105, 463));
    QCOMPARE(inWindow(F_main->SBar), QRect(0, 504, 661, 19));
    QCOMPARE(F_main->E_str->geometry(), QRect(106, 8, 551, 21));
    QCOMPARE(F_main->B_enter->geometry(), QRect(8, 32, 92, 25));
    QCOMPARE(F_main->DBNavigator1->geometry(), QRect(8, 64, 92, 25));
    QCOMPARE(F_main->P_base->geometry(), QRect(9, 152, 91, 129));
    QCOMPARE(F_main->B_edit->geometry(), QRect(8, 96, 75, 25));
    QCOMPARE(F_main->B_close->geometry(), QRect(8, 432, 92, 25));
    QCOMPARE(F_main->DBGrid->columnWidth(0), 268);
    QCOMPARE(F_main->DBGrid->columnWidth(1), 266);
    QCOMPARE(F_main->SBar->panel(0)->geometry().right() < 200, true);
    QCOMPARE(F_main->SBar->panel(1)->geometry().left(), 200);
    QCOMPARE(F_main->SBar->panel(1)->geometry().right(), 660);

    // The grid and the key phrase line take every change of size; the rest
    // keeps its place.
    F_main->resize(861, 623);
    QTest::qWait(20);
    QCOMPARE(inWindow(F_main->Panel2), QRect(0, 0, 861, 41));
    QCOMPARE(inWindow(F_main->DBGrid), QRect(0, 41, 756, 563));
    QCOMPARE(inWindow(F_main->Panel1), QRect(756, 41, 105, 563));
    QCOMPARE(inWindow(F_main->SBar), QRect(0, 604, 861, 19));
    QCOMPARE(F_main->E_str->geometry(), QRect(106, 8, 751, 21));
    QCOMPARE(F_main->SBar->panel(1)->geometry().left(), 200);
  }

  void fontsShowCyrillic() {
    QCOMPARE(F_main->E_str->font().pixelSize(), 13);
    QCOMPARE(F_main->DBGrid->font().pixelSize(), 13);
    QCOMPARE(F_main->B_enter->font().pixelSize(), 11);
    QCOMPARE(F_main->DBGrid->horizontalHeader()->font().pixelSize(), 11);
    // The designed families are not installed: the substitutes are, and they
    // hold the Cyrillic letters.
    QCOMPARE(QFontInfo(F_main->E_str->font()).family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(QFontInfo(F_main->B_enter->font()).family(), QStringLiteral("Liberation Sans"));
    // Checks that a Cyrillic capital letter is actually in the substitute font, not just that the
    // family matches.
    QVERIFY(QFontMetrics(F_main->E_str->font()).inFont(QChar(0x0416)));
  }

  void gridOptions() {
    auto* grid = F_main->DBGrid;
    QVERIFY(!grid->verticalHeader()->isVisible());
    QVERIFY(grid->horizontalHeader()->isVisible());
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(grid->showGrid());
    QVERIFY(grid->horizontalHeader()->sectionsMovable());
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // The inactive highlight equals the active one, so the selected row stays marked when focus
    // moves from the grid to the key line.
    QCOMPARE(grid->palette().color(QPalette::Inactive, QPalette::Highlight),
             grid->palette().color(QPalette::Active, QPalette::Highlight));
    auto* nav = F_main->DBNavigator1;
    QStringList hints;
    // The navigator shows only the four moves, with these hints; Insert is hidden.
    for (auto b : {DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last}) {
      QVERIFY(nav->button(b)->isVisible());
      hints << nav->button(b)->toolTip();
    }
    QCOMPARE(hints, QStringList({"First record", "Prior record", "Next record", "Last record"}));
    QVERIFY(!nav->button(DbNavigator::Insert)->isVisible());
  }

  void tabOrder() {
    QList<QWidget*> expected = {F_main->CB_lat,  F_main->CB_rus,    F_main->B_enter,
                                F_main->B_save,  F_main->B_ruslat,  F_main->B_proverb,
                                F_main->B_edit,  F_main->B_tch,     F_main->B_help,
                                F_main->B_about, F_main->B_close,   F_main->DBGrid,
                                F_main->E_str};
    // Starting from E_str, each Tab must land on the next widget. The list ends with E_str, so the
    // order is a closed cycle.
    F_main->E_str->setFocus();
    for (QWidget* w : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), w);
    }
  }

  void keySearch_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("leftTitle");
    QTest::addColumn<QStringList>("left");
    // A word matches at the start of a field or after a comma, with or without a space. So "avi"
    // finds "amo, avi, …" and "laudo, avi, …", but not "video, vidi, …".
    QTest::newRow("latin") << "ae" << "3 записей найдено." << "lat"
                           << QStringList{"agricola,ae m", "aqua, ae, f", "rosa, ae, f"};
    QTest::newRow("after a comma") << "avi" << "2 записей найдено." << "lat"
                                   << QStringList{"amo, avi, atum, are", "laudo, avi, atum, are"};
    // A Cyrillic phrase searches the Russian side and titles the left column with the lower-case
    // "rus".
    QTest::newRow("russian") << "во" << "2 записей найдено." << "rus"
                             << QStringList{"вода", "война"};
    QTest::newRow("one") << "laudo" << "1 записей найдено." << "lat"
                         << QStringList{"laudo, avi, atum, are"};
    // Marks of length and stress on Latin vowels are searched as the plain letters.
    QTest::newRow("macron") << "laudō" << "1 записей найдено." << "lat" << QStringList{"laudo, avi, atum, are"};
    QTest::newRow("acute") << "láudo" << "1 записей найдено." << "lat" << QStringList{"laudo, avi, atum, are"};
    QTest::newRow("combining macron") << "laudo\xCC\x84" << "1 записей найдено." << "lat"
                                      << QStringList{"laudo, avi, atum, are"};
    QTest::newRow("breve after a comma") << "avĭ" << "2 записей найдено." << "lat"
                                         << QStringList{"amo, avi, atum, are", "laudo, avi, atum, are"};
    QTest::newRow("none") << "zzz" << "0 записей найдено." << "lat" << QStringList{};
    // Several starred words each match on their own, and their hits are listed together: "amo*"
    // gives amo and "bellum*" gives bellum.
    QTest::newRow("words") << "amo* bellum*" << "2 записей найдено." << "lat"
                           << QStringList{"amo, avi, atum, are", "bellum, i, n"};
    QTest::newRow("mask") << "*" << "7 записей найдено." << "lat"
                          << QStringList{"agricola,ae m", "amo, avi, atum, are", "aqua, ae, f",
                                         "bellum, i, n", "laudo, avi, atum, are", "rosa, ae, f",
                                         "video, vidi, visum, ere"};
  }

  void keySearch() {
    QFETCH(QString, phrase);
    QFETCH(QString, status);
    QFETCH(QString, leftTitle);
    QFETCH(QStringList, left);
    // After a search, focus moves to the grid, and the line keeps the phrase for the next edit.
    searchFor(phrase);
    QCOMPARE(panel0(), status);
    QCOMPARE(gridTitle(0), leftTitle);
    QCOMPARE(gridColumn(0), left);
    QCOMPARE(F_main->E_str->text(), phrase);  // the line keeps its text
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(F_main->DBGrid));
  }

  // The progress text is painted before the query runs on the GUI thread.
  void progressIsOnScreenBeforeTheQueryRuns_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("progress");
    QTest::newRow("key search") << "B_enter" << "Поиск...";
    QTest::newRow("base switch") << "B_proverb" << "Ждите...";
  }

  void progressIsOnScreenBeforeTheQueryRuns() {
    QFETCH(QString, button);
    QFETCH(QString, progress);
    // Counts panel 0's paint events while its label shows the progress text. The static_cast
    // relies on the panel being a QLabel.
    struct PaintSpy : QObject {
      QString progress;
      int painted = 0;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && static_cast<QLabel*>(o)->text() == progress) ++painted;
        return false;
      }
    } spy;
    spy.progress = progress;
    F_main->SBar->panel(0)->installEventFilter(&spy);
    int paintedWhenClosed = -1;
    // The first time the query turns inactive during the click is when the old listing is closed
    // before the new one runs. The paint count at that moment must already be above zero.
    int id = F_main->Query->addListener([&](data::DataSet::Change) {
      if (!F_main->Query->active() && paintedWhenClosed < 0) paintedWhenClosed = spy.painted;
    });
    F_main->E_str->setText(QStringLiteral("ae"));
    QTest::mouseClick(button == "B_enter" ? F_main->B_enter : F_main->B_proverb, Qt::LeftButton);
    // The listener and the filter capture locals. They are removed before the checks so they do
    // not outlive spy and paintedWhenClosed.
    F_main->Query->removeListener(id);
    F_main->SBar->panel(0)->removeEventFilter(&spy);
    QVERIFY(paintedWhenClosed > 0);
  }

  void keySearchStoresItsText() {
    searchFor(QStringLiteral("amo"));
    // For "amo", each table gets three patterns: "amo%", "%,amo%" and "%, amo%". The main and the
    // additional table are joined by UNION and ordered by lat. Only one row, "любить", results.
    QCOMPARE(F_main->S_sql,
             std::string("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"amo%\") OR "
                         "UPPER(lat) LIKE UPPER(\"%,amo%\") OR UPPER(lat) LIKE UPPER(\"%, amo%\") "
                         "UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE "
                         "UPPER(\"amo%\") OR UPPER(lat) LIKE UPPER(\"%,amo%\") OR UPPER(lat) "
                         "LIKE UPPER(\"%, amo%\") ORDER BY lat"));
    QCOMPARE(gridColumn(1), QStringList{"любить"});
  }

  void russianSearchPutsTheRussianSideLeft() {
    // A Cyrillic phrase swaps S_key and S_pair, and the grid shows the rus field left and lat
    // right.
    searchFor(QStringLiteral("вод"));
    QCOMPARE(F_main->S_key, std::string("rus"));
    QCOMPARE(F_main->S_pair, std::string("lat"));
    QCOMPARE(gridTitle(0), QStringLiteral("rus"));
    QCOMPARE(gridTitle(1), QStringLiteral("lat"));
    QCOMPARE(gridColumn(0), QStringList{"вода"});
    QCOMPARE(gridColumn(1), QStringList{"aqua, ae, f"});
  }

  void buttonDoesWhatEnterDoes() {
    F_main->E_str->setText(QStringLiteral("ae"));
    // The text is set directly and only the button is clicked, giving the same three hits as the
    // Enter search.
    QTest::mouseClick(F_main->B_enter, Qt::LeftButton);
    QCOMPARE(panel0(), QStringLiteral("3 записей найдено."));
    QCOMPARE(gridColumn(0), (QStringList{"agricola,ae m", "aqua, ae, f", "rosa, ae, f"}));
  }

  void rejectedPhrase_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("keyAfter");
    // An empty phrase is reported with a placeholder in place of the characters.
    QTest::newRow("empty") << "" << kRejected + "\"<пустая строка>\"" << "lat";
    QTest::newRow("digits and comma") << "amo 5," << kRejected + "\"5,\"" << "lat";
    // Every rejected character is listed in order, duplicates included: "a1b1" gives "11".
    QTest::newRow("every occurrence") << "a1b1" << kRejected + "\"11\"" << "lat";
    // The Russian letters switch the key to rus even though the phrase is rejected. So the key is
    // chosen before the characters are checked.
    QTest::newRow("russian letters still set the pair") << "вода1" << kRejected + "\"1\"" << "rus";
    QTest::newRow("no windows-1251 byte, shown as typed") << "amoŋ" << kRejected + "\"ŋ\"" << "lat";
    QTest::newRow("Ё is no letter") << "Ёж" << kRejected + "\"Ё\"" << "rus";
  }

  void rejectedPhrase() {
    QFETCH(QString, phrase);
    QFETCH(QString, message);
    QFETCH(QString, keyAfter);
    // A search first gives a previous list and S_sql, which the rejected phrase must leave
    // unchanged.
    searchFor(QStringLiteral("ae"));
    const std::string sqlBefore = F_main->S_sql;
    F_main->E_str->setText(phrase);
    SeenBox box;
    answerMessageBox(&box);
    QTest::mouseClick(F_main->B_enter, Qt::LeftButton);
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Error"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.text, message);
    // After the box, the status reads the error word, focus goes back to E_str and the typed text
    // stays for correction.
    QCOMPARE(panel0(), QStringLiteral("Ошибка"));
    QCOMPARE(F_main->focusWidget(), static_cast<QWidget*>(F_main->E_str));
    QCOMPARE(F_main->E_str->text(), phrase);
    // The previous list stays.
    QCOMPARE(gridColumn(0), (QStringList{"agricola,ae m", "aqua, ae, f", "rosa, ae, f"}));
    QCOMPARE(F_main->S_sql, sqlBefore);
    QCOMPARE(F_main->S_key, keyAfter.toStdString());
  }

  void baseSwitches() {
    QTest::mouseClick(F_main->B_proverb, Qt::LeftButton);
    // A base switch lists the whole base and shows its name and record count. The bold caption
    // moves to the chosen button.
    QCOMPARE(panel0(), QStringLiteral("База \"Пословицы\". 3 записей."));
    QVERIFY(isBold(F_main->B_proverb));
    QVERIFY(!isBold(F_main->B_ruslat));
    QCOMPARE(F_main->S_base, std::string("proverb"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(F_main->E_str));
    QCOMPARE(gridColumn(0),
             (QStringList{"Amor vincit omnia", "Dum spiro, spero", "Festina lente"}));

    // Again: the same base is listed again.
    F_main->DBNavigator1->btnClick(DbNavigator::Last);
    QTest::mouseClick(F_main->B_proverb, Qt::LeftButton);
    QCOMPARE(panel0(), QStringLiteral("База \"Пословицы\". 3 записей."));
    QCOMPARE(F_main->Query->recNo(), 0);

    // A search now runs over the proverbs.
    searchFor(QStringLiteral("spero"));
    QCOMPARE(gridColumn(0), QStringList{"Dum spiro, spero"});

    QTest::mouseClick(F_main->B_ruslat, Qt::LeftButton);
    QCOMPARE(panel0(), QStringLiteral("База \"Словарь\". 7 записей."));
    QVERIFY(isBold(F_main->B_ruslat));
    QVERIFY(!isBold(F_main->B_proverb));
    // Switching back to the dictionary keeps the key line's text.
    QCOMPARE(F_main->E_str->text(), QStringLiteral("spero"));
  }

  void baseSwitchKeepsTheColumnsOfTheLastSearch() {
    // After a Russian search, the base switch keeps rus on the left but sorts by lat. So the first
    // row is the rus side of "agricola,ae m" and the last that of "video, vidi, …".
    searchFor(QStringLiteral("вод"));
    QTest::mouseClick(F_main->B_ruslat, Qt::LeftButton);
    QCOMPARE(gridTitle(0), QStringLiteral("rus"));
    // Sorted by lat, shown with the Russian side on the left.
    QCOMPARE(gridColumn(0).first(), QStringLiteral("земледелец"));
    QCOMPARE(gridColumn(0).last(), QStringLiteral("видеть"));
  }

  void letterFilters() {
    // "*" in the Russian box lists all 7 records sorted by the Russian side, under the upper-case
    // title "RUS".
    choose(F_main->CB_rus, QStringLiteral("*"));
    QCOMPARE(panel0(), QStringLiteral("7 записей найдено."));
    QCOMPARE(gridTitle(0), QStringLiteral("RUS"));
    QCOMPARE(gridColumn(0).first(), QStringLiteral("видеть"));
    QCOMPARE(gridColumn(0).last(), QStringLiteral("хвалить"));

    choose(F_main->CB_lat, QStringLiteral("A"));
    QCOMPARE(panel0(), QStringLiteral("3 записей найдено."));
    QCOMPARE(gridTitle(0), QStringLiteral("LAT"));
    QCOMPARE(gridColumn(0), (QStringList{"agricola,ae m", "amo, avi, atum, are", "aqua, ae, f"}));
    QCOMPARE(F_main->CB_rus->currentText(), QStringLiteral("*"));  // keeps its own choice

    choose(F_main->CB_rus, QStringLiteral("В"));
    QCOMPARE(gridColumn(0), (QStringList{"видеть", "вода", "война"}));
    // Letter filters do not set S_sql; it is still empty, as at start.
    QCOMPARE(F_main->S_sql, std::string());
  }

  void letterFilterByKeyboard() {
    F_main->CB_lat->setFocus();
    // From index -1, the first Down picks "*" (7 records) and the second picks "A" (3 records).
    // Focus stays in the box.
    QTest::keyClick(F_main->CB_lat, Qt::Key_Down);
    QCOMPARE(F_main->CB_lat->currentText(), QStringLiteral("*"));
    QCOMPARE(panel0(), QStringLiteral("7 записей найдено."));
    QTest::keyClick(F_main->CB_lat, Qt::Key_Down);
    QCOMPARE(panel0(), QStringLiteral("3 записей найдено."));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(F_main->CB_lat));
  }

  void letterFilterLeavesTheColumnPair() {
    // The Russian filter in between does not change S_key. The following "*" search keeps lat on
    // the left.
    searchFor(QStringLiteral("ae"));
    choose(F_main->CB_rus, QStringLiteral("*"));
    searchFor(QStringLiteral("*"));
    QCOMPARE(gridTitle(0), QStringLiteral("lat"));
    QCOMPARE(F_main->S_key, std::string("lat"));
  }

  void copyFromTheGrid() {
    // Clicking row 2 copies its left cell into the key line and moves the current record to 2.
    clickRow(2);
    QCOMPARE(F_main->E_str->text(), QStringLiteral("aqua, ae, f"));
    QCOMPARE(F_main->Query->recNo(), 2);

    // Character keys copy, Enter, Backspace and Escape included; moves do not.
    F_main->E_str->clear();
    F_main->DBGrid->setFocus();
    // Down moves to row 3 without copying. PageDown reaches the last row and F5 does nothing, so
    // Return copies row 6, "video…". Home then goes to row 0 for Backspace, and Down to row 1 for
    // Escape.
    QTest::keyClick(F_main->DBGrid, Qt::Key_Down);
    QCOMPARE(F_main->E_str->text(), QString());
    QTest::keyClick(F_main->DBGrid, Qt::Key_PageDown);
    QTest::keyClick(F_main->DBGrid, Qt::Key_F5);
    QCOMPARE(F_main->E_str->text(), QString());
    QTest::keyClick(F_main->DBGrid, Qt::Key_Return);
    QCOMPARE(F_main->E_str->text(), QStringLiteral("video, vidi, visum, ere"));
    QTest::keyClick(F_main->DBGrid, Qt::Key_Home);
    QTest::keyClick(F_main->DBGrid, Qt::Key_Backspace);
    QCOMPARE(F_main->E_str->text(), QStringLiteral("agricola,ae m"));
    QTest::keyClick(F_main->DBGrid, Qt::Key_Down);
    QTest::keyClick(F_main->DBGrid, Qt::Key_Escape);
    QCOMPARE(F_main->E_str->text(), QStringLiteral("amo, avi, atum, are"));
    // A key with an unknown key code does not copy, even though it carries text.
    typeKey(F_main->DBGrid, Qt::Key_unknown, QStringLiteral("ж"));
    QCOMPARE(F_main->E_str->text(), QStringLiteral("amo, avi, atum, are"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(F_main->DBGrid));

    // The left column in display order, after the user swapped the columns.
    F_main->DBGrid->horizontalHeader()->moveSection(1, 0);
    clickRow(0);
    QCOMPARE(F_main->E_str->text(), QStringLiteral("земледелец"));
  }

  void copyFromAnEmptyListEmptiesTheLine() {
    searchFor(QStringLiteral("zzz"));
    // On an empty list, a click where the first row would be, or a character key, empties the line
    // instead of leaving the old phrase.
    QTest::mouseClick(F_main->DBGrid->viewport(), Qt::LeftButton, {}, QPoint(30, 8));
    QCOMPARE(F_main->E_str->text(), QString());
    F_main->E_str->setText(QStringLiteral("zzz"));
    QTest::keyClick(F_main->DBGrid, Qt::Key_A);
    QCOMPARE(F_main->E_str->text(), QString());
  }

  void popupMenu() {
    QStringList items;
    // Separators are listed as "-" so the menu's structure is compared too.
    for (QAction* a : F_main->PopMenu->actions()) items << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(items, (QStringList{"В начало", "В конец", "-", "Сохранить", "-", "Чтение текста...", "-",
                                 "В «Мои слова»", "Мои слова...", "Тренировка..."}));

    // The event is sent to the viewport, where the grid's context menu is shown. The menu is then
    // closed so it does not stay open during the jumps.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 30), F_main->DBGrid->viewport()->mapToGlobal(QPoint(30, 30)));
    QApplication::sendEvent(F_main->DBGrid->viewport(), &event);
    QTRY_VERIFY(F_main->PopMenu->isVisible());
    F_main->PopMenu->close();

    F_main->N2->trigger();
    // N2 jumps to the last of the 7 records (6), and the grid's current row follows. N1 jumps back
    // to 0.
    QCOMPARE(F_main->Query->recNo(), 6);
    QCOMPARE(F_main->DBGrid->currentIndex().row(), 6);
    F_main->N1->trigger();
    QCOMPARE(F_main->Query->recNo(), 0);
  }

  void failedListing() {
    searchFor(QStringLiteral("ae"));
    // With the additional dictionary table gone, the UNION over both tables fails on the next
    // listing.
    fixture_->folder().remove(QStringLiteral("ruslatx.dbf"));
    SeenBox box;
    answerMessageBox(&box);
    searchFor(QStringLiteral("вод"));
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Quelmo"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY2(box.text.contains(QStringLiteral("ruslatx")), qPrintable(box.text));
    QVERIFY(box.text.endsWith(QLatin1Char('.')));

    QVERIFY(!F_main->Query->active());
    QCOMPARE(F_main->DataSource1->rowCount(), 0);
    // The failure leaves the new rus binding, the progress text in the status and the new S_sql in
    // place.
    QCOMPARE(gridTitle(0), QStringLiteral("rus"));  // the new binding stays
    QCOMPARE(panel0(), QStringLiteral("Поиск..."));
    QVERIFY(F_main->S_sql.find("UPPER(rus)") != std::string::npos);

    // Nothing moves, nothing is copied, nothing else fails.
    F_main->N1->trigger();
    F_main->N2->trigger();
    QVERIFY(!F_main->DBNavigator1->button(DbNavigator::Next)->isEnabled());
    F_main->E_str->setText(QStringLiteral("keep"));
    QTest::mouseClick(F_main->DBGrid->viewport(), Qt::LeftButton, {}, QPoint(30, 8));
    QCOMPARE(F_main->E_str->text(), QStringLiteral("keep"));
    QVERIFY(!openModal());

    // A failed base switch: the text stays, the bold caption too.
    QTest::mouseClick(F_main->B_proverb, Qt::LeftButton);  // the proverbs base is whole
    QCOMPARE(panel0(), QStringLiteral("База \"Пословицы\". 3 записей."));
    SeenBox box3;
    answerMessageBox(&box3);
    // The proverb base still lists, but the dictionary switch fails. The progress text stays,
    // S_base already names ruslat, and the bold caption stays on the proverb button.
    QTest::mouseClick(F_main->B_ruslat, Qt::LeftButton);
    QVERIFY(box3.seen);
    QCOMPARE(panel0(), QStringLiteral("Ждите..."));
    QCOMPARE(F_main->S_base, std::string("ruslat"));
    QVERIFY(isBold(F_main->B_proverb));
    QVERIFY(!isBold(F_main->B_ruslat));

    // The next listing that works fills the grid again.
    writeLatRusTable(fixture_->folder().path("ruslatx.dbf"), kRuslatx, 45, 35);
    searchFor(QStringLiteral("ae"));
    QCOMPARE(panel0(), QStringLiteral("3 записей найдено."));
    QVERIFY(F_main->Query->active());
  }

  void closing() {
    // Even with the help window shown, the close button emits closed exactly once, hides the
    // window and closes the query.
    QSignalSpy closed(F_main, &TF_main::closed);
    F_help->show();
    QTest::mouseClick(F_main->B_close, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!F_main->isVisible());
    QVERIFY(!F_main->Query->active());
  }

  void closingByTheTitleBar() {
    QSignalSpy closed(F_main, &TF_main::closed);
    // Closing by the title bar takes the same path: one closed signal and the query closed.
    F_main->close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!F_main->Query->active());
  }

  // A larger window gives the room to the key phrase line and the grid's
  // right column; at the designed size they are as designed.
  void resizingWidensTheKeyLineAndTheRightColumn() {
    const QHeaderView* header = F_main->DBGrid->horizontalHeader();
    // logicalIndex(1) is the column at visual position 1, so rightColumn measures whatever column
    // is shown on the right.
    auto rightColumn = [header] { return header->sectionSize(header->logicalIndex(1)); };
    QCOMPARE(F_main->size(), QSize(661, 523));
    QCOMPARE(F_main->E_str->geometry(), QRect(106, 8, 551, 21));
    QCOMPARE(rightColumn(), 266);
    const int left = header->sectionSize(header->logicalIndex(0));

    // All 200 extra pixels go to E_str (551 → 751) and to the right column (266 → 466). The left
    // column keeps its width.
    F_main->resize(861, 623);
    QTRY_COMPARE(F_main->E_str->width(), 751);
    QTRY_COMPARE(rightColumn(), 466);
    QCOMPARE(header->sectionSize(header->logicalIndex(0)), left);
    // The right column still follows after a search rebinds the columns.
    searchFor(QStringLiteral("вод"));
    QCOMPARE(rightColumn(), 466);

    F_main->resize(661, 523);
    QTRY_COMPARE(F_main->E_str->width(), 551);
    QTRY_COMPARE(rightColumn(), 266);
  }

  // Ctrl+C in the grid copies the current row as "left — right".
  void copyingTheCurrentRow() {
    searchFor(QStringLiteral("вод*"));
    F_main->DBGrid->setFocus();
    // The clipboard is cleared first so that only the copy made here can match.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(F_main->DBGrid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), gridColumn(0).first() + QStringLiteral(" — ") +
                                                       gridColumn(1).first());
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("вод")));
    QCOMPARE(F_main->E_str->text(), QStringLiteral("вод*"));  // no click on the row was made of it
  }

  // Qt's own texts speak Russian (the edit lines' context menus, the save
  // dialog's buttons); the program's fixed boxes keep "OK" (tested with them).
  void qtsOwnTextsAreRussian() {
    // The menu is owned by the unique_ptr and freed on return.
    std::unique_ptr<QMenu> menu(F_main->E_str->createStandardContextMenu());
    QStringList texts;
    // Each text has its '&' mnemonics removed and any shortcut after a tab dropped, so only the
    // plain word is compared.
    for (QAction* a : menu->actions()) texts << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("Копировать")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(QStringLiteral("Вставить")), qPrintable(texts.join(QLatin1Char('|'))));
    // A standalone button box shows the translated Cancel text, independent of any program dialog.
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Отмена"));
  }

  void helpAndAboutAreShownNonModally() {
    // Both windows open without a modal loop, so the main window stays enabled behind them.
    QTest::mouseClick(F_main->B_help, Qt::LeftButton);
    QVERIFY(F_help->isVisible());
    QVERIFY(!F_help->isModal());
    QTest::mouseClick(F_main->B_about, Qt::LeftButton);
    QVERIFY(F_about->isVisible());
    QVERIFY(F_main->isEnabled());
    F_help->hide();
    F_about->hide();
  }

  void editorOpensOnTheCurrentBase() {
    QTest::mouseClick(F_main->B_proverb, Qt::LeftButton);
    QTest::mouseClick(F_main->B_edit, Qt::LeftButton);
    QVERIFY(F_edit->isVisible());
    // After the switch to the proverbs, the editor opens on the additional proverb table and shows
    // the base's name on B_base.
    QCOMPARE(F_edit->T_edit.tableName(), std::string("proverbx"));
    QVERIFY(F_edit->T_edit.active());
    QCOMPARE(F_edit->B_base->text(), QStringLiteral("Пословицы"));
    QVERIFY(F_main->isEnabled());  // not modal
    F_edit->hide();
  }

 private:
  // Created in init and reset in cleanup, so each test runs a fresh program.
  std::unique_ptr<ProgramFixture> fixture_;
};

QUELMO_GUI_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
