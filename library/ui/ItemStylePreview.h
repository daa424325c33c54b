#pragma once

#include <QRect>

class QImage;
class QPainter;

namespace ob {

class ItemStyle;

// What the last drawing of a style measured (the scale used and where it drew).
struct ItemStylePreviewResult {
  double scale = 1.0;
  int borderInUse = 0;
  QRect drawRect;
  QRect innerRect;
  QRect iconRect;
  QRect textRect;
};

// Draws the style as a small menu item into the cell: its name in its font, background colour and
// pictures, border, icon and text decorations, scaled to fit; state 0 the normal look, 1 the
// mouse-over look. Both looks use the same scale so that hovering never resizes the item. Also
// refreshes the style's background size texts.
ItemStylePreviewResult DrawItemStylePreview(ItemStyle& style, QPainter& p, const QRect& cell, int state);

// The same into a picture of the cell's size.
QImage RenderItemStylePreview(ItemStyle& style, int width, int height, int state);

}  // namespace ob
