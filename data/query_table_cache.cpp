#include "data/query_table_cache.h"

#include <sys/stat.h>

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

CachedTable::CachedTable(const std::string& path) {
  auto file = DbfFile::open(path, DbfFile::Mode::ReadOnly);
  for (const auto& field : file->fields()) {
    fieldNames_.push_back(field.name);
    columns_.push_back(std::make_unique<Column>());
  }
  std::uint32_t records = file->recordCount();
  for (auto& column : columns_) column->offsets.reserve(records + 1);
  for (std::uint32_t record = 0; record < records; ++record) {
    if (file->isDeleted(record)) continue;
    for (size_t field = 0; field < columns_.size(); ++field) {
      Column& column = *columns_[field];
      column.raw += file->value(record, static_cast<int>(field));
      column.raw.push_back('\0');
      if (column.raw.size() > UINT32_MAX) throw EngineError(ruText("Таблица слишком велика: ") + path);
      column.offsets.push_back(static_cast<std::uint32_t>(column.raw.size()));
    }
    ++rowCount_;
  }
  for (auto& column : columns_) {
    column->raw.shrink_to_fit();
    column->offsets.shrink_to_fit();
  }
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
  std::call_once(c.orderOnce, [this, &c] {
    c.order.resize(rowCount_);
    for (std::uint32_t r = 0; r < rowCount_; ++r) c.order[r] = r;
    std::sort(c.order.begin(), c.order.end(), [&c](std::uint32_t a, std::uint32_t b) {
      int cmp = collationCompare(c.at(c.raw, a), c.at(c.raw, b));
      return cmp != 0 ? cmp < 0 : a < b;
    });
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
