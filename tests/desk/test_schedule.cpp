// The trainer's Leitner schedule and the Anki file of the starred words.
#include <QtTest>

#include "desk/leitner.h"
#include "desk/word_export.h"

using namespace quelmo::desk;

// Registering Grade as a metatype is what lets it be a QTest data column in addColumn<Grade> and
// be read back with QFETCH, since test data is carried in QVariant.
Q_DECLARE_METATYPE(quelmo::desk::Grade)

namespace {

// A fixed clock, so each due time below can be checked as an exact offset in seconds from this one
// moment.
const QDateTime kNow(QDate(2026, 5, 10), QTime(9, 30));

// Sets only id, latin and due, which are the fields that dueCount and nextWord are tested on here;
// every other field keeps its default.
StarredWord word(qint64 id, const QString& latin, const QDateTime& due) {
  StarredWord w;
  w.id = id;
  w.latin = latin;
  w.due = due;
  return w;
}

}  // namespace

class TestSchedule : public QObject {
  Q_OBJECT

 private slots:
  // Known moves a word up one box, up to box 5, where it stays with the 30-day wait. Hard keeps
  // the box, but a new word still goes to box 1, with one day to wait. Forgot puts the word in box
  // 1, due at once (0 seconds). Example: box 1 known gives box 2 and 3 * 86400 = 259200 seconds.
  void answerMovesBetweenBoxes_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<Grade>("grade");
    QTest::addColumn<int>("newBox");
    QTest::addColumn<qint64>("waitSeconds");
    // One day in seconds: 24 * 3600 = 86400.
    const qint64 day = 24 * 3600;
    QTest::newRow("new word, known") << 0 << Grade::Knew << 1 << 1 * day;
    QTest::newRow("box 1, known") << 1 << Grade::Knew << 2 << 3 * day;
    QTest::newRow("box 4, known") << 4 << Grade::Knew << 5 << 30 * day;
    QTest::newRow("top box stays top") << 5 << Grade::Knew << 5 << 30 * day;
    QTest::newRow("hard keeps the box") << 3 << Grade::Hard << 3 << 1 * day;
    QTest::newRow("new word, hard") << 0 << Grade::Hard << 1 << 1 * day;
    QTest::newRow("forgotten: box 1, at once") << 4 << Grade::Forgot << 1 << 0LL;
    QTest::newRow("new word forgotten") << 0 << Grade::Forgot << 1 << 0LL;
  }
  void answerMovesBetweenBoxes() {
    QFETCH(int, box);
    QFETCH(Grade, grade);
    QFETCH(int, newBox);
    QFETCH(qint64, waitSeconds);
    const Schedule s = scheduleAnswer(box, grade, kNow);
    QCOMPARE(s.box, newBox);
    // secsTo counts the seconds from kNow to the new due time, so a word due at once compares as
    // 0.
    QCOMPARE(kNow.secsTo(s.due), waitSeconds);
  }

  // The word due longest comes first; a word forgotten now waits behind the
  // words already due, and comes back when they are answered.
  void nextWordOrder() {
    // amo and aqua fell due a day ago and domus three days ago. urbs is due in two days, so three
    // words are due.
    QList<StarredWord> words{word(1, "amo", kNow.addDays(-1)), word(2, "urbs", kNow.addDays(2)),
                             word(3, "domus", kNow.addDays(-3)), word(4, "aqua", kNow.addDays(-1))};
    QCOMPARE(dueCount(words, kNow), 3);
    QCOMPARE(nextWord(words, kNow), std::optional<qsizetype>(2));  // domus
    const Schedule forgot = scheduleAnswer(0, Grade::Forgot, kNow);
    // A forgotten word is due exactly at kNow, which is later than the day-old amo and aqua, so it
    // now sorts behind them.
    words[2].due = forgot.due;
    // amo and aqua have the same due time; the tie is expected to go to the lower list index.
    QCOMPARE(nextWord(words, kNow), std::optional<qsizetype>(0));  // amo, starred before aqua
    words[0].due = scheduleAnswer(0, Grade::Knew, kNow).due;
    // Known from box 0 sets both a day ahead. domus, due exactly now, is then the only word due,
    // so a due time equal to the clock counts as due.
    words[3].due = scheduleAnswer(0, Grade::Knew, kNow).due;
    QCOMPARE(nextWord(words, kNow), std::optional<qsizetype>(2));  // domus again
    // Known from box 1 sets domus three days ahead, which leaves no word due.
    words[2].due = scheduleAnswer(1, Grade::Knew, kNow).due;
    QCOMPARE(nextWord(words, kNow), std::nullopt);
    QCOMPARE(dueCount(words, kNow), 0);
  }

  // A field with a comma or quote, or one that starts with '#', is wrapped in quotes, and an inner
  // quote is doubled. Both "\n" and "\r\n" become one space. The third field is the tag "quelmo".
  void ankiFile_data() {
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "amo" << "любить" << "amo,любить,quelmo";
    QTest::newRow("commas quoted") << "urbs, urbis f" << "город, Рим" << "\"urbs, urbis f\",\"город, Рим\",quelmo";
    QTest::newRow("quotes doubled") << "Hannibal ante portas" << "«Ганнибал у ворот», \"беда\""
                                    << "Hannibal ante portas,\"«Ганнибал у ворот», \"\"беда\"\"\",quelmo";
    QTest::newRow("leading # is no comment") << "#" << "знак" << "\"#\",знак,quelmo";
    QTest::newRow("line break") << "a\nb" << "в\r\nг" << "a b,в г,quelmo";
  }
  void ankiFile() {
    QFETCH(QString, latin);
    QFETCH(QString, russian);
    QFETCH(QString, line);
    StarredWord w;
    w.latin = latin;
    w.russian = russian;
    const QByteArray csv = ankiCsv({w});
    // Three header lines give the separator, turn HTML off and name column 3 as tags. Each word
    // then gets one UTF-8 line that ends in '\n'.
    QCOMPARE(csv, QByteArray("#separator:comma\n#html:false\n#tags column:3\n") + line.toUtf8() + '\n');
  }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSchedule)
#include "test_schedule.moc"
