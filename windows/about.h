// The about window: the program's name, its web address and the credits, all
// fixed. Created hidden at start-up; centred the first time it is shown, then
// it reappears where the user left it.
#pragma once

#include "windows/secondary_window.h"

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

class TF_about : public quelmo::windows::SecondaryWindow {
  Q_OBJECT

 public:
  explicit TF_about(QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* Label1;  // "QUELMO"
  QLabel* Panel2;  // the web address
  QLabel* L_version;  // "v 1.2", left of the address
  QLabel* L_sources;  // "Источники", right of the address: the reading model's sources and licence
  // The sources of the reading model and their licence, as the window names them.
  static QString sourcesText();
  QTextEdit* Memo1;  // the credits, every line centred
  QPushButton* B_close;

  void B_closeClick();
};

extern TF_about* F_about;
