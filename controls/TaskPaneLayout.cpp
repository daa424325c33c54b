/*
 * Computes where the groups, captions and item cells of a task pane lie, and where a point, key or
 * wheel turn leads. No positions are stored: rectangles are worked out anew from the group shapes
 * and the scroll offset, with GroupHeight feeding CaptionRect, on which the others build. HitTest
 * searches those rectangles, MoveFocus works on indexes alone, and WheelScroll and ScrollForFocus
 * return a new offset.
 */
#include "controls/TaskPaneLayout.h"

#include <algorithm>

namespace ob {

int TaskPaneLayout::GroupHeight(const TaskPaneGroupShape& group) {
  int h = group.captionHeight + group.bottomBandHeight;
  if (group.expanded) {
    // Only the even items, those of the left column, add to the height. Items of 20, 30 and 25 add
    // 20 + 25, so with the default caption and band the group is 26 + 16 + 45 = 87 high.
    for (std::size_t k = 0; k < group.itemHeights.size(); k += 2) h += group.itemHeights[k];
  }
  return h;
}

int TaskPaneLayout::ContentHeight(const std::vector<TaskPaneGroupShape>& groups) const {
  int h = marginTop + marginBottom;
  // Spacing lies only between groups; without the check an empty pane would lose one spacing from
  // its margins.
  if (!groups.empty()) h += (static_cast<int>(groups.size()) - 1) * groupSpacing;
  for (const auto& g : groups) h += GroupHeight(g);
  return h;
}

IntRect TaskPaneLayout::CaptionRect(const std::vector<TaskPaneGroupShape>& groups, int g, const IntRect& client,
                                    int scroll) const {
  int top = marginTop - scroll;
  // Each group above adds its height and one gap: below a collapsed default group the next caption
  // starts at 8 + 42 + 13 = 63 when not scrolled.
  for (int i = 0; i < g; ++i) top += GroupHeight(groups[i]) + groupSpacing;
  return {client.left + marginLeft, top, client.right - marginRight, top + groups[g].captionHeight};
}

IntRect TaskPaneLayout::GroupRect(const std::vector<TaskPaneGroupShape>& groups, int g, const IntRect& client,
                                  int scroll) const {
  IntRect r = CaptionRect(groups, g, client, scroll);
  r.bottom = r.top + GroupHeight(groups[g]);
  return r;
}

IntRect TaskPaneLayout::ItemsArea(const std::vector<TaskPaneGroupShape>& groups, int g, const IntRect& client,
                                  int scroll) const {
  IntRect r = GroupRect(groups, g, client, scroll);
  r.top += groups[g].captionHeight;
  r.bottom -= groups[g].bottomBandHeight;
  if (!groups[g].expanded) r.bottom = r.top;
  return r;
}

IntRect TaskPaneLayout::BottomBand(const std::vector<TaskPaneGroupShape>& groups, int g, const IntRect& client,
                                   int scroll) const {
  IntRect r = GroupRect(groups, g, client, scroll);
  r.top = r.bottom - groups[g].bottomBandHeight;
  return r;
}

IntRect TaskPaneLayout::CellRect(const std::vector<TaskPaneGroupShape>& groups, int g, int k, const IntRect& client,
                                 int scroll, int rightEdgeWidth) const {
  const IntRect caption = CaptionRect(groups, g, client, scroll);
  const auto& heights = groups[g].itemHeights;
  // No item at that position: an empty cell under the caption.
  if (k < 0 || k >= static_cast<int>(heights.size())) return {caption.left, caption.bottom, caption.left, caption.bottom};
  const int l = caption.left + 2;
  // With a caption from 8 to 208 and an edge of 10, l is 10 and w is 188, so a left cell spans
  // 10..94 and a right cell 94..198.
  const int w = caption.right - rightEdgeWidth - l;
  IntRect cell;
  if (k % 2 == 0) {
    cell.left = l;
    cell.right = w / 2;
  } else {
    cell.left = w / 2;
    cell.right = caption.right - rightEdgeWidth;
  }
  cell.top = caption.bottom;
  for (int i = 0; i < k / 2 && i < static_cast<int>(heights.size()); ++i) cell.top += heights[i];
  cell.bottom = cell.top + heights[k];
  return cell;
}

TaskPanePos TaskPaneLayout::HitTest(const std::vector<TaskPaneGroupShape>& groups, IntPoint p, const IntRect& client,
                                    int scroll, int captionHotWidth, int rightEdgeWidth,
                                    const std::vector<IntRect>& chevronRects) const {
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    const IntRect caption = CaptionRect(groups, g, client, scroll);
    const IntRect hotPart{caption.left, caption.top, caption.left + captionHotWidth, caption.bottom};
    // The list may be shorter than the groups; a group without an entry has no chevron to hit.
    const bool onChevron = g < static_cast<int>(chevronRects.size()) && chevronRects[g].contains(p);
    // Tested before the group's cells, so the caption wins. A point right of the hot part and off
    // the chevron goes on to the cells.
    if (IsVisible(caption, client) && (hotPart.contains(p) || onChevron)) return {g, -1};
    if (groups[g].expanded) {
      for (int k = 0; k < static_cast<int>(groups[g].itemHeights.size()); ++k) {
        if (CellRect(groups, g, k, client, scroll, rightEdgeWidth).contains(p)) return {g, k};
      }
    }
  }
  return {};
}

TaskPanePos TaskPaneLayout::MoveFocus(const std::vector<TaskPaneGroupShape>& groups, TaskPanePos focus,
                                      TaskPaneKey key) {
  const int n = static_cast<int>(groups.size());
  auto count = [&](int g) { return static_cast<int>(groups[g].itemHeights.size()); };
  if (key == TaskPaneKey::Down) {
    if (focus.group < 0) {
      for (int g = 0; g < n; ++g) {
        if (count(g) > 0) return {g, 0};
      }
      return focus;
    }
    if (focus.item + 1 < count(focus.group)) return {focus.group, focus.item + 1};
    for (int g = focus.group + 1; g < n; ++g) {
      if (count(g) > 0) return {g, 0};
    }
    return focus;
  }
  if (key == TaskPaneKey::Up) {
    if (focus.group < 0) return focus;
    // The cap pulls an index past the end back to the last item: item 7 in a group of 3 gives 2.
    if (focus.item > 0) return {focus.group, std::min(focus.item, count(focus.group)) - 1};
    for (int g = focus.group - 1; g >= 0; --g) {
      if (count(g) > 0) return {g, count(g) - 1};
    }
    return focus;
  }
  return focus;
}

int TaskPaneLayout::WheelScroll(int position, int delta, int maxScroll) {
  // The division drops part notches: a delta of 60 moves nothing, and -240 adds 120 pixels to the
  // position.
  const int notches = delta / 120;
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds in
  // order.
  return std::clamp(position - notches * 60, 0, std::max(maxScroll, 0));
}

int TaskPaneLayout::ScrollForFocus(int position, const IntRect& cell, const IntRect& client, bool firstOfGroup,
                                   int maxScroll) {
  if (client.containsRect(cell)) return position;
  const int step = firstOfGroup ? client.height() : 20;
  // A cell that starts above the window scrolls up, any other one down, by one step per call.
  const bool down = cell.top >= client.top;
  return std::clamp(down ? position + step : position - step, 0, std::max(maxScroll, 0));
}

}  // namespace ob
