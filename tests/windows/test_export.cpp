// The export of the result list: the file's bytes, the dialog, and what a
// failure leaves behind.
#include <sys/resource.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstring>

#include "support_main_window.h"
#include "text/cp1251.h"
#include "windows/data_grid_model.h"
#include "windows/main.h"
#include "windows/program_info.h"

using namespace quelmo;
using namespace quelmo::test;

namespace {

const QByteArray kRule(78, '-');
const QByteArray kAddress(quelmo::windows::kWebAddress);

QByteArray cp1251(const QString& s) { return QByteArray::fromStdString(text::toCp1251(s).value()); }

QByteArray header(const QString& keys, int n) {
  return "[Quelmo " + kAddress + "] Searching keys: \"" + cp1251(keys) + "\". Records found: " +
         QByteArray::number(n) + ".";
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

QStringList folderFiles() { return QDir::current().entryList(QDir::Files, QDir::Name); }

// Only the two entries of the worked example.
const Rows kTwoEntries = {
    {QStringLiteral("aqua, ae, f"), QStringLiteral("вода")},
    {QStringLiteral("agricola,ae m"), QStringLiteral("земледелец")},
};

// Limits the size of files this process writes, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit old_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace

class TestExport : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<ProgramFixture>(false);
    fixture_->folder().writeBases(kTwoEntries, {}, kProverb, kProverbx);
  }

  void cleanup() {
    stopAnsweringBoxes();
    fixture_.reset();
  }

  void workedExample() {
    QVERIFY(fixture_->start());
    searchFor(QStringLiteral("ae"));
    const QString path = QDir::current().filePath(QStringLiteral("out.txt"));
    F_main->chooseSaveFile = [&] { return path; };
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);

    QByteArray expected = header(QStringLiteral("ae"), 2) + "\r\n" + "\r\n" + kRule + "\r\n" +
                          "agricola,ae m" + QByteArray(37, ' ') + cp1251(QStringLiteral("земледелец")) +
                          "\r\n" + "aqua, ae, f" + QByteArray(39, ' ') + cp1251(QStringLiteral("вода")) +
                          "\r\n" + kRule;
    const QByteArray written = readFile(path);
    QCOMPARE(written, expected);
    QCOMPARE(written.size(), 329 + kAddress.size());
    QCOMPARE(panel0(), QStringLiteral("Файл сохранен."));
    // The walk leaves the grid on the last row.
    QCOMPARE(F_main->Query->recNo(), 1);
    QCOMPARE(F_main->DBGrid->currentIndex().row(), 1);
  }

  void popupItemWritesTheSameFile() {
    QVERIFY(fixture_->start());
    searchFor(QStringLiteral("ae"));
    QString path = QDir::current().filePath(QStringLiteral("button.txt"));
    F_main->chooseSaveFile = [&] { return path; };
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    path = QDir::current().filePath(QStringLiteral("menu.txt"));
    F_main->N4->trigger();
    QCOMPARE(readFile(QStringLiteral("menu.txt")), readFile(QStringLiteral("button.txt")));
    QVERIFY(readFile(QStringLiteral("menu.txt")).startsWith("[Quelmo "));
  }

  void emptyList() {
    QVERIFY(fixture_->start());
    searchFor(QStringLiteral("zzz"));
    F_main->chooseSaveFile = [] { return QStringLiteral("empty.txt"); };
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    QCOMPARE(readFile(QStringLiteral("empty.txt")),
             header(QStringLiteral("zzz"), 0) + "\r\n\r\n" + kRule + "\r\n" + kRule);
  }

  void columnsAtAndBeyondTheWidth() {
    const QString fifty(50, QLatin1Char('a'));
    const QString longer = QStringLiteral("b") + QString(55, QLatin1Char('c'));
    fixture_->folder().write(QStringLiteral("ruslat.dbf"),
                             {{fifty, QStringLiteral("пятьдесят")},
                              {longer, QStringLiteral("больше")},
                              {QString(), QStringLiteral("пусто")}},
                             60, 20);
    QVERIFY(fixture_->start());
    // The letter filter lists by RUS.
    F_main->CB_rus->setCurrentIndex(0);
    emit F_main->CB_rus->activated(0);
    F_main->DataSource1->setColumnField(0, QStringLiteral("LAT"));
    F_main->DataSource1->setColumnField(1, QStringLiteral("RUS"));
    F_main->E_str->clear();
    F_main->chooseSaveFile = [] { return QStringLiteral("wide.txt"); };
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    QByteArray expected = header(QString(), 3) + "\r\n\r\n" + kRule + "\r\n" +
                          longer.toLatin1() + cp1251(QStringLiteral("больше")) + "\r\n" +
                          QByteArray(50, ' ') + cp1251(QStringLiteral("пусто")) + "\r\n" +
                          fifty.toLatin1() + cp1251(QStringLiteral("пятьдесят")) + "\r\n" + kRule;
    QCOMPARE(readFile(QStringLiteral("wide.txt")), expected);
    QVERIFY(readFile(QStringLiteral("wide.txt")).contains("Searching keys: \"\"."));
  }

  void keysAreWrittenAsTyped() {
    QVERIFY(fixture_->start());
    searchFor(QStringLiteral("ae"));
    F_main->E_str->setText(QStringLiteral("a?u* вода"));
    F_main->chooseSaveFile = [] { return QStringLiteral("keys.txt"); };
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    QVERIFY(readFile(QStringLiteral("keys.txt")).startsWith(header(QStringLiteral("a?u* вода"), 2)));
  }

  void cancelledDialogChangesNothing() {
    QVERIFY(fixture_->start());
    const QStringList before = folderFiles();
    F_main->chooseSaveFile = [] { return QString(); };
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    QCOMPARE(panel0(), QStringLiteral("Записей в базе: 2"));
    QCOMPARE(folderFiles(), before);
    QVERIFY(!openModal());
  }

  void failedWriteKeepsTheOldFile() {
    QVERIFY(fixture_->start());
    searchFor(QStringLiteral("ae"));
    {
      QFile old(QStringLiteral("out.txt"));
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old content");
    }
    const QStringList before = folderFiles();
    F_main->chooseSaveFile = [] { return QDir::current().filePath(QStringLiteral("out.txt")); };
    SeenBox box;
    answerMessageBox(&box);
    {
      FileSizeLimit limit(100);  // the export needs more than 300 bytes
      QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    }
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Quelmo"));
    QVERIFY2(box.text.contains(QStringLiteral("out.txt")), qPrintable(box.text));
    // The cause is the system's own, never a vague one.
    QVERIFY2(box.text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(box.text));
    QVERIFY(box.text.endsWith(QLatin1Char('.')));
    QCOMPARE(panel0(), QStringLiteral("Запись в файл..."));
    QCOMPARE(readFile(QStringLiteral("out.txt")), QByteArray("old content"));
    QCOMPARE(folderFiles(), before);  // no partial or temporary file
  }

  void missingFolder() {
    QVERIFY(fixture_->start());
    const QString path = QDir::current().filePath(QStringLiteral("no/such/folder/out.txt"));
    F_main->chooseSaveFile = [&] { return path; };
    SeenBox box;
    answerMessageBox(&box);
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    QVERIFY(box.seen);
    QCOMPARE(panel0(), QStringLiteral("Запись в файл..."));
    QVERIFY(!QFile::exists(path));
  }

  void closedListWritesNothing() {
    QVERIFY(fixture_->start());
    {
      QFile old(QStringLiteral("out.txt"));
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old content");
    }
    fixture_->folder().remove(QStringLiteral("ruslatx.dbf"));
    SeenBox failed;
    answerMessageBox(&failed);
    searchFor(QStringLiteral("ae"));
    QVERIFY(failed.seen);
    F_main->chooseSaveFile = [] { return QStringLiteral("out.txt"); };
    SeenBox box;
    answerMessageBox(&box);
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("Quelmo"));
    QCOMPARE(panel0(), QStringLiteral("Запись в файл..."));
    QCOMPARE(readFile(QStringLiteral("out.txt")), QByteArray("old content"));
  }

  void keysWithoutWindows1251ByteAreRefused() {
    QVERIFY(fixture_->start());
    searchFor(QStringLiteral("ae"));
    F_main->E_str->setText(QStringLiteral("amō"));
    F_main->chooseSaveFile = [] { return QStringLiteral("macron.txt"); };
    SeenBox box;
    answerMessageBox(&box);
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("В ключевой фразе есть символы, которые нельзя записать в файл "
                                      "в кодировке Windows-1251: «ō»."));
    QVERIFY(!QFile::exists(QStringLiteral("macron.txt")));
    QCOMPARE(panel0(), QStringLiteral("Запись в файл..."));
  }

  void saveDialog() {
    QVERIFY(fixture_->start());
    searchFor(QStringLiteral("ae"));
    QFileDialog* dialog = F_main->SaveDialog();
    QCOMPARE(dialog->nameFilters(), QStringList{"Text Files ( Win-1251 ) (*.txt)"});
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog->isSizeGripEnabled());

    // The user types a name without extension: the default one is added.
    QString offered;
    QTimer::singleShot(100, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      offered = d->selectedFiles().value(0);
      // As typed into the name line (selectFile() leaves a focused line alone).
      auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (name) name->setText(QStringLiteral("result"));
      QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("out.txt"));
    const QString saved = QDir::current().filePath(QStringLiteral("result.txt"));
    QVERIFY(readFile(saved).startsWith("[Quelmo "));

    // The next time it offers the full name chosen last.
    QTimer::singleShot(100, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      offered = d->selectedFiles().value(0);
      d->reject();
    });
    QTest::mouseClick(F_main->B_save, Qt::LeftButton);
    QCOMPARE(offered, saved);
    QCOMPARE(panel0(), QStringLiteral("Файл сохранен."));
  }

 private:
  std::unique_ptr<ProgramFixture> fixture_;
};

QUELMO_GUI_TEST_MAIN(TestExport)
#include "test_export.moc"
