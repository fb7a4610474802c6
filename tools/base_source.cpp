#include "tools/base_source.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include "text/cp1251.h"

namespace quelmo::tools {

namespace {

// Faults of one value; `what` names the column.
void checkValue(const QString& value, const QString& what, QStringList* faults) {
  if (value.isEmpty()) {
    faults->append(what + " is empty");
    return;
  }
  if (value.front() == ' ' || value.back() == ' ') faults->append(what + " has a leading or trailing blank");
  if (value.contains("  ")) faults->append(what + " has doubled blanks");
  if (value.contains(QChar(0x0451)) || value.contains(QChar(0x0401)))
    faults->append(what + " holds \u0451 (write \u0435)");
  QString bad = text::unencodableCharacters(value);
  if (!bad.isEmpty()) faults->append(what + " holds characters that Windows-1251 cannot hold: " + bad);
  for (QChar c : value) {
    if (c.unicode() < 0x20) {
      faults->append(what + " holds a control character");
      break;
    }
  }
  if (bad.isEmpty() && value.size() > kMaxColumnWidth)
    faults->append(what + " is too long for its column (" + QString::number(value.size()) + " characters, at most " +
                   QString::number(kMaxColumnWidth) + ")");
}

}  // namespace

BaseSource readBaseSource(const QString& path) {
  BaseSource source;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    source.errors.append(path + ": cannot be read: " + file.errorString());
    return source;
  }
  const QByteArray data = file.readAll();
  QHash<QString, int> seen;  // row -> first line
  int lineNo = 0;
  for (QByteArray raw : data.split('\n')) {
    ++lineNo;
    if (raw.endsWith('\r')) raw.chop(1);
    if (raw.isEmpty() && lineNo == data.count('\n') + 1) break;  // the end after the last line break
    const QString line = QString::fromUtf8(raw);
    const QString where = path + ":" + QString::number(lineNo) + ": ";
    if (line.toUtf8() != raw) {
      source.errors.append(where + "not valid UTF-8");
      continue;
    }
    const QStringList parts = line.split('\t');
    if (parts.size() != 2) {
      source.errors.append(where + "expected exactly one TAB between the Latin and the Russian text, found " +
                           QString::number(parts.size() - 1));
      continue;
    }
    QStringList faults;
    checkValue(parts[0], "the Latin text", &faults);
    checkValue(parts[1], "the Russian text", &faults);
    if (faults.isEmpty()) {
      auto it = seen.constFind(line);
      if (it != seen.constEnd()) faults.append("duplicate of line " + QString::number(*it));
      else seen.insert(line, lineNo);
    }
    if (!faults.isEmpty()) {
      for (const QString& f : faults) source.errors.append(where + f);
      continue;
    }
    source.entries.push_back({*text::toCp1251(parts[0]), *text::toCp1251(parts[1])});
  }
  return source;
}

}  // namespace quelmo::tools
