// The parser of the query language. The grammar (keywords in any case):
//
//   statement := select { UNION select } [ ORDER BY name [ASC] ]
//   select    := SELECT name { , name } FROM name [ WHERE like { OR like } ]
//   like      := column LIKE pattern
//   column    := name | UPPER ( name )
//   pattern   := string | ( string ) | UPPER ( string )
//
// Names are words (sql_lexer.h); keywords may not stand as names. A refused
// text throws EngineError naming the token and its line and column.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo::data {

struct SqlName {
  std::string text;
  int line = 1;
  int column = 1;
};

// `column LIKE pattern`: upperColumn when the column stands in UPPER(),
// upperPattern when the literal does.
struct SqlLike {
  SqlName column;
  bool upperColumn = false;
  std::string pattern;
  bool upperPattern = false;
};

struct SqlSelect {
  std::vector<SqlName> columns;
  SqlName table;
  std::vector<SqlLike> where;  // joined by OR; empty: every row
};

struct SqlStatement {
  std::vector<SqlSelect> selects;  // joined by UNION
  std::optional<SqlName> orderBy;
};

SqlStatement parseSql(std::string_view sql);

}  // namespace quelmo::data
