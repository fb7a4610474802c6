// The program's start and a key search as the user sees them, over a
// generated dictionary of 100,000 rows.
//
//  GUI/Start_windows_and_first_listing  in process: the application object
//      creates all windows (the main window opens its query on the whole
//      dictionary and its proverbs table, the editor its table), the main
//      window is shown and its first paint done; then the windows are
//      destroyed again. The tables get a new file time before each run, so
//      they are read from disk as at the program's start.
//  GUI/Process_start_to_failed_start   the real program as a child process,
//      from its start to its end: Qt's start, the fonts, the splash window,
//      the main window's whole-dictionary listing; proverb.dbf is left out of
//      that folder, so the start stops right after the listing and the
//      program ends with status 1 (the program has no option to quit).
//  GUI/Enter_to_listing/<phrase>        in process: Enter in the key phrase
//      line, until the grid and panel 0 show the new list (the handler runs
//      the query on the GUI thread) and the window is painted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "windows/application.h"
#include "windows/fonts.h"
#include "windows/main.h"
#include "windows/status_bar.h"

using quelmo::windows::TApplication;

namespace {

using Row = std::pair<std::string, std::string>;

constexpr int kDictionaryRows = 100000;

// Gives a file a time `secondsAgo` back: written long ago, as the program's
// tables are (the engine reads a file written in the last seconds again at
// every query, and a file with a new time again once).
void setAge(const std::string& path, int secondsAgo) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= secondsAgo;
  times[1] = times[0];
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A FoxPro 2.x table with the character columns LAT and RUS, written in one go.
void writeDbf(const std::string& path, int latWidth, int rusWidth, const std::vector<Row>& rows) {
  const int recordLength = 1 + latWidth + rusWidth;
  const int headerLength = 32 + 2 * 32 + 1;
  std::string out(static_cast<size_t>(headerLength), '\0');
  auto le = [&out](size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  out[0] = 0x03;
  out[1] = 126;
  out[2] = 1;
  out[3] = 1;
  le(4, static_cast<std::uint32_t>(rows.size()), 4);
  le(8, static_cast<std::uint32_t>(headerLength), 2);
  le(10, static_cast<std::uint32_t>(recordLength), 2);
  out[29] = static_cast<char>(0xC9);
  const std::pair<const char*, int> columns[] = {{"LAT", latWidth}, {"RUS", rusWidth}};
  int offset = 1;
  for (size_t i = 0; i < 2; ++i) {
    size_t at = 32 + 32 * i;
    std::memcpy(&out[at], columns[i].first, 3);
    out[at + 11] = 'C';
    le(at + 12, static_cast<std::uint32_t>(offset), 4);
    out[at + 16] = static_cast<char>(columns[i].second);
    offset += columns[i].second;
  }
  out[static_cast<size_t>(headerLength) - 1] = 0x0D;
  for (const auto& row : rows) {
    out.push_back(' ');
    std::string lat = row.first.substr(0, static_cast<size_t>(latWidth));
    lat.resize(static_cast<size_t>(latWidth), ' ');
    std::string rus = row.second.substr(0, static_cast<size_t>(rusWidth));
    rus.resize(static_cast<size_t>(rusWidth), ' ');
    out += lat + rus;
  }
  out.push_back(0x1A);
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(out.data(), std::streamsize(out.size()));
  setAge(path, 3600);
}

std::string latinWord(std::mt19937& rng) {
  static const char* kSyllables[] = {"a",  "ae", "ba", "ce", "di", "fo", "gu", "la", "me", "ni",
                                     "mo", "pu", "ra", "se", "ti", "vo", "qua", "stu", "tri", "um"};
  std::string w;
  int n = 2 + static_cast<int>(rng() % 3);
  for (int i = 0; i < n; ++i) w += kSyllables[rng() % 20];
  return w;
}

std::string russianWord(std::mt19937& rng) {
  // Windows-1251 syllables: consonant 0xE1..0xF9 and vowel a/e/i/o/u.
  static const unsigned char kVowels[] = {0xE0, 0xE5, 0xE8, 0xEE, 0xF3};
  std::string w;
  int n = 2 + static_cast<int>(rng() % 3);
  for (int i = 0; i < n; ++i) {
    w.push_back(static_cast<char>(0xE1 + rng() % 24));
    w.push_back(static_cast<char>(kVowels[rng() % 5]));
  }
  return w;
}

class Folder {
 public:
  Folder() {
    std::mt19937 rng(20261212);
    std::vector<Row> dictionary;
    dictionary.reserve(kDictionaryRows);
    dictionary.push_back({"amo, avi, atum, are", "\xEB\xFE\xE1\xE8\xF2\xFC"});
    static const char* kEndings[] = {"a, ae, f", "us, i, m", "um, i, n", "o, avi, atum, are"};
    while (dictionary.size() < kDictionaryRows)
      dictionary.push_back({latinWord(rng) + kEndings[rng() % 4], russianWord(rng) + ", " + russianWord(rng)});
    std::vector<Row> proverbs;
    for (int i = 0; i < 2000; ++i)
      proverbs.push_back({latinWord(rng) + " " + latinWord(rng) + " " + latinWord(rng),
                          russianWord(rng) + " " + russianWord(rng)});
    const std::string dir = dir_.path().toStdString() + "/";
    writeDbf(dir + "ruslat.dbf", 45, 35, dictionary);
    writeDbf(dir + "ruslatx.dbf", 45, 35, {dictionary[5], {"rosa, ae, f", "\xF0\xEE\xE7\xE0"}});
    writeDbf(dir + "proverb.dbf", 120, 120, proverbs);
    writeDbf(dir + "proverbx.dbf", 120, 120, {});
    QDir::setCurrent(dir_.path());
  }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

Folder* gFolder = nullptr;

void startWindows(benchmark::State& state) {
  auto* app = static_cast<TApplication*>(qApp);
  int age = 3600;
  for (auto _ : state) {
    // A new time for every table: the windows read them from disk again, as
    // at the program's start.
    ++age;
    for (const char* name : {"ruslat.dbf", "ruslatx.dbf", "proverb.dbf", "proverbx.dbf"})
      setAge((gFolder->path() + "/" + name).toStdString(), age);
    QElapsedTimer clock;
    clock.start();
    app->createWindows();
    F_main->show();
    F_main->repaint();
    QCoreApplication::processEvents();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    TApplication::destroyWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void processStart(benchmark::State& state) {
  // A folder like the bench's, without the proverbs table.
  QTemporaryDir dir;
  for (const char* name : {"ruslat.dbf", "ruslatx.dbf", "proverbx.dbf"})
    QFile::copy(gFolder->path() + "/" + name, dir.filePath(name));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  for (auto _ : state) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(QUELMO_BINARY_DIR "/app/quelmo"), {});
    process.waitForFinished(60000);
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    if (process.exitCode() != 1) state.SkipWithError("the program did not stop at the missing table");
  }
}

void enterToListing(benchmark::State& state, const char* phrase) {
  auto* app = static_cast<TApplication*>(qApp);
  app->createWindows();
  F_main->show();
  if (!QTest::qWaitForWindowExposed(F_main)) state.SkipWithError("the main window was not shown");
  F_main->E_str->setText(QString::fromUtf8(phrase));
  int found = 0;
  for (auto _ : state) {
    F_main->E_str->setFocus();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(F_main->E_str, Qt::Key_Return);
    F_main->repaint();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    found = F_main->Query->recordCount();
  }
  state.counters["rows"] = found;
  TApplication::destroyWindows();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  quelmo::windows::installFontSubstitutions();
  Folder folder;
  gFolder = &folder;

  benchmark::RegisterBenchmark("GUI/Start_windows_and_first_listing", startWindows)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)
      ->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("GUI/Process_start_to_failed_start", processStart)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
      ->ReportAggregatesOnly(true);
  for (const char* phrase : {"amo", "lamo*", "\xD0\xBB\xD1\x8E\xD0\xB1\xD0\xB8\xD1\x82\xD1\x8C", "a*"}) {
    benchmark::RegisterBenchmark((std::string("GUI/Enter_to_listing/") + phrase).c_str(), enterToListing,
                                 phrase)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
