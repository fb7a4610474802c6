// Query composition: every query text that the main window runs, with the field
// names that the result grid's two columns get. A text is a list of lines; the
// engine receives each line followed by CR LF.
#pragma once

#include <string>
#include <vector>

#include "search/key_phrase.h"

namespace quelmo::search {

struct ComposedQuery {
  std::vector<std::string> lines;
  // Field names for the grid's left and right column; empty when a listing
  // leaves the columns as the previous query bound them.
  std::string leftField;
  std::string rightField;
};

// Base names and their captions.
inline constexpr const char* kDictionaryBase = "ruslat";
inline constexpr const char* kProverbBase = "proverb";

// Key search for an accepted phrase over the base `base`.
ComposedQuery ComposeKeySearch(const TKeyPhrase& phrase, const std::string& base);
// The key search for a phrase together with the key search for the same word
// in another spelling (both accepted phrases of one word, in the same column):
// the rows of either.
ComposedQuery ComposeRespelledSearch(const TKeyPhrase& phrase, const TKeyPhrase& respelled,
                                     const std::string& base);
// The key search for any of several accepted phrases searching one column
// (the dictionary forms of a typed word): the rows of any of them. No
// phrases give an empty text.
ComposedQuery ComposeAnyKeySearch(const std::vector<TKeyPhrase>& phrases, const std::string& base);
// The rows of `base` whose Latin value is exactly one of `values`, in the
// columns of a Latin key search (lat, rus). Values holding anything but
// letters, blanks, commas and hyphens are left out, since they could not
// stand in a literal as they are; nothing left gives an empty text.
ComposedQuery ComposeEntryListing(const std::vector<std::string>& values, const std::string& base);
// The key search for one word together with the rows whose Latin value is
// exactly one of `values` (the entries the word is a form of), and, when
// `respelled` is given, with the key search for the word in the bases'
// spelling: the rows of any of them. Values that could not stand in a
// literal are left out, as in ComposeEntryListing.
ComposedQuery ComposeWordSearch(const TKeyPhrase& phrase, const TKeyPhrase* respelled,
                                const std::vector<std::string>& values, const std::string& base);
// Letter filters: `item` is the selected item ("*" or one capital letter).
ComposedQuery ComposeLatFilter(const std::string& item, const std::string& base);
ComposedQuery ComposeRusFilter(const std::string& item, const std::string& base);
// Whole-base listing of `base` ("ruslat" or "proverb"), which becomes the current base.
ComposedQuery ComposeBaseListing(const std::string& base);
// The listing the main window holds from its creation.
ComposedQuery InitialListing();

// The items of the two letter filters, in order, Windows-1251.
const std::vector<std::string>& LatFilterItems();
const std::vector<std::string>& RusFilterItems();

// The lines as the engine receives them: each followed by CR LF.
std::string JoinQueryLines(const std::vector<std::string>& lines);

}  // namespace quelmo::search
