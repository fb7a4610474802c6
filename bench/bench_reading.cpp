// The reader of texts on the shipped dictionary (the tables in build/run):
// reading a whole text in context (words a second, after start-up: the
// lexicon and the model are made before the timing), choosing the entry of
// one word alone, and choosing the current row of a Russian search of the
// dictionary ("и", the largest listing of a common word).
//
// The text is Caesar's Gallic War from the hand-lemmatised corpora beside the
// checkout (../shared/corpora/evalatin2020) when they are there; otherwise a
// page of Latin written out below, repeated.
//
// Run: bench_reading; each benchmark reports the median of 5 repetitions.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/query.h"
#include "reading/lexicon.h"
#include "reading/model.h"
#include "reading/reader.h"
#include "reading/russian_rank.h"

namespace {

using namespace quelmo;

const reading::Lexicon& lexicon() {
  static const std::unique_ptr<reading::Lexicon> lx = reading::loadLexicon(QUELMO_BINARY_DIR "/run");
  return *lx;
}

// The running words of the corpus file, one sentence a line, or "" when it is not there.
std::string corpusText() {
  std::ifstream in(QUELMO_SOURCE_DIR "/../shared/corpora/evalatin2020/Caesar_BellumGallicum.conllu");
  std::string line, text;
  while (std::getline(in, line)) {
    if (line.rfind("# text = ", 0) == 0) text += line.substr(9) + ".\n";
  }
  return text;
}

const std::string& text() {
  static const std::string t = [] {
    std::string s = corpusText();
    if (s.empty()) {
      const std::string page =
          "Gallia est omnis divisa in partes tres, quarum unam incolunt Belgae, aliam Aquitani, tertiam qui "
          "ipsorum lingua Celtae, nostra Galli appellantur. Hi omnes lingua, institutis, legibus inter se "
          "differunt. Gallos ab Aquitanis Garumna flumen, a Belgis Matrona et Sequana dividit. Horum omnium "
          "fortissimi sunt Belgae, propterea quod a cultu atque humanitate provinciae longissime absunt. "
          "Quo usque tandem abutere, Catilina, patientia nostra? Arma virumque cano, Troiae qui primus ab oris "
          "Italiam fato profugus Laviniaque venit litora.\n";
      while (s.size() < 1500000) s += page;
    }
    return s;
  }();
  return t;
}

void ReadText(benchmark::State& state) {
  const reading::Reader reader(lexicon(), reading::Model::builtin());
  std::size_t words = 0;
  for (auto _ : state) {
    const auto read = reader.readText(text());
    words = read.size();
    benchmark::DoNotOptimize(read.data());
  }
  state.counters["words"] = static_cast<double>(words);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words));
}
BENCHMARK(ReadText)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Words of a page of Caesar and Cicero, forms and headwords mixed, and a miss.
const std::vector<std::string> kWords = {
    "partes", "amavit", "iussit", "urbium", "iam", "virtusque", "Gallia", "divisa", "incolunt",
    "lingua", "institutis", "legibus", "differunt", "fortissimi", "proximique", "bellum", "gerunt",
    "quousque", "abutere", "patientia", "nostra", "est", "in", "quae", "cum", "xyzzyq"};

void ChooseOneWord(benchmark::State& state) {
  const reading::Reader reader(lexicon(), reading::Model::builtin());
  for (auto _ : state)
    for (const auto& w : kWords) benchmark::DoNotOptimize(reader.readWord(w).candidates.size());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kWords.size()));
}
BENCHMARK(ChooseOneWord)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The rows of the Russian key search for "и", as the main window lists them.
void RankRussianRows(benchmark::State& state) {
  data::Query q;
  q.setDirectory(QUELMO_BINARY_DIR "/run");
  const std::string cond = "UPPER(rus) LIKE UPPER(\"\xE8%\") OR UPPER(rus) LIKE UPPER(\"%,\xE8%\") OR UPPER(rus) LIKE UPPER(\"%, \xE8%\")";
  q.addLine("SELECT rus,lat FROM ruslat.dbf WHERE " + cond + " UNION SELECT rus,lat FROM ruslatx.dbf WHERE " + cond +
            " ORDER BY rus");
  q.open();
  std::vector<std::string> russian, latin;
  for (int row = 0; row < q.recordCount(); ++row) {
    russian.push_back(q.text(row, 0));
    latin.push_back(q.text(row, 1));
  }
  const reading::Model& model = reading::Model::builtin();
  for (auto _ : state) benchmark::DoNotOptimize(reading::rankRussianRows(russian, latin, {"\xE8"}, model).best);
  state.counters["rows"] = static_cast<double>(russian.size());
}
BENCHMARK(RankRussianRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
