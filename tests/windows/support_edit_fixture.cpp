/*
 * Builds the editor tests' fixture and the checks that read tables back. The constructor writes
 * two LAT/RUS tables from "LAT|RUS" strings into a TablesFolder, which is the current directory
 * while the fixture lives. The readers reopen a file read-only by name, so they see what an edit
 * saved to disk. The typing helpers send each event to whichever widget has the focus at that
 * moment, since a key press can open a cell editor that takes the focus.
 */
#include "support_edit_fixture.h"

#include <QApplication>
#include <QtTest>

#include "data/dbf_file.h"
#include "text/cp1251.h"

namespace quelmo::test {

namespace {

// Text that Windows-1251 cannot hold becomes an empty string instead of failing.
std::string bytes(const QString& s) { return text::toCp1251(s).value_or(std::string()); }

Rows asRows(const QStringList& rows) {
  Rows result;
  for (const QString& row : rows) {
    // Only the first two pieces are kept, e.g. "aqua, ae, f|вода" gives the pair ("aqua, ae, f",
    // "вода").
    const QStringList parts = row.split(QLatin1Char('|'));
    result.append({parts.at(0), parts.at(1)});
  }
  return result;
}

std::unique_ptr<data::DbfFile> openStored(const QString& file) {
  // A plain file name resolves against the current directory, which is the fixture's folder while
  // it lives.
  return data::DbfFile::open(bytes(file), data::DbfFile::Mode::ReadOnly);
}

}  // namespace

const QStringList EditTablesFixture::kRuslatxRows = {
    QStringLiteral("aqua, ae, f|вода"),
    QStringLiteral("lupus, i, m|волк"),
    QStringLiteral("rosa, ae, f|роза"),
};

const QStringList EditTablesFixture::kProverbxRows = {
    QStringLiteral("Festina lente|Торопись медленно"),
    QStringLiteral("Dum spiro, spero|Пока дышу, надеюсь"),
};

EditTablesFixture::EditTablesFixture() {
  // When the scratch folder could not be made or entered, no tables are written and isValid()
  // reports false.
  if (!folder_.isValid()) return;
  folder_.write(QStringLiteral("ruslatx.dbf"), asRows(kRuslatxRows), 45, 35);
  folder_.write(QStringLiteral("proverbx.dbf"), asRows(kProverbxRows), 60, 50);
}

QStringList storedRows(const QString& file) {
  QStringList rows;
  auto table = openStored(file);
  // Walks every physical record, deleted ones included, and skips those marked deleted.
  for (std::uint32_t r = 0; r < table->recordCount(); ++r) {
    if (table->isDeleted(r)) continue;
    rows << text::fromCp1251(table->value(r, 0)) + QLatin1Char('|') + text::fromCp1251(table->value(r, 1));
  }
  return rows;
}

int storedRecordCount(const QString& file) { return static_cast<int>(openStored(file)->recordCount()); }

int storedDeletedCount(const QString& file) {
  auto table = openStored(file);
  int deleted = 0;
  for (std::uint32_t r = 0; r < table->recordCount(); ++r) deleted += table->isDeleted(r) ? 1 : 0;
  return deleted;
}

void typeIntoFocus(const QString& text) {
  for (QChar c : text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    const QString one(c);
    // Letters A to Z in either case keep their own key code. Cyrillic and other characters get
    // Key_unknown and travel only as event text; for example 'ж' gives Key_unknown with the text
    // "ж".
    const char latin = c.toUpper().toLatin1();
    const Qt::Key key = latin >= 'A' && latin <= 'Z' ? Qt::Key(latin) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Press, target, key, one, Qt::NoModifier);
    // The release goes to the widget that has the focus after the press, because the press may
    // have opened an editor.
    if (QWidget* now = QApplication::focusWidget())
      QTest::sendKeyEvent(QTest::Release, now, key, one, Qt::NoModifier);
  }
}

void pressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (QWidget* target = QApplication::focusWidget()) QTest::keyClick(target, key, modifiers);
}

}  // namespace quelmo::test
