/*
 * Measures the cap pictures of both mouse states and stores three maxima, each passed through its
 * field's Clamp first.
 */
#include "settings/BackgroundImageMaxima.h"

#include "model/ItemSettings.h"
#include "pgt/ImageSize.h"

#include <algorithm>

namespace ob {

void RecomputeBackgroundMaxima(ItemSettings& item) {
  ItemSettings::Background& b = item.background;
  int left = 0, right = 0, height = 0;
  // The maxima are independent: a left cap of 10x20 in one state and 14x18 in the other gives
  // width 14 and height 20.
  for (int state = 0; state < 2; ++state) {
    int w = 0, h = 0;
    if (!b.image_left(state).GetPath().empty() && GetImageSize(b.image_left(state).GetPath(), w, h)) {
      left = std::max(left, w);
      height = std::max(height, h);
    }
    if (!b.image_right(state).GetPath().empty() && GetImageSize(b.image_right(state).GetPath(), w, h)) {
      right = std::max(right, w);
      height = std::max(height, h);
    }
  }
  b.left_image_max_with.Set(b.left_image_max_with.Clamp(left));
  b.right_image_max_with.Set(b.right_image_max_with.Clamp(right));
  b.image_max_height.Set(b.image_max_height.Clamp(height));
}

}  // namespace ob
