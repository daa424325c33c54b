#include "controls/ui/DrawingFunctions.h"

#include "controls/ControlMetrics.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace ob {

void StretchBitmap(QPainter& dc, int x, int y, int width, int height, const QPixmap& bitmap, int sx, int sy, int sw,
                   int sh) {
  if (bitmap.isNull() || width <= 0 || height <= 0) return;
  dc.drawPixmap(QRect(x, y, width, height), bitmap, QRect(sx, sy, sw, sh));
}

void TileBitmap(int sourceHeight, int sourceWidth, QPainter& dc, int x, int y, int width, int height,
                const QPixmap& bitmap, int sx, int sy, bool horizontal) {
  if (bitmap.isNull()) return;
  for (const TilePiece& p : TilePieces(sourceHeight, sourceWidth, x, y, width, height, sx, sy, horizontal)) {
    dc.drawPixmap(QRect(p.target.left, p.target.top, p.target.width(), p.target.height()), bitmap,
                  QRect(p.source.left, p.source.top, p.source.width(), p.source.height()));
  }
}

void DrawTransparentBitmap(int sx, QPainter& dc, int x, int y, int width, int height, const QPixmap& bitmap, int sy,
                           ColorRef transparent) {
  if (bitmap.isNull() || width <= 0 || height <= 0) return;
  QImage part = bitmap.copy(sx, sy, width, height).toImage().convertToFormat(QImage::Format_ARGB32);
  const QRgb key = qRgb(RedOf(transparent), GreenOf(transparent), BlueOf(transparent));
  for (int row = 0; row < part.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
    for (int col = 0; col < part.width(); ++col) {
      if ((line[col] & 0xFFFFFF) == (key & 0xFFFFFF)) line[col] = 0;
    }
  }
  dc.drawImage(QPoint(x, y), part);
}

void DrawPanelFrame(QPainter& dc, const QRect& rect, int mode) {
  dc.save();
  if (mode == 0 || mode == 1) {
    const ColorRef lines[5] = {kPanelOuterLine, MakeColorRef(0xE8, 0xED, 0xF7), MakeColorRef(0xDB, 0xE3, 0xF1),
                               MakeColorRef(0xD1, 0xDB, 0xEE), MakeColorRef(0xCA, 0xD6, 0xEB)};
    dc.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
      const QRect r = rect.adjusted(i, i, -i, -i);
      if (r.width() <= 0 || r.height() <= 0) break;
      dc.setPen(ToQColor(lines[i]));
      dc.drawRect(r.adjusted(0, 0, -1, -1));
    }
  }
  if (mode != 1) {
    const QRect inner = rect.adjusted(5, 5, -5, -5);
    if (inner.isValid()) dc.fillRect(inner, ToQColor(kPanelFill));
  }
  dc.restore();
}

void DrawDisabledBitmap(int height, QPainter& dc, int x, int y, int width, const QPixmap& bitmap, int sx, int sy,
                        ColorRef color) {
  if (bitmap.isNull() || width <= 0 || height <= 0) return;
  const QImage part = bitmap.copy(sx, sy, width, height).toImage().convertToFormat(QImage::Format_RGB32);
  auto shape = [&](const QColor& c) {
    QImage out(part.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int row = 0; row < part.height(); ++row) {
      for (int col = 0; col < part.width(); ++col) {
        // The magenta key colour of the strips is background, never part of the shape.
        const QRgb px = part.pixel(col, row) & 0xFFFFFF;
        if (px != 0xFF00FF && qGray(px) < 128) out.setPixel(col, row, c.rgba());
      }
    }
    return out;
  };
  dc.drawImage(QPoint(x + 1, y + 1), shape(ToQColor(BrightenColor(color))));
  dc.drawImage(QPoint(x, y), shape(QApplication::palette().color(QPalette::Dark)));
}

void FillGradient(ColorRef farColor, const QRect& rect, QPainter& dc, ColorRef nearColor, bool horizontal) {
  if (!rect.isValid()) return;
  dc.fillRect(rect, ToQColor(farColor));
  const int length = horizontal ? rect.width() : rect.height();
  for (const GradientBand& band : GradientBands(nearColor, farColor, length)) {
    const QRect r = horizontal ? QRect(rect.left() + band.offset, rect.top(), 2, rect.height())
                               : QRect(rect.left(), rect.top() + band.offset, rect.width(), 2);
    dc.fillRect(r.intersected(rect), ToQColor(band.color));
  }
}

QImage DibToImage(const CDibSurface& surface) {
  if (surface.isNull()) return {};
  QImage view(surface.bits(), surface.width(), surface.height(), surface.width() * 4, QImage::Format_RGB32);
  return view.mirrored(false, true);
}

}  // namespace ob
