#include "windows/application.h"

#include <cxxabi.h>

#include <QMessageBox>
#include <QAbstractButton>
#include <QLibraryInfo>
#include <QLocale>
#include <QEventLoop>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "data/dbf_file.h"
#include "text/cp1251.h"
#include "windows/program_info.h"
#include "windows/about.h"
#include "windows/edit.h"
#include "windows/help.h"
#include "windows/main.h"
#include "windows/mes.h"
#include "windows/tch.h"

namespace quelmo::windows {

namespace {

std::string whatBytes(const QString& message) {
  auto bytes = text::toCp1251(message);
  return bytes ? *bytes : message.toStdString();
}

}  // namespace

WindowError::WindowError(const QString& message)
    : std::runtime_error(whatBytes(message)), text_(message) {}

QString exceptionMessage(const std::exception& error) {
  if (auto* w = dynamic_cast<const WindowError*>(&error)) return w->text();
  return text::fromCp1251(error.what());
}

QString defaultErrorText(const QString& message) {
  if (message.isEmpty()) return message;
  qsizetype len = (message.size() >= 2 && message.back().isLowSurrogate()) ? 2 : 1;
  auto last = text::toCp1251(message.right(len));
  // A character without a Windows-1251 byte is no punctuation below ".".
  bool greater = !last || last->empty() || static_cast<unsigned char>(last->back()) > 0x2E;
  return greater ? message + QLatin1Char('.') : message;
}

void keepButtonTexts(QMessageBox& box) {
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(QStringLiteral("OK"));
  if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("Cancel"));
}

void showDefaultError(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle),
                  defaultErrorText(message), QMessageBox::Ok);
  keepButtonTexts(box);
  box.exec();
}

void handleException(const std::exception& error) { showDefaultError(exceptionMessage(error)); }

void runGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    handleException(error);
  }
}

QString errorKind(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
  qsizetype colon = name.lastIndexOf(QLatin1String("::"));
  return colon >= 0 ? name.mid(colon + 2) : name;
}

QString startFailureText(const std::exception& error) {
  return errorKind(error) + QLatin1String(": ") + defaultErrorText(exceptionMessage(error));
}

void showStartFailureBox(const std::exception& error) {
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kStartFailureCaption),
                  startFailureText(error), QMessageBox::Ok);
  keepButtonTexts(box);
  box.exec();
}

QString damagedTableText(const QString& path, const data::DbfDamage& damage) {
  return QStringLiteral("Таблица %1 повреждена: %2.")
      .arg(path, text::fromCp1251(damage.text()));
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Closing the main window ends the program, whatever else is open; the
  // start routine connects that itself.
  setQuitOnLastWindowClosed(false);
  // Qt's own dialogs and texts (the save dialog, its questions, the context
  // menus of the edit lines) in Russian, from Debian's translations of Qt.
  auto* qtRussian = new QTranslator(this);
  if (qtRussian->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(qtRussian);
  }
  // A damaged table is read as far as it goes; the user is told once which
  // one, in a box that waits for nobody (it may come in the middle of a query).
  data::DbfFile::setDamageHandler([](const std::string& path, const data::DbfDamage& damage) {
    const QString text = damagedTableText(QString::fromLocal8Bit(path.c_str()), damage);
    QTimer::singleShot(0, qApp, [text] {
      auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok);
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->setObjectName(QStringLiteral("damagedTable"));
      box->show();
    });
  });
  // A write that waits for another program's lock (a few seconds at most)
  // shows the wait cursor and keeps the windows painted; the user's input
  // waits until the write is done.
  data::DbfFile::setLockWaitHandler([](data::DbfFile::LockWait wait) {
    switch (wait) {
      case data::DbfFile::LockWait::Begin:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        break;
      case data::DbfFile::LockWait::Tick:
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        break;
      case data::DbfFile::LockWait::End:
        QApplication::restoreOverrideCursor();
        break;
    }
  });
}

TApplication::~TApplication() {
  data::DbfFile::setDamageHandler(nullptr);
  data::DbfFile::setLockWaitHandler(nullptr);
  destroyWindows();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    handleException(error);
  }
  return false;
}

void TApplication::setTitle(const QString& title) { setApplicationName(title); }

void TApplication::createWindows() {
  try {
    F_main = new TF_main();
    F_about = new TF_about();
    F_help = new TF_help();
    F_edit = new TF_edit();
    F_mes = new TF_mes();
  } catch (...) {
    destroyWindows();
    throw;
  }
}

int TApplication::runMainWindow() {
  // exit(), not quit(): quit() first asks every window to close, and the
  // secondary windows refuse (their close only hides them).
  QMetaObject::Connection ending = connect(
      F_main, &TF_main::closed, this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  F_main->show();
  exec();
  disconnect(ending);
  destroyWindows();
  return 0;
}

void TApplication::destroyWindows() {
  // Reverse order of creation; the main window last, since the others may
  // refer to it while they close.
  delete F_tch;  // built on the textbook's first opening, if ever
  F_tch = nullptr;
  delete F_mes;
  F_mes = nullptr;
  delete F_edit;
  F_edit = nullptr;
  delete F_help;
  F_help = nullptr;
  delete F_about;
  F_about = nullptr;
  delete F_main;
  F_main = nullptr;
}

}  // namespace quelmo::windows
