#include "windows/db_navigator.h"

#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "data/table.h"
#include "windows/application.h"

namespace quelmo::windows {

namespace {

// Simple glyphs drawn once: arrows for the moves, signs for the edits.
QIcon glyph(DbNavigator::Button which, const QColor& color) {
  constexpr int kSize = 16;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  auto triangle = [&](QPointF a, QPointF b, QPointF c) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.drawPath(path);
  };
  QPen line(color, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  switch (which) {
    case DbNavigator::First:
      p.drawRect(QRectF(3, 3, 2, 10));
      triangle({12, 3}, {12, 13}, {6, 8});
      break;
    case DbNavigator::Prior:
      triangle({10.5, 3}, {10.5, 13}, {4.5, 8});
      break;
    case DbNavigator::Next:
      triangle({5.5, 3}, {5.5, 13}, {11.5, 8});
      break;
    case DbNavigator::Last:
      triangle({4, 3}, {4, 13}, {10, 8});
      p.drawRect(QRectF(11, 3, 2, 10));
      break;
    case DbNavigator::Insert:
      p.drawRect(QRectF(7, 3, 2, 10));
      p.drawRect(QRectF(3, 7, 10, 2));
      break;
    case DbNavigator::Delete:
      p.drawRect(QRectF(3, 7, 10, 2));
      break;
    case DbNavigator::Edit:
      triangle({3, 11}, {13, 11}, {8, 5});
      break;
    case DbNavigator::Post:
      p.setPen(line);
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(6.5, 11.5), QPointF(13, 4)}));
      break;
    case DbNavigator::Cancel:
      p.setPen(line);
      p.drawLine(QPointF(4, 4), QPointF(12, 12));
      p.drawLine(QPointF(12, 4), QPointF(4, 12));
      break;
    case DbNavigator::Refresh: {
      p.setPen(line);
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(3.5, 3.5, 9, 9), 30 * 16, 280 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      triangle({10, 1.5}, {14.5, 4.5}, {10, 7});
      break;
    }
  }
  return QIcon(pixmap);
}

}  // namespace

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent) {
  const QColor color = palette().color(QPalette::ButtonText);
  for (int i = 0; i < kButtonCount; ++i) {
    auto which = static_cast<Button>(i);
    auto* b = new QToolButton(this);
    b->setIcon(glyph(which, color));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, which] { runGuarded([&] { btnClick(which); }); });
    buttons_[i] = b;
    visible_[i] = true;
  }
  setHints({"First record", "Prior record", "Next record", "Last record", "Insert record",
            "Delete record", "Edit record", "Post edit", "Cancel edit", "Refresh data"});
  updateButtons();
}

DbNavigator::~DbNavigator() {
  if (dataSet_) dataSet_->removeListener(listenerId_);
}

void DbNavigator::setDataSet(data::DataSet* dataSet) {
  if (dataSet_) dataSet_->removeListener(listenerId_);
  dataSet_ = dataSet;
  listenerId_ = 0;
  if (dataSet_) listenerId_ = dataSet_->addListener([this](data::DataSet::Change) { updateButtons(); });
  updateButtons();
}

void DbNavigator::setVisibleButtons(const QList<Button>& buttons) {
  for (int i = 0; i < kButtonCount; ++i) visible_[i] = buttons.contains(static_cast<Button>(i));
  layoutButtons();
}

void DbNavigator::setHints(const QStringList& hints) {
  for (int i = 0; i < kButtonCount && i < hints.size(); ++i) buttons_[i]->setToolTip(hints[i]);
}

void DbNavigator::setFlat(bool flat) {
  for (auto* b : buttons_) b->setAutoRaise(flat);
}

data::Table* DbNavigator::table() const { return dynamic_cast<data::Table*>(dataSet_); }

void DbNavigator::updateButtons() {
  const bool active = dataSet_ && dataSet_->active();
  const int rows = active ? dataSet_->recordCount() : 0;
  const int row = active ? dataSet_->recNo() : -1;
  const bool up = active && row > 0;
  const bool down = active && row >= 0 && row < rows - 1;
  const bool canModify = active && table() && !table()->readOnly();
  const auto state = active ? dataSet_->state() : data::DataSet::State::Inactive;
  const bool editing = state == data::DataSet::State::Edit || state == data::DataSet::State::Insert;
  buttons_[First]->setEnabled(up);
  buttons_[Prior]->setEnabled(up);
  buttons_[Next]->setEnabled(down);
  buttons_[Last]->setEnabled(down);
  buttons_[Insert]->setEnabled(canModify);
  buttons_[Delete]->setEnabled(canModify && rows > 0);
  buttons_[Edit]->setEnabled(canModify && rows > 0 && !editing);
  buttons_[Post]->setEnabled(canModify && editing);
  buttons_[Cancel]->setEnabled(canModify && editing);
  buttons_[Refresh]->setEnabled(active && table());
}

void DbNavigator::btnClick(Button which) {
  if (!dataSet_ || !dataSet_->active()) return;
  data::Table* t = table();
  switch (which) {
    case First: dataSet_->first(); break;
    case Prior: dataSet_->prior(); break;
    case Next: dataSet_->next(); break;
    case Last: dataSet_->last(); break;
    case Insert: if (t) t->insert(); break;
    case Delete: if (t && t->recordCount() > 0 && confirmDelete()) t->deleteRecord(); break;
    case Edit: if (t) t->edit(); break;
    case Post: if (t) t->post(); break;
    case Cancel: if (t) t->cancel(); break;
    case Refresh: if (t) t->refresh(); break;
  }
  updateButtons();
  emit clicked(which);
}

bool DbNavigator::confirmDelete() {
  QMessageBox box(QMessageBox::Question, tr("Confirm"), tr("Delete record?"),
                  QMessageBox::Ok | QMessageBox::Cancel, this);
  box.setDefaultButton(QMessageBox::Ok);
  keepButtonTexts(box);
  return box.exec() == QMessageBox::Ok;
}

void DbNavigator::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutButtons();
}

void DbNavigator::layoutButtons() {
  int shown = 0;
  for (bool v : visible_) shown += v ? 1 : 0;
  const int each = shown > 0 ? width() / shown : 0;
  int x = 0;
  int placed = 0;
  for (int i = 0; i < kButtonCount; ++i) {
    buttons_[i]->setVisible(visible_[i]);
    if (!visible_[i]) continue;
    ++placed;
    // The last button takes what the division left over.
    int w = placed == shown ? width() - x : each;
    buttons_[i]->setGeometry(x, 0, w, height());
    x += w;
  }
}

}  // namespace quelmo::windows
