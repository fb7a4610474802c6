// The default error handler: every exception that leaves an event handler or
// a slot is shown in one box captioned with the application's title, and the
// event loop goes on.
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "data/engine_error.h"
#include "support_main_fixture.h"
#include "win1251.h"
#include "windows/application.h"

using namespace quelmo;
using namespace quelmo::windows;

namespace {

// A widget whose own event handler fails, as a window's handler can.
class FailingWidget : public QWidget {
 public:
  int events = 0;

 protected:
  void customEvent(QEvent*) override {
    ++events;
    if (events == 1) throw data::EngineError(w1251("Таблица не существует: proverb.dbf"));
  }
};

}  // namespace

class TestMainErrors : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { test::stopAnsweringBoxes(); }

  void fullStopRule_data() {
    QTest::addColumn<QByteArray>("message");  // Windows-1251, as the engine gives it
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << QByteArray("Table not found") << "Table not found.";
    QTest::newRow("full stop") << QByteArray("Done.") << "Done.";
    QTest::newRow("question mark, above the full stop") << QByteArray("Why?") << "Why?.";
    QTest::newRow("slash, right above it") << QByteArray("path/") << "path/.";
    QTest::newRow("digit") << QByteArray("error 5") << "error 5.";
    QTest::newRow("quote") << QByteArray("name \"x\"") << "name \"x\"";
    QTest::newRow("exclamation mark") << QByteArray("Stop!") << "Stop!";
    QTest::newRow("parenthesis") << QByteArray("(x)") << "(x)";
    QTest::newRow("hyphen, right below") << QByteArray("end-") << "end-";
    QTest::newRow("comma") << QByteArray("a,") << "a,";
    QTest::newRow("blank") << QByteArray("a ") << "a ";
    QTest::newRow("russian letter") << QByteArray("\xEE\xF8\xE8\xE1\xEA\xE0") << "ошибка.";
    QTest::newRow("guillemet, 0xBB") << QByteArray("\xAB" "x" "\xBB") << "«x».";
    QTest::newRow("empty") << QByteArray() << "";
  }

  void fullStopRule() {
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    test::SeenBox box;
    test::answerMessageBox(&box);
    runGuarded([&] { throw data::EngineError(message.toStdString()); });
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Quelmo"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.text, shown);
  }

  void windowErrorsKeepTheirText() {
    test::SeenBox box;
    test::answerMessageBox(&box);
    runGuarded([] { throw WindowError(QStringLiteral("Cannot write \"ōut.txt\": denied")); });
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Cannot write \"ōut.txt\": denied."));
    // A last character without a Windows-1251 byte gets the full stop too.
    test::answerMessageBox(&box);
    runGuarded([] { throw WindowError(QStringLiteral("ō")); });
    QCOMPARE(box.text, QStringLiteral("ō."));
  }

  void slotsConnectedThroughTheGuard() {
    QPushButton button;
    int after = 0;
    class Window : public QObject {
     public:
      int clicks = 0;
      void B_click() {
        ++clicks;
        throw data::EngineError(w1251("Поле не найдено: X"));
      }
    } window;
    QObject::connect(&button, &QPushButton::clicked, &window, guardSlot(&window, &Window::B_click));
    QObject::connect(&button, &QPushButton::clicked, [&] { ++after; });
    test::SeenBox box;
    test::answerMessageBox(&box);
    button.click();
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Поле не найдено: X."));
    QCOMPARE(window.clicks, 1);
    QCOMPARE(after, 1);  // the signal's other receivers still ran
  }

  void eventHandlersAreGuardedAndTheLoopGoesOn() {
    FailingWidget widget;
    test::SeenBox box;
    test::answerMessageBox(&box);
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    QTRY_COMPARE(widget.events, 2);
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Quelmo"));
    QCOMPARE(box.text, QStringLiteral("Таблица не существует: proverb.dbf."));
  }
};

QUELMO_GUI_TEST_MAIN(TestMainErrors)
#include "test_main_errors.moc"
