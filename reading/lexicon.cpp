/*
 * Builds the dictionary from the two tables and keeps, for each entry, its Latin and Russian text,
 * a folded headword and whether its Russian is a pointer line. Each add() first registers the
 * Latin with the analyser and uses the number it returns as the entry's number, then files that
 * number under the folded headword. loadLexicon reads the shipped table before the user's, so
 * within each table entries come in record order.
 */
#include "reading/lexicon.h"

#include <deque>
#include <filesystem>
#include <unordered_map>

#include "data/engine_error.h"
#include "data/table.h"
#include "reading/text_bytes.h"

namespace quelmo::reading {

struct Lexicon::Data {
  struct Entry {
    std::string latin;
    std::string russian;
    std::string lemma;
    bool pointer = false;
  };
  std::deque<Entry> entries;
  // Keyed by the folded headword; each list is in the order add() was called, so shipped entries
  // come before the user's.
  std::unordered_map<std::string, std::vector<std::size_t>> byLemma;
  morph::Analyser analyser;
};

Lexicon::Lexicon() : d_(std::make_unique<Data>()) {}
Lexicon::~Lexicon() = default;

std::size_t Lexicon::add(std::string_view latin, std::string_view russian) {
  const std::size_t number = d_->analyser.add(latin);
  Data::Entry e;
  e.latin = std::string(latin);
  e.russian = std::string(russian);
  // Up to the first comma; with no comma, find gives npos and the whole value is the head ("res
  // publica").
  const std::string head(latin.substr(0, latin.find(',')));
  e.lemma = morph::fold(head);
  // When morph::fold gives nothing, the loop folds by hand and keeps spaces and other bytes: "Vis
  // Maior" becomes "uis maior".
  if (e.lemma.empty()) {
    // a headword of several words ("res publica") is folded word by word
    for (char c : head) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      e.lemma += c == 'j' ? 'i' : c == 'v' ? 'u' : c;
    }
  }
  // "(= amo)" is a pointer; the size test keeps the prefix and the closing parenthesis from being
  // the same bytes.
  e.pointer = e.russian.size() > 3 && e.russian.compare(0, 3, "(= ") == 0 && e.russian.back() == ')';
  d_->byLemma[e.lemma].push_back(number);
  d_->entries.push_back(std::move(e));
  return number;
}

std::size_t Lexicon::size() const { return d_->entries.size(); }
const std::string& Lexicon::latin(std::size_t entry) const { return d_->entries.at(entry).latin; }
const std::string& Lexicon::russian(std::size_t entry) const { return d_->entries.at(entry).russian; }
std::string Lexicon::headword(std::size_t entry) const {
  const std::string& l = latin(entry);
  return l.substr(0, l.find(','));
}
const std::string& Lexicon::lemma(std::size_t entry) const { return d_->entries.at(entry).lemma; }
bool Lexicon::isPointer(std::size_t entry) const { return d_->entries.at(entry).pointer; }

const std::vector<std::size_t>& Lexicon::byLemma(const std::string& folded) const {
  static const std::vector<std::size_t> kNone;
  auto it = d_->byLemma.find(folded);
  return it == d_->byLemma.end() ? kNone : it->second;
}

const morph::Analyser& Lexicon::analyser() const { return d_->analyser; }

namespace {

// In the table's own record order: where a headword has several entries, the
// dictionary writes its main one first, and ties between them keep that order.
void addTable(Lexicon& lexicon, const std::string& directory, const char* table) {
  data::Table t;
  t.setDirectory(directory);
  t.setTableName(table);
  t.setReadOnly(true);
  t.open();
  const int lat = t.fieldIndex("lat");
  const int rus = t.fieldIndex("rus");
  // A negative index means the table lacks that field; the table is rejected before any row is
  // added.
  if (lat < 0 || rus < 0) throw data::EngineError(std::string(table) + ": no fields LAT and RUS");
  for (int row = 0; row < t.recordCount(); ++row) lexicon.add(t.text(row, lat), cp1251ToUtf8(t.text(row, rus)));
  t.close();
}

}  // namespace

std::unique_ptr<Lexicon> loadLexicon(const std::string& directory) {
  auto lexicon = std::make_unique<Lexicon>();
  addTable(*lexicon, directory, "ruslat.dbf");
  // The user's table may be missing or unreadable; the dictionary still works.
  const std::filesystem::path own =
      directory.empty() ? std::filesystem::path("ruslatx.dbf") : std::filesystem::path(directory) / "ruslatx.dbf";
  if (std::filesystem::exists(own)) {
    try {
      // The error is dropped; rows added from this table before it stay in the lexicon.
      addTable(*lexicon, directory, "ruslatx.dbf");
    } catch (const data::EngineError&) {
    }
  }
  return lexicon;
}

}  // namespace quelmo::reading
