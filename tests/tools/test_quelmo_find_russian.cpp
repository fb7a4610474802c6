// quelmo-find and Russian words in another form than the dictionary's: the
// search runs again for the dictionary forms, which standard error names.
#include <QtTest>

#include "data/dbf_file.h"
#include "tools/support_run.h"
#include "win1251.h"

using quelmo::data::DbfFile;

// Holds dir_, a temporary directory that lives as long as the test object, so the four tables made
// in initTestCase stay on disk for every data row of forms.
class TestQuelmoFindRussian : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  // Creates a table with LAT and RUS character columns, both 45 wide, then reopens it read-write
  // and appends each pair after converting it from UTF-8 to Windows-1251 bytes; an empty rows list
  // leaves a table with no records.
  void makeTable(const char* name, const std::vector<std::pair<const char*, const char*>>& rows) {
    const std::string path = dir_.filePath(name).toStdString();
    DbfFile::create(path, {{"LAT", 45}, {"RUS", 45}});
    auto t = DbfFile::open(path, DbfFile::Mode::ReadWrite);
    for (const auto& [l, r] : rows) t->appendRecord({w1251(l), w1251(r)});
  }

 private slots:
  void initTestCase() {
    // ruslatx.dbf holds the entry for the irregular plural, and proverbx.dbf is made with no
    // records.
    makeTable("ruslat.dbf", {{"amo, avi, atum, are", "любить"},
                             {"urbs, urbis, f", "город"},
                             {"bellum, i, n", "война"},
                             {"eo, ii, itum, ire", "идти"},
                             {"strepo, ui, itum, ere", "шелестеть, шуметь"}});
    makeTable("ruslatx.dbf", {{"homines, um, m", "люди"}});
    makeTable("proverb.dbf", {{"Amor vincit omnia", "Любовь побеждает все"}});
    makeTable("proverbx.dbf", {});
  }

  void forms_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("out");
    // the lines before the count: the forms searched for, then the best Latin
    // equivalent among their rows; empty: no second search
    QTest::addColumn<QByteArray>("note");
    QTest::newRow("past tense") << QStringList{"любил"} << QByteArray("любить\tamo, avi, atum, are\n")
                                << QByteArray("любил → любить\nлюбил: amo");
    QTest::newRow("case ending") << QStringList{"войной"} << QByteArray("война\tbellum, i, n\n")
                                 << QByteArray("войной → война\nвойной: bellum");
    // The note names two dictionary forms, but the output has only the row for люди, because no
    // table here holds человек.
    QTest::newRow("irregular, our table") << QStringList{"людей"} << QByteArray("люди\thomines, um, m\n")
                                                 << QByteArray("людей → люди, человек\nлюдей: homines");
    QTest::newRow("suppletive") << QStringList{"шли"} << QByteArray("идти\teo, ii, itum, ire\n")
                                << QByteArray("шли → идти\nшли: eo");
    // The typed form begins the longer word шелестеть, so its row is listed too, yet the best
    // Latin equivalent named in the note is still eo.
    QTest::newRow("only longer words begin with it") << QStringList{"шел"}
                                                     << QByteArray("идти\teo, ii, itum, ire\nшелестеть, шуметь\tstrepo, ui, itum, ere\n")
                                                     << QByteArray("шел → идти\nшел: eo");
    // город matches its own row, so there is no second search and standard error must carry no
    // arrow.
    QTest::newRow("own rows first") << QStringList{"город"} << QByteArray("город\turbs, urbis, f\n")
                                    << QByteArray();
    // With --base proverb the form finds nothing and is not searched again, so the expected count
    // line is "0 записей найдено."
    QTest::newRow("proverbs: no second search") << QStringList{"--base", "proverb", "любил"} << QByteArray()
                                                << QByteArray();
    QTest::newRow("masked: no second search") << QStringList{"любил*"} << QByteArray()
                                              << QByteArray();
  }
  void forms() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, note);
    // Runs the tool with the temporary directory as working directory, so it reads the tables made
    // in initTestCase.
    const ToolRun r = runTool("quelmo-find", args, dir_.path());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, out);
    // The expected last line counts the newline-ended rows of the output; for the "шел" row that
    // is two lines, giving "2 записей найдено.\n".
    const QByteArray count = QByteArray::number(out.count('\n')) + " записей найдено.\n";
    QVERIFY2(r.err.endsWith(count), r.err.constData());
    // An empty note requires that no arrow appears anywhere in standard error; otherwise standard
    // error must be exactly the note lines, a newline and the count, with nothing else.
    if (note.isEmpty()) {
      QVERIFY2(!r.err.contains("→"), r.err.constData());
    } else {
      QCOMPARE(r.err, note + '\n' + count);
    }
  }
};

QTEST_GUILESS_MAIN(TestQuelmoFindRussian)
#include "test_quelmo_find_russian.moc"
