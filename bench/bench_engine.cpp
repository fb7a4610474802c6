// The query engine against SQLite on the same rows and the same query texts.
//
// Generates, in a temporary folder, a dictionary of 100,000 rows (Latin-like
// entries "word, genitive, gender" with Cyrillic Windows-1251 translations)
// with an additional table of 1,000 rows (half of them repeating main rows),
// and a proverbs base of 20,000 + 200 rows, as DBF files. Each query runs on
// our engine with a warm cache (the tables were loaded once, as in the program)
// and on an in-memory SQLite database holding the same rows, with a registered
// Windows-1251 UPPER, a LIKE with the same semantics, and a collation equal to
// ours, so both engines return the same rows. One more benchmark loads both
// dictionary tables cold and lists them.
//
// Before the benchmarks, a fresh child process measures the peak memory of the
// whole sorted listing (cold: loading the tables included) against the size of
// the two table files on disk.
//
// Run: bench_engine [--benchmark_filter=...]; each benchmark reports the
// median of 5 repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/collation.h"
#include "data/query_engine.h"
#include "data/sql_like.h"
#include "tests/win1251.h"

namespace {

using quelmo::data::collationCompare;
using quelmo::data::LikePattern;
using quelmo::data::runQuery;
using quelmo::data::toUpper;

using Row = std::pair<std::string, std::string>;

constexpr int kMainRows = 100'000;
constexpr int kExtraRows = 1'000;
constexpr int kProverbRows = 20'000;
constexpr int kProverbExtraRows = 200;
constexpr int kLatWidth = 45;
constexpr int kRusWidth = 35;
constexpr int kProverbLatWidth = 120;
constexpr int kProverbRusWidth = 120;

// UTF-8 Cyrillic in this file to Windows-1251.
std::string cp(const char* utf8) { return w1251(utf8); }

// --- Table files -----------------------------------------------------------

// A FoxPro 2.x table with character columns, written in one go (the engine's
// own writer syncs every record, which is right for the editor and far too slow
// for 100,000 rows).
void writeDbf(const std::string& path, const std::vector<std::pair<std::string, int>>& columns,
              const std::vector<Row>& rows) {
  int recordLength = 1;
  for (const auto& c : columns) recordLength += c.second;
  const int headerLength = 32 + 32 * static_cast<int>(columns.size()) + 1;
  std::string out(static_cast<size_t>(headerLength), '\0');
  out[0] = 0x03;
  out[1] = 126;  // 2026
  out[2] = 1;
  out[3] = 1;
  auto le32 = [&out](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto le16 = [&out](size_t at, unsigned v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
  };
  le32(4, static_cast<std::uint32_t>(rows.size()));
  le16(8, static_cast<unsigned>(headerLength));
  le16(10, static_cast<unsigned>(recordLength));
  out[29] = static_cast<char>(0xC9);  // code page: Windows-1251
  int offset = 1;
  for (size_t i = 0; i < columns.size(); ++i) {
    size_t at = 32 + 32 * i;
    std::memcpy(&out[at], columns[i].first.data(), columns[i].first.size());
    out[at + 11] = 'C';
    le32(at + 12, static_cast<std::uint32_t>(offset));
    out[at + 16] = static_cast<char>(columns[i].second);
    offset += columns[i].second;
  }
  out[static_cast<size_t>(headerLength) - 1] = 0x0D;
  out.reserve(out.size() + rows.size() * static_cast<size_t>(recordLength) + 1);
  for (const auto& row : rows) {
    out.push_back(' ');
    const std::string* values[2] = {&row.first, &row.second};
    for (size_t i = 0; i < columns.size(); ++i) {
      std::string value = values[i]->substr(0, static_cast<size_t>(columns[i].second));
      value.resize(static_cast<size_t>(columns[i].second), ' ');
      out += value;
    }
  }
  out.push_back(0x1A);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

// Sets a file's times `secondsAgo` back: tables that were written long ago, as
// the program's are (the engine reloads a file written in the last seconds).
void setAge(const std::string& path, int secondsAgo) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= secondsAgo;
  times[1] = times[0];
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) throw std::runtime_error("cannot touch " + path);
}

// --- Generated content -----------------------------------------------------

class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::string latinWord() {
    static const char* kConsonants[] = {"b", "c", "d", "f", "g", "l", "m", "n", "p", "r", "s", "t", "v", "qu", "st", "tr"};
    static const char* kVowels[] = {"a", "e", "i", "o", "u", "ae"};
    std::string word;
    int syllables = 2 + pick(3);
    for (int i = 0; i < syllables; ++i) {
      if (i > 0 || pick(4) != 0) word += kConsonants[pick(16)];
      word += kVowels[pick(6)];
    }
    return word;
  }

  std::string latinEntry() {
    std::string stem = latinWord();
    std::string entry;
    switch (pick(6)) {
      case 0: entry = stem + "a, ae, f"; break;
      case 1: entry = stem + "us, i, m"; break;
      case 2: entry = stem + "um, i, n"; break;
      case 3: entry = stem + "o, avi, atum, are"; break;
      case 4: entry = stem + "us, a, um"; break;
      default: entry = stem + "or, oris, m"; break;
    }
    if (pick(20) == 0) entry[0] = static_cast<char>(entry[0] - 'a' + 'A');
    return entry;
  }

  std::string russianWord() {
    static const std::vector<std::string> kConsonants = split(cp("б в г д ж з к л м н п р с т ф х ц ч ш щ"));
    static const std::vector<std::string> kVowels = split(cp("а е и о у ы э ю я ё"));
    std::string word;
    int syllables = 2 + pick(3);
    for (int i = 0; i < syllables; ++i) {
      word += kConsonants[static_cast<size_t>(pick(static_cast<int>(kConsonants.size())))];
      word += kVowels[static_cast<size_t>(pick(static_cast<int>(kVowels.size())))];
    }
    if (pick(3) == 0) word += cp("ть");
    return word;
  }

  std::string russianEntry() {
    std::string entry = russianWord();
    int more = pick(3);
    for (int i = 0; i < more; ++i) entry += ", " + russianWord();
    if (entry.size() > static_cast<size_t>(kRusWidth)) entry.resize(static_cast<size_t>(kRusWidth));
    while (!entry.empty() && (entry.back() == ' ' || entry.back() == ',')) entry.pop_back();
    return entry;
  }

  std::string sentence(bool latin, int words) {
    std::string text;
    for (int i = 0; i < words; ++i) {
      if (i > 0) text += ' ';
      text += latin ? latinWord() : russianWord();
    }
    text[0] = latin ? static_cast<char>(text[0] - 'a' + 'A') : toUpper(text[0]);
    return text;
  }

 private:
  static std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
      size_t end = s.find(' ', start);
      if (end == std::string::npos) end = s.size();
      out.push_back(s.substr(start, end - start));
      start = end + 1;
    }
    return out;
  }
  std::mt19937 rng_;
};

struct Bases {
  std::vector<Row> ruslat, ruslatx, proverb, proverbx;
};

Bases generate() {
  Generator g(20260101);
  Bases b;
  b.ruslat.reserve(kMainRows);
  // A few real entries the searches look for.
  b.ruslat.push_back({"amo, avi, atum, are", cp("любить")});
  b.ruslat.push_back({"laudo", cp("хвалю")});
  b.ruslat.push_back({"video", cp("вижу")});
  b.ruslat.push_back({"amor, oris, m", cp("любовь")});
  while (b.ruslat.size() < static_cast<size_t>(kMainRows)) b.ruslat.push_back({g.latinEntry(), g.russianEntry()});
  for (int i = 0; i < kExtraRows; ++i) {
    if (i % 2 == 0) b.ruslatx.push_back(b.ruslat[static_cast<size_t>(g.pick(kMainRows))]);
    else b.ruslatx.push_back({g.latinEntry(), g.russianEntry()});
  }
  b.ruslatx.push_back({"amo, avi, atum, are", cp("любить")});

  const std::string love = cp("любовь");
  for (int i = 0; i < kProverbRows; ++i) {
    std::string lat = g.sentence(true, 3 + g.pick(6));
    std::string rus = g.sentence(false, 3 + g.pick(6));
    if (i % 100 == 0) lat = "Amor " + g.sentence(true, 2) + " vincit " + g.latinWord();
    if (i % 50 == 0) rus += " " + love;
    b.proverb.push_back({lat, rus});
  }
  for (int i = 0; i < kProverbExtraRows; ++i) {
    if (i % 2 == 0) b.proverbx.push_back(b.proverb[static_cast<size_t>(g.pick(kProverbRows))]);
    else b.proverbx.push_back({g.sentence(true, 4), g.sentence(false, 4) + " " + love});
  }
  return b;
}

std::string gDir;
std::uintmax_t gDictionaryDiskBytes = 0;

void writeBases(const Bases& b) {
  const std::vector<std::pair<std::string, int>> dictionary = {{"LAT", kLatWidth}, {"RUS", kRusWidth}};
  const std::vector<std::pair<std::string, int>> proverbs = {{"LAT", kProverbLatWidth}, {"RUS", kProverbRusWidth}};
  writeDbf(gDir + "/ruslat.dbf", dictionary, b.ruslat);
  writeDbf(gDir + "/ruslatx.dbf", dictionary, b.ruslatx);
  writeDbf(gDir + "/proverb.dbf", proverbs, b.proverb);
  writeDbf(gDir + "/proverbx.dbf", proverbs, b.proverbx);
  for (const char* f : {"ruslat.dbf", "ruslatx.dbf", "proverb.dbf", "proverbx.dbf"}) setAge(gDir + "/" + f, 3600);
  gDictionaryDiskBytes = std::filesystem::file_size(gDir + "/ruslat.dbf") + std::filesystem::file_size(gDir + "/ruslatx.dbf");
}

// --- The queries -----------------------------------------------------------

struct NamedQuery {
  const char* name;
  std::string sql;  // as the program composes it: double-quoted literals, CR LF after each line
};

std::string lines(std::initializer_list<std::string> list) {
  std::string text;
  for (const auto& line : list) text += line + "\r\n";
  return text;
}

std::string formA(const std::string& k, const std::string& p, const std::string& t) {
  std::string m = "UPPER(" + k + ") LIKE UPPER(\"" + t + "\") OR UPPER(" + k + ") LIKE UPPER(\"%," + t + "\") OR UPPER(" +
                  k + ") LIKE UPPER(\"%, " + t + "\")";
  return lines({"SELECT " + k + "," + p + " FROM ruslat.dbf WHERE " + m + " UNION SELECT " + k + "," + p +
                " FROM ruslatx.dbf WHERE " + m + " ORDER BY " + k});
}

std::string formB(const std::string& k, const std::string& p, const std::vector<std::string>& words) {
  std::string m;
  for (const auto& w : words) m += (m.empty() ? "" : " OR ") + ("UPPER(" + k + ") LIKE UPPER(\"" + w + "\")");
  return lines({"SELECT " + k + "," + p + " FROM ruslat.dbf WHERE " + m + " UNION SELECT " + k + "," + p +
                " FROM ruslatx.dbf WHERE " + m + " ORDER BY " + k});
}

std::string formCD(const std::string& k, const std::string& p, const std::string& pattern) {
  std::string m = "UPPER(" + k + ") LIKE UPPER(\"" + pattern + "\")";
  return lines({"SELECT " + k + "," + p + " FROM proverb.dbf WHERE " + m + " UNION SELECT " + k + "," + p +
                " FROM proverbx.dbf WHERE " + m + " ORDER BY " + k});
}

const std::vector<NamedQuery>& queries() {
  static const std::vector<NamedQuery> q = {
      {"A_lat_amo", formA("lat", "rus", "amo%")},
      {"B_lat_laudo_video", formB("lat", "rus", {"laudo", "video"})},
      {"A_rus_lyubit", formA("rus", "lat", cp("любить%"))},
      {"B_rus_amo_lyubit", formB("rus", "lat", {"amo", cp("любить")})},
      {"C_rus_lyubov", formCD("rus", "lat", cp("%любовь%"))},
      {"D_lat_amor_vincit", formCD("lat", "rus", "amor%vincit%")},
      {"LatFilter_B", lines({"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\")",
                             " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"B%\")", " ORDER BY lat"})},
      {"Listing_ruslat", lines({"SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat"})},
  };
  return q;
}

// The same text for SQLite: single quotes for the literals.
std::string forSqlite(std::string sql) {
  for (char& c : sql) {
    if (c == '"') c = '\'';
  }
  return sql;
}

// --- SQLite ----------------------------------------------------------------

void sqliteUpper(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  int size = sqlite3_value_bytes(argv[0]);
  std::string upper = toUpper(std::string_view(text, static_cast<size_t>(size)));
  sqlite3_result_text(context, upper.data(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
}

// like(pattern, value) with our byte semantics; the compiled pattern is kept
// across rows as SQLite's auxiliary data of the constant argument.
void sqliteLike(sqlite3_context* context, int, sqlite3_value** argv) {
  const auto* v = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
  std::string_view value(v ? v : "", static_cast<size_t>(sqlite3_value_bytes(argv[1])));
  if (auto* cached = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0))) {
    sqlite3_result_int(context, cached->matches(value));
    return;
  }
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  auto* pattern = new LikePattern(std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(argv[0]))));
  sqlite3_result_int(context, pattern->matches(value));
  // May free the pattern at once: nothing uses it after this call.
  sqlite3_set_auxdata(context, 0, pattern, [](void* d) { delete static_cast<LikePattern*>(d); });
}

int sqliteCollation(void*, int na, const void* a, int nb, const void* b) {
  return collationCompare(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                          std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

sqlite3* gDb = nullptr;

void buildSqlite(const Bases& b) {
  check(sqlite3_open(":memory:", &gDb), gDb, "open");
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  check(sqlite3_create_function(gDb, "upper", 1, flags, nullptr, sqliteUpper, nullptr, nullptr), gDb, "upper");
  check(sqlite3_create_function(gDb, "like", 2, flags, nullptr, sqliteLike, nullptr, nullptr), gDb, "like");
  check(sqlite3_create_collation(gDb, "DICT", SQLITE_UTF8, nullptr, sqliteCollation), gDb, "collation");
  // "FROM ruslat.dbf" names the table "dbf" of the database "ruslat".
  const std::pair<const char*, const std::vector<Row>*> tables[] = {
      {"ruslat", &b.ruslat}, {"ruslatx", &b.ruslatx}, {"proverb", &b.proverb}, {"proverbx", &b.proverbx}};
  check(sqlite3_exec(gDb, "BEGIN", nullptr, nullptr, nullptr), gDb, "begin");
  for (const auto& [name, rows] : tables) {
    std::string ddl = std::string("ATTACH ':memory:' AS ") + name + "; CREATE TABLE " + name +
                      ".dbf(lat TEXT COLLATE DICT, rus TEXT COLLATE DICT);";
    check(sqlite3_exec(gDb, ddl.c_str(), nullptr, nullptr, nullptr), gDb, "create");
  }
  check(sqlite3_exec(gDb, "COMMIT", nullptr, nullptr, nullptr), gDb, "commit");
  check(sqlite3_exec(gDb, "BEGIN", nullptr, nullptr, nullptr), gDb, "begin");
  for (const auto& [name, rows] : tables) {
    sqlite3_stmt* insert = nullptr;
    std::string sql = std::string("INSERT INTO ") + name + ".dbf VALUES (?, ?)";
    check(sqlite3_prepare_v2(gDb, sql.c_str(), -1, &insert, nullptr), gDb, "prepare insert");
    for (const auto& row : *rows) {
      std::string lat = row.first, rus = row.second;
      // As the engine sees them: without padding, cut to the column width.
      sqlite3_bind_text(insert, 1, lat.data(), static_cast<int>(lat.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, rus.data(), static_cast<int>(rus.size()), SQLITE_TRANSIENT);
      check(sqlite3_step(insert), gDb, "insert");
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  check(sqlite3_exec(gDb, "COMMIT", nullptr, nullptr, nullptr), gDb, "commit");
}

// Runs the text and reads every value of every row, as a grid showing the
// result would; returns the row count.
int runSqlite(sqlite3_stmt* statement) {
  int rows = 0;
  size_t bytes = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    ++rows;
    bytes += static_cast<size_t>(sqlite3_column_bytes(statement, 0)) + static_cast<size_t>(sqlite3_column_bytes(statement, 1));
    benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
    benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
  }
  sqlite3_reset(statement);
  benchmark::DoNotOptimize(bytes);
  return rows;
}

int runEngine(const std::string& sql) {
  auto result = runQuery(sql, gDir);
  size_t bytes = 0;
  for (int r = 0; r < result->rowCount(); ++r) bytes += result->value(r, 0).size() + result->value(r, 1).size();
  benchmark::DoNotOptimize(bytes);
  return result->rowCount();
}

void benchEngine(benchmark::State& state, const NamedQuery* query) {
  int rows = runEngine(query->sql);  // warm: the tables are loaded and their orders built
  for (auto _ : state) rows = runEngine(query->sql);
  state.counters["rows"] = rows;
}

void benchSqlite(benchmark::State& state, const NamedQuery* query) {
  sqlite3_stmt* statement = nullptr;
  std::string sql = forSqlite(query->sql);
  check(sqlite3_prepare_v2(gDb, sql.c_str(), -1, &statement, nullptr), gDb, "prepare");
  int rows = 0;
  for (auto _ : state) {
    // Preparing is part of running a text, as for the engine.
    sqlite3_finalize(statement);
    check(sqlite3_prepare_v2(gDb, sql.c_str(), -1, &statement, nullptr), gDb, "prepare");
    rows = runSqlite(statement);
  }
  sqlite3_finalize(statement);
  state.counters["rows"] = rows;
}

// Loading both dictionary tables from disk and listing them: every iteration
// gives the files a new time, so the cache reads them again.
void benchEngineCold(benchmark::State& state) {
  const std::string& sql = queries().back().sql;
  int age = 7200;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setAge(gDir + "/ruslat.dbf", ++age);
    setAge(gDir + "/ruslatx.dbf", age);
    state.ResumeTiming();
    rows = runEngine(sql);
  }
  state.counters["rows"] = rows;
}

// --- Memory ----------------------------------------------------------------

long statusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
  }
  return -1;
}

// In the child: load and list, report the peak growth of the resident set.
int memoryProbe(const std::string& dir) {
  gDir = dir;
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak (VmHWM) to the current size
  long before = statusKb("VmRSS:");
  int rows = 0;
  {
    auto result = runQuery(queries().back().sql, gDir);
    rows = result->rowCount();
    long held = statusKb("VmRSS:");
    long peak = statusKb("VmHWM:");
    std::printf("%d %ld %ld\n", rows, (peak - before) * 1024, (held - before) * 1024);
  }
  return 0;
}

void measureMemory(const char* self) {
  int out[2];
  if (pipe(out) != 0) return;
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl("/proc/self/exe", self, "--memory-probe", gDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char buffer[256] = {};
  ssize_t n = read(out[0], buffer, sizeof buffer - 1);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  int rows = 0;
  long peak = 0, held = 0;
  if (n <= 0 || std::sscanf(buffer, "%d %ld %ld", &rows, &peak, &held) != 3) {
    std::fprintf(stderr, "memory probe failed\n");
    return;
  }
  std::printf("Listing of %d rows, cold, in a fresh process: peak memory growth %.1f MB, held by the result and "
              "the cache %.1f MB; tables on disk %.1f MB; peak / disk = %.2f\n",
              rows, peak / 1e6, held / 1e6, static_cast<double>(gDictionaryDiskBytes) / 1e6,
              static_cast<double>(peak) / static_cast<double>(gDictionaryDiskBytes));
}

// Both engines must give the same rows for every text, else the comparison is
// void. Rows of equal sort values may stand in another order in SQLite, so the
// sort column is compared in order and the rows as sets.
void compareEngines() {
  for (const auto& q : queries()) {
    sqlite3_stmt* statement = nullptr;
    std::string sql = forSqlite(q.sql);
    check(sqlite3_prepare_v2(gDb, sql.c_str(), -1, &statement, nullptr), gDb, "prepare");
    std::vector<Row> theirs, ours;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      theirs.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    }
    sqlite3_finalize(statement);
    auto result = runQuery(q.sql, gDir);
    for (int r = 0; r < result->rowCount(); ++r) ours.emplace_back(result->value(r, 0), result->value(r, 1));
    bool same = theirs.size() == ours.size();
    for (size_t i = 0; same && i < ours.size(); ++i) same = ours[i].first == theirs[i].first;
    std::sort(theirs.begin(), theirs.end());
    std::sort(ours.begin(), ours.end());
    same = same && theirs == ours;
    std::printf("%-20s %6zu rows, %s\n", q.name, ours.size(), same ? "same rows and order in both engines" : "ROWS DIFFER");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--memory-probe") == 0) return memoryProbe(argv[2]);

  char pattern[] = "/tmp/quelmo-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  gDir = pattern;
  {
    Bases bases = generate();
    writeBases(bases);
    buildSqlite(bases);
  }
  measureMemory(argv[0]);
  compareEngines();
  std::fflush(stdout);

  for (const auto& q : queries()) {
    benchmark::RegisterBenchmark((std::string("Engine/") + q.name).c_str(), benchEngine, &q)
        ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(0.2);
    benchmark::RegisterBenchmark((std::string("SQLite/") + q.name).c_str(), benchSqlite, &q)
        ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(0.2);
  }
  benchmark::RegisterBenchmark("Engine/Cold_load_and_listing", benchEngineCold)
      ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(0.2);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  sqlite3_close(gDb);
  std::filesystem::remove_all(gDir);
  return 0;
}
