/*
 * Lays out the balloon from measurements alone: the body size comes first, then the side the tail
 * takes, and the tail, window, text and link rectangles all follow from the body's final position.
 */
#include "controls/BalloonLayout.h"

namespace ob {

BalloonGeometry LayoutBalloon(const BalloonMeasure& m) {
  BalloonGeometry g;
  int w, h;
  if (m.singleLineWidth >= 120) {
    w = m.wrappedWidth;
    h = m.wrappedHeight;
    g.singleLine = false;
  } else {
    w = 120;
    h = m.singleLineHeight;
    g.singleLine = true;
  }
  g.body = {0, 0, w + 16, h + 8 + 29};
  if (m.hasLink) g.body.bottom += m.linkHeight + 8;
  // A 16-pixel line without a link makes a body 53 high, so the bubble goes above only when y
  // exceeds 88.
  g.tailBelow = g.body.height() + 35 < m.y;
  if (!g.tailBelow) g.body = g.body.translated(0, 15);
  g.tailLeft = g.body.width() + m.x - 15 < m.screenWidth;
  const IntRect& b = g.body;
  const int t = g.tailLeft ? b.left + 15 : b.right - 15;
  if (g.tailBelow) {
    g.tail = {IntPoint{t, b.bottom - 1}, IntPoint{t, b.bottom + 15}, IntPoint{g.tailLeft ? b.left + 31 : b.right - 31, b.bottom - 2}};
    g.tip = {t, b.bottom + 15};
  } else {
    g.tail = {IntPoint{t, b.top + 1}, IntPoint{t, b.top - 15}, IntPoint{g.tailLeft ? b.left + 30 : b.right - 30, b.top + 1}};
    g.tip = {t, b.top - 15};
  }
  IntRect win = b;
  if (g.tailBelow) {
    win.bottom += 15;
  } else {
    win.top -= 15;
  }
  // The window's own coordinates start at win's top-left, which is (0, 0) in both cases.
  g.window = win.translated(m.x - g.tip.x, m.y - g.tip.y);
  // These margins undo the padding added to the body, leaving the text exactly w by h once the
  // link's share is taken off.
  g.textRect = {b.left + 8, b.top + 29, b.right - 8, b.bottom - 8};
  if (m.hasLink) {
    g.textRect.bottom -= m.linkHeight + 8;
    g.linkRect = {b.left + 8, b.bottom - 8 - m.linkHeight, b.left + 8, b.bottom - 4};
  }
  return g;
}

}  // namespace ob
