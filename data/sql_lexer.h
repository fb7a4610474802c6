// The tokenizer of the query language. It cuts a text into words (keywords,
// column and file names), string literals, commas, parentheses and the end
// mark, each with its 1-based line and column.
//
// Blanks, tabs, CR and LF separate tokens; a line ends at LF (so CR LF is one
// line break). A word is a run of ASCII letters, digits, "_", ".", "-", "$",
// "/", the backslash and bytes 0x80-0xFF (slashes belong to the word so that
// a path in FROM is refused as a path, not as a stray character). A string
// literal stands in double quotes, has no escapes and ends on its own line: a
// literal still open at a line break or at the end of the text is refused. Any
// other byte is refused. Refusals throw EngineError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmo::data {

struct SqlToken {
  enum class Kind { Word, String, Comma, LeftParen, RightParen, End };
  Kind kind = Kind::End;
  std::string text;  // the word, or the literal without its quotes
  int line = 1;
  int column = 1;
};

std::vector<SqlToken> tokenizeSql(std::string_view sql);

// "строка L, столбец C" (Windows-1251): the position part of every engine message about a text.
std::string sqlPosition(int line, int column);

}  // namespace quelmo::data
