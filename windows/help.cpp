#include "windows/help.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QPushButton>

#include "windows/fonts.h"
#include "windows/program_info.h"

TF_help* F_help = nullptr;

namespace {

constexpr int kClientWidth = 661;
constexpr int kClientHeight = 521;
constexpr int kHintsHeight = 129;

// A text resource of this window, with the program's web address put in for
// "{address}". The files end with a line break, which is not a line of the text.
QString windowText(const QString& resource) {
  QFile file(resource);
  file.open(QIODevice::ReadOnly);
  QString text = QString::fromUtf8(file.readAll());
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.replace(QStringLiteral("{address}"), QString::fromUtf8(quelmo::windows::kWebAddress));
}

QPlainTextEdit* makeMemo(QWidget* parent, const QString& name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setTabChangesFocus(true);
  memo->setFont(quelmo::windows::serifFont(16));
  return memo;
}

}  // namespace

TF_help::TF_help(QWidget* parent)
    : SecondaryWindow(parent, Qt::Window, Placement::AsPlaced) {
  setObjectName(QStringLiteral("F_help"));
  setWindowTitle(QStringLiteral("Инструкция для пользователя"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(quelmo::windows::sansFont(11));
  setFixedSize(kClientWidth, kClientHeight);
  // Its designed place on the screen; this window is not centred.
  move(203, 117);

  Memo1 = makeMemo(this, QStringLiteral("Memo1"));
  Memo1->setGeometry(0, 0, kClientWidth, kHintsHeight);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(windowText(QStringLiteral(":/resources/help_hints.txt")));

  Memo2 = makeMemo(this, QStringLiteral("Memo2"));
  Memo2->setGeometry(0, kHintsHeight, kClientWidth, kClientHeight - kHintsHeight);
  Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The Latin examples are indented by a tab: a stop every four average characters.
  Memo2->setTabStopDistance(QFontMetricsF(Memo2->font()).averageCharWidth() * 4);
  Memo2->setPlainText(windowText(QStringLiteral(":/resources/help_instructions.txt")));

  B_close = new QPushButton(QStringLiteral("Закрыть"), this);
  B_close->setObjectName(QStringLiteral("B_close"));
  B_close->setGeometry(562, 488, 75, 25);
  B_close->raise();  // lies over the lower right corner of Memo2
  connect(B_close, &QPushButton::clicked, this, &TF_help::B_closeClick);

  setTabOrder(Memo1, Memo2);
  setTabOrder(Memo2, B_close);
}

void TF_help::B_closeClick() { hide(); }
