// DbfFile: reading our own and other programs' tables byte by byte, refusing
// damaged files with a message naming the file, writing durably, and appending
// from two processes at once without losing a row.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <optional>

#include "data/dbf_file.h"
#include "data/support_engine.h"
#include "win1251.h"

using namespace quelmo::data;
using quelmo::enginetest::errorOf;

namespace {

QByteArray qb(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Windows-1251 bytes of a Russian text held in a test's data column.
std::string w1251(const QString& text) { return ::w1251(text.toUtf8().constData()); }

QByteArray le16(int v) {
  QByteArray b(2, '\0');
  b[0] = char(v & 0xFF);
  b[1] = char((v >> 8) & 0xFF);
  return b;
}

QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
  return b;
}

QByteArray padded(const QByteArray& value, int width) {
  return value + QByteArray(width - value.size(), ' ');
}

// A field descriptor as another program wrote it.
struct RawField {
  QByteArray name;
  char type = 'C';
  int length = 0;
  quint32 displacement = 0;  // bytes 12-15 (Visual FoxPro), else whatever a writer left there
  quint8 flags = 0;          // byte 18 (Visual FoxPro)
};

// A table file written byte by byte: header, descriptors, 0x0D, an optional
// Visual FoxPro backlink, the records (deletion flag included) and 0x1A.
struct RawTable {
  quint8 version = 0x03;
  QList<RawField> fields;
  QList<QByteArray> records;
  int backlink = 0;
  std::optional<quint32> count;
  std::optional<int> headerLength;
  std::optional<int> recordLength;
  bool terminator = true;
  bool endMarker = true;

  QByteArray bytes() const {
    int reclen = 1;
    for (const RawField& f : fields) reclen += f.length;
    int hlen = 32 + 32 * int(fields.size()) + (terminator ? 1 : 0) + backlink;
    QByteArray out(32, '\0');
    out[0] = char(version);
    out[1] = char(124);  // 2024-05-17
    out[2] = char(5);
    out[3] = char(17);
    out.replace(4, 4, le32(count.value_or(quint32(records.size()))));
    out.replace(8, 2, le16(headerLength.value_or(hlen)));
    out.replace(10, 2, le16(recordLength.value_or(reclen)));
    for (const RawField& f : fields) {
      QByteArray d(32, '\0');
      d.replace(0, f.name.size(), f.name);
      d[11] = f.type;
      d.replace(12, 4, le32(f.displacement));
      d[16] = char(f.length);
      d[18] = char(f.flags);
      out += d;
    }
    if (terminator) out += '\x0D';
    out += QByteArray(backlink, '\0');
    for (const QByteArray& r : records) out += r;
    if (endMarker) out += '\x1A';
    return out;
  }
};

// The dictionary's additional table as other programs write it: LAT 45, RUS 35.
RawTable latRus(quint8 version) {
  RawTable t;
  t.version = version;
  t.fields = {{"LAT", 'C', 45, 1, 0}, {"RUS", 'C', 35, 46, 0}};
  return t;
}

QByteArray latRusRecord(const QByteArray& lat, const QByteArray& rus, char flag = ' ') {
  return QByteArray(1, flag) + padded(lat, 45) + padded(rus, 35);
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QByteArrayList allRows(const DbfFile& file) {
  QByteArrayList rows;
  for (std::uint32_t r = 0; r < file.recordCount(); ++r) {
    QByteArray row = file.isDeleted(r) ? "*" : "";
    for (int f = 0; f < int(file.fields().size()); ++f) row += (f ? "|" : "") + qb(file.value(r, f));
    rows << row;
  }
  return rows;
}

const std::vector<DbfColumnSpec> kLatRus = {{"LAT", 45}, {"RUS", 35}};

// "вода", "мать" in Windows-1251.
const std::string kVoda = "\xE2\xEE\xE4\xE0";
const std::string kMat = "\xEC\xE0\xF2\xFC";

bool pythonHasDbf() {
  if (!QFile::exists("/usr/bin/python3")) return false;
  return QProcess::execute("/usr/bin/python3", {"-c", "import dbf"}) == 0;
}

}  // namespace

class TestDbfFile : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString path(const QString& name) const { return dir_.filePath(name); }
  std::string spath(const QString& name) const { return path(name).toStdString(); }

 private slots:
  void createWritesEmptyFoxProTable() {
    DbfFile::create(spath("new.dbf"), {{"lat", 45}, {"Rus", 35}});
    QByteArray b = readBytes(path("new.dbf"));
    QCOMPARE(b.size(), 32 + 2 * 32 + 1 + 1);
    QCOMPARE(quint8(b[0]), quint8(0x03));
    QDate today = QDate::currentDate();
    QCOMPARE(int(quint8(b[1])), today.year() - 1900);
    QCOMPARE(int(b[2]), today.month());
    QCOMPARE(int(b[3]), today.day());
    QCOMPARE(b.mid(4, 4), le32(0));
    QCOMPARE(b.mid(8, 2), le16(97));
    QCOMPARE(b.mid(10, 2), le16(81));
    QCOMPARE(quint8(b[29]), quint8(0xC9));
    QCOMPARE(b.mid(32, 11), QByteArray("LAT\0\0\0\0\0\0\0\0", 11));
    QCOMPARE(b[32 + 11], 'C');
    QCOMPARE(int(quint8(b[32 + 16])), 45);
    QCOMPARE(b.mid(64, 11), QByteArray("RUS\0\0\0\0\0\0\0\0", 11));
    QCOMPARE(b[64 + 11], 'C');
    QCOMPARE(int(quint8(b[64 + 16])), 35);
    QCOMPARE(b[96], '\x0D');
    QCOMPARE(b[97], '\x1A');

    auto file = DbfFile::open(spath("new.dbf"), DbfFile::Mode::ReadOnly);
    QCOMPARE(file->recordCount(), 0u);
    QCOMPARE(file->fields().size(), size_t(2));
    QCOMPARE(qb(file->fields()[1].name), QByteArray("RUS"));
    QCOMPARE(file->fields()[1].offset, 45);
  }

  void createKeepsAnExistingTable() {
    std::string p = spath("keep.dbf");
    DbfFile::create(p, kLatRus);
    DbfFile::open(p, DbfFile::Mode::ReadWrite)->appendRecord({"aqua, ae, f", kVoda});
    QByteArray before = readBytes(path("keep.dbf"));

    QCOMPARE(errorOf([&] { DbfFile::create(p, kLatRus); }), p + w1251(": таблица уже существует"));
    QCOMPARE(readBytes(path("keep.dbf")), before);

    DbfFile::create(p, {{"LAT", 10}}, true);
    auto file = DbfFile::open(p, DbfFile::Mode::ReadOnly);
    QCOMPARE(file->recordCount(), 0u);
    QCOMPARE(file->fields().size(), size_t(1));
    QCOMPARE(QDir(dir_.path()).entryList({"keep.dbf*"}, QDir::Files), QStringList{"keep.dbf"});
  }

  void createRefusesBadColumns_data() {
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QString>("message");
    QTest::newRow("no columns") << QByteArrayList{} << QList<int>{} << "в таблице должно быть хотя бы одно поле";
    QTest::newRow("name of 11") << QByteArrayList{"ABCDEFGHIJK"} << QList<int>{10}
                                << "имя поля «ABCDEFGHIJK» должно быть длиной от 1 до 10 символов";
    QTest::newRow("empty name") << QByteArrayList{""} << QList<int>{10}
                                << "имя поля «» должно быть длиной от 1 до 10 символов";
    QTest::newRow("width 0") << QByteArrayList{"LAT"} << QList<int>{0}
                             << "ширина поля LAT должна быть от 1 до 254 символов";
    QTest::newRow("width 255") << QByteArrayList{"LAT"} << QList<int>{255}
                               << "ширина поля LAT должна быть от 1 до 254 символов";
    QTest::newRow("same name twice") << QByteArrayList{"LAT", "lat"} << QList<int>{5, 5}
                                     << "имя поля lat повторяется";
  }
  void createRefusesBadColumns() {
    QFETCH(QByteArrayList, names);
    QFETCH(QList<int>, widths);
    QFETCH(QString, message);
    std::vector<DbfColumnSpec> columns;
    for (int i = 0; i < names.size(); ++i) columns.push_back({names[i].toStdString(), widths[i]});
    std::string p = spath("bad_columns.dbf");
    QCOMPARE(errorOf([&] { DbfFile::create(p, columns); }), p + ": " + w1251(message));
    QVERIFY(QDir(dir_.path()).entryList({"bad_columns*"}, QDir::Files).isEmpty());
  }

  void appendWritesRecordCountAndEndMarker() {
    std::string p = spath("append.dbf");
    DbfFile::create(p, kLatRus);
    auto file = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    QCOMPARE(file->appendRecord({"aqua, ae, f", kVoda}), 0u);
    QCOMPARE(file->appendRecord({"mater, tris, f", kMat}), 1u);
    QCOMPARE(qb(file->value(1, 1)), qb(kMat));

    QByteArray b = readBytes(path("append.dbf"));
    QCOMPARE(b.size(), 97 + 2 * 81 + 1);
    QCOMPARE(b.mid(4, 4), le32(2));
    QCOMPARE(b.mid(97, 81), latRusRecord("aqua, ae, f", qb(kVoda)));
    QCOMPARE(b.mid(97 + 81, 81), latRusRecord("mater, tris, f", qb(kMat)));
    QCOMPARE(b.back(), '\x1A');

    auto fresh = DbfFile::open(p, DbfFile::Mode::ReadOnly);
    QCOMPARE(allRows(*fresh), (QByteArrayList{"aqua, ae, f|" + qb(kVoda), "mater, tris, f|" + qb(kMat)}));
  }

  void readsTablesOfOtherPrograms_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QByteArrayList>("rows");

    RawTable db3 = latRus(0x03);
    db3.fields[0].displacement = 0x12345678;  // dBASE III leaves memory addresses here
    db3.fields[1].displacement = 0x9ABCDEF0;
    db3.records = {latRusRecord("aqua, ae, f", qb(kVoda)), latRusRecord("mater, tris, f", qb(kMat), '*')};
    QTest::newRow("dBASE III, deleted record")
        << db3.bytes() << QByteArrayList{"LAT", "RUS"}
        << QByteArrayList{"aqua, ae, f|" + qb(kVoda), "*mater, tris, f|" + qb(kMat)};

    RawTable memo;
    memo.version = 0x83;
    memo.fields = {{"LAT", 'C', 10}, {"NOTE", 'M', 10}, {"N", 'N', 5}};
    memo.records = {" lupus     " + QByteArray("         7") + "   42"};
    QTest::newRow("dBASE III with memo, other types as text")
        << memo.bytes() << QByteArrayList{"LAT", "NOTE", "N"} << QByteArrayList{"lupus|         7|   42"};

    RawTable fox = latRus(0xF5);
    fox.records = {latRusRecord("rosa, ae, f", "")};
    QTest::newRow("FoxPro 2.x with memo, empty value")
        << fox.bytes() << QByteArrayList{"LAT", "RUS"} << QByteArrayList{"rosa, ae, f|"};

    // Visual FoxPro: a _NullFlags system column, a 263-byte backlink after the
    // field list, and field places taken from the stored displacements (the
    // gap of two bytes after LAT is part of no field).
    RawTable vfp;
    vfp.version = 0x30;
    vfp.backlink = 263;
    vfp.fields = {{"LAT", 'C', 5, 1, 0}, {"RUS", 'C', 4, 8, 0x02}, {"_NullFlags", '0', 1, 12, 0x05}};
    vfp.recordLength = 13;
    vfp.records = {" lupuszzvolk\x01", "*canisxxpes \x00"};
    vfp.records[1].resize(13);
    QTest::newRow("Visual FoxPro, displacements and _NullFlags")
        << vfp.bytes() << QByteArrayList{"LAT", "RUS"} << QByteArrayList{"lupus|volk", "*canis|pes"};

    // Displacements that overlap cannot be right: the running sum is used.
    RawTable vfpBad;
    vfpBad.version = 0x31;
    vfpBad.backlink = 263;
    vfpBad.fields = {{"LAT", 'C', 5, 1, 0}, {"RUS", 'C', 4, 3, 0}};
    vfpBad.records = {" lupusvolk"};
    QTest::newRow("Visual FoxPro, inconsistent displacements")
        << vfpBad.bytes() << QByteArrayList{"LAT", "RUS"} << QByteArrayList{"lupus|volk"};

    // Some writers pad with NULs instead of blanks; names may fill all ten bytes.
    RawTable nuls;
    nuls.version = 0x32;
    nuls.backlink = 263;
    nuls.fields = {{"ABCDEFGHIJ", 'C', 6, 1, 0}};
    nuls.records = {QByteArray(" ab\0\0\0\0", 7)};
    QTest::newRow("Visual FoxPro, NUL padding, ten-letter name")
        << nuls.bytes() << QByteArrayList{"ABCDEFGHIJ"} << QByteArrayList{"ab"};
  }
  void readsTablesOfOtherPrograms() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, names);
    QFETCH(QByteArrayList, rows);
    writeBytes(path("other.dbf"), bytes);
    auto file = DbfFile::open(spath("other.dbf"), DbfFile::Mode::ReadOnly);
    QByteArrayList got;
    for (const DbfField& f : file->fields()) got << qb(f.name);
    QCOMPARE(got, names);
    QCOMPARE(allRows(*file), rows);
  }

  void refusesDamagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");

    QTest::newRow("empty file") << QByteArray() << "длина файла в байтах: 0, это меньше заголовка DBF";
    QTest::newRow("short file") << QByteArray(20, '\x03') << "длина файла в байтах: 20, это меньше заголовка DBF";
    QTest::newRow("text file") << QByteArray("lupus, i, m - volk\r\naqua, ae, f - voda\r\n")
                               << "неизвестный байт версии 0x6C";

    RawTable t = latRus(0x03);
    t.records = {latRusRecord("a", "b")};
    QByteArray good = t.bytes();  // 97 + 81 + 1 = 179 bytes

    RawTable longHeader = t;
    longHeader.headerLength = 9000;
    QTest::newRow("header length beyond the file")
        << longHeader.bytes() << "длина заголовка 9000 больше длины файла 179";

    RawTable noEnd = t;
    noEnd.terminator = false;
    noEnd.records = {};
    noEnd.endMarker = false;
    QTest::newRow("no end of the field list")
        << noEnd.bytes() << "у списка полей нет метки конца в пределах заголовка длиной 96";

    RawTable cut = t;
    cut.headerLength = 80;  // the second descriptor would run past it
    QTest::newRow("descriptor past the header")
        << cut.bytes() << "список полей выходит за пределы заголовка длиной 80";

    RawTable zeroRecord = t;
    zeroRecord.recordLength = 0;
    QTest::newRow("record length 0") << zeroRecord.bytes() << "длина записи 0";

    RawTable narrow = t;
    narrow.recordLength = 60;
    QTest::newRow("record length below the fields")
        << narrow.bytes() << "длина записи 60 меньше суммы длин её полей 81";

    RawTable noFields = t;
    noFields.fields = {};
    noFields.records = {};
    QTest::newRow("no fields") << noFields.bytes() << "в таблице нет полей";

    RawTable zeroField = t;
    zeroField.fields[1].length = 0;
    QTest::newRow("field of length 0") << zeroField.bytes() << "у поля RUS длина 0";

    RawTable unnamed = t;
    unnamed.fields[0].name = "";
    QTest::newRow("field without a name") << unnamed.bytes() << "у поля номер 1 нет имени";

    RawTable dbase7 = t;
    dbase7.version = 0x04;  // dBASE 7: 48-byte descriptors, not read
    QTest::newRow("dBASE 7") << dbase7.bytes() << "неизвестный байт версии 0x04";
  }
  void refusesDamagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    writeBytes(path("bad.dbf"), bytes);
    std::string p = spath("bad.dbf");
    const std::string expected = p + w1251(": это не таблица DBF (" + fault + ")");
    QCOMPARE(errorOf([&] { DbfFile::open(p, DbfFile::Mode::ReadOnly); }), expected);
    QCOMPARE(errorOf([&] { DbfFile::open(p, DbfFile::Mode::ReadWrite); }), expected);
  }

  void readsOnlyTheRecordsPresent_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("rows");

    RawTable t = latRus(0x03);
    t.records = {latRusRecord("a", "1"), latRusRecord("b", "2")};

    RawTable tooMany = t;
    tooMany.count = 1000000;
    QTest::newRow("count beyond the data") << tooMany.bytes() << QByteArrayList{"a|1", "b|2"};

    RawTable partial = t;
    partial.count = 3;
    partial.records << latRusRecord("c", "3").left(30);
    partial.endMarker = false;
    QTest::newRow("last record cut short") << partial.bytes() << QByteArrayList{"a|1", "b|2"};

    RawTable noMarker = t;
    noMarker.endMarker = false;
    QTest::newRow("no end marker") << noMarker.bytes() << QByteArrayList{"a|1", "b|2"};

    RawTable fewer = t;
    fewer.count = 1;  // a record written by an append whose count never reached the disk
    QTest::newRow("count below the data") << fewer.bytes() << QByteArrayList{"a|1", "b|2"};
  }
  void readsOnlyTheRecordsPresent() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, rows);
    writeBytes(path("short.dbf"), bytes);
    auto file = DbfFile::open(spath("short.dbf"), DbfFile::Mode::ReadOnly);
    QCOMPARE(allRows(*file), rows);
  }

  void appendFollowsTheRecordsPresent() {
    RawTable t = latRus(0x03);
    t.records = {latRusRecord("a", "1"), latRusRecord("b", "2")};
    t.count = 7;
    t.endMarker = false;
    writeBytes(path("overstated.dbf"), t.bytes());
    auto file = DbfFile::open(spath("overstated.dbf"), DbfFile::Mode::ReadWrite);
    QCOMPARE(file->appendRecord({"c", "3"}), 2u);
    QByteArray b = readBytes(path("overstated.dbf"));
    QCOMPARE(b.mid(4, 4), le32(3));
    QCOMPARE(b.size(), 97 + 3 * 81 + 1);
    QCOMPARE(allRows(*DbfFile::open(spath("overstated.dbf"), DbfFile::Mode::ReadOnly)),
             (QByteArrayList{"a|1", "b|2", "c|3"}));
  }

  void missingTableIsNamed() {
    std::string p = spath("proverbx.dbf");
    QCOMPARE(errorOf([&] { DbfFile::open(p, DbfFile::Mode::ReadWrite); }), w1251("Таблица не существует: ") + p);
    QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    std::string relative = errorOf([&] { DbfFile::open("proverbx.dbf", DbfFile::Mode::ReadOnly); });
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(relative, w1251("Таблица не существует: proverbx.dbf"));
  }

  void fieldLookupIgnoresCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("lower") << "lat" << 0;
    QTest::newRow("mixed") << "Rus" << 1;
    QTest::newRow("upper") << "RUS" << 1;
    QTest::newRow("longer") << "LATX" << -1;
    QTest::newRow("prefix") << "LA" << -1;
  }
  void fieldLookupIgnoresCase() {
    QFETCH(QString, name);
    QFETCH(int, index);
    std::string p = spath("lookup.dbf");
    DbfFile::create(p, kLatRus, true);
    QCOMPARE(DbfFile::open(p, DbfFile::Mode::ReadOnly)->fieldIndex(name.toStdString()), index);
  }

  void writesReachAFreshOpen() {
    std::string p = spath("write.dbf");
    DbfFile::create(p, kLatRus);
    auto file = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    file->appendRecord({"aqua", "voda"});
    file->appendRecord({"terra", "zemlya"});
    file->appendRecord({"ignis", "ogon"});
    file->writeRecord(1, {"terra, ae, f", kVoda});
    file->markDeleted(2);
    QCOMPARE(qb(file->value(1, 0)), QByteArray("terra, ae, f"));
    QVERIFY(file->isDeleted(2));

    auto fresh = DbfFile::open(p, DbfFile::Mode::ReadOnly);
    QCOMPARE(allRows(*fresh), (QByteArrayList{"aqua|voda", "terra, ae, f|" + qb(kVoda), "*ignis|ogon"}));
  }

  // An edit of a record that is deleted on disk would vanish with the record:
  // it is refused, whether this handle saw the deletion or another program
  // made it, and the file stays as it was.
  void editOfADeletedRecordIsRefused() {
    std::string p = spath("deleted.dbf");
    DbfFile::create(p, kLatRus, true);
    auto file = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    file->appendRecord({"aqua", "voda"});
    file->appendRecord({"ignis", "ogon"});
    file->markDeleted(1);
    DbfFile::open(p, DbfFile::Mode::ReadWrite)->markDeleted(0);  // another program
    const QByteArray before = readBytes(path("deleted.dbf"));
    const std::string byOther = p + w1251(": запись удалена другой программой, изменение не записано");
    const std::string byThis = p + w1251(": запись удалена, изменение не записано");
    for (auto [record, message] : {std::pair{0u, byOther}, std::pair{1u, byThis}}) {
      QCOMPARE(errorOf([&] { file->writeRecord(record, {"new", "value"}); }), message);
      QVERIFY(file->isDeleted(record));
    }
    QCOMPARE(readBytes(path("deleted.dbf")), before);
  }

  // A table that another program keeps locked: the write gives up after the
  // wait, names the table, and works once the lock is gone.
  void lockedTableFailsAfterAShortWait() {
    std::string p = spath("locked.dbf");
    DbfFile::create(p, kLatRus, true);
    auto file = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    file->appendRecord({"aqua", "voda"});
    int ready[2], release[2];
    QCOMPARE(::pipe(ready), 0);
    QCOMPARE(::pipe(release), 0);
    pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {  // the other program: holds the lock until told to stop
      int fd = ::open(p.c_str(), O_RDWR);
      int rc = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 0 : 1;
      char b = 'x';
      (void)!::write(ready[1], &b, 1);
      (void)!::read(release[0], &b, 1);
      ::_exit(rc);
    }
    char b;
    QCOMPARE(::read(ready[0], &b, 1), ssize_t(1));
    DbfFile::setLockWait(std::chrono::milliseconds(200));
    const QByteArray before = readBytes(path("locked.dbf"));
    const std::string busy = p + w1251(": таблица занята другой программой, запись не выполнена");
    QCOMPARE(errorOf([&] { file->appendRecord({"terra", "zemlya"}); }), busy);
    QCOMPARE(errorOf([&] { file->writeRecord(0, {"terra", "zemlya"}); }), busy);
    QCOMPARE(errorOf([&] { file->markDeleted(0); }), busy);
    QCOMPARE(readBytes(path("locked.dbf")), before);

    (void)!::write(release[1], &b, 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(file->appendRecord({"terra", "zemlya"}), 1u);
    DbfFile::setLockWait(std::chrono::milliseconds(3000));
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  }

  // An append that the file system cuts short (here the file size limit; a
  // full disk fails the same way) names the cause and leaves the file exactly
  // as it was: no partial record after the last one for other readers.
  void cutAppendLeavesTheFileAsItWas() {
    std::string p = spath("cut.dbf");
    DbfFile::create(p, kLatRus, true);
    auto file = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    file->appendRecord({"aqua", "voda"});
    const QByteArray before = readBytes(path("cut.dbf"));

    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = static_cast<rlim_t>(before.size() + 20);  // room for a part of a record
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = errorOf([&] { file->appendRecord({"terra, ae, f", "zemlya"}); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &old, nullptr);

    // The system's cause in Russian, its own words after it.
    const std::string cause = w1251("файл слишком велик (") + std::strerror(EFBIG) + ")";
    QVERIFY2(message.find(cause) != std::string::npos, message.c_str());
    QVERIFY(message.rfind(p, 0) == 0);
    QCOMPARE(readBytes(path("cut.dbf")), before);
    QCOMPARE(allRows(*DbfFile::open(p, DbfFile::Mode::ReadOnly)), QByteArrayList{"aqua|voda"});
    // The handle goes on working once there is room again.
    QCOMPARE(file->appendRecord({"terra", "zemlya"}), 1u);
  }

  // A sync tool or a restore renames another file into the table's place:
  // the handle notices before writing and opens what the name points to.
  void replacedTableIsOpenedAgain() {
    std::string p = spath("replaced.dbf");
    DbfFile::create(p, kLatRus, true);
    auto file = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    file->appendRecord({"old", "1"});
    QVERIFY(!file->reopenIfReplaced());

    std::string other = spath("incoming.dbf");
    DbfFile::create(other, kLatRus, true);
    DbfFile::open(other, DbfFile::Mode::ReadWrite)->appendRecord({"new", "1"});
    QCOMPARE(::rename(other.c_str(), p.c_str()), 0);

    QVERIFY(file->reopenIfReplaced());
    QCOMPARE(allRows(*file), QByteArrayList{"new|1"});
    QCOMPARE(file->appendRecord({"new", "2"}), 1u);
    QCOMPARE(allRows(*DbfFile::open(p, DbfFile::Mode::ReadOnly)), (QByteArrayList{"new|1", "new|2"}));
    QVERIFY(!file->reopenIfReplaced());
  }

  // Whether the user may write a table: a file of mode 0444 may not be
  // written, except by the superuser, so the check runs as an ordinary user.
  void whyNotWritableGivesTheSystemsReason() {
    std::string p = spath("mine.dbf");
    DbfFile::create(p, kLatRus, true);
    QCOMPARE(DbfFile::whyNotWritable(p), std::string());
    QCOMPARE(DbfFile::whyNotWritable(spath("none.dbf")), std::string());  // no file: nothing to refuse
    QVERIFY(QFile::setPermissions(path("mine.dbf"), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                        QFileDevice::ReadOther));
    QVERIFY(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther));
    int out[2];
    QCOMPARE(::pipe(out), 0);
    pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(1);
      const std::string why = DbfFile::whyNotWritable(p);
      (void)!::write(out[1], why.data(), why.size());
      ::_exit(0);
    }
    ::close(out[1]);
    char buf[200];
    ssize_t n = ::read(out[0], buf, sizeof buf);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0),
             w1251("нет прав доступа (") + std::strerror(EACCES) + ")");
  }

  // A table cut short is read as far as it goes, and said so once.
  void damagedTableIsReportedOnce() {
    RawTable t = latRus(0x03);
    t.records = {latRusRecord("aqua", "voda"), latRusRecord("terra", "zemlya")};
    t.count = 5;
    writeBytes(path("cut5.dbf"), t.bytes());
    QStringList reports;
    DbfFile::setDamageHandler([&](const std::string& file, const DbfDamage& damage) {
      reports << QString("%1 %2/%3").arg(QString::fromStdString(file)).arg(damage.read).arg(damage.promised);
    });
    QCOMPARE(DbfFile::open(spath("cut5.dbf"), DbfFile::Mode::ReadOnly)->recordCount(), 2u);
    DbfFile::open(spath("cut5.dbf"), DbfFile::Mode::ReadOnly)->reload();
    DbfFile::create(spath("sound.dbf"), kLatRus, true);
    DbfFile::open(spath("sound.dbf"), DbfFile::Mode::ReadOnly);  // nothing to say
    DbfFile::setDamageHandler(nullptr);
    QCOMPARE(reports, QStringList{path("cut5.dbf") + " 2/5"});
  }

  void refusedWritesLeaveTheFile_data() {
    QTest::addColumn<bool>("append");
    QTest::addColumn<QByteArrayList>("values");
    QTest::addColumn<QString>("fault");
    QByteArray lat46(46, 'a');
    QByteArray rus36(36, '\xE0');
    QTest::newRow("append, LAT too long") << true << QByteArrayList{lat46, "x"}
                                          << "значение не умещается в поле LAT: длина значения 46, ширина поля 45";
    QTest::newRow("write, RUS too long") << false << QByteArrayList{"x", rus36}
                                         << "значение не умещается в поле RUS: длина значения 36, ширина поля 35";
    QTest::newRow("append, one value") << true << QByteArrayList{"x"} << "передано значений: 1, а полей в таблице: 2";
    QTest::newRow("write, three values") << false << QByteArrayList{"x", "y", "z"}
                                         << "передано значений: 3, а полей в таблице: 2";
  }
  void refusedWritesLeaveTheFile() {
    QFETCH(bool, append);
    QFETCH(QByteArrayList, values);
    QFETCH(QString, fault);
    std::string p = spath("refuse.dbf");
    DbfFile::create(p, kLatRus, true);
    auto file = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    file->appendRecord({"aqua", "voda"});
    QByteArray before = readBytes(path("refuse.dbf"));

    std::vector<std::string> v;
    for (const QByteArray& s : values) v.push_back(s.toStdString());
    std::string message = errorOf([&] { append ? void(file->appendRecord(v)) : file->writeRecord(0, v); });
    QCOMPARE(message, p + ": " + w1251(fault));
    QCOMPARE(readBytes(path("refuse.dbf")), before);
    QCOMPARE(allRows(*file), QByteArrayList{"aqua|voda"});
  }

  void readOnlyFileRefusesWrites() {
    std::string p = spath("ro.dbf");
    DbfFile::create(p, kLatRus);
    DbfFile::open(p, DbfFile::Mode::ReadWrite)->appendRecord({"aqua", "voda"});
    QByteArray before = readBytes(path("ro.dbf"));
    auto file = DbfFile::open(p, DbfFile::Mode::ReadOnly);
    std::string expected = p + w1251(": таблица открыта только для чтения");
    QCOMPARE(errorOf([&] { file->appendRecord({"a", "b"}); }), expected);
    QCOMPARE(errorOf([&] { file->writeRecord(0, {"a", "b"}); }), expected);
    QCOMPARE(errorOf([&] { file->markDeleted(0); }), expected);
    QCOMPARE(readBytes(path("ro.dbf")), before);
  }

  void reloadAndAppendSeeOtherWriters() {
    std::string p = spath("shared.dbf");
    DbfFile::create(p, kLatRus);
    auto reader = DbfFile::open(p, DbfFile::Mode::ReadOnly);
    auto first = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    auto second = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    QCOMPARE(first->appendRecord({"a", "1"}), 0u);
    QCOMPARE(first->appendRecord({"b", "2"}), 1u);
    // `second` has not seen those records: its append must still go after them.
    QCOMPARE(second->appendRecord({"c", "3"}), 2u);
    QCOMPARE(allRows(*second), (QByteArrayList{"a|1", "b|2", "c|3"}));

    QCOMPARE(reader->recordCount(), 0u);
    reader->reload();
    QCOMPARE(allRows(*reader), (QByteArrayList{"a|1", "b|2", "c|3"}));
  }

  void concurrentAppendsLoseNoRow() {
    std::string p = spath("race.dbf");
    DbfFile::create(p, kLatRus);
    constexpr int kChildren = 2;
    constexpr int kEach = 300;
    int gate[2];
    QCOMPARE(::pipe(gate), 0);
    QList<pid_t> children;
    for (int c = 0; c < kChildren; ++c) {
      pid_t pid = ::fork();
      QVERIFY(pid >= 0);
      if (pid == 0) {
        ::close(gate[1]);
        int rc = 0;
        try {
          auto file = DbfFile::open(p, DbfFile::Mode::ReadWrite);
          char b;
          (void)!::read(gate[0], &b, 1);  // all children start together
          for (int i = 0; i < kEach; ++i)
            file->appendRecord({"child" + std::to_string(c) + "-" + std::to_string(i), "x"});
        } catch (...) {
          rc = 1;
        }
        ::_exit(rc);
      }
      children << pid;
    }
    ::close(gate[0]);
    ::close(gate[1]);  // opens the gate
    for (pid_t pid : children) {
      int status = 0;
      QCOMPARE(::waitpid(pid, &status, 0), pid);
      QVERIFY(WIFEXITED(status));
      QCOMPARE(WEXITSTATUS(status), 0);
    }

    auto file = DbfFile::open(p, DbfFile::Mode::ReadOnly);
    QCOMPARE(file->recordCount(), std::uint32_t(kChildren * kEach));
    QSet<QByteArray> seen;
    for (std::uint32_t r = 0; r < file->recordCount(); ++r) {
      QVERIFY(!file->isDeleted(r));
      seen.insert(qb(file->value(r, 0)));
    }
    for (int c = 0; c < kChildren; ++c)
      for (int i = 0; i < kEach; ++i)
        QVERIFY2(seen.contains(QByteArray("child%1-%2").replace("%1", QByteArray::number(c)).replace(
                     "%2", QByteArray::number(i))),
                 "a row was lost");
    QByteArray b = readBytes(path("race.dbf"));
    QCOMPARE(b.size(), 97 + kChildren * kEach * 81 + 1);
    QCOMPARE(b.back(), '\x1A');
  }

  void appendToVisualFoxProKeepsItsLayout() {
    RawTable vfp;
    vfp.version = 0x30;
    vfp.backlink = 263;
    vfp.fields = {{"LAT", 'C', 5, 1, 0}, {"_NullFlags", '0', 1, 6, 0x05}};
    vfp.records = {QByteArray(" lupus\x00", 7)};
    vfp.records[0].resize(7);
    writeBytes(path("vfp.dbf"), vfp.bytes());
    auto file = DbfFile::open(spath("vfp.dbf"), DbfFile::Mode::ReadWrite);
    QCOMPARE(file->fields().size(), size_t(1));
    file->appendRecord({"ursus"});
    QByteArray b = readBytes(path("vfp.dbf"));
    int hlen = 32 + 64 + 1 + 263;
    QCOMPARE(b.mid(hlen + 7, 7), QByteArray(" ursus\0", 7));
    QCOMPARE(quint8(b[0]), quint8(0x30));
    QCOMPARE(allRows(*DbfFile::open(spath("vfp.dbf"), DbfFile::Mode::ReadOnly)),
             (QByteArrayList{"lupus", "ursus"}));
  }

  // Tables written by us are read by another DBF library with the same texts,
  // decoded by the code page the header declares; and the other way round.
  void ourTableReadByPythonDbf() {
    if (!pythonHasDbf()) QSKIP("/usr/bin/python3 has no dbf module (Debian package python3-dbf)");
    std::string p = spath("ours.dbf");
    DbfFile::create(p, kLatRus);
    auto file = DbfFile::open(p, DbfFile::Mode::ReadWrite);
    file->appendRecord({"aqua, ae, f", kVoda});
    file->appendRecord({"deleted", "x"});
    file->appendRecord({"mater, tris, f", kMat});
    file->markDeleted(1);

    const char* script =
        "import dbf, sys\n"
        "t = dbf.Table(sys.argv[1])\n"
        "t.open(dbf.READ_ONLY)\n"
        "out = [t.codepage.name, '|'.join(n.upper() for n in t.field_names)]\n"
        "for r in t:\n"
        "    if not dbf.is_deleted(r):\n"
        "        out.append('|'.join(v.rstrip() for v in r))\n"
        "sys.stdout.buffer.write('\\n'.join(out).encode('utf-8'))\n";
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script, path("ours.dbf")});
    QVERIFY(py.waitForFinished(30000));
    QCOMPARE(py.exitCode(), 0);
    QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split('\n');
    QCOMPARE(lines, (QStringList{"cp1251", "LAT|RUS", u"aqua, ae, f|вода"_qs, u"mater, tris, f|мать"_qs}));
  }

  void pythonDbfTableReadByUs() {
    if (!pythonHasDbf()) QSKIP("/usr/bin/python3 has no dbf module (Debian package python3-dbf)");
    const char* script =
        "import dbf, sys\n"
        "t = dbf.Table(sys.argv[1], 'LAT C(45); RUS C(35)', codepage='cp1251', dbf_type='db3')\n"
        "t.open(dbf.READ_WRITE)\n"
        "t.append(('aqua, ae, f', '\\u0432\\u043e\\u0434\\u0430'))\n"
        "t.append(('x', 'y'))\n"
        "t.append(('mater, tris, f', '\\u043c\\u0430\\u0442\\u044c'))\n"
        "dbf.delete(t[1])\n"
        "t.close()\n";
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script, path("theirs.dbf")});
    QVERIFY(py.waitForFinished(30000));
    QCOMPARE(py.exitCode(), 0);
    auto file = DbfFile::open(spath("theirs.dbf"), DbfFile::Mode::ReadWrite);
    QCOMPARE(file->fields()[0].length, 45);
    QCOMPARE(file->fields()[1].length, 35);
    QCOMPARE(allRows(*file),
             (QByteArrayList{"aqua, ae, f|" + qb(kVoda), "*x|y", "mater, tris, f|" + qb(kMat)}));
  }
};

QTEST_GUILESS_MAIN(TestDbfFile)
#include "test_dbf_file.moc"
