/*
 * Writes LAT/RUS tables and manages a scratch folder that is the current directory while a
 * TablesFolder lives; the previous directory comes back on destruction. A message-box watch is a
 * timer, parented to the application, that polls every 10 ms for an active modal QMessageBox. When
 * it finds one, it records the title, text, icon and button labels and then answers the box. The
 * watches carry a fixed object name, so they can be found and cancelled before they have seen a
 * box.
 */
#include "support_main_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "data/dbf_file.h"
#include "text/cp1251.h"

namespace quelmo::test {

namespace {

std::string cp1251(const QString& s) { return text::toCp1251(s).value_or(std::string()); }

}  // namespace

void writeLatRusTable(const QString& path, const Rows& rows, int latWidth, int rusWidth) {
  data::DbfFile::create(cp1251(path), {{"LAT", latWidth}, {"RUS", rusWidth}}, true);
  auto file = data::DbfFile::open(cp1251(path), data::DbfFile::Mode::ReadWrite);
  for (const auto& row : rows) file->appendRecord({cp1251(row.first), cp1251(row.second)});
}

TablesFolder::TablesFolder() : previous_(QDir::currentPath()) {
  // previous_ is taken before the change of directory, and valid_ is true only when the directory
  // exists and became current.
  valid_ = dir_.isValid() && QDir::setCurrent(dir_.path());
}

TablesFolder::~TablesFolder() { QDir::setCurrent(previous_); }

void TablesFolder::write(const QString& file, const Rows& rows, int latWidth, int rusWidth) const {
  writeLatRusTable(path(file), rows, latWidth, rusWidth);
}

void TablesFolder::remove(const QString& file) const { QFile::remove(path(file)); }

void TablesFolder::writeBases(const Rows& ruslat, const Rows& ruslatx, const Rows& proverb,
                              const Rows& proverbx) const {
  write(QStringLiteral("ruslat.dbf"), ruslat);
  write(QStringLiteral("ruslatx.dbf"), ruslatx, 45, 35);
  // The proverb tables get 150-wide columns, while ruslat keeps the default of 60.
  write(QStringLiteral("proverb.dbf"), proverb, 150, 150);
  write(QStringLiteral("proverbx.dbf"), proverbx, 150, 150);
}

void answerMessageBox(SeenBox* seen, QMessageBox::StandardButton button) {
  auto* timer = new QTimer(qApp);
  timer->setObjectName(QStringLiteral("quelmo-box-answerer"));
  timer->setInterval(10);
  // The poll count is shared by every copy of the lambda, so it survives between timeouts.
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      // 1000 polls at 10 ms come to about ten seconds without a box; the watch then deletes itself
      // and seen stays false.
      if (++*tries > 1000) timer->deleteLater();  // ten seconds: give up
      return;
    }
    // The timer is stopped before the box is answered, so this watch handles one box only.
    timer->stop();
    timer->deleteLater();
    seen->seen = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    seen->buttons.clear();
    // Ampersands are stripped from the labels, so "&Yes" is recorded as "Yes".
    for (QAbstractButton* b : box->buttons()) seen->buttons << b->text().remove(QLatin1Char('&'));
    // When the box lacks the requested button, it is rejected instead.
    if (QAbstractButton* b = box->button(button)) {
      b->click();
    } else {
      box->reject();
    }
  });
  timer->start();
}

void stopAnsweringBoxes() {
  // Only direct children of the application with this name are stopped, which are the timers made
  // by answerMessageBox.
  for (QTimer* t : qApp->findChildren<QTimer*>(QStringLiteral("quelmo-box-answerer"),
                                               Qt::FindDirectChildrenOnly)) {
    t->stop();
    t->deleteLater();
  }
}

QWidget* openModal(int waitMs) {
  // qWait keeps processing events while it waits, so a box opened from the event loop can appear
  // before the check.
  QTest::qWait(waitMs);
  return QApplication::activeModalWidget();
}

}  // namespace quelmo::test
