// The word-form analyser of the main window, over the dictionary's two tables
// (the shipped one and the user's own): made on first use, and made again when
// either file has changed since.
#pragma once

#include <memory>
#include <string>

#include "morph/analyser.h"

namespace quelmo::windows {

class WordFormIndex {
 public:
  WordFormIndex();
  ~WordFormIndex();
  // The analyser over ruslat.dbf and ruslatx.dbf in `directory` ("" is the
  // current folder). Throws EngineError when the main table cannot be read.
  const morph::Analyser& analyser(const std::string& directory);

 private:
  std::unique_ptr<morph::Analyser> analyser_;
  std::string stamp_;   // sizes and times of the files it was made from
};

}  // namespace quelmo::windows
