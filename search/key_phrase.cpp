#include "search/key_phrase.h"

namespace quelmo::search {

namespace {

enum class CharClass { Blank, Star, Question, Latin, Russian, OtherAccepted, Rejected };

CharClass classify(unsigned char c) {
  if (c == 0x20) return CharClass::Blank;
  if (c == 0x2A) return CharClass::Star;
  if (c == 0x3F) return CharClass::Question;
  if (c == 0x40) return CharClass::OtherAccepted;  // the at sign: accepted, no effect
  if ((c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A)) return CharClass::Latin;
  if (c >= 0xC0) return CharClass::Russian;
  return CharClass::Rejected;
}

// Splits at separating blanks: a blank right after a character taken into the
// current word ends that word; the character after a separating blank always
// starts the next word, even a blank.
std::vector<std::string> splitWords(const std::string& pattern) {
  std::vector<std::string> words(1);
  size_t i = 0;
  while (i < pattern.size()) {
    words.back().push_back(pattern[i]);
    if (i + 1 < pattern.size() && pattern[i + 1] == ' ') {
      if (static_cast<int>(words.size()) == kMaxWords) {
        // No room for another word: the rest of the phrase is dropped.
        break;
      }
      words.emplace_back();
      i += 2;
    } else {
      ++i;
    }
  }
  return words;
}

}  // namespace

TKeyPhrase AnalyseKeyPhrase(const std::string& phrase, const std::string& key,
                            const std::string& pair) {
  TKeyPhrase r;
  r.S_pattern = phrase;
  r.S_key = key;
  r.S_pair = pair;
  for (size_t i = 0; i < phrase.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(phrase[i]);
    switch (classify(c)) {
      case CharClass::Rejected:
        r.bad_seen = true;
        r.S_bad.push_back(static_cast<char>(c));
        break;
      case CharClass::Blank:
        r.blank_seen = true;
        break;
      case CharClass::Star:
        r.S_pattern[i] = '%';
        r.mask_seen = true;
        break;
      case CharClass::Question:
        r.S_pattern[i] = '_';
        r.mask_seen = true;
        break;
      case CharClass::Latin:
        r.S_key = "lat";
        r.S_pair = "rus";
        break;
      case CharClass::Russian:
        r.S_key = "rus";
        r.S_pair = "lat";
        break;
      case CharClass::OtherAccepted:
        break;
    }
  }
  if (phrase.empty()) {
    r.bad_seen = true;
    r.S_bad = "<\xEF\xF3\xF1\xF2\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0>";  // "<пустая строка>"
  }
  if (!r.bad_seen && r.blank_seen) {
    r.words = splitWords(r.S_pattern);
    r.word_count = static_cast<int>(r.words.size());
  }
  return r;
}

std::string RejectionMessage(const TKeyPhrase& phrase) {
  // "Ошибка в ключевой фразе. Недопустимые символы:"
  static const std::string kPrefix =
      "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 \xEA\xEB\xFE\xF7\xE5\xE2\xEE\xE9 \xF4\xF0\xE0\xE7\xE5. "
      "\xCD\xE5\xE4\xEE\xEF\xF3\xF1\xF2\xE8\xEC\xFB\xE5 \xF1\xE8\xEC\xE2\xEE\xEB\xFB:";
  return kPrefix + "\"" + phrase.S_bad + "\"";
}

}  // namespace quelmo::search
