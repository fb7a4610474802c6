// The reader of texts: words and their offsets, the entry chosen for a word
// alone and in context, the enclitic, unknown words, the text's encoding, the
// model's file, the glossary and the choice of a Latin word for a Russian one.
#include <QtTest>

#include "reading/glossary.h"
#include "reading/lexicon.h"
#include "reading/model.h"
#include "reading/reader.h"
#include "reading/russian_rank.h"
#include "reading/text_bytes.h"
#include "reading/word_search.h"

using namespace quelmo::reading;

namespace {

// A small dictionary in the order of the tables (Russian in UTF-8).
std::unique_ptr<Lexicon> smallLexicon() {
  // Entry indexes follow insertion order, so later tests can name rows by number: sum is 1, the
  // two "cum" rows are 3 and 4, Caesar 7 and vir 8.
  auto lx = std::make_unique<Lexicon>();
  for (const auto& [lat, rus] : std::vector<std::pair<const char*, const char*>>{
           {"sequester, estri, m", "посредник"},
           {"sum, fui, -, esse", "быть"},
           {"edo, edi, esum, esse", "есть, поедать"},
           {"cum", "когда, так как"},
           {"cum", "с, вместе с (с абл.)"},
           {"legio, onis, f", "легион"},
           {"venio, veni, ventum, ire", "приходить"},
           {"Caesar, aris, m", "Цезарь"},
           {"vir, viri, m", "мужчина"},
           {"arma, orum, n", "оружие (только мн.)"},
           {"cano, cecini, cantum, ere", "петь"},
           {"qui, quae, quod", "который"},
           {"qui, qua, quod", "какой-нибудь"},
           {"armo, avi, atum, are", "вооружать"},
       })
    lx->add(lat, rus);
  return lx;
}

// Gives the headword of the first candidate, which the tests treat as the reader's choice, or "-"
// when the word is not known.
std::string headOf(const Lexicon& lx, const Word& w) {
  return w.known() ? lx.headword(w.candidates.front().entry) : std::string("-");
}

// Same as headOf but for the Russian column, so a test can tell apart homonyms that share one
// headword, such as the two "cum" rows.
std::string russianOf(const Lexicon& lx, const Word& w) {
  return w.known() ? lx.russian(w.candidates.front().entry) : std::string("-");
}

}  // namespace

class TestReader : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives a text, the words expected from it in order, and the indexes of the words after
  // which a sentence closes.
  void tokens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("ends");   // indexes of the words a sentence ends with
    // The semicolon after cano and the full stop after qui both close a sentence, giving indexes 2
    // and 4; the dash and guillemets are dropped and the Cyrillic word yields no token.
    QTest::newRow("punctuation and Cyrillic") << QString::fromUtf8("Arma virumque — «cano»; Troiae qui. вода")
                                              << QStringList{"Arma", "virumque", "cano", "Troiae", "qui"}
                                              << QList<int>{2, 4};
    // Macrons, breves and acute accents stay inside the token rather than splitting it.
    QTest::newRow("marks of length belong to the word") << QString::fromUtf8("amāre rosă ámo")
                                                        << QStringList{"amāre", "rosă", "ámo"} << QList<int>{};
    // "XII" survives as a word while "12" yields nothing, and the apostrophe cuts "l'arma" into
    // two tokens.
    QTest::newRow("digits and apostrophes split") << QString::fromUtf8("XII tabulae 12 l'arma")
                                                  << QStringList{"XII", "tabulae", "l", "arma"} << QList<int>{};
  }
  void tokens() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QList<int>, ends);
    // Token offsets are byte positions, so substr must slice the UTF-8 std::string, not the
    // QString.
    const std::string t = text.toStdString();
    QStringList got;
    QList<int> gotEnds;
    const std::vector<Token> tokens = tokenize(t);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      got << QString::fromStdString(t.substr(tokens[i].begin, tokens[i].end - tokens[i].begin));
      // Sentence ends are recorded by index among the tokens, not by byte offset.
      if (tokens[i].sentenceEnd) gotEnds << static_cast<int>(i);
    }
    QCOMPARE(got, words);
    QCOMPARE(gotEnds, ends);
  }

  // One word alone: a form of an entry beats a headword that merely contains
  // it; the commoner lemma wins; among homonyms of one lemma the table's first.
  void wordAlone_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("russian");
    // est may also be read as a form of edo, so this row checks that the commoner lemma sum is
    // picked.
    QTest::newRow("est is sum") << "est" << "sum" << "быть";
    QTest::newRow("capitals and j/v") << "VIRI" << "vir" << "мужчина";
    // Both qui rows can give quae; the test expects the first row in table order, "который".
    QTest::newRow("relative pronoun first") << "quae" << "qui" << "который";
    // arma can be a form of armo or the headword arma itself; the noun is expected as the commoner
    // lemma.
    QTest::newRow("a form of armo or arma: the commoner") << "arma" << "arma" << "оружие (только мн.)";
    // The macron in legiōnibus must not stop it from matching the plainly spelled legio entry.
    QTest::newRow("marked vowels") << QString::fromUtf8("legiōnibus") << "legio" << "легион";
    // With no candidates both helpers return "-", so this row checks their unknown path.
    QTest::newRow("unknown") << "xyzzy" << "-" << "-";
  }
  void wordAlone() {
    QFETCH(QString, word);
    QFETCH(QString, head);
    QFETCH(QString, russian);
    auto lx = smallLexicon();
    const Reader reader(*lx, Model::builtin());
    const Word w = reader.readWord(word.toStdString());
    QCOMPARE(QString::fromStdString(headOf(*lx, w)), head);
    QCOMPARE(QString::fromStdString(russianOf(*lx, w)), russian);
  }

  // In running text the context decides between the homonyms of "cum".
  void context() {
    auto lx = smallLexicon();
    const Reader reader(*lx, Model::builtin());
    // In a, cum stands before an ablative noun, so the preposition row is expected; in b the
    // sentence-initial Cum must select the conjunction row instead.
    const std::vector<Word> a = reader.readText("Caesar cum legionibus venit.");
    const std::vector<Word> b = reader.readText("Cum Caesar venisset, arma cecinit.");
    // Four words: the final full stop is not counted.
    QCOMPARE(a.size(), std::size_t(4));
    QCOMPARE(QString::fromStdString(russianOf(*lx, a[1])), QString::fromUtf8("с, вместе с (с абл.)"));
    QCOMPARE(QString::fromStdString(russianOf(*lx, b[0])), QString::fromUtf8("когда, так как"));
    // offsets point into the text
    QCOMPARE(a[2].begin, std::size_t(11));
    QCOMPARE(a[2].text, std::string("legionibus"));
  }

  void enclitic() {
    auto lx = smallLexicon();
    const Reader reader(*lx, Model::builtin());
    // The enclitic is split off virumque and the stem resolves to vir, while the token still
    // counts as one word.
    const std::vector<Word> words = reader.readText("Arma virumque cano");
    QCOMPARE(words.size(), std::size_t(3));
    QCOMPARE(QString::fromStdString(headOf(*lx, words[1])), QStringLiteral("vir"));
    QCOMPARE(words[1].enclitic, std::string("que"));
    // The line joins the surface form, the headword, the case and number of the given candidate,
    // and the detached enclitic.
    QCOMPARE(QString::fromStdString(reader.analysisLine(words[1], words[1].candidates.front())),
             QString::fromUtf8("virumque: vir — вин. п. ед. ч. + -que"));
  }

  void cancelStopsEarly() {
    auto lx = smallLexicon();
    const Reader reader(*lx, Model::builtin());
    std::string text;
    // 1000 repetitions give 2000 words, so a full read would hit the upper bound checked below.
    for (int i = 0; i < 1000; ++i) text += "Caesar venit. ";
    std::atomic<bool> cancel{false};
    std::size_t calls = 0;
    const auto words = reader.readText(text, [&](std::size_t, std::size_t) {
      // The callback ignores its arguments; it only counts calls and raises the flag on the tenth.
      if (++calls == 10) cancel = true;
    }, &cancel);
    // The bounds demand that reading stopped before the end yet still returned at least 20 words.
    QVERIFY(words.size() < 2000);
    QVERIFY(words.size() >= 20);
  }

  void decode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("decoded");
    // Valid UTF-8 passes through unchanged.
    QTest::newRow("UTF-8") << QByteArray("amo \xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB0") << true << QString::fromUtf8("amo вода");
    // The leading byte-order mark is stripped from the result.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "amo") << true << "amo";
    // Input that is not valid UTF-8 is read as Windows-1251, including the dash and yo seen in the
    // expected text.
    QTest::newRow("Windows-1251") << QByteArray("amo \xE2\xEE\xE4\xE0 \x97 \xB8") << true << QString::fromUtf8("amo вода — ё");
    // Tab, CR and LF count as text and survive decoding.
    QTest::newRow("tabs and line ends") << QByteArray("a\tb\r\nc") << true << "a\tb\r\nc";
    // The explicit length keeps the NUL inside the array; such input is expected to be rejected as
    // not text.
    QTest::newRow("NUL bytes") << QByteArray("amo\0amas", 8) << false << "";
    // A terminal escape sequence is enough to reject the input.
    QTest::newRow("control bytes") << QByteArray("amo\x1B[31m") << false << "";
  }
  void decode() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, text);
    QFETCH(QString, decoded);
    const auto got = decodeText(bytes.toStdString());
    // For rejected input no value is returned, so the decoded text is compared only when one is
    // present.
    QCOMPARE(got.has_value(), text);
    if (text) QCOMPARE(QString::fromStdString(*got), decoded);
  }

  void modelFile() {
    Model m;
    // Two counts of uirum as uir and one of est as sum give lemmaCount("uir") 2 and totalWords 3.
    m.countWord("uirum", "uir", Pos::Noun);
    m.countWord("uirum", "uir", Pos::Noun);
    m.countWord("est", "sum", Pos::Aux);
    // Forms and tags are parallel lists: one tag per word.
    m.trainSentence({"uirum", "est"}, {Pos::Noun, Pos::Aux});
    m.finishTraining();
    const Model back = Model::parse(m.write());
    // the tagger reads alike after the round trip
    const Model::Sentence sentence = Model::prepare({"Virum", "est"});
    for (std::size_t i = 0; i < 2; ++i) {
      float a[kPosCount], b[kPosCount];
      m.posScores(sentence, i, Pos::Unknown, Pos::Unknown, a);
      back.posScores(sentence, i, Pos::Unknown, Pos::Unknown, b);
      // Exact float equality is required, so the written file must reproduce every tagger score
      // exactly.
      for (std::size_t p = 0; p < kPosCount; ++p) QCOMPARE(a[p], b[p]);
    }
    QCOMPARE(back.lemmaCount("uir"), 2u);
    QCOMPARE(back.lemmaPosCount("sum", Pos::Aux), 1u);
    QCOMPARE(back.formLemmas("uirum").size(), std::size_t(1));
    QCOMPARE(back.totalWords(), std::uint64_t(3));
    // Each text must throw std::runtime_error: empty input, a wrong first line, an L line with a
    // non-numeric count, a W line with an unacceptable pair, and an unknown record letter.
    for (const char* bad : {"", "another file\n", "quelmo-reading-model 1\nL\tuir\tmany\n",
                            "quelmo-reading-model 1\nW\tb\t99:1\n", "quelmo-reading-model 1\nZ\tx\n"})
      QVERIFY_THROWS_EXCEPTION(std::runtime_error, Model::parse(bad));
  }

  void glossary() {
    auto lx = smallLexicon();
    // entries: 7 Caesar, 8 vir, 1 sum; npos for an unknown word
    const std::size_t none = static_cast<std::size_t>(-1);
    // Entry 8 occurs at positions 0, 4 and 6, entry 7 at 1 and 5, entry 1 only at 3; the none at 2
    // is left out.
    const std::vector<std::size_t> chosen{8, 7, none, 1, 8, 7, 8};
    const auto first = makeGlossary(chosen, *lx, GlossaryOrder::FirstAppearance);
    // Three distinct entries, in order of first occurrence: 8, 7, 1.
    QCOMPARE(first.size(), std::size_t(3));
    QCOMPARE(first[0].entry, std::size_t(8));
    QCOMPARE(first[0].count, std::size_t(3));
    QCOMPARE(first[1].entry, std::size_t(7));
    // first holds where an entry first occurs: entry 1 first appears at index 3.
    QCOMPARE(first[2].first, std::size_t(3));
    const auto abc = makeGlossary(chosen, *lx, GlossaryOrder::Alphabetical);
    // Alphabetical order sorts by headword: Caesar, sum, vir.
    QCOMPARE(lx->headword(abc[0].entry), std::string("Caesar"));
    QCOMPARE(lx->headword(abc[2].entry), std::string("vir"));
    // Each row is the headword, quoted since it contains commas, then a comma, the Russian and a
    // CRLF line end.
    QCOMPARE(QString::fromStdString(glossaryCsv(abc, *lx)),
             QString::fromUtf8("\"Caesar, aris, m\",Цезарь\r\n\"sum, fui, -, esse\",быть\r\n\"vir, viri, m\",мужчина\r\n"));
  }

  // A Russian word: the row that has it whole beats a part of another word,
  // the first sense a later one, a commoner Latin lemma an equal row, and a
  // pointer never wins.
  void russian_data() {
    // Each row is split at its bar into Latin and Russian before both are converted to the tables'
    // bytes.
    QTest::addColumn<QStringList>("rows");   // "Latin|Russian" as the listing gives them
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("best");
    QTest::newRow("whole word over part of a word")
        << QStringList{"pacificus, a, um|мирный", "pax, pacis, f|мир, покой"} << "мир" << 1;
    QTest::newRow("first sense over a later one")
        << QStringList{"saeculum, i, n|век, эпоха, мир", "mundus, i, m|мир, вселенная"} << "мир" << 1;
    // The three rows have identical Russian, so the model's Latin frequency decides and et, row 2,
    // is expected.
    QTest::newRow("a tie broken by frequency")
        << QStringList{"atque|и, а также", "ac|и, а также", "et|и, а также"} << "и" << 2;
    // The second row only points to another entry, so row 0 wins though the headword repeats.
    QTest::newRow("a pointer never wins") << QStringList{"domus, us, f|дом, жилище", "domus, i, f|(= domus, us, f)"}
                                          << "дом" << 0;
    QTest::newRow("capitals") << QStringList{"senex, senis, m|старец", "vetulus, i, m|Старик, старичок"}
                              << "СТАРИК" << 1;
    // best is -1 when no row has the word whole, even though both contain it inside longer words.
    QTest::newRow("only inside other words: the listing's first row")
        << QStringList{"pacificus, a, um|мирный", "pacifer, a, um|мирный, несущий мирность"} << "мир" << -1;
    // ё is matched as е, so "ёж" finds the row reading exactly "еж".
    QTest::newRow("yo is ye") << QStringList{"echinus, i, m|морской еж", "erinaceus, i, m|еж"} << "ёж" << 1;
  }
  void russian() {
    QFETCH(QStringList, rows);
    QFETCH(QString, word);
    QFETCH(int, best);
    // ASCII stays as is and А..я shift by offset, so U+0430 becomes 0x430 - 0x410 + 0xC0 = 0xE0; Ё
    // and ё get their own bytes and anything else becomes '?'.
    auto cp = [](const QString& s) {
      // the tables' Windows-1251 bytes
      std::string out;
      for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x80) out += static_cast<char>(u);
        else if (u >= 0x410 && u <= 0x44F) out += static_cast<char>(u - 0x410 + 0xC0);
        else if (u == 0x401) out += '\xA8';
        else if (u == 0x451) out += '\xB8';
        else out += '?';
      }
      return out;
    };
    std::vector<std::string> latin, russian;
    for (const QString& r : rows) {
      latin.push_back(cp(r.section('|', 0, 0)));
      russian.push_back(cp(r.section('|', 1)));
    }
    // The search word is passed as a one-element list; ranking.best is a row index or -1.
    const RussianRanking ranking = rankRussianRows(russian, latin, {cp(word)}, Model::builtin());
    QCOMPARE(ranking.best, best);
  }

  void currentRowOfHomonyms() {
    WordSearch found;
    found.best = "in";
    found.bestRussian = "в, на (с абл.)";
    const std::vector<std::string> latin{"abdomen, inis, n", "in", "in"};
    const std::vector<std::string> russian{"\xE6\xE8\xE2\xEE\xF2", "\xE2, \xED\xE0 (\xF1 \xE2\xE8\xED. \xEF.)",
                                           "\xE2, \xED\xE0 (\xF1 \xE0\xE1\xEB.)"};
    // With both headword and Russian matching, the second "in" row, index 2, is expected.
    QCOMPARE(currentRow(latin, russian, found), 2);
    found.bestRussian = "other";
    // When the Russian matches no row, the first row with the headword, index 1, is expected.
    QCOMPARE(currentRow(latin, russian, found), 1);
    found.best = "absent";
    // An absent headword gives row 0, while only empty tables give -1.
    QCOMPARE(currentRow(latin, russian, found), 0);
    QCOMPARE(currentRow({}, {}, found), -1);
  }
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestReader)
#include "test_reader.moc"
