// The font size of a window's text: Ctrl+Plus (or Ctrl+=) a size larger,
// Ctrl+Minus a size smaller, Ctrl+0 the designed size. The size of each
// window is kept in the desk store under its own name, so it comes back in the
// next run.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace quelmo::windows {

class FontZoom : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMinStep = -4;
  static constexpr int kMaxStep = 15;

  // `targets` are the widgets whose text grows (their fonts as they are now
  // are the designed size); `after` runs after every change (row heights).
  FontZoom(QWidget* window, const QString& name, const QList<QWidget*>& targets,
           std::function<void()> after = {});

  int step() const { return step_; }
  // Applies step `step` (clamped) and keeps it.
  void setStep(int step);
  // The zoom attached to `window`, if any.
  static FontZoom* of(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();

  QString key_;
  QList<QPointer<QWidget>> targets_;
  QList<int> designed_;  // pixel (or point) sizes, in the order of targets_
  QList<bool> inPixels_;
  std::function<void()> after_;
  int step_ = 0;
};

// A window's text at `step`: each step a tenth of the designed size.
int zoomedSize(int designed, int step);

}  // namespace quelmo::windows
