#include "windows/window_place.h"

#include <QEvent>
#include <QWidget>

#include "windows/desk_store.h"

namespace quelmo::windows {

namespace {

QString key(const QString& name) { return QStringLiteral("geometry/") + name; }

// The place is a comfort: a store that cannot be read or written costs it, no box.
class PlaceKeeper : public QObject {
 public:
  PlaceKeeper(QWidget* window, const QString& name) : QObject(window), window_(window), name_(name) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Hide) {
      try {
        deskStore().setSetting(key(name_), window_->saveGeometry());
      } catch (const desk::StoreError&) {
      }
    }
    return false;
  }

 private:
  QWidget* window_;
  QString name_;
};

}  // namespace

bool hasKeptPlace(const QString& name) {
  try {
    return !deskStore().setting(key(name)).toByteArray().isEmpty();
  } catch (const desk::StoreError&) {
    return false;
  }
}

void keepPlace(QWidget* window, const QString& name) {
  try {
    const QByteArray kept = deskStore().setting(key(name)).toByteArray();
    if (!kept.isEmpty()) window->restoreGeometry(kept);
  } catch (const desk::StoreError&) {
  }
  window->installEventFilter(new PlaceKeeper(window, name));
}

}  // namespace quelmo::windows
