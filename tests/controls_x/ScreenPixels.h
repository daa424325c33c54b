#pragma once

#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <functional>

// What the screen shows: pixels read back from the X server, after every pending paint reached it.
namespace ob::test {

// The part of the screen under a rectangle of the widget (widget coordinates).
inline QImage OnScreen(QWidget& widget, const QRect& local) {
  QApplication::processEvents();
  (void)x::Settle();
  const QPoint at = widget.mapToGlobal(local.topLeft());
  QScreen* screen = widget.screen() ? widget.screen() : QApplication::primaryScreen();
  const QPoint origin = screen->geometry().topLeft();
  return screen->grabWindow(0, at.x() - origin.x(), at.y() - origin.y(), local.width(), local.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}
inline QImage OnScreen(QWidget& widget) { return OnScreen(widget, widget.rect()); }

// Keeps a picture of the screen as <test output>/controls_x/<name>.png for a person to look at.
inline void KeepShot(const QImage& image, const std::string& name) {
  (void)image.save(QString::fromStdString((TestOutputDir("controls_x") / (name + ".png")).string()));
}

// How many pixels of the picture pass the test.
inline int CountPixels(const QImage& image, const std::function<bool(QRgb)>& test) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
  return n;
}

inline bool Near(QRgb a, QRgb b, int tolerance = 8) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace ob::test
