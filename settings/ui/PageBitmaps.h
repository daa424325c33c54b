#pragma once

#include <QPixmap>

namespace ob {

// The picture strip of an image button of the settings pages, by its bitmap number: `frames` frames
// of 16 x 16 units (normal, hot, pressed, disabled; a decorative button has the first alone) on a
// see-through ground, drawn for the screen's scale.
QPixmap PageBitmap(int bitmapId, int frames = 4);

// The picture beside a popup display choice of the Multi-Column page: the order in which the items
// of a popup fill its columns (`display` 0, horizontal) or its rows (1, vertical).
QPixmap ColumnOrderPicture(int display);

// The picture beside a scrolling choice of the Auto Scrolling General page: a popup cut off by the
// window with its two scroll arrows, at its left and right (`vertical` false) or top and bottom.
QPixmap ScrollingPicture(bool vertical);

}  // namespace ob
