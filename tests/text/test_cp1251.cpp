// The codec at the edge: Windows-1251 bytes to QString and back, with
// characters the code page cannot hold reported, never replaced.
#include <QtTest>

#include "text/cp1251.h"

using quelmo::text::fromCp1251;
using quelmo::text::toCp1251;
using quelmo::text::unencodableCharacters;

class TestCp1251 : public QObject {
  Q_OBJECT
 private slots:
  void roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("latin") << QString("aqua, ae, f") << QByteArray("aqua, ae, f");
    QTest::newRow("russian") << QString::fromUtf8("вода") << QByteArray("\xE2\xEE\xE4\xE0");
    QTest::newRow("capitals and yo") << QString::fromUtf8("АЯЁё") << QByteArray("\xC0\xDF\xA8\xB8");
    QTest::newRow("box drawing of the textbook") << QString::fromUtf8("¦¬г—«»") << QByteArray("\xA6\xAC\xE3\x97\xAB\xBB");
    QTest::newRow("empty") << QString() << QByteArray();
  }
  void roundTrip() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    auto encoded = toCp1251(text);
    QVERIFY(encoded.has_value());
    QCOMPARE(QByteArray::fromStdString(*encoded), bytes);
    QCOMPARE(fromCp1251(bytes.toStdString()), text);
  }

  void unencodable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bad");
    QTest::newRow("greek") << QString::fromUtf8("αβ amo") << QString::fromUtf8("αβ");
    QTest::newRow("macron vowel") << QString::fromUtf8("amō") << QString::fromUtf8("ō");
    QTest::newRow("emoji outside the basic plane") << QString::fromUtf8("a😀b") << QString::fromUtf8("😀");
  }
  void unencodable() {
    QFETCH(QString, text);
    QFETCH(QString, bad);
    QVERIFY(!toCp1251(text).has_value());
    QCOMPARE(unencodableCharacters(text), bad);
  }

  // Unencodable characters travel as DEL bytes and come back as typed.
  void lenientRoundTrip() {
    QStringList originals;
    const QString typed = QString::fromUtf8("amō\x7F😀ж");
    std::string bytes = quelmo::text::toCp1251Lenient(typed, &originals);
    QCOMPARE(QByteArray::fromStdString(bytes), QByteArray("am\x7F\x7F\x7F\xE6"));
    QCOMPARE(originals, (QStringList{QString::fromUtf8("ō"), QString(QChar(0x7F)), QString::fromUtf8("😀")}));
    QCOMPARE(quelmo::text::fromCp1251Lenient(bytes, originals), typed);
    // Only the placeholders of the text are replaced, in order, also inside a longer message.
    QCOMPARE(quelmo::text::fromCp1251Lenient("x:\"\x7F\x7F\"", originals.mid(1)),
             QString::fromUtf8("x:\"\x7F😀\""));
  }

  void encodableTextHasNoBadCharacters() {
    QVERIFY(unencodableCharacters(QString::fromUtf8("Жребий брошен — alea jacta est")).isEmpty());
  }
};

QTEST_APPLESS_MAIN(TestCp1251)
#include "test_cp1251.moc"
