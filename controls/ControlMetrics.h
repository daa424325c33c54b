#pragma once

#include "controls/ColorFunctions.h"
#include "controls/IntRect.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

// One copy of a tiled picture: the source part drawn and where it goes.
struct TilePiece {
  IntRect source;
  IntRect target;
  bool operator==(const TilePiece&) const = default;
};
// How a rectangle is tiled with the source part (sx, sy, sw, sh): full copies side by side (or
// downwards), each stretched across the other direction, then the rest from the source's left (or
// top) part. A source of no width or height gives nothing.
std::vector<TilePiece> TilePieces(int sourceHeight, int sourceWidth, int x, int y, int width, int height, int sx,
                                  int sy, bool horizontal);

// One band of a two-colour gradient: its offset from the near edge and its colour.
struct GradientBand {
  int offset = 0;
  ColorRef color = 0;
};
// Bands 2 pixels wide at offsets 0, 2 ... up to length - 2, each near + (far - near) x k / L
// rounded, L = length - 2; none when L is below 0. The whole rectangle is first filled with `far`.
std::vector<GradientBand> GradientBands(ColorRef nearColor, ColorRef farColor, int length);

// The folder shown under the folder tree: cut to 35 characters and "..." when longer.
std::string ShortenFolderText(std::string_view path);

// An image fitted into an area keeping its aspect ratio (never enlarged), centred.
IntRect FitImageRect(int imageWidth, int imageHeight, const IntRect& area);

// The popup slider's value for a slider position: modes 2 and 3 turn it upside down so that the top
// of a vertical slider is the maximum.
int SliderValueFromPosition(int position, int minimum, int maximum, int mode);
int SliderPositionFromValue(int value, int minimum, int maximum, int mode);

// Where a popup goes under (or above) a control: its left edge 1 pixel left of the control, its top
// at the control's bottom; above the control when `mayFlip` and the space below is too small; then
// moved onto the screen.
IntRect PlacePopupUnder(const IntRect& control, int popupWidth, int popupHeight, const IntRect& screen, bool mayFlip);
// Moves the rectangle onto the screen (the left or top edge wins when it does not fit).
IntRect ClampToScreen(IntRect r, const IntRect& screen);

// The four-side border button: side length made odd, and its triangles.
int FourFocusSide(int width, int height);
struct FourFocusShape {
  std::array<std::array<IntPoint, 3>, 4> hit;    // 0 top, 1 bottom, 2 left, 3 right
  std::array<std::array<IntPoint, 3>, 4> paint;  // smaller triangles, also the outline points
};
FourFocusShape FourFocusTriangles(int side);
// The side whose hit triangle holds the point, or -1.
int FourFocusSideAt(const FourFocusShape& shape, IntPoint p);

// A font height for a point size on a screen of `dpi` pixels per inch: -round(points x dpi / 72).
int FontHeightForPoints(int points, int dpi);

// The hover button's visual state: 1 normal, 2 hot, 3 pressed.
int HoverVisualState(bool inside, bool held, bool checked);

// Which frame of an image button's strip shows in a visual state (1 normal, 2 hot, 3 pressed).
int ImageButtonFrame(int visualState, int frameCount);

}  // namespace ob
