#include "windows/edit_cell_delegate.h"

#include <QLineEdit>

#include "data/table.h"
#include "windows/data_grid_model.h"

namespace quelmo::windows {

QWidget* EditCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  auto* line = qobject_cast<QLineEdit*>(editor);
  auto* model = qobject_cast<const DataGridModel*>(index.model());
  if (line && model && model->table()) {
    const int width = model->table()->fieldWidth(model->fieldIndexOf(index.column()));
    if (width > 0) line->setMaxLength(width);
  }
  return editor;
}

void EditCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    if (line->text() == index.data(Qt::EditRole).toString()) return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace quelmo::windows
