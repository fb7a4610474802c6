// The editor's data source: the shared grid model over the editor's Table,
// with automatic editing off. A cell accepts input only while the table is in
// Edit or Insert state, and only on the row being changed; typing in Browse
// state changes nothing. The vertical header is the indicator column: it marks
// the current row and its state (browse, edit, insert).
#pragma once

#include "windows/data_grid_model.h"

namespace quelmo::windows {

class EditGridModel : public DataGridModel {
  Q_OBJECT
 public:
  explicit EditGridModel(QObject* parent = nullptr);

  // Indicator glyphs for the current row, by table state.
  static QString indicatorFor(data::DataSet::State state);

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 protected:
  void dataSetChanged(data::DataSet::Change change) override;
};

}  // namespace quelmo::windows
