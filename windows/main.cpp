#include "windows/main.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <random>

#include "morph/lookup.h"
#include "reading/russian_rank.h"
#include "reading/word_search.h"
#include "search/key_phrase.h"
#include "search/query_compose.h"
#include "text/cp1251.h"
#include "text/latin_marks.h"
#include "windows/about.h"
#include "windows/application.h"
#include "windows/data_grid_model.h"
#include "windows/edit.h"
#include "windows/db_navigator.h"
#include "windows/export.h"
#include "windows/fonts.h"
#include "windows/forms.h"
#include "windows/help.h"
#include "windows/mes.h"
#include "windows/program_info.h"
#include "windows/status_bar.h"
#include "windows/placement.h"
#include "windows/reading_window.h"
#include "windows/tch.h"
#include "windows/word_forms.h"

using namespace quelmo;
using namespace quelmo::windows;

TF_main* F_main = nullptr;

namespace {

// The designed client width, and the key phrase line's width and left edge
// in it; a wider window gives the line (and the grid's right column) room.
constexpr int kClientWidth = 661;
constexpr int kKeyLineLeft = 106;
constexpr int kKeyLineWidth = 551;

QString fromBytes(const std::string& bytes) { return text::fromCp1251(bytes); }

// Names of fields and bases are ASCII, so this cannot lose anything.
std::string toBytes(const QString& text) { return text::toCp1251(text).value_or(std::string()); }

QPushButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width,
                        int height = 25) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(left, top, width, height);
  b->setAutoDefault(false);
  return b;
}

QString itemText(const std::string& item) { return fromBytes(item); }

const QString kSearching = QStringLiteral("Поиск...");
const QString kWaiting = QStringLiteral("Ждите...");
const QString kFound = QStringLiteral(" записей найдено.");

}  // namespace

// ------------------------------------------------------------- creation

TF_main::TF_main(QWidget* parent) : QWidget(parent) {
  buildWindow();

  // The data objects open before anything is bound to them: a table that
  // fails to open leaves the constructor with nothing listening to it.
  Query = std::make_unique<data::Query>();
  for (const auto& line : search::InitialListing().lines) Query->addLine(line);
  Query->open();
  T_proverb = std::make_unique<data::Table>();
  T_proverb->setTableName("proverb.dbf");
  T_proverb->setReadOnly(true);
  T_proverb->open();

  DataSource1->setDataSet(Query.get());
  DBNavigator1->setDataSet(Query.get());

  Timer = new QTimer(this);
  Timer->setInterval(10000);
  connect(Timer, &QTimer::timeout, this, [this] {
    // While the error box of a failed tick waits for the user, further ticks
    // would stack one box on another: they are dropped until it is answered.
    if (tickFailing_) return;
    tickFailing_ = true;
    runGuarded([this] { TimerTimer(); });
    tickFailing_ = false;
  });
  Timer->start();

  connect(qApp, &QGuiApplication::focusWindowChanged, this,
          [this](QWindow* w) { onFocusWindowChanged(w); });

  runGuarded([this] { FormCreate(); });
}

TF_main::~TF_main() {
  // The reading window hands words to this window and opens its forms window.
  delete readingWindow_;
  delete formsWindow_;
  // The grid and the navigator outlive the data objects (children are
  // deleted after the members): unbind them first.
  DataSource1->setDataSet(nullptr);
  DBNavigator1->setDataSet(nullptr);
}

void TF_main::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The key phrase line keeps its right margin: a wider window gives it room.
  const int rightMargin = kClientWidth - kKeyLineLeft - kKeyLineWidth;
  E_str->setGeometry(kKeyLineLeft, 8, std::max(kKeyLineWidth, width() - kKeyLineLeft - rightMargin), 21);
}

void TF_main::copyCurrentRow() {
  const int row = DBGrid->currentIndex().row();
  if (row < 0 || row >= DataSource1->rowCount()) return;
  const QHeaderView* header = DBGrid->horizontalHeader();
  QGuiApplication::clipboard()->setText(DataSource1->cellText(row, header->logicalIndex(0)) +
                                        QStringLiteral(" — ") +
                                        DataSource1->cellText(row, header->logicalIndex(1)));
}

void TF_main::buildWindow() {
  setWindowTitle(QString::fromLatin1(kMainCaption));
  setFont(sansFont(11));
  // Background in the button-face colour.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);
  resize(kClientWidth, 523);  // the client area of the designed 669 x 550 window

  // Top strip.
  Panel2 = new QWidget(this);
  Panel2->setFixedHeight(41);
  Label1 = new QLabel(QStringLiteral("Ключевые слова"), Panel2);
  Label1->setGeometry(8, 8, 89, 17);
  Label1->setAlignment(Qt::AlignCenter);
  E_str = new QLineEdit(Panel2);
  E_str->setGeometry(kKeyLineLeft, 8, kKeyLineWidth, 21);
  E_str->setFont(serifFont(13));
  E_str->setStyleSheet(QStringLiteral(
      "QLineEdit { border: 1px solid palette(dark); background: palette(base); padding: 0 1px; }"));

  // Button column.
  Panel1 = new QWidget(this);
  Panel1->setFixedWidth(105);
  CB_lat = new QComboBox(Panel1);
  CB_lat->setGeometry(7, 0, 45, 21);
  CB_rus = new QComboBox(Panel1);
  CB_rus->setGeometry(55, 0, 45, 21);
  for (const auto& item : search::LatFilterItems()) CB_lat->addItem(itemText(item));
  for (const auto& item : search::RusFilterItems()) CB_rus->addItem(itemText(item));
  for (QComboBox* cb : {CB_lat, CB_rus}) {
    cb->setEditable(false);
    cb->setMaxVisibleItems(27);
    cb->setCurrentIndex(-1);
    // The list opens below the box with its rows visible, not around the
    // current item (which a blank box does not have).
    cb->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  }
  CB_lat->setToolTip(QStringLiteral("LAT"));
  CB_rus->setToolTip(QStringLiteral("RUS"));
  B_enter = makeButton(Panel1, QStringLiteral("Искать"), 8, 32, 92);
  DBNavigator1 = new DbNavigator(Panel1);
  DBNavigator1->setGeometry(8, 64, 92, 25);
  DBNavigator1->setVisibleButtons(
      {DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last});
  DBNavigator1->setHints({"First record", "Prior record", "Next record", "Last record"});
  DBNavigator1->setFlat(true);
  B_save = makeButton(Panel1, QStringLiteral("Сохранить"), 8, 104, 92);
  P_base = new QFrame(Panel1);
  P_base->setGeometry(9, 152, 91, 129);
  P_base->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label2 = new QLabel(QStringLiteral("База:"), P_base);
  Label2->setGeometry(8, 4, 73, 17);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setFont(sansFont(11));
  B_ruslat = makeButton(P_base, QStringLiteral("Словарь"), 8, 24, 75);
  B_proverb = makeButton(P_base, QStringLiteral("Пословицы"), 8, 56, 75);
  B_edit = makeButton(P_base, QStringLiteral("Добавление"), 8, 96, 75);
  B_tch = makeButton(Panel1, QStringLiteral("Учебник"), 8, 304, 92);
  B_help = makeButton(Panel1, QStringLiteral("Помощь"), 8, 368, 92);
  B_about = makeButton(Panel1, QStringLiteral("О программе"), 8, 400, 92);
  B_close = makeButton(Panel1, QStringLiteral("Выход"), 8, 432, 92);

  // Result grid.
  DataSource1 = new DataGridModel(2, this);
  DataSource1->setColumnField(0, QStringLiteral("LAT"));
  DataSource1->setColumnField(1, QStringLiteral("RUS"));
  DBGrid = new DataGridView(this);
  DBGrid->setModel(DataSource1);
  DBGrid->setFont(serifFont(13));
  DBGrid->horizontalHeader()->setFont(sansFont(11));
  DBGrid->verticalHeader()->hide();
  DBGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(serifFont(13)).height() + 4);
  DBGrid->verticalHeader()->setMinimumSectionSize(QFontMetrics(serifFont(13)).height() + 2);
  DBGrid->setColumnWidth(0, 268);
  DBGrid->setColumnWidth(1, 266);
  DBGrid->stretchRightColumn(kClientWidth - 105, 266);
  DBGrid->setSelectionAlwaysVisible(true);
  DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);

  PopMenu = new QMenu(this);
  N1 = PopMenu->addAction(QStringLiteral("В начало"));
  N2 = PopMenu->addAction(QStringLiteral("В конец"));
  N3 = PopMenu->addSeparator();
  N4 = PopMenu->addAction(QStringLiteral("Сохранить"));
  N5 = PopMenu->addSeparator();
  N6 = PopMenu->addAction(QStringLiteral("Чтение текста..."));
  N6->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  addAction(N6);  // the shortcut works in the whole window, not only in the menu

  SBar = new StatusBar(200, this);
  SBar->setFixedHeight(19);

  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(0);
  middle->addWidget(DBGrid, 1);
  middle->addWidget(Panel1);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(Panel2);
  outer->addLayout(middle, 1);
  outer->addWidget(SBar);

  // Tab order: the key phrase line, the button column, the grid.
  QWidget* order[] = {E_str, CB_lat, CB_rus, B_enter, B_save, B_ruslat, B_proverb,
                      B_edit, B_tch, B_help, B_about, B_close, DBGrid};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  E_str->setFocus();

  // Events.
  E_str->installEventFilter(this);
  connect(B_enter, &QPushButton::clicked, this, guardSlot(this, &TF_main::B_enterClick));
  connect(CB_lat, &QComboBox::activated, this, guardSlot(this, &TF_main::CB_latChange));
  connect(CB_rus, &QComboBox::activated, this, guardSlot(this, &TF_main::CB_rusChange));
  connect(B_save, &QPushButton::clicked, this, guardSlot(this, &TF_main::B_saveClick));
  connect(B_ruslat, &QPushButton::clicked, this, guardSlot(this, &TF_main::B_ruslatClick));
  connect(B_proverb, &QPushButton::clicked, this, guardSlot(this, &TF_main::B_proverbClick));
  connect(B_edit, &QPushButton::clicked, this, guardSlot(this, &TF_main::B_editClick));
  connect(B_tch, &QPushButton::clicked, this, guardSlot(this, &TF_main::B_tchClick));
  connect(B_help, &QPushButton::clicked, this, guardSlot(this, &TF_main::B_helpClick));
  connect(B_about, &QPushButton::clicked, this, guardSlot(this, &TF_main::B_aboutClick));
  connect(B_close, &QPushButton::clicked, this, guardSlot(this, &TF_main::B_closeClick));
  connect(DBGrid, &DataGridView::cellClicked, this, guardSlot(this, &TF_main::DBGridCellClick));
  connect(DBGrid, &QAbstractItemView::doubleClicked, this, guardSlot(this, &TF_main::DBGridDblClick));
  connect(DBGrid, &DataGridView::characterTyped, this,
          [this](const QString& key) { runGuarded([&] { DBGridKeyPress(key); }); });
  connect(DBGrid, &DataGridView::copyRequested, this, [this] { copyCurrentRow(); });
  connect(DBGrid, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopMenu->popup(DBGrid->viewport()->mapToGlobal(pos)); });
  connect(N1, &QAction::triggered, this, guardSlot(this, &TF_main::N1Click));
  connect(N2, &QAction::triggered, this, guardSlot(this, &TF_main::N2Click));
  connect(N4, &QAction::triggered, this, guardSlot(this, &TF_main::N4Click));
  connect(N6, &QAction::triggered, this, [this] { runGuarded([this] { openReading(); }); });
  buildDesk();
}

void TF_main::FormCreate() {
  tch_created = false;
  S_base = search::kDictionaryBase;
  markBase(B_ruslat);
  setStatus(QStringLiteral("Записей в базе: ") + recordCountText());
  S_key = "lat";
  S_pair = "rus";
}

// ------------------------------------------------------------- helpers

void TF_main::setStatus(const QString& text) {
  SBar->setPanelText(0, text);
  SBar->panel(0)->setToolTip(QString());
}

void TF_main::showProgress(const QString& text) {
  setStatus(text);
  repaint();
}

QString TF_main::recordCountText() const { return QString::number(Query->recordCount()); }

void TF_main::bindColumns(const std::string& left, const std::string& right) {
  DataSource1->setColumnField(DBGrid->columnAt(0), fromBytes(left));
  DataSource1->setColumnField(DBGrid->columnAt(1), fromBytes(right));
}

void TF_main::runListing(const std::vector<std::string>& lines) {
  Query->clearLines();
  for (const auto& line : lines) Query->addLine(line);
  Query->open();
}

void TF_main::markBase(QPushButton* current) {
  for (QPushButton* b : {B_ruslat, B_proverb}) {
    QFont f = b->font();
    f.setBold(b == current);
    b->setFont(f);
  }
}

// ------------------------------------------------------------- key search

void TF_main::B_enterClick() {
  showProgress(kSearching);
  QStringList typed;
  // Marks of length or stress on Latin vowels (amāre, rosă, ámo) do not count in a search.
  const std::string phrase = text::toCp1251Lenient(text::foldLatinMarks(E_str->text()), &typed);
  search::TKeyPhrase analysis = search::AnalyseKeyPhrase(phrase, S_key, S_pair);
  S_key = analysis.S_key;
  S_pair = analysis.S_pair;
  if (analysis.bad_seen) {
    // The rejected characters are shown as typed, also those that have no
    // Windows-1251 byte.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                    text::fromCp1251Lenient(search::RejectionMessage(analysis), typed),
                    QMessageBox::Ok, this);
    keepButtonTexts(box);
    box.exec();
    E_str->setFocus();
    setStatus(QStringLiteral("Ошибка"));
    return;
  }
  rememberSearch();
  search::ComposedQuery q = search::ComposeKeySearch(analysis, S_base);
  S_sql.clear();
  for (const auto& line : q.lines) S_sql += line;
  Query->close();
  bindColumns(S_key, S_pair);
  runListing({S_sql});
  DBGrid->setFocus();
  if (S_base == search::kDictionaryBase && S_key == "lat" && !analysis.blank_seen && !analysis.mask_seen &&
      morph::isPlainLatinWord(phrase) && findWordForms(analysis))
    return;
  if (S_base == search::kDictionaryBase && S_key == "rus" && !analysis.blank_seen && !analysis.mask_seen &&
      findRussianForms(analysis))
    return;
  if (S_base == search::kDictionaryBase && S_key == "rus" && !analysis.blank_seen && !analysis.mask_seen &&
      Query->recordCount() > 0) {
    const QString hint = chooseRussianRow({analysis.S_pattern}, E_str->text());
    setStatus(recordCountText() + kFound);
    SBar->panel(0)->setToolTip(hint);
    return;
  }
  setStatus(recordCountText() + kFound);
}

void TF_main::listedColumns(std::vector<std::string>& latin, std::vector<std::string>& russian) const {
  const int latField = Query->fieldIndex("lat");
  const int rusField = Query->fieldIndex("rus");
  for (int row = 0; latField >= 0 && rusField >= 0 && row < Query->recordCount(); ++row) {
    latin.push_back(Query->text(row, latField));
    russian.push_back(Query->text(row, rusField));
  }
}

QString TF_main::chooseRussianRow(const std::vector<std::string>& words, const QString& typed) {
  std::vector<std::string> latin, russian;
  listedColumns(latin, russian);
  if (latin.empty()) return {};
  const reading::RussianRanking ranking = reading::rankRussianRows(russian, latin, words, reading::Model::builtin());
  if (ranking.best > 0) Query->moveTo(ranking.best);
  return QString::fromUtf8(reading::russianHint(ranking, latin, typed.trimmed().toStdString()));
}

bool TF_main::findWordForms(const search::TKeyPhrase& typed) {
  const std::string& word = typed.S_pattern;
  if (!formIndex_) formIndex_ = std::make_unique<quelmo::windows::WordFormIndex>();
  std::shared_ptr<const reading::Lexicon> lexicon;
  try {
    lexicon = formIndex_->lexicon(std::string());
  } catch (const data::EngineError&) {
    // The search itself has run and shows its rows; word forms are a help on
    // top of it, not worth an error box of their own.
    return false;
  }
  const reading::WordSearch found = reading::searchWord(*lexicon, reading::Model::builtin(), word);
  search::TKeyPhrase again;
  if (!found.respelled.empty()) {
    again = search::AnalyseKeyPhrase(found.respelled, S_key, S_pair);
    if (again.bad_seen) return false;
  }
  if (found.values.empty() && found.respelled.empty()) return false;
  const search::ComposedQuery q =
      search::ComposeWordSearch(typed, found.respelled.empty() ? nullptr : &again, found.values, S_base);
  Query->close();
  runListing(q.lines);
  if (Query->recordCount() == 0) {
    // The tables changed under the lexicon: back to the search as typed.
    Query->close();
    runListing({S_sql});
    return false;
  }
  // The entry the word most likely belongs to becomes the current row.
  std::vector<std::string> listed, russian;
  listedColumns(listed, russian);
  const int current = reading::currentRow(listed, russian, found);
  if (current > 0) Query->moveTo(current);
  QString hint;
  for (const std::string& line : found.analysis) {
    if (!hint.isEmpty()) hint += QLatin1Char('\n');
    hint += QString::fromUtf8(line);
  }
  setStatus(recordCountText() + kFound);
  SBar->panel(0)->setToolTip(hint);
  return true;
}

void TF_main::E_strKeyPress(const QString& key) {
  if (key == QStringLiteral("\r")) B_enter->click();
}

bool TF_main::eventFilter(QObject* watched, QEvent* event) {
  if (watched == E_str && event->type() == QEvent::KeyPress) {
    const QString key = static_cast<QKeyEvent*>(event)->text();
    if (!key.isEmpty()) runGuarded([&] { E_strKeyPress(key); });
  }
  return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------- letter filters

void TF_main::CB_latChange() {
  if (CB_lat->currentIndex() < 0) return;
  showProgress(kSearching);
  Query->close();
  search::ComposedQuery q = search::ComposeLatFilter(toBytes(CB_lat->currentText()), S_base);
  bindColumns(q.leftField, q.rightField);
  runListing(q.lines);
  setStatus(recordCountText() + kFound);
}

void TF_main::CB_rusChange() {
  if (CB_rus->currentIndex() < 0) return;
  showProgress(kSearching);
  Query->close();
  search::ComposedQuery q = search::ComposeRusFilter(toBytes(CB_rus->currentText()), S_base);
  bindColumns(q.leftField, q.rightField);
  runListing(q.lines);
  setStatus(recordCountText() + kFound);
}

// ------------------------------------------------------------- base switch

void TF_main::B_ruslatClick() {
  showProgress(kWaiting);
  S_base = search::kDictionaryBase;
  Query->close();
  runListing(search::ComposeBaseListing(S_base).lines);
  markBase(B_ruslat);
  E_str->setFocus();
  setStatus(QStringLiteral("База \"Словарь\". ") + recordCountText() + QStringLiteral(" записей."));
}

void TF_main::B_proverbClick() {
  showProgress(kWaiting);
  S_base = search::kProverbBase;
  Query->close();
  runListing(search::ComposeBaseListing(S_base).lines);
  markBase(B_proverb);
  E_str->setFocus();
  setStatus(QStringLiteral("База \"Пословицы\". ") + recordCountText() + QStringLiteral(" записей."));
}

// ------------------------------------------------------------- grid

void TF_main::DBGridCellClick() {
  // After a failed listing there is no row and no field to copy.
  if (!Query->active()) return;
  const std::string field = toBytes(DataSource1->columnField(DBGrid->columnAt(0)));
  E_str->setText(fromBytes(Query->fieldText(field)));
}

void TF_main::DBGridKeyPress(const QString&) { DBGridCellClick(); }

TF_forms* TF_main::formsWindow() const { return formsWindow_.data(); }

void TF_main::DBGridDblClick() {
  if (!Query->active() || Query->recordCount() == 0 || S_base != search::kDictionaryBase) return;
  const std::string latin = Query->fieldText("lat");
  if (!formIndex_) formIndex_ = std::make_unique<quelmo::windows::WordFormIndex>();
  const morph::Analyser& analyser = formIndex_->analyser(std::string());
  if (!formsWindow_) formsWindow_ = new TF_forms();
  formsWindow_->showEntry(analyser, latin);
}

void TF_main::N1Click() { DBNavigator1->btnClick(DbNavigator::First); }

void TF_main::N2Click() { DBNavigator1->btnClick(DbNavigator::Last); }

void TF_main::N4Click() { B_save->click(); }

// ------------------------------------------------------------- export

QFileDialog* TF_main::SaveDialog() {
  if (!saveDialog_) {
    saveDialog_ = new QFileDialog(this);
    saveDialog_->setOption(QFileDialog::DontUseNativeDialog, true);
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    saveDialog_->setNameFilter(QStringLiteral("Text Files ( Win-1251 ) (*.txt)"));
    saveDialog_->setDefaultSuffix(QStringLiteral("txt"));
    saveDialog_->setSizeGripEnabled(true);
    saveDialog_->selectFile(QStringLiteral("out.txt"));
  }
  return saveDialog_;
}

void TF_main::B_saveClick() {
  QString path;
  if (chooseSaveFile) {
    path = chooseSaveFile();
  } else {
    QFileDialog* dialog = SaveDialog();
    if (!lastSaveName_.isEmpty()) dialog->selectFile(lastSaveName_);
    if (dialog->exec() == QDialog::Accepted) path = dialog->selectedFiles().value(0);
  }
  if (path.isEmpty()) return;
  lastSaveName_ = path;

  showProgress(QStringLiteral("Запись в файл..."));
  ExportFile file(path);
  const QString keys = E_str->text();
  auto keyBytes = text::toCp1251(keys);
  if (!keyBytes) {
    throw WindowError(QStringLiteral("В ключевой фразе есть символы, которые нельзя записать в файл "
                                     "в кодировке Windows-1251: «%1»")
                          .arg(text::unencodableCharacters(keys)));
  }
  file.write(exportHeader(*keyBytes, Query->recordCount()) + "\r\n");
  file.write("\r\n" + exportRule() + "\r\n");
  DBNavigator1->btnClick(DbNavigator::First);
  const std::string left = toBytes(DataSource1->columnField(DBGrid->columnAt(0)));
  const std::string right = toBytes(DataSource1->columnField(DBGrid->columnAt(1)));
  const int n = Query->recordCount();
  for (int i = 0; i < n; ++i) {
    file.write(exportRow(Query->fieldText(left), Query->fieldText(right)) + "\r\n");
    DBNavigator1->btnClick(DbNavigator::Next);
  }
  file.write(exportRule());
  file.commit();
  setStatus(QStringLiteral("Файл сохранен."));
}

// ------------------------------------------------------------- proverb

void TF_main::TimerTimer() {
  const int msOfDay = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
  std::mt19937 generator(static_cast<std::mt19937::result_type>(msOfDay));
  T_proverb->first();
  const int n = T_proverb->recordCount();
  int k = 0;
  if (n > 0) k = std::uniform_int_distribution<int>(0, n - 1)(generator);
  T_proverb->moveBy(k);
  const std::string text = T_proverb->fieldText(1) + "  [ " + T_proverb->fieldText(0) + " ]";
  SBar->setPanelText(1, fromBytes(text));
}

bool TF_main::isSecondaryWindow(QWindow* window) const {
  if (!window) return false;
  // The non-modal windows of the program that the main window can be
  // activated from.
  const QWidget* secondary[] = {F_edit, F_help, F_about, F_tch, formsWindow_.data(), readingWindow_.data()};
  for (const QWidget* w : secondary) {
    if (w && w->windowHandle() == window) return true;
  }
  return false;
}

void TF_main::onFocusWindowChanged(QWindow* window) {
  if (window && window == windowHandle()) {
    // Focus that passes from a closing secondary window to this one may
    // pass through "no window" on the way; switching to another program
    // leaves the secondary window open.
    bool fromSecondary = isSecondaryWindow(previousFocus_);
    if (!previousFocus_ && isSecondaryWindow(lastRealFocus_)) {
      QWidget* last = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == lastRealFocus_) last = w;
      }
      fromSecondary = last && !last->isVisible();
    }
    const bool first = !activatedOnce_;
    activatedOnce_ = true;
    if (first || fromSecondary) runGuarded([this] { TimerTimer(); });
  }
  previousFocus_ = window;
  if (window) lastRealFocus_ = window;
}

// ------------------------------------------------------------- other windows

void TF_main::B_helpClick() {
  F_help->show();
  F_help->raise();
  F_help->activateWindow();
}

void TF_main::B_aboutClick() {
  F_about->show();
  F_about->raise();
  F_about->activateWindow();
}

void TF_main::B_editClick() {
  F_edit->openBase(S_base);
}

void TF_main::B_tchClick() {
  if (!tch_created) {
    tch_created = true;
    // The build holds the GUI thread: the wait message is painted before it.
    F_mes->show();
    F_mes->repaint();
    try {
      F_tch = createTextbook ? createTextbook() : new TF_tch();
    } catch (...) {
      // Nothing was built: the message goes, and the next click tries again.
      F_mes->hide();
      tch_created = false;
      throw;
    }
    F_mes->hide();
  }
  F_tch->show();
  F_tch->raise();
  F_tch->activateWindow();
}

// ------------------------------------------------------------- reading

TF_reading* TF_main::readingWindow() const { return readingWindow_.data(); }

void TF_main::openReading(const QString& file) {
  if (!readingWindow_) {
    readingWindow_ = new TF_reading();
    readingWindow_->lexiconSource = [this] {
      if (!formIndex_) formIndex_ = std::make_unique<quelmo::windows::WordFormIndex>();
      return formIndex_->lexicon(std::string());
    };
    readingWindow_->showForms = [this](const morph::Analyser& analyser, const std::string& latin) {
      if (!formsWindow_) formsWindow_ = new TF_forms();
      formsWindow_->showEntry(analyser, latin);
    };
    readingWindow_->searchInDictionary = [this](const QString& word) {
      if (S_base != search::kDictionaryBase) B_ruslatClick();
      E_str->setText(word);
      B_enterClick();
      raise();
      activateWindow();
    };
  }
  readingWindow_->show();
  readingWindow_->raise();
  readingWindow_->activateWindow();
  if (!file.isEmpty()) readingWindow_->openFile(file);
}

// ------------------------------------------------------------- closing

void TF_main::B_closeClick() {
  Query->close();
  close();
}

void TF_main::FormClose() { Query->close(); }

void TF_main::closeEvent(QCloseEvent* event) {
  runGuarded([this] { FormClose(); });
  event->accept();
  emit closed();
}

void TF_main::showEvent(QShowEvent* event) {
  if (!placed_) {
    // Centred the first time it is shown; later it reappears where it was.
    placed_ = true;
    centreOnScreen(this);
  }
  QWidget::showEvent(event);
  if (!activatedOnce_) {
    // The first showing counts as the first activation, also where no window
    // manager hands out the focus: the proverb is on screen from the start.
    activatedOnce_ = true;
    runGuarded([this] { TimerTimer(); });
  }
}
