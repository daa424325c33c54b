/*
 * Pins down the geometry of a pane of collapsible groups, with items in two columns, as plain
 * arithmetic on rectangles. Heights feed the caption and cell rectangles, hit testing turns a
 * point back into a group and item, and further functions move the focus and work out scroll
 * offsets. An item index of -1 stands for the group's caption, and a default position for nothing
 * at all.
 */
#include "controls/TaskPaneLayout.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

std::vector<TaskPaneGroupShape> Groups(std::initializer_list<int> itemCounts) {
  std::vector<TaskPaneGroupShape> g;
  for (int n : itemCounts) {
    TaskPaneGroupShape s;
    s.itemHeights.assign(n, 20);
    g.push_back(s);
  }
  return g;
}

TEST(TaskPaneLayoutTest, HeightsAndRectangles) {
  TaskPaneLayout l;
  EXPECT_EQ(l.ContentHeight({}), 16);
  auto g = Groups({3, 2});
  // Three items in two columns need two rows of 20, so 26 for the caption, 40 for the rows and 16
  // more make 82. Collapsing drops just the rows, which leaves 42.
  EXPECT_EQ(TaskPaneLayout::GroupHeight(g[0]), 26 + 40 + 16);  // rows 0 and 1
  g[1].expanded = false;
  EXPECT_EQ(TaskPaneLayout::GroupHeight(g[1]), 42);
  // The gap of 13 comes between groups, so two groups have one gap: 153 in all.
  EXPECT_EQ(l.ContentHeight(g), 16 + 13 + 82 + 42);
  const IntRect client{0, 0, 200, 300};
  // The scroll offset of 10 moves everything up: the second caption runs from 93 to 119.
  EXPECT_EQ(l.CaptionRect(g, 1, client, 10), (IntRect{8, 8 - 10 + 82 + 13, 192, 8 - 10 + 82 + 13 + 26}));
  // A collapsed group's band lies right under its caption.
  EXPECT_EQ(l.BottomBand(g, 1, client, 0).top, l.CaptionRect(g, 1, client, 0).bottom);
  // Cells: L = 10, W = 192 - 4 - 10 = 178, boundary at x 89.
  EXPECT_EQ(l.CellRect(g, 0, 0, client, 0, 4), (IntRect{10, 34, 89, 54}));
  EXPECT_EQ(l.CellRect(g, 0, 1, client, 0, 4), (IntRect{89, 34, 188, 54}));
  // Item 2 starts the second row, so it returns to the left column at 34 + 20 = 54.
  EXPECT_EQ(l.CellRect(g, 0, 2, client, 0, 4), (IntRect{10, 54, 89, 74}));
  // A position the group does not hold (a focus item its list lost) is an empty cell.
  for (int k : {-1, 3}) EXPECT_TRUE(l.CellRect(g, 0, k, client, 0, 4).isEmpty()) << k;
}

TEST(TaskPaneLayoutTest, HitTest) {
  TaskPaneLayout l;
  auto g = Groups({2});
  const IntRect client{0, 0, 200, 300};
  const std::vector<IntRect> chevrons{{170, 70, 181, 81}};
  EXPECT_EQ(l.HitTest(g, {20, 15}, client, 0, 97, 4, chevrons), (TaskPanePos{0, -1}));
  EXPECT_EQ(l.HitTest(g, {150, 15}, client, 0, 97, 4, chevrons), (TaskPanePos{}));  // right part of caption
  // The caption ends at y 34, so this hit comes from the chevron rectangle passed in.
  EXPECT_EQ(l.HitTest(g, {175, 75}, client, 0, 97, 4, chevrons), (TaskPanePos{0, -1}));
  // x 100 is right of the boundary at 89 and y 40 is within the first row, 34 to 54, hence item 1.
  EXPECT_EQ(l.HitTest(g, {100, 40}, client, 0, 97, 4, chevrons), (TaskPanePos{0, 1}));
  g[0].expanded = false;
  EXPECT_EQ(l.HitTest(g, {100, 40}, client, 0, 97, 4, chevrons), (TaskPanePos{}));
}

TEST(TaskPaneLayoutTest, ArrowKeysWalkItemsAndPassOverEmptyGroups) {
  auto g = Groups({2, 0, 1});
  using K = TaskPaneKey;
  EXPECT_EQ(TaskPaneLayout::MoveFocus(g, {}, K::Down), (TaskPanePos{0, 0}));
  EXPECT_EQ(TaskPaneLayout::MoveFocus(g, {}, K::Up), (TaskPanePos{}));
  // Group 1 is empty, so Down goes from the last item of group 0 straight to group 2. At either
  // end of the list the focus stays put instead of wrapping round.
  EXPECT_EQ(TaskPaneLayout::MoveFocus(g, {0, 1}, K::Down), (TaskPanePos{2, 0}));
  EXPECT_EQ(TaskPaneLayout::MoveFocus(g, {2, 0}, K::Up), (TaskPanePos{0, 1}));
  EXPECT_EQ(TaskPaneLayout::MoveFocus(g, {2, 0}, K::Down), (TaskPanePos{2, 0}));
  EXPECT_EQ(TaskPaneLayout::MoveFocus(g, {0, 0}, K::Up), (TaskPanePos{0, 0}));
  EXPECT_EQ(TaskPaneLayout::MoveFocus(Groups({0, 0}), {}, K::Down), (TaskPanePos{}));
  // A group that lost its focus item: Down starts at its first item, Up never leaves the list.
  EXPECT_EQ(TaskPaneLayout::MoveFocus(g, {0, -1}, K::Down), (TaskPanePos{0, 0}));
  EXPECT_EQ(TaskPaneLayout::MoveFocus(g, {2, 5}, K::Up), (TaskPanePos{2, 0}));
}

TEST(TaskPaneLayoutTest, Scrolling) {
  EXPECT_EQ(TaskPaneLayout::WheelScroll(100, -119, 500), 100);  // less than a notch
  // Two notches of 120 scroll by 60 each: 100 + 120 = 220. Three the other way would give -80,
  // which is held at 0.
  EXPECT_EQ(TaskPaneLayout::WheelScroll(100, -240, 500), 220);
  EXPECT_EQ(TaskPaneLayout::WheelScroll(100, 360, 500), 0);
  const IntRect client{0, 0, 200, 100};
  // The rectangle sticks out by 10, but the offset moves by 20, equal to its height. With the flag
  // set it moves by the client height: 50 + 100 = 150.
  EXPECT_EQ(TaskPaneLayout::ScrollForFocus(50, {0, 90, 10, 110}, client, false, 500), 70);
  EXPECT_EQ(TaskPaneLayout::ScrollForFocus(50, {0, 90, 10, 110}, client, true, 500), 150);
  EXPECT_EQ(TaskPaneLayout::ScrollForFocus(50, {0, -10, 10, 10}, client, false, 500), 30);
  EXPECT_EQ(TaskPaneLayout::ScrollForFocus(50, {0, 10, 10, 30}, client, false, 500), 50);
}

}  // namespace
}  // namespace ob
