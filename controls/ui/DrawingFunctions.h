#pragma once

// Drawing helpers shared by the own controls: bitmaps stretched, tiled, drawn with a key colour
// left out or embossed as disabled, the task pane's panel frame and a two-colour gradient. Colours
// are colour references (red in the low byte); "bitmaps" are pixmaps, drawn for the screen's scale
// (a pixmap of scale 2 holds two pixels per unit each way): positions and sizes, source parts
// included, are in units, never in the pixmap's own pixels.

#include "controls/ColorFunctions.h"
#include "controls/DibSurface.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace ob {

inline QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline ColorRef FromQColor(const QColor& c) { return MakeColorRef(c.red(), c.green(), c.blue()); }

// The size of a bitmap in units (its pixels divided by its scale).
QSize UnitSize(const QPixmap& bitmap);
// The scale small pictures drawn in code are made for: the highest of the screens'.
qreal PictureScale();
// An empty bitmap of that size in units, at the pictures' scale, filled with the colour (transparent
// when none is given); paint it in units.
QPixmap MakeBitmap(int width, int height, const QColor& fill = Qt::transparent);

// The source rectangle of the bitmap stretched into the destination rectangle.
void StretchBitmap(QPainter& dc, int x, int y, int width, int height, const QPixmap& bitmap, int sx, int sy, int sw,
                   int sh);
// The rectangle filled with copies of the source part (sw x sh at sx, sy): side by side and
// stretched to the full height when horizontal, else downwards and stretched to the full width;
// the rest comes from the source's left (top) part. Nothing for a source of no width or height.
void TileBitmap(int sourceHeight, int sourceWidth, QPainter& dc, int x, int y, int width, int height,
                const QPixmap& bitmap, int sx, int sy, bool horizontal);
// The bitmap part drawn with every pixel of the transparent colour left out.
void DrawTransparentBitmap(int sx, QPainter& dc, int x, int y, int width, int height, const QPixmap& bitmap, int sy,
                           ColorRef transparent);
// A horizontal or vertical line one unit wide, both ends included, covering whole units: at a
// screen scale of 2 a pen's line of one unit would straddle two units by half.
void UnitLine(QPainter& dc, int x1, int y1, int x2, int y2, const QColor& color);
// The task pane's frame: mode 0 frame and fill, 1 frame only, 2 (or more) fill only.
void DrawPanelFrame(QPainter& dc, const QRect& rect, int mode);
// The bitmap part as an engraved shape: its dark pixels in BrightenColor(colour) one pixel right
// and down, then in the button-shadow colour in place.
void DrawDisabledBitmap(int height, QPainter& dc, int x, int y, int width, const QPixmap& bitmap, int sx, int sy,
                        ColorRef color);
// A gradient from `nearColor` at the left (or top) edge to `farColor` at the right (bottom) edge, in
// bands 2 pixels wide.
void FillGradient(ColorRef farColor, const QRect& rect, QPainter& dc, ColorRef nearColor, bool horizontal);

// The picture of a surface (rows turned the right way up), shared with no one.
QImage DibToImage(const CDibSurface& surface);

// Panel frame colours.
inline constexpr ColorRef kPanelOuterLine = MakeColorRef(0x50, 0x7E, 0xB2);
inline constexpr ColorRef kPanelFill = MakeColorRef(0xC7, 0xD3, 0xEA);

}  // namespace ob
