// The window "Чтение": a Latin text read word by word. The user pastes a text
// or opens a file (UTF-8 or Windows-1251); every word can be clicked. A click
// shows beside the text the entry chosen for the word, the analysis of the
// form and the other entries it may belong to; choosing one of those holds for
// every place of the text where the same form stands, while the text is open.
// A double click opens the forms of the entry; a word the dictionary does not
// know is marked and can be handed to the main window's search.
//
// A text is read on a worker thread (a whole book takes a while): the window
// shows a progress bar and stays responsive; hiding the window or opening
// another text stops the reading in progress.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "morph/analyser.h"
#include "reading/lexicon.h"
#include "reading/reader.h"
#include "windows/secondary_window.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTextDocument;
class QTextEdit;
class QThread;
class TF_forms;
class TF_glossary;

class TF_reading : public quelmo::windows::SecondaryWindow {
  Q_OBJECT

 public:
  explicit TF_reading(QWidget* parent = nullptr);
  ~TF_reading() override;

  QLabel* L_source;         // where the text came from
  QPushButton* B_open;
  QPushButton* B_paste;
  QPushButton* B_glossary;
  QTextEdit* T_text;        // the text, read-only
  QLabel* L_word;           // the word as written
  QLabel* L_entry;          // the chosen entry's Latin value
  QLabel* L_quantities;     // its headword line with long vowels, and the word's form with them and its stress
  QLabel* L_russian;        // its Russian
  QLabel* L_analysis;       // the form in school terms
  QLabel* L_others;
  QListWidget* LB_others;   // the other entries; a click chooses one
  QLabel* L_choice;         // says how far a choice reaches
  QPushButton* B_reset;     // back to the program's choice
  QPushButton* B_forms;
  QPushButton* B_search;
  QPushButton* B_close;
  QLabel* L_status;         // words, known and unknown
  QProgressBar* PB_progress;

  // The dictionary the words are looked up in; asked for each new text. The
  // window keeps the lexicon for as long as it shows readings made with it.
  std::function<std::shared_ptr<const quelmo::reading::Lexicon>()> lexiconSource;
  // Hands a word to the main window's search; the button is hidden without it.
  std::function<void(const QString& word)> searchInDictionary;
  // Shows the forms of an entry (Latin value as the table holds it); without
  // it the window opens a forms window of its own.
  std::function<void(const quelmo::morph::Analyser&, const std::string& latin)> showForms;
  // When set, called instead of the open dialog: the chosen file, or an empty
  // text for a cancelled dialog.
  std::function<QString()> chooseOpenFile;

  // Reads the text of a file. Throws WindowError (a message for the user)
  // when the file cannot be read or holds no text; the text shown stays.
  void openFile(const QString& path);
  // Reads `text`; `source` says where it came from.
  void openText(const QString& text, const QString& source);

  // Handlers.
  void B_openClick();
  void B_pasteClick();
  void B_glossaryClick();
  void B_formsClick();
  void B_searchClick();
  void B_resetClick();
  void LB_othersClick();

  // A click on the word at `index`, a double click on it.
  void selectWord(std::size_t index);
  void openWordForms(std::size_t index);
  // The next word (step 1) or the previous one (-1); the first when none is selected.
  void stepWord(int step);

  // For tests and the glossary: the state of the text on screen.
  bool isReading() const;
  std::size_t wordCount() const;
  const quelmo::reading::Word& word(std::size_t index) const;
  // The entry that stands for the word at `index` (npos for an unknown word).
  std::size_t chosenEntry(std::size_t index) const;
  std::size_t selectedWord() const { return selected_; }
  // Where the word at `index` is, in the text view's viewport.
  QRect wordRect(std::size_t index) const;
  // The glossary window, once opened.
  TF_glossary* glossary() const;

 signals:
  // A text has been read and is on screen.
  void textRead();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct Job;
  struct Text;

  void startReading(std::string utf8, const QString& source);
  void stopReading();
  // Waits for the reading thread, which has ended or been told to, and lets it go.
  void releaseThread();
  void readingProgress(std::size_t done, std::size_t total);
  void readingFinished(const std::shared_ptr<Job>& job);
  void clearWordPanel();
  void showWordPanel();
  // The word under a point of the viewport, or npos.
  std::size_t wordAt(const QPoint& viewportPos) const;
  void markCurrentWord();
  // Underlines every place of the form of the word at `index` according to
  // whether the user has chosen its entry.
  void markChoice(std::size_t index);
  void choose(std::size_t index, std::size_t entry);
  void updateGlossary();

  std::unique_ptr<Text> text_;   // the text on screen (none before the first)
  std::shared_ptr<Job> job_;     // the reading in progress
  QThread* thread_ = nullptr;
  std::size_t selected_;
  std::vector<std::size_t> otherEntries_;  // entries behind the rows of LB_others
  QPoint pressPos_;
  QPointer<TF_forms> forms_;
  QPointer<TF_glossary> glossary_;
};
