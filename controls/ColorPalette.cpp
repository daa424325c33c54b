/*
 * Holds the swatch colours and does the arithmetic that ties pixels in the colour popup to cells,
 * opacity, hue, saturation and value. The constructor fills the fixed rows once, while the custom
 * rows mirror the profile: a new colour is written there first and then the whole set is loaded
 * back. The position functions work in integers and come in pairs, from pixel to value and back,
 * with the ends handled apart.
 */
#include "controls/ColorPalette.h"

#include "platform/Profile.h"

#include <cstdio>

namespace ob {

ColorPalette::ColorPalette() {
  for (int r = 0; r < 12; ++r) {
    for (int c = 1; c < kPaletteColumns; ++c) {
      // Red takes three steps across the columns and three more in rows 6 to 11; green runs within
      // each block of six columns, blue down the rows. Row 7, column 8 gives 204, 51, 51.
      cells_[r][c] = MakeColorRef(0x33 * ((c - 1) / 6 + 3 * (r / 6)), 0x33 * ((c - 1) % 6), 0x33 * (r % 6));
    }
  }
  for (int r = 0; r < 6; ++r) cells_[r][0] = MakeColorRef(0x33 * r, 0x33 * r, 0x33 * r);
  const ColorRef pure[6] = {MakeColorRef(255, 0, 0),   MakeColorRef(0, 255, 0),   MakeColorRef(0, 0, 255),
                            MakeColorRef(255, 255, 0), MakeColorRef(0, 255, 255), MakeColorRef(255, 0, 255)};
  for (int r = 6; r < 12; ++r) cells_[r][0] = pure[r - 6];
  for (auto& cell : cells_[kPaletteSeparatorRow]) cell = -1;
  for (int i = 0; i < kCustomColorCount; ++i) setCustom(i, -1);
}

void ColorPalette::setCustom(int index, ColorRef color) {
  if (index < 0 || index >= kCustomColorCount) return;
  cells_[13 + index / kPaletteColumns][index % kPaletteColumns] = color == -1 ? MakeColorRef(255, 255, 255) : color;
}

SwatchCell ColorPalette::Find(ColorRef color) const {
  SwatchCell found;
  if (color == -1) return found;
  for (int r = 0; r < kPaletteRows; ++r) {
    if (r == kPaletteSeparatorRow) continue;
    for (int c = 0; c < kPaletteColumns; ++c) {
      if (cells_[r][c] == color) {
        found = {c, r};
        // Leaves only the column loop, so a match in a later row still replaces this one.
        break;
      }
    }
  }
  return found;
}

ColorPalette& ColorPalette::Shared() {
  static ColorPalette palette;
  return palette;
}

std::string CustomColorKey(int index) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Color #%d", index);
  return buf;
}

void LoadColorSwatches(ColorPalette& palette) {
  for (int i = 0; i < kCustomColorCount; ++i) {
    palette.setCustom(i, GetProfileInt(kColorSwatchSection, CustomColorKey(i), -1));
  }
}

void AddCustomColor(ColorRef color, ColorPalette& palette) {
  Profile& profile = Profile::Get();
  const int value = static_cast<int>(color);
  for (int i = 0; i < kCustomColorCount; ++i) {
    if (!profile.Has(kColorSwatchSection, CustomColorKey(i))) {
      profile.WriteInt(kColorSwatchSection, CustomColorKey(i), value);
      LoadColorSwatches(palette);
      return;
    }
  }
  for (int i = 1; i < kCustomColorCount; ++i) {
    // Going upwards reads each value before the next round overwrites it.
    profile.WriteInt(kColorSwatchSection, CustomColorKey(i - 1), profile.GetInt(kColorSwatchSection, CustomColorKey(i), -1));
  }
  profile.WriteInt(kColorSwatchSection, CustomColorKey(kCustomColorCount - 1), value);
  LoadColorSwatches(palette);
}

SwatchCell SwatchCellAt(int x, int y, int clientWidth, int clientHeight) {
  const int w = clientWidth / kPaletteColumns;
  const int h = clientHeight / kPaletteRows;
  if (w <= 0 || h <= 0) return {};
  // The division can leave spare pixels at the edge: at width 200 a cell is 10 wide, so x = 195
  // gives column 19, which is clamped to 18 below.
  int c = x / w, r = y / h;
  if (x < 0) c = 0;
  if (y < 0) r = 0;
  if (c >= kPaletteColumns) c = kPaletteColumns - 1;
  if (r >= kPaletteRows) r = kPaletteRows - 1;
  if (r == kPaletteSeparatorRow) return {};
  return {c, r};
}

int OpacityToPercent(int opacity) {
  const int product = opacity * 100;
  // A whole percent survives the trip to opacity and back: 50 becomes 127, and 12700 / 255 is 49
  // with 205 left over, which rounds up to 50.
  return product / 255 + (product % 255 >= 128 ? 1 : 0);
}

int PercentToOpacity(int percent) { return percent * 255 / 100; }

int HueAtPosition(int position, int length) {
  if (position < 0) position = 0;
  // A length of 0 also ends here, which keeps the divisor below above zero.
  if (position >= length) return 360;
  return position * 361 / (length + 1);
}

int HueMarkerPosition(int hue, int length) { return hue >= 360 ? length : hue * (length + 1) / 361; }

int SaturationAtX(int x, int width) {
  if (x < 0) x = 0;
  return 255 - (x >= width ? 255 : x * 256 / (width + 1));
}

int ValueAtY(int y, int height) {
  if (y < 0) y = 0;
  return 255 - (y >= height ? 255 : y * 256 / (height + 1));
}

// Both directions truncate: at width 100, x = 50 gives 129, which comes back as 49. Saturation 0
// is set apart because at width 300 the formula would stop at 299.
int FieldMarkerX(int saturation, int width) { return saturation == 0 ? width : (width + 1) * (255 - saturation) / 256; }
int FieldMarkerY(int value, int height) { return value == 0 ? height : (height + 1) * (255 - value) / 256; }

}  // namespace ob
