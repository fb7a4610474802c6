/*
 * Builds the Anki file as text: three header lines, then one line per starred word with the Latin
 * field, the Russian field and the fixed tag, turned into UTF-8 at the end.
 */
#include "desk/word_export.h"

namespace quelmo::desk {

namespace {

QString csvField(QString field) {
  // Line breaks inside a value would survive quoting but not every reader.
  field.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
  // A leading # is quoted too, since unquoted it would read as a header line; say "x" becomes "say
  // ""x""" in quotes.
  if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.startsWith(QLatin1Char('#')))
    return field;
  field.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + field + QLatin1Char('"');
}

}  // namespace

QByteArray ankiCsv(const QList<StarredWord>& words) {
  QString out = QStringLiteral("#separator:comma\n#html:false\n#tags column:3\n");
  for (const StarredWord& w : words) {
    out += csvField(w.latin) + QLatin1Char(',') + csvField(w.russian) + QLatin1Char(',') +
           QLatin1String(kAnkiTag) + QLatin1Char('\n');
  }
  return out.toUtf8();
}

}  // namespace quelmo::desk
