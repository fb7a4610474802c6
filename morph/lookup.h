// What a key search for one Latin word that listed nothing tries next: the
// spelling of the bases (iam -> jam, uinum -> vinum), then the entries the
// word is a form of (amavit -> amo). Shared by the main window and the
// command-line companion.
#pragma once

#include <string>
#include <vector>

#include "morph/analyser.h"

namespace quelmo::morph {

struct FormLookup {
  std::string respelled;            // non-empty: search again for this spelling
  std::vector<std::string> values;  // else: list exactly these entries (their Latin values)
  std::string headwords;            // "amo", or "pars, partio": for the status text
  std::string hint;                 // UTF-8, a line per analysis: "word: entry — description"
};

// True for a word the lookup applies to: ASCII letters only.
bool isPlainLatinWord(const std::string& word);
FormLookup lookUpForm(const Analyser& analyser, const std::string& word);

}  // namespace quelmo::morph
