#include "textbook/textbook.h"

#include <QFile>
#include <stdexcept>
#include <string>

namespace quelmo::textbook {

namespace {

struct Section {
  const char* title;
  const char* file;  // under sections/, without ".txt"
};

// In the order of the section list.
constexpr Section kSections[kSectionCount] = {
    {"Имя прилагательное", "01_adjective"},
    {"Наречия", "02_adverbs"},
    {"Алфавит", "03_alphabet"},
    {"Числительные", "04_numerals"},
    {"Предлоги", "05_prepositions"},
    {"Местоимения", "06_pronouns"},
    {"Синтаксис простого предложения", "07_simple_sentence"},
    {"Употребление падежей", "08_cases"},
    {"Синтаксис глагола", "09_verb_syntax"},
    {"Конъюнктив", "10_subjunctive"},
    {"Век, год, сезоны, месяцы, дни, часы", "11_calendar"},
    {"Имя существительное", "12_noun"},
    {"Глагол", "13_verb"},
};

const Section& section(int index) {
  if (index < 0 || index >= kSectionCount) {
    throw std::out_of_range("textbook section " + std::to_string(index) + " does not exist");
  }
  return kSections[index];
}

}  // namespace

QString sectionTitle(int index) { return QString::fromUtf8(section(index).title); }

QString sectionText(int index) {
  const Section& s = section(index);
  QFile file(QStringLiteral(":/sections/%1.txt").arg(QLatin1String(s.file)));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error(std::string("Раздел учебника \"") + s.title + "\" не найден в программе");
  }
  QString text = QString::fromUtf8(file.readAll());
  // The file ends with a line break, which is not a line of the section.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

}  // namespace quelmo::textbook
