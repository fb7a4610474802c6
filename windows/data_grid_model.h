// The data-aware grid shared by the windows.
//
// DataGridModel shows a data::DataSet as a table whose columns are bound to the
// data set's fields by name (matched without regard to case); a column's title
// is the name it is bound to, and a column bound to a missing field shows
// empty cells. Texts are Windows-1251 in the data set and QString here. When
// editing is allowed and the data set is a data::Table, setData() writes
// through Table::setFieldText; a value that Windows-1251 cannot hold is refused
// with a message and nothing is written.
//
// DataGridView is a QTableView on such a model whose current row IS the data
// set's current row: a move of the data set moves the view, and a click or an
// arrow key in the view moves the data set.
//
// The data set is not owned: it must outlive the binding, or be unbound with
// setDataSet(nullptr) before it is destroyed.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <QVector>

#include "data/dataset.h"

namespace quelmo::data {
class Table;
}

namespace quelmo::windows {

class DataGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DataGridModel(int columns = 2, QObject* parent = nullptr);
  ~DataGridModel() override;

  void setDataSet(data::DataSet* dataSet);
  data::DataSet* dataSet() const { return dataSet_; }
  // The data set as a Table, or nullptr when it is none.
  data::Table* table() const;

  // Binds `column` (logical) to the field named `fieldName`.
  void setColumnField(int column, const QString& fieldName);
  QString columnField(int column) const;
  // The bound field's index in the open data set; -1 when closed or missing.
  int fieldIndexOf(int column) const;

  // Editing through setData(); off by default, and possible only on a Table.
  void setEditingAllowed(bool allowed);
  bool editingAllowed() const { return editingAllowed_; }

  // The Windows-1251 bytes of a cell and its text as shown.
  std::string cellBytes(int row, int column) const;
  QString cellText(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // The data set's current row after a move or a reset; -1 when none.
  void currentRowChanged(int row);
  // setData() refused a value (nothing was written); `message` says why.
  void editRefused(const QString& message);
  // The text the user typed for `index` was refused and not written: the
  // view gives it back to the user to correct.
  void textRefused(const QModelIndex& index, const QString& text);

 protected:
  // Called after the model has taken in a change that the data set reported.
  virtual void dataSetChanged(data::DataSet::Change change);
  // Writes an accepted value: moves to `row`, puts the table in edit state
  // when it browses, sets the field. Throws EngineError when the table refuses.
  virtual void writeCell(int row, int field, const std::string& value);
  // Reports a refused edit: emits editRefused, then shows the default error box.
  virtual void refuseEdit(const QString& message);

  // Re-reads the row count and the field bindings after the data set reset.
  void reload();

 private:
  void onChange(data::DataSet::Change change);
  void rebindFields();

  data::DataSet* dataSet_ = nullptr;
  int listenerId_ = 0;
  QVector<QString> columnFields_;
  QVector<int> fieldIndexes_;
  int rows_ = 0;
  bool editingAllowed_ = false;
};

class DataGridView : public QTableView {
  Q_OBJECT
 public:
  explicit DataGridView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  DataGridModel* dataModel() const { return model_; }

  // The logical column shown at display position `position` (0 = left).
  int columnAt(int position) const;
  // Keeps the selection highlighted in the active colours when the grid has
  // no focus.
  void setSelectionAlwaysVisible(bool on);
  // The right column (display position 1) takes what the view gains beyond
  // `designedWidth` (its width as designed), so a larger window shows more of
  // the long texts; at the designed width the column keeps `designedColumn`.
  void stretchRightColumn(int designedWidth, int designedColumn);

 signals:
  // A key press that types a character (Enter, Backspace and Escape
  // included; not the arrow, page, Home, End, function keys or Tab).
  void characterTyped(const QString& text);
  // The left button was released over a data row; `index` is invalid when
  // the grid has no rows at all and the release was in its data area.
  void cellClicked(const QModelIndex& index);
  // The standard copy keys (Ctrl+C, Ctrl+Insert) were pressed.
  void copyRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Whether a key press types a character for characterTyped().
  virtual bool typesCharacter(const QKeyEvent* event) const;

  // Puts the view's current row on the data set's current row.
  void followDataSet(int row);

 private:
  int stretchDesignedWidth_ = 0;   // 0: the right column does not stretch
  int stretchDesignedColumn_ = 0;
  void onViewRowChanged(const QModelIndex& current);

  DataGridModel* model_ = nullptr;
  bool following_ = false;
};

}  // namespace quelmo::windows
