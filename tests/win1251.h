// Test helper: Windows-1251 bytes from a UTF-8 literal, so that tests can
// write Russian text as it reads.
#pragma once

#include <QStringEncoder>
#include <string>

inline std::string w1251(const char* utf8) {
  QStringEncoder encoder("windows-1251");
  QByteArray bytes = encoder.encode(QString::fromUtf8(utf8));
  return bytes.toStdString();
}
