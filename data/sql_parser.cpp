#include "data/sql_parser.h"

#include <array>

#include "data/engine_error.h"
#include "data/ru_text.h"
#include "data/sql_lexer.h"

namespace quelmo::data {

namespace {

constexpr std::array<std::string_view, 10> kKeywords = {"SELECT", "FROM",  "WHERE", "OR", "UNION",
                                                        "ORDER",  "BY",    "UPPER", "LIKE", "ASC"};

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool isKeyword(const SqlToken& token) {
  if (token.kind != SqlToken::Kind::Word) return false;
  for (auto keyword : kKeywords) {
    if (sameWord(token.text, keyword)) return true;
  }
  return false;
}

class Parser {
 public:
  explicit Parser(std::vector<SqlToken> tokens) : tokens_(std::move(tokens)) {}

  SqlStatement statement() {
    if (peek().kind == SqlToken::Kind::End) throw EngineError(ruText("Текст запроса пуст"));
    SqlStatement result;
    result.selects.push_back(select());
    while (acceptKeyword("UNION")) result.selects.push_back(select());
    if (acceptKeyword("ORDER")) {
      expectKeyword("BY");
      result.orderBy = name();
      acceptKeyword("ASC");
    }
    if (peek().kind != SqlToken::Kind::End) fail(peek());
    return result;
  }

 private:
  const SqlToken& peek() const { return tokens_[pos_]; }
  const SqlToken& take() {
    const SqlToken& token = tokens_[pos_];
    if (token.kind != SqlToken::Kind::End) ++pos_;
    return token;
  }

  [[noreturn]] static void fail(const SqlToken& token) {
    std::string where = sqlPosition(token.line, token.column);
    switch (token.kind) {
      case SqlToken::Kind::End:
        throw EngineError(ruText("Непредвиденный конец текста запроса, ") + where);
      case SqlToken::Kind::String:
        throw EngineError(ruText("Непредвиденная строка. Лексема: \"") + token.text + "\", " + where);
      case SqlToken::Kind::Word:
        if (isKeyword(token))
          throw EngineError(ruText("Неверное употребление ключевого слова. Лексема: ") + token.text + ", " +
                            where);
        [[fallthrough]];
      default:
        throw EngineError(ruText("Непредвиденная лексема. Лексема: ") + token.text + ", " + where);
    }
  }

  bool atKeyword(std::string_view keyword) const {
    return peek().kind == SqlToken::Kind::Word && sameWord(peek().text, keyword);
  }
  bool acceptKeyword(std::string_view keyword) {
    if (!atKeyword(keyword)) return false;
    take();
    return true;
  }
  void expectKeyword(std::string_view keyword) {
    if (!acceptKeyword(keyword)) fail(peek());
  }
  void expect(SqlToken::Kind kind) {
    if (peek().kind != kind) fail(peek());
    take();
  }

  SqlName name() {
    const SqlToken& token = peek();
    if (token.kind != SqlToken::Kind::Word || isKeyword(token)) fail(token);
    take();
    return SqlName{token.text, token.line, token.column};
  }

  std::string literal() {
    const SqlToken& token = peek();
    if (token.kind != SqlToken::Kind::String) fail(token);
    take();
    return token.text;
  }

  SqlSelect select() {
    expectKeyword("SELECT");
    SqlSelect result;
    result.columns.push_back(name());
    while (peek().kind == SqlToken::Kind::Comma) {
      take();
      result.columns.push_back(name());
    }
    expectKeyword("FROM");
    result.table = name();
    if (acceptKeyword("WHERE")) {
      result.where.push_back(like());
      while (acceptKeyword("OR")) result.where.push_back(like());
    }
    return result;
  }

  SqlLike like() {
    SqlLike result;
    if (acceptKeyword("UPPER")) {
      expect(SqlToken::Kind::LeftParen);
      result.column = name();
      expect(SqlToken::Kind::RightParen);
      result.upperColumn = true;
    } else {
      result.column = name();
    }
    expectKeyword("LIKE");
    if (acceptKeyword("UPPER")) {
      expect(SqlToken::Kind::LeftParen);
      result.pattern = literal();
      expect(SqlToken::Kind::RightParen);
      result.upperPattern = true;
    } else if (peek().kind == SqlToken::Kind::LeftParen) {
      take();
      result.pattern = literal();
      expect(SqlToken::Kind::RightParen);
    } else {
      result.pattern = literal();
    }
    return result;
  }

  std::vector<SqlToken> tokens_;
  size_t pos_ = 0;
};

}  // namespace

SqlStatement parseSql(std::string_view sql) { return Parser(tokenizeSql(sql)).statement(); }

}  // namespace quelmo::data
