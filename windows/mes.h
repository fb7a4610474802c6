// The wait message shown while the textbook is built on its first opening: a
// small borderless window on top of all others, centred on the screen.
#pragma once

#include <QWidget>

class QLabel;

class TF_mes : public QWidget {
  Q_OBJECT

 public:
  explicit TF_mes(QWidget* parent = nullptr);

  QLabel* Panel1;  // raised panel with the centred message

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TF_mes* F_mes;
