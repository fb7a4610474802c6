// Placing top-level windows on the screen.
#pragma once

class QWidget;

namespace quelmo::windows {

// Moves `window` so that its frame (title bar included, where there is one)
// stands in the middle of the available area of its screen.
void centreOnScreen(QWidget* window);

}  // namespace quelmo::windows
