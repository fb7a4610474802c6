#include "support_engine.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "data/dbf_file.h"

namespace quelmo::enginetest {

std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const data::EngineError& e) {
    return e.what();
  }
  return "(no error)";
}

void writeTable(const std::string& dir, const std::string& file, const std::vector<Row>& rows,
                const std::vector<int>& deleted) {
  using quelmo::data::DbfFile;
  std::string path = dir + "/" + file;
  DbfFile::create(path, {{"LAT", 45}, {"RUS", 35}}, true);
  auto table = DbfFile::open(path, DbfFile::Mode::ReadWrite);
  for (const auto& row : rows) table->appendRecord({row.first, row.second});
  for (int record : deleted) table->markDeleted(static_cast<std::uint32_t>(record));
}

void backdate(const std::string& path) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 3600;
  times[1] = times[0];
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
}

}  // namespace quelmo::enginetest
