/*
 * Holds sample contents for the four tables and helpers that drive the main window through F_main.
 * A ProgramFixture makes the scratch folder as the current directory and can write those tables
 * into it. start() then creates the windows and waits for the main one to become active. The other
 * helpers read status-bar panels and grid columns, and type a search phrase into E_str as key
 * events.
 */
#include "support_main_window.h"

#include <QLineEdit>
#include <QTest>

#include "windows/application.h"
#include "windows/data_grid_model.h"
#include "windows/main.h"
#include "windows/status_bar.h"

namespace quelmo::test {

const Rows kRuslat = {
    {QStringLiteral("agricola,ae m"), QStringLiteral("земледелец")},
    {QStringLiteral("aqua, ae, f"), QStringLiteral("вода")},
    {QStringLiteral("amo, avi, atum, are"), QStringLiteral("любить")},
    {QStringLiteral("laudo, avi, atum, are"), QStringLiteral("хвалить")},
    {QStringLiteral("video, vidi, visum, ere"), QStringLiteral("видеть")},
    {QStringLiteral("bellum, i, n"), QStringLiteral("война")},
};
// The aqua row also appears in kRuslat, so the same entry is present in both the base and its
// additional table.
const Rows kRuslatx = {
    {QStringLiteral("rosa, ae, f"), QStringLiteral("роза")},
    {QStringLiteral("aqua, ae, f"), QStringLiteral("вода")},
};
const Rows kProverb = {
    {QStringLiteral("Festina lente"), QStringLiteral("Торопись медленно")},
    {QStringLiteral("Amor vincit omnia"), QStringLiteral("Любовь побеждает всё")},
};
const Rows kProverbx = {
    {QStringLiteral("Dum spiro, spero"), QStringLiteral("Пока дышу, надеюсь")},
};

// With writeTables false, the folder is still made current but left empty, so a test can write its
// own files.
ProgramFixture::ProgramFixture(bool writeTables) : folder_(std::make_unique<TablesFolder>()) {
  if (writeTables) folder_->writeBases(kRuslat, kRuslatx, kProverb, kProverbx);
}

// The destructor body runs before folder_ is destroyed, so the windows go away before the previous
// current directory is restored.
ProgramFixture::~ProgramFixture() { windows::TApplication::destroyWindows(); }

bool ProgramFixture::start() {
  // When the folder is unusable, no windows are created.
  if (!folder_->isValid()) return false;
  static_cast<windows::TApplication*>(qApp)->createWindows();
  F_main->show();
  // The result tells whether the main window became active within qWaitForWindowActive's default
  // timeout.
  return QTest::qWaitForWindowActive(F_main);
}

QString panel0() { return F_main->SBar->panelText(0); }
QString panel1() { return F_main->SBar->panelText(1); }

QStringList gridColumn(int position) {
  QStringList texts;
  auto* model = F_main->DataSource1;
  // The model column comes from DBGrid->columnAt(position), so position is given in the grid's
  // terms, not the model's.
  int column = F_main->DBGrid->columnAt(position);
  for (int r = 0; r < model->rowCount(); ++r) texts << model->cellText(r, column);
  return texts;
}

QString gridTitle(int position) {
  return F_main->DataSource1->headerData(F_main->DBGrid->columnAt(position), Qt::Horizontal)
      .toString();
}

void typeKey(QWidget* widget, Qt::Key key, const QString& text) {
  QTest::sendKeyEvent(QTest::Press, widget, key, text, Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, widget, key, text, Qt::NoModifier);
}

void searchFor(const QString& phrase) {
  F_main->E_str->setFocus();
  // The field is cleared first, so the phrase replaces any earlier text.
  F_main->E_str->clear();
  // Each character is sent as Key_unknown carrying its text, so Cyrillic goes through; the final
  // Return with "\r" submits the search.
  for (QChar c : phrase) typeKey(F_main->E_str, Qt::Key_unknown, QString(c));
  typeKey(F_main->E_str, Qt::Key_Return, QStringLiteral("\r"));
}

}  // namespace quelmo::test
