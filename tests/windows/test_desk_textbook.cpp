// Find in the textbook: the places of the words in the visible section, F3
// and Shift+F3 round them, the lines of all sections, Escape.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include "support_main_fixture.h"
#include "textbook/textbook.h"
#include "windows/grammar_link.h"
#include "windows/tch.h"
#include "windows/textbook_find.h"

using quelmo::windows::TextbookFind;

namespace {

// Each character is sent as a press and release with Key_unknown, so only its text reaches the
// widget; this types Cyrillic without needing key codes.
void typeText(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// A word of the section that stands in it more than once, found by the test
// itself: the find must not depend on one edition of the textbook.
QString repeatedWord(const QString& text) {
  // Splits the text on runs of anything outside А–Я and а–я, then returns the first word of at
  // least six letters that occurs three or more times as a case-insensitive substring; returns an
  // empty string when there is none.
  for (const QString& w : text.split(QRegularExpression("[^А-Яа-я]+"), Qt::SkipEmptyParts)) {
    if (w.size() >= 6 && text.count(w, Qt::CaseInsensitive) >= 3) return w;
  }
  return {};
}

}  // namespace

// Each test opens a fresh textbook window, waits until it is active so that shortcuts reach it,
// and finds its TextbookFind child.
class TestDeskTextbook : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    tch_ = new TF_tch();
    tch_->show();
    tch_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tch_));
    find_ = tch_->findChild<TextbookFind*>();
    QVERIFY(find_);
  }
  void cleanup() {
    delete tch_;
    tch_ = nullptr;
  }

  // holdsAll is true only when every typed word is in the line, ignoring case and treating е and ё
  // alike; blank input holds nothing.
  void holdsAll_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("holds");
    QTest::newRow("case") << "Первое склонение" << "СКЛОНЕНИЕ" << true;
    QTest::newRow("ё typed, е written") << "ее падеж" << "её" << true;
    QTest::newRow("е typed, ё written") << "ещё раз" << "еще" << true;
    QTest::newRow("two words, any order") << "падеж и склонение" << "склонение падеж" << true;
    QTest::newRow("one word missing") << "падеж и склонение" << "склонение род" << false;
    QTest::newRow("nothing typed") << "падеж" << "  " << false;
  }
  void holdsAll() {
    QFETCH(QString, line);
    QFETCH(QString, typed);
    QFETCH(bool, holds);
    QCOMPARE(TextbookFind::holdsAll(line, TextbookFind::words(typed)), holds);
  }

  // The class of an entry, and a line of the textbook that describes it.
  void grammarClass_data() {
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("label");
    QTest::newRow("1st declension") << "rosa, ae, f" << "1-е склонение";
    QTest::newRow("2nd declension") << "filius, i, m" << "2-е склонение";
    QTest::newRow("3rd declension, two genders") << "civis, is, m, f" << "3-е склонение";
    QTest::newRow("4th declension") << "manus, us, f" << "4-е склонение";
    QTest::newRow("5th declension") << "res, rei, f" << "5-е склонение";
    QTest::newRow("adjective I-II") << "liber, era, erum" << "прилагательное I–II склонения";
    QTest::newRow("adjective III, two endings") << "fortis, e" << "прилагательное III склонения";
    QTest::newRow("adjective III, three endings") << "acer, acris, acre" << "прилагательное III склонения";
    QTest::newRow("1st conjugation") << "amo, avi, atum, are" << "I спряжение";
    QTest::newRow("long vowels marked") << "amō, amāvī, amātum, amāre" << "I спряжение";
    QTest::newRow("stress marked") << "vídeō, vīdī, vīsum, vidḗre" << "II спряжение";
    QTest::newRow("long vowels, noun") << "rēs, reī, f" << "5-е склонение";
    QTest::newRow("2nd conjugation") << "video, vidi, visum, ere" << "II спряжение";
    QTest::newRow("3rd conjugation") << "lego, legi, lectum, ere" << "III спряжение";
    QTest::newRow("3rd conjugation in -io") << "capio, cepi, captum, ere" << "III спряжение";
    QTest::newRow("4th conjugation") << "audio, ivi, itum, ire" << "IV спряжение";
    QTest::newRow("irregular verb") << "sum, fui, -, esse" << "";
    QTest::newRow("indeclinable") << "nihil" << "";
    QTest::newRow("phrase") << "res publica, rei publicae, f" << "";
  }
  // An entry with a class must name a section found in CB_select, and the class's heading pattern
  // must match exactly one line of that section; memos are numbered from 1, hence section + 1. An
  // empty label means there is no class.
  void grammarClass() {
    QFETCH(QString, latin);
    QFETCH(QString, label);
    const auto c = quelmo::windows::grammarClassOf(latin);
    QCOMPARE(c ? c->label : QString(), label);
    if (!c) return;
    const int section = tch_->CB_select->findText(c->section);
    QVERIFY2(section >= 0, qPrintable(c->section));
    int lines = 0;
    for (const QString& line : tch_->memo(section + 1)->toPlainText().split('\n')) lines += c->heading.match(line).hasMatch();
    QCOMPARE(lines, 1);
  }

  // Ctrl+F shows and focuses the find field; typing the word in capitals highlights every
  // occurrence, selects the first and shows "1 из N".
  void highlightsAndSteps() {
    QTest::keyClick(tch_, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(find_->E_find->isVisible());
    QVERIFY(find_->E_find->hasFocus());
    QPlainTextEdit* pane = tch_->memo(1);
    const QString word = repeatedWord(pane->toPlainText());
    QVERIFY(!word.isEmpty());
    typeText(find_->E_find, word.toUpper());
    // Occurrences are counted as substrings, ignoring case, so the find is expected to count the
    // word inside longer words too.
    const int expected = static_cast<int>(pane->toPlainText().count(word, Qt::CaseInsensitive));
    QCOMPARE(find_->hitCount(), expected);
    QCOMPARE(pane->extraSelections().size(), expected);
    QCOMPARE(find_->currentHit(), 0);
    QCOMPARE(pane->textCursor().selectedText().toLower(), word.toLower());
    QCOMPARE(find_->L_hits->text(), QStringLiteral("1 из %1").arg(expected));
    // F3 moves to hit 1, which lies after the first occurrence; two Shift+F3 presses go back to
    // hit 0 and then wrap round to the last, at lastIndexOf.
    QTest::keyClick(tch_, Qt::Key_F3);
    QCOMPARE(find_->currentHit(), 1);
    const int second = pane->textCursor().selectionStart();
    QVERIFY(second > pane->toPlainText().indexOf(word, 0, Qt::CaseInsensitive));
    QTest::keyClick(tch_, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(tch_, Qt::Key_F3, Qt::ShiftModifier);  // round to the last
    QCOMPARE(find_->currentHit(), expected - 1);
    QCOMPARE(pane->textCursor().selectionStart(), static_cast<int>(pane->toPlainText().lastIndexOf(word, -1, Qt::CaseInsensitive)));
    // Escape in the field hides it and clears the highlights but leaves the window open.
    QTest::keyClick(find_->E_find, Qt::Key_Escape);
    QVERIFY(tch_->isVisible());
    QVERIFY(!find_->E_find->isVisible());
    QVERIFY(pane->extraSelections().isEmpty());
  }

  // With no hits the label reads "не найдено"; searching all sections then keeps the list hidden
  // and reads "нигде нет".
  void notFound() {
    find_->open();
    typeText(find_->E_find, QStringLiteral("щщщщщ"));
    QCOMPARE(find_->hitCount(), 0);
    QCOMPARE(find_->L_hits->text(), QStringLiteral("не найдено"));
    find_->B_all->click();
    QVERIFY(!find_->LB_results->isVisible());
    QCOMPARE(find_->L_hits->text(), QStringLiteral("нигде нет"));
  }

  // All sections: every line holding the words, once; a click opens it.
  void everySection() {
    // The expected count is of lines, not occurrences, over all kSectionCount sections;
    // lastSection is where the last matching line lies, and its list item must start with that
    // section's name.
    const QString word = repeatedWord(tch_->memo(2)->toPlainText());
    QVERIFY(!word.isEmpty());
    int expected = 0;
    int lastSection = -1;
    for (int s = 0; s < quelmo::textbook::kSectionCount; ++s) {
      for (const QString& line : tch_->memo(s + 1)->toPlainText().split('\n')) {
        if (line.contains(word, Qt::CaseInsensitive)) {
          ++expected;
          lastSection = s;
        }
      }
    }
    find_->open();
    typeText(find_->E_find, word);
    find_->B_all->click();
    QVERIFY(find_->LB_results->isVisible());
    QCOMPARE(find_->LB_results->count(), expected);
    QListWidgetItem* last = find_->LB_results->item(expected - 1);
    QVERIFY2(last->text().startsWith(tch_->CB_select->itemText(lastSection)), qPrintable(last->text()));
    // The signal is emitted as a click would; the window switches to that section, hides the list
    // and puts the cursor on the matching line.
    find_->LB_results->itemClicked(last);
    QCOMPARE(tch_->CB_select->currentIndex(), lastSection);
    QVERIFY(tch_->memo(lastSection + 1)->isVisibleTo(tch_));
    QVERIFY(!find_->LB_results->isVisible());
    const QTextBlock block = tch_->memo(lastSection + 1)->textCursor().block();
    QVERIFY2(block.text().contains(word, Qt::CaseInsensitive), qPrintable(block.text()));
  }

 private:
  TF_tch* tch_ = nullptr;
  TextbookFind* find_ = nullptr;
};

QUELMO_GUI_TEST_MAIN(TestDeskTextbook)
#include "test_desk_textbook.moc"
