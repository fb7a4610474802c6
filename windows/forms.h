// The window "Формы слова": the paradigm of one dictionary entry as a
// fixed-pitch table (declension, comparison, conjugation), or a line saying
// that the entry has no forms to show. Opened by a double click on a row of
// the dictionary; one window, refilled for each entry.
#pragma once

#include <string>

#include "morph/analyser.h"
#include "windows/secondary_window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TF_forms : public quelmo::windows::SecondaryWindow {
  Q_OBJECT

 public:
  explicit TF_forms(QWidget* parent = nullptr);

  QLabel* L_entry;           // the entry's Latin value
  QPlainTextEdit* M_forms;   // the tables
  QPushButton* B_close;

  // Fills the window for the entry whose Latin value is `latin` (Windows-1251)
  // among the analyser's entries.
  void showEntry(const quelmo::morph::Analyser& analyser, const std::string& latin);
};
