#pragma once

#include "controls/IntRect.h"

#include <utility>
#include <vector>

namespace ob {

// The shape of one group of the task pane as the layout needs it.
struct TaskPaneGroupShape {
  int captionHeight = 26;
  int bottomBandHeight = 16;
  bool expanded = true;
  std::vector<int> itemHeights;  // one per item, in order
};

// A focus or hot position: group and item indexes, -1 for none.
struct TaskPanePos {
  int group = -1, item = -1;
  bool operator==(const TaskPanePos&) const = default;
};

enum class TaskPaneKey { Left, Up, Right, Down };

// Geometry of the task pane: a column of groups, each a caption, an items area of two columns and a
// bottom band, scrolled vertically. All rectangles are client coordinates with the scroll position
// already subtracted.
class TaskPaneLayout {
 public:
  int marginLeft = 8, marginTop = 8, marginRight = 8, marginBottom = 8;
  int groupSpacing = 13;

  static int GroupHeight(const TaskPaneGroupShape& group);
  int ContentHeight(const std::vector<TaskPaneGroupShape>& groups) const;

  IntRect CaptionRect(const std::vector<TaskPaneGroupShape>& groups, int g, const IntRect& client, int scroll) const;
  // The whole group from its caption top to its bottom band's bottom.
  IntRect GroupRect(const std::vector<TaskPaneGroupShape>& groups, int g, const IntRect& client, int scroll) const;
  IntRect ItemsArea(const std::vector<TaskPaneGroupShape>& groups, int g, const IntRect& client, int scroll) const;
  IntRect BottomBand(const std::vector<TaskPaneGroupShape>& groups, int g, const IntRect& client, int scroll) const;
  // Item k in row k/2, even items on the left; `rightEdgeWidth` is the width of the items area's
  // right edge picture. The column boundary is the client x coordinate W/2. A position the group
  // does not hold gives an empty cell.
  IntRect CellRect(const std::vector<TaskPaneGroupShape>& groups, int g, int k, const IntRect& client, int scroll,
                   int rightEdgeWidth) const;
  // A caption counts as visible when its top is above the client bottom and its bottom below the
  // client top.
  static bool IsVisible(const IntRect& r, const IntRect& client) { return r.top < client.bottom && r.bottom > client.top; }

  // What lies under the point: a caption's hot part (the first `captionHotWidth` pixels) or its
  // chevron makes the group hot with no item; else the first item cell of an expanded group.
  TaskPanePos HitTest(const std::vector<TaskPaneGroupShape>& groups, IntPoint p, const IntRect& client, int scroll,
                      int captionHotWidth, int rightEdgeWidth, const std::vector<IntRect>& chevronRects) const;

  // The focus after an arrow key. Up and Down walk the items across groups, passing over groups
  // that hold no items; with no focus Down goes to the first item there is. Left and Right keep
  // the focus (they collapse and expand the group).
  static TaskPanePos MoveFocus(const std::vector<TaskPaneGroupShape>& groups, TaskPanePos focus, TaskPaneKey key);

  // The largest scroll position for content of that height in a window of that height.
  static int MaxScroll(int contentHeight, int pageHeight) { return contentHeight > pageHeight ? contentHeight - pageHeight : 0; }
  // Wheel: 60 pixels per whole notch of 120; up (positive) scrolls towards the top.
  static int WheelScroll(int position, int delta, int maxScroll);
  // After a key: the scroll position that brings the focus cell into the window (by a page when it
  // is its group's first item, else by a line of 20 pixels), or the position unchanged.
  static int ScrollForFocus(int position, const IntRect& cell, const IntRect& client, bool firstOfGroup, int maxScroll);
};

}  // namespace ob
