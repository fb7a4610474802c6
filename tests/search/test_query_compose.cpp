// Query composition: the exact texts of every kind of listing, their lines and
// the grid field names that go with them.
#include <QtTest>

#include "search/query_compose.h"
#include "win1251.h"

using namespace quelmo::search;

namespace {
QByteArray b(const std::string& s) { return QByteArray::fromStdString(s); }
QByteArray u(const char* utf8) { return b(w1251(utf8)); }
QList<QByteArray> lines(const ComposedQuery& q) {
  QList<QByteArray> out;
  for (const auto& l : q.lines) out << b(l);
  return out;
}
}  // namespace

class TestQueryCompose : public QObject {
  Q_OBJECT
 private slots:
  void keySearch_data() {
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("givenKey");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("form A") << QByteArray("amo") << QByteArray("ruslat") << QByteArray("lat")
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"amo%\") OR UPPER(lat) LIKE UPPER(\"%,amo%\") OR UPPER(lat) LIKE UPPER(\"%, amo%\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"amo%\") OR UPPER(lat) LIKE UPPER(\"%,amo%\") OR UPPER(lat) LIKE UPPER(\"%, amo%\") ORDER BY lat");
    QTest::newRow("form A with a mask") << QByteArray("am*") << QByteArray("ruslat") << QByteArray("lat")
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"am%\") OR UPPER(lat) LIKE UPPER(\"%,am%\") OR UPPER(lat) LIKE UPPER(\"%, am%\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"am%\") OR UPPER(lat) LIKE UPPER(\"%,am%\") OR UPPER(lat) LIKE UPPER(\"%, am%\") ORDER BY lat");
    QTest::newRow("form B") << QByteArray("laudo video") << QByteArray("ruslat") << QByteArray("lat")
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"laudo\") OR UPPER(lat) LIKE UPPER(\"video\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"laudo\") OR UPPER(lat) LIKE UPPER(\"video\") ORDER BY lat");
    QTest::newRow("form C") << u("любовь") << QByteArray("proverb") << QByteArray("lat")
        << u("SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"%любовь%\") UNION SELECT rus,lat FROM proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"%любовь%\") ORDER BY rus");
    QTest::newRow("form C with a mask") << QByteArray("te?pus") << QByteArray("proverb") << QByteArray("lat")
        << QByteArray("SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"%te_pus\") UNION SELECT lat,rus FROM proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"%te_pus\") ORDER BY lat");
    QTest::newRow("form D") << QByteArray("amor vincit") << QByteArray("proverb") << QByteArray("lat")
        << QByteArray("SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"amor%vincit%\") UNION SELECT lat,rus FROM proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"amor%vincit%\") ORDER BY lat");
    QTest::newRow("form B searched in rus") << u("amo любить") << QByteArray("ruslat") << QByteArray("lat")
        << u("SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"amo\") OR UPPER(rus) LIKE UPPER(\"любить\") UNION SELECT rus,lat FROM ruslatx.dbf WHERE UPPER(rus) LIKE UPPER(\"amo\") OR UPPER(rus) LIKE UPPER(\"любить\") ORDER BY rus");
    QTest::newRow("star alone") << QByteArray("*") << QByteArray("ruslat") << QByteArray("lat")
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"%\") OR UPPER(lat) LIKE UPPER(\"%,%\") OR UPPER(lat) LIKE UPPER(\"%, %\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"%\") OR UPPER(lat) LIKE UPPER(\"%,%\") OR UPPER(lat) LIKE UPPER(\"%, %\") ORDER BY lat");
    QTest::newRow("trailing blank, dictionary") << QByteArray("a ") << QByteArray("ruslat") << QByteArray("lat")
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"a\") OR UPPER(lat) LIKE UPPER(\"\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"a\") OR UPPER(lat) LIKE UPPER(\"\") ORDER BY lat");
    QTest::newRow("trailing blank, proverbs") << QByteArray("a ") << QByteArray("proverb") << QByteArray("lat")
        << QByteArray("SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"a%%\") UNION SELECT lat,rus FROM proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"a%%\") ORDER BY lat");
    QTest::newRow("two blanks keep one in the word") << QByteArray("a  b") << QByteArray("ruslat") << QByteArray("lat")
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"a\") OR UPPER(lat) LIKE UPPER(\" b\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"a\") OR UPPER(lat) LIKE UPPER(\" b\") ORDER BY lat");
    QTest::newRow("mask only keeps the rus pair") << QByteArray("*") << QByteArray("proverb") << QByteArray("rus")
        << QByteArray("SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\") UNION SELECT rus,lat FROM proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\") ORDER BY rus");
  }
  void keySearch() {
    QFETCH(QByteArray, phrase);
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, givenKey);
    QFETCH(QByteArray, text);
    TKeyPhrase k = AnalyseKeyPhrase(phrase.toStdString(), givenKey.toStdString(),
                                    givenKey == "lat" ? "rus" : "lat");
    QVERIFY(!k.bad_seen);
    ComposedQuery q = ComposeKeySearch(k, base.toStdString());
    QCOMPARE(lines(q), QList<QByteArray>{text});
    QCOMPARE(b(q.leftField), b(k.S_key));
    QCOMPARE(b(q.rightField), b(k.S_pair));
  }

  void filters_data() {
    QTest::addColumn<bool>("latin");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<QByteArray>("left");
    QTest::newRow("latin B, dictionary") << true << QByteArray("B") << QByteArray("ruslat")
        << QList<QByteArray>{"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\")",
                             " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"B%\")",
                             " ORDER BY lat"}
        << QByteArray("LAT");
    QTest::newRow("russian star, proverbs") << false << QByteArray("*") << QByteArray("proverb")
        << QList<QByteArray>{"SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\")",
                             " UNION SELECT rus,lat FROM proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\")",
                             " ORDER BY rus"}
        << QByteArray("RUS");
    QTest::newRow("russian Я, dictionary") << false << u("Я") << QByteArray("ruslat")
        << QList<QByteArray>{u("SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"Я%\")"),
                             u(" UNION SELECT rus,lat FROM ruslatx.dbf WHERE UPPER(rus) LIKE UPPER(\"Я%\")"),
                             " ORDER BY rus"}
        << QByteArray("RUS");
    QTest::newRow("latin star, proverbs") << true << QByteArray("*") << QByteArray("proverb")
        << QList<QByteArray>{"SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE (\"%%\")",
                             " UNION SELECT lat,rus FROM proverbx.dbf WHERE UPPER(lat) LIKE (\"%%\")",
                             " ORDER BY lat"}
        << QByteArray("LAT");
  }
  void filters() {
    QFETCH(bool, latin);
    QFETCH(QByteArray, item);
    QFETCH(QByteArray, base);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(QByteArray, left);
    ComposedQuery q = latin ? ComposeLatFilter(item.toStdString(), base.toStdString())
                            : ComposeRusFilter(item.toStdString(), base.toStdString());
    QCOMPARE(lines(q), expected);
    QCOMPARE(b(q.leftField), left);
    QCOMPARE(b(q.rightField), QByteArray(left == "LAT" ? "RUS" : "LAT"));
  }

  void listings() {
    ComposedQuery dict = ComposeBaseListing("ruslat");
    QCOMPARE(lines(dict), QList<QByteArray>{"SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat"});
    QVERIFY(dict.leftField.empty() && dict.rightField.empty());
    ComposedQuery prov = ComposeBaseListing("proverb");
    QCOMPARE(lines(prov), QList<QByteArray>{"SELECT lat,rus FROM proverb.dbf UNION SELECT lat,rus FROM proverbx.dbf ORDER BY lat"});
    ComposedQuery init = InitialListing();
    QCOMPARE(lines(init), QList<QByteArray>{"SELECT rus,lat FROM ruslat.dbf  UNION SELECT rus,lat FROM ruslatx.dbf ORDER by lat"});
    QCOMPARE(b(init.leftField), QByteArray("LAT"));
    QCOMPARE(b(init.rightField), QByteArray("RUS"));
  }

  void entryListing() {
    // The entries a word form belongs to, by their exact Latin values; a value
    // that could not stand in a literal as it is stays out.
    ComposedQuery q = ComposeEntryListing({"amo, avi, atum, are", "pars, partis, f", "qu\"id", "50%", ""}, "ruslat");
    const QByteArray cond = "lat LIKE \"amo, avi, atum, are\" OR lat LIKE \"pars, partis, f\"";
    QCOMPARE(lines(q), QList<QByteArray>{"SELECT lat,rus FROM ruslat.dbf WHERE " + cond +
                                         " UNION SELECT lat,rus FROM ruslatx.dbf WHERE " + cond + " ORDER BY lat"});
    QCOMPARE(b(q.leftField), QByteArray("lat"));
    QVERIFY(ComposeEntryListing({"qu\"id"}, "ruslat").lines.empty());
    QVERIFY(ComposeEntryListing({}, "ruslat").lines.empty());
  }

  void filterItems() {
    QList<QByteArray> lat;
    for (const auto& s : LatFilterItems()) lat << b(s);
    QCOMPARE(lat, (QList<QByteArray>{"*", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                     "N", "O", "P", "Q", "R", "S", "T", "U", "V", "X", "Y", "Z"}));
    QByteArray rus;
    for (const auto& s : RusFilterItems()) rus += b(s);
    QCOMPARE(rus, u("*АБВГДЕЖЗИКЛМНОПРСТУФХЧЩЭЮЯ"));
  }

  void linesJoinedWithCrLf() {
    QCOMPARE(b(JoinQueryLines({"a", " b"})), QByteArray("a\r\n b\r\n"));
  }
};

QTEST_APPLESS_MAIN(TestQueryCompose)
#include "test_query_compose.moc"
