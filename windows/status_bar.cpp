#include "windows/status_bar.h"

#include <QLabel>
#include <QSizeGrip>

namespace quelmo::windows {

StatusBar::StatusBar(int firstPanelWidth, QWidget* parent)
    : QWidget(parent), firstWidth_(firstPanelWidth) {
  for (auto*& p : panels_) {
    p = new QLabel(this);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setTextFormat(Qt::PlainText);
    p->setWordWrap(false);
    p->setIndent(2);
    p->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long text is cut off; it must not widen the window.
    p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }
  grip_ = new QSizeGrip(this);
}

void StatusBar::setPanelText(int panel, const QString& text) {
  if (panel == 0 || panel == 1) panels_[panel]->setText(text);
}

QString StatusBar::panelText(int panel) const {
  return panel == 0 || panel == 1 ? panels_[panel]->text() : QString();
}

QLabel* StatusBar::panel(int panel) const { return panel == 0 || panel == 1 ? panels_[panel] : nullptr; }

void StatusBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int h = height();
  const int gripWidth = h;
  panels_[0]->setGeometry(0, 2, firstWidth_ - 2, h - 2);
  // The last panel runs to the right edge; the grip sits over its corner.
  panels_[1]->setGeometry(firstWidth_, 2, qMax(0, width() - firstWidth_), h - 2);
  grip_->setGeometry(width() - gripWidth, 0, gripWidth, h);
  grip_->raise();
}

}  // namespace quelmo::windows
