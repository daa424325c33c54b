#pragma once

#include <string>
#include <string_view>

namespace ob {

// A colour as the controls pass it: red in the low byte, then green, then blue; -1 for none.
using ColorRef = long;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
  return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

struct RgbTriple {
  int red = 0, green = 0, blue = 0;  // 0..255
  bool operator==(const RgbTriple&) const = default;
};

struct HsvTriple {
  int hue = 0;         // 0..359 degrees
  int saturation = 0;  // 0..255
  int value = 0;       // 0..255
  bool operator==(const HsvTriple&) const = default;
};

// True when the text is not empty and every character is a letter or a digit (ASCII or Latin-1
// letters of Windows-1252).
bool IsAlphanumericText(std::string_view text);
// True when the text is not empty and holds none of " * / : < > ? \ |.
bool IsValidNameText(std::string_view text);

// Each of red, green and blue times 1.08, 1.25 or 0.8; above 255 stays 255, fractions dropped.
ColorRef LightenColor(ColorRef color);
ColorRef BrightenColor(ColorRef color);
ColorRef DarkenColor(ColorRef color);

RgbTriple HsvToRgb(const HsvTriple& hsv);
HsvTriple RgbToHsv(const RgbTriple& rgb);

// "#rrggbb" in lower-case digits.
std::string ColorToHtml(ColorRef color);
// "#rrggbb" or "rrggbb"; short texts are padded with 0 digits at the end; a pair that is no
// hexadecimal number reads as 0; an empty text is black.
ColorRef HtmlToColor(std::string_view text);

}  // namespace ob
