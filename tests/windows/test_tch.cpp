// The textbook: its window on its own (panes, section list, placement), and
// its first and later openings from the main window behind the wait message.
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include "support_main_window.h"

#include "textbook/textbook.h"
#include "windows/main.h"
#include "windows/mes.h"
#include "windows/tch.h"

using namespace quelmo;

namespace {

// The panes that are visible, by number (1 to 13).
QList<int> visiblePanes(const TF_tch* tch) {
  QList<int> shown;
  for (int n = 1; n <= textbook::kSectionCount; ++n) {
    if (tch->memo(n)->isVisibleTo(const_cast<TF_tch*>(tch))) shown << n;
  }
  return shown;
}

// Counts the times a watched window is shown.
struct ShowCounter : QObject {
  int shows = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
};

bool centredOnScreen(const QWidget* w) {
  const QRect screen = w->screen()->geometry();
  return (w->frameGeometry().center() - screen.center()).manhattanLength() <= 2;
}

}  // namespace

class TestTextbook : public QObject {
  Q_OBJECT

 private slots:
  // The window on its own.
  void init();
  void cleanup();
  void sectionTitles_data();
  void sectionTitles();
  void panesHoldTheirSectionsReadOnly();
  void layoutOfTheWindow();
  void opensOnTheFirstSection();
  void choosingEverySectionInTurnShowsOnlyItsPane();
  void noSelectionLeavesThePaneShown();
  void keepsSectionAndScrollPositionsWhileHidden();
  void centredFirstTimeThenWhereLeft();
  void closeButtonsOnlyHide();
  void escapeHides();

  // Opening it from the main window.
  void firstOpeningShowsTheWaitMessageThenTheTextbook();
  void laterOpeningsOnlyShowTheWindowAsItWasLeft();
  void failedBuildIsReportedAndTriedAgain();

 private:
  TF_tch* tch_ = nullptr;
};

void TestTextbook::init() { tch_ = new TF_tch(); }

void TestTextbook::cleanup() {
  delete tch_;
  tch_ = nullptr;
}

void TestTextbook::sectionTitles_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("title");
  const char* titles[] = {"Имя прилагательное",
                          "Наречия",
                          "Алфавит",
                          "Числительные",
                          "Предлоги",
                          "Местоимения",
                          "Синтаксис простого предложения",
                          "Употребление падежей",
                          "Синтаксис глагола",
                          "Конъюнктив",
                          "Век, год, сезоны, месяцы, дни, часы",
                          "Имя существительное",
                          "Глагол"};
  for (int i = 0; i < 13; ++i) QTest::newRow(titles[i]) << i << QString::fromUtf8(titles[i]);
}

void TestTextbook::sectionTitles() {
  QFETCH(int, index);
  QFETCH(QString, title);
  QCOMPARE(tch_->CB_select->count(), 13);
  QCOMPARE(tch_->CB_select->itemText(index), title);
}

void TestTextbook::panesHoldTheirSectionsReadOnly() {
  for (int n = 1; n <= textbook::kSectionCount; ++n) {
    QPlainTextEdit* memo = tch_->memo(n);
    QCOMPARE(memo->objectName(), QStringLiteral("Memo%1").arg(n));
    const QString text = memo->toPlainText();
    QCOMPARE(text, textbook::sectionText(n - 1));
    QVERIFY2(text.count(QLatin1Char('\n')) > 30, qPrintable(memo->objectName()));
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
    QVERIFY(memo->isReadOnly());
  }
  // The panes take no typing.
  tch_->show();
  QPlainTextEdit* memo = tch_->memo(1);
  const QString before = memo->toPlainText();
  memo->setFocus();
  QTest::keyClicks(memo, "xyz");
  QTest::keyClick(memo, Qt::Key_Delete);
  QTest::keyClick(memo, Qt::Key_Return);
  QCOMPARE(memo->toPlainText(), before);
}

void TestTextbook::layoutOfTheWindow() {
  QCOMPARE(tch_->windowTitle(), QStringLiteral("Учебник"));
  QCOMPARE(tch_->size(), QSize(706, 530));
  QCOMPARE(tch_->minimumSize(), tch_->maximumSize());  // not resizable
  QVERIFY(tch_->windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(!(tch_->windowFlags() & Qt::WindowMaximizeButtonHint));
  for (int n = 1; n <= textbook::kSectionCount; ++n) {
    QPlainTextEdit* memo = tch_->memo(n);
    QCOMPARE(memo->geometry(), QRect(0, 0, 705, 497));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!(memo->focusPolicy() & Qt::TabFocus));
    QCOMPARE(memo->font().pixelSize(), 15);
    // The tables line up only in a fixed-pitch face with Cyrillic.
    QVERIFY(QFontInfo(memo->font()).fixedPitch());
    QVERIFY(QFontMetrics(memo->font()).inFont(QChar(0x0416)));  // Ж
  }
  QCOMPARE(tch_->CB_select->geometry(), QRect(8, 504, 225, 21));
  QVERIFY(!tch_->CB_select->isEditable());
  QVERIFY(tch_->CB_select->maxVisibleItems() >= 13);
  QCOMPARE(tch_->B_close->geometry(), QRect(592, 504, 105, 21));
  QCOMPARE(tch_->B_close->text(), QStringLiteral("Закрыть"));

  // Tab goes from the list to the button and back, passing the panes by.
  tch_->show();
  QVERIFY(QTest::qWaitForWindowActive(tch_));
  QVERIFY(tch_->CB_select->hasFocus());
  QTest::keyClick(tch_->CB_select, Qt::Key_Tab);
  QVERIFY(tch_->B_close->hasFocus());
  QTest::keyClick(tch_->B_close, Qt::Key_Tab);
  QVERIFY(tch_->CB_select->hasFocus());
}

void TestTextbook::opensOnTheFirstSection() {
  tch_->show();
  QCOMPARE(tch_->CB_select->currentIndex(), 0);
  QCOMPARE(visiblePanes(tch_), QList<int>{1});
}

void TestTextbook::choosingEverySectionInTurnShowsOnlyItsPane() {
  tch_->show();
  QVERIFY(QTest::qWaitForWindowActive(tch_));
  tch_->CB_select->setFocus();
  // Down the list with the keyboard, as a user picks, then back up.
  for (int n = 1; n < textbook::kSectionCount; ++n) {
    QTest::keyClick(tch_->CB_select, Qt::Key_Down);
    QCOMPARE(tch_->CB_select->currentIndex(), n);
    QCOMPARE(visiblePanes(tch_), QList<int>{n + 1});
  }
  for (int n = textbook::kSectionCount - 2; n >= 0; --n) {
    QTest::keyClick(tch_->CB_select, Qt::Key_Up);
    QCOMPARE(visiblePanes(tch_), QList<int>{n + 1});
  }
}

void TestTextbook::noSelectionLeavesThePaneShown() {
  tch_->show();
  tch_->CB_select->setCurrentIndex(4);
  tch_->CB_selectChange();
  QCOMPARE(visiblePanes(tch_), QList<int>{5});
  tch_->CB_select->setCurrentIndex(-1);
  tch_->CB_selectChange();
  QCOMPARE(visiblePanes(tch_), QList<int>{5});
  // MemoHide hides every pane, whichever is shown.
  tch_->MemoHide();
  QCOMPARE(visiblePanes(tch_), QList<int>{});
}

void TestTextbook::keepsSectionAndScrollPositionsWhileHidden() {
  tch_->show();
  tch_->CB_select->setCurrentIndex(12);
  tch_->CB_selectChange();
  QScrollBar* verbBar = tch_->memo(13)->verticalScrollBar();
  QVERIFY(verbBar->maximum() > 100);
  verbBar->setValue(100);
  tch_->CB_select->setCurrentIndex(7);
  tch_->CB_selectChange();
  tch_->memo(8)->verticalScrollBar()->setValue(40);

  tch_->hide();
  tch_->show();
  QCOMPARE(tch_->CB_select->currentIndex(), 7);
  QCOMPARE(visiblePanes(tch_), QList<int>{8});
  QCOMPARE(tch_->memo(8)->verticalScrollBar()->value(), 40);
  tch_->CB_select->setCurrentIndex(12);
  tch_->CB_selectChange();
  QCOMPARE(tch_->memo(13)->verticalScrollBar()->value(), 100);
}

void TestTextbook::centredFirstTimeThenWhereLeft() {
  tch_->show();
  QVERIFY(centredOnScreen(tch_));
  tch_->move(20, 30);
  tch_->hide();
  tch_->show();
  QCOMPARE(tch_->pos(), QPoint(20, 30));
}

void TestTextbook::closeButtonsOnlyHide() {
  QPointer<TF_tch> guard(tch_);
  tch_->show();
  QTest::mouseClick(tch_->B_close, Qt::LeftButton);
  QVERIFY(!tch_->isVisible());
  tch_->show();
  tch_->close();
  QVERIFY(!tch_->isVisible());
  QVERIFY(!guard.isNull());
}

void TestTextbook::firstOpeningShowsTheWaitMessageThenTheTextbook() {
  test::ProgramFixture program;
  QVERIFY(program.start());
  QVERIFY(!F_main->tch_created);
  QVERIFY(F_tch == nullptr);
  QVERIFY(F_mes && !F_mes->isVisible());

  // What the screen shows while the window is built.
  bool mesShown = false, mesCentred = false, flagSet = false;
  QString mesText;
  F_main->createTextbook = [&] {
    mesShown = F_mes->isVisible();
    mesCentred = centredOnScreen(F_mes);
    mesText = F_mes->Panel1->text();
    flagSet = F_main->tch_created;
    return new TF_tch();
  };
  QTest::mouseClick(F_main->B_tch, Qt::LeftButton);
  QVERIFY(mesShown);
  QVERIFY(mesCentred);
  QCOMPARE(mesText, QStringLiteral("Formatting pages. Please wait..."));
  QVERIFY(flagSet);

  QVERIFY(F_main->tch_created);
  QVERIFY(!F_mes->isVisible());
  QVERIFY(F_tch && F_tch->isVisible());
  QVERIFY(!F_tch->isModal());
  QCOMPARE(F_tch->CB_select->currentText(), QStringLiteral("Имя прилагательное"));
  QCOMPARE(visiblePanes(F_tch), QList<int>{1});
  QVERIFY(F_main->isEnabled());
}

void TestTextbook::laterOpeningsOnlyShowTheWindowAsItWasLeft() {
  test::ProgramFixture program;
  QVERIFY(program.start());
  int builds = 0;
  F_main->createTextbook = [&] {
    ++builds;
    return new TF_tch();
  };
  QTest::mouseClick(F_main->B_tch, Qt::LeftButton);
  TF_tch* first = F_tch;
  F_tch->CB_select->setCurrentIndex(9);
  F_tch->CB_selectChange();
  F_tch->memo(10)->verticalScrollBar()->setValue(55);

  // Clicked while visible: brought to the front, nothing else changes.
  QTest::mouseClick(F_main->B_tch, Qt::LeftButton);
  QVERIFY(F_tch->isVisible());
  QCOMPARE(F_tch->CB_select->currentIndex(), 9);

  // Clicked after closing: the same window, on the section and place left.
  F_tch->close();
  ShowCounter mesShows;
  F_mes->installEventFilter(&mesShows);
  QTest::mouseClick(F_main->B_tch, Qt::LeftButton);
  F_mes->removeEventFilter(&mesShows);
  QCOMPARE(mesShows.shows, 0);
  QCOMPARE(builds, 1);
  QCOMPARE(F_tch, first);
  QVERIFY(F_tch->isVisible());
  QCOMPARE(visiblePanes(F_tch), QList<int>{10});
  QCOMPARE(F_tch->memo(10)->verticalScrollBar()->value(), 55);
}

void TestTextbook::failedBuildIsReportedAndTriedAgain() {
  test::ProgramFixture program;
  QVERIFY(program.start());
  F_main->createTextbook = []() -> TF_tch* {
    throw windows::WindowError(QStringLiteral("Раздел учебника \"Глагол\" не найден в программе"));
  };
  test::SeenBox box;
  test::answerMessageBox(&box);
  QTest::mouseClick(F_main->B_tch, Qt::LeftButton);
  QVERIFY(box.seen);
  QCOMPARE(box.title, QStringLiteral("Quelmo"));
  QCOMPARE(box.text, QStringLiteral("Раздел учебника \"Глагол\" не найден в программе."));
  QVERIFY(!F_mes->isVisible());
  QVERIFY(F_tch == nullptr);
  QVERIFY(!F_main->tch_created);

  // The next click builds it.
  F_main->createTextbook = nullptr;
  QTest::mouseClick(F_main->B_tch, Qt::LeftButton);
  QVERIFY(F_tch && F_tch->isVisible());
  QVERIFY(F_main->tch_created);
  QVERIFY(!F_mes->isVisible());
}

void TestTextbook::escapeHides() {
  tch_->show();
  QVERIFY(QTest::qWaitForWindowActive(tch_));
  tch_->memo(1)->setFocus();
  QTest::keyClick(tch_->memo(1), Qt::Key_Escape);
  QVERIFY(!tch_->isVisible());
}

QUELMO_GUI_TEST_MAIN(TestTextbook)
#include "test_tch.moc"
