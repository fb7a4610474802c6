// The editor's table beside other writers: another program (or a second copy
// of Quelmo) that changes, deletes and packs, copies a table over ours or keeps
// it locked must never lose its data to our write; and damaged tables that are
// still read (a record count too low, damaged deletion flags) are said so and
// never written over.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "data/dbf_file.h"
#include "data/query.h"
#include "data/support_engine.h"
#include "data/table.h"
#include "win1251.h"

using namespace quelmo::data;
using quelmo::enginetest::errorOf;
using State = DataSet::State;

namespace {

QByteArray qb(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
QByteArray cp(const char* utf8) { return qb(w1251(utf8)); }

constexpr int kHeaderLength = 32 + 2 * 32 + 1;  // LAT 45, RUS 35

// A record as another program writes it: deletion flag, LAT 45, RUS 35.
QByteArray record(const QByteArray& lat, const QByteArray& rus, char flag = ' ') {
  return QByteArray(1, flag) + lat.leftJustified(45, ' ') + rus.leftJustified(35, ' ');
}

// The whole file: the header of `header` (a table of the same structure) with
// `count` in it, the records and the end marker.
QByteArray tableBytes(const QByteArray& header, const QByteArrayList& records, quint32 count) {
  QByteArray out = header.left(kHeaderLength);
  for (int i = 0; i < 4; ++i) out[4 + i] = char((count >> (8 * i)) & 0xFF);
  for (const QByteArray& r : records) out += r;
  return out + '\x1A';
}

QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rewrites the file in place, as `cp` or a pack does: same inode, new bytes.
void rewriteInPlace(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

// Every physical record of the file as "flag|LAT|RUS", read byte by byte.
QByteArrayList fileRecords(const QString& path) {
  const QByteArray bytes = readBytes(path);
  QByteArrayList out;
  for (qsizetype at = kHeaderLength; at + 81 <= bytes.size(); at += 81) {
    out << bytes.mid(at, 1) + "|" + bytes.mid(at + 1, 45).trimmed() + "|" + bytes.mid(at + 46, 35).trimmed();
  }
  return out;
}

QByteArrayList tableRows(const Table& t) {
  QByteArrayList rows;
  for (int r = 0; r < t.recordCount(); ++r) rows << qb(t.text(r, 0)) + "|" + qb(t.text(r, 1));
  return rows;
}

enum class OtherWriter { ChangesTheRow, DeletesAndPacks, CopiesOver, RenamesOver };
enum class Step { Post, Delete };

}  // namespace

Q_DECLARE_METATYPE(OtherWriter)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(State)

class TestOtherWriters : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString path_;
  QByteArray header_;

  // ruslatx.dbf with alpha, beta, gamma, delta, opened as the editor opens it.
  void makeTable(Table& t) {
    path_ = dir_.filePath("ruslatx.dbf");
    quelmo::enginetest::writeTable(dir_.path().toStdString(), "ruslatx.dbf",
                                   {{"alpha", w1251("альфа")},
                                    {"beta", w1251("бета")},
                                    {"gamma", w1251("гамма")},
                                    {"delta", w1251("дельта")}});
    header_ = readBytes(path_).left(kHeaderLength);
    t.setDirectory(dir_.path().toStdString());
    t.setTableName("ruslatx");
    t.open();
  }

  void act(OtherWriter writer) {
    const QByteArrayList others = {record("unus", cp("один")), record("duo", cp("два")),
                                   record("tres", cp("три")), record("quattuor", cp("четыре"))};
    QByteArray bytes = readBytes(path_);
    switch (writer) {
      case OtherWriter::ChangesTheRow:
        bytes.replace(kHeaderLength + 2 * 81, 81, record("gamma", cp("буква гамма")));
        rewriteInPlace(path_, bytes);
        break;
      case OtherWriter::DeletesAndPacks:  // beta deleted, the table packed in place
        rewriteInPlace(path_, tableBytes(header_,
                                         {record("alpha", cp("альфа")), record("gamma", cp("гамма")),
                                          record("delta", cp("дельта"))},
                                         3));
        break;
      case OtherWriter::CopiesOver:  // cp keeps the inode: same size, other rows
        rewriteInPlace(path_, tableBytes(header_, others, 4));
        break;
      case OtherWriter::RenamesOver: {
        const QString incoming = dir_.filePath("incoming.dbf");
        rewriteInPlace(incoming, tableBytes(header_, others, 4));
        QCOMPARE(::rename(incoming.toLocal8Bit().constData(), path_.toLocal8Bit().constData()), 0);
        break;
      }
    }
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // The editor changes gamma (or deletes it) after another program wrote the
  // file: nothing of the other program's is overwritten, the message names
  // what happened, and the user's text is either kept in the row or carried
  // by the message.
  void noWriteOverAnotherWriter_data() {
    QTest::addColumn<OtherWriter>("writer");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QByteArrayList>("said");       // in the message
    QTest::addColumn<QByteArrayList>("fileAfter");  // every record on disk
    QTest::addColumn<QByteArrayList>("shown");      // the rows the editor shows
    QTest::addColumn<State>("state");

    const QByteArrayList packed = {" |alpha|" + cp("альфа"), " |gamma|" + cp("гамма"), " |delta|" + cp("дельта")};
    const QByteArrayList copied = {" |unus|" + cp("один"), " |duo|" + cp("два"), " |tres|" + cp("три"),
                                   " |quattuor|" + cp("четыре")};
    QTest::newRow("the row changed")
        << OtherWriter::ChangesTheRow << Step::Post
        << QByteArrayList{cp("запись изменена другой программой"), "gamma | " + cp("буква гамма"),
                          cp("Ваш текст остался в строке")}
        << QByteArrayList{" |alpha|" + cp("альфа"), " |beta|" + cp("бета"), " |gamma|" + cp("буква гамма"),
                          " |delta|" + cp("дельта")}
        << QByteArrayList{"alpha|" + cp("альфа"), "beta|" + cp("бета"), "gamma, ae, f|" + cp("гамма"),
                          "delta|" + cp("дельта")}
        << State::Edit;
    QTest::newRow("a row deleted and the table packed in place")
        << OtherWriter::DeletesAndPacks << Step::Post
        << QByteArrayList{cp("таблицу изменила другая программа"), cp("изменение не записано"),
                          cp("Ваш текст: «gamma, ae, f | гамма»")}
        << packed << QByteArrayList{"alpha|" + cp("альфа"), "gamma|" + cp("гамма"), "delta|" + cp("дельта")}
        << State::Browse;
    QTest::newRow("packed, then the editor deletes")
        << OtherWriter::DeletesAndPacks << Step::Delete
        << QByteArrayList{cp("таблицу изменила другая программа"), cp("запись не удалена")} << packed
        << QByteArrayList{"alpha|" + cp("альфа"), "gamma|" + cp("гамма"), "delta|" + cp("дельта")}
        << State::Browse;
    QTest::newRow("another table copied over it")
        << OtherWriter::CopiesOver << Step::Post
        << QByteArrayList{cp("таблицу изменила другая программа"), cp("Ваш текст: «gamma, ae, f | гамма»")}
        << copied
        << QByteArrayList{"unus|" + cp("один"), "duo|" + cp("два"), "tres|" + cp("три"),
                          "quattuor|" + cp("четыре")}
        << State::Browse;
  }
  void noWriteOverAnotherWriter() {
    QFETCH(OtherWriter, writer);
    QFETCH(Step, step);
    QFETCH(QByteArrayList, said);
    QFETCH(QByteArrayList, fileAfter);
    QFETCH(QByteArrayList, shown);
    QFETCH(State, state);
    Table t;
    makeTable(t);
    t.moveTo(2);
    if (step == Step::Post) {
      t.edit();
      t.setFieldText(0, "gamma, ae, f");
    }
    act(writer);
    const QByteArray message = qb(errorOf([&] { step == Step::Post ? t.post() : t.deleteRecord(); }));
    for (const QByteArray& part : said) QVERIFY2(message.contains(part), message.constData());
    QCOMPARE(fileRecords(path_), fileAfter);
    QCOMPARE(tableRows(t), shown);
    QCOMPARE(t.state(), state);
    if (state == State::Edit) {
      // The user has seen the other text: saving again writes the own one.
      t.post();
      QCOMPARE(fileRecords(path_)[2], " |gamma, ae, f|" + cp("гамма"));
    }
  }

  // "Обновить данные" shows the table that now carries the name.
  void refreshShowsAReplacedTable_data() {
    QTest::addColumn<OtherWriter>("writer");
    QTest::newRow("copied over (same file)") << OtherWriter::CopiesOver;
    QTest::newRow("renamed over (another file)") << OtherWriter::RenamesOver;
  }
  void refreshShowsAReplacedTable() {
    QFETCH(OtherWriter, writer);
    Table t;
    makeTable(t);
    act(writer);
    t.refresh();
    QCOMPARE(tableRows(t), (QByteArrayList{"unus|" + cp("один"), "duo|" + cp("два"), "tres|" + cp("три"),
                                           "quattuor|" + cp("четыре")}));
  }

  // Another program holds a POSIX record lock (fcntl) on one record: the
  // write waits, tells the window it waits, then gives up and leaves the file.
  void recordLockOfAnotherProgramIsHonoured() {
    Table t;
    makeTable(t);
    int ready[2], release[2];
    QCOMPARE(::pipe(ready), 0);
    QCOMPARE(::pipe(release), 0);
    pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
      ::alarm(20);  // never outlives a test that failed before releasing it
      int fd = ::open(path_.toLocal8Bit().constData(), O_RDWR);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = kHeaderLength + 2 * 81;  // gamma only
      lock.l_len = 81;
      int rc = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 0 : 1;
      char b = 'x';
      (void)!::write(ready[1], &b, 1);
      (void)!::read(release[0], &b, 1);
      ::_exit(rc);
    }
    char b;
    QCOMPARE(::read(ready[0], &b, 1), ssize_t(1));
    QList<DbfFile::LockWait> told;
    DbfFile::setLockWaitHandler([&](DbfFile::LockWait w) {
      if (told.isEmpty() || told.back() != w) told << w;
    });
    DbfFile::setLockWait(std::chrono::milliseconds(300));
    const QByteArray before = readBytes(path_);
    t.moveTo(2);
    t.edit();
    t.setFieldText(0, "gamma, ae, f");
    const QByteArray message = qb(errorOf([&] { t.post(); }));
    QVERIFY2(message.contains(cp("таблица занята другой программой, запись не выполнена")), message.constData());
    QCOMPARE(readBytes(path_), before);
    QCOMPARE(told, (QList<DbfFile::LockWait>{DbfFile::LockWait::Begin, DbfFile::LockWait::Tick,
                                             DbfFile::LockWait::End}));

    (void)!::write(release[1], &b, 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    QCOMPARE(WEXITSTATUS(status), 0);
    t.post();  // the lock is gone: the row is written
    QCOMPARE(fileRecords(path_)[2], " |gamma, ae, f|" + cp("гамма"));
    DbfFile::setLockWait(std::chrono::milliseconds(3000));
    DbfFile::setLockWaitHandler(nullptr);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  }

  // Damaged tables that are still read: the editor and the listing show the
  // same live rows, the damage is reported, and a new row is written after
  // every record in the file, none of them overwritten.
  void damagedTablesAreWarnedAndKept_data() {
    QTest::addColumn<QByteArrayList>("records");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QByteArrayList>("shown");
    QTest::addColumn<QByteArray>("damage");

    // A crash between the record and the count leaves the count one short.
    QTest::newRow("count lower than the records")
        << QByteArrayList{record("alpha", "1"), record("beta", "2"), record("gamma", "3")} << quint32(2)
        << QByteArrayList{"alpha|1", "beta|2", "gamma|3"}
        << cp("в заголовке записей 2, а в файле 3; прочитаны все, что есть в файле");
    QTest::newRow("damaged deletion flags")
        << QByteArrayList{record("alpha", "1"), record("beta", "2", 'X'), record("gamma", "3", '\0'),
                          record("delta", "4")}
        << quint32(4) << QByteArrayList{"alpha|1", "delta|4"}
        << cp("у записей (2) испорчен признак удаления, они не показываются и не изменяются");
  }
  void damagedTablesAreWarnedAndKept() {
    QFETCH(QByteArrayList, records);
    QFETCH(quint32, count);
    QFETCH(QByteArrayList, shown);
    QFETCH(QByteArray, damage);
    Table t;
    makeTable(t);
    t.close();
    const QByteArray damaged = tableBytes(header_, records, count);
    rewriteInPlace(path_, damaged);
    QByteArrayList reports;
    DbfFile::setDamageHandler(
        [&](const std::string& file, const DbfDamage& d) { reports << qb(file) + ": " + qb(d.text()); });

    t.open();
    QCOMPARE(tableRows(t), shown);
    Query listing;
    listing.setDirectory(dir_.path().toStdString());
    listing.setText("SELECT lat, rus FROM ruslatx.dbf ORDER BY lat");
    listing.open();
    QByteArrayList listed;
    for (int r = 0; r < listing.recordCount(); ++r) listed << qb(listing.text(r, 0)) + "|" + qb(listing.text(r, 1));
    QCOMPARE(listed, shown);

    t.append();
    t.setFieldText(0, "novus");
    t.post();
    DbfFile::setDamageHandler(nullptr);
    QCOMPARE(reports, QByteArrayList{path_.toLocal8Bit() + ": " + damage});
    // Every record that was there is still there, byte for byte, and the new
    // one follows them, counted.
    const QByteArray after = readBytes(path_);
    QCOMPARE(after.mid(kHeaderLength, records.size() * 81), damaged.mid(kHeaderLength, records.size() * 81));
    QCOMPARE(fileRecords(path_).mid(records.size()), QByteArrayList{" |novus|"});
    QCOMPARE(after.mid(4, 4), tableBytes(header_, {}, quint32(records.size() + 1)).mid(4, 4));
  }
};

QTEST_GUILESS_MAIN(TestOtherWriters)
#include "test_other_writers.moc"
