#pragma once

#include "controls/ColorFunctions.h"
#include "model/ColorValue.h"

#include <string>

namespace ob {

// "#RRGGBB" of a colour, upper-case digits.
std::string ColorRefToHex(ColorRef color);

// Writes four side colours as the shortest CSS border-color shorthand: one value when all sides are
// equal, four (top right bottom left) when right and left differ, two (top right) when right equals
// left and top equals bottom, else three (top right bottom).
void BorderColorsToCss(ColorRef top, ColorRef right, ColorRef bottom, ColorRef left, BorderColorValue& target);
std::string BorderColorsToCssText(ColorRef top, ColorRef right, ColorRef bottom, ColorRef left);

// The border colour a pick on the four-side button gives one record. Button sides: 0 top, 1 bottom,
// 2 left, 3 right. With synchronize on: the focused side's colour alone (white when no side has
// the focus); otherwise the four sides as the shortest shorthand.
std::string PickedBorderColor(bool synchronize, const ColorRef sides[4], int focusedSide);

}  // namespace ob
