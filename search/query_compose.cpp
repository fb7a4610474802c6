#include "search/query_compose.h"

#include <algorithm>

namespace quelmo::search {

namespace {

std::string likeUpper(const std::string& column, const std::string& pattern) {
  return "UPPER(" + column + ") LIKE UPPER(\"" + pattern + "\")";
}

// The two selects of one base joined by UNION, sorted by the search column.
std::string unionOfBase(const std::string& key, const std::string& pair, const std::string& base,
                        const std::string& condition) {
  return "SELECT " + key + "," + pair + " FROM " + base + ".dbf WHERE " + condition +
         " UNION SELECT " + key + "," + pair + " FROM " + base + "x.dbf WHERE " + condition +
         " ORDER BY " + key;
}

// A letter filter lists the values of `column` that begin with the item
// ("%" for "*"). The Latin filter compares with the bare pattern (its letters
// are capitals already); the Russian one upper-cases the pattern too.
ComposedQuery composeFilter(const std::string& column, const std::string& other, bool upperPattern,
                            const std::string& item, const std::string& base, const char* leftField,
                            const char* rightField) {
  const std::string l = item == "*" ? "%" : item;
  const std::string condition =
      "UPPER(" + column + ") LIKE " + (upperPattern ? "UPPER" : "") + "(\"" + l + "%\")";
  const std::string select = "SELECT " + column + "," + other + " FROM " + base;
  return {{select + ".dbf WHERE " + condition, " UNION " + select + "x.dbf WHERE " + condition,
           " ORDER BY " + column},
          leftField,
          rightField};
}

}  // namespace

namespace {

std::string keySearchCondition(const TKeyPhrase& phrase, const std::string& base) {
  const std::string& k = phrase.S_key;
  const bool proverbs = base == kProverbBase;
  std::string condition;
  if (!phrase.blank_seen) {
    const std::string t = phrase.mask_seen ? phrase.S_pattern : phrase.S_pattern + "%";
    if (proverbs) {
      condition = likeUpper(k, "%" + t);
    } else {
      condition = likeUpper(k, t) + " OR " + likeUpper(k, "%," + t) + " OR " + likeUpper(k, "%, " + t);
    }
  } else if (proverbs) {
    std::string pattern;
    for (int i = 0; i < phrase.word_count; ++i) {
      if (i > 0) pattern += "%";
      pattern += phrase.words[i];
    }
    condition = likeUpper(k, pattern + "%");
  } else {
    for (int i = 0; i < phrase.word_count; ++i) {
      if (i > 0) condition += " OR ";
      condition += likeUpper(k, phrase.words[i]);
    }
  }
  return condition;
}

}  // namespace

ComposedQuery ComposeKeySearch(const TKeyPhrase& phrase, const std::string& base) {
  return {{unionOfBase(phrase.S_key, phrase.S_pair, base, keySearchCondition(phrase, base))}, phrase.S_key,
          phrase.S_pair};
}

ComposedQuery ComposeRespelledSearch(const TKeyPhrase& phrase, const TKeyPhrase& respelled,
                                     const std::string& base) {
  const std::string condition = keySearchCondition(phrase, base) + " OR " + keySearchCondition(respelled, base);
  return {{unionOfBase(phrase.S_key, phrase.S_pair, base, condition)}, phrase.S_key, phrase.S_pair};
}

ComposedQuery ComposeAnyKeySearch(const std::vector<TKeyPhrase>& phrases, const std::string& base) {
  if (phrases.empty()) return {};
  std::string condition;
  for (const TKeyPhrase& p : phrases) {
    if (!condition.empty()) condition += " OR ";
    condition += keySearchCondition(p, base);
  }
  const TKeyPhrase& first = phrases.front();
  return {{unionOfBase(first.S_key, first.S_pair, base, condition)}, first.S_key, first.S_pair};
}

namespace {

// Exact conditions on the Latin value, one per value that can stand in a literal.
std::string entryCondition(const std::vector<std::string>& values) {
  std::string condition;
  for (const std::string& v : values) {
    const bool plain = !v.empty() && std::all_of(v.begin(), v.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == ',' || c == '-';
    });
    if (!plain) continue;
    if (!condition.empty()) condition += " OR ";
    // A literal without "%" or "_" matches the value exactly.
    condition += "lat LIKE \"" + v + "\"";
  }
  return condition;
}

}  // namespace

ComposedQuery ComposeEntryListing(const std::vector<std::string>& values, const std::string& base) {
  const std::string condition = entryCondition(values);
  if (condition.empty()) return {};
  return {{unionOfBase("lat", "rus", base, condition)}, "lat", "rus"};
}

ComposedQuery ComposeWordSearch(const TKeyPhrase& phrase, const TKeyPhrase* respelled,
                                const std::vector<std::string>& values, const std::string& base) {
  std::string condition = keySearchCondition(phrase, base);
  if (respelled != nullptr) condition += " OR " + keySearchCondition(*respelled, base);
  const std::string entries = entryCondition(values);
  if (!entries.empty()) condition += " OR " + entries;
  return {{unionOfBase(phrase.S_key, phrase.S_pair, base, condition)}, phrase.S_key, phrase.S_pair};
}

ComposedQuery ComposeLatFilter(const std::string& item, const std::string& base) {
  return composeFilter("lat", "rus", false, item, base, "LAT", "RUS");
}

ComposedQuery ComposeRusFilter(const std::string& item, const std::string& base) {
  return composeFilter("rus", "lat", true, item, base, "RUS", "LAT");
}

ComposedQuery ComposeBaseListing(const std::string& base) {
  return {{"SELECT lat,rus FROM " + base + ".dbf UNION SELECT lat,rus FROM " + base + "x.dbf ORDER BY lat"},
          "",
          ""};
}

ComposedQuery InitialListing() {
  return {{"SELECT rus,lat FROM ruslat.dbf  UNION SELECT rus,lat FROM ruslatx.dbf ORDER by lat"}, "LAT", "RUS"};
}

const std::vector<std::string>& LatFilterItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> v{"*"};
    for (char c = 'A'; c <= 'Z'; ++c) {
      if (c != 'W') v.push_back(std::string(1, c));
    }
    return v;
  }();
  return items;
}

const std::vector<std::string>& RusFilterItems() {
  // А..Я without Ё, Й, Ц, Ш, Ъ, Ы, Ь (Windows-1251 capitals 0xC0..0xDF).
  static const std::vector<std::string> items = [] {
    std::vector<std::string> v{"*"};
    const unsigned char skipped[] = {0xC9, 0xD6, 0xD8, 0xDA, 0xDB, 0xDC};  // Й Ц Ш Ъ Ы Ь
    for (int c = 0xC0; c <= 0xDF; ++c) {
      bool skip = false;
      for (unsigned char s : skipped) skip = skip || c == s;
      if (!skip) v.push_back(std::string(1, static_cast<char>(c)));
    }
    return v;
  }();
  return items;
}

std::string JoinQueryLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace quelmo::search
