/*
 * Keeps one lexicon built from the two dictionary tables in a folder, and rebuilds it only when
 * either table's size or write time has changed. lexicon() compares a stamp of both files with the
 * one saved at the last build; analyser() goes through it.
 */
#include "windows/word_forms.h"

#include <filesystem>
#include <system_error>

namespace quelmo::windows {

namespace {

// Gives "size@ticks", or "-" when the file cannot be read, so a missing file still gives a steady
// stamp.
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

std::shared_ptr<const reading::Lexicon> WordFormIndex::lexicon(const std::string& directory) {
  const std::string stamp =
      fileStamp(inFolder(directory, "ruslat.dbf")) + "|" + fileStamp(inFolder(directory, "ruslatx.dbf"));
  // If loading throws, the old lexicon and stamp stay as they were.
  if (lexicon_ && stamp == stamp_) return lexicon_;
  lexicon_ = reading::loadLexicon(directory);
  stamp_ = stamp;
  return lexicon_;
}

const morph::Analyser& WordFormIndex::analyser(const std::string& directory) {
  return lexicon(directory)->analyser();
}

}  // namespace quelmo::windows
