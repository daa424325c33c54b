#include "settings/ui/PageBitmaps.h"

#include "controls/ui/DrawingFunctions.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPair>

#include <algorithm>
#include <cstdlib>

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

// The frame of a popup, light, with one part of its surround in ink: `position` 0 to 7 from the
// top-left corner clockwise (top-left, top, top-right, right, bottom-right, bottom, bottom-left,
// left), as the surround's eight pictures lie around a popup.
void SurroundPart(QPainter& p, int position) {
  const QColor ink = p.pen().color();
  p.setPen(QColor(176, 176, 176));
  p.drawRect(1, 1, 13, 13);
  const QRect parts[8] = {QRect(1, 1, 4, 4),   QRect(5, 1, 6, 3),  QRect(11, 1, 4, 4), QRect(12, 5, 3, 6),
                          QRect(11, 11, 4, 4), QRect(5, 12, 6, 3), QRect(1, 11, 4, 4), QRect(1, 5, 3, 6)};
  p.fillRect(parts[position], ink);
  p.setPen(ink);
}

// A corner of a frame with a pointer into it: `corner` 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left.
void CornerMark(QPainter& p, int corner) {
  p.save();
  p.translate(8, 8);
  p.rotate(90 * corner);
  p.translate(-8, -8);
  QPen pen = p.pen();
  pen.setWidth(2);
  p.setPen(pen);
  p.drawLine(3, 13, 3, 3);
  p.drawLine(3, 3, 13, 3);
  pen.setWidth(1);
  p.setPen(pen);
  p.drawLine(6, 6, 12, 12);
  p.drawLine(6, 6, 10, 6);
  p.drawLine(6, 6, 6, 10);
  p.restore();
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
    case 340:  // the popup in the middle of the surround: a menu with its items
      p.drawRect(3, 2, 9, 11);
      for (int y : {5, 8, 11}) p.drawLine(5, y, 10, y);
      break;
    case 344: SurroundPart(p, 0); break;
    case 345: SurroundPart(p, 1); break;
    case 341: SurroundPart(p, 2); break;
    case 348: SurroundPart(p, 3); break;
    case 342: SurroundPart(p, 4); break;
    case 347: SurroundPart(p, 5); break;
    case 343: SurroundPart(p, 6); break;
    case 346: SurroundPart(p, 7); break;
    case 366: CornerMark(p, 0); break;
    case 367: CornerMark(p, 1); break;
    case 370: CornerMark(p, 2); break;
    case 369: CornerMark(p, 3); break;
    case 354:  // Replay: a round arrow about a play mark
      p.drawArc(QRect(2, 2, 11, 11), 90 * 16, 270 * 16);
      p.drawLine(13, 7, 11, 5);
      p.drawLine(13, 7, 15, 5);
      p.setBrush(p.pen().color());
      p.drawPolygon(QPolygon({QPoint(6, 5), QPoint(6, 10), QPoint(9, 7)}));
      break;
    case 438:  // Advanced settings: three sliders
      for (int i = 0; i < 3; ++i) {
        const int y = 3 + 5 * i;
        const int knob[3] = {5, 11, 8};
        p.drawLine(1, y, 14, y);
        p.fillRect(knob[i] - 1, y - 2, 3, 5, p.pen().color());
      }
      break;
    case 439:  // Settings: a list with its drop-down mark
      for (int y : {4, 8, 12}) p.drawLine(1, y, 8, y);
      p.setBrush(p.pen().color());
      p.drawPolygon(QPolygon({QPoint(10, 7), QPoint(15, 7), QPoint(12, 10)}));
      break;
    case 448: {  // Apply: a tick
      QPen pen = p.pen();
      pen.setWidth(2);
      p.setPen(pen);
      p.drawLine(2, 8, 6, 12);
      p.drawLine(6, 12, 13, 3);
      break;
    }
    case 449:  // Add to list: list lines and a plus
      for (int y : {3, 7, 11}) p.drawLine(1, y, 6, y);
      p.fillRect(10, 4, 2, 10, p.pen().color());
      p.fillRect(6, 8, 10, 2, p.pen().color());
      break;
    case 349:  // Clear condition: braces struck through
      p.drawPolyline(QPolygon({QPoint(6, 2), QPoint(4, 3), QPoint(4, 6), QPoint(2, 8), QPoint(4, 10), QPoint(4, 13),
                               QPoint(6, 14)}));
      p.drawPolyline(QPolygon({QPoint(10, 2), QPoint(12, 3), QPoint(12, 6), QPoint(14, 8), QPoint(12, 10),
                               QPoint(12, 13), QPoint(10, 14)}));
      p.drawLine(1, 15, 15, 1);
      break;
    case 415:  // Web path: a globe
      p.drawEllipse(QRect(1, 1, 13, 13));
      p.drawEllipse(QRect(5, 1, 5, 13));
      p.drawLine(1, 7, 14, 7);
      p.drawLine(3, 4, 12, 4);
      p.drawLine(3, 11, 12, 11);
      break;
    default:  // a picture the pages do not know draws nothing: a page test finds the empty button
      break;
  }
}
}  // namespace

QPixmap PageBitmap(int bitmapId, int frames) {
  static QHash<QPair<int, int>, QPixmap> cache;
  const QPair<int, int> key(bitmapId, frames);
  if (auto it = cache.find(key); it != cache.end()) return *it;
  // Drawn for the screen's scale, on a see-through ground: edges that blend into the ground carry no
  // trace of a key colour.
  QPixmap strip = MakeBitmap(frames * kFrame, kFrame);
  QPainter p(&strip);
  const QColor colours[4] = {QColor(0, 0, 0), QColor(0, 0, 160), QColor(0, 0, 0), QColor(128, 128, 128)};
  for (int frame = 0; frame < frames && frame < 4; ++frame) {
    // The pressed frame is the picture of a button held down or standing for the current choice:
    // a light, framed ground tells it at once from the released buttons beside it.
    if (frame == 2) {
      p.setPen(QColor(49, 106, 197));
      p.setBrush(QColor(255, 255, 255));
      p.drawRect(QRectF(2 * kFrame + 0.5, 0.5, kFrame - 1, kFrame - 1));
      p.setBrush(Qt::NoBrush);
    }
    p.save();
    p.translate(frame * kFrame + (frame == 2 ? 1 : 0), frame == 2 ? 1 : 0);
    p.setPen(colours[frame]);
    DrawGlyph(p, bitmapId);
    p.restore();
  }
  p.end();
  cache.insert(key, strip);
  return strip;
}

QPixmap ColumnOrderPicture(int display) {
  // Six items of a popup in two rows of three; the line runs through them in the order they fill.
  constexpr int kSize = 32;
  QPixmap picture = MakeBitmap(kSize, kSize);
  QPainter p(&picture);
  const QPoint cells[6] = {{6, 10}, {16, 10}, {26, 10}, {6, 22}, {16, 22}, {26, 22}};
  p.setPen(QColor(96, 96, 96));
  p.setBrush(QColor(224, 232, 248));
  for (const QPoint& c : cells) p.drawRect(c.x() - 4, c.y() - 4, 8, 8);
  const int horizontal[6] = {0, 1, 2, 3, 4, 5}, vertical[6] = {0, 3, 1, 4, 2, 5};
  const int* order = display == 1 ? vertical : horizontal;
  QPolygon path;
  for (int i = 0; i < 6; ++i) path << cells[order[i]];
  p.setPen(QPen(QColor(0, 0, 160), 2));
  p.drawPolyline(path);
  const QPoint end = path.last(), before = path[4];
  const QPoint dir = (end - before) / std::max(1, std::abs((end - before).x()) + std::abs((end - before).y())) * 4;
  p.setBrush(QColor(0, 0, 160));
  p.drawPolygon(QPolygon({end + dir, end - dir + QPoint(-dir.y(), dir.x()), end - dir + QPoint(dir.y(), -dir.x())}));
  return picture;
}

QPixmap ScrollingPicture(bool vertical) {
  // Drawn across (a horizontal popup) and turned for the vertical one.
  constexpr int kLong = 56, kShort = 24;
  QPixmap picture = MakeBitmap(vertical ? kShort : kLong, vertical ? kLong : kShort);
  QPainter p(&picture);
  if (vertical) {
    p.translate(kShort, 0);
    p.rotate(90);
  }
  // The popup's items run on past both ends; the arrows stand over its ends.
  p.setPen(QColor(96, 96, 96));
  p.setBrush(QColor(224, 232, 248));
  p.drawRect(0, 4, kLong - 1, kShort - 9);
  for (int x = 14; x < kLong - 12; x += 10) p.drawLine(x, 4, x, kShort - 6);
  const QColor ink(0, 0, 160);
  p.setPen(ink);
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(0, 4, 11, kShort - 9);
  p.drawRect(kLong - 12, 4, 11, kShort - 9);
  p.setBrush(ink);
  const int mid = 4 + (kShort - 9) / 2;
  p.drawPolygon(QPolygon({QPoint(3, mid), QPoint(8, mid - 5), QPoint(8, mid + 5)}));
  p.drawPolygon(QPolygon({QPoint(kLong - 4, mid), QPoint(kLong - 9, mid - 5), QPoint(kLong - 9, mid + 5)}));
  return picture;
}

}  // namespace ob
