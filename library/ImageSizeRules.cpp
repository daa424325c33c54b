/*
 * Keeps two size fields in proportion and shrinks a picture to its box, by plain arithmetic on the
 * arguments.
 */
#include "library/ImageSizeRules.h"

#include <algorithm>
#include <cmath>

namespace ob {
namespace {

int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

SizeEdit EditDerivedSize(bool widthField, int typed, int other, int sourceWidth, int sourceHeight, bool constrain) {
  SizeEdit r;
  int& own = widthField ? r.width : r.height;
  int& follow = widthField ? r.height : r.width;
  own = typed;
  follow = other;
  if (typed < kDerivedSizeMin || typed > kDerivedSizeMax) {
    own = typed < kDerivedSizeMin ? kDerivedSizeMin : kDerivedSizeMax;
    r.clamped = true;
    return r;
  }
  if (!constrain || sourceWidth <= 0 || sourceHeight <= 0) return r;
  const double ratio = widthField ? double(sourceHeight) / sourceWidth : double(sourceWidth) / sourceHeight;
  follow = RoundHalfUp(typed * ratio);
  if (follow < 1) follow = 1;
  if (follow > kDerivedSizeMax) {
    follow = kDerivedSizeMax;
    // The typed side gives way when the other passes the limit: a width of 1000 for a 100 x 300
    // source asks for a height of 3000, so the height becomes 2000 and the width 667.
    own = RoundHalfUp(kDerivedSizeMax / ratio);
    if (own < 1) own = 1;
  }
  return r;
}

void FitInto(int& width, int& height, int boxWidth, int boxHeight) {
  if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return;
  if (width <= boxWidth && height <= boxHeight) return;
  // The tighter side sets the scale: 300 x 200 in a box of 150 x 150 takes 0.5, not 0.75, and
  // becomes 150 x 100.
  const double scale = std::min(double(boxWidth) / width, double(boxHeight) / height);
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
}

}  // namespace ob
