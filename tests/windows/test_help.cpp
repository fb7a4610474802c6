// The help window: its fixed texts, read-only, and how it shows and hides.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "support_main_fixture.h"

#include "windows/help.h"

class TestHelp : public QObject {
  Q_OBJECT

 private slots:
  void init() { help_ = new TF_help(); }
  void cleanup() { delete help_; }

  void searchHints_data();
  void searchHints();
  void instructionsNameTheAddressAndTheTextbook();
  void textsAreReadOnly();
  void closeButtonsOnlyHide();
  void keepsItsPlaceAndScrollPosition();
  void escapeHides();

 private:
  TF_help* help_ = nullptr;
};

void TestHelp::searchHints_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("expected");
  QTest::newRow("masks") << 0 << QStringLiteral("1. При поиске слов и выражений поддерживаются маски.");
  QTest::newRow("star") << 1 << QStringLiteral(" *   - любое кол-во символов,");
  QTest::newRow("question mark") << 2 << QStringLiteral(" ?   -  один любой символ.");
  QTest::newRow("empty") << 3 << QString();
  QTest::newRow("language, trailing blank") << 4
                                            << QStringLiteral("2. Язык на котором введено ключевое выражение ");
  QTest::newRow("detected") << 5 << QStringLiteral(" определяется автоматически.");
}

void TestHelp::searchHints() {
  QFETCH(int, line);
  QFETCH(QString, expected);
  const QStringList lines = help_->Memo1->toPlainText().split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), 6);
  QCOMPARE(lines.at(line), expected);
}

void TestHelp::instructionsNameTheAddressAndTheTextbook() {
  const QString text = help_->Memo2->toPlainText();
  QVERIFY(text.contains(QStringLiteral("http://quelmo.example.org")));
  QVERIFY(text.contains(QStringLiteral("\"Учебник\"")));
  QVERIFY(!text.contains(QLatin1Char('{')));  // no placeholder left unfilled
  QVERIFY(!text.endsWith(QLatin1Char('\n')));
  // Entry forms the text teaches: they must be the dictionary's own forms.
  for (const char* form : {"\taqua, ae, f", "\tlaudo, avi, atum, are", "\thortor, hortatus sum, hortari",
                           "\taudeo, ausus sum, audere", "\tmagnus, a, um", "\tfortis, e", "\tfelix, icis",
                           "\tvideo, vidi, visum, ere"}) {
    QVERIFY2(text.contains(QString::fromLatin1(form)), form);
  }
}

void TestHelp::textsAreReadOnly() {
  help_->show();
  for (QPlainTextEdit* memo : {help_->Memo1, help_->Memo2}) {
    const QString before = memo->toPlainText();
    memo->setFocus();
    QTest::keyClicks(memo, "xyz");
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(memo->toPlainText(), before);
  }
}

void TestHelp::closeButtonsOnlyHide() {
  help_->show();
  QTest::mouseClick(help_->B_close, Qt::LeftButton);
  QVERIFY(!help_->isVisible());

  help_->show();
  help_->close();  // the title-bar close button
  QVERIFY(!help_->isVisible());
  QVERIFY(!help_->testAttribute(Qt::WA_DeleteOnClose));
  help_->show();
  QVERIFY(help_->isVisible());
}

void TestHelp::keepsItsPlaceAndScrollPosition() {
  help_->show();
  QCOMPARE(help_->pos(), QPoint(203, 117));
  QScrollBar* bar = help_->Memo2->verticalScrollBar();
  QVERIFY(bar->maximum() > 0);  // the instructions need scrolling at this size
  bar->setValue(bar->maximum() / 2);
  const int scrolled = bar->value();
  help_->move(40, 60);
  help_->hide();
  help_->show();
  QCOMPARE(bar->value(), scrolled);
  QCOMPARE(help_->pos(), QPoint(40, 60));
}

void TestHelp::escapeHides() {
  help_->show();
  QVERIFY(QTest::qWaitForWindowActive(help_));
  help_->Memo2->setFocus();
  QTest::keyClick(help_->Memo2, Qt::Key_Escape);
  QVERIFY(!help_->isVisible());
}

QUELMO_GUI_TEST_MAIN(TestHelp)
#include "test_help.moc"
