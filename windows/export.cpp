#include "windows/export.h"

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
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail();
}

void ExportFile::write(std::string_view bytes) {
  qint64 size = static_cast<qint64>(bytes.size());
  if (file_.write(bytes.data(), size) != size) fail();
}

void ExportFile::commit() {
  if (file_.error() != QFileDevice::NoError || !file_.commit()) fail();
}

void ExportFile::fail() {
  QString cause = file_.errorString();
  file_.cancelWriting();
  throw WindowError(
      QCoreApplication::translate("ExportFile", "Cannot write the file \"%1\": %2")
          .arg(QDir::toNativeSeparators(file_.fileName()), cause));
}

}  // namespace quelmo::windows
