// The start routine: splash window, application object, the program's windows
// in their fixed order, the event loop, and the end.
//
// Exit status 0 when the main window has been closed (whatever other windows
// were open), 1 when the start failed. A start failure is written to the
// standard error stream and, where a user can see one, shown in a box
// captioned "Application Error"; no window of the program stays.
//
// Options: --help and --version, answered without a display; --start-time
// for the start-up benchmark. A file named on the command line
// (`quelmo text.txt`) opens in the reading window once the main window shows,
// and a file that cannot be read is reported in a box while the program goes
// on. Qt's standard options apply to the main window (the splash window is no
// ordinary window, so the first -qwindowgeometry or -qwindowtitle reaches the
// main window).
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <QGuiApplication>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string_view>

#include "windows/application.h"
#include "windows/data_grid_model.h"
#include "windows/fonts.h"
#include "windows/main.h"
#include "windows/program_info.h"
#include "windows/splash.h"

using namespace quelmo::windows;

namespace {

// Offscreen and minimal platforms have no screen a user looks at: a modal box
// there would wait for an answer that cannot come.
bool boxCanBeSeen() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int printVersion() {
  std::printf("quelmo %s\n", kVersion);
  return 0;
}

int printHelp() {
  std::printf(
      "Использование: quelmo [ФАЙЛ.txt]\n"
      "Quelmo %s: латинско-русский словарь для изучающих латынь.\n"
      "\n"
      "Программа работает с таблицами ruslat.dbf, ruslatx.dbf, proverb.dbf и proverbx.dbf\n"
      "в текущей папке. Текстовый файл, названный в командной строке, открывается\n"
      "в окне чтения.\n"
      "\n"
      "  -h, --help        показать эту справку и выйти\n"
      "      --version     показать версию и выйти\n"
      "      --start-time  для замера запуска: когда список впервые нарисован, вывести\n"
      "                    время по монотонным часам системы (в секундах) и выйти\n"
      "\n"
      "Действуют также стандартные параметры Qt (например, -platform, -qwindowgeometry).\n",
      kVersion);
  return 0;
}

// A file's name in a message may hold control characters (ESC, BEL): written
// to a terminal as they are, they would act on it instead of being read.
QString escapedControls(const QString& text) {
  QString out;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0)) {
      out += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out;
}

// For the start-up benchmark: once the main window's grid has painted the
// first listing, writes the system's monotonic clock (seconds) to standard
// output and ends the program.
class FirstPaintReport : public QObject {
 public:
  explicit FirstPaintReport(QWidget* grid) : QObject(grid) { grid->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_) {
      reported_ = true;
      // After this paint is done and on the screen.
      QTimer::singleShot(0, this, [] {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool reported_ = false;
};

void reportStartFailure(const std::exception& error) {
  const QString text = escapedControls(startFailureText(error));
  std::fprintf(stderr, "%s: %s\n", kStartFailureCaption, text.toLocal8Bit().constData());
  std::fflush(stderr);
  if (boxCanBeSeen()) showStartFailureBox(error);
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before the application object exists: no display is needed.
  bool reportStart = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return printHelp();
    if (arg == "--version") return printVersion();
    if (arg == "--start-time") reportStart = true;
    if (arg == "--") break;
  }
  TApplication app(argc, argv);
  installFontSubstitutions();
  // Every window of the program, the splash window included, shows the
  // emblem; the desktop file name lets a Wayland compositor pair the windows
  // with the installed entry and its icon.
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) icon.addFile(QStringLiteral(":/icons/quelmo-%1.png").arg(size));
  QApplication::setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral("quelmo"));

  auto splash = std::make_unique<TF_splash>();
  try {
    splash->show();
    splash->raise();
    // Let the window system map the splash window (for a moment at most),
    // then paint it at once: the windows are created on this thread, so
    // nothing else paints it.
    QElapsedTimer waited;
    waited.start();
    do {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    } while (splash->windowHandle() && !splash->windowHandle()->isExposed() && waited.elapsed() < 300);
    splash->repaint();
    app.setTitle(QString::fromLatin1(kApplicationTitle));
    app.createWindows();
  } catch (const std::exception& error) {
    splash.reset();
    reportStartFailure(error);
    return 1;
  }
  splash.reset();
  if (reportStart) {
    new FirstPaintReport(F_main->DBGrid->viewport());
    return app.runMainWindow();
  }

  // Qt has taken its own options out of argv: the first other argument is the text.
  QString textFile;
  for (int i = 1; i < argc && textFile.isEmpty(); ++i) {
    if (argv[i][0] != '-') textFile = QString::fromLocal8Bit(argv[i]);
  }
  if (!textFile.isEmpty()) {
    QTimer::singleShot(0, F_main, [textFile] { runGuarded([&] { F_main->openReading(textFile); }); });
  }
  return app.runMainWindow();
}
