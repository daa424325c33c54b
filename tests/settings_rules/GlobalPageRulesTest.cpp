/*
 * Checks small rules of the global settings page: when a menu may become a tab menu and how its
 * heights are evened out, which word stores a highlight bit, and which direction or label is
 * shown.
 */
#include "settings/GlobalPageRules.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// The parent owns the item; the returned pointer is for adding children or reading it back.
MenuNode* AddItem(MenuNode& parent, int height) {
  auto item = std::make_unique<MenuNode>(MenuNode::kItem);
  item->MutableItem().general.height.Set(height);
  return parent.AdoptChild(std::move(item));
}

TEST(GlobalPageRules, TabMenuNeedsAtMostTwoLevelsAndEqualisesThem) {
  MenuNode root;
  MenuNode* a = AddItem(root, 20);
  AddItem(root, 30);
  AddItem(*a, 18);
  AddItem(*a, 25);
  EXPECT_TRUE(IsTabMenuAllowed(kMenuStatic, &root));
  PrepareTabMenu(root);
  // Each level takes its largest height: 30 from 20 and 30, 25 from 18 and 25.
  EXPECT_EQ(root.GetChild(1)->item->general.height.Get(), 30);
  EXPECT_EQ(a->GetChild(0)->item->general.height.Get(), 25);
  AddItem(*a->GetChild(0), 10);  // a third level
  EXPECT_FALSE(IsTabMenuAllowed(kMenuStatic, &root));
  // A menu that is already a tab menu passes even with three levels.
  EXPECT_TRUE(IsTabMenuAllowed(kMenuTab, &root));
}

TEST(GlobalPageRules, HighlightBitsOfATabMenuGoToItsOwnWord) {
  GlobalSettings g;
  g.type.Set(kMenuTab);
  // Addresses are compared because the two words may hold equal values. Bits 0 and 24 move to the
  // tab word, bit 1 does not.
  EXPECT_EQ(&HighlightWordFor(g, 0), &g.tab_highlight);
  EXPECT_EQ(&HighlightWordFor(g, 24), &g.tab_highlight);
  EXPECT_EQ(&HighlightWordFor(g, 1), &g.highlight);
  EXPECT_EQ(&ShownHighlight(g), &g.tab_highlight);
  g.type.Set(kMenuFloat);
  EXPECT_EQ(&HighlightWordFor(g, 0), &g.highlight);
  EXPECT_EQ(&ShownHighlight(g), &g.highlight);
}

TEST(GlobalPageRules, CrossFrameDirectionAndColumnLabels) {
  // A stored direction that does not fit the flag is replaced: 0 becomes 2 when it is true, and 2
  // becomes 0 when it is false.
  EXPECT_EQ(ShownCrossFrameDirection(0, true), 2);
  EXPECT_EQ(ShownCrossFrameDirection(3, true), 3);
  EXPECT_EQ(ShownCrossFrameDirection(2, false), 0);
  EXPECT_EQ(ShownCrossFrameDirection(1, false), 1);
  EXPECT_EQ(ColumnNumberLabelId(1), 241u);
  EXPECT_EQ(ColumnSeparatorLabelId(1), 242u);
  EXPECT_EQ(ColumnNumberLabelId(0), 240u);
  EXPECT_EQ(ColumnSeparatorLabelId(0), 244u);
}

}  // namespace
}  // namespace ob
