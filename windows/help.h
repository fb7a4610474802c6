// The help window: the search hints above, the user instructions below, both
// read-only texts of the program. Created hidden at start-up and only shown and
// hidden from then on, so it keeps its place and its scroll positions.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TF_help : public QWidget {
  Q_OBJECT

 public:
  explicit TF_help(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;  // the search hints
  QPlainTextEdit* Memo2;  // the instructions, word-wrapped and scrollable
  QPushButton* B_close;

  void B_closeClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // Escape hides the window
  void closeEvent(QCloseEvent* event) override;
};

extern TF_help* F_help;
