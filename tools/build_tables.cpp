// quelmo-build-tables: turns the base sources into DBF tables.
//
//   quelmo-build-tables main SOURCE.txt TABLE.dbf
//       builds a main table (columns LAT, RUS as wide as their longest value),
//       replacing the table in one step only when the whole source is sound;
//   quelmo-build-tables extra TABLE.dbf LATWIDTH RUSWIDTH
//       creates an empty additional table where none exists; an existing one
//       holds the user's own entries and is left alone;
//   quelmo-build-tables check SOURCE.txt...
//       checks sources only.
// Faults go to standard error, one per line with file and line; status 1.
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "data/dbf_file.h"
#include "text/cp1251.h"
#include "tools/base_source.h"

namespace {

using quelmo::data::DbfColumnSpec;
using quelmo::data::DbfFile;

int usage() {
  std::fputs(
      "usage: quelmo-build-tables main SOURCE.txt TABLE.dbf\n"
      "       quelmo-build-tables extra TABLE.dbf LATWIDTH RUSWIDTH\n"
      "       quelmo-build-tables check SOURCE.txt...\n",
      stderr);
  return 2;
}

bool report(const quelmo::tools::BaseSource& source) {
  for (const QString& e : source.errors) std::fprintf(stderr, "%s\n", e.toUtf8().constData());
  return source.errors.isEmpty();
}

int buildMain(const QString& sourcePath, const QString& tablePath) {
  auto source = quelmo::tools::readBaseSource(sourcePath);
  if (!report(source)) return 1;
  int latWidth = 1, rusWidth = 1;
  for (const auto& e : source.entries) {
    latWidth = std::max(latWidth, static_cast<int>(e.lat.size()));
    rusWidth = std::max(rusWidth, static_cast<int>(e.rus.size()));
  }
  // Build beside the target and rename, so a failure never leaves a half-built table.
  const std::string target = QFile::encodeName(tablePath).toStdString();
  const std::string temp = target + ".building";
  std::remove(temp.c_str());
  DbfFile::create(temp, {{"LAT", latWidth}, {"RUS", rusWidth}}, true);
  {
    auto table = DbfFile::open(temp, DbfFile::Mode::ReadWrite);
    for (const auto& e : source.entries) table->appendRecord({e.lat, e.rus});
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    std::perror(target.c_str());
    return 1;
  }
  std::fprintf(stderr, "%s: %zu entries (LAT %d, RUS %d)\n", target.c_str(), source.entries.size(), latWidth,
               rusWidth);
  return 0;
}

int buildExtra(const QString& tablePath, int latWidth, int rusWidth) {
  if (QFile::exists(tablePath)) return 0;
  DbfFile::create(QFile::encodeName(tablePath).toStdString(), {{"LAT", latWidth}, {"RUS", rusWidth}});
  std::fprintf(stderr, "%s: created empty\n", tablePath.toUtf8().constData());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  try {
    if (args.size() == 3 && args[0] == "main") return buildMain(args[1], args[2]);
    if (args.size() == 4 && args[0] == "extra") {
      bool ok1 = false, ok2 = false;
      int lat = args[2].toInt(&ok1), rus = args[3].toInt(&ok2);
      if (!ok1 || !ok2 || lat < 1 || rus < 1 || lat > quelmo::tools::kMaxColumnWidth ||
          rus > quelmo::tools::kMaxColumnWidth)
        return usage();
      return buildExtra(args[1], lat, rus);
    }
    if (args.size() >= 2 && args[0] == "check") {
      bool ok = true;
      for (const QString& path : args.mid(1)) ok = report(quelmo::tools::readBaseSource(path)) && ok;
      return ok ? 0 : 1;
    }
  } catch (const quelmo::data::EngineError& e) {
    // The engine speaks Windows-1251; the terminal reads UTF-8.
    std::fprintf(stderr, "quelmo-build-tables: %s\n", quelmo::text::fromCp1251(e.what()).toUtf8().constData());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quelmo-build-tables: %s\n", e.what());
    return 1;
  }
  return usage();
}
