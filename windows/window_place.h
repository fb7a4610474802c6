// The size and place of a window kept across runs in the desk store: a window
// that has a kept place takes it when it is made, and keeps its place each
// time it is hidden.
#pragma once

#include <QString>

class QWidget;

namespace quelmo::windows {

// True when a place is kept under `name` (a window then needs no centring).
bool hasKeptPlace(const QString& name);
// Puts `window` where it was kept under `name`, if anywhere, and keeps its
// place from now on whenever it hides.
void keepPlace(QWidget* window, const QString& name);

}  // namespace quelmo::windows
