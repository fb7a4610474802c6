#include "morph/analyser.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "morph/quantity.h"

namespace quelmo::morph {

namespace {

// Longer words are no Latin words; stopping here bounds the work per word.
constexpr std::size_t kMaxWord = 40;
constexpr std::string_view kEnclitics[] = {"que", "ne", "ve"};

std::string lowerCase(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

struct EndingRef {
  const InflectionClass* cls;
  std::uint8_t slot;
  const Tag* tag;
  const EndingRow* row;
};

// Folds one letter as fold() does, keeping anything else.
char foldChar(char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return c == 'j' ? 'i' : c == 'v' ? 'u' : c;
}

// How many letters `plain` and the marked `source` share from the start.
std::size_t commonStart(const std::string& plain, const std::string& sourcePlain) {
  std::size_t n = 0;
  while (n < plain.size() && n < sourcePlain.size() && foldChar(plain[n]) == foldChar(sourcePlain[n])) ++n;
  return n;
}

// The marked words of an entry's value, each with its plain letters, by part.
struct Source {
  std::string marked;
  std::string plain;
  std::size_t part;
};

std::vector<Source> sourcesOf(const std::string& markedValue) {
  std::vector<Source> out;
  const std::vector<std::string> parts = splitForms(markedValue);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    std::size_t start = 0;
    while (start <= parts[p].size()) {
      std::size_t sp = parts[p].find(' ', start);
      std::string word = parts[p].substr(start, sp == std::string::npos ? std::string::npos : sp - start);
      if (!word.empty()) out.push_back({word, demark(word), p});
      if (sp == std::string::npos) break;
      start = sp + 1;
    }
  }
  return out;
}

// The part of the entry a stem slot is best taken from, when two parts
// begin alike (lego, legi: the present from the first, the perfect from the
// second).
std::size_t preferredPart(const Lexeme& lx, std::size_t slot, std::size_t parts) {
  if (lx.kind == Kind::Verb) {
    if (slot == 0) return 0;
    if (slot == 1 || slot == 3 || slot == 4 || slot == 5) return 1;
    return parts == 4 ? 2 : 1;
  }
  if (lx.kind == Kind::Adjective || lx.kind == Kind::Numeral || lx.kind == Kind::Pronoun)
    return slot == 0 ? 1 : slot <= 3 ? slot - 1 : 0;
  return slot == 0 ? 1 : 0;
}

// The stems (and the whole forms without marks) of a lexeme marked after
// the entry's marked value: each takes the marks of the word of the value
// it shares the longest start with.
void markLexeme(Lexeme& lx, const std::string& markedValue) {
  const std::vector<Source> sources = sourcesOf(markedValue);
  std::size_t parts = 0;
  for (const Source& s : sources) parts = std::max(parts, s.part + 1);
  auto best = [&](const std::string& plain, std::size_t prefer) -> const Source* {
    const Source* chosen = nullptr;
    std::size_t length = 0;
    for (const Source& s : sources) {
      const std::size_t n = commonStart(plain, s.plain);
      if (n == 0) continue;
      if (n > length || (n == length && s.part == prefer && chosen != nullptr && chosen->part != prefer)) {
        chosen = &s;
        length = n;
      }
    }
    return chosen;
  };
  lx.markedStems.assign(lx.stems.size(), std::nullopt);
  for (std::size_t slot = 0; slot < lx.stems.size(); ++slot) {
    if (!lx.stems[slot]) continue;
    const Source* s = best(*lx.stems[slot], preferredPart(lx, slot, parts));
    lx.markedStems[slot] = s ? transferMarks(*lx.stems[slot], s->marked) : *lx.stems[slot];
  }
  // adverbs in -ē: of the 1st and 2nd declension and every superlative (lātē, fortissimē)
  if (lx.cls != nullptr && lx.kind == Kind::Adjective) {
    const bool firstSecond = lx.cls->name.find("1st/2nd") != std::string::npos;
    for (const EndingRow& row : lx.cls->rows) {
      if (row.tag.form != FormKind::Adverb || row.slot >= lx.markedStems.size() || !lx.markedStems[row.slot]) continue;
      std::string& m = *lx.markedStems[row.slot];
      const std::string plain = demark(m);
      if (plain.empty() || plain.back() != 'e' || plain == "bene" || plain == "male") continue;
      if (row.tag.degree == Degree::Superlative || (row.tag.degree == Degree::Positive && firstSecond))
        m = lengthenLast(m);
    }
  }
  for (FullForm& f : lx.extra) {
    if (!f.marked.empty()) continue;
    const Source* s = best(f.text, 0);
    // a whole form the stems begin: take the marks of the longest stem too
    std::string fromStem;
    std::size_t stemLength = 0;
    for (std::size_t slot = 0; slot < lx.markedStems.size(); ++slot) {
      if (!lx.markedStems[slot] || !lx.stems[slot]) continue;
      const std::size_t n = commonStart(f.text, *lx.stems[slot]);
      if (n == lx.stems[slot]->size() && n > stemLength) {
        stemLength = n;
        fromStem = *lx.markedStems[slot];
      }
    }
    if (s != nullptr && commonStart(f.text, s->plain) >= stemLength) f.marked = transferMarks(f.text, s->marked);
    else if (!fromStem.empty()) f.marked = transferMarks(f.text, fromStem);
  }
}

}  // namespace

struct Analyser::Index {
  struct Entry {
    std::string latin;
    std::string marked;
    std::vector<std::uint32_t> lexemes;
  };
  // Deques: they grow by blocks, without the spare half of a doubled vector.
  std::deque<Entry> entries;
  std::deque<Lexeme> lexemes;
  std::deque<std::uint32_t> lexemeEntry;   // lexeme -> entry

  // folded stem -> (lexeme, slot)
  std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, std::uint8_t>>> stems;
  // folded ending -> rows of every class in use
  std::unordered_map<std::string, std::vector<EndingRef>> endings;
  std::unordered_set<const InflectionClass*> classes;
  // folded whole form -> (lexeme, index into its extra)
  std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, std::uint32_t>>> whole;
  // folded word of an entry without forms -> entry
  std::unordered_map<std::string, std::vector<std::uint32_t>> plain;
  // folded written word with j or v -> its first spelling in the entries, and
  // the other spellings of the few that have more than one
  std::unordered_map<std::string, std::string> spelling;
  std::unordered_map<std::string, std::vector<std::string>> otherSpellings;
  // hashes of the lower-case words written without j or v (Iulus beside Julus)
  std::vector<std::size_t> plainSpellings;

  void addClass(const InflectionClass* cls) {
    if (!classes.insert(cls).second) return;
    for (const EndingRow& row : cls->rows)
      endings[fold(row.ending)].push_back({cls, row.slot, &row.tag, &row});
  }

  void analyseWhole(const std::string& w, std::vector<Analysis>& out) const;
};

Analyser::Analyser() : d_(std::make_unique<Index>()) {}
Analyser::~Analyser() = default;

std::size_t Analyser::add(std::string_view latin) {
  const auto number = static_cast<std::uint32_t>(d_->entries.size());
  Index::Entry entry;
  entry.latin = std::string(latin);
  entry.marked = markEntry(latin);

  std::vector<Lexeme> made;
  if (!parseVerbal(latin, made)) parseNominal(latin, made);
  for (Lexeme& lx : made) {
    markLexeme(lx, entry.marked);
    const auto id = static_cast<std::uint32_t>(d_->lexemes.size());
    if (lx.cls != nullptr) {
      d_->addClass(lx.cls);
      for (std::size_t slot = 0; slot < lx.stems.size(); ++slot) {
        if (!lx.stems[slot]) continue;
        std::string f = lx.stems[slot]->empty() ? std::string() : fold(*lx.stems[slot]);
        if (f.empty() && !lx.stems[slot]->empty()) continue;
        d_->stems[f].emplace_back(id, static_cast<std::uint8_t>(slot));
      }
    }
    for (std::size_t i = 0; i < lx.extra.size(); ++i) {
      std::string f = fold(lx.extra[i].text);
      if (!f.empty()) d_->whole[f].emplace_back(id, static_cast<std::uint32_t>(i));
    }
    entry.lexemes.push_back(id);
    d_->lexemes.push_back(std::move(lx));
    d_->lexemeEntry.push_back(number);
  }

  // The headword and the whole forms written in the entry, for respelling;
  // endings written for short ("avi", "atum") are no words, and they are
  // told apart by not starting like the headword. A word without forms is
  // also found by itself.
  std::vector<std::string> parts = splitForms(latin);
  const std::string head = parts.empty() ? std::string() : fold(parts[0]);
  for (const std::string& part : parts) {
    if (part.empty() || part.size() > kMaxWord) continue;
    std::string f = fold(part);
    if (f.empty() || head.size() < 2 || f.compare(0, 2, head, 0, 2) != 0) continue;
    // Only a word written with j or v can be typed in another spelling of
    // the same letters (iam, uinum); a second spelling of one folded word
    // (Iulus beside Julus) is rare and kept apart.
    if (part.find_first_of("jJvV") == std::string::npos) {
      d_->plainSpellings.push_back(std::hash<std::string>{}(lowerCase(part)));
      continue;
    }
    auto [it, added] = d_->spelling.emplace(f, part);
    if (!added && it->second != part) {
      std::vector<std::string>& more = d_->otherSpellings[f];
      if (std::find(more.begin(), more.end(), part) == more.end()) more.push_back(part);
    }
  }
  if (entry.lexemes.empty() && parts.size() == 1) {
    std::string f = fold(parts[0]);
    if (!f.empty() && f.size() <= kMaxWord) d_->plain[f].push_back(number);
  }
  d_->entries.push_back(std::move(entry));
  return number;
}

std::size_t Analyser::size() const { return d_->entries.size(); }

const std::string& Analyser::latin(std::size_t entry) const { return d_->entries.at(entry).latin; }

const std::string& Analyser::marked(std::size_t entry) const { return d_->entries.at(entry).marked; }

std::string Analyser::markedHeadword(std::size_t entry) const {
  const std::string& m = d_->entries.at(entry).marked;
  return m.substr(0, m.find(','));
}

bool Analyser::inflects(std::size_t entry) const {
  for (std::uint32_t id : d_->entries.at(entry).lexemes)
    if (d_->lexemes[id].kind != Kind::None) return true;
  return false;
}

void Analyser::Index::analyseWhole(const std::string& w, std::vector<Analysis>& out) const {
  auto accepted = [](const Lexeme& lx, const Tag& tag) {
    if (lx.accepts != nullptr && !lx.accepts(tag)) return false;
    return true;
  };
  for (std::size_t cut = 0; cut <= w.size(); ++cut) {
    auto e = endings.find(w.substr(cut));
    if (e == endings.end()) continue;
    auto s = stems.find(w.substr(0, cut));
    if (s == stems.end()) continue;
    for (const auto& [id, slot] : s->second) {
      const Lexeme& lx = lexemes[id];
      for (const EndingRef& ref : e->second) {
        if (ref.cls != lx.cls || ref.slot != slot) continue;
        if (!accepted(lx, *ref.tag)) continue;
        if (std::find(lx.replaced.begin(), lx.replaced.end(), *ref.tag) != lx.replaced.end()) continue;
        const std::string& stem =
            slot < lx.markedStems.size() && lx.markedStems[slot] ? *lx.markedStems[slot] : *lx.stems[slot];
        out.push_back({lexemeEntry[id], describe(*ref.tag), *ref.tag, lx.kind,
                       joinMarked(stem, ref.row->marked.empty() ? ref.row->ending : ref.row->marked)});
      }
    }
  }
  if (auto it = whole.find(w); it != whole.end()) {
    for (const auto& [id, i] : it->second) {
      const Lexeme& lx = lexemes[id];
      if (!accepted(lx, lx.extra[i].tag)) continue;
      const FullForm& f = lx.extra[i];
      out.push_back({lexemeEntry[id], describe(f.tag), f.tag, lx.kind, f.marked.empty() ? f.text : f.marked});
    }
  }
  if (auto it = plain.find(w); it != plain.end())
    for (std::uint32_t entry : it->second) {
      // a word without forms: its headword with its marks
      const std::string& m = entries[entry].marked;
      out.push_back({entry, std::string(), Tag{}, Kind::None, m.substr(0, m.find(','))});
    }
}

std::vector<Analysis> Analyser::analyse(std::string_view word) const {
  std::vector<Analysis> out;
  if (word.empty() || word.size() > kMaxWord) return out;
  const std::string w = fold(word);
  if (w.empty()) return out;
  d_->analyseWhole(w, out);
  if (out.empty()) {
    for (std::string_view enc : kEnclitics) {
      if (w.size() < enc.size() + 2 || w.compare(w.size() - enc.size(), enc.size(), enc) != 0) continue;
      std::vector<Analysis> part;
      d_->analyseWhole(w.substr(0, w.size() - enc.size()), part);
      for (Analysis& a : part) {
        a.description += a.description.empty() ? "+ -" : " + -";
        a.description += enc;
        a.marked += enc;
        out.push_back(std::move(a));
      }
    }
  }
  // by entry, keeping table order within an entry; each description once
  std::stable_sort(out.begin(), out.end(),
                   [](const Analysis& a, const Analysis& b) { return a.entry < b.entry; });
  std::vector<Analysis> unique;
  for (Analysis& a : out) {
    bool seen = std::any_of(unique.begin(), unique.end(), [&](const Analysis& u) {
      return u.entry == a.entry && u.description == a.description;
    });
    if (!seen) unique.push_back(std::move(a));
  }
  return unique;
}

std::string Analyser::respell(std::string_view word) const {
  if (word.empty() || word.size() > kMaxWord) return {};
  const std::string w = fold(word);
  if (w.empty()) return {};
  auto it = d_->spelling.find(w);
  if (it == d_->spelling.end()) return {};
  // A word that some entry spells as typed needs no other spelling.
  const std::string typed = lowerCase(std::string(word));
  if (lowerCase(it->second) == typed) return {};
  if (auto more = d_->otherSpellings.find(w); more != d_->otherSpellings.end())
    for (const std::string& known : more->second)
      if (lowerCase(known) == typed) return {};
  const std::size_t h = std::hash<std::string>{}(typed);
  if (std::find(d_->plainSpellings.begin(), d_->plainSpellings.end(), h) != d_->plainSpellings.end()) return {};
  return it->second;
}

std::vector<Form> Analyser::forms(std::size_t entry) const {
  std::vector<Form> out;
  for (std::uint32_t id : d_->entries.at(entry).lexemes)
    for (const FullForm& f : generate(d_->lexemes[id], true))
      out.push_back({demark(f.text), describe(f.tag), f.text});
  return out;
}

std::vector<Section> Analyser::paradigm(std::size_t entry, Marks marks) const {
  std::vector<Section> out;
  const bool marked = marks != Marks::None;
  for (std::uint32_t id : d_->entries.at(entry).lexemes) {
    const Lexeme& lx = d_->lexemes[id];
    if (lx.kind == Kind::None) continue;
    std::vector<Section> part;
    if (lx.layout != nullptr) {
      part = lx.layout(lx, marked);
    } else {
      Section s;
      s.columns = {"форма"};
      for (const FullForm& f : generate(lx, marked)) s.rows.push_back({describe(f.tag), {f.text}});
      part.push_back(std::move(s));
    }
    for (Section& s : part) out.push_back(std::move(s));
  }
  if (marks == Marks::Stress)
    for (Section& s : out)
      for (Section::Row& r : s.rows)
        for (std::string& cell : r.cells) cell = stressWords(cell);
  return out;
}

}  // namespace quelmo::morph
