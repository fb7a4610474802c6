// The main window: the search screen. The key phrase line, the result grid
// over the window's query, the button column with the letter filters, the
// navigator and the base buttons, the status bar with the progress texts
// (panel 0) and the proverb of the moment (panel 1), the grid's popup menu and
// the export of the result list.
//
// Creating the window opens its query on the initial listing and its proverbs
// table, starts the proverb timer and runs FormCreate; an engine error while a
// table opens leaves the constructor. Closing the window closes the query and
// emits closed(), on which the program ends.
#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/query.h"
#include "data/table.h"
#include "search/key_phrase.h"

class QAction;
class QComboBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace quelmo::windows {
class DataGridModel;
class DataGridView;
class DbNavigator;
class StatusBar;
}  // namespace quelmo::windows

class TF_tch;
class TF_forms;
class TF_reading;

namespace quelmo::windows {
class WordFormIndex;
}

class TF_myWords;
class TF_trainer;
namespace quelmo::windows {
class SearchHistory;
}
namespace quelmo::desk {
struct HistoryEntry;
}

class TF_main : public QWidget {
  Q_OBJECT

 public:
  explicit TF_main(QWidget* parent = nullptr);
  ~TF_main() override;

  // Components.
  QWidget* Panel2;
  QLabel* Label1;
  QLineEdit* E_str;
  QWidget* Panel1;
  QComboBox* CB_lat;
  QComboBox* CB_rus;
  QPushButton* B_enter;
  quelmo::windows::DbNavigator* DBNavigator1;
  QPushButton* B_save;
  QFrame* P_base;
  QLabel* Label2;
  QPushButton* B_ruslat;
  QPushButton* B_proverb;
  QPushButton* B_edit;
  QPushButton* B_tch;
  QPushButton* B_help;
  QPushButton* B_about;
  QPushButton* B_close;
  quelmo::windows::DataGridView* DBGrid;
  quelmo::windows::DataGridModel* DataSource1;
  QMenu* PopMenu;
  QAction* N1;
  QAction* N2;
  QAction* N3;
  QAction* N4;
  QAction* N5;
  QAction* N6;   // "Чтение текста...", Ctrl+R: the reading window
  quelmo::windows::StatusBar* SBar;
  std::unique_ptr<quelmo::data::Query> Query;
  std::unique_ptr<quelmo::data::Table> T_proverb;
  QTimer* Timer;
  // The save dialog, made on first use and kept, so it remembers the last name.
  QFileDialog* SaveDialog();

  // State (Windows-1251; the names are ASCII).
  std::string S_key;
  std::string S_pair;
  std::string S_base;
  std::string S_sql;
  bool tch_created = false;

  // Builds the textbook window on its first opening; a test may put a
  // failing builder here.
  std::function<TF_tch*()> createTextbook;

  // When set, called instead of the save dialog: the chosen full file name,
  // or an empty text for a cancelled dialog.
  std::function<QString()> chooseSaveFile;

  // Handlers. An engine or file error leaves them as an exception; the guard
  // around every event shows it.
  void B_enterClick();
  void TimerTimer();
  void E_strKeyPress(const QString& key);
  void FormCreate();
  void B_proverbClick();
  void B_ruslatClick();
  void B_tchClick();
  void FormClose();
  void B_closeClick();
  void DBGridKeyPress(const QString& key);
  void DBGridCellClick();
  // A double click on a row of the dictionary: the forms of its entry.
  void DBGridDblClick();
  void B_aboutClick();
  void B_helpClick();
  void B_saveClick();
  void N1Click();
  void N2Click();
  void N4Click();
  void CB_latChange();
  void CB_rusChange();
  void B_editClick();

 signals:
  // The window was closed: the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Ctrl+C in the grid: the current row as "left — right" to the clipboard.
  void copyCurrentRow();
  void buildWindow();
  void setStatus(const QString& text);
  // After a key search for one Latin word: the rows of the entries the word
  // is a form of, and of the word in the spelling of the bases (iam: jam),
  // join its own, and the entry it most likely belongs to becomes the
  // current row. True when it listed rows (and set the status).
  bool findWordForms(const quelmo::search::TKeyPhrase& typed);
  // After a key search of the dictionary for a Russian word (`words`: the
  // word, or its dictionary forms, in Windows-1251): the row of the best
  // Latin equivalent becomes current; returns the hint naming it and the next
  // ones ("мир: pax; также mundus, orbis").
  QString chooseRussianRow(const std::vector<std::string>& words, const QString& typed);
  // The Latin and Russian values of the listed rows, in the grid's order.
  void listedColumns(std::vector<std::string>& latin, std::vector<std::string>& russian) const;
  // Puts a progress text on screen before a query runs on this thread.
  void showProgress(const QString& text);
  void runListing(const std::vector<std::string>& lines);
  void bindColumns(const std::string& left, const std::string& right);
  void markBase(QPushButton* current);
  void onFocusWindowChanged(QWindow* window);
  bool isSecondaryWindow(QWindow* window) const;
  QString recordCountText() const;

  QFileDialog* saveDialog_ = nullptr;
  QString lastSaveName_;
  QPointer<QWindow> previousFocus_;  // the focus window before the current one
  QPointer<QWindow> lastRealFocus_;  // the last focus window that was not "none"
  bool activatedOnce_ = false;
  bool tickFailing_ = false;  // a tick's handler (or its error box) is running
  bool placed_ = false;
  std::unique_ptr<quelmo::windows::WordFormIndex> formIndex_;
  QPointer<TF_forms> formsWindow_;

 public:
  // The forms window, once a double click has opened it (for tests).
  TF_forms* formsWindow() const;

  // Shows the reading window ("Чтение"), made on first use; with a file,
  // reads that file in it (a file that cannot be read throws WindowError).
  void openReading(const QString& file = {});
  // The reading window, once opened (for tests).
  TF_reading* readingWindow() const;

 private:
  QPointer<TF_reading> readingWindow_;

  // The learner's desk (main_desk.cpp): the history of key searches, the
  // starred words ("Мои слова") and their trainer, the grid's font size and
  // the place of the window kept across runs, and the Russian word forms of
  // the key search.
 public:
  QAction* A_star;      // Ctrl+D: the current row to "Мои слова"
  QAction* A_myWords;   // Ctrl+M: the window "Мои слова"
  QAction* A_trainer;   // Ctrl+T: the trainer
  QAction* A_back;      // Alt+Left: the previous search
  QAction* A_forward;   // Alt+Right: the next search
  QAction* A_history;   // Alt+Down: the last searches
  void starCurrentRow();
  void historyBack();
  void historyForward();
  void showHistoryMenu();
  void openMyWords();
  void openTrainer();
  QMenu* historyMenu() const { return historyMenu_; }
  TF_myWords* myWordsWindow() const;
  TF_trainer* trainerWindow() const;

 private:
  void buildDesk();
  void rememberSearch();
  void replaySearch(const quelmo::desk::HistoryEntry& entry);
  // After a key search of the dictionary for one Russian word that found no
  // row holding the word itself: the rows of its dictionary forms join
  // (любил: любить, шел: идти). True when it listed rows (and set the status).
  bool findRussianForms(const quelmo::search::TKeyPhrase& typed);
  std::shared_ptr<quelmo::windows::SearchHistory> history_;  // shared: deleted where it is complete
  QMenu* historyMenu_ = nullptr;
  QPointer<TF_myWords> myWords_;
  QPointer<TF_trainer> trainer_;
  bool replaying_ = false;
  bool historyFailed_ = false;
};

extern TF_main* F_main;
