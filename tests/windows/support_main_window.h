// The main window's tests share one set of tables and a few readers of the
// window's state.
#pragma once

#include <QStringList>
#include <memory>

#include "support_main_fixture.h"

class TF_main;

namespace quelmo::test {

// The dictionary (7 entries once both tables are merged: "aqua, ae, f" stands
// in both) and the proverbs base (3 entries).
extern const Rows kRuslat;
extern const Rows kRuslatx;
extern const Rows kProverb;
extern const Rows kProverbx;

// Creates all windows of the program over the tables above (or over those
// the test writes first into the folder), shows the main window and waits
// until it is active; destroys them again.
class ProgramFixture {
 public:
  explicit ProgramFixture(bool writeTables = true);
  ~ProgramFixture();
  TablesFolder& folder() { return *folder_; }
  bool start();  // creates the windows and shows F_main

 private:
  std::unique_ptr<TablesFolder> folder_;
};

QString panel0();
QString panel1();
// The texts of the grid's left (display-order) column, or of the right one.
QStringList gridColumn(int position);
QString gridTitle(int position);
// Types text into E_str (Cyrillic included) and presses Enter there.
void searchFor(const QString& phrase);
// Sends a character key press that types `text` to the widget.
void typeKey(QWidget* widget, Qt::Key key, const QString& text);

}  // namespace quelmo::test
