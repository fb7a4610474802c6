#include "windows/glossary_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "reading/macrons.h"
#include "text/cp1251.h"
#include "windows/application.h"
#include "windows/export.h"
#include "windows/fonts.h"
#include "windows/program_info.h"

using namespace quelmo;
using namespace quelmo::windows;

namespace quelmo::windows {

std::string glossaryText(const std::vector<reading::GlossaryRow>& rows, const reading::Lexicon& lexicon,
                         const QString& source) {
  std::string header = "[";
  header += kProgramName;
  header += " ";
  header += kWebAddress;
  header += "] ";
  // A file name Windows-1251 cannot hold is left out rather than spoilt.
  const std::optional<std::string> name = text::toCp1251(source);
  const QString title = name && !source.isEmpty() ? QStringLiteral("Словарик текста «%1».").arg(source)
                                                   : QStringLiteral("Словарик текста.");
  header += *text::toCp1251(title + QStringLiteral(" Статей: %1.").arg(rows.size()));

  std::string out = header + "\r\n\r\n" + exportRule() + "\r\n";
  for (const reading::GlossaryRow& row : rows) {
    const QString russian = QString::fromUtf8(lexicon.russian(row.entry));
    const std::optional<std::string> bytes = text::toCp1251(russian);
    if (!bytes) {
      throw WindowError(QStringLiteral("В переводе слова «%1» есть символы, которые нельзя записать в файл "
                                       "в кодировке Windows-1251: «%2»")
                            .arg(text::fromCp1251(lexicon.latin(row.entry)),
                                 text::unencodableCharacters(russian)));
    }
    out += exportRow(lexicon.latin(row.entry), *bytes) + "\r\n";
  }
  out += exportRule();
  return out;
}

}  // namespace quelmo::windows

TF_glossary::TF_glossary(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_glossary"));
  setWindowTitle(QStringLiteral("Словарик"));
  setFont(sansFont(11));
  resize(640, 560);

  RB_first = new QRadioButton(QStringLiteral("В порядке появления в тексте"), this);
  RB_first->setObjectName(QStringLiteral("RB_first"));
  RB_alpha = new QRadioButton(QStringLiteral("По алфавиту"), this);
  RB_alpha->setObjectName(QStringLiteral("RB_alpha"));
  RB_first->setChecked(true);

  G_words = new QTableWidget(0, 3, this);
  G_words->setObjectName(QStringLiteral("G_words"));
  G_words->setHorizontalHeaderLabels(
      {QStringLiteral("Слово"), QStringLiteral("Перевод"), QStringLiteral("Раз")});
  G_words->horizontalHeader()->setFont(sansFont(11));
  G_words->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  G_words->verticalHeader()->hide();
  G_words->setEditTriggers(QAbstractItemView::NoEditTriggers);
  G_words->setSelectionBehavior(QAbstractItemView::SelectRows);
  G_words->setFont(serifFont(14));
  G_words->verticalHeader()->setDefaultSectionSize(QFontMetrics(serifFont(14)).height() + 4);
  G_words->setColumnWidth(0, 220);
  G_words->setColumnWidth(2, 44);
  G_words->setWordWrap(false);

  L_count = new QLabel(this);
  L_count->setObjectName(QStringLiteral("L_count"));

  B_csv = new QPushButton(QStringLiteral("Сохранить для карточек (CSV)..."), this);
  B_csv->setObjectName(QStringLiteral("B_csv"));
  B_csv->setToolTip(QStringLiteral("Файл UTF-8 из двух столбцов: латинское слово и перевод. "
                                   "Программы карточек (например, Anki) берут их как лицевую и "
                                   "оборотную сторону."));
  B_text = new QPushButton(QStringLiteral("Сохранить текстом..."), this);
  B_text->setObjectName(QStringLiteral("B_text"));
  B_text->setToolTip(QStringLiteral("Текстовый файл в кодировке Windows-1251, как при сохранении "
                                    "списка в главном окне."));
  B_close = new QPushButton(QStringLiteral("Закрыть"), this);
  B_close->setObjectName(QStringLiteral("B_close"));
  for (QPushButton* b : {B_csv, B_text, B_close}) b->setAutoDefault(false);

  auto* order = new QHBoxLayout;
  order->addWidget(new QLabel(QStringLiteral("Порядок:"), this));
  order->addWidget(RB_first);
  order->addWidget(RB_alpha);
  order->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(L_count, 1);
  buttons->addWidget(B_csv);
  buttons->addWidget(B_text);
  buttons->addWidget(B_close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(order);
  layout->addWidget(G_words, 1);
  layout->addLayout(buttons);

  connect(RB_first, &QRadioButton::toggled, this, [this](bool) { runGuarded([this] { fill(); }); });
  connect(B_csv, &QPushButton::clicked, this, guardSlot(this, &TF_glossary::B_csvClick));
  connect(B_text, &QPushButton::clicked, this, guardSlot(this, &TF_glossary::B_textClick));
  connect(B_close, &QPushButton::clicked, this, &QDialog::hide);
}

void TF_glossary::setWords(std::vector<std::size_t> chosen, std::shared_ptr<const reading::Lexicon> lexicon,
                           const QString& source) {
  chosen_ = std::move(chosen);
  lexicon_ = std::move(lexicon);
  source_ = source;
  fill();
}

void TF_glossary::fill() {
  rows_.clear();
  if (lexicon_) {
    rows_ = reading::makeGlossary(chosen_, *lexicon_,
                                  RB_alpha->isChecked() ? reading::GlossaryOrder::Alphabetical
                                                        : reading::GlossaryOrder::FirstAppearance);
  }
  G_words->setUpdatesEnabled(false);
  G_words->clearContents();
  G_words->setRowCount(static_cast<int>(rows_.size()));
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const int row = static_cast<int>(r);
    const std::size_t entry = rows_[r].entry;
    // shown with its long vowels; the files keep the table's spelling
    auto* latin = new QTableWidgetItem(QString::fromUtf8(reading::markedLine(*lexicon_, entry)));
    latin->setToolTip(text::fromCp1251(lexicon_->latin(entry)));
    G_words->setItem(row, 0, latin);
    auto* russian = new QTableWidgetItem(QString::fromUtf8(lexicon_->russian(entry)));
    russian->setToolTip(russian->text());
    G_words->setItem(row, 1, russian);
    auto* count = new QTableWidgetItem(QString::number(rows_[r].count));
    count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    G_words->setItem(row, 2, count);
  }
  G_words->setUpdatesEnabled(true);
  std::size_t words = 0;
  for (const reading::GlossaryRow& row : rows_) words += row.count;
  L_count->setText(QStringLiteral("Статей: %1, слов текста: %2").arg(rows_.size()).arg(words));
  const bool any = !rows_.empty();
  B_csv->setEnabled(any);
  B_text->setEnabled(any);
}

QString TF_glossary::askFileName(const QString& suggested, const QString& filter) {
  if (chooseSaveFile) return chooseSaveFile();
  QFileDialog dialog(this, QStringLiteral("Сохранить словарик"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
  dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.selectedFiles().value(0);
}

namespace {

QString suggestedName(const QString& source, const QString& suffix) {
  const QString base = QFileInfo(source).completeBaseName();
  return (base.isEmpty() ? QStringLiteral("словарик") : base + QStringLiteral("-словарик")) + suffix;
}

}  // namespace

void TF_glossary::B_csvClick() {
  if (rows_.empty()) return;
  const QString path = askFileName(suggestedName(source_, QStringLiteral(".csv")),
                                   QStringLiteral("CSV, UTF-8 (*.csv)"));
  if (path.isEmpty()) return;
  ExportFile file(path);
  file.write(reading::glossaryCsv(rows_, *lexicon_));
  file.commit();
  L_count->setText(QStringLiteral("Файл сохранен: %1").arg(QFileInfo(path).fileName()));
}

void TF_glossary::B_textClick() {
  if (rows_.empty()) return;
  const QString path = askFileName(suggestedName(source_, QStringLiteral(".txt")),
                                   QStringLiteral("Text Files ( Win-1251 ) (*.txt)"));
  if (path.isEmpty()) return;
  // The text is made before the file is opened: a row that cannot be written
  // leaves no file behind.
  const std::string bytes = glossaryText(rows_, *lexicon_, QFileInfo(source_).fileName());
  ExportFile file(path);
  file.write(bytes);
  file.commit();
  L_count->setText(QStringLiteral("Файл сохранен: %1").arg(QFileInfo(path).fileName()));
}
