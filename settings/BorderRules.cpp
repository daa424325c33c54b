/*
 * Looks up a border style's width; an out-of-range style gives 1.
 */
#include "settings/BorderRules.h"

namespace ob {

int BorderStyleDefaultWidth(int style) {
  static const int widths[9] = {0, 1, 3, 1, 1, 2, 2, 1, 1};
  return style >= 0 && style < 9 ? widths[style] : 1;
}

}  // namespace ob
