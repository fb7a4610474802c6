// A developer's window into the word-form analyser, for the checking script of
// the forms: reads a dictionary source (bases/ruslat.txt: "Latin<TAB>Russian"
// a line, UTF-8, the Latin column ASCII) and prints
//
//   morph_dump FILE               every form of every entry:
//                                 line<TAB>Latin value<TAB>form<TAB>description
//   morph_dump --analyse FILE     for each word read from standard input, every
//                                 analysis: word<TAB>line<TAB>Latin value<TAB>description
//                                 (a word with none: word<TAB>-)
//   morph_dump --paradigm N FILE  the paradigm of the entry on line N
//   morph_dump --kinds FILE       what each entry inflects as: line<TAB>kind, the
//                                 kind one of noun, adjective, pronoun, numeral,
//                                 verb, or "-" for an entry without forms
//
// Qt-free on purpose: it uses only the analyser and the standard library.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "morph/analyser.h"

namespace {

// The kind of an entry as the analyser sees it: the parsers are asked in the
// analyser's order (verbal first), and the first lexeme with a kind decides.
const char* kindName(std::string_view latin) {
  using quelmo::morph::Kind;
  std::vector<quelmo::morph::Lexeme> made;
  if (!quelmo::morph::parseVerbal(latin, made)) quelmo::morph::parseNominal(latin, made);
  for (const auto& lx : made) {
    switch (lx.kind) {
      case Kind::Noun: return "noun";
      case Kind::Adjective: return "adjective";
      case Kind::Pronoun: return "pronoun";
      case Kind::Numeral: return "numeral";
      case Kind::Verb: return "verb";
      case Kind::None: break;
    }
  }
  return "-";
}

int usage() {
  std::cerr << "usage: morph_dump [--analyse | --kinds | --paradigm LINE] FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string mode = "forms";
  long paradigmLine = 0;
  if (!args.empty() && (args[0] == "--analyse" || args[0] == "--kinds")) {
    mode = args[0].substr(2);
    args.erase(args.begin());
  } else if (args.size() >= 2 && args[0] == "--paradigm") {
    mode = "paradigm";
    paradigmLine = std::stol(args[1]);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 1) return usage();
  std::ifstream in(args[0]);
  if (!in) {
    std::cerr << "morph_dump: cannot read " << args[0] << "\n";
    return 2;
  }

  quelmo::morph::Analyser analyser;
  std::vector<long> lineOf;   // entry -> line number in the file
  std::string line;
  long lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    analyser.add(line.substr(0, tab));
    lineOf.push_back(lineNo);
  }

  std::ios::sync_with_stdio(false);
  if (mode == "forms") {
    for (std::size_t e = 0; e < analyser.size(); ++e)
      for (const auto& f : analyser.forms(e))
        std::cout << lineOf[e] << '\t' << analyser.latin(e) << '\t' << f.text << '\t' << f.description << '\n';
  } else if (mode == "analyse") {
    std::string word;
    while (std::getline(std::cin, word)) {
      if (word.empty()) continue;
      auto found = analyser.analyse(word);
      if (found.empty()) std::cout << word << "\t-\n";
      for (const auto& a : found)
        std::cout << word << '\t' << lineOf[a.entry] << '\t' << analyser.latin(a.entry) << '\t' << a.description
                  << '\n';
    }
  } else if (mode == "kinds") {
    for (std::size_t e = 0; e < analyser.size(); ++e)
      std::cout << lineOf[e] << '\t' << kindName(analyser.latin(e)) << '\n';
  } else {
    for (std::size_t e = 0; e < analyser.size(); ++e)
      if (lineOf[e] == paradigmLine) std::cout << quelmo::morph::renderParadigm(analyser.paradigm(e));
  }
  return 0;
}
