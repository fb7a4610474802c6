// The window "Мои слова": the starred entries with the date each was added,
// removal, the trainer, and the export of the list to a CSV file that Anki
// imports (UTF-8) or to a Windows-1251 text file.
#pragma once

#include <QString>
#include <functional>

#include "windows/secondary_window.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TF_myWords : public quelmo::windows::SecondaryWindow {
  Q_OBJECT

 public:
  explicit TF_myWords(QWidget* parent = nullptr);

  QTableWidget* G_words;   // Latin, Russian, added
  QLabel* L_count;
  QPushButton* B_remove;
  QPushButton* B_train;
  QPushButton* B_anki;
  QPushButton* B_text;
  QPushButton* B_close;

  // When set, called instead of the save dialog with the dialog's filter and
  // suffix: the chosen file, or an empty text for a cancelled dialog.
  std::function<QString(const QString& filter, const QString& suffix)> chooseSaveFile;
  // Opens the trainer (the main window supplies it).
  std::function<void()> openTrainer;

  // Reads the list again from the store.
  void refresh();
  void B_removeClick();
  void B_ankiClick();
  void B_textClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString saveFileName(const QString& filter, const QString& suffix, const QString& proposed);
  QString lastFolder_;
};
