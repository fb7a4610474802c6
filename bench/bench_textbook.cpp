// The textbook window with all thirteen sections, as the user meets it.
//
//  Textbook/First_opening   building the window (thirteen panes filled with
//      their sections), showing it and painting it; the window is destroyed
//      again outside the timing.
//  Textbook/Later_opening   showing the hidden window again and painting it.
//  Textbook/Switch_section  choosing another section in the list until the
//      new pane is painted, through every section in turn.
//
// Before the benchmarks, a first opening in this fresh process is measured
// for its growth of the resident set (VmRSS before and after), which includes
// what the first use of the fixed-pitch font loads.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "windows/fonts.h"
#include "windows/tch.h"

namespace {

long residentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}

void showAndPaint(TF_tch* tch) {
  tch->show();
  tch->raise();
  tch->repaint();
  QCoreApplication::processEvents();
}

void First_opening(benchmark::State& state) {
  for (auto _ : state) {
    auto* tch = new TF_tch();
    showAndPaint(tch);
    state.PauseTiming();
    delete tch;
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(First_opening)->Name("Textbook/First_opening")->Unit(benchmark::kMillisecond);

void Later_opening(benchmark::State& state) {
  TF_tch tch;
  showAndPaint(&tch);
  for (auto _ : state) {
    state.PauseTiming();
    tch.hide();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    showAndPaint(&tch);
  }
}
BENCHMARK(Later_opening)->Name("Textbook/Later_opening")->Unit(benchmark::kMillisecond);

void Switch_section(benchmark::State& state) {
  TF_tch tch;
  showAndPaint(&tch);
  int n = 0;
  for (auto _ : state) {
    n = (n + 1) % quelmo::textbook::kSectionCount;
    tch.CB_select->setCurrentIndex(n);
    tch.CB_selectChange();
    tch.repaint();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(Switch_section)->Name("Textbook/Switch_section")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  quelmo::windows::installFontSubstitutions();

  const long before = residentKiB();
  {
    TF_tch tch;
    showAndPaint(&tch);
    std::printf("First opening: resident set grew by %.1f MB\n", (residentKiB() - before) / 1024.0);
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
