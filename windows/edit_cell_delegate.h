// The editor's cell editor: a line edit that takes no more characters than the
// width of the cell's field in the table file, and hands a value back to the
// model only when the user changed it (an untouched new row stays untouched).
#pragma once

#include <QStyledItemDelegate>

namespace quelmo::windows {

class EditCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
};

}  // namespace quelmo::windows
