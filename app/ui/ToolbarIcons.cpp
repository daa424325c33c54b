/*
 * Draws the toolbar pictures in code instead of loading image files. Painters maps a command id to
 * a closure that paints one picture, mostly out of the small shape helpers before it. ToolbarIcon
 * looks the id up and runs the closure at two pixel densities, while CommandsWithToolbarIcons
 * lists the ids of the same map. Pen and brush stay set on the painter from one helper to the
 * next, so a step that needs other colours must set them itself.
 */
#include "app/ui/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace ob {

namespace {
// Side of the drawing grid in logical units. The helpers' coordinates are written for this value,
// so changing it alone would crop the pictures or leave a margin, not scale them.
constexpr int kSize = 18;
const QColor kOutline(60, 70, 90), kPaper(255, 255, 255), kBlue(71, 89, 173), kLightBlue(120, 160, 220),
    kYellow(245, 200, 90), kGreen(70, 150, 80), kRed(200, 70, 60);

// A sheet with its top right corner folded over by 4 units. For QRectF(3.5, 1.5, 11, 15) the right
// edge is 14.5, so the cut runs from (10.5, 1.5) to (14.5, 5.5), and the last two lines draw the
// fold. Half coordinates let a pen of width 1 cover whole pixels instead of blurring across two.
void Page(QPainter& p, const QRectF& r) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 4, r.top());
  path.lineTo(r.right(), r.top() + 4);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(QPen(kOutline, 1));
  p.setBrush(kPaper);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
  p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

void Arrow(QPainter& p, bool back, const QColor& color) {
  QPainterPath path;
  // A curved arrow: back points left (undo), forward right (redo).
  const qreal dir = back ? 1 : -1, cx = 9;
  // The factor dir mirrors the shape around x = 9: back strokes from (15, 14) to (5, 8), forward
  // from (3, 14) to (13, 8).
  path.moveTo(cx + dir * 6, 14);
  path.cubicTo(cx + dir * 7, 6, cx - dir * 1, 4, cx - dir * 4, 8);
  p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
  // An open path is still filled by drawPath if a brush is set, which would turn the curve into a
  // solid patch.
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  QPolygonF head;
  head << QPointF(cx - dir * 7, 4.5) << QPointF(cx - dir * 6.5, 11) << QPointF(cx - dir * 1, 8);
  // No pen here: an outline of 2.2 would make the head 1.1 units larger on each side.
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(head);
}

// Painted back to front, so the two smaller boxes lie on the body. The lower one ends at y 15.5,
// which is also the body's bottom edge (2.5 + 13).
void Disk(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(2.5, 2.5, 13, 13), 1.5, 1.5);
  p.setBrush(kPaper);
  p.drawRect(QRectF(5, 3, 8, 5));
  p.setBrush(QColor(200, 200, 210));
  p.drawRect(QRectF(5.5, 11, 7, 4.5));
}

// The popup starts at y 6.5, exactly where the bar ends (2.5 + 4), so the two share one outline.
// The painter is left without a pen afterwards.
void MenuGlyph(QPainter& p) {
  // A menu bar with an open popup: what the designer makes.
  p.setPen(QPen(kOutline, 1));
  p.setBrush(kBlue);
  p.drawRect(QRectF(1.5, 2.5, 15, 4));
  p.setBrush(kPaper);
  p.drawRect(QRectF(5.5, 6.5, 9, 9));
  p.setPen(Qt::NoPen);
  p.setBrush(kYellow);
  p.drawRect(QRectF(6, 9.5, 8, 2.5));
}

// One row of the menu tree: an item's box; `fresh` draws the row a command adds.
void Row(QPainter& p, const QRectF& r, bool fresh = false) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(fresh ? kYellow : kLightBlue);
  p.drawRect(r);
}

// The arms reach 3 units from the centre, and the flat caps add nothing to that length, so a
// centre at x = 15 just fits the 18-unit grid.
void Plus(QPainter& p, QPointF at) {
  p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(at - QPointF(3, 0), at + QPointF(3, 0));
  p.drawLine(at - QPointF(0, 3), at + QPointF(0, 3));
}

void SeparatorLine(QPainter& p, qreal y) {
  p.setPen(QPen(kOutline, 1.4, Qt::DashLine));
  p.drawLine(QPointF(2, y), QPointF(16, y));
}

// An upward (or downward) block arrow of the move commands.
void MoveArrow(QPainter& p, bool up) {
  // The value c is the centre in both directions, and d flips the vertical offsets only, since the
  // shape is symmetric from left to right. Up puts the tip at (9, 2) and the tail at y 16; down
  // puts the tip at (9, 16) and the tail at y 2.
  QPolygonF arrow;
  const qreal d = up ? 1 : -1, c = 9;
  arrow << QPointF(c, c - d * 7) << QPointF(c + 6.5, c - d * 0.5) << QPointF(c + 2.5, c - d * 0.5)
        << QPointF(c + 2.5, c + d * 7) << QPointF(c - 2.5, c + d * 7) << QPointF(c - 2.5, c - d * 0.5)
        << QPointF(c - 6.5, c - d * 0.5);
  p.setPen(QPen(kOutline, 1));
  p.setBrush(kBlue);
  p.drawPolygon(arrow);
}

// Built once, on the first call, and shared by both public functions, so a picture added here
// shows up in the lookup and in the list of ids together.
const std::map<int, std::function<void(QPainter&)>>& Painters() {
  static const std::map<int, std::function<void(QPainter&)>> painters = {
      {57600, [](QPainter& p) {  // New
         Page(p, QRectF(3.5, 1.5, 11, 15));
         p.setPen(QPen(kYellow, 1.6));
         p.drawLine(QPointF(13, 11), QPointF(13, 17));
         p.drawLine(QPointF(10, 14), QPointF(16, 14));
       }},
      {57601, [](QPainter& p) {  // Open
         p.setPen(QPen(kOutline, 1));
         // A factor of 115 lowers the brightness to about 87 percent, which sets the back of the
         // folder off from the plain yellow front drawn over it.
         p.setBrush(kYellow.darker(115));
         p.drawRect(QRectF(1.5, 4.5, 13, 10));
         QPolygonF front;
         front << QPointF(4, 8.5) << QPointF(17, 8.5) << QPointF(14.5, 14.5) << QPointF(1.5, 14.5);
         p.setBrush(kYellow);
         p.drawPolygon(front);
       }},
      {57603, [](QPainter& p) { Disk(p); }},  // Save
      {32781, [](QPainter& p) {               // Save and Close
         Disk(p);
         p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(9, 13), QPointF(12, 16));
         p.drawLine(QPointF(12, 16), QPointF(17, 9));
       }},
      {57643, [](QPainter& p) { Arrow(p, true, kBlue); }},   // Undo
      {57644, [](QPainter& p) { Arrow(p, false, kBlue); }},  // Redo
      {154, [](QPainter& p) {                                // Menu Tree
         p.setPen(QPen(kOutline, 1));
         p.drawLine(QPointF(4.5, 4), QPointF(4.5, 14.5));
         // With the added 0.5 the branches lie at y 8.5 and 14.5, the middles of the two lower
         // boxes. The boxes are drawn after the lines, so the top one hides the start of the
         // trunk.
         for (int y : {8, 14}) p.drawLine(QPointF(4.5, y + 0.5), QPointF(8, y + 0.5));
         p.setBrush(kLightBlue);
         p.drawRect(QRectF(1.5, 1.5, 6, 4));
         p.drawRect(QRectF(8.5, 6.5, 8, 4));
         p.drawRect(QRectF(8.5, 12.5, 8, 4));
       }},
      {147, [](QPainter& p) {  // Preview in the browser
         p.setPen(QPen(kOutline, 1));
         p.setBrush(kPaper);
         p.drawRect(QRectF(1.5, 2.5, 15, 13));
         p.setBrush(kBlue);
         p.drawRect(QRectF(1.5, 2.5, 15, 3));
         p.setPen(QPen(kGreen, 1.2));
         // The blue brush of the title bar is still set and would fill the circle.
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(9, 10.5), 3.5, 3.5);
         p.drawLine(QPointF(5.5, 10.5), QPointF(12.5, 10.5));
       }},
      {32784, [](QPainter& p) {  // Publish
         Page(p, QRectF(2.5, 1.5, 10, 14));
         p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(9, 12), QPointF(16, 12));
         QPolygonF head;
         head << QPointF(17.5, 12) << QPointF(13.5, 8.5) << QPointF(13.5, 15.5);
         p.setPen(Qt::NoPen);
         p.setBrush(kGreen);
         p.drawPolygon(head);
       }},
      {32933, [](QPainter& p) {  // Edit mode
         MenuGlyph(p);
         // MenuGlyph ends with no pen set, so without this one the stroke would not show.
         p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(10, 16), QPointF(16.5, 9.5));
       }},
      {165, [](QPainter& p) { MenuGlyph(p); }},  // From Templates
      // The menu tree's commands.
      {32787, [](QPainter& p) {  // Append Sub Menu Item
         Row(p, QRectF(1.5, 1.5, 10, 5));
         p.setPen(QPen(kOutline, 1));
         p.drawLine(QPointF(4.5, 6.5), QPointF(4.5, 13.5));
         p.drawLine(QPointF(4.5, 13.5), QPointF(7, 13.5));
         Row(p, QRectF(7.5, 11.5, 9, 5), true);
         Plus(p, QPointF(13.5, 5.5));
       }},
      {33007, [](QPainter& p) {  // Append Multi Sub Items
         Row(p, QRectF(1.5, 0.5, 10, 4));
         p.setPen(QPen(kOutline, 1));
         p.drawLine(QPointF(4.5, 4.5), QPointF(4.5, 15));
         Row(p, QRectF(7.5, 6.5, 9, 4), true);
         Row(p, QRectF(7.5, 12.5, 9, 4), true);
         Plus(p, QPointF(14.5, 2.5));
       }},
      {192, [](QPainter& p) {  // Insert Item Before
         Row(p, QRectF(1.5, 2.5, 11, 5), true);
         Row(p, QRectF(1.5, 10.5, 11, 5));
         Plus(p, QPointF(15, 5));
       }},
      {189, [](QPainter& p) {  // Insert Item After
         Row(p, QRectF(1.5, 2.5, 11, 5));
         Row(p, QRectF(1.5, 10.5, 11, 5), true);
         Plus(p, QPointF(15, 13));
       }},
      {32788, [](QPainter& p) {  // Insert Separator Before
         SeparatorLine(p, 5);
         Row(p, QRectF(1.5, 10.5, 11, 5));
         Plus(p, QPointF(15, 11));
       }},
      {194, [](QPainter& p) {  // Insert Separator After
         Row(p, QRectF(1.5, 2.5, 11, 5));
         SeparatorLine(p, 13);
         Plus(p, QPointF(15, 7));
       }},
      {32790, [](QPainter& p) {  // Delete
         p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(4, 4), QPointF(14, 14));
         p.drawLine(QPointF(14, 4), QPointF(4, 14));
       }},
      {156, [](QPainter& p) { MoveArrow(p, true); }},   // Move Up
      {157, [](QPainter& p) { MoveArrow(p, false); }},  // Move Down
  };
  return painters;
}
}  // namespace

QIcon ToolbarIcon(int commandId) {
  const auto& painters = Painters();
  auto it = painters.find(commandId);
  // An unknown id is a normal case and gives a null icon, not an error.
  if (it == painters.end()) return {};
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap picture(kSize * scale, kSize * scale);
    // With the ratio set before painting, the painters keep their 18-unit coordinates: scale 2
    // gives 36 x 36 pixels, and a line to x = 9 still ends in the middle.
    picture.setDevicePixelRatio(scale);
    // A new pixmap has undefined contents, so the background must be cleared before the first
    // shape.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    it->second(p);
    // Painting is finished before the icon takes the pixmap.
    p.end();
    icon.addPixmap(picture);
  }
  return icon;
}

// The ids come out in ascending order, because they are the keys of a std::map.
std::vector<int> CommandsWithToolbarIcons() {
  std::vector<int> ids;
  for (const auto& [id, painter] : Painters()) ids.push_back(id);
  return ids;
}

}  // namespace ob
