// The help window: the search hints above, the user instructions below, both
// read-only texts of the program. Created hidden at start-up and only shown and
// hidden from then on, so it keeps its place and its scroll positions.
#pragma once

#include "windows/secondary_window.h"

class QPlainTextEdit;
class QPushButton;

class TF_help : public quelmo::windows::SecondaryWindow {
  Q_OBJECT

 public:
  explicit TF_help(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;  // the search hints
  QPlainTextEdit* Memo2;  // the instructions, word-wrapped and scrollable
  QPushButton* B_close;

  void B_closeClick();
};

extern TF_help* F_help;
