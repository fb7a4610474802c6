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

namespace quelmo::text {

std::string toCp1251Lenient(const QString& text, QStringList* originals) {
  std::string out;
  originals->clear();
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    QString ch = text.mid(i, len);
    i += len - 1;
    auto bytes = toCp1251(ch);
    if (!bytes) {
      out.push_back(kPlaceholderByte);
      originals->append(ch);
    } else {
      if (*bytes == std::string(1, kPlaceholderByte)) originals->append(ch);
      out += *bytes;
    }
  }
  return out;
}

QString fromCp1251Lenient(std::string_view bytes, const QStringList& originals) {
  QString out;
  qsizetype next = 0;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == kPlaceholderByte) {
      out += fromCp1251(bytes.substr(start, i - start));
      if (i < bytes.size()) out += next < originals.size() ? originals[next++] : QString(QChar(0x7F));
      start = i + 1;
    }
  }
  return out;
}

}  // namespace quelmo::text
