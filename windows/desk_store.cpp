#include "windows/desk_store.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "windows/application.h"

namespace quelmo::windows {

desk::DeskStore& deskStore() {
  // Never destroyed at exit: Qt SQL's own registry is gone by then, and every
  // change is committed when it is made, so there is nothing left to write.
  static desk::DeskStore* store = nullptr;
  const QString path = QDir::current().absoluteFilePath(QString::fromLatin1(desk::DeskStore::kFileName));
  if (!store || store->path() != path) {
    delete store;
    store = new desk::DeskStore(path);
    store->onDamage = [](const QString& message) {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("Мои слова"), message, QMessageBox::Ok,
                      QApplication::activeWindow());
      keepButtonTexts(box);
      box.exec();
    };
  }
  return *store;
}

void withDesk(const std::function<void(desk::DeskStore&)>& action) {
  try {
    action(deskStore());
  } catch (const desk::StoreError& e) {
    throw WindowError(e.text());
  }
}

}  // namespace quelmo::windows
