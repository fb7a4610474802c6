// DbNavigator: a row of flat buttons that move and edit a data::DataSet.
//
// Ten buttons in a fixed order (first, prior, next, last, insert, delete,
// edit, post, cancel, refresh), of which setVisibleButtons() picks the ones
// shown; the shown buttons share the widget's width. Each button is enabled by
// the data set's position and state. The editing buttons act only on a
// data::Table. A delete asks confirmDelete() first. Buttons are not tab stops.
//
// The data set is not owned: it must outlive the binding, or be unbound with
// setDataSet(nullptr) before it is destroyed.
#pragma once

#include <QList>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "data/dataset.h"

namespace quelmo::data {
class Table;
}

namespace quelmo::windows {

class DbNavigator : public QWidget {
  Q_OBJECT
 public:
  enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
  static constexpr int kButtonCount = 10;

  explicit DbNavigator(QWidget* parent = nullptr);
  ~DbNavigator() override;

  void setDataSet(data::DataSet* dataSet);
  data::DataSet* dataSet() const { return dataSet_; }

  // The buttons shown, in the fixed order whatever the order given.
  void setVisibleButtons(const QList<Button>& buttons);
  // Hints in button order (First first); missing entries keep their hint.
  void setHints(const QStringList& hints);
  void setFlat(bool flat);

  QToolButton* button(Button which) const { return buttons_[which]; }

  // Performs a button's action as a click does, without the guard: an
  // engine error propagates to the caller. Does nothing while the data set is
  // closed, or for an editing button when the data set is no Table.
  void btnClick(Button which);

  // Re-reads enabling from the data set.
  void updateButtons();

 signals:
  // After a button's action ran (also through btnClick()).
  void clicked(DbNavigator::Button which);

 protected:
  // Asked before a delete; the row is deleted only on true. The default asks
  // "Delete record?" with OK and Cancel.
  virtual bool confirmDelete();
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutButtons();
  data::Table* table() const;

  std::array<QToolButton*, kButtonCount> buttons_{};
  std::array<bool, kButtonCount> visible_{};
  data::DataSet* dataSet_ = nullptr;
  int listenerId_ = 0;
};

}  // namespace quelmo::windows
