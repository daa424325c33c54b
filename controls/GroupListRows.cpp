/*
 * Places fixed-height rows in a window and works out where a scroll command leads. RowAt tests
 * points against the rectangles from RowRect, so a point in a margin or in the spacing between
 * rows hits nothing. ScrollPositionAfter is independent of the row sizes and works on plain
 * positions.
 */
#include "controls/GroupListRows.h"

#include <algorithm>

namespace ob {

IntRect GroupListRows::RowRect(int row, const IntRect& client, int scrollRow) const {
  IntRect r{client.left + marginLeft, client.top + marginTop, client.right - marginRight, 0};
  // Rows above scrollRow get a negative offset. With the defaults and a client top of 0, row 2 at
  // scrollRow 1 spans 46 to 86.
  r.top = r.top + (row - scrollRow) * (rowHeight + spacing);
  r.bottom = r.top + rowHeight;
  return r;
}

int GroupListRows::VisibleRowCount(int clientHeight) const {
  // Counts a partly visible last row: with the defaults, height 100 gives 99 / 43 + 1 = 3.
  const int n = (marginBottom - marginTop + clientHeight - 1) / (spacing + rowHeight) + 1;
  return std::max(n, 0);
}

int GroupListRows::RowAt(IntPoint p, int count, const IntRect& client, int scrollRow) const {
  for (int i = 0; i < count; ++i) {
    if (RowRect(i, client, scrollRow).contains(p)) return i;
  }
  return -1;
}

int ScrollPositionAfter(ScrollCode code, int p, int maximum, int page, int thumb) {
  int np = p;
  switch (code) {
    case ScrollCode::LineUp: np = p - std::min(p, 1); break;
    // The step shrinks near the end, so at the maximum it is 0.
    case ScrollCode::LineDown: np = p + std::min(maximum - p, 1); break;
    case ScrollCode::PageUp: np = p - std::min(p, page); break;
    case ScrollCode::PageDown: np = p + std::min(maximum - p, page); break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: np = thumb; break;
    case ScrollCode::Top: np = 0; break;
    case ScrollCode::Bottom: np = maximum; break;
    // Returns the position as it came in, without the clamp below.
    case ScrollCode::EndScroll: return p;
  }
  return std::clamp(np, 0, std::max(maximum, 0));
}

}  // namespace ob
