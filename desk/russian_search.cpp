/*
 * Tells whether search hits hold the typed Russian word whole, and builds the key search over its
 * dictionary forms; both compare Windows-1251 bytes with case folded and ё as е.
 */
#include "desk/russian_search.h"

#include "desk/russian_forms.h"

namespace quelmo::desk {

namespace {

bool isLetter(unsigned char c) {
  // Bytes from 0xC0 up, Ё and ё are Russian letters here, so a match beside any of them is part of
  // a longer word.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

unsigned char lower(unsigned char c) {
  if (c >= 0xC0 && c <= 0xDF) return c + 0x20;
  if (c == 0xA8 || c == 0xB8) return 0xE5;  // ё as е
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  return c;
}

}  // namespace

bool holdsWholeWord(const std::vector<std::string>& values, const std::string& word) {
  if (word.empty()) return false;
  for (const std::string& v : values) {
    // Each place where the word fits is tried; шел in "шелест" matches its letters but fails,
    // since the letter е follows.
    for (std::size_t at = 0; at + word.size() <= v.size(); ++at) {
      bool same = true;
      for (std::size_t k = 0; k < word.size() && same; ++k) {
        same = lower(static_cast<unsigned char>(v[at + k])) == lower(static_cast<unsigned char>(word[k]));
      }
      if (!same) continue;
      const bool before = at > 0 && isLetter(static_cast<unsigned char>(v[at - 1]));
      const bool after = at + word.size() < v.size() && isLetter(static_cast<unsigned char>(v[at + word.size()]));
      if (!before && !after) return true;
    }
  }
  return false;
}

RussianFormSearch composeRussianFormSearch(const search::TKeyPhrase& typed, const std::string& base, bool withTyped) {
  RussianFormSearch out;
  std::vector<search::TKeyPhrase> phrases;
  // The typed phrase goes first so its hits are searched beside the forms.
  if (withTyped) phrases.push_back(typed);
  for (const std::string& f : systemRussianForms().dictionaryForms(typed.S_pattern)) {
    search::TKeyPhrase p = search::AnalyseKeyPhrase(f, typed.S_key, typed.S_pair);
    // A form is dropped when its analysis is bad, blank or masked or its key differs, so every
    // phrase searches one key.
    if (p.bad_seen || p.blank_seen || p.mask_seen || p.S_key != typed.S_key) continue;
    phrases.push_back(p);
    out.forms.push_back(f);
  }
  // With no accepted form the query stays empty, even when withTyped holds.
  if (!out.forms.empty()) out.query = search::ComposeAnyKeySearch(phrases, base);
  return out;
}

}  // namespace quelmo::desk
