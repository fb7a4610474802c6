// The dictionary forms of Russian words: the system's hunspell dictionary and
// the table of irregular forms, with е and ё as one letter.
#include <QtTest>
#include <algorithm>

#include "desk/russian_forms.h"
#include "desk/russian_search.h"
#include "win1251.h"

using quelmo::desk::RussianForms;

namespace {

QStringList utf8(const std::vector<std::string>& forms) {
  QStringList out;
  QStringDecoder decoder("windows-1251");
  for (const std::string& f : forms) out << decoder.decode(QByteArray::fromStdString(f));
  return out;
}

}  // namespace

class TestRussianForms : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY2(quelmo::desk::systemRussianForms().hasDictionary(), "hunspell-ru is not installed"); }

  void reducesToDictionaryForm_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    // Regular forms come from the dictionary's stemming, the others from our table.
    QTest::newRow("past tense") << "любил" << "любить";
    QTest::newRow("prepositional") << "городе" << "город";
    QTest::newRow("instrumental") << "войной" << "война";
    QTest::newRow("upper case") << "ЛЮБИЛА" << "любить";
    QTest::newRow("suppletive verb") << "шел" << "идти";
    QTest::newRow("typed with ё") << "шёл" << "идти";
    QTest::newRow("suppletive plural") << "людей" << "люди";
    QTest::newRow("pronoun") << "мне" << "я";
    QTest::newRow("comparative") << "лучше" << "хороший";
    QTest::newRow("stem with ё, typed with е") << "орла" << "орел";
    QTest::newRow("lemma with ё") << "ребята" << "ребенок";
  }
  void reducesToDictionaryForm() {
    QFETCH(QString, word);
    QFETCH(QString, expected);
    const QStringList forms = utf8(quelmo::desk::systemRussianForms().dictionaryForms(w1251(word.toUtf8())));
    QVERIFY2(forms.contains(expected), qPrintable(forms.join(',')));
    // The bases write е: no form may carry ё, nor be the word itself.
    for (const QString& f : forms) {
      QVERIFY2(!f.contains(QChar(0x451)), qPrintable(f));
      QVERIFY2(f != word.toLower().replace(QChar(0x451), QChar(0x435)), qPrintable(f));
    }
  }

  void nothingForOtherWords_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("dictionary form") << QByteArray::fromStdString(w1251("город"));
    QTest::newRow("Latin") << QByteArray("amo");
    QTest::newRow("mixed letters") << QByteArray::fromStdString(w1251("городa"));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("hyphen only") << QByteArray("-");
    QTest::newRow("unknown word") << QByteArray::fromStdString(w1251("щщщы"));
  }
  void nothingForOtherWords() {
    QFETCH(QByteArray, word);
    const QStringList forms = utf8(quelmo::desk::systemRussianForms().dictionaryForms(word.toStdString()));
    QVERIFY2(forms.isEmpty(), qPrintable(forms.join(',')));
  }

  // The dictionary lists some irregular forms as words of their own (шли:
  // шла); those lead on to what the table says they are forms of.
  void dictionaryWordsOfTheTable() {
    QCOMPARE(utf8(quelmo::desk::systemRussianForms().dictionaryForms(w1251("шли"))), QStringList({"идти"}));
    QCOMPARE(utf8(quelmo::desk::systemRussianForms().dictionaryForms(w1251("людей"))), QStringList({"люди", "человек"}));
  }

  // Whether the search as typed found the word itself or only longer words.
  void wholeWord_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("holds");
    QTest::newRow("longer word only") << QStringList{"шелестеть, шуметь"} << "шел" << false;
    QTest::newRow("word ends a longer one") << QStringList{"пришел"} << "шел" << false;
    QTest::newRow("whole word among others") << QStringList{"шелест", "он шел домой"} << "шел" << true;
    QTest::newRow("case and ё") << QStringList{"ШЁЛ"} << "шел" << true;
    QTest::newRow("between punctuation") << QStringList{"(шел)"} << "шел" << true;
    QTest::newRow("nothing listed") << QStringList{} << "шел" << false;
  }
  void wholeWord() {
    QFETCH(QStringList, values);
    QFETCH(QString, word);
    QFETCH(bool, holds);
    std::vector<std::string> bytes;
    for (const QString& v : values) bytes.push_back(w1251(v.toUtf8()));
    QCOMPARE(quelmo::desk::holdsWholeWord(bytes, w1251(word.toUtf8())), holds);
  }

  // Without the dictionary only the table answers; nothing fails.
  void withoutDictionary() {
    const RussianForms forms("/nonexistent/ru_RU.aff", "/nonexistent/ru_RU.dic");
    QVERIFY(!forms.hasDictionary());
    QCOMPARE(utf8(forms.dictionaryForms(w1251("детьми"))), QStringList({"дети", "ребенок"}));
    QVERIFY(forms.dictionaryForms(w1251("любил")).empty());
  }
};

QTEST_GUILESS_MAIN(TestRussianForms)
#include "test_russian_forms.moc"
