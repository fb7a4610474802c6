#include "windows/word_forms.h"

#include <filesystem>
#include <system_error>

#include "data/query.h"

namespace quelmo::windows {

namespace {

std::string fileStamp(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return "-";
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return "-";
  return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

std::filesystem::path inFolder(const std::string& directory, const char* name) {
  return directory.empty() ? std::filesystem::path(name) : std::filesystem::path(directory) / name;
}

}  // namespace

WordFormIndex::WordFormIndex() = default;
WordFormIndex::~WordFormIndex() = default;

const morph::Analyser& WordFormIndex::analyser(const std::string& directory) {
  const std::string stamp =
      fileStamp(inFolder(directory, "ruslat.dbf")) + "|" + fileStamp(inFolder(directory, "ruslatx.dbf"));
  if (analyser_ && stamp == stamp_) return *analyser_;

  auto made = std::make_unique<morph::Analyser>();
  data::Query query;
  query.setDirectory(directory);
  query.addLine("SELECT lat FROM ruslat.dbf");
  query.open();
  for (int row = 0; row < query.recordCount(); ++row) made->add(query.text(row, 0));
  query.close();
  // The user's table may be missing or unreadable; the dictionary still works.
  if (std::filesystem::exists(inFolder(directory, "ruslatx.dbf"))) {
    try {
      data::Query own;
      own.setDirectory(directory);
      own.addLine("SELECT lat FROM ruslatx.dbf");
      own.open();
      for (int row = 0; row < own.recordCount(); ++row) made->add(own.text(row, 0));
    } catch (const data::EngineError&) {
    }
  }
  analyser_ = std::move(made);
  stamp_ = stamp;
  return *analyser_;
}

}  // namespace quelmo::windows
