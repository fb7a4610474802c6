// The dictionary's lexicon for the main window and the reading window, over
// its two tables (the shipped one and the user's own): made on first use, and
// made again when either file has changed since. A window that keeps readings
// made with one lexicon holds on to it, so a rebuild never pulls it away.
#pragma once

#include <memory>
#include <string>

#include "morph/analyser.h"
#include "reading/lexicon.h"

namespace quelmo::windows {

class WordFormIndex {
 public:
  WordFormIndex();
  ~WordFormIndex();
  // The lexicon over ruslat.dbf and ruslatx.dbf in `directory` ("" is the
  // current folder). Throws EngineError when the main table cannot be read.
  std::shared_ptr<const reading::Lexicon> lexicon(const std::string& directory);
  // Its analyser; valid until the next call that finds the files changed.
  const morph::Analyser& analyser(const std::string& directory);

 private:
  std::shared_ptr<const reading::Lexicon> lexicon_;
  std::string stamp_;   // sizes and times of the files it was made from
};

}  // namespace quelmo::windows
