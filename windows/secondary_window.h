// What the program's secondary windows (editor, textbook, help, about) share:
// they live until the program ends, so closing one only hides it; Escape
// hides it too; and a window that is centred is centred only the first time
// it is shown, reappearing afterwards where the user left it.
#pragma once

#include <QWidget>

namespace quelmo::windows {

class SecondaryWindow : public QWidget {
  Q_OBJECT

 public:
  enum class Placement { CentredFirstTime, AsPlaced };
  SecondaryWindow(QWidget* parent, Qt::WindowFlags flags, Placement placement);

 protected:
  // Escape without modifiers: hides the window. A window with more to undo
  // first (a row being edited) overrides it.
  virtual void escapePressed() { hide(); }

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool placed_;
};

}  // namespace quelmo::windows
