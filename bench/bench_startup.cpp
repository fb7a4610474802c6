// The program's start as a user waits for it, set against a yardstick: the
// real `quelmo` and `startup_reference` (a Qt window of our own showing a
// two-column table, nothing else) are started in turn as child processes, in
// one run, on Qt's offscreen platform. Each is started with --start-time and
// writes the monotonic clock once its listing has painted; the time counted is
// from just before the process is created to that moment.
//
//  Startup/Shipped_bases   the tables the build makes from bases/ (build/run)
//  Startup/Rows_100000     a generated dictionary of 100,000 rows, the shipped
//                          proverbs and small additional tables
//
// Counters: ref_ms and quelmo_ms (medians), ratio (quelmo / reference, of
// the medians), and peak_over_disk: the peak resident set of quelmo less that
// of the yardstick, over the size of the four tables on disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;
};

double monotonicNow() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Starts `program --start-time` in `folder` and waits for its end.
Run runOnce(const std::string& program, const std::string& folder) {
  Run run;
  int out[2];
  if (::pipe(out) != 0) return run;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "QT_QPA_FONTDIR=", 15) != 0)
      env.emplace_back(*e);
  }
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  env.emplace_back("QT_QPA_FONTDIR=/usr/share/fonts/truetype");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg = "--start-time";
  std::string name = program;
  char* argv[] = {name.data(), arg.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const double started = monotonicNow();
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    return run;
  }
  std::string printed;
  char buf[256];
  ssize_t n;
  while ((n = ::read(out[0], buf, sizeof buf)) > 0) printed.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !printed.empty();
  if (run.ok) run.seconds = std::strtod(printed.c_str(), nullptr) - started;
  run.peakKb = usage.ru_maxrss;
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void setAge(const std::string& path, int secondsAgo) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= secondsAgo;
  times[1] = times[0];
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

using Row = std::pair<std::string, std::string>;

// A FoxPro 2.x table with the character columns LAT and RUS, as the build writes it.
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
}

std::string syllables(std::mt19937& rng, const std::vector<std::string>& pieces) {
  std::string w;
  int n = 2 + static_cast<int>(rng() % 3);
  for (int i = 0; i < n; ++i) w += pieces[rng() % pieces.size()];
  return w;
}

const char* const kTables[] = {"ruslat.dbf", "ruslatx.dbf", "proverb.dbf", "proverbx.dbf"};

// A working folder: the shipped tables, or a generated dictionary of `rows`.
class Folder {
 public:
  explicit Folder(int rows) {
    const QString shipped = QStringLiteral(QUELMO_BINARY_DIR "/run/");
    for (const char* name : kTables) QFile::copy(shipped + name, dir_.filePath(name));
    if (rows > 0) {
      std::mt19937 rng(20261213);
      const std::vector<std::string> latin = {"a",  "ae", "ba", "ce", "di", "fo", "gu", "la", "me", "ni",
                                              "mo", "pu", "ra", "se", "ti", "vo", "qua", "stu", "tri", "um"};
      const std::vector<std::string> russian = {"\xE1\xE0", "\xE2\xEE", "\xE4\xE5", "\xEB\xE8", "\xEC\xF3",
                                                "\xED\xE0", "\xEF\xEE", "\xF0\xE5", "\xF1\xE8", "\xF2\xEE"};
      const char* endings[] = {"a, ae, f", "us, i, m", "um, i, n", "o, avi, atum, are"};
      std::vector<Row> dictionary;
      dictionary.reserve(static_cast<size_t>(rows));
      while (static_cast<int>(dictionary.size()) < rows)
        dictionary.push_back({syllables(rng, latin) + endings[rng() % 4],
                              syllables(rng, russian) + ", " + syllables(rng, russian)});
      writeDbf(dir_.filePath("ruslat.dbf").toStdString(), 45, 35, dictionary);
      writeDbf(dir_.filePath("ruslatx.dbf").toStdString(), 45, 35, {dictionary[5]});
    }
    for (const char* name : kTables) {
      const std::string path = dir_.filePath(name).toStdString();
      setAge(path, 3600);
      struct stat st {};
      if (::stat(path.c_str(), &st) == 0) bytes_ += static_cast<double>(st.st_size);
    }
  }
  std::string path() const { return dir_.path().toStdString(); }
  double bytes() const { return bytes_; }
  bool complete() const {
    for (const char* name : kTables) {
      if (!QFile::exists(dir_.filePath(name))) return false;
    }
    return true;
  }

 private:
  QTemporaryDir dir_;
  double bytes_ = 0;
};

void startup(benchmark::State& state, int rows) {
  Folder folder(rows);
  if (!folder.complete()) {
    state.SkipWithError("build the tables first (target bases)");
    return;
  }
  const std::string quelmo = QUELMO_BINARY_DIR "/app/quelmo";
  const std::string reference = QUELMO_BINARY_DIR "/bench/startup_reference";
  std::vector<double> refTimes, quelmoTimes;
  std::vector<double> refPeak, quelmoPeak;
  // One start of each before timing: the files and libraries in the page cache.
  runOnce(reference, folder.path());
  runOnce(quelmo, folder.path());
  for (auto _ : state) {
    Run ref = runOnce(reference, folder.path());
    Run run = runOnce(quelmo, folder.path());
    if (!ref.ok || !run.ok) {
      state.SkipWithError("a program did not report its first paint");
      return;
    }
    state.SetIterationTime(run.seconds);
    refTimes.push_back(ref.seconds);
    quelmoTimes.push_back(run.seconds);
    refPeak.push_back(static_cast<double>(ref.peakKb));
    quelmoPeak.push_back(static_cast<double>(run.peakKb));
  }
  const double ref = median(refTimes), own = median(quelmoTimes);
  state.counters["ref_ms"] = ref * 1e3;
  state.counters["quelmo_ms"] = own * 1e3;
  state.counters["ratio"] = ref > 0 ? own / ref : 0;
  state.counters["peak_over_disk"] = (median(quelmoPeak) - median(refPeak)) * 1024.0 / folder.bytes();
  state.counters["disk_MB"] = folder.bytes() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Startup/Shipped_bases", startup, 0)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
  benchmark::RegisterBenchmark("Startup/Rows_100000", startup, 100000)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
