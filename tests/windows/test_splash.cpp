// The splash window and its picture; the wait message of the textbook.
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include "support_main_fixture.h"

#include "windows/mes.h"
#include "windows/splash.h"

class TestSplash : public QObject {
  Q_OBJECT

 private slots:
  void pictureIsThreeHundredByOneFifty24Bit();
  void pictureHasBlueGroundAndRibbon();
  void windowIsVisibleCentredAndShowsThePicture();
  void waitMessage();
};

void TestSplash::pictureIsThreeHundredByOneFifty24Bit() {
  const QImage picture = paintSplashPicture();
  QCOMPARE(picture.size(), QSize(300, 150));
  QCOMPARE(picture.depth(), 24);
}

void TestSplash::pictureHasBlueGroundAndRibbon() {
  const QImage picture = paintSplashPicture();
  // The corners show the blue ground, darker towards the top left.
  for (QPoint corner : {QPoint(2, 2), QPoint(297, 2), QPoint(2, 147), QPoint(297, 147)}) {
    const QColor c = picture.pixelColor(corner);
    QVERIFY2(c.blue() > c.red() + 40 && c.blue() > c.green(), qPrintable(c.name()));
  }
  QVERIFY(picture.pixelColor(2, 2).lightness() < picture.pixelColor(297, 147).lightness());
  // Across the middle runs the ribbon, which is not blue; the name stands on it.
  int ribbon = 0;
  for (int x = 30; x < 270; ++x) {
    const QColor c = picture.pixelColor(x, 50);
    if (c.red() > c.blue()) ++ribbon;
  }
  QVERIFY(ribbon > 200);
  // The version under the ribbon is light text on the blue ground.
  int light = 0;
  for (int y = 112; y < 138; ++y)
    for (int x = 120; x < 180; ++x) light += picture.pixelColor(x, y).lightness() > 200;
  QVERIFY(light > 30);
}

void TestSplash::windowIsVisibleCentredAndShowsThePicture() {
  TF_splash splash;
  QVERIFY(splash.isVisible());
  QCOMPARE(splash.size(), QSize(300, 150));
  QCOMPARE(splash.Image1->geometry(), QRect(0, 0, 300, 150));
  QCOMPARE(splash.Image1->pixmap().size(), QSize(300, 150));
  const QRect screen = splash.screen()->geometry();
  QVERIFY((splash.geometry().center() - screen.center()).manhattanLength() <= 2);
  QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
}

void TestSplash::waitMessage() {
  TF_mes mes;
  QVERIFY(!mes.isVisible());  // created hidden; shown only while the textbook is built
  QCOMPARE(mes.Panel1->text(), QStringLiteral("Formatting pages. Please wait..."));
  mes.show();
  QCOMPARE(mes.size(), QSize(194, 58));
  const QRect screen = mes.screen()->geometry();
  QVERIFY((mes.geometry().center() - screen.center()).manhattanLength() <= 2);
}

QUELMO_GUI_TEST_MAIN(TestSplash)
#include "test_splash.moc"
