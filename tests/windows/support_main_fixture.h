// Helpers for the tests of the main window, the grid, the navigator, the
// export and the start: DBF tables written into a scratch folder that is the
// current directory while the fixture lives (the program opens its tables by
// plain file name), a recorder that answers the next modal message box, and
// the main() of a GUI test (the program's application object, so the error
// guard is in place, and the font substitutions).
#pragma once

#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "windows/application.h"
#include "windows/fonts.h"

namespace quelmo::test {

using Rows = QList<QPair<QString, QString>>;  // LAT, RUS

// Writes a table with the character columns LAT and RUS (replacing a file of
// that name).
void writeLatRusTable(const QString& path, const Rows& rows, int latWidth = 60, int rusWidth = 60);

class TablesFolder {
 public:
  TablesFolder();
  ~TablesFolder();
  TablesFolder(const TablesFolder&) = delete;
  TablesFolder& operator=(const TablesFolder&) = delete;

  bool isValid() const { return valid_; }
  QString path(const QString& file) const { return dir_.filePath(file); }
  void write(const QString& file, const Rows& rows, int latWidth = 60, int rusWidth = 60) const;
  void remove(const QString& file) const;
  // The four tables of the program: both bases with their additional tables.
  void writeBases(const Rows& ruslat, const Rows& ruslatx, const Rows& proverb,
                  const Rows& proverbx) const;

 private:
  QTemporaryDir dir_;
  QString previous_;
  bool valid_ = false;
};

// What a modal message box showed, recorded when it was answered.
struct SeenBox {
  bool seen = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;  // the buttons' texts
};

// Watches for the next modal message box, records it into *seen and answers
// it with `button`. Returns at once.
void answerMessageBox(SeenBox* seen, QMessageBox::StandardButton button = QMessageBox::Ok);
// Stops every watch of answerMessageBox() that has not seen its box yet.
void stopAnsweringBoxes();

// The active modal widget, after events have been processed for a while (none
// when no box is open).
QWidget* openModal(int waitMs = 50);

}  // namespace quelmo::test

#define QUELMO_GUI_TEST_MAIN(TestClass)                              \
  int main(int argc, char** argv) {                                  \
    quelmo::windows::TApplication app(argc, argv);                   \
    quelmo::windows::installFontSubstitutions();                     \
    TestClass test;                                                  \
    QTEST_SET_MAIN_SOURCE_PATH                                       \
    return QTest::qExec(&test, argc, argv);                          \
  }
