// A status bar of two sunken text panels: panel 0 from the left edge with a
// fixed width, panel 1 from there to the size grip at the right edge. Texts
// are one line, shown as plain text and cut off at the panel's right edge.
#pragma once

#include <QWidget>

class QLabel;
class QSizeGrip;

namespace quelmo::windows {

class StatusBar : public QWidget {
  Q_OBJECT
 public:
  explicit StatusBar(int firstPanelWidth, QWidget* parent = nullptr);

  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;
  QLabel* panel(int panel) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int firstWidth_;
  QLabel* panels_[2];
  QSizeGrip* grip_;
};

}  // namespace quelmo::windows
