// The SQLite store of the learner's desk: what it keeps across runs, how it
// treats a damaged file, and that a killed process loses no reported change.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "desk/desk_store.h"

using namespace quelmo::desk;

namespace {

// A file that is missing or can't be opened reads as an empty array.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here returns only from this helper. QTest records the failure, but the calling
// test goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Keeps the store's order, so comparing these lists checks order as well as contents.
QStringList latinOf(const QList<StarredWord>& words) {
  QStringList out;
  for (const StarredWord& w : words) out << w.latin;
  return out;
}

}  // namespace

class TestStore : public QObject {
  Q_OBJECT

 private slots:
  // init runs before every test function and every data row. Replacing dir_ deletes the previous
  // temporary folder with its store file, so no test sees another's data.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(DeskStore::kFileName);
  }

  // On a store whose file does not exist yet, each read gives its empty or default value. setting
  // returns the given fallback 7, and none of these reads creates the file.
  void readingCreatesNoFile() {
    DeskStore store(path_);
    QVERIFY(store.words().isEmpty());
    QVERIFY(store.history(50).isEmpty());
    QCOMPARE(store.setting("zoom", 7).toInt(), 7);
    QCOMPARE(store.answersOn(QDate(2026, 1, 1)), 0);
    QVERIFY(!store.contains("amo", "любить"));
    QVERIFY(!QFile::exists(path_));
  }

  void wordsKeptAcrossRuns() {
    const QDateTime t(QDate(2026, 3, 1), QTime(10, 0));
    {
      DeskStore store(path_);
      QVERIFY(store.addWord("amo", "любить", t));
      QVERIFY(store.addWord("urbs, urbis f", "город", t.addSecs(60)));
      QVERIFY(!store.addWord("amo", "любить", t.addSecs(120)));  // starred once
      QVERIFY(store.addWord("amo", "любить; amare — любить", t.addSecs(180)));  // another row
      // Index 2 is the third word added, because words() is expected to list words in the order
      // they were added.
      store.removeWord(store.words().at(2).id);
    }
    DeskStore again(path_);
    const QList<StarredWord> words = again.words();
    QCOMPARE(latinOf(words), QStringList({"amo", "urbs, urbis f"}));
    QCOMPARE(words[1].russian, QString("город"));
    QCOMPARE(words[1].added, t.addSecs(60));
    QCOMPARE(words[0].box, 0);
    // A new word starts in box 0, due at the time it was added.
    QCOMPARE(words[0].due, t);  // a new word is due at once
    QVERIFY(again.contains("amo", "любить"));
  }

  void answersMoveTheWordAndCountByDay() {
    // 23:50, so the second answer, 20 minutes later, falls on the next date and the per-day counts
    // split 1 and 1.
    const QDateTime t(QDate(2026, 3, 1), QTime(23, 50));
    DeskStore store(path_);
    store.addWord("amo", "любить", t);
    const qint64 id = store.words().at(0).id;
    store.recordAnswer(id, Grade::Knew, 1, t.addDays(1), t);
    store.recordAnswer(id, Grade::Forgot, 1, t.addSecs(20 * 60), t.addSecs(20 * 60));  // after midnight
    DeskStore again(path_);
    const StarredWord w = again.words().at(0);
    QCOMPARE(w.box, 1);
    // The second answer's box and due time replace the first's.
    QCOMPARE(w.due, t.addSecs(20 * 60));
    QCOMPARE(w.answers, 2);
    QCOMPARE(again.answersOn(QDate(2026, 3, 1)), 1);
    QCOMPARE(again.answersOn(QDate(2026, 3, 2)), 1);
    // Removing the word keeps the day's count.
    again.removeWord(id);
    // The daily count outlives the word: a day's count stays 1 after its word is removed.
    QCOMPARE(again.answersOn(QDate(2026, 3, 1)), 1);
  }

  void historyKeepsOrderAndDropsRepeats() {
    {
      DeskStore store(path_);
      // Only back-to-back repeats are dropped: the two leading "amo" make one entry, but the later
      // "amo" after "дом" is kept.
      for (const char* p : {"amo", "amo", "urbs", "дом", "amo"}) store.addHistory({QString::fromUtf8(p), "ruslat"});
      store.addHistory({"amo", "proverb"});  // another base is another search
    }
    DeskStore again(path_);
    const QList<HistoryEntry> all = again.history(50);
    QStringList seen;
    for (const HistoryEntry& e : all) seen << e.phrase + '/' + e.base;
    QCOMPARE(seen, QStringList({"amo/ruslat", "urbs/ruslat", "дом/ruslat", "amo/ruslat", "amo/proverb"}));
    // The limit caps how many entries are returned.
    QCOMPARE(again.history(2).at(0).phrase, QString("amo"));
    QCOMPARE(again.history(2).size(), 2);
  }

  // A later set of the same key replaces the value. Bytes come back unchanged, and a key never
  // set, with no fallback, gives an invalid QVariant.
  void settingsKeepTheirType() {
    const QByteArray geometry("\x01\xd9\xd0\xcb\x00\x03", 6);
    {
      DeskStore store(path_);
      store.setSetting("zoom/grid", 3);
      store.setSetting("geometry/main", geometry);
      store.setSetting("zoom/grid", -2);
    }
    DeskStore again(path_);
    QCOMPARE(again.setting("zoom/grid").toInt(), -2);
    QCOMPARE(again.setting("geometry/main").toByteArray(), geometry);
    QVERIFY(!again.setting("missing").isValid());
  }

  // A file that is no database of ours is renamed, reported, and a new one
  // is started; its bytes stay as they were.
  void damagedFileIsSetAside_data() {
    // 0 writes text that is not SQLite, 1 cuts a real store file in half, and 2 makes a valid
    // SQLite file holding only a table of its own.
    QTest::addColumn<int>("kind");
    QTest::newRow("not a database") << 0;
    QTest::newRow("truncated database") << 1;
    QTest::newRow("another program's database") << 2;
  }
  void damagedFileIsSetAside() {
    QFETCH(int, kind);
    if (kind == 0) {
      writeAll(path_, QByteArray("Latin words\nnot SQLite at all\n").repeated(100));
    } else if (kind == 1) {
      {
        DeskStore store(path_);
        // 300 rows with long Russian texts make the file large enough that keeping only its first
        // half truncates it.
        for (int i = 0; i < 300; ++i) store.addWord(QString("verbum%1").arg(i), QString("слово %1").arg(i).repeated(5));
      }
      QByteArray bytes = readAll(path_);
      writeAll(path_, bytes.left(bytes.size() / 2));
    } else {
      {
        // A separate named connection avoids the default one. The inner scope destroys db and q
        // before removeDatabase, because Qt wants no live handle left when a connection is
        // removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(path_);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE notes(text)"));
        QVERIFY(q.exec("INSERT INTO notes VALUES('keep me')"));
        db.close();
      }
      QSqlDatabase::removeDatabase("foreign");
    }
    // Read before the store touches the file, so the set-aside copy can be compared byte for byte.
    const QByteArray before = readAll(path_);
    QStringList reports;
    {
      DeskStore store(path_);
      // onDamage is set only after construction and still receives the report. So the damage is
      // found on first use, not in the constructor.
      store.onDamage = [&](const QString& m) { reports << m; };
      QVERIFY(store.words().isEmpty());
      QVERIFY(store.addWord("amo", "любить"));
      QCOMPARE(latinOf(store.words()), QStringList({"amo"}));
    }
    // One report in all, even though both words() and addWord ran on the damaged file.
    QCOMPARE(reports.size(), 1);
    // The set-aside file is named kFileName followed by ".damaged-" and a suffix; exactly one must
    // exist.
    const QStringList aside = QDir(dir_->path()).entryList({QString(DeskStore::kFileName) + ".damaged-*"});
    QCOMPARE(aside.size(), 1);
    QVERIFY2(reports[0].contains(aside[0]), qPrintable(reports[0]));
    QCOMPARE(readAll(dir_->filePath(aside[0])), before);
    // The new file is ours: opening it again reports nothing.
    DeskStore again(path_);
    again.onDamage = [&](const QString& m) { reports << m; };
    QCOMPARE(latinOf(again.words()), QStringList({"amo"}));
    QCOMPARE(reports.size(), 1);
  }

  void failedWriteIsReported() {
    // The parent folder does not exist, so a word write and a setting write are each expected to
    // throw StoreError rather than fail silently.
    DeskStore store(dir_->filePath("no such folder/" + QString(DeskStore::kFileName)));
    QVERIFY_THROWS_EXCEPTION(StoreError, store.addWord("amo", "любить"));
    QVERIFY_THROWS_EXCEPTION(StoreError, store.setSetting("zoom/grid", 1));
  }

  // A process killed while it stars words loses none that it reported starred,
  // and leaves a file that opens without a damage report.
  void killedProcessLosesNoWord() {
    // The forked child stars words without end and writes one byte to the pipe after each addWord
    // returns, so every byte the parent reads stands for a finished write.
    int pipeFds[2];
    QVERIFY(pipe(pipeFds) == 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      close(pipeFds[0]);
      DeskStore store(path_);
      for (int i = 0;; ++i) {
        store.addWord(QString("verbum%1").arg(i), "слово");
        const char done = 'w';
        // The child never returns into the test runner: the loop ends only when it is killed or
        // when the pipe write fails.
        if (write(pipeFds[1], &done, 1) != 1) _exit(1);
      }
    }
    close(pipeFds[1]);
    int confirmed = 0;
    char c;
    while (confirmed < 40 && read(pipeFds[0], &c, 1) == 1) ++confirmed;
    // SIGKILL gives the child no chance to run cleanup or close the database.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Words starred after the last one read from the pipe may be there too.
    while (read(pipeFds[0], &c, 1) == 1) ++confirmed;
    close(pipeFds[0]);
    QVERIFY(WIFSIGNALED(status));
    QVERIFY(confirmed >= 40);

    QStringList reports;
    DeskStore store(path_);
    store.onDamage = [&](const QString& m) { reports << m; };
    const QStringList latin = latinOf(store.words());
    QVERIFY(reports.isEmpty());
    // Each confirmed byte followed a returned addWord, so at least that many words must be there,
    // in order from verbum0, and the file must open with no damage report.
    QVERIFY2(latin.size() >= confirmed, qPrintable(QString("%1 of %2").arg(latin.size()).arg(confirmed)));
    for (int i = 0; i < confirmed; ++i) QCOMPARE(latin[i], QString("verbum%1").arg(i));
  }

 private:
  // Replaced before every test by init; path_ is the store file inside it.
  std::unique_ptr<QTemporaryDir> dir_;
  QString path_;
};

QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
