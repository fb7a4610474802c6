#include "morph/quantity.h"

#include <algorithm>
#include <cstdint>

#include "morph/lexeme.h"
#include "morph/nominal_internal.h"

namespace quelmo::morph {

namespace {

// One letter of a marked text: an ASCII byte, long or not; `other` holds any
// byte sequence that is no Latin letter (kept as it is).
struct Letter {
  char c = 0;
  bool isLong = false;
  bool stress = false;
  std::string other;
};

bool isVowelChar(char c) {
  switch (c | 0x20) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y': return true;
    default: return false;
  }
}

bool isLetterChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The macron vowels: UTF-8 bytes and the plain letter.
struct Macron {
  const char* utf8;
  char plain;
};
constexpr Macron kMacrons[] = {
    {"\xC4\x81", 'a'}, {"\xC4\x80", 'A'}, {"\xC4\x93", 'e'}, {"\xC4\x92", 'E'}, {"\xC4\xAB", 'i'},
    {"\xC4\xAA", 'I'}, {"\xC5\x8D", 'o'}, {"\xC5\x8C", 'O'}, {"\xC5\xAB", 'u'}, {"\xC5\xAA", 'U'},
    {"\xC8\xB3", 'y'}, {"\xC8\xB2", 'Y'},
};
constexpr const char* kAcute = "\xCC\x81";

std::vector<Letter> decode(std::string_view s) {
  std::vector<Letter> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      Letter l;
      if (isLetterChar(s[i])) l.c = s[i];
      else l.other = std::string(1, s[i]);
      out.push_back(std::move(l));
      ++i;
      continue;
    }
    if (i + 1 < s.size()) {
      bool found = false;
      for (const Macron& m : kMacrons) {
        if (s[i] == m.utf8[0] && s[i + 1] == m.utf8[1]) {
          Letter l;
          l.c = m.plain;
          l.isLong = true;
          out.push_back(std::move(l));
          found = true;
          break;
        }
      }
      if (found) {
        i += 2;
        continue;
      }
      if (s[i] == kAcute[0] && s[i + 1] == kAcute[1] && !out.empty() && out.back().c != 0) {
        out.back().stress = true;
        i += 2;
        continue;
      }
    }
    // any other character, whole
    std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    n = std::min(n, s.size() - i);
    Letter l;
    l.other = std::string(s.substr(i, n));
    out.push_back(std::move(l));
    i += n;
  }
  return out;
}

std::string encode(const std::vector<Letter>& letters) {
  std::string out;
  out.reserve(letters.size() + 8);
  for (const Letter& l : letters) {
    if (l.c == 0) {
      out += l.other;
      continue;
    }
    if (l.isLong && isVowelChar(l.c)) {
      for (const Macron& m : kMacrons)
        if (m.plain == l.c) {
          out += m.utf8;
          break;
        }
    } else {
      out += l.c;
    }
    if (l.stress) out += kAcute;
  }
  return out;
}

char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}


}  // namespace

std::string demark(std::string_view marked) {
  std::string out;
  out.reserve(marked.size());
  for (const Letter& l : decode(marked)) out += l.c != 0 ? std::string(1, l.c) : l.other;
  return out;
}

std::string markedPrefix(std::string_view marked, std::size_t letters) {
  std::vector<Letter> l = decode(marked);
  if (l.size() > letters) l.resize(letters);
  return encode(l);
}

std::string transferMarks(std::string_view plain, std::string_view marked) {
  std::vector<Letter> p = decode(plain);
  const std::vector<Letter> m = decode(marked);
  std::size_t n = 0;
  auto folded = [](char c) {
    c = lowerChar(c);
    return c == 'j' ? 'i' : c == 'v' ? 'u' : c;
  };
  while (n < p.size() && n < m.size() && p[n].c != 0 && folded(p[n].c) == folded(m[n].c)) {
    p[n].isLong = m[n].isLong;
    ++n;
  }
  // a vowel before nt and nd is short
  for (std::size_t i = 0; i + 2 < p.size(); ++i)
    if (p[i].isLong && p[i + 1].c == 'n' && (p[i + 2].c == 't' || p[i + 2].c == 'd')) p[i].isLong = false;
  return encode(p);
}

std::string shortenLast(std::string_view marked) {
  std::vector<Letter> l = decode(marked);
  if (!l.empty()) l.back().isLong = false;
  return encode(l);
}

std::string lengthenLast(std::string_view marked) {
  std::vector<Letter> l = decode(marked);
  if (!l.empty() && isVowelChar(l.back().c)) l.back().isLong = true;
  return encode(l);
}

std::string joinEnding(std::string_view stem, std::string_view ending) {
  std::vector<Letter> s = decode(stem);
  const std::vector<Letter> e = decode(ending);
  if (!s.empty() && s.back().isLong && !e.empty()) {
    const char first = lowerChar(e[0].c);
    const bool finalConsonant = e.size() == 1 && (first == 'm' || first == 't' || first == 'r');
    const bool ntNd = e.size() >= 2 && first == 'n' && (lowerChar(e[1].c) == 't' || lowerChar(e[1].c) == 'd');
    if (finalConsonant || ntNd || isVowelChar(first)) s.back().isLong = false;
  }
  // the vowel of the ending itself before nt (amā + ntur is handled above;
  // here ending-internal sequences are written as they are)
  s.insert(s.end(), e.begin(), e.end());
  return encode(s);
}

namespace {

// Syllables of a word: the index of the vowel letter that carries each, and
// whether the syllable is long.
struct Syllable {
  std::size_t vowel;
  bool heavy;
};

bool isStop(char c) { return c == 'p' || c == 'b' || c == 't' || c == 'd' || c == 'c' || c == 'g' || c == 'f'; }

std::vector<Syllable> syllablesOf(const std::vector<Letter>& w) {
  std::vector<Syllable> out;
  const std::size_t n = w.size();
  // which letters are vowels that begin a syllable nucleus
  std::vector<bool> nucleus(n, false), second(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    const char c = lowerChar(w[i].c);
    if (!isVowelChar(c)) continue;
    const char prev = i > 0 ? lowerChar(w[i - 1].c) : 0;
    // u after q, and after g or s before a vowel in ngu / su- (lingua, suadeo), is a consonant
    if (c == 'u' && !w[i].isLong && i + 1 < n && isVowelChar(w[i + 1].c) &&
        (prev == 'q' || (prev == 'g' && i >= 2 && lowerChar(w[i - 2].c) == 'n')))
      continue;
    if (c == 'u' && prev == 'q') continue;
    if (i > 0 && nucleus[i - 1] && !second[i - 1] && !w[i].isLong && !w[i - 1].isLong) {
      const bool diphthong = (prev == 'a' && (c == 'e' || c == 'u')) || (prev == 'o' && c == 'e');
      if (diphthong) {
        second[i] = true;
        continue;
      }
    }
    nucleus[i] = true;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!nucleus[i]) continue;
    Syllable s{i, w[i].isLong};
    std::size_t j = i + 1;
    if (j < n && second[j]) {
      s.heavy = true;
      ++j;
    }
    // consonants up to the next vowel; h counts for nothing; x and z for two
    int consonants = 0;
    std::size_t k = j;
    char c1 = 0, c2 = 0;
    while (k < n && w[k].c != 0 && !nucleus[k] && !second[k]) {
      const char c = lowerChar(w[k].c);
      if (c == 'u' && k > 0 && lowerChar(w[k - 1].c) == 'q') {
        ++k;
        continue;
      }
      if (c != 'h') {
        if (consonants == 0) c1 = c;
        else if (consonants == 1) c2 = c;
        consonants += (c == 'x' || c == 'z') ? 2 : 1;
      }
      ++k;
    }
    const bool atEnd = k >= n || w[k].c == 0;
    if (!atEnd && consonants >= 2 && !(consonants == 2 && isStop(c1) && (c2 == 'l' || c2 == 'r'))) s.heavy = true;
    if (atEnd && consonants >= 2) s.heavy = true;
    out.push_back(s);
  }
  return out;
}

}  // namespace

std::string stressed(std::string_view marked, std::size_t encliticLetters) {
  std::vector<Letter> w = decode(marked);
  for (const Letter& l : w)
    if (l.c == 0 || l.stress) return std::string(marked);
  if (encliticLetters >= w.size()) encliticLetters = 0;
  const std::vector<Letter> host(w.begin(), w.end() - static_cast<std::ptrdiff_t>(encliticLetters));
  const std::vector<Syllable> syl = syllablesOf(host);
  if (syl.empty()) return std::string(marked);
  std::size_t at;
  if (encliticLetters > 0) {
    if (syl.size() < 1) return std::string(marked);
    at = syl.back().vowel;   // virúmque, rosáque
  } else if (syl.size() == 1) {
    return std::string(marked);
  } else if (syl.size() == 2) {
    at = syl[0].vowel;
  } else {
    const Syllable& penult = syl[syl.size() - 2];
    at = penult.heavy ? penult.vowel : syl[syl.size() - 3].vowel;
  }
  w[at].stress = true;
  return encode(w);
}

std::string stressWords(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    // a run of letters: ASCII letters and two-byte marked vowels
    std::size_t j = i;
    while (j < text.size()) {
      const auto b = static_cast<unsigned char>(text[j]);
      if (isLetterChar(text[j])) {
        ++j;
      } else if ((b == 0xC4 || b == 0xC5 || b == 0xC8 || b == 0xCC) && j + 1 < text.size()) {
        j += 2;
      } else {
        break;
      }
    }
    if (j > i) {
      out += stressed(text.substr(i, j - i));
      i = j;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// ---- the rules ---------------------------------------------------------------

namespace {

// Marks the vowels of `w` (a plain part, as letters) by the rules that hold
// anywhere: a vowel before ns and nf is long.
void markNsNf(std::vector<Letter>& w) {
  for (std::size_t i = 0; i + 2 < w.size(); ++i)
    if (isVowelChar(w[i].c) && w[i + 1].c == 'n' && (w[i + 2].c == 's' || w[i + 2].c == 'f')) {
      // not the second letter of a diphthong
      if (i > 0 && ((lowerChar(w[i - 1].c) == 'a' && (w[i].c == 'e' || w[i].c == 'u')) ||
                    (lowerChar(w[i - 1].c) == 'o' && w[i].c == 'e')))
        continue;
      w[i].isLong = true;
    }
}

// Marks the vowels of the tail: `pattern` is the plain tail with a '_'
// after each long vowel ("a_tio_nis").
bool markTail(std::vector<Letter>& w, std::string_view pattern) {
  std::string plain;
  std::vector<bool> longs;
  for (char c : pattern) {
    if (c == '_') {
      if (!longs.empty()) longs.back() = true;
      continue;
    }
    plain += c;
    longs.push_back(false);
  }
  if (plain.size() > w.size()) return false;
  const std::size_t start = w.size() - plain.size();
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const Letter& l = w[start + i];
    const char c = l.c != 0 ? lowerChar(l.c) : l.other.size() == 1 ? l.other[0] : '\0';
    if (c != plain[i]) return false;
  }
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (longs[i]) w[start + i].isLong = true;
  return true;
}

std::string plainOf(const std::vector<Letter>& w) {
  std::string s;
  for (const Letter& l : w) s += l.c != 0 ? std::string(1, lowerChar(l.c)) : l.other;
  return s;
}

bool among(std::string_view w, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

// The parts of an entry written out whole as the parser reads them: the
// perfect, supine and infinitive of a verb written as endings ("avi",
// "atum", "are"), the genitive of a noun written from its last vowel ("inis").
// Works on marked parts; `plain` are the same parts without marks.
void expandParts(std::vector<std::string>& marked, const std::vector<std::string>& plain) {
  if (plain.empty() || marked.size() != plain.size()) return;
  // parts already written out whole stay as they are
  for (std::size_t i = 1; i < plain.size(); ++i)
    if (demark(marked[i]) != plain[i]) return;
  const std::string& head = plain[0];
  auto root = [&](std::size_t cut) { return markedPrefix(marked[0], head.size() - cut); };
  const bool noun = plain.size() == 3 && among(plain[2], {"m", "f", "n", "c"});
  if (plain.size() == 3 && !noun && endsWith(head, "o") && among(plain[2], {"ere"})) {
    // a semi-deponent: audeo, ausus sum, ere
    const std::size_t cut = endsWith(head, "eo") ? 2 : 1;
    if (head.size() > cut) marked[2] = markedPrefix(marked[0], head.size() - cut) + marked[2];
    return;
  }
  if (plain.size() == 4 && endsWith(head, "o")) {
    const std::string& inf = plain[3];
    std::size_t cut = 1;
    if ((endsWith(inf, "ire") && (endsWith(head, "io") || endsWith(head, "eo"))) ||
        (endsWith(inf, "ere") && (endsWith(head, "eo") || endsWith(head, "io"))))
      cut = 2;
    if (head.size() <= cut) return;
    if (among(plain[1], {"avi", "evi", "ivi", "ui"})) marked[1] = root(cut) + marked[1];
    if (among(plain[2], {"atum", "etum", "itum"})) marked[2] = root(cut) + marked[2];
    if (among(inf, {"are", "ere", "ire"})) marked[3] = root(cut) + marked[3];
    return;
  }
  if (plain.size() == 3 && endsWith(head, "or") && !noun) {
    const std::string& inf = plain[2];
    std::size_t cut = 2;
    if ((inf == "eri" && endsWith(head, "eor")) || (inf == "iri" && endsWith(head, "ior"))) cut = 3;
    if (head.size() <= cut) return;
    if (among(plain[1], {"atus sum", "itus sum", "etus sum"})) marked[1] = root(cut) + marked[1];
    if (among(inf, {"ari", "eri", "iri"})) marked[2] = root(cut) + marked[2];
    return;
  }
  if (noun && head.find(' ') == std::string::npos) {
    const std::string& gen = plain[1];
    // a noun used in the plural: the nominative plural gives the stem
    struct Plural {
      const char* nom;
      const char* gen;
    };
    static const Plural kPlural[] = {{"ae", "arum"}, {"i", "orum"}, {"a", "orum"}, {"es", "ium"}, {"es", "um"},
                                     {"ia", "ium"}, {"ia", "um"}, {"a", "um"}, {"us", "uum"}};
    for (const Plural& pl : kPlural) {
      if (gen != pl.gen || !endsWith(head, pl.nom)) continue;
      const std::size_t cut = std::string_view(pl.nom).size();
      marked[1] = markedPrefix(marked[0], head.size() - cut) + marked[1];
      return;
    }
    if (among(gen, {"arum", "orum", "um", "ium", "uum"})) return;
    const std::string whole = nominal::wholeForm(head, gen);
    if (whole != gen && whole.size() > gen.size()) marked[1] = markedPrefix(marked[0], whole.size() - gen.size()) + marked[1];
  }
}

// The rules for one entry whose parts are written out whole.
void markVerb(std::vector<std::vector<Letter>>& p) {
  const std::string head = plainOf(p[0]);
  if (p.size() == 4) {
    const std::string inf = plainOf(p[3]);
    const std::string perf = plainOf(p[1]);
    const std::string sup = plainOf(p[2]);
    if (endsWith(head, "o")) p[0].back().isLong = true;
    if (endsWith(perf, "i")) p[1].back().isLong = true;
    if (endsWith(inf, "are")) {
      // do and its compounds keep a short a (dare, datum; circumdare)
      if (!endsWith(perf, "dedi")) markTail(p[3], "a_re");
      if (markTail(p[1], "a_vi_")) markTail(p[2], "a_tum");
    } else if (endsWith(inf, "ire") && endsWith(head, "io")) {
      markTail(p[3], "i_re");
      markTail(p[1], "i_vi_");
      markTail(p[2], "i_tum");
    } else if (endsWith(inf, "ire") && endsWith(head, "eo")) {
      // eo and its compounds: redīre, redīvī, but reditum
      markTail(p[3], "i_re");
      markTail(p[1], "i_vi_");
    } else if (endsWith(inf, "ere") && endsWith(head, "eo")) {
      markTail(p[3], "e_re");
      markTail(p[1], "e_vi_");
      markTail(p[2], "e_tum");
    } else if (endsWith(inf, "ere")) {
      // 3rd conjugation: -īvī, -ītum (peto, petivi, petitum)
      if (markTail(p[1], "i_vi_")) markTail(p[2], "i_tum");
      // -uō, -ūtum (statuo, statutum; solvo, solutum)
      if (endsWith(sup, "utum") && (endsWith(head, "uo") || endsWith(head, "lvo"))) markTail(p[2], "u_tum");
      // a stem in g lengthens before ct (ago, actum; rego, rectum)
      const std::string present = head.substr(0, head.size() - (endsWith(head, "io") ? 2 : 1));
      if (endsWith(present, "g") && endsWith(sup, "ctum") && p[2].size() >= 5) p[2][p[2].size() - 5].isLong = true;
    }
    return;
  }
  if (p.size() == 3 && endsWith(head, "or")) {
    const std::string inf = plainOf(p[2]);
    if (inf == "i" || endsWith(inf, "ari")) markTail(p[2], "a_ri_");
    if (endsWith(inf, "eri") && endsWith(head, "eor")) markTail(p[2], "e_ri_");
    if (endsWith(inf, "iri") && endsWith(head, "ior")) markTail(p[2], "i_ri_");
    if (endsWith(inf, "i")) p[2].back().isLong = true;
    if (endsWith(inf, "ari")) markTail(p[1], "a_tus sum");
    if (endsWith(inf, "iri")) markTail(p[1], "i_tus sum");
    return;
  }
  if (p.size() == 3 && endsWith(head, "o")) {
    // semi-deponents: audeo, ausus sum, ere
    const std::string inf = plainOf(p[2]);
    p[0].back().isLong = true;
    if (endsWith(head, "eo") && endsWith(inf, "ere")) markTail(p[2], "e_re");
  }
}

void markNoun(std::vector<std::vector<Letter>>& p, const std::string& gender) {
  std::vector<Letter>& nom = p[0];
  std::vector<Letter>& gen = p[1];
  const std::string n = plainOf(nom), g = plainOf(gen);
  if (endsWith(n, "o") && endsWith(g, "onis")) {
    markTail(nom, "o_");
    markTail(gen, "o_nis");
  } else if (endsWith(n, "o") && endsWith(g, "inis")) {
    markTail(nom, "o_");
    if (endsWith(n, "udo")) markTail(nom, "u_do_"), markTail(gen, "u_dinis");
    if (endsWith(n, "ago")) markTail(nom, "a_go_"), markTail(gen, "a_ginis");
    if (endsWith(n, "igo")) markTail(nom, "i_go_"), markTail(gen, "i_ginis");
    if (endsWith(n, "edo")) markTail(nom, "e_do_"), markTail(gen, "e_dinis");
  } else if (endsWith(n, "as") && endsWith(g, "atis")) {
    markTail(nom, "a_s");
    markTail(gen, "a_tis");
  } else if (endsWith(n, "us") && !endsWith(n, "aus") && (endsWith(g, "utis") || endsWith(g, "udis"))) {
    markTail(nom, "u_s");
    if (!markTail(gen, "u_tis")) markTail(gen, "u_dis");
  } else if (endsWith(n, "or") && endsWith(g, "oris") && (gender == "m" || (gender == "c" && endsWith(n, "tor")))) {
    markTail(gen, "o_ris");
  } else if (endsWith(n, "trix") && endsWith(g, "tricis")) {
    markTail(nom, "i_x");
    markTail(gen, "i_cis");
  } else if (endsWith(n, "es") && endsWith(g, "ei")) {
    markTail(nom, "e_s");
    if (endsWith(n, "ies")) markTail(gen, "e_i_");
    else markTail(gen, "ei_");
  } else if (endsWith(n, "es") && endsWith(g, "is") && nominal::syllables(n) == nominal::syllables(g)) {
    markTail(nom, "e_s");
  } else if ((endsWith(n, "us") || endsWith(n, "u")) && endsWith(g, "us") &&
             nominal::syllables(g) == nominal::syllables(n)) {
    // 4th declension: genitive -ūs, a neuter's nominative -ū
    markTail(gen, "u_s");
    if (endsWith(n, "u")) markTail(nom, "u_");
    if (endsWith(n, "atus") && n != "status") markTail(nom, "a_tus");
  } else if (endsWith(g, "i") && (endsWith(n, "us") || endsWith(n, "um") || endsWith(n, "er") || endsWith(n, "ir"))) {
    gen.back().isLong = true;
    if (endsWith(n, "arius") || endsWith(n, "arium")) markTail(nom, endsWith(n, "us") ? "a_rius" : "a_rium");
    if (endsWith(n, "orium")) markTail(nom, "o_rium");
    if (endsWith(n, "anus")) markTail(nom, "a_nus");
  } else if (endsWith(n, "a") && g == n + "e") {
    if (endsWith(n, "tura") || endsWith(n, "sura")) markTail(nom, "u_ra"), markTail(gen, "u_rae");
    if (endsWith(n, "ela") && n.size() > 4) markTail(nom, "e_la"), markTail(gen, "e_lae");
    if (endsWith(n, "aria")) markTail(nom, "a_ria"), markTail(gen, "a_riae");
  } else if (endsWith(g, "orum")) {
    markTail(gen, "o_rum");
    if (endsWith(n, "i")) nom.back().isLong = true;
  } else if (endsWith(g, "arum")) {
    markTail(gen, "a_rum");
  }
  if (endsWith(n, "ile") && endsWith(g, "ilis") && gender == "n") markTail(nom, "i_le"), markTail(gen, "i_lis");
  if (endsWith(n, "al") && endsWith(g, "alis") && gender == "n") markTail(gen, "a_lis");
  if (endsWith(n, "ar") && endsWith(g, "aris") && gender == "n" && nominal::syllables(n) > 1) markTail(gen, "a_ris");
}

void markAdjective(std::vector<std::vector<Letter>>& p) {
  const std::string head = plainOf(p[0]);
  const std::string second = p.size() > 1 ? plainOf(p[1]) : std::string();
  if (p.size() == 3 && endsWith(head, "us")) {
    struct Suffix {
      const char* plain;   // of the masculine
      const char* m;
      const char* f;
      const char* n;
    };
    static const Suffix kSuffixes[] = {
        {"osus", "o_sus", "o_sa", "o_sum"}, {"inus", "i_nus", "i_na", "i_num"}, {"anus", "a_nus", "a_na", "a_num"},
        {"arius", "a_rius", "a_ria", "a_rium"}, {"orius", "o_rius", "o_ria", "o_rium"},
        {"ivus", "i_vus", "i_va", "i_vum"}, {"atus", "a_tus", "a_ta", "a_tum"}, {"utus", "u_tus", "u_ta", "u_tum"},
        {"enus", "e_nus", "e_na", "e_num"}, {"alis", "", "", ""},
    };
    static const std::initializer_list<std::string_view> kShortInus = {
        "crastinus", "pristinus", "diutinus", "faginus", "cedrinus", "adamantinus", "hornotinus", "serotinus",
        "annotinus", "perendinus", "laurinus", "bombycinus", "hyacinthinus", "crystallinus", "elephantinus",
        "oleaginus", "fraxinus", "dominus", "asinus", "terminus", "fascinus", "geminus", "femininus"};
    for (const Suffix& s : kSuffixes) {
      if (!endsWith(head, s.plain) || *s.m == 0) continue;
      if (std::string_view(s.plain) == "inus" && among(head, kShortInus)) break;
      markTail(p[0], s.m);
      markTail(p[1], s.f);
      markTail(p[2], s.n);
      break;
    }
    return;
  }
  if (p.size() == 2 && endsWith(head, "alis") && second == "e" ) {
    markTail(p[0], "a_lis");
    markTail(p[1], "");
  } else if (p.size() == 2 && endsWith(head, "aris") && second == "e") {
    markTail(p[0], "a_ris");
  } else if (p.size() == 2 && endsWith(head, "ax") && endsWith(second, "acis")) {
    markTail(p[0], "a_x");
    markTail(p[1], "a_cis");
  } else if (p.size() == 2 && endsWith(head, "ix") && endsWith(second, "icis")) {
    markTail(p[0], "i_x");
    markTail(p[1], "i_cis");
  } else if (p.size() == 2 && endsWith(head, "ox") && endsWith(second, "ocis") && head != "praecox") {
    markTail(p[0], "o_x");
    markTail(p[1], "o_cis");
  }
}

}  // namespace

std::string markByRules(std::string_view latin) {
  std::vector<std::string> plain = splitForms(latin);
  if (plain.empty() || plain.size() > 4) return std::string(latin);
  std::vector<std::string> expanded = plain;
  expandParts(expanded, plain);
  std::vector<bool> wasExpanded(plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) wasExpanded[i] = expanded[i] != plain[i];
  std::vector<std::vector<Letter>> p;
  for (const std::string& s : expanded) p.push_back(decode(s));
  for (const std::string& s : expanded)
    if (s.empty()) return std::string(latin);

  std::vector<Lexeme> made;
  const bool verb = parseVerbal(latin, made);
  const std::string last = plain.back();
  const bool noun = !verb && plain.size() == 3 && among(last, {"m", "f", "n", "c"});
  if (verb) markVerb(p);
  else if (noun && plain[0].find(' ') == std::string::npos) markNoun(p, last);
  else if (!noun && plain.size() >= 2) markAdjective(p);
  for (std::size_t i = 0; i < p.size(); ++i)
    if (!(noun && i == p.size() - 1)) markNsNf(p[i]);
  // The other forms of a verb or a noun share the lengths of the headword's
  // stem: up to the headword's last vowel (homō, hominis; rēs, reī).
  if (verb || noun) {
    std::size_t last = p[0].size();
    while (last > 0 && !isVowelChar(p[0][last - 1].c)) --last;
    if (last > 0) --last;
    for (std::size_t i = 1; i < p.size(); ++i)
      for (std::size_t k = 0; k < last && k < p[i].size() && (noun || wasExpanded[i]); ++k) {
        if (lowerChar(p[i][k].c) != lowerChar(p[0][k].c)) break;
        p[i][k].isLong = p[i][k].isLong || p[0][k].isLong;
      }
  }

  bool changed = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    changed = changed || expanded[i] != plain[i];
    for (const Letter& l : p[i]) changed = changed || l.isLong;
  }
  if (!changed) return std::string(latin);   // as the entry writes it, to the byte
  std::string out;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (i > 0) out += ", ";
    out += encode(p[i]);
  }
  return out;
}

std::string markEntry(std::string_view latin) {
  std::string known = knownQuantities(latin);
  if (known.empty()) return markByRules(latin);
  // the table may write the parts as the entry does ("avi"): written out whole
  std::vector<std::string> plain = splitForms(latin);
  std::vector<std::string> marked = splitForms(known);
  if (marked.size() != plain.size()) return known;
  expandParts(marked, plain);
  std::string out;
  for (std::size_t i = 0; i < marked.size(); ++i) out += (i > 0 ? ", " : "") + marked[i];
  return out;
}

}  // namespace quelmo::morph
