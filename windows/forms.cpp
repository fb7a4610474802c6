#include "windows/forms.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "text/cp1251.h"
#include "windows/fonts.h"

TF_forms::TF_forms(QWidget* parent)
    : SecondaryWindow(parent, Qt::Window, Placement::CentredFirstTime) {
  setObjectName(QStringLiteral("F_forms"));
  setWindowTitle(QStringLiteral("Формы слова"));
  setFont(quelmo::windows::designFont("MS Sans Serif", 11));
  resize(900, 640);

  L_entry = new QLabel(this);
  L_entry->setObjectName(QStringLiteral("L_entry"));
  L_entry->setFont(quelmo::windows::designFont("MS Sans Serif", 12, true));
  L_entry->setTextInteractionFlags(Qt::TextSelectableByMouse);

  M_forms = new QPlainTextEdit(this);
  M_forms->setObjectName(QStringLiteral("M_forms"));
  M_forms->setReadOnly(true);
  M_forms->setLineWrapMode(QPlainTextEdit::NoWrap);
  M_forms->setFont(quelmo::windows::designFont("Courier New", 11));

  B_close = new QPushButton(QStringLiteral("Закрыть"), this);
  B_close->setObjectName(QStringLiteral("B_close"));
  connect(B_close, &QPushButton::clicked, this, &QWidget::hide);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(B_close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(L_entry);
  layout->addWidget(M_forms, 1);
  layout->addLayout(buttons);
}

void TF_forms::showEntry(const quelmo::morph::Analyser& analyser, const std::string& latin) {
  // The headword line and the forms with their long vowels, the forms with
  // their stressed vowel besides.
  L_entry->setText(quelmo::text::fromCp1251(latin));
  std::string tables;
  for (std::size_t e = 0; e < analyser.size(); ++e) {
    if (analyser.latin(e) != latin) continue;
    L_entry->setText(QString::fromUtf8(analyser.marked(e)));
    tables = quelmo::morph::renderParadigm(analyser.paradigm(e, quelmo::morph::Marks::Stress));
    break;
  }
  if (tables.empty())
    tables = "Форм для этой статьи нет: это не существительное, не прилагательное и не глагол, "
             "или формы в статье записаны не так, как в словаре.\n";
  M_forms->setPlainText(QString::fromUtf8(tables));
  M_forms->moveCursor(QTextCursor::Start);
  show();
  raise();
  activateWindow();
}
