// The textbook window: thirteen read-only panes of fixed-pitch text, one per
// section, stacked at one place, and a list that picks the visible one. Built
// on the first opening only (the texts are large) and never rebuilt: a hidden
// window keeps the chosen section and every pane's scroll position.
#pragma once

#include "windows/secondary_window.h"
#include <array>

#include "textbook/textbook.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class TF_tch : public quelmo::windows::SecondaryWindow {
  Q_OBJECT

 public:
  // Loads the thirteen sections into their panes; throws when one is missing.
  explicit TF_tch(QWidget* parent = nullptr);

  // Memo1 … Memo13 are memo(1) … memo(13).
  QPlainTextEdit* memo(int number) const { return memos_.at(number - 1); }
  QComboBox* CB_select;
  QPushButton* B_close;

  void FormCreate();
  void CB_selectChange();
  void MemoHide();
  void B_closeClick();

 private:
  std::array<QPlainTextEdit*, quelmo::textbook::kSectionCount> memos_{};
};

extern TF_tch* F_tch;
