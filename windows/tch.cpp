#include "windows/tch.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "windows/fonts.h"
#include "windows/textbook_find.h"

TF_tch* F_tch = nullptr;

namespace {

constexpr int kClientWidth = 706;
constexpr int kClientHeight = 530;

}  // namespace

TF_tch::TF_tch(QWidget* parent)
    : SecondaryWindow(parent, Qt::Window, Placement::CentredFirstTime) {
  setObjectName(QStringLiteral("F_tch"));
  setWindowTitle(QStringLiteral("Учебник"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(quelmo::windows::sansFont(11));
  setFixedSize(kClientWidth, kClientHeight);

  const QFont paneFont = quelmo::windows::designFont("Courier New", 15);
  for (int i = 0; i < quelmo::textbook::kSectionCount; ++i) {
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo%1").arg(i + 1));
    memo->setReadOnly(true);
    memo->setFont(paneFont);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFocusPolicy(Qt::ClickFocus);  // read with the mouse; Tab passes it by
    memo->setGeometry(0, 0, 705, 497);
    memo->setPlainText(quelmo::textbook::sectionText(i));
    memo->hide();
    memos_[i] = memo;
  }

  CB_select = new QComboBox(this);
  CB_select->setObjectName(QStringLiteral("CB_select"));
  CB_select->setEditable(false);
  for (int i = 0; i < quelmo::textbook::kSectionCount; ++i) {
    CB_select->addItem(quelmo::textbook::sectionTitle(i));
  }
  CB_select->setMaxVisibleItems(quelmo::textbook::kSectionCount);
  CB_select->setGeometry(8, 504, 225, 21);
  // Only the user's choice switches the section; the program's own selection
  // in FormCreate does not pass through here.
  connect(CB_select, &QComboBox::activated, this, &TF_tch::CB_selectChange);

  B_close = new QPushButton(QStringLiteral("Закрыть"), this);
  B_close->setObjectName(QStringLiteral("B_close"));
  B_close->setGeometry(592, 504, 105, 21);
  connect(B_close, &QPushButton::clicked, this, &TF_tch::B_closeClick);

  setTabOrder(CB_select, B_close);
  new quelmo::windows::TextbookFind(this);  // Ctrl+F, F3, Shift+F3
  FormCreate();
}

void TF_tch::FormCreate() {
  CB_select->setCurrentIndex(0);
  memo(1)->show();
  CB_select->setFocus();
}

void TF_tch::CB_selectChange() {
  const int n = CB_select->currentIndex();
  if (n < 0 || n >= quelmo::textbook::kSectionCount) return;
  MemoHide();
  memos_[n]->show();
}

void TF_tch::MemoHide() {
  for (QPlainTextEdit* memo : memos_) memo->hide();
}

void TF_tch::B_closeClick() { hide(); }
