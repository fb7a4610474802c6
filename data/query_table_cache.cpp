#include "data/query_table_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include "data/collation.h"
#include "data/dbf_file.h"
#include "data/engine_error.h"
#include "data/ru_text.h"

namespace quelmo::data {

namespace {

// The sort order of a big table's column is kept in a small file beside the
// table ("ruslat.dbf.lat.order": a mark, the row count, a digest of the
// column's values, the rows in order), so that the next start reads it
// instead of sorting again. The file is used only for the very values it was
// made from (same count, same digest); any other file is replaced. Where the
// folder cannot be written, the table is sorted at every start.
constexpr std::uint32_t kOrderFileMinRows = 10000;
constexpr char kOrderMark[8] = {'Q', 'L', 'M', 'O', 'R', 'D', '0', '2'};

std::string orderFilePath(const std::string& table, const std::string& field) {
  std::string lower = field;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return table + "." + lower + ".order";
}

// A 64-bit digest of a column's values (the block with its separators): the
// order file is used only for the very values it was made from.
std::uint64_t blockHash(const std::string& block) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ block.size();
  std::size_t i = 0;
  for (; i + 8 <= block.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, block.data() + i, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
    h ^= h >> 32;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, block.data() + i, block.size() - i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ULL;
  return h ^ (h >> 29);
}

constexpr std::size_t kOrderHeader = sizeof kOrderMark + sizeof(std::uint32_t) + sizeof(std::uint64_t);

bool readOrderFile(const std::string& path, std::uint32_t rows, std::uint64_t values,
                   std::vector<std::uint32_t>& order) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[kOrderHeader];
  order.resize(rows);
  const std::size_t bytes = std::size_t(rows) * sizeof(std::uint32_t);
  bool ok = ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
            std::memcmp(head, kOrderMark, sizeof kOrderMark) == 0 &&
            std::memcmp(head + 8, &rows, sizeof rows) == 0 && std::memcmp(head + 12, &values, sizeof values) == 0 &&
            ::pread(fd, order.data(), bytes, sizeof head) == static_cast<ssize_t>(bytes);
  ::close(fd);
  return ok;
}

void writeOrderFile(const std::string& path, std::uint64_t values, const std::vector<std::uint32_t>& order) {
  std::string temp = path + ".tmp.XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return;
  const auto rows = static_cast<std::uint32_t>(order.size());
  std::string out(kOrderMark, sizeof kOrderMark);
  out.append(reinterpret_cast<const char*>(&rows), sizeof rows);
  out.append(reinterpret_cast<const char*>(&values), sizeof values);
  out.append(reinterpret_cast<const char*>(order.data()), order.size() * sizeof(std::uint32_t));
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool ok = ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) ::unlink(temp.c_str());
}

}  // namespace

struct CachedTable::Column {
  std::string raw;
  std::vector<std::uint32_t> offsets{0};
  mutable std::once_flag upperOnce;
  mutable std::string upper;
  mutable std::once_flag orderOnce;
  mutable std::vector<std::uint32_t> order;
  mutable std::vector<std::uint32_t> rank;

  std::string_view at(const std::string& block, std::uint32_t row) const {
    return std::string_view(block).substr(offsets[row], offsets[row + 1] - offsets[row] - 1);
  }
};

namespace {

// The text of a field without the blanks (or zero bytes) that pad it.
std::string_view trimmed(const char* record, const DbfField& field) {
  const char* begin = record + 1 + field.offset;
  const char* end = begin + field.length;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\0')) --end;
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

// One pass over the file, a block at a time; the whole file is never held in
// memory. Each column's block is reserved for its widest case (every value
// filling its field) and filled in place: the pages of the reservation that no
// value reaches are never touched, so they take no memory, and the block is
// never copied as it grows.
CachedTable::CachedTable(const std::string& path) : path_(path) {
  std::vector<DbfField> fields;
  DbfFile::scan(
      path,
      [&](const std::vector<DbfField>& f, std::uint64_t records) {
        fields = f;
        for (const DbfField& field : fields) {
          fieldNames_.push_back(field.name);
          auto column = std::make_unique<Column>();
          column->raw.reserve(static_cast<std::size_t>(records * (std::uint64_t(field.length) + 1)));
          column->offsets.reserve(static_cast<std::size_t>(records + 1));
          columns_.push_back(std::move(column));
        }
      },
      [&](const char* record) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
          Column& column = *columns_[i];
          column.raw += trimmed(record, fields[i]);
          column.raw.push_back('\0');
          if (column.raw.size() > UINT32_MAX) throw EngineError(ruText("Таблица слишком велика: ") + path);
          column.offsets.push_back(static_cast<std::uint32_t>(column.raw.size()));
        }
        ++rowCount_;
      });
}

CachedTable::~CachedTable() = default;

int CachedTable::fieldIndex(std::string_view name) const {
  std::string wanted = toUpper(name);
  for (size_t i = 0; i < fieldNames_.size(); ++i) {
    if (toUpper(fieldNames_[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

const CachedTable::Column& CachedTable::column(int field) const { return *columns_.at(field); }

std::string_view CachedTable::value(std::uint32_t row, int field) const {
  if (field < 0 || static_cast<size_t>(field) >= columns_.size() || row >= rowCount_) return {};
  const Column& c = *columns_[field];
  return c.at(c.raw, row);
}

const std::string& CachedTable::block(int field, bool upper) const {
  const Column& c = column(field);
  if (!upper) return c.raw;
  std::call_once(c.upperOnce, [&c] { c.upper = toUpper(c.raw); });
  return c.upper;
}

const std::vector<std::uint32_t>& CachedTable::offsets(int field) const { return column(field).offsets; }

const std::vector<std::uint32_t>& CachedTable::order(int field) const {
  const Column& c = column(field);
  std::call_once(c.orderOnce, [this, &c, field] {
    auto before = [&c](std::uint32_t a, std::uint32_t b) {
      int cmp = collationCompare(c.at(c.raw, a), c.at(c.raw, b));
      return cmp != 0 ? cmp < 0 : a < b;
    };
    const bool kept = rowCount_ >= kOrderFileMinRows;
    const std::string file = kept ? orderFilePath(path_, fieldNames_[static_cast<std::size_t>(field)]) : "";
    const std::uint64_t values = kept ? blockHash(c.raw) : 0;
    bool valid = kept && readOrderFile(file, rowCount_, values, c.order);
    for (std::uint32_t i = 0; i < rowCount_ && valid; ++i) valid = c.order[i] < rowCount_;
    if (!valid) {
      c.order.resize(rowCount_);
      for (std::uint32_t r = 0; r < rowCount_; ++r) c.order[r] = r;
      std::sort(c.order.begin(), c.order.end(), before);
      if (kept) writeOrderFile(file, values, c.order);
    }
    c.rank.resize(rowCount_);
    for (std::uint32_t i = 0; i < rowCount_; ++i) c.rank[c.order[i]] = i;
  });
  return c.order;
}

const std::vector<std::uint32_t>& CachedTable::rank(int field) const {
  order(field);
  return column(field).rank;
}

namespace {

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

struct Entry {
  FileStamp stamp;
  bool racy = false;  // written too shortly before loading to trust the stamp
  std::uint64_t lastUse = 0;
  std::shared_ptr<const CachedTable> table;
};

// A handful of tables is all the program uses; more entries only pile up when
// tables come and go (tests in temporary folders).
constexpr size_t kMaxEntries = 8;
// Two writes within the file system's timestamp granularity leave the same
// times; a file written this recently before its load is loaded again.
constexpr long long kRacyNanoseconds = 3'000'000'000LL;

std::mutex gMutex;
std::map<std::string, Entry> gCache;
std::uint64_t gUseCounter = 0;

long long nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; }

}  // namespace

std::shared_ptr<const CachedTable> cachedTable(const std::string& path, const std::string& shownName) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    int error = errno;
    std::lock_guard lock(gMutex);
    gCache.erase(path);
    if (error == ENOENT || error == ENOTDIR) throw EngineError(ruText("Таблица не существует: ") + shownName);
    throw EngineError(ruText("Не удалось открыть таблицу ") + shownName + ": " + std::strerror(error));
  }
  if (!S_ISREG(st.st_mode)) throw EngineError(ruText("Это не файл таблицы: ") + shownName);
  FileStamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};

  std::lock_guard lock(gMutex);
  auto found = gCache.find(path);
  if (found != gCache.end() && found->second.stamp == stamp && !found->second.racy) {
    found->second.lastUse = ++gUseCounter;
    return found->second.table;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  auto table = std::make_shared<const CachedTable>(path);
  long long age = nanoseconds(now) - nanoseconds(stamp.modified);
  Entry& entry = gCache[path];
  entry = Entry{stamp, age < kRacyNanoseconds, ++gUseCounter, table};
  while (gCache.size() > kMaxEntries) {
    auto oldest = std::min_element(gCache.begin(), gCache.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    });
    gCache.erase(oldest);
  }
  return table;
}

}  // namespace quelmo::data
