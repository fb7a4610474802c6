// The export of a result list to a text file: Windows-1251, CR LF line ends,
// a header naming the program, the searched keys and the record count, then
// the rows with the first column filled with blanks to 50 characters, between
// two lines of 78 hyphens (the last without a line break).
//
// ExportFile writes beside the target and puts the file in place only when it
// is complete: a failed export leaves neither a partial file nor a damaged
// old one.
#pragma once

#include <QSaveFile>
#include <QString>
#include <string>
#include <string_view>

namespace quelmo::windows {

inline constexpr int kExportColumnWidth = 50;
inline constexpr int kExportRuleWidth = 78;

// "[Quelmo <address>] Searching keys: "<keys>". Records found: <n>." (no CR LF)
std::string exportHeader(std::string_view keys, int recordCount);
// One row's line without CR LF: `first`, blanks to 50 characters, `second`.
std::string exportRow(std::string_view first, std::string_view second);
std::string exportRule();

class ExportFile {
 public:
  // Opens the file for writing; throws WindowError naming the file and the cause.
  explicit ExportFile(const QString& path);
  // Each throws WindowError on failure; nothing of the file is then in place.
  void write(std::string_view bytes);
  // Puts the complete file in place of the target.
  void commit();

 private:
  [[noreturn]] void fail(int systemError);
  QSaveFile file_;
};

}  // namespace quelmo::windows
