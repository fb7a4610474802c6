// The application object and the program's one error guard.
//
// Qt does not let exceptions cross its event loop, so every event handler and
// slot of the windows runs inside runGuarded() (slots are connected through
// guardSlot()); TApplication::notify() catches what still escapes an event
// handler. Both hand the exception to the default handler, which shows its
// message in a box captioned with the application's title; the event loop
// then goes on. Handlers themselves stay free of try/catch.
//
// TApplication also owns the program's windows: createWindows() makes them in
// their fixed order, destroyWindows() removes them at the end.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "data/dbf_file.h"

namespace quelmo::windows {

// An error raised by window code whose message is already a QString (a file
// name, for instance, may hold characters that Windows-1251 cannot).
class WindowError : public std::runtime_error {
 public:
  explicit WindowError(const QString& message);
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The message of an exception as the user reads it. Engine messages are
// Windows-1251 bytes; a WindowError carries its QString.
QString exceptionMessage(const std::exception& error);
// The text of the default error box: the message, with a full stop added when
// its last character's Windows-1251 byte value is greater than that of ".".
QString defaultErrorText(const QString& message);

// The program's own boxes keep their fixed button texts ("OK", "Cancel")
// whatever language Qt's own dialogs speak.
void keepButtonTexts(QMessageBox& box);

// The default handler: a modal box captioned with the application's title,
// the critical icon and one OK button.
void showDefaultError(const QString& message);
void handleException(const std::exception& error);

// Runs `handler`; an exception that leaves it reaches the default handler.
void runGuarded(const std::function<void()>& handler);

// A slot for connect() that runs `method` of `object` inside the guard; any
// arguments of the signal are dropped.
template <class Object>
auto guardSlot(Object* object, void (Object::*method)()) {
  return [object, method](auto&&...) { runGuarded([object, method] { (object->*method)(); }); };
}

// The warning about a table that is damaged but still read: cut short, a
// record count too low, damaged deletion flags.
QString damagedTableText(const QString& path, const data::DbfDamage& damage);

// The start-failure report: "Application Error" caption, the kind of the
// error (its C++ type, without namespaces) and its message.
inline constexpr const char* kStartFailureCaption = "Application Error";
QString errorKind(const std::exception& error);
QString startFailureText(const std::exception& error);
// The modal start-failure box (critical icon, one OK button).
void showStartFailureBox(const std::exception& error);

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  // Sets the application's title ("Quelmo"): the taskbar text.
  void setTitle(const QString& title);

  // Creates F_main, F_about, F_help, F_edit and F_mes, in this order, hidden.
  // If creating one fails, the windows made so far are destroyed again and the
  // exception propagates.
  void createWindows();
  // Destroys every window the application object owns (F_tch included).
  static void destroyWindows();

  // Shows the main window and runs the event loop until the main window is
  // closed, whatever other windows are open; then destroys the windows.
  // Returns the exit status, 0.
  int runMainWindow();
};

}  // namespace quelmo::windows
