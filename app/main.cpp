// The start routine: splash window, application object, the program's windows
// in their fixed order, the event loop, and the end.
//
// Exit status 0 when the main window has been closed (whatever other windows
// were open), 1 when the start failed. A start failure is written to the
// standard error stream and, where a user can see one, shown in a box
// captioned "Application Error"; no window of the program stays.
//
// The program reads no options of its own; a file named on the command line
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
#include <memory>

#include "windows/application.h"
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

void reportStartFailure(const std::exception& error) {
  const QString text = startFailureText(error);
  std::fprintf(stderr, "%s: %s\n", kStartFailureCaption, text.toLocal8Bit().constData());
  std::fflush(stderr);
  if (boxCanBeSeen()) showStartFailureBox(error);
}

}  // namespace

int main(int argc, char** argv) {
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
