// The query engine: runs one SELECT text of the program's query language over
// DBF tables named by file name (resolved against a directory, by default the
// process's current one).
//
// The language: SELECT of columns FROM a file name with ".dbf"; WHERE with OR
// of comparisons `UPPER(col) LIKE UPPER("pattern")` or `UPPER(col) LIKE ("pattern")`;
// UNION of such selects, without duplicate rows; ORDER BY one column,
// ascending, by the dictionary collation (data/collation.h). Keywords and column
// names are matched without regard to case; line breaks count as blanks.
// A text the engine refuses raises EngineError naming the token and its position;
// a missing table names the file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine_error.h"

namespace quelmo::data {

// The rows of one query: column names as written in the first SELECT, rows as
// texts without padding blanks, sorted and free of duplicates as the text says.
class ResultSet {
 public:
  virtual ~ResultSet() = default;
  virtual const std::vector<std::string>& columns() const = 0;
  virtual int rowCount() const = 0;
  virtual std::string_view value(int row, int column) const = 0;
};

// Runs `sql` and returns its rows. Throws EngineError.
std::shared_ptr<const ResultSet> runQuery(std::string_view sql, const std::string& directory = {});

}  // namespace quelmo::data
