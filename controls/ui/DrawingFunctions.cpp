/*
 * Draws for the own controls on a QPainter: bitmap parts stretched, tiled, keyed or embossed, plus
 * frames, lines and gradients. Callers give positions and sizes in units, and PixelPart turns a
 * source part into the pixmap's own pixels just before it is read. The two functions that must
 * look at single pixels, DrawTransparentBitmap and DrawDisabledBitmap, first take the part through
 * ImagePart as an ARGB image, change or redraw it there, and then draw the result. Tiling and
 * gradients get their layout from TilePieces and GradientBands and merely paint the pieces here.
 */
#include "controls/ui/DrawingFunctions.h"

#include "controls/ControlMetrics.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QtMath>

#include <algorithm>

namespace ob {

namespace {
// A part of a bitmap given in units, in the bitmap's own pixels.
QRectF PixelPart(const QPixmap& bitmap, int sx, int sy, int sw, int sh) {
  // At a scale of 2 the part 3, 0, 16 x 16 becomes the pixels 6, 0, 32 x 32.
  const qreal s = bitmap.devicePixelRatio();
  return QRectF(sx * s, sy * s, sw * s, sh * s);
}

// The part as an image with an alpha channel, at the bitmap's scale.
QImage ImagePart(const QPixmap& bitmap, int sx, int sy, int width, int height) {
  // toAlignedRect rounds outwards, so a fractional scale loses no edge pixel: at 1.5, x = 1 and
  // width 1 cover 1.5 to 3 and copy the two pixels 1 and 2. The format is not premultiplied, so
  // colours can be compared and written as they are.
  QImage part = bitmap.copy(PixelPart(bitmap, sx, sy, width, height).toAlignedRect())
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32);
  // With the scale set, drawImage at a point gives the part its size in units again.
  part.setDevicePixelRatio(bitmap.devicePixelRatio());
  return part;
}
}  // namespace

QSize UnitSize(const QPixmap& bitmap) { return bitmap.deviceIndependentSize().toSize(); }

qreal PictureScale() {
  const qreal s = qApp ? qApp->devicePixelRatio() : 1.0;
  // A scale below 1 counts as 1, as does a missing application object.
  return s > 1.0 ? s : 1.0;
}

QPixmap MakeBitmap(int width, int height, const QColor& fill) {
  const qreal s = PictureScale();
  // Rounded up so that the last unit is covered: 5 units at 1.5 need 7.5 pixels and get 8.
  QPixmap p(QSize(qCeil(width * s), qCeil(height * s)));
  p.setDevicePixelRatio(s);
  p.fill(fill);
  return p;
}

void StretchBitmap(QPainter& dc, int x, int y, int width, int height, const QPixmap& bitmap, int sx, int sy, int sw,
                   int sh) {
  if (bitmap.isNull() || width <= 0 || height <= 0) return;
  dc.drawPixmap(QRectF(x, y, width, height), bitmap, PixelPart(bitmap, sx, sy, sw, sh));
}

void TileBitmap(int sourceHeight, int sourceWidth, QPainter& dc, int x, int y, int width, int height,
                const QPixmap& bitmap, int sx, int sy, bool horizontal) {
  if (bitmap.isNull()) return;
  for (const TilePiece& p : TilePieces(sourceHeight, sourceWidth, x, y, width, height, sx, sy, horizontal)) {
    dc.drawPixmap(QRectF(p.target.left, p.target.top, p.target.width(), p.target.height()), bitmap,
                  PixelPart(bitmap, p.source.left, p.source.top, p.source.width(), p.source.height()));
  }
}

void DrawTransparentBitmap(int sx, QPainter& dc, int x, int y, int width, int height, const QPixmap& bitmap, int sy,
                           ColorRef transparent) {
  if (bitmap.isNull() || width <= 0 || height <= 0) return;
  QImage part = ImagePart(bitmap, sx, sy, width, height);
  const QRgb key = qRgb(RedOf(transparent), GreenOf(transparent), BlueOf(transparent));
  for (int row = 0; row < part.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
    for (int col = 0; col < part.width(); ++col) {
      // The comparison ignores alpha; a match becomes 0, fully see-through. A key of 0x0000FF is
      // red and matches the pixel 0xFFFF0000, since the two types hold red at opposite ends.
      if ((line[col] & 0xFFFFFF) == (key & 0xFFFFFF)) line[col] = 0;
    }
  }
  dc.drawImage(QPoint(x, y), part);
}

void UnitLine(QPainter& dc, int x1, int y1, int x2, int y2, const QColor& color) {
  // A QRect made from two points includes both: 2,5 to 6,5 fills 5 x 1 units. Sorting the ends
  // lets callers pass them in either order.
  dc.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))), color);
}

void DrawPanelFrame(QPainter& dc, const QRect& rect, int mode) {
  dc.save();
  if (mode == 0 || mode == 1) {
    const ColorRef lines[5] = {kPanelOuterLine, MakeColorRef(0xE8, 0xED, 0xF7), MakeColorRef(0xDB, 0xE3, 0xF1),
                               MakeColorRef(0xD1, 0xDB, 0xEE), MakeColorRef(0xCA, 0xD6, 0xEB)};
    for (int i = 0; i < 5; ++i) {
      const QRect r = rect.adjusted(i, i, -i, -i);
      // Stops once a ring has no area left: a rectangle 6 wide gets rings of 6, 4 and 2.
      if (r.width() <= 0 || r.height() <= 0) break;
      const QColor c = ToQColor(lines[i]);
      UnitLine(dc, r.left(), r.top(), r.right(), r.top(), c);
      UnitLine(dc, r.left(), r.bottom(), r.right(), r.bottom(), c);
      UnitLine(dc, r.left(), r.top(), r.left(), r.bottom(), c);
      UnitLine(dc, r.right(), r.top(), r.right(), r.bottom(), c);
    }
  }
  if (mode != 1) {
    // The inset equals the five rings of the frame, so fill and frame never overlap; a rectangle
    // 10 wide or less has no inside to fill.
    const QRect inner = rect.adjusted(5, 5, -5, -5);
    if (inner.isValid()) dc.fillRect(inner, ToQColor(kPanelFill));
  }
  dc.restore();
}

void DrawDisabledBitmap(int height, QPainter& dc, int x, int y, int width, const QPixmap& bitmap, int sx, int sy,
                        ColorRef color) {
  if (bitmap.isNull() || width <= 0 || height <= 0) return;
  const QImage part = ImagePart(bitmap, sx, sy, width, height);
  auto shape = [&](const QColor& c) {
    QImage out(part.size(), QImage::Format_ARGB32);
    out.setDevicePixelRatio(part.devicePixelRatio());
    out.fill(Qt::transparent);
    for (int row = 0; row < part.height(); ++row) {
      for (int col = 0; col < part.width(); ++col) {
        // The magenta key colour of the strips and see-through pixels are background, never part
        // of the shape.
        const QRgb px = part.pixel(col, row);
        // Magenta needs its own test because qGray gives it 127, just under the limit, so it would
        // otherwise count as dark.
        if (qAlpha(px) >= 128 && (px & 0xFFFFFF) != 0xFF00FF && qGray(px) < 128) out.setPixel(col, row, c.rgba());
      }
    }
    return out;
  };
  // The bright copy goes first, so that the dark shape covers it except along its lower right
  // edges.
  dc.drawImage(QPoint(x + 1, y + 1), shape(ToQColor(BrightenColor(color))));
  dc.drawImage(QPoint(x, y), shape(QApplication::palette().color(QPalette::Dark)));
}

void FillGradient(ColorRef farColor, const QRect& rect, QPainter& dc, ColorRef nearColor, bool horizontal) {
  if (!rect.isValid()) return;
  // The far colour lies under the bands and shows wherever they leave the rectangle uncovered.
  dc.fillRect(rect, ToQColor(farColor));
  const int length = horizontal ? rect.width() : rect.height();
  for (const GradientBand& band : GradientBands(nearColor, farColor, length)) {
    const QRect r = horizontal ? QRect(rect.left() + band.offset, rect.top(), 2, rect.height())
                               : QRect(rect.left(), rect.top() + band.offset, rect.width(), 2);
    // Cutting to the rectangle keeps a band that starts on the last unit from painting one unit
    // past the edge.
    dc.fillRect(r.intersected(rect), ToQColor(band.color));
  }
}

QImage DibToImage(const CDibSurface& surface) {
  if (surface.isNull()) return {};
  // The view borrows the surface's memory, four bytes a pixel and no gap between rows, so the
  // surface must stay alive until the flip has read it.
  QImage view(surface.bits(), surface.width(), surface.height(), surface.width() * 4, QImage::Format_RGB32);
  return view.mirrored(false, true);
}

}  // namespace ob
