// The splash window: a borderless picture on top of all other windows, shown by
// the start routine while the windows are created and the tables opened, then
// destroyed. The picture is painted when the window is made.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

// The 300 x 150 picture, 24-bit colour: the program's name in large capitals on
// a ribbon across a blue, diagonally shaded ground, the version beneath it.
QImage paintSplashPicture();

class TF_splash : public QWidget {
  Q_OBJECT

 public:
  // Visible when the constructor returns; centred on the screen.
  explicit TF_splash(QWidget* parent = nullptr);

  QLabel* Image1;
};
