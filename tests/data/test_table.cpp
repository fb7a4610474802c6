// Table: the editable data set over one DBF file. What each state shows, what
// reaches the file (and when), and what listeners are told.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "data/dbf_file.h"
#include "data/support_engine.h"
#include "data/table.h"
#include "win1251.h"

using namespace quelmo::data;
using quelmo::enginetest::errorOf;
using State = DataSet::State;
using Change = DataSet::Change;

namespace {

QByteArray qb(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

QByteArray readBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Every physical record of the file, deleted ones marked with '*'.
QByteArrayList fileRows(const std::string& path) {
  auto file = DbfFile::open(path, DbfFile::Mode::ReadOnly);
  QByteArrayList rows;
  for (std::uint32_t r = 0; r < file->recordCount(); ++r)
    rows << (file->isDeleted(r) ? "*" : "") + qb(file->value(r, 0)) + "|" + qb(file->value(r, 1));
  return rows;
}

// The rows a table shows, the pending one included.
QByteArrayList tableRows(const Table& t) {
  QByteArrayList rows;
  for (int r = 0; r < t.recordCount(); ++r) rows << qb(t.text(r, 0)) + "|" + qb(t.text(r, 1));
  return rows;
}

// "вода" in Windows-1251.
const std::string kVoda = "\xE2\xEE\xE4\xE0";

}  // namespace

class TestTable : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  std::string file_;  // ruslatx.dbf of the current test

  // ruslatx.dbf with LAT 45, RUS 35 and the rows aqua, (deleted) ignis, terra, ventus.
  void makeTable() {
    file_ = dir_.filePath("ruslatx.dbf").toStdString();
    DbfFile::create(file_, {{"LAT", 45}, {"RUS", 35}}, true);
    auto f = DbfFile::open(file_, DbfFile::Mode::ReadWrite);
    f->appendRecord({"aqua, ae, f", kVoda});
    f->appendRecord({"ignis, is, m", "ogon"});
    f->appendRecord({"terra, ae, f", "zemlya"});
    f->appendRecord({"ventus, i, m", "veter"});
    f->markDeleted(1);
  }

  void openTable(Table& t) {
    t.setDirectory(dir_.path().toStdString());
    t.setTableName("ruslatx");
    t.open();
  }

  const QByteArrayList kStored{"aqua, ae, f|" + qb(kVoda), "*ignis, is, m|ogon", "terra, ae, f|zemlya",
                               "ventus, i, m|veter"};
  const QByteArrayList kShown{"aqua, ae, f|" + qb(kVoda), "terra, ae, f|zemlya", "ventus, i, m|veter"};

 private slots:
  void init() { makeTable(); }

  void opensByNameWithoutDeletedRows_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("without suffix") << "ruslatx";
    QTest::newRow("with suffix") << "ruslatx.dbf";
  }
  void opensByNameWithoutDeletedRows() {
    QFETCH(QString, name);
    Table t;
    t.setDirectory(dir_.path().toStdString());
    t.setTableName(name.toStdString());
    t.open();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(t.recordCount(), 3);
    QCOMPARE(t.recNo(), 0);
    QCOMPARE(tableRows(t), kShown);
    QCOMPARE(t.fieldIndex("rus"), 1);
    QCOMPARE(t.fieldName(0), std::string("LAT"));
    QCOMPARE(t.fieldWidth(0), 45);
    QCOMPARE(t.fieldWidth(1), 35);
    t.next();
    QCOMPARE(qb(t.fieldText("lat")), QByteArray("terra, ae, f"));
  }

  void missingTableStaysClosed() {
    Table t;
    t.setDirectory(dir_.path().toStdString());
    t.setTableName("proverbx");
    QCOMPARE(errorOf([&] { t.open(); }),
             w1251("Таблица не существует: ") + dir_.filePath("proverbx.dbf").toStdString());
    QCOMPARE(t.state(), State::Inactive);

    // Without a directory the table is looked for in the current one.
    QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    Table here;
    here.setTableName("proverbx");
    std::string missing = errorOf([&] { here.open(); });
    here.setTableName("ruslatx");
    std::string opened = errorOf([&] { here.open(); });
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(opened, std::string("(no error)"));
    QCOMPARE(missing, w1251("Таблица не существует: proverbx.dbf"));
    QCOMPARE(here.recordCount(), 3);
  }

  void nameChangesOnlyWhileClosed() {
    Table t;
    openTable(t);
    QCOMPARE(errorOf([&] { t.setTableName("proverbx"); }), w1251("Нельзя сменить имя открытой таблицы ruslatx"));
    QCOMPARE(t.tableName(), std::string("ruslatx"));
    t.close();
    t.setTableName("proverbx");
    QCOMPARE(t.tableName(), std::string("proverbx"));
  }

  void postOfEditWritesInPlace() {
    Table t;
    openTable(t);
    t.moveTo(1);
    t.edit();
    QCOMPARE(t.state(), State::Edit);
    t.setFieldText(1, kVoda + " i zemlya");
    QCOMPARE(qb(t.fieldText(1)), qb(kVoda + " i zemlya"));
    QCOMPARE(fileRows(file_), kStored);  // nothing written before the post

    t.post();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(t.recNo(), 1);
    QByteArrayList stored = kStored;
    stored[2] = "terra, ae, f|" + qb(kVoda) + " i zemlya";
    QCOMPARE(fileRows(file_), stored);
    QCOMPARE(t.recordCount(), 3);
  }

  void postOfInsertAppendsToTheFile() {
    Table t;
    openTable(t);
    t.moveTo(1);
    t.insert();
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(t.recNo(), 1);
    QVERIFY(t.insertUntouched());
    QCOMPARE(tableRows(t), (QByteArrayList{kShown[0], "|", kShown[1], kShown[2]}));
    t.setFieldText(0, "lupus, i, m");
    t.setFieldText(1, "volk");
    QVERIFY(!t.insertUntouched());
    QCOMPARE(fileRows(file_), kStored);

    t.post();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(fileRows(file_), kStored + QByteArrayList{"lupus, i, m|volk"});
    // The new row stands at the end of the record order and is the current one.
    QCOMPARE(tableRows(t), kShown + QByteArrayList{"lupus, i, m|volk"});
    QCOMPARE(t.recNo(), 3);
    QCOMPARE(qb(t.fieldText("LAT")), QByteArray("lupus, i, m"));
  }

  void appendPutsThePendingRowLast() {
    Table t;
    openTable(t);
    t.append();
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(t.recNo(), 3);
    QCOMPARE(tableRows(t), kShown + QByteArrayList{"|"});
    t.post();  // an explicit post writes even an empty row
    QCOMPARE(fileRows(file_), kStored + QByteArrayList{"|"});
  }

  void cancelDropsThePendingRow_data() {
    QTest::addColumn<bool>("inserting");
    QTest::newRow("edit") << false;
    QTest::newRow("insert") << true;
  }
  void cancelDropsThePendingRow() {
    QFETCH(bool, inserting);
    QByteArray before = readBytes(QString::fromStdString(file_));
    Table t;
    openTable(t);
    t.moveTo(2);
    inserting ? t.insert() : t.edit();
    t.setFieldText(0, "mutatum");
    t.cancel();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(t.recNo(), 2);
    QCOMPARE(tableRows(t), kShown);
    QCOMPARE(readBytes(QString::fromStdString(file_)), before);
  }

  void closeDropsThePendingRow_data() {
    QTest::addColumn<bool>("inserting");
    QTest::newRow("edit") << false;
    QTest::newRow("insert") << true;
  }
  void closeDropsThePendingRow() {
    QFETCH(bool, inserting);
    QByteArray before = readBytes(QString::fromStdString(file_));
    Table t;
    openTable(t);
    inserting ? t.insert() : t.edit();
    t.setFieldText(0, "mutatum");
    t.close();
    QCOMPARE(t.state(), State::Inactive);
    QCOMPARE(readBytes(QString::fromStdString(file_)), before);
    t.open();
    QCOMPARE(tableRows(t), kShown);
  }

  // Moving to another row writes a changed row, as a grid does; an unchanged
  // row, and above all an untouched new row, leaves the file as it was.
  void leavingThePendingRow_data() {
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QByteArrayList>("stored");
    QByteArrayList edited = kStored;
    edited[0] = "aqua, ae, f|voda";
    QTest::newRow("changed edit") << false << true << edited;
    QTest::newRow("unchanged edit") << false << false << kStored;
    QTest::newRow("filled insert") << true << true << kStored + QByteArrayList{"aqua, ae, f|voda"};
    QTest::newRow("untouched insert") << true << false << kStored;
  }
  void leavingThePendingRow() {
    QFETCH(bool, inserting);
    QFETCH(bool, touch);
    QFETCH(QByteArrayList, stored);
    Table t;
    openTable(t);
    inserting ? t.insert() : t.edit();
    if (touch) {
      t.setFieldText(0, "aqua, ae, f");
      t.setFieldText(1, "voda");
    }
    t.next();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(fileRows(file_), stored);
    QCOMPARE(t.recordCount(), int(stored.size()) - 1);  // one deleted record in the file
  }

  void deleteMarksTheRecord() {
    Table t;
    openTable(t);
    t.moveTo(1);
    t.deleteRecord();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(tableRows(t), (QByteArrayList{kShown[0], kShown[2]}));
    QCOMPARE(t.recNo(), 1);  // the row that followed
    QByteArrayList stored = kStored;
    stored[2] = "*" + stored[2];
    QCOMPARE(fileRows(file_), stored);

    // Deleting the new row of an insert only drops it.
    t.insert();
    t.setFieldText(0, "x");
    t.deleteRecord();
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(fileRows(file_), stored);

    t.deleteRecord();
    t.deleteRecord();
    QCOMPARE(t.recordCount(), 0);
    QCOMPARE(t.recNo(), -1);
    QCOMPARE(errorOf([&] { t.deleteRecord(); }), file_ + w1251(": нет записи для удаления"));
  }

  void editOfAnEmptyTableAddsARow() {
    std::string empty = dir_.filePath("emptyx.dbf").toStdString();
    DbfFile::create(empty, {{"LAT", 100}, {"RUS", 100}}, true);
    Table t;
    t.setDirectory(dir_.path().toStdString());
    t.setTableName("emptyx");
    t.open();
    QCOMPARE(t.recordCount(), 0);
    t.edit();
    QCOMPARE(t.state(), State::Insert);
    QCOMPARE(t.recordCount(), 1);
    t.setFieldText(0, "Festina lente");
    t.post();
    QCOMPARE(fileRows(empty), QByteArrayList{"Festina lente|"});
  }

  void refusedTextsLeaveThePendingRow() {
    Table t;
    openTable(t);
    std::string tooLong(46, 'a');
    QCOMPARE(errorOf([&] { t.setFieldText(0, "x"); }), file_ + w1251(": строка не редактируется"));
    t.edit();
    QCOMPARE(errorOf([&] { t.setFieldText(0, tooLong); }),
             file_ + w1251(": значение не умещается в поле LAT: длина значения 46, ширина поля 45"));
    QCOMPARE(qb(t.fieldText(0)), QByteArray("aqua, ae, f"));
    t.setFieldText(0, std::string(45, 'a'));  // exactly the width fits
    t.post();
    QCOMPARE(fileRows(file_)[0], QByteArray(45, 'a') + "|" + qb(kVoda));
  }

  void readOnlyTableRefusesEditing() {
    QByteArray before = readBytes(QString::fromStdString(file_));
    Table t;
    t.setReadOnly(true);
    openTable(t);
    std::string expected = file_ + w1251(": таблица открыта только для чтения");
    QCOMPARE(errorOf([&] { t.edit(); }), expected);
    QCOMPARE(errorOf([&] { t.insert(); }), expected);
    QCOMPARE(errorOf([&] { t.append(); }), expected);
    QCOMPARE(errorOf([&] { t.deleteRecord(); }), expected);
    QCOMPARE(t.state(), State::Browse);
    QCOMPARE(readBytes(QString::fromStdString(file_)), before);
  }

  // Another file renamed into the table's place while a row is pending: a new
  // row goes into that file, an edited row is refused (its record may be
  // another row there) with the lost text in the message; a delete is refused.
  void replacedTableOnPost_data() {
    QTest::addColumn<bool>("insert");
    QTest::newRow("new row") << true;
    QTest::newRow("edited row") << false;
  }
  void replacedTableOnPost() {
    QFETCH(bool, insert);
    Table t;
    openTable(t);
    t.moveTo(0);
    insert ? t.append() : t.edit();
    t.setFieldText(0, "lupus, i, m");
    t.setFieldText(1, "volk");

    const std::string incoming = dir_.filePath("incoming.dbf").toStdString();
    DbfFile::create(incoming, {{"LAT", 45}, {"RUS", 35}}, true);
    DbfFile::open(incoming, DbfFile::Mode::ReadWrite)->appendRecord({"restored, i, m", "x"});
    QCOMPARE(::rename(incoming.c_str(), file_.c_str()), 0);

    if (insert) {
      t.post();
      QCOMPARE(fileRows(file_), (QByteArrayList{"restored, i, m|x", "lupus, i, m|volk"}));
      QCOMPARE(tableRows(t), (QByteArrayList{"restored, i, m|x", "lupus, i, m|volk"}));
      QCOMPARE(t.recNo(), 1);
    } else {
      const std::string message = errorOf([&] { t.post(); });
      QVERIFY2(message.find(w1251("таблица заменена другой программой")) != std::string::npos, message.c_str());
      QVERIFY2(message.find("lupus, i, m | volk") != std::string::npos, message.c_str());
      QCOMPARE(fileRows(file_), QByteArrayList{"restored, i, m|x"});
      QCOMPARE(t.state(), State::Browse);
      QCOMPARE(tableRows(t), QByteArrayList{"restored, i, m|x"});
    }
  }

  void replacedTableOnDelete() {
    Table t;
    openTable(t);
    const std::string incoming = dir_.filePath("incoming.dbf").toStdString();
    DbfFile::create(incoming, {{"LAT", 45}, {"RUS", 35}}, true);
    DbfFile::open(incoming, DbfFile::Mode::ReadWrite)->appendRecord({"restored, i, m", "x"});
    QCOMPARE(::rename(incoming.c_str(), file_.c_str()), 0);
    const std::string message = errorOf([&] { t.deleteRecord(); });
    QVERIFY2(message.find(w1251("запись не удалена")) != std::string::npos, message.c_str());
    QCOMPARE(fileRows(file_), QByteArrayList{"restored, i, m|x"});
    QCOMPARE(tableRows(t), QByteArrayList{"restored, i, m|x"});
  }

  void refreshShowsOtherWritersKeepingTheRow() {
    Table t;
    openTable(t);
    t.moveTo(1);  // terra
    auto other = DbfFile::open(file_, DbfFile::Mode::ReadWrite);
    other->markDeleted(0);  // aqua, before the current row
    other->appendRecord({"lupus, i, m", "volk"});
    QCOMPARE(t.recordCount(), 3);
    t.refresh();
    QCOMPARE(tableRows(t), (QByteArrayList{kShown[1], kShown[2], "lupus, i, m|volk"}));
    QCOMPARE(qb(t.fieldText(0)), QByteArray("terra, ae, f"));

    // The current row itself deleted elsewhere: the position is kept.
    other->markDeleted(2);
    t.refresh();
    QCOMPARE(t.recNo(), 0);
    QCOMPARE(qb(t.fieldText(0)), QByteArray("ventus, i, m"));
  }

  void listenersFollowEveryChange() {
    Table t;
    QList<Change> log;
    t.addListener([&](Change c) { log << c; });
    openTable(t);
    QCOMPARE(log, QList<Change>{Change::Reset});

    log.clear();
    t.next();
    QCOMPARE(log, QList<Change>{Change::Current});

    log.clear();
    t.edit();
    t.setFieldText(1, "terra");
    t.post();
    QCOMPARE(log, (QList<Change>{Change::Row, Change::Row, Change::Row}));

    log.clear();
    t.insert();
    t.setFieldText(0, "x");
    QCOMPARE(log, (QList<Change>{Change::Reset, Change::Row}));
    log.clear();
    t.post();
    QVERIFY(!log.isEmpty());
    QCOMPARE(log.first(), Change::Reset);

    log.clear();
    t.insert();
    t.cancel();
    QCOMPARE(log, (QList<Change>{Change::Reset, Change::Reset}));

    log.clear();
    t.deleteRecord();
    QVERIFY(log.contains(Change::Reset));

    log.clear();
    t.refresh();
    QVERIFY(log.contains(Change::Reset));

    log.clear();
    t.close();
    QCOMPARE(log, QList<Change>{Change::Reset});
  }
};

QTEST_GUILESS_MAIN(TestTable)
#include "test_table.moc"
