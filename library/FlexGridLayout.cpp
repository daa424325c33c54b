/*
 * Works out where the equal cells of a scrolling grid lie, which cell a point hits and how far to
 * scroll to show one. Columns is the base: row counts, cell positions and hit tests rest on it, so
 * they agree on the order of the indexes. Nothing is stored; results come afresh from the public
 * fields, and scrollRow counts rows, not pixels.
 */
#include "library/FlexGridLayout.h"

#include <algorithm>

namespace ob {

int FlexGridLayout::Columns() const {
  const int step = std::max(1, cellWidth + spaceX);
  const int q = (clientWidth - marginLeft - marginRight - cellWidth) / step;
  // The first cell has no spacing before it, so it is counted apart: a client 100 wide with cells
  // of 32 and spacing 4 gives q = 68 / 36 = 1, thus 2 columns.
  const int columns = clientWidth > marginLeft ? 1 + q : q;
  return std::max(1, columns);
}

int FlexGridLayout::VisibleRows() const {
  const int step = std::max(1, cellHeight + spaceY);
  const int h = std::max(0, clientHeight - marginTop - marginBottom);
  return (h + step - 1) / step;
}

int FlexGridLayout::Rows() const {
  const int c = Columns();
  return (count + c - 1) / c;
}

int FlexGridLayout::MaxScroll() const { return std::max(0, Rows() - 1); }

int FlexGridLayout::Clamp(int row) const { return std::clamp(row, 0, MaxScroll()); }

IntRect FlexGridLayout::ItemRect(int index) const {
  if (index < 0) index = 0;
  const int c = Columns();
  IntRect r;
  r.left = marginLeft + (index % c) * (cellWidth + spaceX);
  r.top = marginTop + (cellHeight + spaceY) * (index / c - scrollRow);
  r.right = r.left + cellWidth;
  r.bottom = r.top + cellHeight;
  return r;
}

int FlexGridLayout::HitTest(int x, int y) const {
  const int stepY = std::max(1, cellHeight + spaceY), stepX = std::max(1, cellWidth + spaceX);
  if (y < marginTop || x < marginLeft) return -1;
  const int row = (y - marginTop) / stepY;
  const int column = (x - marginLeft) / stepX;
  if (column >= Columns()) return -1;
  const int index = column + (scrollRow + row) * Columns();
  if (index < 0 || index >= count) return -1;
  // The divisions above count the spacing as part of a cell, so the cell's rectangle has the last
  // word.
  return ItemRect(index).contains({x, y}) ? index : -1;
}

int FlexGridLayout::IndexAt(int row, int column) const {
  if (row < 0 || column < 0 || column >= Columns()) return -1;
  const int index = row * Columns() + column;
  return index < count ? index : -1;
}

int FlexGridLayout::ScrollToShow(int index) const {
  const IntRect r = ItemRect(index);
  const int step = std::max(1, cellHeight + spaceY);
  // Rounds up to whole rows: with a step of 36, a top of -72 gives 107 / 36 = 2 rows back.
  if (r.top < 0) return Clamp(scrollRow - (-r.top + step - 1) / step);
  if (r.bottom > clientHeight) return Clamp(scrollRow + (r.bottom - clientHeight + step - 1) / step);
  return scrollRow;
}

}  // namespace ob
