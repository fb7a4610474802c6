// The start: the windows the application object creates, and a start that
// fails because a table is missing, in process and as the real program.
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "data/engine_error.h"
#include "support_main_window.h"
#include "win1251.h"
#include "windows/about.h"
#include "windows/application.h"
#include "windows/edit.h"
#include "windows/help.h"
#include "windows/main.h"
#include "windows/mes.h"

using namespace quelmo;
using namespace quelmo::test;
using quelmo::windows::TApplication;

namespace {

TApplication* application() { return static_cast<TApplication*>(qApp); }

int visibleWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
  return n;
}

bool noProgramWindow() { return !F_main && !F_about && !F_help && !F_edit && !F_mes; }

}  // namespace

class TestStartup : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    stopAnsweringBoxes();
    TApplication::destroyWindows();
  }

  void windowsAreCreatedHidden() {
    TablesFolder folder;
    folder.writeBases(kRuslat, kRuslatx, kProverb, kProverbx);
    application()->createWindows();
    QVERIFY(F_main && F_about && F_help && F_edit && F_mes);
    QCOMPARE(visibleWindows(), 0);
    // The editor opened the dictionary's additional table.
    QCOMPARE(F_edit->T_edit.tableName(), std::string("ruslatx"));
    QVERIFY(F_edit->T_edit.active());
    TApplication::destroyWindows();
    QVERIFY(noProgramWindow());
  }

  void closingTheMainWindowEndsTheLoopWhateverIsOpen() {
    TablesFolder folder;
    folder.writeBases(kRuslat, kRuslatx, kProverb, kProverbx);
    application()->createWindows();
    QTimer::singleShot(200, [] {
      F_help->show();
      F_about->show();
      F_edit->openBase("ruslat");
      QTimer::singleShot(100, [] { QTest::mouseClick(F_main->B_close, Qt::LeftButton); });
    });
    // Should the loop not end, this ends it with another status.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    guard.start(10000);
    QCOMPARE(application()->runMainWindow(), 0);
    QVERIFY(guard.isActive());
    QVERIFY(noProgramWindow());
  }

  void aMissingTableStopsTheStart_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("proverbs") << "proverb.dbf";
    QTest::newRow("dictionary") << "ruslat.dbf";
    QTest::newRow("additional dictionary") << "ruslatx.dbf";
  }

  void aMissingTableStopsTheStart() {
    QFETCH(QString, missing);
    TablesFolder folder;
    folder.writeBases(kRuslat, kRuslatx, kProverb, kProverbx);
    folder.remove(missing);
    const int before = QApplication::topLevelWidgets().size();
    QString text;
    try {
      application()->createWindows();
      QFAIL("the start did not fail");
    } catch (const data::EngineError& e) {
      text = windows::startFailureText(e);
    }
    // No window of the program is left, shown or hidden.
    QVERIFY(noProgramWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
    QCOMPARE(text, QStringLiteral("EngineError: Таблица не существует: ") + missing + QLatin1Char('.'));
  }

  void startFailureBox() {
    const data::EngineError error(w1251("Таблица не существует: proverb.dbf"));
    SeenBox box;
    answerMessageBox(&box);
    windows::showStartFailureBox(error);
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Application Error"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.text, QStringLiteral("EngineError: Таблица не существует: proverb.dbf."));
  }

  // The real program in a folder without proverb.dbf. On the offscreen
  // platform nobody could answer a box, so the program reports on its error
  // stream only and ends.
  void programEndsWithStatusOne() {
    const QString program = QStringLiteral(QUELMO_BINARY_DIR "/app/quelmo");
    QVERIFY2(QFileInfo::exists(program), "build the quelmo target first");
    TablesFolder folder;
    folder.writeBases(kRuslat, kRuslatx, kProverb, kProverbx);
    folder.remove(QStringLiteral("proverb.dbf"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder.path(QString()));
    process.start(program, {});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("Application Error: EngineError: ")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("proverb")), qPrintable(err));
  }
};

QUELMO_GUI_TEST_MAIN(TestStartup)
#include "test_startup.moc"
