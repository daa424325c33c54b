#pragma once

#include <QImage>

#include <string>

class QPainter;

namespace ob {

// Draws an image into the rectangle left..right x top..bottom: columns of tiles from the left edge
// when tileHorizontally is 1 (else one column), rows from the top when tileVertically is 1 (else one
// row), the last ones cut at the rectangle's edge. An image larger than the rectangle is first
// fitted into it (keeping its proportions, the free area left transparent).
void DrawImageTiled(const QImage& image, QPainter& dc, int left, int top, int right, int bottom, int tileVertically,
                    int tileHorizontally);

// The 120 x 30 preview of an item background: the left cap squeezed into x 0..15, the right cap into
// x 105..120 (both down to the taller of the two, at most 30 pixels), the middle picture tiled in
// between. Missing pictures are left out; white shows as transparent.
QImage ComposeBackgroundPreview(const std::string& left, const std::string& middle, const std::string& right,
                                bool tileVertically, bool tileHorizontally);

}  // namespace ob
