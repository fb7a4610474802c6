// The proverb of the moment in the status bar's second panel.
#include <QLineEdit>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "support_main_window.h"
#include "windows/about.h"
#include "windows/help.h"
#include "windows/main.h"
#include "windows/status_bar.h"
#include <QPushButton>

using namespace quelmo;
using namespace quelmo::test;

class TestMainProverb : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    stopAnsweringBoxes();
    fixture_.reset();
  }

  void oneProverbIsAlwaysShownTranslationFirst() {
    start({{QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")}});
    const QString expected = QStringLiteral("Торопись медленно  [ Festina lente ]");
    // On screen from the first showing, before any tick.
    QCOMPARE(panel1(), expected);
    // Panel 1 is emptied before each direct call to TimerTimer, so each passing compare shows that
    // the tick itself rewrote the panel. With a one-row table, every pick has to be that row.
    for (int i = 0; i < 5; ++i) {
      F_main->SBar->setPanelText(1, QString());
      F_main->TimerTimer();
      QCOMPARE(panel1(), expected);
      // The short pause gives the next tick a new seed, as in the test that counts the rows seen.
      QThread::msleep(1);
    }
  }

  void emptyTableShowsTheFixedPieces() {
    start({});
    // With no rows, the panel still holds the fixed joining pieces around two empty strings: "" +
    // "  [ " + "" + " ]".
    QCOMPARE(panel1(), QStringLiteral("  [  ]"));
  }

  void everyRowCanBePickedAndNoneOfTheAdditionalTable() {
    const Rows proverbs = {
        {QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")},
        {QStringLiteral("Amor vincit omnia"), QStringLiteral("Любовь побеждает всё")},
        {QStringLiteral("Errare humanum est"), QStringLiteral("Человеку свойственно ошибаться")},
    };
    start(proverbs);
    QSet<QString> seen;
    // If the picks are uniform over three rows, a given row is missed by one tick with chance 2/3.
    // It is missed by all 300 ticks with chance (2/3)^300, so the set of seen texts should hold
    // every row.
    for (int i = 0; i < 300; ++i) {
      F_main->TimerTimer();
      seen.insert(panel1());
      QThread::msleep(1);  // a new seed each time
    }
    QSet<QString> all;
    // The expected texts use the panel's format, translation first and original in brackets. For
    // example, "Торопись медленно  [ Festina lente ]".
    for (const auto& p : proverbs) all.insert(p.second + QStringLiteral("  [ ") + p.first + QStringLiteral(" ]"));
    QCOMPARE(seen, all);  // kProverbx's entry never shows
  }

  void timerTicksShowAProverb() {
    start({{QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")}});
    // The designed interval is 10000 ms and the timer runs from the start. Cutting it to 20 ms
    // lets QTRY_COMPARE, which polls for a few seconds, see a real tick refill the emptied panel.
    QCOMPARE(F_main->Timer->interval(), 10000);
    QVERIFY(F_main->Timer->isActive());
    F_main->SBar->setPanelText(1, QString());
    F_main->Timer->setInterval(20);
    QTRY_COMPARE(panel1(), QStringLiteral("Торопись медленно  [ Festina lente ]"));
  }

  void ticksGoOnWhileAModalBoxWaits() {
    start({{QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")}});
    F_main->SBar->setPanelText(1, QString());
    F_main->Timer->setInterval(20);
    QString duringBox;
    // The single shot runs inside the error box's own event loop. After 300 ms, many 20 ms ticks
    // have had their chance. It reads the panel and then accepts the box, so the blocked
    // mouseClick can return.
    QTimer::singleShot(300, [&] {
      duringBox = panel1();
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    // A digit is not allowed in the key phrase, so the click opens a modal error box.
    F_main->E_str->setText(QStringLiteral("1"));
    QTest::mouseClick(F_main->B_enter, Qt::LeftButton);  // the rejected phrase's box
    QCOMPARE(duringBox, QStringLiteral("Торопись медленно  [ Festina lente ]"));
  }

  void activationFromASecondaryWindowShowsANewProverb() {
    start({{QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")}});
    // With the timer stopped, any text that appears in the panel can only come from a window
    // activation.
    F_main->Timer->stop();
    F_main->SBar->setPanelText(1, QString());
    F_help->show();
    F_help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(F_help));
    // Activating the help window by itself writes nothing to the panel.
    QCOMPARE(panel1(), QString());
    F_help->close();  // only hides it
    F_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(F_main));
    QCOMPARE(panel1(), QStringLiteral("Торопись медленно  [ Festina lente ]"));

    // From the about window that stays open.
    F_main->SBar->setPanelText(1, QString());
    // This time the about window is still visible when the main window is activated again. That
    // return still counts as one from a secondary window.
    F_about->show();
    F_about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(F_about));
    F_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(F_main));
    QCOMPARE(panel1(), QStringLiteral("Торопись медленно  [ Festina lente ]"));
  }

  void otherActivationsDoNotCount() {
    start({{QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")}});
    F_main->Timer->stop();

    // The return from a modal box.
    F_main->SBar->setPanelText(1, QString());
    F_main->E_str->setText(QStringLiteral("1"));
    // The answerer is set up before the click because the click blocks in the box's loop until the
    // box is answered. The main window's reactivation after the box must leave the panel empty.
    SeenBox box;
    answerMessageBox(&box);
    QTest::mouseClick(F_main->B_enter, Qt::LeftButton);
    QVERIFY(box.seen);
    F_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(F_main));
    QCOMPARE(panel1(), QString());

    // The return from a window that is none of the program's secondary
    // windows, as from another program.
    QWidget stranger;
    stranger.show();
    stranger.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&stranger));
    F_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(F_main));
    QCOMPARE(panel1(), QString());
  }

  void browsingDoesNotTouchTheProverb() {
    start({{QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")}});
    F_main->Timer->stop();
    // The marker text must survive a search, a base switch and a jump to the last record through
    // the popup menu's N2.
    F_main->SBar->setPanelText(1, QStringLiteral("kept"));
    searchFor(QStringLiteral("ae"));
    QTest::mouseClick(F_main->B_proverb, Qt::LeftButton);
    F_main->N2->trigger();
    QCOMPARE(panel1(), QStringLiteral("kept"));
  }

  void aFailureIsReportedOnceAtATimeAndThePanelKept() {
    start({{QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")}});
    F_main->Timer->stop();
    F_main->T_proverb->close();  // as after a failure of the engine
    F_main->SBar->setPanelText(1, QStringLiteral("kept"));
    // The watch timer polls every 5 ms for the active modal box. It marks each box with a
    // "counted" property so the box is counted once. It records the title and the largest number
    // of message boxes visible at the same moment.
    int boxes = 0;
    int deepest = 0;
    QString title;
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->property("counted").toBool()) return;
      box->setProperty("counted", true);
      ++boxes;
      title = box->windowTitle();
      const auto windows = QApplication::topLevelWidgets();
      // Counts the visible QMessageBox windows among the top-level widgets. A tick that opened a
      // second box while one was open would raise deepest above 1.
      deepest = qMax(deepest, int(std::count_if(windows.begin(), windows.end(), [](QWidget* w) {
                       return qobject_cast<QMessageBox*>(w) && w->isVisible();
                     })));
      // Leave the box open for several ticks of the timer.
      QTimer::singleShot(100, box, [box] { box->accept(); });
      // Two boxes show that reporting comes back once the earlier box is gone. Stopping the
      // program's timer here keeps the count from running on.
      if (boxes == 2) F_main->Timer->stop();
    });
    watch.start();
    F_main->Timer->setInterval(10);
    F_main->Timer->start();
    QTRY_COMPARE(boxes, 2);
    // Gives the second box's 100 ms accept time to run before the watch is stopped.
    QTest::qWait(150);
    watch.stop();
    QCOMPARE(title, QStringLiteral("Quelmo"));
    QCOMPARE(deepest, 1);  // the ticks during the open box added none
    QCOMPARE(panel1(), QStringLiteral("kept"));
  }

 private:
  // Each test builds its own fixture. The proverb rows it passes are written with the fixed
  // dictionary tables and kProverbx before the program starts.
  void start(const Rows& proverbs) {
    fixture_ = std::make_unique<ProgramFixture>(false);
    fixture_->folder().writeBases(kRuslat, kRuslatx, proverbs, kProverbx);
    QVERIFY(fixture_->start());
  }

  // Holds the running program for one test; cleanup resets it.
  std::unique_ptr<ProgramFixture> fixture_;
};

QUELMO_GUI_TEST_MAIN(TestMainProverb)
#include "test_main_proverb.moc"
