/*
 * A small fixed-size window that has no title bar and stays on top of other windows. It shows one
 * message on a raised panel that fills the whole window, and it moves itself to the centre of its
 * screen each time it is shown.
 */
#include "windows/mes.h"

#include <QLabel>

#include "windows/fonts.h"
#include "windows/placement.h"

TF_mes* F_mes = nullptr;

TF_mes::TF_mes(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("F_mes"));
  setFixedSize(194, 58);

  Panel1 = new QLabel(QStringLiteral("Formatting pages. Please wait..."), this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setFont(quelmo::windows::sansFont(11));
  // The label is as large as the fixed window, so the panel's raised frame is the window's only
  // border.
  Panel1->setGeometry(0, 0, width(), height());
}

void TF_mes::showEvent(QShowEvent* event) {
  // Without a title bar the user cannot move it: centre it at every showing.
  quelmo::windows::centreOnScreen(this);
  QWidget::showEvent(event);
}
