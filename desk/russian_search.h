// The key search's second try for one Russian word that found nothing of the
// word itself: the same search for the word's dictionary forms (любил:
// любить, шел: идти).
#pragma once

#include <string>
#include <vector>

#include "search/key_phrase.h"
#include "search/query_compose.h"

namespace quelmo::desk {

struct RussianFormSearch {
  search::ComposedQuery query;     // no lines: the word has no other forms to search
  std::vector<std::string> forms;  // the dictionary forms searched (Windows-1251)
};

// For an accepted phrase of one Russian word without masks (the caller
// checks), the key search for its dictionary forms over `base`, together with
// the search as typed when `withTyped`. Forms the key line would not accept
// (a hyphen, two words) are left out.
RussianFormSearch composeRussianFormSearch(const search::TKeyPhrase& typed, const std::string& base,
                                           bool withTyped = false);

// True when some value of `values` (Windows-1251) holds `word` as a whole
// word, in any case: the search as typed found the word itself, not only
// longer words that begin with it (шел: шелест).
bool holdsWholeWord(const std::vector<std::string>& values, const std::string& word);

}  // namespace quelmo::desk
