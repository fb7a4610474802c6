// A key phrase typed with marks of length or stress on Latin vowels is the
// same letters without them; every other character stays as typed.
#include <QtTest>

#include "text/latin_marks.h"

class TestLatinMarks : public QObject {
  Q_OBJECT

 private slots:
  void fold_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("searched");
    auto row = [](const char* name, const char* typed, const char* searched) {
      QTest::newRow(name) << QString::fromUtf8(typed) << QString::fromUtf8(searched);
    };
    row("macrons", "amāre rēx ōtium ūsus īra ȳ", "amare rex otium usus ira y");
    row("capitals", "ĀĒĪŌŪȲ", "AEIOUY");
    row("breves", "rosă ĕ ĭ ŏ ŭ", "rosa e i o u");
    row("acute accents", "ámo é í ó ú ý Á", "amo e i o u y A");
    row("combining macron and acute", "ama\xCC\x84re a\xCC\x81mo rosa\xCC\x86", "amare amo rosa");
    row("Cyrillic short i is kept", "й Й", "й Й");
    row("a combining breve after a Cyrillic letter is kept", "и\xCC\x86", "и\xCC\x86");
    row("other letters with marks are kept", "ŋ ß ё ö", "ŋ ß ё ö");
    row("a mark after a consonant is kept", "n\xCC\x84", "n\xCC\x84");
    row("plain text", "amo* 5,", "amo* 5,");
  }
  void fold() {
    QFETCH(QString, typed);
    QFETCH(QString, searched);
    QCOMPARE(quelmo::text::foldLatinMarks(typed), searched);
  }
};

QTEST_APPLESS_MAIN(TestLatinMarks)
#include "test_latin_marks.moc"
