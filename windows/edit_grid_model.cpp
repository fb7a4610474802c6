#include "windows/edit_grid_model.h"

#include "data/table.h"

namespace quelmo::windows {

EditGridModel::EditGridModel(QObject* parent) : DataGridModel(2, parent) {
  setEditingAllowed(true);
}

QString EditGridModel::indicatorFor(data::DataSet::State state) {
  switch (state) {
    case data::DataSet::State::Browse: return QStringLiteral("\u25B6");  // black right-pointing triangle
    case data::DataSet::State::Edit: return QStringLiteral("I");
    case data::DataSet::State::Insert: return QStringLiteral("*");
    case data::DataSet::State::Inactive: break;
  }
  return QString();
}

Qt::ItemFlags EditGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = DataGridModel::flags(index);
  const data::Table* t = table();
  const bool changing = t && (t->state() == data::DataSet::State::Edit ||
                              t->state() == data::DataSet::State::Insert);
  if (!changing || index.row() != t->recNo()) f &= ~Qt::ItemIsEditable;
  return f;
}

QVariant EditGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    const data::DataSet* ds = dataSet();
    const bool current = ds && ds->active() && section == ds->recNo();
    if (role == Qt::DisplayRole) return current ? indicatorFor(ds->state()) : QString();
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  }
  return DataGridModel::headerData(section, orientation, role);
}

void EditGridModel::dataSetChanged(data::DataSet::Change change) {
  // The indicator follows the current row, which a move changes without
  // touching any cell.
  if (change == data::DataSet::Change::Current && rowCount() > 0)
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

}  // namespace quelmo::windows
