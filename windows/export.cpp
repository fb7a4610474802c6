#include "windows/export.h"

#include <cerrno>
#include <cstring>

#include <QCoreApplication>
#include <QDir>

#include "windows/application.h"
#include "windows/program_info.h"

namespace quelmo::windows {

std::string exportHeader(std::string_view keys, int recordCount) {
  std::string line = "[";
  line += kProgramName;
  line += " ";
  line += kWebAddress;
  line += "] Searching keys: \"";
  line += keys;
  line += "\". Records found: ";
  line += std::to_string(recordCount);
  line += ".";
  return line;
}

std::string exportRow(std::string_view first, std::string_view second) {
  std::string line(first);
  if (line.size() < static_cast<size_t>(kExportColumnWidth)) line.resize(kExportColumnWidth, ' ');
  line += second;
  return line;
}

std::string exportRule() { return std::string(kExportRuleWidth, '-'); }

ExportFile::ExportFile(const QString& path) : file_(path) {
  // Unbuffered, so that every write reports its own failure.
  errno = 0;
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(errno);
}

void ExportFile::write(std::string_view bytes) {
  qint64 size = static_cast<qint64>(bytes.size());
  errno = 0;
  if (file_.write(bytes.data(), size) != size) fail(errno);
}

void ExportFile::commit() {
  errno = 0;
  if (file_.error() != QFileDevice::NoError || !file_.commit()) fail(errno);
}

void ExportFile::fail(int systemError) {
  // Qt's own text of a cut write is "Unknown error"; the system's says why
  // (a full disk, a file too large, access denied).
  QString cause = systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : file_.errorString();
  file_.cancelWriting();
  throw WindowError(QStringLiteral("Не удалось записать файл «%1»: %2")
                        .arg(QDir::toNativeSeparators(file_.fileName()), cause));
}

}  // namespace quelmo::windows
