// Marking the long vowels of a Latin text (quelmo-find --macrons, the reading
// window): the whole dictionary as lexicon, the shipped reading model, and
// the running text of the hand-lemmatised corpora (their sentences as written).
// The target is at least 100,000 words a second; the counter "words" reports
// the rate.
//
// Run: bench_macrons; the benchmark reports the median of 5 repetitions.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "reading/lexicon.h"
#include "reading/macrons.h"
#include "reading/model.h"
#include "reading/reader.h"

namespace {

const quelmo::reading::Lexicon& lexicon() {
  static const auto made = [] {
    auto l = std::make_unique<quelmo::reading::Lexicon>();
    std::ifstream in(QUELMO_SOURCE_DIR "/bases/ruslat.txt");
    std::string line;
    while (std::getline(in, line)) {
      const auto tab = line.find('\t');
      if (tab != std::string::npos) l->add(line.substr(0, tab), line.substr(tab + 1));
    }
    return l;
  }();
  return *made;
}

// The sentences of the corpora, one a line, up to `limit` words.
std::string corpusText(std::size_t limit, std::size_t& words) {
  std::string text, line;
  words = 0;
  for (const char* name : {"la_proiel-ud-dev.conllu", "la_proiel-ud-test.conllu", "la_perseus-ud-train.conllu"}) {
    std::ifstream in(std::string(QUELMO_SOURCE_DIR "/../shared/corpora/") + name);
    while (std::getline(in, line) && words < limit) {
      if (line.rfind("# text = ", 0) == 0) {
        text += line.substr(9) + '\n';
        std::istringstream ws(line.substr(9));
        std::string w;
        while (ws >> w) ++words;
      }
    }
  }
  return text;
}

void MarkText(benchmark::State& state) {
  const quelmo::reading::Reader reader(lexicon(), quelmo::reading::Model::builtin());
  std::size_t words = 0;
  const std::string text = corpusText(static_cast<std::size_t>(state.range(0)), words);
  if (words == 0) {
    state.SkipWithError("no corpus text");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(quelmo::reading::markText(reader, quelmo::reading::Model::builtin(), text));
  state.counters["words"] = benchmark::Counter(static_cast<double>(words) * static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}
// A chapter and a book: the words met once cost most, so the short text is the harder one.
BENCHMARK(MarkText)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
