// A base source file: UTF-8 text, one entry a line, Latin, TAB, Russian.
// Reading checks every line and converts it to Windows-1251; a fault names
// the file and the line.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace quelmo::tools {

struct BaseEntry {
  std::string lat;  // Windows-1251
  std::string rus;
};

struct BaseSource {
  std::vector<BaseEntry> entries;
  QStringList errors;  // "file:line: fault", in line order
};

// The widest value a character column can hold.
inline constexpr int kMaxColumnWidth = 254;

BaseSource readBaseSource(const QString& path);

}  // namespace quelmo::tools
