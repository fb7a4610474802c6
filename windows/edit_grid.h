// The editor's grid: the shared data-aware view, editable cell by cell.
//
// Its keys: Insert inserts a row at the current position; moving down past the
// last row appends one; Escape drops the pending change; Ctrl+Delete asks for a
// delete through deleteRequested(); Tab moves from cell to cell. Typing starts
// a cell editor only while the table is in Edit or Insert state. A new row that
// the user left untouched is dropped when the focus leaves the grid for
// another control of its window.
#pragma once

#include "windows/data_grid_model.h"

namespace quelmo::data {
class Table;
}

namespace quelmo::windows {

class EditGrid : public DataGridView {
  Q_OBJECT
 public:
  explicit EditGrid(QWidget* parent = nullptr);

  // Hands the open cell editor's text to the model and closes the editor, as
  // the navigator's buttons need before they act on the row. False when the
  // model refused the text (it has said why); the row keeps its old value and
  // the refused text comes back in a new editor of the cell, to be corrected.
  bool commitEditor();
  // The cell editor that is open, or none.
  QWidget* openEditor() const;
  // Closes the open cell editor without keeping what was typed in it.
  void discardEditor();

  void setModel(QAbstractItemModel* model) override;

 signals:
  void deleteRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString& search) override;

 private:
  data::Table* table() const;
  void onFocusChanged(QWidget* old, QWidget* now);
};

}  // namespace quelmo::windows
