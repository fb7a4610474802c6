#include "windows/edit_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "data/table.h"
#include "windows/application.h"

namespace quelmo::windows {

void EditGrid::setModel(QAbstractItemModel* model) {
  if (dataModel()) disconnect(dataModel(), &DataGridModel::textRefused, this, nullptr);
  DataGridView::setModel(model);
  if (dataModel()) {
    // A refused text is put back into an open editor of its cell, so the user
    // corrects it instead of typing it again; after the message box, since the
    // box takes the focus that the editor needs.
    connect(dataModel(), &DataGridModel::textRefused, this, [this](const QModelIndex& index, const QString& text) {
      QPersistentModelIndex cell(index);
      QTimer::singleShot(0, this, [this, cell, text] {
        if (!cell.isValid() || !(cell.flags() & Qt::ItemIsEditable)) return;
        setCurrentIndex(cell);
        edit(cell);
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(cell))) {
          line->setText(text);
          line->setFocus();
        }
      });
    });
  }
}

EditGrid::EditGrid(QWidget* parent) : DataGridView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setTabKeyNavigation(true);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* old, QWidget* now) { onFocusChanged(old, now); });
}

data::Table* EditGrid::table() const { return dataModel() ? dataModel()->table() : nullptr; }

QWidget* EditGrid::openEditor() const {
  if (state() != QAbstractItemView::EditingState) return nullptr;
  return indexWidget(currentIndex());
}

bool EditGrid::commitEditor() {
  QWidget* editor = openEditor();
  if (!editor) return true;
  bool refused = false;
  QMetaObject::Connection watch;
  if (dataModel())
    watch = connect(dataModel(), &DataGridModel::editRefused, this, [&refused] { refused = true; });
  commitData(editor);
  disconnect(watch);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return !refused;
}

void EditGrid::discardEditor() {
  if (QWidget* editor = openEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void EditGrid::keyPressEvent(QKeyEvent* event) {
  data::Table* t = table();
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  if (t && t->active() && !t->readOnly()) {
    if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
      emit deleteRequested();
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
      runGuarded([t] { t->insert(); });
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Escape && mods == Qt::NoModifier &&
        t->state() != data::DataSet::State::Browse) {
      runGuarded([t] { t->cancel(); });
      event->accept();
      return;
    }
    const int rows = model() ? model()->rowCount() : 0;
    if (event->key() == Qt::Key_Down && mods == Qt::NoModifier && t->recNo() >= rows - 1) {
      // Past the last row: a new row, unless the last row is a new one still empty.
      if (!t->insertUntouched()) runGuarded([t] { t->append(); });
      event->accept();
      return;
    }
  }
  DataGridView::keyPressEvent(event);
}

// No incremental search: a letter typed while browsing does nothing.
void EditGrid::keyboardSearch(const QString&) {}

void EditGrid::onFocusChanged(QWidget* old, QWidget* now) {
  // Losing the focus to another window (a message box, another program) is no
  // leaving of the grid; moving it to another control of this window is.
  if (!old || !now || now->window() != window()) return;
  const bool wasInside = old == this || isAncestorOf(old);
  const bool isInside = now == this || isAncestorOf(now);
  if (!wasInside || isInside) return;
  data::Table* t = table();
  if (t && t->insertUntouched()) runGuarded([t] { t->cancel(); });
}

}  // namespace quelmo::windows
