// Key phrase analysis: acceptance, rejected characters, masks, the column pair
// decided by the last letter, and the word split.
#include <QtTest>

#include "search/key_phrase.h"
#include "win1251.h"

using quelmo::search::AnalyseKeyPhrase;
using quelmo::search::RejectionMessage;
using quelmo::search::TKeyPhrase;

// Registers std::string with Qt's meta-type system so it can be carried in a QVariant.
Q_DECLARE_METATYPE(std::string)

namespace {
// Wraps a std::string so QCOMPARE can compare and print it as a QByteArray.
QByteArray bytes(const std::string& s) { return QByteArray::fromStdString(s); }
}  // namespace

class TestKeyPhrase : public QObject {
  Q_OBJECT
 private slots:
  void rejected_data() {
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<QByteArray>("bad");
    // S_bad collects the offending characters themselves, with nothing between them.
    QTest::newRow("digit and comma") << QByteArray("amo 5,") << QByteArray("5,");
    // A repeated bad character is listed once per occurrence, in phrase order.
    QTest::newRow("every occurrence in order") << QByteArray("a1b1") << QByteArray("11");
    // A full dictionary entry is refused for its commas alone; the letters pass.
    QTest::newRow("entry copied from the list") << QByteArray("laudo, avi, atum, are") << QByteArray(",,,");
    // ё is not accepted as a letter, though other Cyrillic letters are.
    QTest::newRow("yo is no letter") << bytes(w1251("ёж")) << bytes(w1251("ё"));
    QTest::newRow("capital yo") << bytes(w1251("Ёлка")) << bytes(w1251("Ё"));
    QTest::newRow("tab") << QByteArray("a\tb") << QByteArray("\t");
    QTest::newRow("percent, underscore, quotes, colon")
        << QByteArray("a%_\"':b") << QByteArray("%_\"':");
    QTest::newRow("brackets, braces, tilde, DEL")
        << QByteArray("[a]{b}~\x7F") << QByteArray("[]{}~\x7F");
    // The bytes 0x80 and 0xBF, the ends of that range, are rejected.
    QTest::newRow("bytes 0x80..0xBF") << QByteArray("a\x80\xBF") << QByteArray("\x80\xBF");
    // Digits and every punctuation mark from + to > are rejected.
    QTest::newRow("plus to greater-than") << QByteArray("+-./09;<=>") << QByteArray("+-./09;<=>");
  }
  void rejected() {
    QFETCH(QByteArray, phrase);
    QFETCH(QByteArray, bad);
    TKeyPhrase r = AnalyseKeyPhrase(phrase.toStdString(), "lat", "rus");
    QVERIFY(r.bad_seen);
    QCOMPARE(bytes(r.S_bad), bad);
    // A rejected phrase yields no words.
    QCOMPARE(r.word_count, 0);
    // The message is a fixed Windows-1251 prefix, then the bad characters, then a closing double
    // quote.
    QCOMPARE(bytes(RejectionMessage(r)),
             bytes(w1251("Ошибка в ключевой фразе. Недопустимые символы:\"")) + bad + "\"");
  }

  void emptyPhraseIsRejectedAndKeepsThePair() {
    // Key and pair are swapped against the other tests, showing that the empty phrase leaves both
    // as given.
    TKeyPhrase r = AnalyseKeyPhrase("", "rus", "lat");
    QVERIFY(r.bad_seen);
    QCOMPARE(bytes(RejectionMessage(r)),
             bytes(w1251("Ошибка в ключевой фразе. Недопустимые символы:\"<пустая строка>\"")));
    QCOMPARE(QByteArray::fromStdString(r.S_key), QByteArray("rus"));
    QCOMPARE(QByteArray::fromStdString(r.S_pair), QByteArray("lat"));
  }

  // Each letter overrides the pair; a phrase without letters keeps the given pair.
  void columnPair_data() {
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<QByteArray>("givenKey");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("latin") << QByteArray("amo") << QByteArray("rus") << QByteArray("lat") << true;
    QTest::newRow("russian") << bytes(w1251("любовь")) << QByteArray("lat") << QByteArray("rus") << true;
    // The last letter decides: the phrase ends in a Russian word, so the key becomes rus.
    QTest::newRow("last letter russian") << bytes(w1251("amo любить")) << QByteArray("lat") << QByteArray("rus") << true;
    QTest::newRow("last letter latin") << bytes(w1251("любить amo")) << QByteArray("rus") << QByteArray("lat") << true;
    // Masks and blanks are not letters, so they leave the given key.
    QTest::newRow("mask only keeps rus") << QByteArray("*") << QByteArray("rus") << QByteArray("rus") << true;
    QTest::newRow("mask only keeps lat") << QByteArray("?*") << QByteArray("lat") << QByteArray("lat") << true;
    QTest::newRow("one blank keeps pair") << QByteArray(" ") << QByteArray("rus") << QByteArray("rus") << true;
    // Even though the phrase is rejected, its letter ж still switches the key to rus.
    QTest::newRow("rejected phrase still sets pair") << bytes(w1251("ёж")) << QByteArray("lat") << QByteArray("rus") << false;
    // @ is accepted but is no letter, so the final b sets lat.
    QTest::newRow("at sign between letters") << QByteArray("a@b") << QByteArray("rus") << QByteArray("lat") << true;
    QTest::newRow("lowest and highest russian bytes") << QByteArray("a\xC0\xFF") << QByteArray("lat") << QByteArray("rus") << true;
  }
  void columnPair() {
    QFETCH(QByteArray, phrase);
    QFETCH(QByteArray, givenKey);
    QFETCH(QByteArray, key);
    QFETCH(bool, accepted);
    // The pair given is the column opposite the key, and the expected pair is the column opposite
    // the resulting key.
    std::string givenPair = givenKey == "lat" ? "rus" : "lat";
    TKeyPhrase r = AnalyseKeyPhrase(phrase.toStdString(), givenKey.toStdString(), givenPair);
    QCOMPARE(!r.bad_seen, accepted);
    QCOMPARE(bytes(r.S_key), key);
    QCOMPARE(bytes(r.S_pair), QByteArray(key == "lat" ? "rus" : "lat"));
  }

  void pattern_data() {
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<bool>("blank");
    QTest::newRow("case kept") << QByteArray("AMO") << QByteArray("AMO") << false << false;
    // * becomes % and ? becomes _ in S_pattern, and either sets mask_seen.
    QTest::newRow("star") << QByteArray("*") << QByteArray("%") << true << false;
    QTest::newRow("question") << QByteArray("te?pus") << QByteArray("te_pus") << true << false;
    QTest::newRow("at sign kept") << QByteArray("a@b") << QByteArray("a@b") << false << false;
    // blank_seen reports the space between the words.
    QTest::newRow("masks in words") << QByteArray("am* v?deo") << QByteArray("am% v_deo") << true << true;
  }
  void pattern() {
    QFETCH(QByteArray, phrase);
    QFETCH(QByteArray, pattern);
    QFETCH(bool, mask);
    QFETCH(bool, blank);
    TKeyPhrase r = AnalyseKeyPhrase(phrase.toStdString(), "lat", "rus");
    QVERIFY(!r.bad_seen);
    QCOMPARE(bytes(r.S_pattern), pattern);
    QCOMPARE(r.mask_seen, mask);
    QCOMPARE(r.blank_seen, blank);
  }

  void words_data() {
    QTest::addColumn<QByteArray>("phrase");
    QTest::addColumn<QList<QByteArray>>("words");
    QTest::newRow("two words") << QByteArray("laudo video") << QList<QByteArray>{"laudo", "video"};
    // Only one blank in a run separates; the rest become part of words: two blanks give "a" and "
    // b", three give a lone " " between.
    QTest::newRow("two blanks") << QByteArray("a  b") << QList<QByteArray>{"a", " b"};
    QTest::newRow("three blanks") << QByteArray("a   b") << QList<QByteArray>{"a", " ", "b"};
    QTest::newRow("four blanks") << QByteArray("a    b") << QList<QByteArray>{"a", " ", " b"};
    QTest::newRow("leading blank") << QByteArray(" a") << QList<QByteArray>{" a"};
    QTest::newRow("two leading blanks") << QByteArray("  a") << QList<QByteArray>{" ", "a"};
    // A trailing blank yields a final empty word.
    QTest::newRow("trailing blank") << QByteArray("a ") << QList<QByteArray>{"a", ""};
    QTest::newRow("one blank") << QByteArray(" ") << QList<QByteArray>{" "};
    // Two blanks alone give " " and an empty word.
    QTest::newRow("two blanks only") << QByteArray("  ") << QList<QByteArray>{" ", ""};
    // Words carry the translated masks, as S_pattern does.
    QTest::newRow("masks translated") << QByteArray("a* ?b") << QList<QByteArray>{"a%", "_b"};
  }
  void words() {
    QFETCH(QByteArray, phrase);
    QFETCH(QList<QByteArray>, words);
    TKeyPhrase r = AnalyseKeyPhrase(phrase.toStdString(), "lat", "rus");
    QVERIFY(!r.bad_seen);
    QVERIFY(r.blank_seen);
    // word_count must equal both the expected count and the number of stored words.
    QCOMPARE(r.word_count, words.size());
    QCOMPARE(static_cast<qsizetype>(r.words.size()), words.size());
    for (qsizetype i = 0; i < words.size(); ++i) QCOMPARE(bytes(r.words[i]), words[i]);
  }

  void noBlankMeansNoWords() {
    // Without a blank the phrase is not split at all, not even into one word.
    TKeyPhrase r = AnalyseKeyPhrase("amo", "lat", "rus");
    QCOMPARE(r.word_count, 0);
    QVERIFY(r.words.empty());
  }

  // 49 separating blanks give exactly 50 words; more are cut at the 50th word,
  // and nothing is written past it.
  void wordLimit_data() {
    QTest::addColumn<int>("separators");
    QTest::addColumn<int>("expected");
    QTest::newRow("49 blanks") << 49 << 50;
    QTest::newRow("50 blanks") << 50 << 50;
    QTest::newRow("200 blanks") << 200 << 50;
  }
  void wordLimit() {
    QFETCH(int, separators);
    QFETCH(int, expected);
    // Builds distinct words from 'w' and the letters for i/26 and i%26, so word(49) is "wbx".
    auto word = [](int i) { return std::string{'w', char('a' + i / 26), char('a' + i % 26)}; };
    std::string phrase = word(0);
    // n separators give n + 1 words before the limit applies.
    for (int i = 1; i <= separators; ++i) phrase += " " + word(i);
    TKeyPhrase r = AnalyseKeyPhrase(phrase, "lat", "rus");
    QVERIFY(!r.bad_seen);
    QCOMPARE(r.word_count, expected);
    QCOMPARE(static_cast<int>(r.words.size()), expected);
    QCOMPARE(QByteArray::fromStdString(r.words.front()), QByteArray::fromStdString(word(0)));
    // The last kept word is word(49), so the 50 kept are the first 50 and no later word overwrote
    // one.
    QCOMPARE(QByteArray::fromStdString(r.words.back()), QByteArray::fromStdString(word(49)));
  }
};

QTEST_APPLESS_MAIN(TestKeyPhrase)
#include "test_key_phrase.moc"
