#pragma once

#include "controls/ColorFunctions.h"

#include <array>
#include <string>

namespace ob {

// The colour popup's palette: 15 rows of 19 swatches. Rows 0 to 11 hold the greys, the six pure
// colours and the 216 web-safe colours; row 12 separates and is never picked; rows 13 and 14 hold
// the user's 38 custom colours.
inline constexpr int kPaletteColumns = 19;
inline constexpr int kPaletteRows = 15;
inline constexpr int kPaletteSeparatorRow = 12;
inline constexpr int kCustomColorCount = 38;

struct SwatchCell {
  int column = -1, row = -1;  // -1, -1: none
  bool valid() const { return column >= 0 && row >= 0; }
  bool operator==(const SwatchCell&) const = default;
};

class ColorPalette {
 public:
  ColorPalette();  // fixed rows filled, custom colours white

  ColorRef at(int column, int row) const { return cells_[row][column]; }
  // Custom colour `index` (0..37); -1 from the profile shows white.
  void setCustom(int index, ColorRef color);

  // The cell that shows the colour: the first cell of the last row holding it (so a custom colour
  // wins over the same fixed one); none for -1 or a colour not in the palette.
  SwatchCell Find(ColorRef color) const;

  // The process's palette.
  static ColorPalette& Shared();

 private:
  std::array<std::array<ColorRef, kPaletteColumns>, kPaletteRows> cells_{};
};

// The profile section of the custom colours and the name of value `index` ("Color #%d").
inline constexpr const char* kColorSwatchSection = "Color Swatch";
std::string CustomColorKey(int index);

// Reads the 38 custom colours from the profile into the palette (white for an absent value).
void LoadColorSwatches(ColorPalette& palette = ColorPalette::Shared());
// Writes the colour into the first absent value; when all 38 exist they move down one index, the
// oldest is dropped and the colour becomes index 37. Then the palette is read again.
void AddCustomColor(ColorRef color, ColorPalette& palette = ColorPalette::Shared());

// Swatch grid of a control of that client size: cell size (client / 19 and / 15) and the cell
// under a point, clamped into the grid; row 12 gives no cell.
SwatchCell SwatchCellAt(int x, int y, int clientWidth, int clientHeight);

// Opacity 0..255 shown in percent, rounded to the nearest (remainder of 128 or more rounds up).
int OpacityToPercent(int opacity);
// Percent 0..100 back to opacity, truncated (50 % gives 127).
int PercentToOpacity(int percent);

// The hue strip and the saturation-value field: pixel positions to values and back.
int HueAtPosition(int position, int length);               // 0..360, 360 only at the very end
int HueMarkerPosition(int hue, int length);
int SaturationAtX(int x, int width);                       // 255 only at the left edge
int ValueAtY(int y, int height);                           // 255 only at the top edge
int FieldMarkerX(int saturation, int width);
int FieldMarkerY(int value, int height);

}  // namespace ob
