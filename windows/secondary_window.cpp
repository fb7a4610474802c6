#include "windows/secondary_window.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "windows/placement.h"

namespace quelmo::windows {

SecondaryWindow::SecondaryWindow(QWidget* parent, Qt::WindowFlags flags, Placement placement)
    : QWidget(parent, flags), placed_(placement == Placement::AsPlaced) {}

void SecondaryWindow::showEvent(QShowEvent* event) {
  if (!placed_) {
    placed_ = true;
    centreOnScreen(this);
  }
  QWidget::showEvent(event);
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    escapePressed();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quelmo::windows
