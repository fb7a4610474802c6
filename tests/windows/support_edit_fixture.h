// Helpers for the editor's tests: a scratch folder holding the two additional
// tables as the current directory, reading a table file back from disk, and
// typing into whatever has the focus (a cell editor once it opened).
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "support_main_fixture.h"

namespace quelmo::test {

// ruslatx.dbf (LAT 45, RUS 35) and proverbx.dbf (LAT 60, RUS 50), each with
// the rows below, in a folder that is the current directory while the fixture
// lives.
class EditTablesFixture {
 public:
  static const QStringList kRuslatxRows;  // "LAT|RUS" per row
  static const QStringList kProverbxRows;

  EditTablesFixture();

  bool isValid() const { return folder_.isValid(); }
  QString path(const QString& file) const { return folder_.path(file); }
  void remove(const QString& file) const { folder_.remove(file); }

 private:
  TablesFolder folder_;
};

// The rows of a table file that are not marked deleted, as "LAT|RUS", read
// from disk by a fresh open of the file.
QStringList storedRows(const QString& file);
// Physical records in the file, deleted ones included, and how many are deleted.
int storedRecordCount(const QString& file);
int storedDeletedCount(const QString& file);

// Types `text` character by character into whatever widget has the focus
// (a cell editor opens on the first character), Cyrillic included.
void typeIntoFocus(const QString& text);
// Presses and releases a key in the widget that has the focus.
void pressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace quelmo::test
