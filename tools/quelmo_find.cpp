// quelmo-find: the search of the program from a terminal, run in a folder that
// holds the tables, with the same analysis, composition and engine.
//
//   quelmo-find [--base ruslat|proverb] [--pair lat|rus] PHRASE   key search
//   quelmo-find [--base ruslat|proverb] --lat ITEM | --rus ITEM   letter filter
//   quelmo-find --list ruslat|proverb                             whole base
//   --sql with any of them prints the query text as the engine receives it.
//   quelmo-find --textbook [N]        the titles of the textbook's sections,
//                                     or section N (1 to 13) as its pane shows it
//   quelmo-find --forms WORD          every entry the Latin word is a form of:
//                                     Latin value, TAB, the description, TAB,
//                                     the form with its long vowels marked
//   quelmo-find --paradigm WORD       the forms of the entries with headword WORD,
//                                     long vowels marked
//   quelmo-find --best PHRASE         only the row that the program makes current
//   quelmo-find --text FILE|-         every word of a Latin text with its entry in context
//   quelmo-find --macrons FILE|-      the text with the long vowels of its words marked
//
// A key search of the dictionary for one Latin word goes on like the
// program's: the entries the word is a form of and the rows of the word in
// the spelling of the bases (iam: jam) join its own, and the entry it most
// likely belongs to is the current row; the analyses go to standard error.
// A key search of the dictionary for one Russian word that finds no row of
// the word itself (only longer words, or nothing) is run again together with
// the word's dictionary forms (любил: любить, шел: идти), which go to
// standard error as "любил → любить".
//
// Rows go to standard output (left column, TAB, right column); the count and
// every message to standard error. Status 0 when the listing ran, 1 for a
// rejected phrase, 2 for any other error.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "data/dbf_file.h"
#include "data/query.h"
#include "desk/russian_search.h"
#include "morph/analyser.h"
#include "morph/lookup.h"
#include "reading/lexicon.h"
#include "reading/reader.h"
#include "reading/russian_rank.h"
#include "reading/macrons.h"
#include "reading/text_bytes.h"
#include "reading/word_search.h"
#include "search/key_phrase.h"
#include "search/query_compose.h"
#include "text/cp1251.h"
#include "text/latin_marks.h"
#include "textbook/textbook.h"
#include "windows/program_info.h"

namespace {

using namespace quelmo;

constexpr const char* kUsage =
    "usage: quelmo-find [--sql] [--base ruslat|proverb] [--pair lat|rus] PHRASE\n"
    "       quelmo-find [--sql] [--base ruslat|proverb] --lat ITEM\n"
    "       quelmo-find [--sql] [--base ruslat|proverb] --rus ITEM\n"
    "       quelmo-find [--sql] --list ruslat|proverb\n"
    "       quelmo-find --textbook [N]\n"
    "       quelmo-find --forms WORD\n"
    "       quelmo-find --paradigm WORD\n"
    "       quelmo-find [--base ruslat|proverb] [--pair lat|rus] --best PHRASE\n"
    "       quelmo-find --text FILE|-\n"
    "       quelmo-find --macrons FILE|-\n";

int usage(const char* why = nullptr) {
  if (why) std::fprintf(stderr, "quelmo-find: %s\n", why);
  std::fputs(kUsage, stderr);
  return 2;
}

int help() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "       quelmo-find --help | --version\n"
      "\n"
      "The search of Quelmo from a terminal, run in a folder that holds the tables\n"
      "(ruslat.dbf, ruslatx.dbf, proverb.dbf, proverbx.dbf). Rows go to standard output\n"
      "(left column, TAB, right column), the count and messages to standard error.\n"
      "Exit status: 0 when the listing ran, 1 for a rejected key phrase, 2 for any other error.\n"
      "See also: man quelmo-find.\n",
      stdout);
  return 0;
}

// Messages echo what the user typed: control characters (ESC, BEL) are shown
// as \xHH instead of acting on the terminal.
void printErr(const QString& s) {
  QString shown;
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0)) {
      shown += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    } else {
      shown += c;
    }
  }
  std::fprintf(stderr, "%s\n", shown.toUtf8().constData());
}

std::optional<std::string> filterItem(const QString& arg, const std::vector<std::string>& items) {
  auto bytes = text::toCp1251(arg);
  if (!bytes) return std::nullopt;
  for (const auto& item : items) {
    if (item == *bytes) return item;
  }
  return std::nullopt;
}

void printOut(const QString& s) {
  const QByteArray out = s.toUtf8();
  std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
}

// --textbook: the section titles, one a line, in the order of the textbook's
// list; with N, section N, every line as the pane shows it.
int textbookCommand(const QStringList& args) {
  using textbook::kSectionCount;
  if (args.isEmpty()) {
    for (int i = 0; i < kSectionCount; ++i) printOut(textbook::sectionTitle(i) + '\n');
    return 0;
  }
  static const QRegularExpression number(QStringLiteral("^[0-9]{1,2}$"));
  const int n = number.match(args[0]).hasMatch() ? args[0].toInt() : 0;
  if (args.size() > 1 || n < 1 || n > kSectionCount) {
    return usage(qPrintable(QStringLiteral("the textbook has sections 1 to %1").arg(kSectionCount)));
  }
  try {
    printOut(textbook::sectionText(n - 1) + '\n');
  } catch (const std::exception& e) {
    printErr(QString::fromUtf8(e.what()));
    return 2;
  }
  return 0;
}

// The word as one Latin word of letters, or a message and status 1.
std::optional<std::string> latinWord(const QString& arg, int& status) {
  QStringList originals;
  const std::string word = text::toCp1251Lenient(text::foldLatinMarks(arg), &originals);
  search::TKeyPhrase analysis = search::AnalyseKeyPhrase(word, "lat", "rus");
  if (analysis.bad_seen) {
    printErr(text::fromCp1251Lenient(search::RejectionMessage(analysis), originals));
    status = 1;
    return std::nullopt;
  }
  if (!morph::isPlainLatinWord(word)) {
    printErr(QStringLiteral("quelmo-find: one Latin word of letters expected"));
    status = 1;
    return std::nullopt;
  }
  return word;
}

// --forms WORD / --paradigm WORD.
int formsCommand(const QString& option, const QStringList& args) {
  if (args.size() != 1) return usage((option + " takes one word").toUtf8().constData());
  int status = 0;
  auto word = latinWord(args[0], status);
  if (!word) return status;
  try {
    const std::unique_ptr<reading::Lexicon> lexicon = reading::loadLexicon(std::string());
    const morph::Analyser& analyser = lexicon->analyser();
    QByteArray out;
    int count = 0;
    if (option == "--forms") {
      for (const morph::Analysis& a : analyser.analyse(*word)) {
        out += text::fromCp1251(analyser.latin(a.entry)).toUtf8() + '\t' + QByteArray::fromStdString(a.description) +
               '\t' + QByteArray::fromStdString(a.marked) + '\n';
        ++count;
      }
    } else {
      const std::string wanted = morph::fold(*word);
      std::vector<std::string> shown;   // an entry in both tables is shown once
      for (std::size_t e = 0; e < analyser.size(); ++e) {
        const std::string& value = analyser.latin(e);
        if (std::find(shown.begin(), shown.end(), value) != shown.end()) continue;
        if (morph::fold(value.substr(0, value.find(','))) != wanted) continue;
        shown.push_back(value);
        if (count++ > 0) out += '\n';
        out += QByteArray::fromStdString(analyser.marked(e)) + "\n\n";
        const std::string tables = morph::renderParadigm(analyser.paradigm(e, morph::Marks::Quantities));
        out += tables.empty() ? QByteArray("Форм нет: это не существительное, не прилагательное и не глагол.\n")
                              : QByteArray::fromStdString(tables);
      }
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    printErr(QString::number(count) + (option == "--forms" ? QString::fromUtf8(" разборов найдено.")
                                                           : QString::fromUtf8(" записей найдено.")));
  } catch (const std::exception& e) {
    printErr(text::fromCp1251(e.what()));
    return 2;
  }
  return 0;
}

// The Latin and Russian values of the rows a query listed, in its order.
void listedColumns(const data::Query& q, std::vector<std::string>& latin, std::vector<std::string>& russian) {
  const int latField = q.fieldIndex("lat");
  const int rusField = q.fieldIndex("rus");
  for (int row = 0; latField >= 0 && rusField >= 0 && row < q.recordCount(); ++row) {
    latin.push_back(q.text(row, latField));
    russian.push_back(q.text(row, rusField));
  }
}

// The text of FILE ("-" for standard input) in UTF-8, or a message and
// status 2: a file that cannot be read, or bytes that are no text.
std::optional<std::string> readTextFile(const QString& name) {
  std::string bytes;
  if (name == "-") {
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) bytes.append(buf, n);
  } else {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
      printErr(QStringLiteral("quelmo-find: не удается прочитать файл %1: %2").arg(name, file.errorString()));
      return std::nullopt;
    }
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) {
      printErr(QStringLiteral("quelmo-find: не удается прочитать файл %1: %2").arg(name, file.errorString()));
      return std::nullopt;
    }
    bytes = all.toStdString();
  }
  std::optional<std::string> text = reading::decodeText(bytes);
  if (!text)
    printErr(QStringLiteral("quelmo-find: %1 не текст: в нем есть байты, которых нет ни в UTF-8, ни в Windows-1251")
                 .arg(name == "-" ? QStringLiteral("стандартный ввод") : name));
  return text;
}

// --macrons FILE ("-" for standard input): the text with the long vowels of
// every word it knows marked, line for line.
int macronsCommand(const QStringList& args) {
  if (args.size() != 1) return usage("--macrons takes one file (- for standard input)");
  const std::optional<std::string> text = readTextFile(args[0]);
  if (!text) return 2;
  try {
    const std::unique_ptr<reading::Lexicon> lexicon = reading::loadLexicon(std::string());
    const reading::Reader reader(*lexicon, reading::Model::builtin());
    const std::string out = reading::markText(reader, reading::Model::builtin(), *text);
    std::fwrite(out.data(), 1, out.size(), stdout);
  } catch (const std::exception& e) {
    printErr(text::fromCp1251(e.what()));
    return 2;
  }
  return 0;
}

// --text FILE ("-" for standard input): every running word of a Latin text
// with the entry chosen for it in context: word, TAB, Latin, TAB, Russian,
// TAB, the analysis; an unknown word with the three columns empty.
int textCommand(const QStringList& args) {
  if (args.size() != 1) return usage("--text takes one file (- for standard input)");
  const std::optional<std::string> text = readTextFile(args[0]);
  if (!text) return 2;
  try {
    const std::unique_ptr<reading::Lexicon> lexicon = reading::loadLexicon(std::string());
    const reading::Reader reader(*lexicon, reading::Model::builtin());
    std::string out;
    for (const reading::Word& w : reader.readText(*text)) {
      out += w.text;
      if (w.known()) {
        const reading::Candidate& c = w.candidates.front();
        const std::string what = reading::Reader::description(w, c);
        out += '\t' + lexicon->latin(c.entry) + '\t' + lexicon->russian(c.entry) + '\t' + what + '\n';
      } else {
        out += "\t\t\t\n";
      }
      if (out.size() > (1 << 16)) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
      }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
  } catch (const std::exception& e) {
    printErr(text::fromCp1251(e.what()));
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return help();
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("quelmo-find %s\n", windows::kVersion);
    return 0;
  }
  data::DbfFile::setDamageHandler([](const std::string& path, const data::DbfDamage& damage) {
    printErr(QStringLiteral("quelmo-find: предупреждение: таблица %1 повреждена, %2")
                 .arg(QString::fromLocal8Bit(path.c_str()), text::fromCp1251(damage.text())));
  });
  if (!args.isEmpty() && args[0] == "--textbook") return textbookCommand(args.mid(1));
  if (!args.isEmpty() && args[0] == "--text") return textCommand(args.mid(1));
  if (!args.isEmpty() && args[0] == "--macrons") return macronsCommand(args.mid(1));
  if (!args.isEmpty() && (args[0] == "--forms" || args[0] == "--paradigm")) return formsCommand(args[0], args.mid(1));
  bool sqlOnly = false;
  bool bestOnly = false;   // only the row that the window makes current
  QString base = "ruslat";
  QString pair = "lat";
  QString mode, value;
  bool phraseSeen = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    auto next = [&]() -> std::optional<QString> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--sql") {
      sqlOnly = true;
    } else if (a == "--best") {
      bestOnly = true;
    } else if (a == "--base" || a == "--pair") {
      auto v = next();
      if (!v) return usage("missing value");
      (a == "--base" ? base : pair) = *v;
    } else if (a == "--lat" || a == "--rus" || a == "--list") {
      auto v = next();
      if (!v || !mode.isEmpty() || phraseSeen) return usage("one listing at a time");
      mode = a;
      value = *v;
    } else if (a == "--") {
      if (i + 1 != args.size() - 1 || !mode.isEmpty() || phraseSeen) return usage("one phrase expected");
      value = args[++i];
      phraseSeen = true;
    } else if (a.startsWith("--")) {
      return usage(("unknown option " + a).toUtf8().constData());
    } else {
      if (!mode.isEmpty() || phraseSeen) return usage("one phrase expected");
      value = a;
      phraseSeen = true;
    }
  }
  if (mode.isEmpty() && !phraseSeen) return usage();
  if (base != "ruslat" && base != "proverb") return usage("the base is ruslat or proverb");
  if (pair != "lat" && pair != "rus") return usage("the pair is lat or rus");

  search::ComposedQuery query;
  std::optional<search::TKeyPhrase> oneWord;   // a key search of the dictionary for one Latin word
  std::optional<search::TKeyPhrase> russianWord;   // ... for one Russian word
  QString countSuffix = QString::fromUtf8(" записей найдено.");
  QString countPrefix;
  if (mode == "--list") {
    if (value != "ruslat" && value != "proverb") return usage("--list takes ruslat or proverb");
    query = search::ComposeBaseListing(value.toStdString());
    countPrefix = value == "ruslat" ? QString::fromUtf8("База \"Словарь\". ") : QString::fromUtf8("База \"Пословицы\". ");
    countSuffix = QString::fromUtf8(" записей.");
  } else if (mode == "--lat" || mode == "--rus") {
    const auto& items = mode == "--lat" ? search::LatFilterItems() : search::RusFilterItems();
    auto item = filterItem(value, items);
    if (!item) return usage("the filter item is * or a letter of the filter's list");
    query = mode == "--lat" ? search::ComposeLatFilter(*item, base.toStdString())
                            : search::ComposeRusFilter(*item, base.toStdString());
  } else {
    QStringList originals;
    const std::string phrase = text::toCp1251Lenient(text::foldLatinMarks(value), &originals);
    const std::string other = pair == "lat" ? "rus" : "lat";
    search::TKeyPhrase analysis = search::AnalyseKeyPhrase(phrase, pair.toStdString(), other);
    if (analysis.bad_seen) {
      printErr(text::fromCp1251Lenient(search::RejectionMessage(analysis), originals));
      return 1;
    }
    query = search::ComposeKeySearch(analysis, base.toStdString());
    if (base == "ruslat" && analysis.S_key == "lat" && !analysis.blank_seen && !analysis.mask_seen &&
        morph::isPlainLatinWord(phrase))
      oneWord = analysis;
    if (base == "ruslat" && analysis.S_key == "rus" && !analysis.blank_seen && !analysis.mask_seen)
      russianWord = analysis;
  }

  if (sqlOnly) {
    const QByteArray out = text::fromCp1251(search::JoinQueryLines(query.lines)).toUtf8();
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return 0;
  }
  try {
    data::Query q;
    for (const auto& line : query.lines) q.addLine(line);
    q.open();
    int current = -1;
    if (oneWord) {
      // Like the program: the entries the word is a form of and the word in
      // the spelling of the bases join its own rows, and the likeliest entry
      // is the current row.
      const std::string& word = oneWord->S_pattern;
      const std::unique_ptr<reading::Lexicon> lexicon = reading::loadLexicon(std::string());
      const reading::WordSearch found = reading::searchWord(*lexicon, reading::Model::builtin(), word);
      search::TKeyPhrase respelled;
      if (!found.respelled.empty()) respelled = search::AnalyseKeyPhrase(found.respelled, "lat", "rus");
      if ((!found.values.empty() || !found.respelled.empty()) && !respelled.bad_seen) {
        const search::ComposedQuery again = search::ComposeWordSearch(
            *oneWord, found.respelled.empty() ? nullptr : &respelled, found.values, base.toStdString());
        q.close();
        q.clearLines();
        for (const auto& line : again.lines) q.addLine(line);
        q.open();
        if (q.recordCount() == 0) {
          // The tables changed under the lexicon: back to the search as typed.
          q.close();
          q.clearLines();
          for (const auto& line : query.lines) q.addLine(line);
          q.open();
        } else {
          query = again;
          std::vector<std::string> listed, russian;
          listedColumns(q, listed, russian);
          current = reading::currentRow(listed, russian, found);
          if (bestOnly) {
            if (!found.analysis.empty() && listed[current] == found.best) printErr(QString::fromUtf8(found.analysis.front()));
          } else {
            for (const std::string& line : found.analysis) printErr(QString::fromUtf8(line));
          }
        }
      }
    }
    std::vector<std::string> rankedWords;   // the Russian word, or its dictionary forms
    if (russianWord) rankedWords.push_back(russianWord->S_pattern);
    std::vector<std::string> listedRussian;
    for (int row = 0; russianWord && row < q.recordCount(); ++row) listedRussian.push_back(q.text(row, q.fieldIndex("rus")));
    if (russianWord && !desk::holdsWholeWord(listedRussian, russianWord->S_pattern)) {
      // Like the program: a Russian word that finds no row of its own is
      // searched again by its dictionary forms, beside what it found.
      const desk::RussianFormSearch found =
          desk::composeRussianFormSearch(*russianWord, base.toStdString(), !listedRussian.empty());
      if (!found.query.lines.empty()) {
        q.close();
        q.clearLines();
        for (const auto& line : found.query.lines) q.addLine(line);
        q.open();
        if (q.recordCount() > 0) {
          query = found.query;
          QStringList forms;
          for (const std::string& f : found.forms) forms << text::fromCp1251(f);
          printErr(text::fromCp1251(russianWord->S_pattern) + QStringLiteral(" \u2192 ") + forms.join(", "));
          rankedWords = found.forms;
        } else {
          q.close();
          q.clearLines();
          for (const auto& line : query.lines) q.addLine(line);
          q.open();
        }
      }
    }
    if (russianWord && q.recordCount() > 0) {
      // Like the program: the best Latin equivalent is the current row.
      std::vector<std::string> latin, russian;
      listedColumns(q, latin, russian);
      const reading::RussianRanking ranking =
          reading::rankRussianRows(russian, latin, rankedWords, reading::Model::builtin());
      current = ranking.best;
      const std::string hint = reading::russianHint(ranking, latin, value.trimmed().toStdString());
      if (!hint.empty()) printErr(QString::fromUtf8(hint));
    }
    // The grid shows the composed field names; a listing keeps the columns of the text.
    int left = query.leftField.empty() ? 0 : q.fieldIndex(query.leftField);
    int right = query.rightField.empty() ? 1 : q.fieldIndex(query.rightField);
    if (bestOnly) {
      if (q.recordCount() == 0) {
        printErr(QString::fromUtf8("0") + countSuffix);
        return 1;
      }
      const int row = current < 0 ? 0 : current;
      const QByteArray line = text::fromCp1251(q.text(row, left)).toUtf8() + '\t' +
                              text::fromCp1251(q.text(row, right)).toUtf8() + '\n';
      std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
      return 0;
    }
    QByteArray out;
    for (int row = 0; row < q.recordCount(); ++row) {
      out += text::fromCp1251(q.text(row, left)).toUtf8();
      out += '\t';
      out += text::fromCp1251(q.text(row, right)).toUtf8();
      out += '\n';
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    printErr(countPrefix + QString::number(q.recordCount()) + countSuffix);
  } catch (const std::exception& e) {
    printErr(text::fromCp1251(e.what()));
    return 2;
  }
  return 0;
}
