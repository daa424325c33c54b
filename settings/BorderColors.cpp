/*
 * Turns side colours into hex text and joins them into the shortest shorthand, which is either
 * stored in a value or returned for a pick.
 */
#include "settings/BorderColors.h"

#include <cstdio>

namespace ob {

std::string ColorRefToHex(ColorRef color) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(color), GreenOf(color), BlueOf(color));
  return text;
}

std::string BorderColorsToCssText(ColorRef top, ColorRef right, ColorRef bottom, ColorRef left) {
  const std::string t = ColorRefToHex(top), r = ColorRefToHex(right), b = ColorRefToHex(bottom),
                    l = ColorRefToHex(left);
  if (t == r && r == b && b == l) return t;
  // Left is settled first: CSS takes a missing left from the right and a missing bottom from the
  // top.
  if (r != l) return t + ' ' + r + ' ' + b + ' ' + l;
  if (t == b) return t + ' ' + r;
  return t + ' ' + r + ' ' + b;
}

void BorderColorsToCss(ColorRef top, ColorRef right, ColorRef bottom, ColorRef left, BorderColorValue& target) {
  target.SetValue(BorderColorsToCssText(top, right, bottom, left));
}

std::string PickedBorderColor(bool synchronize, const ColorRef sides[4], int focusedSide) {
  if (synchronize)
    return focusedSide >= 0 && focusedSide < 4 ? ColorRefToHex(sides[focusedSide]) : std::string("#FFFFFF");
  // The button's order is top, bottom, left, right, so indexes 0, 3, 1, 2 give the CSS order.
  return BorderColorsToCssText(sides[0], sides[3], sides[1], sides[2]);
}

}  // namespace ob
