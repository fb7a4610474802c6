#include "support_engine.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "data/dbf_file.h"

namespace quelmo::enginetest {

std::string cp(const char* utf8) {
  std::string out;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    if (*s < 0x80) {
      out.push_back(static_cast<char>(*s++));
      continue;
    }
    if ((s[0] & 0xE0) != 0xC0 || (s[1] & 0xC0) != 0x80) {
      std::fprintf(stderr, "cp(): not a two-byte UTF-8 character in \"%s\"\n", utf8);
      std::abort();
    }
    unsigned code = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
    s += 2;
    if (code >= 0x410 && code <= 0x44F) out.push_back(static_cast<char>(code - 0x410 + 0xC0));
    else if (code == 0x401) out.push_back(static_cast<char>(0xA8));
    else if (code == 0x451) out.push_back(static_cast<char>(0xB8));
    else {
      std::fprintf(stderr, "cp(): U+%04X has no place here in \"%s\"\n", code, utf8);
      std::abort();
    }
  }
  return out;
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
