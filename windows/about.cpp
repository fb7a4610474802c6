#include "windows/about.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "windows/fonts.h"
#include "windows/program_info.h"

TF_about* F_about = nullptr;

namespace {

constexpr int kClientWidth = 441;
constexpr int kClientHeight = 362;

QString creditsText() {
  QFile file(QStringLiteral(":/resources/about_credits.txt"));
  file.open(QIODevice::ReadOnly);
  QString text = QString::fromUtf8(file.readAll());
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.replace(QStringLiteral("{address}"), QString::fromUtf8(quelmo::windows::kWebAddress));
}

}  // namespace

QString TF_about::sourcesText() {
  return QStringLiteral(
      "Выбор словарной статьи для слова в тексте (окно \"Чтение\", поиск одного слова) "
      "опирается на модель, обученную на латинских текстах с разметкой, выполненной вручную:\n"
      "Universal Dependencies Latin-Perseus (CC BY-NC-SA 2.5),\n"
      "Universal Dependencies Latin-PROIEL (CC BY-NC-SA 4.0),\n"
      "EvaLatin 2020 (CC BY-NC-SA 4.0).\n"
      "Данные модели распространяются на тех же условиях.");
}

TF_about::TF_about(QWidget* parent)
    : SecondaryWindow(parent, Qt::Tool, Placement::CentredFirstTime) {
  setObjectName(QStringLiteral("F_about"));
  setWindowTitle(QStringLiteral("About"));
  // A tool window: small title bar with only a close button, fixed size.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(quelmo::windows::designFont("MS Sans Serif", 11));
  setFixedSize(kClientWidth, kClientHeight);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(0, 0, kClientWidth, 97);

  Label1 = new QLabel(QStringLiteral("QUELMO"), Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(quelmo::windows::designFont("Times New Roman", 64));
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setGeometry(8, 0, 425, 73);

  Panel2 = new QLabel(QString::fromUtf8(quelmo::windows::kWebAddress), Panel1);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFont(quelmo::windows::designFont("MS Sans Serif", 16, true));
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette navy = Panel2->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  Panel2->setPalette(navy);
  Panel2->setGeometry(96, 72, 241, 17);

  L_version = new QLabel(QStringLiteral("v ") + QString::fromUtf8(quelmo::windows::kVersion), Panel1);
  L_version->setObjectName(QStringLiteral("L_version"));
  L_version->setFont(quelmo::windows::designFont("MS Sans Serif", 11));
  L_version->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  L_version->setGeometry(8, 72, 80, 17);

  // The reading model's sources and licence, at the other end of the row.
  L_sources = new QLabel(QStringLiteral("<a href=\"sources\">Источники</a>"), Panel1);
  L_sources->setObjectName(QStringLiteral("L_sources"));
  L_sources->setFont(quelmo::windows::designFont("MS Sans Serif", 11));
  L_sources->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  L_sources->setGeometry(kClientWidth - 96, 72, 88, 17);
  L_sources->setToolTip(sourcesText());
  connect(L_sources, &QLabel::linkActivated, this, [this] {
    QMessageBox::information(this, QStringLiteral("Источники"), sourcesText());
  });

  Memo1 = new QTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFrameStyle(QFrame::NoFrame);
  Memo1->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setFont(quelmo::windows::designFont("MS Sans Serif", 16, true));
  Memo1->setPlainText(creditsText());
  QTextCursor all(Memo1->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  all.mergeBlockFormat(centred);
  Memo1->setGeometry(0, 96, kClientWidth, 241);

  B_close = new QPushButton(QStringLiteral("Закрыть"), this);
  B_close->setObjectName(QStringLiteral("B_close"));
  B_close->setGeometry(0, 336, kClientWidth, 25);
  connect(B_close, &QPushButton::clicked, this, &TF_about::B_closeClick);
}

void TF_about::B_closeClick() { hide(); }
