/*
 * Answers a key search for one word that found nothing. A respelling from the analyser wins and
 * ends the lookup. Otherwise each analysis adds its entry's value once, its headword once and one
 * hint line.
 */
#include "morph/lookup.h"

#include <algorithm>

namespace quelmo::morph {

bool isPlainLatinWord(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

FormLookup lookUpForm(const Analyser& analyser, const std::string& word) {
  FormLookup out;
  if (!isPlainLatinWord(word)) return out;
  out.respelled = analyser.respell(word);
  if (!out.respelled.empty()) {
    out.headwords = out.respelled;
    return out;
  }
  std::vector<std::string> heads;
  for (const Analysis& a : analyser.analyse(word)) {
    const std::string& value = analyser.latin(a.entry);
    if (std::find(out.values.begin(), out.values.end(), value) == out.values.end()) out.values.push_back(value);
    // The headword is the value up to its first comma, or the whole value when it has none.
    const std::string head = value.substr(0, value.find(','));
    if (std::find(heads.begin(), heads.end(), head) == heads.end()) heads.push_back(head);
    if (!out.hint.empty()) out.hint += '\n';
    out.hint += word + ": " + value + (a.description.empty() ? "" : " \xE2\x80\x94 " + a.description);
  }
  for (const std::string& h : heads) out.headwords += (out.headwords.empty() ? "" : ", ") + h;
  return out;
}

}  // namespace quelmo::morph
