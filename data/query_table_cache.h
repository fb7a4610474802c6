// The tables as the query engine reads them: every live (not deleted) record of
// a DBF file, loaded once and kept process-wide, keyed by the file's path.
//
// A cached table is used again only while the file is unchanged: same device,
// inode, size, modification and change time (with nanoseconds). A file that was
// written within the last few seconds before it was loaded is read again next
// time, because the file system's clock may not have moved between two writes.
//
// Per column the table keeps its values (without padding blanks) in one block,
// and builds on first use, once, the upper-cased values and the rows in the
// order of the dictionary collation. A cached table never changes after it is
// loaded; a result set holding one keeps it alive after the cache has moved on.
// The sort order of a big table is kept in a file beside it
// ("ruslat.dbf.lat.order"), checked before use, so that a start need not sort.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo::data {

class CachedTable {
 public:
  // Loads the file now. Throws EngineError.
  explicit CachedTable(const std::string& path);
  ~CachedTable();
  CachedTable(const CachedTable&) = delete;
  CachedTable& operator=(const CachedTable&) = delete;

  const std::vector<std::string>& fieldNames() const { return fieldNames_; }
  // Without regard to case; -1 if none.
  int fieldIndex(std::string_view name) const;
  std::uint32_t rowCount() const { return rowCount_; }

  std::string_view value(std::uint32_t row, int field) const;

  // One column's values as one block: value r is block[offsets[r], offsets[r+1] - 1),
  // each followed by a 0 byte. `upper` gives the upper-cased block (same offsets).
  const std::string& block(int field, bool upper) const;
  const std::vector<std::uint32_t>& offsets(int field) const;

  // Rows sorted by the column's values (collation, then row number), and the
  // place of each row in that order.
  const std::vector<std::uint32_t>& order(int field) const;
  const std::vector<std::uint32_t>& rank(int field) const;

 private:
  struct Column;
  const Column& column(int field) const;

  std::string path_;
  std::vector<std::string> fieldNames_;
  std::uint32_t rowCount_ = 0;
  std::vector<std::unique_ptr<Column>> columns_;
};

// The table in the file at `path`, from the cache when the file is unchanged.
// `shownName` is the name used in messages ("Таблица не существует: proverbx.dbf").
std::shared_ptr<const CachedTable> cachedTable(const std::string& path, const std::string& shownName);

}  // namespace quelmo::data
