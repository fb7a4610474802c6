// quelmo-find: the composed texts as the engine receives them, the rows of a
// real run, and the exit status of every outcome.
#include <QtTest>

#include "data/dbf_file.h"
#include "tools/support_run.h"
#include "win1251.h"

using quelmo::data::DbfFile;

class TestQuelmoFind : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  void makeTable(const char* name, const std::vector<std::pair<const char*, const char*>>& rows, int lat = 45,
                 int rus = 35) {
    const std::string path = dir_.filePath(name).toStdString();
    DbfFile::create(path, {{"LAT", lat}, {"RUS", rus}});
    auto t = DbfFile::open(path, DbfFile::Mode::ReadWrite);
    for (const auto& [l, r] : rows) t->appendRecord({w1251(l), w1251(r)});
  }

 private slots:
  void initTestCase() {
    makeTable("ruslat.dbf", {{"aqua, ae, f", "вода"},
                             {"agricola, ae, m", "земледелец"},
                             {"amo, avi, atum, are", "любить"},
                             {"homo, hominis, m", "человек"}});
    makeTable("ruslatx.dbf", {{"aqua, ae, f", "вода"}, {"amicus, i, m", "друг"}});
    makeTable("proverb.dbf", {{"Amor vincit omnia", "Любовь побеждает все"}, {"Carpe diem", "Лови момент"}}, 100, 100);
    makeTable("proverbx.dbf", {}, 100, 100);
  }

  void sqlText_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("sql");
    QTest::newRow("form A") << QStringList{"--sql", "amo"}
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"amo%\") OR UPPER(lat) LIKE UPPER(\"%,amo%\") OR UPPER(lat) LIKE UPPER(\"%, amo%\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"amo%\") OR UPPER(lat) LIKE UPPER(\"%,amo%\") OR UPPER(lat) LIKE UPPER(\"%, amo%\") ORDER BY lat\r\n");
    QTest::newRow("form A with a mask") << QStringList{"--sql", "am*"}
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"am%\") OR UPPER(lat) LIKE UPPER(\"%,am%\") OR UPPER(lat) LIKE UPPER(\"%, am%\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"am%\") OR UPPER(lat) LIKE UPPER(\"%,am%\") OR UPPER(lat) LIKE UPPER(\"%, am%\") ORDER BY lat\r\n");
    QTest::newRow("form B") << QStringList{"--sql", "laudo video"}
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"laudo\") OR UPPER(lat) LIKE UPPER(\"video\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"laudo\") OR UPPER(lat) LIKE UPPER(\"video\") ORDER BY lat\r\n");
    QTest::newRow("form C with a mask") << QStringList{"--sql", "--base", "proverb", "te?pus"}
        << QByteArray("SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"%te_pus\") UNION SELECT lat,rus FROM proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"%te_pus\") ORDER BY lat\r\n");
    QTest::newRow("form B searched in rus") << QStringList{"--sql", QString::fromUtf8("amo любить")}
        << QByteArray("SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"amo\") OR UPPER(rus) LIKE UPPER(\"любить\") UNION SELECT rus,lat FROM ruslatx.dbf WHERE UPPER(rus) LIKE UPPER(\"amo\") OR UPPER(rus) LIKE UPPER(\"любить\") ORDER BY rus\r\n");
    QTest::newRow("form C") << QStringList{"--sql", "--base", "proverb", QString::fromUtf8("любовь")}
        << QByteArray("SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"%любовь%\") UNION SELECT rus,lat FROM proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"%любовь%\") ORDER BY rus\r\n");
    QTest::newRow("form D") << QStringList{"--base", "proverb", "--sql", "amor vincit"}
        << QByteArray("SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"amor%vincit%\") UNION SELECT lat,rus FROM proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"amor%vincit%\") ORDER BY lat\r\n");
    QTest::newRow("mask keeps the given pair") << QStringList{"--sql", "--pair", "rus", "*"}
        << QByteArray("SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"%\") OR UPPER(rus) LIKE UPPER(\"%,%\") OR UPPER(rus) LIKE UPPER(\"%, %\") UNION SELECT rus,lat FROM ruslatx.dbf WHERE UPPER(rus) LIKE UPPER(\"%\") OR UPPER(rus) LIKE UPPER(\"%,%\") OR UPPER(rus) LIKE UPPER(\"%, %\") ORDER BY rus\r\n");
    QTest::newRow("latin filter") << QStringList{"--sql", "--lat", "B"}
        << QByteArray("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"B%\")\r\n UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE (\"B%\")\r\n ORDER BY lat\r\n");
    QTest::newRow("russian filter") << QStringList{"--sql", "--base", "proverb", "--rus", "*"}
        << QByteArray("SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\")\r\n UNION SELECT rus,lat FROM proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"%%\")\r\n ORDER BY rus\r\n");
    QTest::newRow("listing") << QStringList{"--sql", "--list", "proverb"}
        << QByteArray("SELECT lat,rus FROM proverb.dbf UNION SELECT lat,rus FROM proverbx.dbf ORDER BY lat\r\n");
  }
  void sqlText() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, sql);
    ToolRun r = runTool("quelmo-find", args, dir_.path());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, sql);
  }

  void rows_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("count");
    QTest::newRow("genitive ending finds the nouns, duplicate listed once") << QStringList{"ae"}
        << QByteArray("agricola, ae, m\tземледелец\naqua, ae, f\tвода\n") << QByteArray("2 записей найдено.");
    QTest::newRow("russian search, rus on the left") << QStringList{QString::fromUtf8("ДРУ")}
        << QByteArray("друг\tamicus, i, m\n") << QByteArray("1 записей найдено.");
    QTest::newRow("nothing found") << QStringList{"zzz"} << QByteArray() << QByteArray("0 записей найдено.");
    QTest::newRow("proverb words in order") << QStringList{"--base", "proverb", "amor omnia"}
        << QByteArray("Amor vincit omnia\tЛюбовь побеждает все\n") << QByteArray("1 записей найдено.");
    QTest::newRow("latin filter") << QStringList{"--lat", "H"}
        << QByteArray("homo, hominis, m\tчеловек\n") << QByteArray("1 записей найдено.");
    QTest::newRow("whole dictionary") << QStringList{"--list", "ruslat"}
        << QByteArray("agricola, ae, m\tземледелец\namicus, i, m\tдруг\namo, avi, atum, are\tлюбить\n"
                      "aqua, ae, f\tвода\nhomo, hominis, m\tчеловек\n")
        << QByteArray("База \"Словарь\". 5 записей.");
  }
  void rows() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, count);
    ToolRun r = runTool("quelmo-find", args, dir_.path());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, out);
    QCOMPARE(r.err.trimmed(), count);
  }

  void wordForms_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    // A key search for one Latin word: the entries it is a form of join its own rows.
    QTest::newRow("a form") << QStringList{"amavit"} << QByteArray("amo, avi, atum, are\tлюбить\n")
        << QByteArray("amavit: amo — перф. изъяв. действ. 3 л. ед. ч.\n1 записей найдено.");
    QTest::newRow("a form in the user's table") << QStringList{"amicorum"} << QByteArray("amicus, i, m\tдруг\n")
        << QByteArray("amicorum: amicus — род. п. мн. ч.\n1 записей найдено.");
    QTest::newRow("best: the current row only") << QStringList{"--best", "hominibus"}
        << QByteArray("homo, hominis, m\tчеловек\n") << QByteArray("hominibus: homo — дат. п. мн. ч.; абл. мн. ч.");
    QTest::newRow("best of a prefix search") << QStringList{"--best", "a"} << QByteArray("agricola, ae, m\tземледелец\n")
        << QByteArray();
    QTest::newRow("no fallback for the proverbs") << QStringList{"--base", "proverb", "amoris"} << QByteArray()
        << QByteArray("0 записей найдено.");
    QTest::newRow("no fallback for a mask") << QStringList{"amav*"} << QByteArray() << QByteArray("0 записей найдено.");
    QTest::newRow("forms") << QStringList{"--forms", "hominibus"}
        << QByteArray("homo, hominis, m\tдат. п. мн. ч.\thominibus\nhomo, hominis, m\tабл. мн. ч.\thominibus\n")
        << QByteArray("2 разборов найдено.");
    QTest::newRow("forms of nothing") << QStringList{"--forms", "zzz"} << QByteArray()
        << QByteArray("0 разборов найдено.");
    QTest::newRow("paradigm of nothing") << QStringList{"--paradigm", "zzz"} << QByteArray()
        << QByteArray("0 записей найдено.");
  }
  void wordForms() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    ToolRun r = runTool("quelmo-find", args, dir_.path());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, out);
    QCOMPARE(r.err.trimmed(), err);
  }

  void bestFindsNothing() {
    ToolRun r = runTool("quelmo-find", {"--best", "zzz"}, dir_.path());
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QByteArray());
  }

  // --text: a line per running word, its entry in context, an unknown word empty.
  void text_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("out");
    const QByteArray lines = "Amicusque\tamicus, i, m\tдруг\tим. п. ед. ч. + -que\n"
                             "hominis\thomo, hominis, m\tчеловек\tрод. п. ед. ч.\n"
                             "aquam\taqua, ae, f\tвода\tвин. п. ед. ч.\n"
                             "amavit\tamo, avi, atum, are\tлюбить\tперф. изъяв. действ. 3 л. ед. ч.\n"
                             "xyzzy\t\t\t\n";
    QTest::newRow("UTF-8") << QByteArray("Amicusque hominis «aquam» amavit; xyzzy.\n") << lines;
    QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF" "Amicusque hominis aquam amavit — xyzzy") << lines;
    // Windows-1251: "вода" and a dash between the Latin words
    QTest::newRow("Windows-1251") << QByteArray("Amicusque hominis aquam (\xe2\xee\xe4\xe0) amavit \x97 xyzzy.") << lines;
  }
  void text() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, out);
    QFile f(dir_.filePath("text.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    ToolRun r = runTool("quelmo-find", {"--text", "text.txt"}, dir_.path());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, out);
  }

  void textErrors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");   // empty: no file at all
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("missing file") << "nothing.txt" << QByteArray() << QByteArray("nothing.txt");
    QTest::newRow("no text") << "binary.txt" << QByteArray("PK\x03\x04\x00\x00\x01amo", 10)
                             << QByteArray("binary.txt не текст");
  }
  void textErrors() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, message);
    if (!bytes.isEmpty()) {
      QFile f(dir_.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    ToolRun r = runTool("quelmo-find", {"--text", name}, dir_.path());
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(r.err.contains(message), r.err.constData());
  }

  void paradigm() {
    // aqua stands in both tables: shown once, its headword line written out
    // whole, its long vowels marked.
    ToolRun r = runTool("quelmo-find", {"--paradigm", "aqua"}, dir_.path());
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.startsWith("aqua, aquae, f\n\n"), r.out.constData());
    QCOMPARE(r.out.count("aqua, aquae, f"), 1);
    for (const char* form : {"aquae", "aquam", "aquārum", "aquīs", "aquā"}) QVERIFY2(r.out.contains(form), form);
    QCOMPARE(r.err.trimmed(), QByteArray("1 записей найдено."));
    // The headword is compared without regard to i/j, u/v, case and marks of length.
    ToolRun verb = runTool("quelmo-find", {"--paradigm", QString::fromUtf8("AMŌ")}, dir_.path());
    QVERIFY(verb.out.startsWith("amō, amāvī, amātum, amāre\n\n"));
    for (const char* form : {"amāvī", "amātum", "amābāmus", "amāvissent"}) QVERIFY2(verb.out.contains(form), form);
  }

  // Long vowels of a text: the reading chosen in context decides, a line of
  // one headword is its citation form, anything unknown stays as written.
  void macrons_data() {
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("ablative after cum") << QByteArray("Agricola cum aqua venit.\n")
                                        << QByteArray("Agricola cum aquā venit.\n");
    QTest::newRow("nominative without a preposition") << QByteArray("Aqua est.\n") << QByteArray("Aqua est.\n");
    QTest::newRow("the preposition's case ends at its noun") << QByteArray("Cum agricola aqua venit.")
                                                             << QByteArray("Cum agricolā aqua venit.");
    QTest::newRow("accusative after ad") << QByteArray("ad aquas\n") << QByteArray("ad aquās\n");
    QTest::newRow("a list of headwords") << QByteArray("amo\nhomo\n") << QByteArray("amō\nhomō\n");
    QTest::newRow("verb forms, enclitic") << QByteArray("amabamusque, amavi") << QByteArray("amābāmusque, amāvī");
    QTest::newRow("unknown words and the rest as written")
        << QByteArray("Zzz 12 -- aqua?\r\n") << QByteArray("Zzz 12 -- aqua?\r\n");
    QTest::newRow("marks already there") << QByteArray("amāvit") << QByteArray("amāvit");
  }
  void macrons() {
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    ToolRun r = runTool("quelmo-find", {"--macrons", "-"}, dir_.path(), in);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, out);
  }

  // A search typed with marks of length or stress finds what the plain letters find.
  void searchIgnoresMarks_data() {
    QTest::addColumn<QString>("phrase");
    QTest::newRow("macron") << QString::fromUtf8("amāre");
    QTest::newRow("breve") << QString::fromUtf8("amăre");
    QTest::newRow("acute") << QString::fromUtf8("ámo");
    QTest::newRow("combining macron") << QString::fromUtf8("ama\xCC\x84re");
  }
  void searchIgnoresMarks() {
    QFETCH(QString, phrase);
    ToolRun r = runTool("quelmo-find", {phrase}, dir_.path());
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.startsWith("amo, avi, atum, are\t"), r.out.constData());
  }

  void wordFormsRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::newRow("two words") << QStringList{"--forms", "amo amas"} << 1;
    QTest::newRow("not in Windows-1251") << QStringList{"--paradigm", QString::fromUtf8("amoŋ")} << 1;
    QTest::newRow("a mask") << QStringList{"--forms", "am*"} << 1;
    QTest::newRow("no word") << QStringList{"--forms"} << 2;
    QTest::newRow("two arguments") << QStringList{"--paradigm", "amo", "aqua"} << 2;
  }
  void wordFormsRefused() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    ToolRun r = runTool("quelmo-find", args, dir_.path());
    QCOMPARE(r.status, status);
    QVERIFY(r.out.isEmpty());
  }

  void rejectedPhrase_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QByteArray>("bad");
    QTest::newRow("commas") << QString("laudo, avi") << QByteArray(",");
    QTest::newRow("character outside Windows-1251 shown as typed") << QString::fromUtf8("amoŋ") << QByteArray("ŋ");
    QTest::newRow("yo") << QString::fromUtf8("ёж") << QByteArray("ё");
  }
  void rejectedPhrase() {
    QFETCH(QString, phrase);
    QFETCH(QByteArray, bad);
    ToolRun r = runTool("quelmo-find", {phrase}, dir_.path());
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.trimmed(), QByteArray("Ошибка в ключевой фразе. Недопустимые символы:\"") + bad + "\"");
  }

  void otherErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("no arguments") << QStringList{} << QByteArray("usage:");
    QTest::newRow("unknown base") << QStringList{"--base", "lexicon", "amo"} << QByteArray("usage:");
    QTest::newRow("letter not in the filter") << QStringList{"--lat", "W"} << QByteArray("usage:");
    QTest::newRow("two phrases") << QStringList{"amo", "amas"} << QByteArray("usage:");
    QTest::newRow("unknown option") << QStringList{"--fast", "amo"} << QByteArray("usage:");
  }
  void otherErrors() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);
    ToolRun r = runTool("quelmo-find", args, dir_.path());
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(message), r.err.constData());
  }

  void textbookTitles() {
    ToolRun r = runTool("quelmo-find", {"--textbook"}, dir_.path());
    QCOMPARE(r.status, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines.size(), 14);  // thirteen titles, each ended by a line break
    QCOMPARE(lines.at(0), QByteArray("Имя прилагательное"));
    QCOMPARE(lines.at(6), QByteArray("Синтаксис простого предложения"));
    QCOMPARE(lines.at(10), QByteArray("Век, год, сезоны, месяцы, дни, часы"));
    QCOMPARE(lines.at(12), QByteArray("Глагол"));
    QVERIFY(lines.at(13).isEmpty());
  }

  // Section N is the file the program was built from, line for line.
  void textbookSection_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("file");
    QTest::newRow("first") << "1" << "01_adjective.txt";
    QTest::newRow("a syntax section") << "8" << "08_cases.txt";
    QTest::newRow("last") << "13" << "13_verb.txt";
  }
  void textbookSection() {
    QFETCH(QString, number);
    QFETCH(QString, file);
    QFile source(QStringLiteral(QUELMO_SOURCE_DIR "/textbook/sections/") + file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    ToolRun r = runTool("quelmo-find", {"--textbook", number}, QDir::tempPath());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, source.readAll());
    QVERIFY(r.err.isEmpty());
  }

  void textbookBadSection_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("zero") << QStringList{"--textbook", "0"};
    QTest::newRow("fourteen") << QStringList{"--textbook", "14"};
    QTest::newRow("negative") << QStringList{"--textbook", "-1"};
    QTest::newRow("not a number") << QStringList{"--textbook", "verb"};
    QTest::newRow("two numbers") << QStringList{"--textbook", "1", "2"};
  }
  void textbookBadSection() {
    QFETCH(QStringList, args);
    ToolRun r = runTool("quelmo-find", args, dir_.path());
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains("the textbook has sections 1 to 13"), r.err.constData());
  }

  // A table cut short is searched as far as it goes, with a warning.
  void damagedTableIsSearchedWithAWarning() {
    QTemporaryDir cut;
    QVERIFY(QFile::copy(dir_.filePath("ruslat.dbf"), cut.filePath("ruslat.dbf")));
    QVERIFY(QFile::copy(dir_.filePath("ruslatx.dbf"), cut.filePath("ruslatx.dbf")));
    QFile f(cut.filePath("ruslatx.dbf"));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(4));
    f.write(QByteArray("\x07\x00\x00\x00", 4));  // the header promises 7 records, 2 are there
    f.close();
    ToolRun r = runTool("quelmo-find", {"a*"}, cut.path());
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains("amicus, i, m"), r.out.constData());
    QVERIFY2(r.err.contains("таблица ruslatx.dbf повреждена, записей прочитано 2 из 7"), r.err.constData());
    QCOMPARE(r.err.count("повреждена"), 1);
  }

  void missingTableNamesTheFile() {
    QTemporaryDir empty;
    ToolRun r = runTool("quelmo-find", {"amo"}, empty.path());
    QCOMPARE(r.status, 2);
    QCOMPARE(r.err, QByteArray("Таблица не существует: ruslat.dbf\n"));
    QVERIFY(r.out.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestQuelmoFind)
#include "test_quelmo_find.moc"
