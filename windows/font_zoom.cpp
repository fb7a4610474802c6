#include "windows/font_zoom.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "windows/application.h"
#include "windows/desk_store.h"

namespace quelmo::windows {

int zoomedSize(int designed, int step) {
  return std::max(6, static_cast<int>(std::lround(designed * (1.0 + step / 10.0))));
}

FontZoom::FontZoom(QWidget* window, const QString& name, const QList<QWidget*>& targets, std::function<void()> after)
    : QObject(window), key_(QStringLiteral("zoom/") + name), after_(std::move(after)) {
  setObjectName(QStringLiteral("fontZoom"));
  for (QWidget* w : targets) {
    // Text views zoom on these keys by themselves (and claim them first).
    w->installEventFilter(this);
    targets_.append(w);
    const QFont f = w->font();
    inPixels_.append(f.pixelSize() > 0);
    designed_.append(f.pixelSize() > 0 ? f.pixelSize() : f.pointSize());
  }
  const struct {
    QKeySequence keys;
    int change;  // 0: back to the designed size
  } bindings[] = {{QKeySequence(Qt::CTRL | Qt::Key_Plus), 1},
                  {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
                  {QKeySequence(Qt::CTRL | Qt::Key_Minus), -1},
                  {QKeySequence(Qt::CTRL | Qt::Key_0), 0}};
  for (const auto& b : bindings) {
    auto* s = new QShortcut(b.keys, window);
    s->setContext(Qt::WindowShortcut);
    const int change = b.change;
    connect(s, &QShortcut::activated, this,
            [this, change] { runGuarded([&] { setStep(change == 0 ? 0 : step_ + change); }); });
  }
  int kept = 0;
  // A store that cannot be read leaves the designed size; the error comes
  // when a change is to be kept.
  try {
    kept = deskStore().setting(key_, 0).toInt();
  } catch (const desk::StoreError&) {
  }
  step_ = std::clamp(kept, kMinStep, kMaxStep);
  if (step_ != 0) apply();
}

bool FontZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ours = (key->modifiers() & Qt::ControlModifier) &&
                      (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal || key->key() == Qt::Key_Minus ||
                       key->key() == Qt::Key_0);
    if (ours) return true;  // not accepted: the window's shortcut takes the keys
  }
  return QObject::eventFilter(watched, event);
}

FontZoom* FontZoom::of(QWidget* window) { return window->findChild<FontZoom*>(QStringLiteral("fontZoom"), Qt::FindDirectChildrenOnly); }

void FontZoom::setStep(int step) {
  step = std::clamp(step, kMinStep, kMaxStep);
  if (step == step_) return;
  step_ = step;
  apply();
  withDesk([&](desk::DeskStore& s) { s.setSetting(key_, step_); });
}

void FontZoom::apply() {
  for (qsizetype i = 0; i < targets_.size(); ++i) {
    QWidget* w = targets_[i];
    if (!w) continue;
    QFont f = w->font();
    if (inPixels_[i]) {
      f.setPixelSize(zoomedSize(designed_[i], step_));
    } else {
      f.setPointSize(zoomedSize(designed_[i], step_));
    }
    w->setFont(f);
  }
  if (after_) after_();
}

}  // namespace quelmo::windows
