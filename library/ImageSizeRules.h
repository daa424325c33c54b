#pragma once

namespace ob {

// The width and height fields of the image library, 1..2000, and the proportion rule that joins
// them while "Constrain Proportions" is on.
inline constexpr int kDerivedSizeMin = 1;
inline constexpr int kDerivedSizeMax = 2000;

struct SizeEdit {
  int width = 0;
  int height = 0;
  bool clamped = false;  // the typed value was out of range and was replaced (warning 143)
};

// The user typed `typed` into the width field (widthField) or the height field; `other` is the
// other field's value, sourceWidth x sourceHeight the picture's own size. An out-of-range value
// is replaced by the nearer bound and nothing else changes; otherwise, with constrain, the other
// side follows the source's proportions (rounded half up, at least 1), and when it would pass 2000
// it stays at 2000 and the typed side is recomputed from it.
SizeEdit EditDerivedSize(bool widthField, int typed, int other, int sourceWidth, int sourceHeight, bool constrain);

// The drawn size of a picture in a box: scaled down to fit keeping its proportions when larger
// (each side at least 1), unchanged otherwise.
void FitInto(int& width, int& height, int boxWidth, int boxHeight);

}  // namespace ob
