// The learner's desk in the main window: Russian words in another form than
// the dictionary's, the history of searches, starring rows into "Мои слова"
// and their export, the trainer, the font size, and a damaged store.
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextBlock>
#include <QtTest>

#include "desk/desk_store.h"
#include "support_main_window.h"
#include "text/cp1251.h"
#include "windows/data_grid_model.h"
#include "windows/desk_store.h"
#include "windows/export.h"
#include "windows/font_zoom.h"
#include "windows/forms.h"
#include "windows/tch.h"
#include "windows/main.h"
#include "windows/my_words.h"
#include "windows/trainer.h"

using namespace quelmo::test;
using quelmo::desk::DeskStore;

namespace {

// The rows are chosen so that Russian inflected forms lead back to them: "город" stands in two
// rows (urbs and oppidum), and "шелестеть, шуметь" begins with "шел", which the suppletive-verb
// row expects to stay listed beside "идти".
const Rows kDictionary = {
    {QStringLiteral("amo, avi, atum, are"), QStringLiteral("любить")},
    {QStringLiteral("urbs, urbis, f"), QStringLiteral("город")},
    {QStringLiteral("oppidum, i, n"), QStringLiteral("город, крепость")},
    {QStringLiteral("bellum, i, n"), QStringLiteral("война")},
    {QStringLiteral("eo, ii, itum, ire"), QStringLiteral("идти")},
    {QStringLiteral("homines, um, m"), QStringLiteral("люди")},
    {QStringLiteral("ego, mei"), QStringLiteral("я")},
    {QStringLiteral("Roma, ae, f"), QStringLiteral("Рим")},
    {QStringLiteral("strepo, ui, itum, ere"), QStringLiteral("шелестеть, шуметь")},
};
// A single proverb, found only after switching to the proverbs base, lets the tests tell the two
// bases apart by row count.
const Rows kProverbs = {{QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")}};

// Sends one key click, with optional Alt or Ctrl, to a given widget; the history, star, trainer
// and zoom shortcuts are driven through it.
void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w, key, mods); }

// Returns an empty array when the file cannot be opened, so a missing export never equals the
// non-empty expected content.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The grid gets focus first so the shortcuts sent to it act on this row; columnAt(0) picks the
// column shown leftmost, whose model column may differ.
void selectRow(int row) {
  F_main->DBGrid->setFocus();
  F_main->DBGrid->setCurrentIndex(F_main->DataSource1->index(row, F_main->DBGrid->columnAt(0)));
}

}  // namespace

// Each test starts the program afresh over kDictionary and kProverbs, with the desk store in the
// fixture's own folder, so history, starred words and settings begin empty.
class TestDeskMain : public QObject {
  Q_OBJECT

 private slots:
  // ProgramFixture(false) skips the shared tables so that writeBases can put this file's rows in
  // first; start() must come after that write.
  void init() {
    fixture_ = std::make_unique<ProgramFixture>(false);
    fixture_->folder().writeBases(kDictionary, {}, kProverbs, {});
    QVERIFY(fixture_->start());
  }
  // Message-box answering is stopped before the fixture, and with it every window, is destroyed.
  void cleanup() {
    stopAnsweringBoxes();
    fixture_.reset();
  }

  void russianForms_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("latin");
    QTest::addColumn<QString>("note");  // in the status bar; empty: no second search
    QTest::newRow("past tense") << "любил" << QStringList{"amo, avi, atum, are"} << "любил → любить";
    QTest::newRow("case ending, two rows") << "городе" << QStringList{"urbs, urbis, f", "oppidum, i, n"}
                                           << "городе → город";
    QTest::newRow("instrumental") << "войной" << QStringList{"bellum, i, n"} << "войной → война";
    QTest::newRow("suppletive verb, a longer word kept") << "шел" << QStringList{"eo, ii, itum, ire", "strepo, ui, itum, ere"}
                                                         << "шел → идти";
    QTest::newRow("suppletive plural") << "людей" << QStringList{"homines, um, m"} << "людей → люди";
    QTest::newRow("pronoun") << "мне" << QStringList{"ego, mei"} << "мне → я";
    QTest::newRow("capitals") << "ГОРОДЕ" << QStringList{"urbs, urbis, f", "oppidum, i, n"} << "ГОРОДЕ → город";
    QTest::newRow("own rows: no second search") << "город" << QStringList{"urbs, urbis, f", "oppidum, i, n"} << "";
    QTest::newRow("unknown word") << "щщщы" << QStringList{} << "";
    QTest::newRow("two words: no second search") << "любил городе" << QStringList{} << "";
  }
  // Both lists are sorted because row order is not under test, and any Russian phrase must set
  // S_key to "rus". The panel always begins with the count; e.g. "городе" gives 2 rows and must
  // also show "городе → город", while an empty note means the panel holds the count alone.
  void russianForms() {
    QFETCH(QString, typed);
    QFETCH(QStringList, latin);
    QFETCH(QString, note);
    searchFor(typed);
    QCOMPARE(F_main->S_key, std::string("rus"));
    QStringList got = gridColumn(1);
    got.sort();
    latin.sort();
    QCOMPARE(got, latin);
    QVERIFY2(panel0().startsWith(QString::number(latin.size()) + " записей найдено"), qPrintable(panel0()));
    if (note.isEmpty()) {
      QCOMPARE(panel0(), QString::number(latin.size()) + " записей найдено.");
    } else {
      QVERIFY2(panel0().contains(note), qPrintable(panel0()));
    }
  }

  // Latin searches and the proverbs base never take the Russian second search.
  void russianFormsOnlyInTheDictionary() {
    // The proverbs base has no "любил" and takes no second search, so the count stays 0 and no
    // arrow note is added.
    F_main->B_proverb->click();
    searchFor(QStringLiteral("любил"));
    QCOMPARE(F_main->DataSource1->rowCount(), 0);
    QCOMPARE(panel0(), QStringLiteral("0 записей найдено."));
  }

  // Three searches build the history. Alt+Left on the grid, Alt+Right in the edit and the mouse's
  // back and forward buttons all step through it, each restoring both the typed text and the grid;
  // current() joins them as "text|rows" for one comparison.
  void historyBackAndForward() {
    for (const char* p : {"amo", "urbs", "город"}) searchFor(QString::fromUtf8(p));
    auto current = [] { return F_main->E_str->text() + "|" + gridColumn(0).join(','); };
    press(F_main->DBGrid, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(current(), QStringLiteral("urbs|urbs, urbis, f"));
    press(F_main->DBGrid, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(current(), QStringLiteral("amo|amo, avi, atum, are"));
    // At the oldest entry, a further step back changes nothing.
    press(F_main->DBGrid, Qt::Key_Left, Qt::AltModifier);  // nothing before the first
    QCOMPARE(current(), QStringLiteral("amo|amo, avi, atum, are"));
    // The mouse's forward button over the grid.
    QTest::mouseClick(F_main->DBGrid->viewport(), Qt::ForwardButton);
    QCOMPARE(current(), QStringLiteral("urbs|urbs, urbis, f"));
    press(F_main->E_str, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(F_main->E_str->text(), QStringLiteral("город"));
    // Stepping forward to a Russian phrase restores the search key "rus" as well as the text.
    QCOMPARE(F_main->S_key, std::string("rus"));
    QTest::mouseClick(F_main->DBGrid->viewport(), Qt::BackButton);
    QCOMPARE(current(), QStringLiteral("urbs|urbs, urbis, f"));
    // Going through the history adds nothing to it; it is kept in the store.
    QList<quelmo::desk::HistoryEntry> kept = quelmo::windows::deskStore().history(50);
    QStringList phrases;
    for (const auto& e : kept) phrases << e.phrase;
    QCOMPARE(phrases, QStringList({"amo", "urbs", "город"}));
  }

  // Each history entry remembers its base: stepping back from the proverb search reopens "ruslat",
  // where "Festina" finds 0 rows, and stepping forward returns to "proverb" with 1 row.
  void historyFollowsTheBase() {
    searchFor(QStringLiteral("Festina"));  // in the dictionary: nothing
    F_main->B_proverb->click();
    searchFor(QStringLiteral("Festina"));
    QCOMPARE(F_main->DataSource1->rowCount(), 1);
    press(F_main->DBGrid, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(F_main->S_base, std::string("ruslat"));
    QCOMPARE(F_main->DataSource1->rowCount(), 0);
    press(F_main->DBGrid, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(F_main->S_base, std::string("proverb"));
    QCOMPARE(F_main->DataSource1->rowCount(), 1);
  }

  // Alt+Down: the last searches, newest first, each once; a choice runs it.
  void historyDropDown() {
    // "amo" is searched twice, and the menu lists distinct phrases newest first, so it offers
    // "bellum", "amo", "urbs".
    for (const char* p : {"amo", "urbs", "amo", "bellum"}) searchFor(QString::fromUtf8(p));
    press(F_main->E_str, Qt::Key_Down, Qt::AltModifier);
    QMenu* menu = F_main->historyMenu();
    QTRY_VERIFY(menu->isVisible());
    QStringList offered;
    for (QAction* a : menu->actions()) offered << a->text();
    QCOMPARE(offered, QStringList({"bellum", "amo", "urbs"}));
    // Triggering the third item reruns "urbs"; the menu is then hidden by hand so no popup stays
    // open.
    menu->actions().at(2)->trigger();
    menu->hide();
    QCOMPARE(F_main->E_str->text(), QStringLiteral("urbs"));
    QCOMPARE(gridColumn(0), QStringList({"urbs, urbis, f"}));
    // Back from a chosen search goes to the one before it in the history.
    press(F_main->DBGrid, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(F_main->E_str->text(), QStringLiteral("amo"));
  }

  // Stars a row twice (the second time only reports it is already there), stars "amo" through the
  // popup menu, then checks the My Words window, both exports, a cancelled export and deletion.
  void starExportAndRemove() {
    searchFor(QStringLiteral("город"));
    // Which Latin entry row 1 of the "город" results holds depends on grid order, so the test
    // reads it back from the grid instead of naming it.
    selectRow(1);
    press(F_main->DBGrid, Qt::Key_D, Qt::ControlModifier);
    const QString starred = gridColumn(1).at(1);
    QCOMPARE(panel0(), QStringLiteral("«%1» добавлено в «Мои слова».").arg(starred));
    press(F_main->DBGrid, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(panel0(), QStringLiteral("«%1» уже есть в «Моих словах».").arg(starred));
    searchFor(QStringLiteral("amo"));
    selectRow(0);
    // The popup menu's item does the same as the shortcut.
    QAction* item = nullptr;
    for (QAction* a : F_main->PopMenu->actions()) {
      if (a->text() == QStringLiteral("В «Мои слова»")) item = a;
    }
    QVERIFY(item);
    item->trigger();

    // Ctrl+M opens My Words; its rows are in starring order, and column 2 holds the day of
    // starring as dd.MM.yyyy.
    press(F_main->DBGrid, Qt::Key_M, Qt::ControlModifier);
    TF_myWords* words = F_main->myWordsWindow();
    QVERIFY(words && words->isVisible());
    QCOMPARE(words->G_words->rowCount(), 2);
    QCOMPARE(words->G_words->item(0, 0)->text(), starred);
    QCOMPARE(words->G_words->item(1, 0)->text(), QStringLiteral("amo, avi, atum, are"));
    QCOMPARE(words->G_words->item(1, 2)->text(), QDate::currentDate().toString("dd.MM.yyyy"));

    QString chosen;
    // chooseSaveFile is replaced so that no dialog opens; it returns whatever chosen holds at the
    // click, and an empty string acts as a cancelled dialog.
    words->chooseSaveFile = [&](const QString&, const QString&) { return chosen; };
    chosen = fixture_->folder().path("anki.csv");
    words->B_anki->click();
    const QString rus0 = words->G_words->item(0, 1)->text();
    // The Anki file is compared as UTF-8 text: three header lines, then one line per word ending
    // in the tag quelmo, with each field's quoting exactly as written here.
    QCOMPARE(QString::fromUtf8(fileBytes(chosen)),
             QStringLiteral("#separator:comma\n#html:false\n#tags column:3\n\"%1\",\"%2\",quelmo\n"
                            "\"amo, avi, atum, are\",любить,quelmo\n")
                 .arg(starred, rus0));
    chosen = fixture_->folder().path("words.txt");
    words->B_text->click();
    // The text export is CP1251 with CRLF line ends; each expected line is built with exportRow,
    // so the test follows that function's layout instead of repeating it.
    const std::string expected = quelmo::windows::exportRow(*quelmo::text::toCp1251(starred), *quelmo::text::toCp1251(rus0)) +
                                 "\r\n" + quelmo::windows::exportRow("amo, avi, atum, are", *quelmo::text::toCp1251("любить")) +
                                 "\r\n";
    QCOMPARE(fileBytes(chosen), QByteArray::fromStdString(expected));
    // The file list is taken before the cancelled exports so that it can show they created no
    // file.
    const QDir folder(fixture_->folder().path(QString()));
    const QStringList before = folder.entryList(QDir::Files);
    chosen.clear();  // a cancelled dialog writes nothing
    words->B_anki->click();
    words->B_text->click();
    QCOMPARE(folder.entryList(QDir::Files), before);

    // Delete on the current row removes it both from the grid and from the store, leaving only
    // "amo".
    words->G_words->setCurrentCell(0, 0);
    press(words->G_words, Qt::Key_Delete);
    QCOMPARE(words->G_words->rowCount(), 1);
    QCOMPARE(words->G_words->item(0, 0)->text(), QStringLiteral("amo, avi, atum, are"));
    QCOMPARE(quelmo::windows::deskStore().words().size(), 1);
  }

  // The trainer asks the due words, brings a forgotten one back in the same
  // session, and keeps the schedule and the day's count.
  void trainerSchedules() {
    // The words go into the store directly, one second apart, and the trainer asks "amo" first;
    // the trainer's clock is replaced so due times can be moved by hand.
    DeskStore& store = quelmo::windows::deskStore();
    const QDateTime t0(QDate(2026, 4, 1), QTime(10, 0));
    store.addWord("amo, avi, atum, are", "любить", t0);
    store.addWord("urbs, urbis, f", "город", t0.addSecs(1));
    QDateTime clock = t0.addSecs(3600);
    press(F_main->DBGrid, Qt::Key_T, Qt::ControlModifier);
    TF_trainer* trainer = F_main->trainerWindow();
    QVERIFY(trainer && trainer->isVisible());
    // now is replaced only after the window has opened, so nextQuestion() is called to ask again
    // under the test clock.
    trainer->now = [&] { return clock; };
    trainer->nextQuestion();
    QCOMPARE(trainer->L_question->text(), QStringLiteral("amo, avi, atum, are"));
    QVERIFY(trainer->L_answer->text().isEmpty());
    QVERIFY(!trainer->B_knew->isEnabled());
    // Until Space has shown the answer, key 3 is ignored and the same word stays asked.
    press(trainer, Qt::Key_3);  // no grade before the answer is seen
    QCOMPARE(trainer->askedLatin(), QStringLiteral("amo, avi, atum, are"));
    press(trainer, Qt::Key_Space);
    QCOMPARE(trainer->L_answer->text(), QStringLiteral("любить"));
    // Grade 1 moves on to "urbs" but keeps "amo" in this session, so it is asked again once "urbs"
    // has been graded.
    press(trainer, Qt::Key_1);  // не помню
    QCOMPARE(trainer->askedLatin(), QStringLiteral("urbs, urbis, f"));
    trainer->B_show->click();
    trainer->B_knew->click();
    QCOMPARE(trainer->askedLatin(), QStringLiteral("amo, avi, atum, are"));  // again, the same session
    trainer->B_show->click();
    trainer->B_hard->click();
    // After three answers nothing is asked, none of the 2 words is due, and the progress line
    // counts the answers given today.
    QVERIFY(trainer->askedLatin().isEmpty());
    QVERIFY2(trainer->L_progress->text().startsWith(QStringLiteral("Сегодня ответов: 3. Ждут повторения: 0 из 2")),
             qPrintable(trainer->L_progress->text()));

    // The next day both are due again; the Russian side can be asked.
    clock = clock.addDays(1);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand to reach the trainer.
    trainer->CB_direction->setCurrentIndex(1);
    emit trainer->CB_direction->activated(1);
    QCOMPARE(trainer->L_question->text(), QStringLiteral("любить"));
    trainer->B_show->click();
    QCOMPARE(trainer->L_answer->text(), QStringLiteral("amo, avi, atum, are"));
    QVERIFY2(trainer->L_progress->text().startsWith(QStringLiteral("Сегодня ответов: 0. Ждут повторения: 2 из 2")),
             qPrintable(trainer->L_progress->text()));
    // Both words end in box 1, and the chosen direction is kept in the store under
    // "trainer/direction".
    const QList<quelmo::desk::StarredWord> words = store.words();
    QCOMPARE(words[0].box, 1);
    QCOMPARE(words[1].box, 1);
    QCOMPARE(store.setting("trainer/direction").toInt(), 1);
  }

  // With no starred words, the trainer says so and the show button is disabled.
  void trainerWithoutWords() {
    F_main->openTrainer();
    QVERIFY(F_main->trainerWindow()->L_question->text().contains(QStringLiteral("нет слов")));
    QVERIFY(!F_main->trainerWindow()->B_show->isEnabled());
  }

  // Ctrl+Plus and Ctrl+= each add one step, so the size becomes zoomedSize(designed, 2); the
  // grid's row height must also grow past the edit's line height plus 4.
  void fontSizeKept() {
    const int designed = F_main->DBGrid->font().pixelSize();
    press(F_main->DBGrid, Qt::Key_Plus, Qt::ControlModifier);
    press(F_main->DBGrid, Qt::Key_Equal, Qt::ControlModifier);
    const int larger = F_main->DBGrid->font().pixelSize();
    QCOMPARE(larger, quelmo::windows::zoomedSize(designed, 2));
    QVERIFY(larger > designed);
    QVERIFY(F_main->DBGrid->verticalHeader()->defaultSectionSize() > QFontMetrics(F_main->E_str->font()).height() + 4);
    // The next run: a grid made afresh gets the kept size.
    QWidget other;
    auto* grid = new QWidget(&other);
    QFont f = grid->font();
    f.setPixelSize(designed);
    grid->setFont(f);
    new quelmo::windows::FontZoom(&other, "grid", {grid});
    QCOMPARE(grid->font().pixelSize(), larger);
    // Ctrl+0 restores the designed size; ten Ctrl+Minus presses stop at kMinStep, and that step is
    // what the store keeps.
    press(F_main->DBGrid, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(F_main->DBGrid->font().pixelSize(), designed);
    for (int i = 0; i < 10; ++i) press(F_main->DBGrid, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(F_main->DBGrid->font().pixelSize(), quelmo::windows::zoomedSize(designed, quelmo::windows::FontZoom::kMinStep));
    QCOMPARE(quelmo::windows::deskStore().setting("zoom/grid").toInt(), quelmo::windows::FontZoom::kMinStep);
  }

  // The forms window names the conjugation and opens its place in the
  // textbook; its text grows with Ctrl+Plus like the grid's.
  void formsLinkAndZoom() {
    // Double-clicking the "amo" row opens the forms window, whose L_grammar link names the class;
    // activating the link opens the textbook at "Глагол", with the cursor on a line naming the
    // conjugation.
    searchFor(QStringLiteral("amo"));
    selectRow(0);
    F_main->DBGridDblClick();
    TF_forms* forms = F_main->formsWindow();
    QVERIFY(forms && forms->isVisible());
    auto* link = forms->findChild<QLabel*>("L_grammar");
    QVERIFY(link);
    QTRY_VERIFY(link->isVisible());
    QVERIFY2(link->text().startsWith(QStringLiteral("I спряжение")), qPrintable(link->text()));
    emit link->linkActivated("textbook");
    QVERIFY(F_tch && F_tch->isVisible());
    QCOMPARE(F_tch->CB_select->currentText(), QStringLiteral("Глагол"));
    const int section = F_tch->CB_select->currentIndex();
    QVERIFY2(F_tch->memo(section + 1)->textCursor().block().text().contains(QStringLiteral("I спряжение")),
             qPrintable(F_tch->memo(section + 1)->textCursor().block().text()));

    // Another entry: another class.
    searchFor(QStringLiteral("urbs"));
    selectRow(0);
    F_main->DBGridDblClick();
    QVERIFY2(link->text().startsWith(QStringLiteral("3-е склонение")), qPrintable(link->text()));

    // Zoom in the forms window is stored under "zoom/forms", apart from the grid's setting.
    const int designed = forms->M_forms->font().pixelSize();
    forms->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(forms));
    QTest::keyClick(forms->M_forms, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(forms->M_forms->font().pixelSize(), quelmo::windows::zoomedSize(designed, 1));
    QCOMPARE(quelmo::windows::deskStore().setting("zoom/forms").toInt(), 1);
    QCOMPARE(F_main->DBGrid->font().pixelSize(), F_main->E_str->font().pixelSize());  // the grid keeps its own
  }

  // A store that cannot be written: the search still lists its rows and the
  // failure is reported once after it; a starred word is never reported as kept.
  void unwritableStoreReported() {
    // The store's file name is made a symbolic link into a folder that does not exist, so the
    // store can be neither opened nor written.
    QVERIFY(QFile::link("/nonexistent-folder/desk.sqlite", fixture_->folder().path(DeskStore::kFileName)));
    SeenBox box;
    answerMessageBox(&box);
    searchFor(QStringLiteral("amo"));
    QCOMPARE(gridColumn(0), QStringList({"amo, avi, atum, are"}));
    QTRY_VERIFY(box.seen);
    QVERIFY2(box.text.contains(QString(DeskStore::kFileName)), qPrintable(box.text));
    // A second search with the same broken store must bring no box; qWait gives one time to
    // appear.
    SeenBox again;
    answerMessageBox(&again);
    searchFor(QStringLiteral("urbs"));
    QCOMPARE(gridColumn(0), QStringList({"urbs, urbis, f"}));
    QTest::qWait(100);
    QVERIFY(!again.seen);
    stopAnsweringBoxes();

    // Starring with a broken store shows a box, and the "добавлено" message must not appear.
    SeenBox star;
    answerMessageBox(&star);
    selectRow(0);
    F_main->A_star->trigger();
    QTRY_VERIFY(star.seen);
    QVERIFY(!panel0().contains(QStringLiteral("добавлено")));
  }

  // A damaged store is reported once and set aside; the search goes on and
  // the history starts afresh.
  void damagedStoreReported() {
    // The fixture made by init is dropped and rebuilt so that the damaged file can be written
    // before start() opens the store.
    fixture_.reset();
    fixture_ = std::make_unique<ProgramFixture>(false);
    fixture_->folder().writeBases(kDictionary, {}, kProverbs, {});
    {
      QFile f(fixture_->folder().path(DeskStore::kFileName));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray("not a database, but words: amo, urbs\n").repeated(50));
    }
    SeenBox box;
    answerMessageBox(&box);
    QVERIFY(fixture_->start());
    QTRY_VERIFY(box.seen);
    QCOMPARE(box.icon, QMessageBox::Warning);
    // The damaged file is set aside under a ".damaged-" suffix, exactly one such file remains, and
    // the new store holds only the one search made after.
    QVERIFY2(box.text.contains(QString(DeskStore::kFileName) + ".damaged-"), qPrintable(box.text));
    searchFor(QStringLiteral("amo"));
    QCOMPARE(gridColumn(0), QStringList({"amo, avi, atum, are"}));
    QCOMPARE(quelmo::windows::deskStore().history(50).size(), 1);
    QDir dir(fixture_->folder().path(QString()));
    QCOMPARE(dir.entryList({QString(DeskStore::kFileName) + ".damaged-*"}).size(), 1);
  }

 private:
  std::unique_ptr<ProgramFixture> fixture_;
};

QUELMO_GUI_TEST_MAIN(TestDeskMain)
#include "test_desk_main.moc"
