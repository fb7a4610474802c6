/*
 * Centres a window's frame in the available area of its screen, and does nothing when the window
 * has no screen.
 */
#include "windows/placement.h"

#include <QScreen>
#include <QWidget>

namespace quelmo::windows {

void centreOnScreen(QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) return;
  const QSize outer = window->frameGeometry().size();
  window->move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}

}  // namespace quelmo::windows
