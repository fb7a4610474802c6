#include "text/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace quelmo::text {

QString fromCp1251(std::string_view bytes) {
  QStringDecoder decoder("windows-1251");
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<std::string> toCp1251(const QString& text) {
  QStringEncoder encoder("windows-1251");
  QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) return std::nullopt;
  return bytes.toStdString();
}

QString unencodableCharacters(const QString& text) {
  QString bad;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character outside the basic plane is a surrogate pair: judge it whole.
    qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    QString ch = text.mid(i, len);
    if (!toCp1251(ch)) bad += ch;
    i += len - 1;
  }
  return bad;
}

}  // namespace quelmo::text
