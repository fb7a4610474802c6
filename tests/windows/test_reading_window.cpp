// The reading window "Чтение" and its glossary "Словарик": the words of a
// text, the unknown ones marked and counted, a click that shows a word's entry
// and lets the user choose another one for every place of the same form, the
// files it opens (UTF-8, Windows-1251, missing, not text), the glossary's
// order and files, a reading stopped half-way, and the way in from the main
// window.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include "reading/lexicon.h"
#include "support_main_window.h"
#include "win1251.h"
#include "windows/forms.h"
#include "windows/glossary_window.h"
#include "windows/main.h"
#include "windows/reading_window.h"

using namespace quelmo;
using namespace quelmo::test;

namespace {

const Rows kDictionary = {
    {QStringLiteral("amo, avi, atum, are"), QStringLiteral("любить")},
    {QStringLiteral("amicus, i, m"), QStringLiteral("друг")},
    {QStringLiteral("amicus, a, um"), QStringLiteral("дружеский")},
    {QStringLiteral("puella, ae, f"), QStringLiteral("девочка, девушка")},
    {QStringLiteral("rosa, ae, f"), QStringLiteral("роза")},
    {QStringLiteral("et"), QStringLiteral("и")},
    {QStringLiteral("video, vidi, visum, ere"), QStringLiteral("видеть")},
};

// The texts of the fragments of the window's document that are marked as
// unknown words, in order.
QStringList markedWords(const QTextDocument* doc) {
  QStringList marked;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.charFormat().underlineStyle() == QTextCharFormat::WaveUnderline) marked << f.text();
    }
  }
  return marked;
}

QStringList listTexts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

QStringList column(const QTableWidget* table, int c) {
  QStringList texts;
  for (int r = 0; r < table->rowCount(); ++r) texts << table->item(r, c)->text();
  return texts;
}

// The table's own spelling of the Latin column, kept in its tooltips.
QStringList tips(const QTableWidget* table, int c) {
  QStringList texts;
  for (int r = 0; r < table->rowCount(); ++r) texts << table->item(r, c)->toolTip();
  return texts;
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

class TestReadingWindow : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<TablesFolder>();
    QVERIFY(folder_->isValid());
    folder_->write(QStringLiteral("ruslat.dbf"), kDictionary);
    lexicon_ = reading::loadLexicon(std::string());
    window_ = std::make_unique<TF_reading>();
    window_->lexiconSource = [this] { return lexicon_; };
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    stopAnsweringBoxes();
    window_.reset();
    lexicon_.reset();
    folder_.reset();
  }

  void countsAndMarks_data();
  void countsAndMarks();
  void clickShowsTheEntryAndAChoiceHoldsForTheForm();
  void unknownWordGoesToTheSearch();
  void doubleClickShowsTheForms();
  void pasteReadsTheClipboard();
  void files_data();
  void files();
  void fileErrors_data();
  void fileErrors();
  void glossaryOrderAndFiles();
  void hidingStopsTheReading();
  void openedFromTheMainWindow();

 private:
  // Reads `text` and waits until it is on screen.
  bool read(const QString& text) {
    QSignalSpy done(window_.get(), &TF_reading::textRead);
    window_->openText(text, QString());
    return done.wait(20000);
  }
  void clickWord(std::size_t index) {
    const QRect r = window_->wordRect(index);
    QTest::mouseClick(window_->T_text->viewport(), Qt::LeftButton, {}, r.center());
  }

  std::unique_ptr<TablesFolder> folder_;
  std::shared_ptr<const reading::Lexicon> lexicon_;
  std::unique_ptr<TF_reading> window_;
};

void TestReadingWindow::countsAndMarks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("status");
  QTest::addColumn<QStringList>("marked");
  QTest::newRow("one unknown word") << "Puella rosam amat, Titus videt."
                                    << "Слов: 5, известных: 4, неизвестных: 1" << QStringList{"Titus"};
  QTest::newRow("enclitic, capitals") << "PUELLAQUE ROSAS AMAT"
                                      << "Слов: 3, известных: 3, неизвестных: 0" << QStringList{};
  // Russian and characters outside the basic plane before the words: the
  // marks still fall on the right letters.
  QTest::newRow("other scripts") << "Девочка \U0001F339 puella;\r\n\U0001F339 Gaius et Titus\r\nrosa"
                                 << "Слов: 5, известных: 3, неизвестных: 2"
                                 << QStringList{"Gaius", "Titus"};
  QTest::newRow("no Latin word") << "Девочка любит розы." << "Слов: 0, известных: 0, неизвестных: 0"
                                 << QStringList{};
}

void TestReadingWindow::countsAndMarks() {
  QFETCH(QString, text);
  QFETCH(QString, status);
  QFETCH(QStringList, marked);
  QVERIFY(read(text));
  QCOMPARE(window_->L_status->text(), status);
  QCOMPARE(markedWords(window_->T_text->document()), marked);
  QVERIFY(!window_->PB_progress->isVisible());
  // The text reads as it was given (line ends made single).
  QCOMPARE(window_->T_text->toPlainText(),
           QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TestReadingWindow::clickShowsTheEntryAndAChoiceHoldsForTheForm() {
  // Words: 0 Amicum, 1 video, 2 amicum, 3 amo, 4 amicus, 5 et, 6 amicum.
  QVERIFY(read(QStringLiteral("Amicum video.\namicum amo; amicus et amicum.")));
  clickWord(0);
  QCOMPARE(window_->selectedWord(), std::size_t(0));
  QCOMPARE(window_->L_word->text(), QStringLiteral("Amicum"));
  // the entry's long vowels, and the form with its stressed vowel
  QVERIFY2(window_->L_quantities->text().contains(QString::fromUtf8("amīcus")), qPrintable(window_->L_quantities->text()));
  QVERIFY2(window_->L_quantities->text().contains(QString::fromUtf8("Amī́cum")), qPrintable(window_->L_quantities->text()));
  const QStringList both = {QStringLiteral("amicus, a, um"), QStringLiteral("amicus, i, m")};
  const QString first = window_->L_entry->text();
  QVERIFY2(both.contains(first), qPrintable(first));
  const QString other = both.at(first == both.at(0) ? 1 : 0);
  QCOMPARE(window_->L_russian->text(), first == QLatin1String("amicus, i, m") ? QStringLiteral("друг")
                                                                               : QStringLiteral("дружеский"));
  QVERIFY2(window_->L_analysis->text().contains(QStringLiteral("вин. п.")),
           qPrintable(window_->L_analysis->text()));
  QCOMPARE(listTexts(window_->LB_others),
           QStringList{other + (other == QLatin1String("amicus, i, m") ? QStringLiteral(" — друг")
                                                                       : QStringLiteral(" — дружеский"))});
  QVERIFY(window_->L_choice->text().contains(QStringLiteral("«Amicum»")));
  QVERIFY(!window_->B_reset->isVisible());

  // The other entry chosen: it stands for this form everywhere in the text,
  // whatever the case of the letters; another form keeps the program's choice.
  const std::size_t programsChoiceForAmicus = window_->chosenEntry(4);
  QTest::mouseClick(window_->LB_others->viewport(), Qt::LeftButton, {},
                    window_->LB_others->visualItemRect(window_->LB_others->item(0)).center());
  QCOMPARE(window_->L_entry->text(), other);
  QCOMPARE(listTexts(window_->LB_others).size(), 1);
  QVERIFY(listTexts(window_->LB_others).at(0).startsWith(first));
  QVERIFY(window_->B_reset->isVisible());
  clickWord(6);
  QCOMPARE(window_->selectedWord(), std::size_t(6));
  QCOMPARE(window_->L_entry->text(), other);
  QCOMPARE(lexicon_->latin(window_->chosenEntry(2)), other.toStdString());
  QCOMPARE(window_->chosenEntry(4), programsChoiceForAmicus);
  // The glossary counts the chosen entry for the three places of the form.
  window_->B_glossary->click();
  const std::size_t otherEntry = window_->chosenEntry(0);
  std::size_t count = 0;
  for (const auto& row : window_->glossary()->rows()) count += row.entry == otherEntry ? row.count : 0;
  QCOMPARE(count, std::size_t(programsChoiceForAmicus == otherEntry ? 4 : 3));
  window_->glossary()->hide();

  // Back to the program's choice, again for every place of the form.
  window_->B_reset->click();
  QCOMPARE(window_->L_entry->text(), first);
  QCOMPARE(lexicon_->latin(window_->chosenEntry(0)), first.toStdString());
  QVERIFY(!window_->B_reset->isVisible());
}

void TestReadingWindow::unknownWordGoesToTheSearch() {
  QStringList sent;
  window_->searchInDictionary = [&sent](const QString& w) { sent << w; };
  QVERIFY(read(QStringLiteral("Puella Titum amat.")));
  clickWord(1);
  QCOMPARE(window_->L_word->text(), QStringLiteral("Titum"));
  QCOMPARE(window_->L_entry->text(), QStringLiteral("Этого слова нет в словаре"));
  QVERIFY(!window_->B_forms->isEnabled());
  QVERIFY(!window_->LB_others->isVisible());
  QVERIFY(window_->B_search->isVisible());
  window_->B_search->click();
  QCOMPARE(sent, QStringList{"Titum"});
  // A click beside the text is no click on a word.
  const QWidget* view = window_->T_text->viewport();
  QTest::mouseClick(window_->T_text->viewport(), Qt::LeftButton, {}, QPoint(view->width() - 5, view->height() - 5));
  QCOMPARE(window_->selectedWord(), std::size_t(1));
}

void TestReadingWindow::doubleClickShowsTheForms() {
  QStringList shown;
  window_->showForms = [&shown](const morph::Analyser&, const std::string& latin) {
    shown << QString::fromStdString(latin);
  };
  QVERIFY(read(QStringLiteral("Titus puellam videt.")));
  const QPoint at = window_->wordRect(2).center();
  QTest::mouseClick(window_->T_text->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(window_->T_text->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(shown, QStringList{"video, vidi, visum, ere"});
  // An unknown word has no forms to show.
  QTest::mouseDClick(window_->T_text->viewport(), Qt::LeftButton, {}, window_->wordRect(0).center());
  QCOMPARE(shown.size(), 1);

  // From the keyboard: word by word, stopping at either end; the forms of the word reached.
  window_->T_text->setFocus();
  QTest::keyClick(window_->T_text, Qt::Key_Right, Qt::ControlModifier);
  QCOMPARE(window_->L_word->text(), QStringLiteral("puellam"));
  QTest::keyClick(window_->T_text, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(window_->T_text, Qt::Key_Right, Qt::ControlModifier);
  QCOMPARE(window_->L_word->text(), QStringLiteral("videt"));
  QTest::keyClick(window_->T_text, Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(window_->T_text, Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(shown, (QStringList{"video, vidi, visum, ere", "puella, ae, f"}));
}

void TestReadingWindow::pasteReadsTheClipboard() {
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(window_->T_text, Qt::Key_V, Qt::ControlModifier);
  QVERIFY(!window_->isReading());
  QVERIFY(window_->L_status->text().startsWith(QStringLiteral("В буфере обмена нет текста")));

  QGuiApplication::clipboard()->setText(QStringLiteral("Puella rosam amat."));
  QSignalSpy done(window_.get(), &TF_reading::textRead);
  window_->T_text->setFocus();
  QTest::keyClick(window_->T_text, Qt::Key_V, Qt::ControlModifier);
  QVERIFY(done.wait(20000));
  QCOMPARE(window_->T_text->toPlainText(), QStringLiteral("Puella rosam amat."));
  QCOMPARE(window_->L_source->text(), QStringLiteral("Текст из буфера обмена"));
}

void TestReadingWindow::files_data() {
  QTest::addColumn<QByteArray>("bytes");
  const QByteArray latin = "Puella rosam amat.\r\n";
  QTest::newRow("Windows-1251") << QByteArray::fromStdString(w1251("Девочка любит розу: ")) + latin;
  QTest::newRow("UTF-8 with a byte-order mark")
      << "\xEF\xBB\xBF" + QStringLiteral("Девочка любит розу: ").toUtf8() + latin;
}

void TestReadingWindow::files() {
  QFETCH(QByteArray, bytes);
  const QString path = folder_->path(QStringLiteral("text.txt"));
  writeFile(path, bytes);
  window_->chooseOpenFile = [path] { return path; };
  QSignalSpy done(window_.get(), &TF_reading::textRead);
  window_->B_open->click();
  QVERIFY(done.wait(20000));
  QCOMPARE(window_->T_text->toPlainText(), QStringLiteral("Девочка любит розу: Puella rosam amat.\n"));
  QCOMPARE(window_->L_status->text(), QStringLiteral("Слов: 3, известных: 3, неизвестных: 0"));
  QVERIFY(window_->L_source->text().contains(QStringLiteral("text.txt")));
}

void TestReadingWindow::fileErrors_data() {
  QTest::addColumn<QByteArray>("bytes");   // empty: no file at all
  QTest::addColumn<QString>("message");
  QTest::newRow("missing") << QByteArray() << QStringLiteral("не найден");
  QTest::newRow("not text") << QByteArray("PK\x03\x04\x00\x00\x01", 7) << QStringLiteral("не текст");
}

void TestReadingWindow::fileErrors() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, message);
  QVERIFY(read(QStringLiteral("Puella rosam amat.")));
  const QString path = folder_->path(QStringLiteral("book.txt"));
  if (!bytes.isEmpty()) writeFile(path, bytes);
  window_->chooseOpenFile = [path] { return path; };
  SeenBox box;
  answerMessageBox(&box);
  window_->B_open->click();
  QTRY_VERIFY(box.seen);
  QCOMPARE(box.title, QStringLiteral("Quelmo"));
  QCOMPARE(box.icon, QMessageBox::Critical);
  QVERIFY2(box.text.contains(QStringLiteral("«%1»").arg(QDir::toNativeSeparators(path))),
           qPrintable(box.text));
  QVERIFY2(box.text.contains(message), qPrintable(box.text));
  // The text on screen stays.
  QCOMPARE(window_->wordCount(), std::size_t(3));
  QCOMPARE(window_->L_status->text(), QStringLiteral("Слов: 3, известных: 3, неизвестных: 0"));
}

void TestReadingWindow::glossaryOrderAndFiles() {
  QVERIFY(read(QStringLiteral("Rosa et puella. Puella rosam videt, Titus rosas amat.")));
  window_->B_glossary->click();
  TF_glossary* g = window_->glossary();
  QVERIFY(g && g->isVisible());
  QCOMPARE(g->windowTitle(), QStringLiteral("Словарик"));
  QCOMPARE(tips(g->G_words, 0), (QStringList{"rosa, ae, f", "et", "puella, ae, f",
                                             "video, vidi, visum, ere",
                                             "amo, avi, atum, are"}));
  // shown with the long vowels
  const QString amo = column(g->G_words, 0).at(4);
  QVERIFY2(amo.startsWith(QString::fromUtf8("amō")) && amo.contains(QString::fromUtf8("amāre")), qPrintable(amo));
  QCOMPARE(column(g->G_words, 2), (QStringList{"3", "1", "2", "1", "1"}));
  g->RB_alpha->click();
  QCOMPARE(tips(g->G_words, 0), (QStringList{"amo, avi, atum, are", "et", "puella, ae, f", "rosa, ae, f",
                                             "video, vidi, visum, ere"}));
  QCOMPARE(column(g->G_words, 1), (QStringList{"любить", "и", "девочка, девушка", "роза", "видеть"}));

  const QString csv = folder_->path(QStringLiteral("cards.csv"));
  g->chooseSaveFile = [csv] { return csv; };
  g->B_csv->click();
  QCOMPARE(fileBytes(csv), QStringLiteral("\"amo, avi, atum, are\",любить\r\n"
                                          "et,и\r\n"
                                          "\"puella, ae, f\",\"девочка, девушка\"\r\n"
                                          "\"rosa, ae, f\",роза\r\n"
                                          "\"video, vidi, visum, ere\",видеть\r\n")
                               .toUtf8());

  const QString txt = folder_->path(QStringLiteral("words.txt"));
  g->chooseSaveFile = [txt] { return txt; };
  g->RB_first->click();
  g->B_text->click();
  const std::string rule(78, '-');
  auto row = [](const char* latin, const char* russian) {
    std::string line = latin;
    line.resize(50, ' ');
    return line + w1251(russian) + "\r\n";
  };
  const std::string expected = w1251("[Quelmo http://quelmo.example.org] Словарик текста. Статей: 5.") +
                               "\r\n\r\n" + rule + "\r\n" + row("rosa, ae, f", "роза") + row("et", "и") +
                               row("puella, ae, f", "девочка, девушка") +
                               row("video, vidi, visum, ere", "видеть") +
                               row("amo, avi, atum, are", "любить") + rule;
  QCOMPARE(fileBytes(txt), QByteArray::fromStdString(expected));
}

void TestReadingWindow::hidingStopsTheReading() {
  QString text;
  for (int i = 0; i < 20000; ++i) text += QStringLiteral("Puella rosam amat. ");
  QSignalSpy done(window_.get(), &TF_reading::textRead);
  window_->openText(text, QString());
  // The reading goes on beside the window's own work.
  QVERIFY(window_->isReading());
  QVERIFY(window_->PB_progress->isVisible());
  window_->hide();
  QVERIFY(!window_->isReading());
  QTest::qWait(200);
  QCOMPARE(done.count(), 0);
  QCOMPARE(window_->wordCount(), std::size_t(0));
  QCOMPARE(window_->L_status->text(), QStringLiteral("Чтение текста прервано."));

  // A new text replaces one that is still being read.
  window_->show();
  window_->openText(text, QString());
  QVERIFY(read(QStringLiteral("Et puella.")));
  QTest::qWait(200);
  QCOMPARE(done.count(), 1);
  QCOMPARE(window_->wordCount(), std::size_t(2));
}

void TestReadingWindow::openedFromTheMainWindow() {
  window_.reset();
  ProgramFixture program(false);
  program.folder().writeBases(kDictionary, {}, kProverb, {});
  QVERIFY(program.start());
  QVERIFY(!F_main->readingWindow());
  const QStringList menu = [] {
    QStringList texts;
    for (QAction* a : F_main->PopMenu->actions()) texts << a->text();
    return texts;
  }();
  QVERIFY(menu.contains(QStringLiteral("Чтение текста...")));
  QTest::keyClick(F_main->E_str, Qt::Key_R, Qt::ControlModifier);
  TF_reading* reading = F_main->readingWindow();
  QVERIFY(reading && reading->isVisible());
  QCOMPARE(reading->windowTitle(), QStringLiteral("Чтение"));

  // A file on the command line comes here; an unknown word goes to the search.
  const QString path = program.folder().path(QStringLiteral("text.txt"));
  writeFile(path, "Titus amavit");
  QSignalSpy done(reading, &TF_reading::textRead);
  F_main->openReading(path);
  QVERIFY(done.wait(20000));
  QCOMPARE(reading->L_status->text(), QStringLiteral("Слов: 2, известных: 1, неизвестных: 1"));
  const QRect r = reading->wordRect(0);
  QTest::mouseClick(reading->T_text->viewport(), Qt::LeftButton, {}, r.center());
  QVERIFY(reading->B_search->isVisible());
  reading->B_search->click();
  QCOMPARE(F_main->E_str->text(), QStringLiteral("Titus"));
  QCOMPARE(panel0(), QStringLiteral("0 записей найдено."));
  // The forms of a known word open in the main window's forms window.
  QTest::mouseDClick(reading->T_text->viewport(), Qt::LeftButton, {}, reading->wordRect(1).center());
  QVERIFY(F_main->formsWindow() && F_main->formsWindow()->isVisible());

  // A file that cannot be read: the message, and the program goes on.
  QVERIFY_THROWS_EXCEPTION(windows::WindowError,
                           F_main->openReading(program.folder().path(QStringLiteral("none.txt"))));
  QVERIFY(reading->isVisible());
}

QUELMO_GUI_TEST_MAIN(TestReadingWindow)
#include "test_reading_window.moc"
