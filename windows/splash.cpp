#include "windows/splash.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "windows/program_info.h"
#include "windows/placement.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 150;

void paintGround(QPainter& p) {
  QLinearGradient ground(0, 0, kWidth, kHeight);
  ground.setColorAt(0.0, QColor(8, 22, 84));
  ground.setColorAt(0.55, QColor(28, 78, 170));
  ground.setColorAt(1.0, QColor(96, 160, 232));
  p.fillRect(0, 0, kWidth, kHeight, ground);
  // Fine diagonal hatching gives the ground its shaded, engraved look.
  p.setPen(QPen(QColor(255, 255, 255, 18), 1));
  for (int x = -kHeight; x < kWidth; x += 6) p.drawLine(x, kHeight, x + kHeight, 0);
}

// The ribbon: a gently waving band across the picture whose ends turn back
// behind it and are cut in a swallowtail.
void paintRibbon(QPainter& p) {
  const QColor edge(92, 52, 8);
  QLinearGradient gold(0, 38, 0, 98);
  gold.setColorAt(0.0, QColor(255, 240, 180));
  gold.setColorAt(0.5, QColor(236, 196, 92));
  gold.setColorAt(1.0, QColor(178, 124, 36));
  QLinearGradient shade(0, 50, 0, 106);
  shade.setColorAt(0.0, QColor(190, 140, 50));
  shade.setColorAt(1.0, QColor(120, 76, 16));

  // The turned-back ends, drawn first so that the band covers them.
  QPainterPath leftEnd;
  leftEnd.moveTo(26, 56);
  leftEnd.lineTo(2, 56);
  leftEnd.lineTo(14, 78);
  leftEnd.lineTo(2, 100);
  leftEnd.lineTo(34, 100);
  leftEnd.closeSubpath();
  QPainterPath rightEnd;
  rightEnd.moveTo(274, 56);
  rightEnd.lineTo(298, 56);
  rightEnd.lineTo(286, 78);
  rightEnd.lineTo(298, 100);
  rightEnd.lineTo(266, 100);
  rightEnd.closeSubpath();
  p.setPen(QPen(edge, 1.2));
  p.setBrush(shade);
  p.drawPath(leftEnd);
  p.drawPath(rightEnd);

  QPainterPath band;
  band.moveTo(22, 44);
  band.cubicTo(90, 30, 210, 58, 278, 44);
  band.lineTo(278, 92);
  band.cubicTo(210, 106, 90, 78, 22, 92);
  band.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawPath(band.translated(3, 4));
  p.setPen(QPen(edge, 1.5));
  p.setBrush(gold);
  p.drawPath(band);
  // A thin inner line along both edges of the band.
  p.setPen(QPen(QColor(120, 70, 10, 150), 1));
  p.setBrush(Qt::NoBrush);
  QPainterPath inner;
  inner.moveTo(26, 48);
  inner.cubicTo(92, 35, 208, 63, 274, 48);
  inner.moveTo(26, 88);
  inner.cubicTo(92, 101, 208, 73, 274, 88);
  p.drawPath(inner);
}

QPainterPath centredText(const QString& text, const QFont& font, double baseline) {
  QPainterPath path;
  path.addText(0, baseline, font, text);
  path.translate((kWidth - path.boundingRect().width()) / 2 - path.boundingRect().left(), 0);
  return path;
}

void paintName(QPainter& p) {
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(46);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
  QPainterPath name = centredText(QString::fromLatin1(quelmo::windows::kProgramName).toUpper(), font, 85);

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 30, 0, 110));
  p.drawPath(name.translated(2, 2));
  QLinearGradient fill(0, 50, 0, 86);
  fill.setColorAt(0.0, QColor(150, 20, 30));
  fill.setColorAt(1.0, QColor(70, 0, 20));
  p.setPen(QPen(QColor(255, 244, 210), 1.2));
  p.setBrush(fill);
  p.drawPath(name);
}

void paintVersion(QPainter& p) {
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(20);
  font.setBold(true);
  font.setItalic(true);
  QPainterPath version =
      centredText(QStringLiteral("v ") + QString::fromLatin1(quelmo::windows::kVersion), font, 132);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 40, 150));
  p.drawPath(version.translated(1.5, 1.5));
  p.setBrush(QColor(255, 250, 230));
  p.drawPath(version);
}

}  // namespace

QImage paintSplashPicture() {
  QImage picture(kWidth, kHeight, QImage::Format_RGB888);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  paintGround(p);
  paintRibbon(p);
  paintName(p);
  paintVersion(p);
  return picture;
}

TF_splash::TF_splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("F_splash"));
  setFixedSize(kWidth, kHeight);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap::fromImage(paintSplashPicture()));
  Image1->setGeometry(0, 0, kWidth, kHeight);
  quelmo::windows::centreOnScreen(this);
  show();
}
