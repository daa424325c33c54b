#pragma once

#include <deque>
#include <functional>
#include <vector>

// The rows of the scrolling-type list of the Arrow, Background and Border pages: which scrolling
// types the selection has (0 horizontal, 1 vertical) and the one the page shows.
namespace ob {

class ScrollSettings;

inline constexpr int kScrollHorizontal = 0;
inline constexpr int kScrollVertical = 1;

// The type last chosen on any of the three pages, so that they keep showing the same one.
int CurrentScrollType();
void SetCurrentScrollType(int type);

class ScrollTypeList {
 public:
  // Told the new current row whenever it changes (also while the list rebuilds).
  using Listener = std::function<void(int row)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int RowType(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  // String id of the row's text: "Horz scrolling" for type 0, "Vert scrolling" otherwise.
  unsigned RowTextId(int row) const { return TypeTextId(RowType(row)); }
  static unsigned TypeTextId(int type) { return type == kScrollHorizontal ? 51064 : 51065; }
  int CurrentRow() const { return current_; }
  // The type of the current row; vertical for anything but horizontal, and -1 with no row.
  int CurrentType() const;

  // A negative position appends; a current row at or after the position moves down with it.
  void InsertRow(int type, int position);
  void DeleteAllRows();
  // Makes the row current (a row outside the list is refused) and tells the listeners.
  void SetCurrentRow(int row);
  // One row per scrolling type the selection has, the current one of CurrentScrollType; the first
  // row when that type is not there. With no rows no row is current.
  void Rebuild(bool hasHorizontal, bool hasVertical);

 private:
  std::deque<int> rows_;
  int current_ = -1;
  std::vector<Listener> listeners_;
};

// The two mouse states of a scroll bar style, out (0) and over (1): Apply to Mouse Over / Out
// copies one state's background (colour, transparency, image, tiling) or border (colour and
// synchronisation; style and width are shared) into the other.
void CopyScrollBackgroundState(ScrollSettings& block, int toState);
void CopyScrollBorderState(ScrollSettings& block, int toState);

// Undo labels of the style pages by the shown type.
unsigned ScrollArrowLabel(int type);
unsigned ScrollBackgroundColorLabel(int type);
unsigned ScrollBackgroundImageLabel(int type);
unsigned ScrollBorderLabel(int type);

}  // namespace ob
