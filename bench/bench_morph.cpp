// The word-form analyser on the shipped dictionary: building its index from
// every entry (time, and the heap it keeps), and as the main window does it on
// first use, from the tables; analysing one word; laying out one paradigm; and
// what the fallback of the main window adds to a key search that listed
// nothing (the analysis and the listing of the entries it names, over the
// built tables in build/run, the index already made).
//
// Run: bench_morph; each benchmark reports the median of 5 repetitions.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/query.h"
#include "morph/analyser.h"
#include "morph/lookup.h"
#include "search/query_compose.h"
#include "windows/word_forms.h"

namespace {

std::vector<std::string> dictionaryValues() {
  std::vector<std::string> values;
  std::ifstream in(QUELMO_SOURCE_DIR "/bases/ruslat.txt");
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (tab != std::string::npos) values.push_back(line.substr(0, tab));
  }
  return values;
}

const std::vector<std::string>& values() {
  static const std::vector<std::string> v = dictionaryValues();
  return v;
}

const quelmo::morph::Analyser& shared() {
  static const auto a = [] {
    auto made = std::make_unique<quelmo::morph::Analyser>();
    for (const auto& v : values()) made->add(v);
    return made;
  }();
  return *a;
}

// Words of a page of Caesar and Cicero, forms and headwords mixed, and a miss.
const std::vector<std::string> kWords = {
    "partes", "amavit", "iussit", "urbium", "iam", "virtusque", "Gallia", "divisa", "incolunt",
    "lingua", "institutis", "legibus", "differunt", "fortissimi", "proximique", "bellum", "gerunt",
    "quousque", "abutere", "patientia", "nostra", "xyzzyq"};

void IndexBuild(benchmark::State& state) {
  const auto& v = values();
  for (auto _ : state) {
    quelmo::morph::Analyser a;
    for (const auto& value : v) a.add(value);
    benchmark::DoNotOptimize(a.size());
  }
  // The heap the index keeps, measured once outside the timing.
  const std::size_t before = mallinfo2().uordblks;
  auto kept = std::make_unique<quelmo::morph::Analyser>();
  for (const auto& value : v) kept->add(value);
  const std::size_t after = mallinfo2().uordblks;
  state.counters["entries"] = static_cast<double>(v.size());
  state.counters["heap_MB"] = static_cast<double>(after - before) / (1024.0 * 1024.0);
}
BENCHMARK(IndexBuild)->Name("Morph/Index_build")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The main window's first fallback: the index made from the two tables
// (read through the engine, whose cache already holds them).
void FirstUse(benchmark::State& state) {
  const std::string dir = QUELMO_BINARY_DIR "/run";
  for (auto _ : state) {
    quelmo::windows::WordFormIndex index;
    benchmark::DoNotOptimize(index.analyser(dir).size());
  }
}
BENCHMARK(FirstUse)->Name("Morph/Index_from_the_tables")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void AnalyseWord(benchmark::State& state) {
  const auto& a = shared();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.analyse(kWords[i]));
    i = (i + 1) % kWords.size();
  }
}
BENCHMARK(AnalyseWord)->Name("Morph/Analyse_one_word")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void Paradigm(benchmark::State& state) {
  const auto& a = shared();
  std::vector<std::size_t> entries;
  for (std::size_t e = 0; e < a.size() && entries.size() < 200; ++e)
    if (a.inflects(e) && e % 37 == 0) entries.push_back(e);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(quelmo::morph::renderParadigm(a.paradigm(entries[i])));
    i = (i + 1) % entries.size();
  }
}
BENCHMARK(Paradigm)->Name("Morph/Paradigm_one_entry")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void Fallback(benchmark::State& state) {
  const auto& a = shared();
  const std::string dir = QUELMO_BINARY_DIR "/run";
  std::size_t i = 0;
  for (auto _ : state) {
    const auto found = quelmo::morph::lookUpForm(a, kWords[i]);
    const auto q = quelmo::search::ComposeEntryListing(found.values, "ruslat");
    if (!q.lines.empty()) {
      quelmo::data::Query query;
      query.setDirectory(dir);
      for (const auto& line : q.lines) query.addLine(line);
      query.open();
      for (int r = 0; r < query.recordCount(); ++r) benchmark::DoNotOptimize(query.text(r, 0));
    }
    i = (i + 1) % kWords.size();
  }
}
BENCHMARK(Fallback)->Name("Morph/Fallback_added_to_a_key_search")->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
