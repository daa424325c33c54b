/*
 * Keeps the scrolling types a page lists, the current row and the type shared between pages, and
 * copies style values between mouse states. Rebuild clears the rows, adds the types present and
 * picks the current one through SetCurrentRow, which tells the listeners. The list only reads the
 * shared type; storing a new choice takes a separate call to SetCurrentScrollType.
 */
#include "settings/ScrollTypeList.h"

#include "model/GlobalSettings.h"

namespace ob {

namespace {
int g_currentScrollType = kScrollHorizontal;
}

int CurrentScrollType() { return g_currentScrollType; }
// Any value but horizontal is stored as vertical, even the -1 that CurrentType gives without a
// row.
void SetCurrentScrollType(int type) { g_currentScrollType = type == kScrollHorizontal ? kScrollHorizontal : kScrollVertical; }

int ScrollTypeList::CurrentType() const {
  if (current_ < 0 || current_ >= RowCount()) return -1;
  return RowType(current_) == kScrollHorizontal ? kScrollHorizontal : kScrollVertical;
}

void ScrollTypeList::InsertRow(int type, int position) {
  if (position < 0 || position >= RowCount()) {
    rows_.push_back(type);
    return;
  }
  rows_.insert(rows_.begin() + position, type);
  // Keeps the same row current: inserting at 0 with row 1 current makes it 2. Listeners are not
  // told.
  if (current_ >= position) ++current_;
}

void ScrollTypeList::DeleteAllRows() {
  while (!rows_.empty()) {
    if (current_ >= 0) --current_;
    rows_.pop_front();
  }
  current_ = -1;
}

void ScrollTypeList::SetCurrentRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  // Set before the calls so that listeners already read the new row. They must not add listeners
  // meanwhile, as growing the vector would invalidate the loop.
  current_ = row;
  for (const Listener& l : listeners_) l(row);
}

// With both types present and vertical shared, only row 1 is made current. With horizontal alone,
// nothing matches and the last line falls back to row 0.
void ScrollTypeList::Rebuild(bool hasHorizontal, bool hasVertical) {
  DeleteAllRows();
  if (hasHorizontal) {
    InsertRow(kScrollHorizontal, -1);
    if (CurrentScrollType() == kScrollHorizontal && current_ != RowCount() - 1) SetCurrentRow(RowCount() - 1);
  }
  if (hasVertical) {
    InsertRow(kScrollVertical, -1);
    if (CurrentScrollType() == kScrollVertical && current_ != RowCount() - 1) SetCurrentRow(RowCount() - 1);
  }
  // A list without rows has no current row to make.
  if (current_ < 0 && RowCount() > 0) SetCurrentRow(0);
}

void CopyScrollBackgroundState(ScrollSettings& b, int toState) {
  // 1 copies out to over; any other value copies over to out.
  if (toState == 1) {
    b.bg_over_color = b.bg_out_color;
    b.bg_over_transparent = b.bg_out_transparent;
    b.bg_over_image = b.bg_out_image;
    b.bg_over_tile = b.bg_out_tile;
  } else {
    b.bg_out_color = b.bg_over_color;
    b.bg_out_transparent = b.bg_over_transparent;
    b.bg_out_image = b.bg_over_image;
    b.bg_out_tile = b.bg_over_tile;
  }
}

void CopyScrollBorderState(ScrollSettings& b, int toState) {
  if (toState == 1) {
    b.border_over_color = b.border_out_color;
    b.border_over_synchronize = b.border_out_synchronize;
  } else {
    b.border_out_color = b.border_over_color;
    b.border_out_synchronize = b.border_over_synchronize;
  }
}

unsigned ScrollArrowLabel(int type) { return type == kScrollHorizontal ? 60220 : 60230; }
unsigned ScrollBackgroundColorLabel(int type) { return type == kScrollHorizontal ? 60221 : 60231; }
unsigned ScrollBackgroundImageLabel(int type) { return type == kScrollHorizontal ? 60222 : 60232; }
unsigned ScrollBorderLabel(int type) { return type == kScrollHorizontal ? 60223 : 60233; }

}  // namespace ob
