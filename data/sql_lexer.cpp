#include "data/sql_lexer.h"

#include <algorithm>

#include "data/engine_error.h"
#include "data/ru_text.h"

namespace quelmo::data {

namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-' || c == '$' || c == '/' || c == '\\' || c >= 0x80;
}

// A byte as it may be shown in a message: printable ones as they are.
std::string showByte(unsigned char c) {
  if (c >= 0x20 && c != 0x7F) return std::string(1, static_cast<char>(c));
  static const char kHex[] = "0123456789ABCDEF";
  return std::string("0x") + kHex[c >> 4] + kHex[c & 15];
}

}  // namespace

std::string sqlPosition(int line, int column) {
  return ruText("строка ") + std::to_string(line) + ruText(", столбец ") + std::to_string(column);
}

std::vector<SqlToken> tokenizeSql(std::string_view sql) {
  std::vector<SqlToken> tokens;
  int line = 1;
  size_t lineStart = 0;
  size_t i = 0;
  auto columnOf = [&](size_t pos) { return static_cast<int>(pos - lineStart) + 1; };

  while (i < sql.size()) {
    unsigned char c = static_cast<unsigned char>(sql[i]);
    if (isBlank(c)) {
      if (c == '\n') {
        ++line;
        lineStart = i + 1;
      }
      ++i;
      continue;
    }
    SqlToken token;
    token.line = line;
    token.column = columnOf(i);
    if (c == '"') {
      size_t end = i + 1;
      while (end < sql.size() && sql[end] != '"' && sql[end] != '\n' && sql[end] != '\r') ++end;
      if (end >= sql.size() || sql[end] != '"') {
        std::string shown(sql.substr(i, std::min<size_t>(end - i, 40)));
        throw EngineError(ruText("Незакрытая строка. Лексема: ") + shown + ", " +
                          sqlPosition(token.line, token.column));
      }
      token.kind = SqlToken::Kind::String;
      token.text = std::string(sql.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == ',' || c == '(' || c == ')') {
      token.kind = c == ',' ? SqlToken::Kind::Comma
                   : c == '(' ? SqlToken::Kind::LeftParen
                              : SqlToken::Kind::RightParen;
      token.text = std::string(1, static_cast<char>(c));
      ++i;
    } else if (isWordByte(c)) {
      size_t end = i;
      while (end < sql.size() && isWordByte(static_cast<unsigned char>(sql[end]))) ++end;
      token.kind = SqlToken::Kind::Word;
      token.text = std::string(sql.substr(i, end - i));
      i = end;
    } else {
      throw EngineError(ruText("Недопустимый символ. Лексема: ") + showByte(c) + ", " +
                        sqlPosition(token.line, token.column));
    }
    tokens.push_back(std::move(token));
  }
  SqlToken end;
  end.kind = SqlToken::Kind::End;
  end.line = line;
  end.column = columnOf(i);
  tokens.push_back(std::move(end));
  return tokens;
}

}  // namespace quelmo::data
