#include "text/latin_marks.h"

namespace quelmo::text {

namespace {

// The vowel under a macron, breve or acute, or 0 for any other character.
char16_t plainVowel(char16_t c) {
  struct Mark {
    char16_t marked;
    char16_t plain;
  };
  static constexpr Mark kMarks[] = {
      {0x0100, u'A'}, {0x0101, u'a'}, {0x0102, u'A'}, {0x0103, u'a'}, {0x00C1, u'A'}, {0x00E1, u'a'},
      {0x0112, u'E'}, {0x0113, u'e'}, {0x0114, u'E'}, {0x0115, u'e'}, {0x00C9, u'E'}, {0x00E9, u'e'},
      {0x012A, u'I'}, {0x012B, u'i'}, {0x012C, u'I'}, {0x012D, u'i'}, {0x00CD, u'I'}, {0x00ED, u'i'},
      {0x014C, u'O'}, {0x014D, u'o'}, {0x014E, u'O'}, {0x014F, u'o'}, {0x00D3, u'O'}, {0x00F3, u'o'},
      {0x016A, u'U'}, {0x016B, u'u'}, {0x016C, u'U'}, {0x016D, u'u'}, {0x00DA, u'U'}, {0x00FA, u'u'},
      {0x0232, u'Y'}, {0x0233, u'y'}, {0x00DD, u'Y'}, {0x00FD, u'y'},
  };
  for (const Mark& m : kMarks)
    if (m.marked == c) return m.plain;
  return 0;
}

bool isLatinVowel(QChar c) {
  switch (c.unicode()) {
    case u'a': case u'e': case u'i': case u'o': case u'u': case u'y':
    case u'A': case u'E': case u'I': case u'O': case u'U': case u'Y':
      return true;
    default:
      return false;
  }
}

// Combining macron, breve and acute.
bool isLengthMark(QChar c) { return c.unicode() == 0x0304 || c.unicode() == 0x0306 || c.unicode() == 0x0301; }

}  // namespace

QString foldLatinMarks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (const char16_t v = plainVowel(c.unicode()); v != 0) {
      out += QChar(v);
    } else if (isLengthMark(c) && !out.isEmpty() && isLatinVowel(out.back())) {
      // a mark written after its vowel: dropped
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace quelmo::text
