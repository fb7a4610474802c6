// Case mapping and the dictionary collation.
#include <QTest>

#include <algorithm>
#include <vector>

#include "data/collation.h"
#include "support_engine.h"

using namespace quelmo::data;
using quelmo::enginetest::cp;

class TestCollation : public QObject {
  Q_OBJECT

 private slots:
  void upperMapsLatinAndCyrillic();
  void upperLeavesOtherBytes();
  void compareOrders_data();
  void compareOrders();
  void sortsADictionaryList();
  void keyOrderIsCompareOrder();
  void equalOnlyForEqualBytes();
};

void TestCollation::upperMapsLatinAndCyrillic() {
  QCOMPARE(toUpper(std::string("abcdefghijklmnopqrstuvwxyz")), std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  QCOMPARE(toUpper(cp("абвгдежзийклмнопрстуфхцчшщъыьэюя")), cp("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
  QCOMPARE(toUpper(cp("ёж Ёлка")), cp("ЁЖ ЁЛКА"));
  QCOMPARE(toUpper(cp("Amor, любовь")), cp("AMOR, ЛЮБОВЬ"));
  QCOMPARE(toUpper('z'), 'Z');
  QCOMPARE(static_cast<unsigned char>(toUpper(static_cast<char>(0xFF))), 0xDF);
  QCOMPARE(static_cast<unsigned char>(toUpper(static_cast<char>(0xB8))), 0xA8);
}

void TestCollation::upperLeavesOtherBytes() {
  // Digits, punctuation, wildcards, capitals and the bytes 0x80-0xBF other
  // than ё (Ukrainian і is 0xB3, its capital 0xB2: not mapped) stay as they are.
  std::string other = "0123456789 ,.%_\"()-ABZ";
  for (int c = 0x80; c <= 0xDF; ++c) {
    if (c != 0xB8) other.push_back(static_cast<char>(c));
  }
  other.push_back('\0');
  other.push_back('\x7F');
  QCOMPARE(toUpper(other), other);
}

void TestCollation::compareOrders_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QByteArray>("after");
  auto row = [](const char* name, const std::string& a, const std::string& b) {
    QTest::newRow(name) << QByteArray::fromStdString(a) << QByteArray::fromStdString(b);
  };
  row("case does not split the alphabet", "apple", "Banana");
  row("capital before small letter follows", "Aqua", "bonus");
  row("small before capital letter follows", "aqua", "Bonus");
  row("Latin before Cyrillic", "zeta", cp("аист"));
  row("Cyrillic capital after Latin small", "z", cp("А"));
  row("Cyrillic alphabet order", cp("дом"), cp("ель"));
  row("yo sorts as ye, before zhe", cp("ёж"), cp("жук"));
  row("yo sorts as ye, after de", cp("дом"), cp("ёж"));
  row("yo weighs as ye within a word", cp("ёж"), cp("ель"));
  row("capital yo as ye", cp("Ёлка"), cp("Если"));
  row("ya last", cp("эхо"), cp("яма"));
  row("shcha after sha", cp("шум"), cp("щука"));
  row("blank before letters", "a b", "ab");
  row("blank before a letter at the start", " z", "a");
  row("comma before letters", "amo, avi", "amoa");
  row("digit before letters", "9", "a");
  row("punctuation by byte value", ",", ".");
  row("punctuation before digits by byte value", ".", "1");
  row("high non-letter byte before letters", "\x97", "a");
  row("high non-letter byte after digits", "9", "\x97");
  row("prefix first", "amo", "amor");
  row("empty first", "", "a");
  row("tie of weights: capital first", cp("Любить"), cp("любить"));
  row("tie of weights: capital first, Latin", "Amor", "amor");
  row("tie of weights: ye before yo", cp("еж"), cp("ёж"));
  row("tie of weights: capital ye before small yo", cp("Еж"), cp("ёж"));
  row("tie of weights: small ye before capital yo", cp("еж"), cp("Ёж"));
  row("tie of weights: capital yo before small yo", cp("Ёж"), cp("ёж"));
  row("tie of weights: ye/yo decides before case", cp("еЕ"), cp("Её"));
  row("tie of weights: the first difference of case decides", cp("ЕЖ"), cp("Еж"));
}

void TestCollation::compareOrders() {
  QFETCH(QByteArray, before);
  QFETCH(QByteArray, after);
  std::string a = before.toStdString(), b = after.toStdString();
  QVERIFY(collationCompare(a, b) < 0);
  QVERIFY(collationCompare(b, a) > 0);
  QVERIFY(collationLess(a, b));
  QVERIFY(!collationLess(b, a));
  QVERIFY(collationKey(a) < collationKey(b));
}

void TestCollation::sortsADictionaryList() {
  std::vector<std::string> words = {cp("яма"), "Bonus", cp("ёж"), "amo", cp("Ель"), "aqua, ae, f",
                                    cp("дом"), "amo, avi", "Amor", cp("жук"), "1 a", cp("ель")};
  std::sort(words.begin(), words.end(), collationLess);
  std::vector<std::string> expected = {"1 a", "amo", "amo, avi", "Amor", "aqua, ae, f", "Bonus", cp("дом"),
                                       cp("ёж"), cp("Ель"), cp("ель"), cp("жук"), cp("яма")};
  QCOMPARE(words, expected);
}

void TestCollation::keyOrderIsCompareOrder() {
  std::vector<std::string> texts = {"", " ", "a", "A", "ab", "a b", "Ab", "b", "z", "1", ",", "\x97",
                                    cp("ё"), cp("Ё"), cp("е"), cp("Е"), cp("еж"), cp("ёж"), cp("я"), cp("Я"),
                                    std::string("a\0b", 3), std::string("a\0", 2)};
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      int byCompare = collationCompare(a, b);
      int byKey = collationKey(a).compare(collationKey(b));
      QCOMPARE(byCompare < 0, byKey < 0);
      QCOMPARE(byCompare == 0, byKey == 0);
    }
  }
}

void TestCollation::equalOnlyForEqualBytes() {
  QCOMPARE(collationCompare("amo", "amo"), 0);
  QCOMPARE(collationCompare("", ""), 0);
  QVERIFY(collationCompare("amo", "AMO") != 0);
  QVERIFY(collationCompare(cp("ель"), cp("ёль")) != 0);
}

QTEST_GUILESS_MAIN(TestCollation)
#include "test_collation.moc"
