#include "settings/ui/PageBitmaps.h"

#include "controls/ui/DrawingFunctions.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace ob {

namespace {
constexpr int kFrame = 16;

// Horizontal lines of an alignment picture: `kind` 0 left, 1 centre, 2 right.
void AlignLines(QPainter& p, int kind) {
  const int widths[] = {12, 8, 10, 6};
  for (int i = 0; i < 4; ++i) {
    const int w = widths[i];
    const int x = kind == 0 ? 2 : kind == 1 ? 8 - w / 2 : 14 - w;
    p.drawLine(x, 3 + i * 3, x + w - 1, 3 + i * 3);
  }
}

// A box with a bar at the top, the middle or the bottom.
void VerticalAlign(QPainter& p, int kind) {
  p.drawRect(2, 2, 11, 11);
  const int y = kind == 0 ? 4 : kind == 1 ? 7 : 10;
  p.fillRect(4, y, 8, 2, p.pen().color());
}

void Letter(QPainter& p, const QString& text, bool bold, bool italic) {
  QFont font(QStringLiteral("Sans"));
  font.setPixelSize(12);
  font.setBold(bold);
  font.setItalic(italic);
  p.setFont(font);
  p.drawText(QRect(0, 0, kFrame, kFrame), Qt::AlignCenter, text);
}

void DrawGlyph(QPainter& p, int id) {
  switch (id) {
    case 299: AlignLines(p, 0); break;
    case 298: AlignLines(p, 1); break;
    case 300: AlignLines(p, 2); break;
    case 297: VerticalAlign(p, 0); break;
    case 296: VerticalAlign(p, 1); break;
    case 295: VerticalAlign(p, 2); break;
    case 4363: Letter(p, QStringLiteral("B"), true, false); break;
    case 235: Letter(p, QStringLiteral("I"), false, true); break;
    case 4364: Letter(p, QStringLiteral("U"), false, false); p.drawLine(4, 13, 11, 13); break;
    case 4365: Letter(p, QStringLiteral("S"), false, false); p.drawLine(3, 8, 12, 8); break;
    case 4366: Letter(p, QStringLiteral("O"), false, false); p.drawLine(4, 2, 11, 2); break;
    case 4376: Letter(p, QStringLiteral("?"), true, false); break;
    case 4113:  // Browse: an open folder
      p.drawRect(1, 4, 12, 9);
      p.drawLine(1, 4, 4, 2);
      p.drawLine(4, 2, 7, 4);
      break;
    case 339:  // Image library: a picture frame with a hill
    case 433:
      p.drawRect(1, 2, 13, 11);
      p.drawLine(2, 12, 6, 7);
      p.drawLine(6, 7, 9, 10);
      p.drawLine(9, 10, 13, 6);
      break;
    case 4120:  // Reset image size: arrows out of a box
      p.drawRect(4, 4, 7, 7);
      p.drawLine(1, 1, 4, 4);
      p.drawLine(14, 14, 11, 11);
      break;
    case 290:  // Apply to mouse over: arrow right
      p.drawLine(2, 8, 13, 8);
      p.drawLine(13, 8, 9, 4);
      p.drawLine(13, 8, 9, 12);
      break;
    case 291:  // Apply to mouse out: arrow left
      p.drawLine(2, 8, 13, 8);
      p.drawLine(2, 8, 6, 4);
      p.drawLine(2, 8, 6, 12);
      break;
    case 432:  // Clear images: a cross
      p.drawLine(3, 3, 12, 12);
      p.drawLine(12, 3, 3, 12);
      break;
    case 431:  // Custom images: three pieces
      p.drawRect(1, 4, 3, 7);
      p.drawRect(5, 4, 5, 7);
      p.drawRect(11, 4, 3, 7);
      break;
    default:
      p.drawRect(3, 3, 9, 9);
      break;
  }
}
}  // namespace

QPixmap PageBitmap(int bitmapId) {
  static QHash<int, QPixmap> cache;
  if (auto it = cache.find(bitmapId); it != cache.end()) return *it;
  // Drawn for the screen's scale, on a see-through ground: edges that blend into the ground carry no
  // trace of a key colour.
  QPixmap strip = MakeBitmap(4 * kFrame, kFrame);
  QPainter p(&strip);
  const QColor colours[4] = {QColor(0, 0, 0), QColor(0, 0, 160), QColor(0, 0, 0), QColor(128, 128, 128)};
  for (int frame = 0; frame < 4; ++frame) {
    p.save();
    p.translate(frame * kFrame + (frame == 2 ? 1 : 0), frame == 2 ? 1 : 0);
    p.setPen(colours[frame]);
    DrawGlyph(p, bitmapId);
    p.restore();
  }
  p.end();
  cache.insert(bitmapId, strip);
  return strip;
}

}  // namespace ob
