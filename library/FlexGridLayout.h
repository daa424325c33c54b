#pragma once

#include "controls/IntRect.h"

namespace ob {

// The arithmetic of the gallery grid: equal cells left to right, top to bottom, scrolled by rows.
// All integer arithmetic, as the grid has always laid itself out.
struct FlexGridLayout {
  int clientWidth = 0, clientHeight = 0;
  int cellWidth = 32, cellHeight = 32;
  int spaceX = 0, spaceY = 0;
  int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  int count = 0;
  int scrollRow = 0;

  // At least 1, also when the client is narrower than one cell.
  int Columns() const;
  int VisibleRows() const;
  int Rows() const;
  // The last scroll position (rows - 1, at least 0).
  int MaxScroll() const;
  IntRect ItemRect(int index) const;
  // The cell under the point; -1 for empty space, also the spacing between cells.
  int HitTest(int x, int y) const;
  int IndexAt(int row, int column) const;
  // The scroll position that brings the cell into view (rows counted away from zero upwards and
  // rounded up downwards); the current one when it is in view.
  int ScrollToShow(int index) const;
  int Clamp(int row) const;
};

}  // namespace ob
