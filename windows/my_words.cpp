/*
 * Shows the starred words from the desk store in a three-column table. From here the user can
 * remove words, open the trainer through a callback the owner supplies, or export the list.
 * refresh rebuilds the table from the store; showEvent and every removal call it. Each row's Latin
 * cell carries the word's store id, and removal reads that id back. Both exports get a file name
 * from saveFileName, which a test can replace with chooseSaveFile, and then read the words from
 * the store again rather than from the table.
 */
#include "windows/my_words.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "desk/word_export.h"
#include "text/cp1251.h"
#include "windows/application.h"
#include "windows/desk_store.h"
#include "windows/export.h"
#include "windows/fonts.h"
#include "windows/font_zoom.h"
#include "windows/window_place.h"

using namespace quelmo;
using namespace quelmo::windows;

namespace {

// The role under which each Latin cell keeps the word's store id. It lies above Qt::UserRole, the
// first role Qt leaves to applications.
constexpr int kIdRole = Qt::UserRole + 1;

}  // namespace

// With a kept place the window opens where it was last; without one it is centred on its first
// showing.
TF_myWords::TF_myWords(QWidget* parent)
    : SecondaryWindow(parent, Qt::Window,
                      hasKeptPlace(QStringLiteral("my_words")) ? Placement::AsPlaced : Placement::CentredFirstTime) {
  setWindowTitle(QStringLiteral("Мои слова"));
  setFont(sansFont(11));
  resize(640, 420);

  G_words = new QTableWidget(0, 3, this);
  G_words->setHorizontalHeaderLabels({QStringLiteral("Латынь"), QStringLiteral("Перевод"), QStringLiteral("Добавлено")});
  G_words->setFont(serifFont(13));
  G_words->horizontalHeader()->setFont(sansFont(11));
  G_words->verticalHeader()->hide();
  G_words->setSelectionBehavior(QAbstractItemView::SelectRows);
  G_words->setEditTriggers(QAbstractItemView::NoEditTriggers);
  G_words->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  G_words->setColumnWidth(0, 200);
  L_count = new QLabel(this);
  B_remove = new QPushButton(QStringLiteral("Удалить"), this);
  B_train = new QPushButton(QStringLiteral("Тренировка"), this);
  B_anki = new QPushButton(QStringLiteral("Для Anki (CSV)..."), this);
  B_text = new QPushButton(QStringLiteral("В текст (Win-1251)..."), this);
  B_close = new QPushButton(QStringLiteral("Закрыть"), this);
  for (QPushButton* b : {B_remove, B_train, B_anki, B_text, B_close}) b->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(L_count, 1);
  for (QPushButton* b : {B_remove, B_train, B_anki, B_text, B_close}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(G_words, 1);
  layout->addLayout(buttons);

  connect(B_remove, &QPushButton::clicked, this, guardSlot(this, &TF_myWords::B_removeClick));
  connect(B_anki, &QPushButton::clicked, this, guardSlot(this, &TF_myWords::B_ankiClick));
  connect(B_text, &QPushButton::clicked, this, guardSlot(this, &TF_myWords::B_textClick));
  // Only this button depends on the owner's callback: without openTrainer it does nothing.
  connect(B_train, &QPushButton::clicked, this, [this] {
    if (openTrainer) runGuarded(openTrainer);
  });
  // Closing only hides the window, so the owner's pointer to it stays valid and the same window is
  // shown again next time.
  connect(B_close, &QPushButton::clicked, this, &QWidget::hide);
  keepPlace(this, QStringLiteral("my_words"));
  // After a font-size change the rows are resized to fit the new text height.
  new FontZoom(this, QStringLiteral("my_words"), {G_words}, [this] { G_words->resizeRowsToContents(); });
}

void TF_myWords::showEvent(QShowEvent* event) {
  SecondaryWindow::showEvent(event);
  // The list is read again at every showing, so words starred while the window was hidden appear.
  // A store error goes to the guard's message box and does not stop the window from showing.
  runGuarded([this] { refresh(); });
}

void TF_myWords::keyPressEvent(QKeyEvent* event) {
  // Only Delete with no modifier removes a word; every other key, Shift+Delete included, goes to
  // the base class.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    runGuarded([this] { B_removeClick(); });
    return;
  }
  SecondaryWindow::keyPressEvent(event);
}

void TF_myWords::refresh() {
  QList<desk::StarredWord> words;
  withDesk([&](desk::DeskStore& s) { words = s.words(); });
  // The current row is kept by index, not by word. Example: with 5 words and row 4 removed, 4 rows
  // remain and clamp(4, 0, 3) makes row 3 current. With no current row (-1) the first row becomes
  // current.
  const int keep = G_words->currentRow();
  G_words->setRowCount(static_cast<int>(words.size()));
  for (int i = 0; i < words.size(); ++i) {
    const desk::StarredWord& w = words[i];
    auto* latin = new QTableWidgetItem(w.latin);
    latin->setData(kIdRole, w.id);
    G_words->setItem(i, 0, latin);
    G_words->setItem(i, 1, new QTableWidgetItem(w.russian));
    G_words->setItem(i, 2, new QTableWidgetItem(w.added.toString(QStringLiteral("dd.MM.yyyy"))));
  }
  G_words->resizeRowsToContents();
  // An empty list leaves no current cell, and a removal then finds row -1 and does nothing.
  if (!words.isEmpty()) G_words->setCurrentCell(std::clamp(keep, 0, static_cast<int>(words.size()) - 1), 0);
  L_count->setText(QStringLiteral("Слов: %1").arg(words.size()));
}

void TF_myWords::B_removeClick() {
  const int row = G_words->currentRow();
  // Nothing happens when there is no current row or the row has no Latin item.
  if (row < 0 || !G_words->item(row, 0)) return;
  const qint64 id = G_words->item(row, 0)->data(kIdRole).toLongLong();
  withDesk([&](desk::DeskStore& s) { s.removeWord(id); });
  refresh();
}

QString TF_myWords::saveFileName(const QString& filter, const QString& suffix, const QString& proposed) {
  // The test hook gets the filter and the suffix but not the proposed name.
  if (chooseSaveFile) return chooseSaveFile(filter, suffix);
  QFileDialog dialog(this, QStringLiteral("Сохранить «Мои слова»"));
  // Qt's own dialog is used, not the platform's.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(suffix);
  // Within this window's life the folder of the last accepted save is reused; before the first
  // save the dialog opens in its default folder.
  if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
  dialog.selectFile(proposed);
  // A cancelled dialog returns empty text, and both exports then stop without writing anything.
  if (dialog.exec() != QDialog::Accepted) return {};
  lastFolder_ = dialog.directory().absolutePath();
  return dialog.selectedFiles().value(0);
}

void TF_myWords::B_ankiClick() {
  const QString path = saveFileName(QStringLiteral("CSV для Anki (*.csv)"), QStringLiteral("csv"),
                                    QStringLiteral("moi_slova.csv"));
  if (path.isEmpty()) return;
  QList<desk::StarredWord> words;
  withDesk([&](desk::DeskStore& s) { words = s.words(); });
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves any earlier file in place.
  QSaveFile file(path);
  const QByteArray bytes = desk::ankiCsv(words);
  // A failed open, a short write or a failed commit all end in the same WindowError, which names
  // the path and Qt's error text.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw WindowError(QStringLiteral("Не удается записать файл %1: %2").arg(path, file.errorString()));
  }
  L_count->setText(QStringLiteral("Слов: %1. Файл для Anki сохранен.").arg(words.size()));
}

void TF_myWords::B_textClick() {
  const QString path = saveFileName(QStringLiteral("Text Files ( Win-1251 ) (*.txt)"), QStringLiteral("txt"),
                                    QStringLiteral("moi_slova.txt"));
  if (path.isEmpty()) return;
  QList<desk::StarredWord> words;
  withDesk([&](desk::DeskStore& s) { words = s.words(); });
  ExportFile file(path);
  for (const desk::StarredWord& w : words) {
    // Every word must fit Windows-1251. The first word that does not stops the export with a
    // WindowError naming its unencodable characters, before commit is reached.
    const auto latin = text::toCp1251(w.latin);
    const auto russian = text::toCp1251(w.russian);
    if (!latin || !russian) {
      throw WindowError(QStringLiteral("В слове «%1» есть символы, которых нет в кодировке Windows-1251: «%2»")
                            .arg(w.latin, text::unencodableCharacters(w.latin + w.russian)));
    }
    // Each row ends with CR LF.
    file.write(exportRow(*latin, *russian) + "\r\n");
  }
  file.commit();
  L_count->setText(QStringLiteral("Слов: %1. Файл сохранен.").arg(words.size()));
}
