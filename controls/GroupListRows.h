#pragma once

#include "controls/IntRect.h"

namespace ob {

// Row arithmetic of the group list: rows of a fixed height and spacing inside the inner window,
// scrolled by whole rows.
struct GroupListRows {
  int marginLeft = 3, marginTop = 3, marginRight = 3, marginBottom = 3;
  int spacing = 3;
  int rowHeight = 40;

  // The row's rectangle in the inner window with the first visible row `scrollRow`.
  IntRect RowRect(int row, const IntRect& client, int scrollRow) const;
  // (bottom margin - top margin + client height - 1) / (spacing + row height) + 1, at least 0.
  int VisibleRowCount(int clientHeight) const;
  // The first row whose rectangle holds the point, or -1.
  int RowAt(IntPoint p, int count, const IntRect& client, int scrollRow) const;
};

// Scroll codes of a vertical scroll bar.
enum class ScrollCode { LineUp = 0, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };

// The new position for a scroll code, held between 0 and the maximum.
int ScrollPositionAfter(ScrollCode code, int position, int maximum, int page, int thumb);

}  // namespace ob
