/*
 * Scales colors, converts them between RGB, HSV and HTML hex text, and checks whether text is
 * alphanumeric or usable as a name. The three shade functions share one per-component scaler. The
 * HSV pair works on whole numbers and truncates fractions, so a round trip may come back slightly
 * changed. Parsing HTML text never fails: missing or unreadable digits count as zero.
 */
#include "controls/ColorFunctions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/Encoding.h"

namespace ob {

namespace {

// The cap applies to each component alone: at 1.25, 200 becomes 250 but 220 stops at 255, so
// bright mixed colors can shift in hue. Zero stays zero.
int Scale(int component, double factor) { return std::min(255, static_cast<int>(component * factor)); }

ColorRef ScaleColor(ColorRef color, double factor) {
  return MakeColorRef(Scale(RedOf(color), factor), Scale(GreenOf(color), factor), Scale(BlueOf(color), factor));
}

bool IsLetterOrDigit(char32_t cp) {
  // Only ASCII reaches isalnum, whose argument must fit an unsigned char.
  if (cp < 0x80) return std::isalnum(static_cast<int>(cp)) != 0;
  // Letters of Windows-1252 above ASCII.
  switch (cp) {
    case 0x0192: case 0x0160: case 0x0152: case 0x017D: case 0x0161: case 0x0153: case 0x017E:
    case 0x0178: case 0x00AA: case 0x00B5: case 0x00BA:
      return true;
    default:
      break;
  }
  if (cp < 0xC0) return false;
  // 0xD7 and 0xF7 are the multiplication and division signs, the only non-letters in this range.
  if (cp <= 0xFF) return cp != 0xD7 && cp != 0xF7;
  // Beyond Latin-1: everything but the punctuation and symbol blocks.
  const bool symbol = (cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) ||
                      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF01 && cp <= 0xFF0F) ||
                      (cp >= 0xFF1A && cp <= 0xFF20) || (cp >= 0xFFF0 && cp <= 0xFFFF) ||
                      (cp >= 0x1F000 && cp <= 0x1FAFF);
  return !symbol;
}

int HexPair(std::string_view pair) {
  int value = 0;
  for (char c : pair) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      // One bad character zeroes the whole pair, including a digit already read: "1g" gives 0, not
      // 1.
      return 0;
    }
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

bool IsAlphanumericText(std::string_view text) {
  if (text.empty()) return false;
  const std::u16string wide = Utf8ToUtf16(text);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t cp = wide[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size()) {
      // Joins a surrogate pair into one code point and skips its second half: D83D DE00 becomes
      // 0x1F600, which the symbol ranges then reject.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[++i] - 0xDC00);
    }
    if (!IsLetterOrDigit(cp)) return false;
  }
  return true;
}

bool IsValidNameText(std::string_view text) {
  // These are the characters Windows forbids in file names.
  return !text.empty() && text.find_first_of("\"*/:<>?\\|") == std::string_view::npos;
}

ColorRef LightenColor(ColorRef color) { return ScaleColor(color, 1.08); }
ColorRef BrightenColor(ColorRef color) { return ScaleColor(color, 1.25); }
ColorRef DarkenColor(ColorRef color) { return ScaleColor(color, 0.8); }

RgbTriple HsvToRgb(const HsvTriple& hsv) {
  const double h = hsv.hue;
  const double v = hsv.value;
  // c is the spread between the largest and smallest component and m the smallest. Hue 30,
  // saturation 255, value 200 gives c = 200, m = 0 and the color (200, 100, 0).
  const double c = v * hsv.saturation / 255.0;
  const double m = v - c;
  double r, g, b;
  if (hsv.hue <= 60) {
    r = v, g = m + c * h / 60, b = m;
  } else if (hsv.hue < 120) {
    r = m + c * (2 - h / 60), g = v, b = m;
  } else if (hsv.hue < 180) {
    r = m, g = v, b = m + c * (h / 60 - 2);
  } else if (hsv.hue < 240) {
    r = m, g = m + c * (4 - h / 60), b = v;
  } else if (hsv.hue <= 300) {
    r = m + c * (h / 60 - 4), g = m, b = v;
  } else {
    r = v, g = m, b = m + c * (360 - h) / 60;
  }
  return {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
}

HsvTriple RgbToHsv(const RgbTriple& rgb) {
  const int hi = std::max({rgb.red, rgb.green, rgb.blue});
  const int lo = std::min({rgb.red, rgb.green, rgb.blue});
  HsvTriple hsv;
  hsv.value = hi;
  // Grays have no hue, and returning here also keeps the divisions by d and hi away from zero.
  if (hi == lo) return hsv;
  const double d = hi - lo;
  hsv.saturation = static_cast<int>(d / hi * 255);
  double h;
  if (rgb.red == hi) {
    h = (rgb.green - rgb.blue) / d;
  } else if (rgb.green == hi) {
    h = (rgb.blue - rgb.red) / d + 2;
  } else {
    h = (rgb.red - rgb.green) / d + 4;
  }
  h *= 60;
  // Red as the maximum with more blue than green gives a negative angle: (200, 0, 100) yields -30,
  // stored as 330.
  if (h < 0) h += 360;
  hsv.hue = static_cast<int>(h);
  if (hsv.hue >= 360) hsv.hue = 0;
  return hsv;
}

std::string ColorToHtml(ColorRef color) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
  return buf;
}

ColorRef HtmlToColor(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == '#') text.remove_prefix(1);
  std::string digits(text.substr(0, 6));
  // Short input is padded on the right, not expanded as CSS shorthand: "#ff8" is read as ff8000,
  // or (255, 128, 0).
  digits.resize(6, '0');
  return MakeColorRef(HexPair(std::string_view(digits).substr(0, 2)), HexPair(std::string_view(digits).substr(2, 2)),
                      HexPair(std::string_view(digits).substr(4, 2)));
}

}  // namespace ob
