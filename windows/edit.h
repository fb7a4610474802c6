// The additional base editor: the user's own entries of either base, in the
// additional table (ruslatx or proverbx), edited in a grid with a navigator.
// Every post and delete goes into the table file at once. The button B_base
// names the base being edited and switches to the other one; the window's
// close buttons only hide it.
#pragma once

#include <QString>
#include "windows/secondary_window.h"
#include <functional>
#include <string>

#include "data/table.h"

class QFrame;
class QPushButton;

namespace quelmo::windows {
class DbNavigator;
class EditGrid;
class EditGridModel;
}  // namespace quelmo::windows

class TF_edit : public quelmo::windows::SecondaryWindow {
  Q_OBJECT

 public:
  // Opens T_edit on the dictionary's additional table; throws EngineError
  // when it cannot be opened.
  explicit TF_edit(QWidget* parent = nullptr);
  ~TF_edit() override;

  // The main window's B_edit: shows the additional table of the base named
  // S_base ("ruslat" or "proverb") from its first row, dropping a row being
  // changed. Throws EngineError when the table cannot be opened; the window is
  // then not shown and the table stays closed.
  void openBase(const std::string& S_base);

  void B_baseClick();   // switches to the other base's additional table
  void B_closeClick();  // hides the window

  // Why the open table may only be read (a table the user may not write:
  // the files of another user, a read-only disk), or empty.
  const QString& readOnlyReason() const { return readOnlyReason_; }
  // Tells why the table cannot be written; a test may replace it. Given the
  // table's file name, returns the system's reason or an empty text.
  std::function<QString(const std::string&)> whyNotWritable;

  quelmo::data::Table T_edit;
  quelmo::windows::EditGridModel* DS_edit;
  quelmo::windows::EditGrid* DB_edit;
  QFrame* Panel1;
  QPushButton* B_base;
  quelmo::windows::DbNavigator* DBNavigator1;
  QPushButton* B_close;

 protected:
  // Escape drops a pending change of a row first; then it hides the window.
  void escapePressed() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Closes T_edit, names it `tableName` and opens it again; says so when the
  // table can only be read.
  void reopen(const std::string& tableName);
  // Opens T_edit for writing, or for reading where it may not be written.
  void openTable();
  QString readOnlyText() const;

  QString readOnlyReason_;
};

extern TF_edit* F_edit;
