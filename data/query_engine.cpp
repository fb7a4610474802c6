#include "data/query_engine.h"

#include <algorithm>
#include <cstring>

#include "data/collation.h"
#include "data/query_find.h"
#include "data/query_table_cache.h"
#include "data/ru_text.h"
#include "data/sql_lexer.h"
#include "data/sql_like.h"
#include "data/sql_parser.h"

namespace quelmo::data {

namespace {

// One SELECT of the text with its table and resolved field numbers.
struct Source {
  std::shared_ptr<const CachedTable> table;
  std::vector<int> fields;  // table field of each result column
};

struct RowRef {
  std::uint32_t source;
  std::uint32_t row;
};

class EngineResult : public ResultSet {
 public:
  EngineResult(std::vector<std::string> columns, std::vector<Source> sources, std::vector<RowRef> rows)
      : columns_(std::move(columns)), sources_(std::move(sources)), rows_(std::move(rows)) {}

  const std::vector<std::string>& columns() const override { return columns_; }
  int rowCount() const override { return static_cast<int>(rows_.size()); }
  std::string_view value(int row, int column) const override {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size() || column < 0 ||
        static_cast<size_t>(column) >= columns_.size())
      return {};
    const RowRef& ref = rows_[row];
    const Source& source = sources_[ref.source];
    return source.table->value(ref.row, source.fields[column]);
  }

 private:
  std::vector<std::string> columns_;
  std::vector<Source> sources_;
  std::vector<RowRef> rows_;
};

bool endsWithDbf(const std::string& name) {
  return name.size() >= 4 && toUpper(name.substr(name.size() - 4)) == ".DBF";
}

std::shared_ptr<const CachedTable> openTable(const SqlName& name, const std::string& directory) {
  if (name.text.find('/') != std::string::npos || name.text.find('\\') != std::string::npos)
    throw EngineError(ruText("Таблицу нужно указывать только именем файла, без пути: ") + name.text + ", " +
                      sqlPosition(name.line, name.column));
  // A name without the suffix means the file with it, as for tables opened by name.
  std::string file = endsWithDbf(name.text) ? name.text : name.text + ".dbf";
  std::string path = directory.empty()           ? file
                     : directory.back() == '/' ? directory + file
                                               : directory + "/" + file;
  return cachedTable(path, file);
}

int resolveColumn(const CachedTable& table, const SqlName& column, const std::string& tableName) {
  int field = table.fieldIndex(column.text);
  if (field < 0)
    throw EngineError(ruText("Поле не найдено: ") + column.text + ruText(" в таблице ") + tableName + ", " +
                      sqlPosition(column.line, column.column));
  return field;
}

// Marks in `hit` the rows whose value in `field` matches the pattern.
void markMatches(const CachedTable& table, int field, bool upperColumn, const LikePattern& pattern,
                 std::vector<std::uint8_t>& hit) {
  const std::string& block = table.block(field, upperColumn);
  const auto& offsets = table.offsets(field);
  const std::uint32_t rows = table.rowCount();
  auto valueAt = [&](std::uint32_t r) {
    return std::string_view(block).substr(offsets[r], offsets[r + 1] - offsets[r] - 1);
  };

  std::string_view prefix = pattern.literalPrefix();
  std::string_view literal = pattern.longestLiteral();
  if (!prefix.empty()) {
    // Anchored at the start: the first bytes reject almost every row at once.
    const size_t minLength = pattern.minLength();
    for (std::uint32_t r = 0; r < rows; ++r) {
      if (hit[r]) continue;
      const std::uint32_t start = offsets[r];
      const std::uint32_t length = offsets[r + 1] - start - 1;
      if (length < minLength || std::memcmp(block.data() + start, prefix.data(), prefix.size()) != 0) continue;
      if (pattern.matches(valueAt(r))) hit[r] = 1;
    }
  } else if (!literal.empty() && literal.find('\0') == std::string_view::npos) {
    // Search the whole column at once for a piece every match must hold; the
    // 0 byte after each value keeps a find inside one value.
    size_t pos = 0;
    while (pos < block.size()) {
      const size_t found = findBytes(block, literal, pos);
      if (found == std::string_view::npos) break;
      auto at = static_cast<std::uint32_t>(found);
      auto r = static_cast<std::uint32_t>(std::upper_bound(offsets.begin(), offsets.end(), at) - offsets.begin() - 1);
      if (!hit[r] && pattern.matches(valueAt(r))) hit[r] = 1;
      pos = offsets[r + 1];
    }
  } else {
    for (std::uint32_t r = 0; r < rows; ++r) {
      if (!hit[r] && pattern.matches(valueAt(r))) hit[r] = 1;
    }
  }
}

// The rows of one SELECT, ordered by `orderField` of its table (collation,
// then row number).
std::vector<RowRef> selectRows(const SqlSelect& select, const Source& source, std::uint32_t sourceIndex,
                               int orderField, const std::string& tableName) {
  const CachedTable& table = *source.table;
  const std::uint32_t rows = table.rowCount();
  const auto& order = table.order(orderField);
  std::vector<RowRef> result;
  if (select.where.empty()) {
    result.reserve(rows);
    for (std::uint32_t r : order) result.push_back({sourceIndex, r});
    return result;
  }

  std::vector<std::uint8_t> hit(rows, 0);
  for (const SqlLike& like : select.where) {
    int field = resolveColumn(table, like.column, tableName);
    LikePattern pattern(like.upperPattern ? toUpper(like.pattern) : like.pattern);
    markMatches(table, field, like.upperColumn, pattern, hit);
  }
  size_t count = static_cast<size_t>(std::count(hit.begin(), hit.end(), std::uint8_t{1}));
  result.reserve(count);
  if (count * 32 >= rows) {
    for (std::uint32_t r : order) {
      if (hit[r]) result.push_back({sourceIndex, r});
    }
  } else {
    for (std::uint32_t r = 0; r < rows; ++r) {
      if (hit[r]) result.push_back({sourceIndex, r});
    }
    const auto& rank = table.rank(orderField);
    std::sort(result.begin(), result.end(),
              [&rank](const RowRef& a, const RowRef& b) { return rank[a.row] < rank[b.row]; });
  }
  return result;
}

class Runner {
 public:
  Runner(const SqlStatement& statement, const std::string& directory) : statement_(statement) {
    for (const SqlSelect& select : statement.selects) {
      Source source;
      source.table = openTable(select.table, directory);
      std::string name = endsWithDbf(select.table.text) ? select.table.text : select.table.text + ".dbf";
      for (const SqlName& column : select.columns)
        source.fields.push_back(resolveColumn(*source.table, column, name));
      if (!sources_.empty() && source.fields.size() != sources_.front().fields.size())
        throw EngineError(ruText("Все SELECT в UNION должны выбирать одинаковое число полей, ") +
                          sqlPosition(select.columns.front().line, select.columns.front().column));
      sources_.push_back(std::move(source));
      names_.push_back(std::move(name));
    }
    for (const SqlName& column : statement.selects.front().columns) columns_.push_back(column.text);
    orderColumn_ = 0;  // without ORDER BY: by the first column, so the order is fixed
    if (statement.orderBy) {
      const SqlName& by = *statement.orderBy;
      orderColumn_ = -1;
      for (size_t i = 0; i < columns_.size(); ++i) {
        if (toUpper(columns_[i]) == toUpper(by.text)) {
          orderColumn_ = static_cast<int>(i);
          break;
        }
      }
      if (orderColumn_ < 0)
        throw EngineError(ruText("Поле не найдено среди выбранных: ") + by.text + ", " +
                          sqlPosition(by.line, by.column));
    }
  }

  std::shared_ptr<const ResultSet> run() {
    std::vector<RowRef> rows;
    for (size_t s = 0; s < sources_.size(); ++s) {
      auto part = selectRows(statement_.selects[s], sources_[s], static_cast<std::uint32_t>(s),
                             sources_[s].fields[orderColumn_], names_[s]);
      rows = s == 0 ? std::move(part) : merge(rows, part);
    }
    if (sources_.size() > 1) removeDuplicates(rows);
    return std::make_shared<EngineResult>(columns_, sources_, std::move(rows));
  }

 private:
  std::string_view at(const RowRef& ref, int column) const {
    const Source& source = sources_[ref.source];
    return source.table->value(ref.row, source.fields[column]);
  }

  // Both lists are ordered by the order column; rows of `a` come first among equals.
  std::vector<RowRef> merge(const std::vector<RowRef>& a, const std::vector<RowRef>& b) const {
    std::vector<RowRef> out;
    out.reserve(a.size() + b.size());
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
      if (collationCompare(at(b[j], orderColumn_), at(a[i], orderColumn_)) < 0) {
        out.push_back(b[j++]);
      } else {
        out.push_back(a[i++]);
      }
    }
    out.insert(out.end(), a.begin() + i, a.end());
    out.insert(out.end(), b.begin() + j, b.end());
    return out;
  }

  // Collation order of the other columns, then their bytes (collationCompare
  // is 0 only for equal bytes).
  int compareRest(const RowRef& a, const RowRef& b) const {
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
      if (c == orderColumn_) continue;
      int cmp = collationCompare(at(a, c), at(b, c));
      if (cmp != 0) return cmp;
    }
    return 0;
  }

  // Equal rows have equal order values, so they stand in one run of the
  // ordered list; within a run, rows are ordered by the other columns and
  // repeated rows dropped.
  void removeDuplicates(std::vector<RowRef>& rows) const {
    size_t out = 0;
    size_t i = 0;
    while (i < rows.size()) {
      size_t end = i + 1;
      std::string_view key = at(rows[i], orderColumn_);
      while (end < rows.size() && at(rows[end], orderColumn_) == key) ++end;
      if (end - i > 1) {
        std::stable_sort(rows.begin() + i, rows.begin() + end,
                         [this](const RowRef& a, const RowRef& b) { return compareRest(a, b) < 0; });
      }
      for (size_t k = i; k < end; ++k) {
        if (k > i && compareRest(rows[k], rows[out - 1]) == 0) continue;
        rows[out++] = rows[k];
      }
      i = end;
    }
    rows.resize(out);
  }

  const SqlStatement& statement_;
  std::vector<Source> sources_;
  std::vector<std::string> names_;
  std::vector<std::string> columns_;
  int orderColumn_ = 0;
};

}  // namespace

std::shared_ptr<const ResultSet> runQuery(std::string_view sql, const std::string& directory) {
  SqlStatement statement = parseSql(sql);
  return Runner(statement, directory).run();
}

}  // namespace quelmo::data
