#include "windows/data_grid_model.h"

#include <QResizeEvent>
#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include "data/table.h"
#include "text/cp1251.h"
#include "windows/application.h"

namespace quelmo::windows {

// ---------------------------------------------------------------- model

DataGridModel::DataGridModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), columnFields_(columns), fieldIndexes_(columns, -1) {}

DataGridModel::~DataGridModel() {
  if (dataSet_) dataSet_->removeListener(listenerId_);
}

void DataGridModel::setDataSet(data::DataSet* dataSet) {
  if (dataSet_) dataSet_->removeListener(listenerId_);
  dataSet_ = dataSet;
  listenerId_ = 0;
  if (dataSet_) listenerId_ = dataSet_->addListener([this](data::DataSet::Change c) { onChange(c); });
  reload();
  emit currentRowChanged(dataSet_ ? dataSet_->recNo() : -1);
}

data::Table* DataGridModel::table() const { return dynamic_cast<data::Table*>(dataSet_); }

void DataGridModel::setColumnField(int column, const QString& fieldName) {
  if (column < 0 || column >= columnFields_.size()) return;
  columnFields_[column] = fieldName;
  rebindFields();
  emit headerDataChanged(Qt::Horizontal, column, column);
  if (rows_ > 0) emit dataChanged(index(0, column), index(rows_ - 1, column));
}

QString DataGridModel::columnField(int column) const {
  return column >= 0 && column < columnFields_.size() ? columnFields_[column] : QString();
}

int DataGridModel::fieldIndexOf(int column) const {
  return column >= 0 && column < fieldIndexes_.size() ? fieldIndexes_[column] : -1;
}

void DataGridModel::setEditingAllowed(bool allowed) {
  if (editingAllowed_ == allowed) return;
  editingAllowed_ = allowed;
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

std::string DataGridModel::cellBytes(int row, int column) const {
  int field = fieldIndexOf(column);
  if (!dataSet_ || field < 0 || row < 0 || row >= rows_) return {};
  return dataSet_->text(row, field);
}

QString DataGridModel::cellText(int row, int column) const {
  return text::fromCp1251(cellBytes(row, column));
}

int DataGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columnFields_.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return cellText(index.row(), index.column());
  return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return columnField(section);
  if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editingAllowed_ && table() && fieldIndexOf(index.column()) >= 0) f |= Qt::ItemIsEditable;
  return f;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
  const QString text = value.toString();
  auto bytes = text::toCp1251(text);
  if (!bytes) {
    refuseEdit(QStringLiteral("Символы «%1» нельзя сохранить: таблица хранит только текст в кодировке "
                              "Windows-1251. Ничего не записано, исправьте текст ячейки")
                   .arg(text::unencodableCharacters(text)));
    emit textRefused(index, text);
    return false;
  }
  try {
    writeCell(index.row(), fieldIndexOf(index.column()), *bytes);
  } catch (const std::exception& error) {
    // The edit comes from inside Qt's item view machinery, which must not
    // see an exception: report it here instead.
    refuseEdit(exceptionMessage(error));
    return false;
  }
  return true;
}

void DataGridModel::writeCell(int row, int field, const std::string& value) {
  data::Table* t = table();
  if (!t) return;
  if (t->recNo() != row) t->moveTo(row);
  if (t->state() == data::DataSet::State::Browse) t->edit();
  t->setFieldText(field, value);
}

void DataGridModel::refuseEdit(const QString& message) {
  emit editRefused(message);
  showDefaultError(message);
}

void DataGridModel::dataSetChanged(data::DataSet::Change) {}

void DataGridModel::reload() {
  beginResetModel();
  rows_ = dataSet_ && dataSet_->active() ? dataSet_->recordCount() : 0;
  rebindFields();
  endResetModel();
}

void DataGridModel::rebindFields() {
  for (int c = 0; c < columnFields_.size(); ++c) {
    int field = -1;
    if (dataSet_ && dataSet_->active() && !columnFields_[c].isEmpty()) {
      // Field names are ASCII; a name that is not cannot match.
      auto name = text::toCp1251(columnFields_[c]);
      if (name) field = dataSet_->fieldIndex(*name);
    }
    fieldIndexes_[c] = field;
  }
}

void DataGridModel::onChange(data::DataSet::Change change) {
  int rows = dataSet_ && dataSet_->active() ? dataSet_->recordCount() : 0;
  if (change == data::DataSet::Change::Reset || rows != rows_) {
    reload();
    emit currentRowChanged(dataSet_ ? dataSet_->recNo() : -1);
  } else if (change == data::DataSet::Change::Current) {
    emit currentRowChanged(dataSet_->recNo());
  } else {
    int row = dataSet_->recNo();
    if (row >= 0 && row < rows_) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    // The vertical header may mark the row's edit state.
    if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
  }
  dataSetChanged(change);
}

// ---------------------------------------------------------------- view

DataGridView::DataGridView(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setShowGrid(true);
  setWordWrap(false);
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
}

void DataGridView::setModel(QAbstractItemModel* model) {
  if (model_) disconnect(model_, nullptr, this, nullptr);
  QTableView::setModel(model);
  model_ = qobject_cast<DataGridModel*>(model);
  if (!model_) return;
  connect(model_, &DataGridModel::currentRowChanged, this, &DataGridView::followDataSet);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { onViewRowChanged(current); });
  if (model_->dataSet()) followDataSet(model_->dataSet()->recNo());
}

int DataGridView::columnAt(int position) const { return horizontalHeader()->logicalIndex(position); }

void DataGridView::setSelectionAlwaysVisible(bool on) {
  QPalette p = palette();
  if (on) {
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
  } else {
    p = QPalette();
  }
  setPalette(p);
}

void DataGridView::followDataSet(int row) {
  if (!model_ || !selectionModel()) return;
  following_ = true;
  if (row < 0 || row >= model_->rowCount()) {
    selectionModel()->clear();
  } else {
    int column = currentIndex().isValid() ? currentIndex().column() : columnAt(0);
    QModelIndex idx = model_->index(row, column < 0 ? 0 : column);
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows) command |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(idx, command);
    scrollTo(idx);
  }
  following_ = false;
}

void DataGridView::onViewRowChanged(const QModelIndex& current) {
  if (following_ || !model_ || !model_->dataSet() || !current.isValid()) return;
  data::DataSet* ds = model_->dataSet();
  if (current.row() == ds->recNo()) return;
  runGuarded([&] { ds->moveTo(current.row()); });
  // A move the data set refused puts the view back on its row.
  if (ds->recNo() != current.row()) followDataSet(ds->recNo());
}

bool DataGridView::typesCharacter(const QKeyEvent* event) const {
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) return false;
  if (event->key() == Qt::Key_Delete) return false;
  const QString text = event->text();
  return !text.isEmpty() && text != QStringLiteral("\x7f");
}

void DataGridView::stretchRightColumn(int designedWidth, int designedColumn) {
  stretchDesignedWidth_ = designedWidth;
  stretchDesignedColumn_ = designedColumn;
}

void DataGridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  if (stretchDesignedWidth_ > 0 && horizontalHeader()->count() > 1) {
    const int gained = std::max(0, width() - stretchDesignedWidth_);
    setColumnWidth(horizontalHeader()->logicalIndex(1), stretchDesignedColumn_ + gained);
  }
}

void DataGridView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    emit copyRequested();
    event->accept();
    return;
  }
  data::DataSet* ds = model_ ? model_->dataSet() : nullptr;
  if (ds && selectionBehavior() == QAbstractItemView::SelectRows &&
      (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
    // With whole rows selected, Home and End go to the first and last row.
    runGuarded([&] { event->key() == Qt::Key_Home ? ds->first() : ds->last(); });
    event->accept();
    return;
  }
  if (typesCharacter(event)) {
    emit characterTyped(event->text());
    // Without in-place editing a typed character has no other use here (no
    // incremental search).
    if (!(editTriggers() & (QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed))) {
      event->accept();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void DataGridView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  QModelIndex idx = indexAt(event->position().toPoint());
  if (idx.isValid()) {
    emit cellClicked(idx);
  } else if (model_ && model_->rowCount() == 0) {
    emit cellClicked(QModelIndex());
  }
}

}  // namespace quelmo::windows
