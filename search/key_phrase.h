// Key phrase analysis: one pass over the phrase as typed decides whether it is
// acceptable, which language column it searches (the last letter decides), its
// LIKE pattern (masks "*" and "?" become "%" and "_"), and its words.
// Pure function on Windows-1251 bytes; no state.
#pragma once

#include <string>
#include <vector>

namespace quelmo::search {

inline constexpr int kMaxWords = 50;

struct TKeyPhrase {
  bool bad_seen = false;
  std::string S_bad;      // rejected characters in order, repeats kept
  std::string S_key;      // search column after the scan: "lat" or "rus"
  std::string S_pair;     // the other column
  std::string S_pattern;  // the phrase with "*" -> "%" and "?" -> "_"
  bool blank_seen = false;
  bool mask_seen = false;
  std::vector<std::string> words;  // only when blank_seen; at most kMaxWords
  int word_count = 0;
};

// `key` and `pair` are the current column pair; the result carries the pair
// after the scan, which the caller stores whatever the outcome.
TKeyPhrase AnalyseKeyPhrase(const std::string& phrase, const std::string& key,
                            const std::string& pair);

// The message shown for a rejected phrase (Windows-1251).
std::string RejectionMessage(const TKeyPhrase& phrase);

}  // namespace quelmo::search
