// The table builder: sound sources become tables that read back exactly; a
// faulty line stops the build with its line number and leaves no table; an
// existing additional table is never replaced.
#include <QtTest>

#include "data/dbf_file.h"
#include "tools/support_run.h"
#include "win1251.h"

using quelmo::data::DbfFile;

namespace {
void writeFile(const QString& path, const QByteArray& content) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(content);
}
}  // namespace

class TestBuildTables : public QObject {
  Q_OBJECT
 private slots:
  void buildsTableWithFittingColumns() {
    QTemporaryDir dir;
    writeFile(dir.filePath("src.txt"), "aqua, ae, f\tвода\r\nhomo, hominis, m\tчеловек\n");
    ToolRun r = runTool("quelmo-build-tables", {"main", "src.txt", "ruslat.dbf"}, dir.path());
    QCOMPARE(r.status, 0);
    auto t = DbfFile::open(dir.filePath("ruslat.dbf").toStdString(), DbfFile::Mode::ReadOnly);
    QCOMPARE(t->fields().size(), size_t(2));
    QCOMPARE(QByteArray::fromStdString(t->fields()[0].name), QByteArray("LAT"));
    QCOMPARE(t->fields()[0].length, 16);  // "homo, hominis, m"
    QCOMPARE(QByteArray::fromStdString(t->fields()[1].name), QByteArray("RUS"));
    QCOMPARE(t->fields()[1].length, 7);   // "человек"
    QCOMPARE(t->recordCount(), 2u);
    QCOMPARE(t->value(0, 0), std::string("aqua, ae, f"));
    QCOMPARE(t->value(0, 1), w1251("вода"));
    QCOMPARE(t->value(1, 1), w1251("человек"));
  }

  void refusesFaultyLines_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("no tab") << QByteArray("aqua вода") << QByteArray("exactly one TAB");
    QTest::newRow("two tabs") << QByteArray("aqua\tвода\tлишнее") << QByteArray("exactly one TAB");
    QTest::newRow("yo") << QByteArray("mel, mellis, n\tмёд") << QByteArray("(write");
    QTest::newRow("leading blank") << QByteArray(" aqua\tвода") << QByteArray("leading or trailing blank");
    QTest::newRow("trailing blank") << QByteArray("aqua\tвода ") << QByteArray("leading or trailing blank");
    QTest::newRow("doubled blanks") << QByteArray("aqua,  ae\tвода") << QByteArray("doubled blanks");
    QTest::newRow("not in Windows-1251") << QByteArray("amō\tлюбить") << QByteArray("cannot hold: ō");
    QTest::newRow("too long") << QByteArray(255, 'a') + "\tвода" << QByteArray("too long for its column");
    QTest::newRow("empty value") << QByteArray("aqua\t") << QByteArray("is empty");
    QTest::newRow("duplicate") << QByteArray("aqua, ae, f\tвода") << QByteArray("duplicate of line 1");
  }
  void refusesFaultyLines() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, fault);
    QTemporaryDir dir;
    writeFile(dir.filePath("src.txt"), "aqua, ae, f\tвода\n" + line + "\nhomo, hominis, m\tчеловек\n");
    ToolRun r = runTool("quelmo-build-tables", {"main", "src.txt", "ruslat.dbf"}, dir.path());
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.startsWith("src.txt:2: "), r.err.constData());
    QVERIFY2(r.err.contains(fault), r.err.constData());
    QVERIFY(!QFile::exists(dir.filePath("ruslat.dbf")));
    // The check mode finds the same fault.
    ToolRun check = runTool("quelmo-build-tables", {"check", "src.txt"}, dir.path());
    QCOMPARE(check.status, 1);
    QCOMPARE(check.err, r.err);
  }

  void faultyRebuildKeepsThePreviousTable() {
    QTemporaryDir dir;
    writeFile(dir.filePath("src.txt"), "aqua, ae, f\tвода\n");
    QCOMPARE(runTool("quelmo-build-tables", {"main", "src.txt", "t.dbf"}, dir.path()).status, 0);
    writeFile(dir.filePath("src.txt"), "aqua, ae, f\tвода\nbad line\n");
    QCOMPARE(runTool("quelmo-build-tables", {"main", "src.txt", "t.dbf"}, dir.path()).status, 1);
    auto t = DbfFile::open(dir.filePath("t.dbf").toStdString(), DbfFile::Mode::ReadOnly);
    QCOMPARE(t->recordCount(), 1u);
  }

  void additionalTableIsCreatedOnceAndNeverReplaced() {
    QTemporaryDir dir;
    ToolRun r = runTool("quelmo-build-tables", {"extra", "ruslatx.dbf", "45", "35"}, dir.path());
    QCOMPARE(r.status, 0);
    {
      auto t = DbfFile::open(dir.filePath("ruslatx.dbf").toStdString(), DbfFile::Mode::ReadWrite);
      QCOMPARE(t->fields()[0].length, 45);
      QCOMPARE(t->fields()[1].length, 35);
      QCOMPARE(t->recordCount(), 0u);
      t->appendRecord({"mea entry", w1251("моя запись")});
    }
    QCOMPARE(runTool("quelmo-build-tables", {"extra", "ruslatx.dbf", "45", "35"}, dir.path()).status, 0);
    auto t = DbfFile::open(dir.filePath("ruslatx.dbf").toStdString(), DbfFile::Mode::ReadOnly);
    QCOMPARE(t->recordCount(), 1u);
    QCOMPARE(t->value(0, 1), w1251("моя запись"));
  }

  // The engine's message reaches the terminal in UTF-8, not as Windows-1251 bytes.
  void engineErrorIsShownInUtf8() {
    QTemporaryDir dir;
    writeFile(dir.filePath("src.txt"), "aqua, ae, f\tвода\n");
    ToolRun r = runTool("quelmo-build-tables", {"main", "src.txt", "nosuch/ruslat.dbf"}, dir.path());
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.startsWith("quelmo-build-tables: nosuch/ruslat.dbf.building: не удалось создать ("),
             r.err.constData());
    QVERIFY2(r.err.endsWith(")\n"), r.err.constData());
  }

  void usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown mode") << QStringList{"make", "a", "b"};
    QTest::newRow("width not a number") << QStringList{"extra", "x.dbf", "wide", "35"};
    QTest::newRow("width too large") << QStringList{"extra", "x.dbf", "300", "35"};
  }
  void usageErrors() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    ToolRun r = runTool("quelmo-build-tables", args, dir.path());
    QCOMPARE(r.status, 2);
    QVERIFY(r.err.contains("usage:"));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestBuildTables)
#include "test_build_tables.moc"
