// The about window: the credits and how the window is placed, shown and hidden.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>

#include "support_main_fixture.h"

#include "windows/about.h"

// Each test gets a fresh TF_about from init, and cleanup deletes it, so a window moved or hidden
// in one test never carries over into the next.
class TestAbout : public QObject {
  Q_OBJECT

 private slots:
  void init() { about_ = new TF_about(); }
  void cleanup() { delete about_; }

  void creditsAreThreeBlocks();
  void roleLines_data();
  void roleLines();
  void nameAndAddress();
  void centredFirstTimeThenWhereLeft();
  void closeButtonsOnlyHide();
  void escapeHides();
  void readingModelSourcesNamed();

 private:
  // Splits the credits memo into lines that the tests index by position, so any change in the line
  // count shifts every expected index below.
  QStringList creditLines() const { return about_->Memo1->toPlainText().split(QLatin1Char('\n')); }
  TF_about* about_ = nullptr;
};

void TestAbout::creditsAreThreeBlocks() {
  const QStringList lines = creditLines();
  QCOMPARE(lines.size(), 11);
  QCOMPARE(lines.at(3), QString());
  QCOMPARE(lines.at(7), QString());
  for (int block = 0; block < 3; ++block) {
    for (int line = block * 4; line < block * 4 + 3; ++line) {
      QVERIFY2(!lines.at(line).trimmed().isEmpty(), qPrintable(QString::number(line)));
    }
  }
  // Every block's contact line gives the program's web address.
  for (int line : {2, 6, 10}) QCOMPARE(lines.at(line), QStringLiteral("http://quelmo.example.org"));
}

// Role lines are compared exactly, doubled and trailing blanks included, so trimming the credit
// text would fail the last two rows.
void TestAbout::roleLines_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("expected");
  QTest::newRow("program") << 0 << QStringLiteral("Программа:");
  QTest::newRow("bases, two blanks") << 4 << QStringLiteral("Базы словарей, Текст учебника,  помощи:");
  QTest::newRow("testing, trailing blank") << 8 << QStringLiteral("Тестирование: ");
}

void TestAbout::roleLines() {
  QFETCH(int, line);
  QFETCH(QString, expected);
  QCOMPARE(creditLines().at(line), expected);
}

void TestAbout::nameAndAddress() {
  QCOMPARE(about_->Label1->text(), QStringLiteral("QUELMO"));
  QCOMPARE(about_->Panel2->text(), QStringLiteral("http://quelmo.example.org"));
  QCOMPARE(about_->L_version->text(), QStringLiteral("v 1.2"));
  QCOMPARE(about_->B_close->text(), QStringLiteral("Закрыть"));
  QCOMPARE(about_->windowTitle(), QStringLiteral("About"));
}

// The 2-pixel Manhattan tolerance allows for rounding when the frame is centred; after the move,
// hiding and showing again must not centre it a second time.
void TestAbout::centredFirstTimeThenWhereLeft() {
  about_->show();
  const QRect screen = about_->screen()->geometry();
  QVERIFY((about_->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
  about_->move(15, 25);
  about_->hide();
  about_->show();
  QCOMPARE(about_->pos(), QPoint(15, 25));
}

void TestAbout::closeButtonsOnlyHide() {
  about_->show();
  QTest::mouseClick(about_->B_close, Qt::LeftButton);
  QVERIFY(!about_->isVisible());
  about_->show();
  // close() must hide the window just as B_close does; the memo still holding 11 lines shows the
  // same object survived.
  about_->close();
  QVERIFY(!about_->isVisible());
  QCOMPARE(creditLines().size(), 11);  // still the same window, not rebuilt
}

void TestAbout::escapeHides() {
  about_->show();
  QVERIFY(QTest::qWaitForWindowActive(about_));
  // Escape is sent to the button rather than to the window, so the dialog must handle it from a
  // focused child.
  QTest::keyClick(about_->B_close, Qt::Key_Escape);
  QVERIFY(!about_->isVisible());
}

QUELMO_GUI_TEST_MAIN(TestAbout)
#include "test_about.moc"

void TestAbout::readingModelSourcesNamed() {
  // The sources label must be shown, must not overlap the address panel, and its tooltip must name
  // each of three corpora with its licence.
  about_->show();
  QVERIFY(about_->L_sources->isVisible());
  // beside the address, not over it
  QVERIFY(!about_->L_sources->geometry().intersects(about_->Panel2->geometry()));
  const QString sources = about_->L_sources->toolTip();
  for (const char* named : {"Latin-Perseus (CC BY-NC-SA 2.5)", "Latin-PROIEL (CC BY-NC-SA 4.0)",
                            "EvaLatin 2020 (CC BY-NC-SA 4.0)"})
    QVERIFY2(sources.contains(QLatin1String(named)), named);
}
