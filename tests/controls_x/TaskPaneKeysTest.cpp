// The task pane's arrow keys after a group's item list was rebuilt without the focus item (the
// Menu Item group loses pages when an item's content type changes).

#include "controls/ui/CXPSmartPanel.h"
#include "tests/controls_x/ScreenPixels.h"

#include <gtest/gtest.h>

#include <memory>

namespace ob {
namespace {

namespace x = test::x;

struct Pane {
  CXPSmartPanel panel;
  std::vector<std::unique_ptr<CXPSmartPanelGroup>> groups;
  std::vector<std::unique_ptr<CXPSmartPanelItem>> items;  // the panel's owner keeps them all
  Pane() {
    for (const char* caption : {"Menu Item", "Popup Menu"}) {
      groups.push_back(std::make_unique<CXPSmartPanelGroup>(caption));
      panel.AddGroup(groups.back().get());
    }
    for (int i = 0; i < 8; ++i) items.push_back(std::make_unique<CXPSmartPanelItem>(1000u + i));
    Fill(0, {0, 1, 2, 3, 4, 5});
    Fill(1, {6, 7});
    panel.LoadDefaultSkin();
    panel.resize(240, 400);
  }
  void Fill(int group, std::initializer_list<int> which) {
    groups[group]->ClearItems();
    for (int i : which) groups[group]->AddItem(items[i].get());
    panel.UpdateScrollBar();
  }
  // The focus pair is one the panel holds.
  bool FocusListed() const {
    const CXPSmartPanelItem* item = panel.focusItem();
    return !item || panel.IndexOfItem(item) >= 0;
  }
};

TEST(TaskPaneKeys, ArrowKeysAfterTheFocusItemLeftItsGroup) {
  struct Case {
    const char* keys;
    int group, item;  // where the focus lands (-1: no item, the group keeps the focus)
  };
  const Case cases[] = {{"Down", 0, 0}, {"Up", 0, -1}, {"Down Down Down", 0, 2}, {"Right Down", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Pane p;
    ASSERT_TRUE(x::ShowActive(p.panel));
    p.panel.setFocus();
    // The user's page (item 4, the fifth of the group) is focused; then the group loses it.
    p.panel.SetFocusItem(p.groups[0].get(), p.items[4].get(), false);
    p.Fill(0, {0, 1, 2});
    EXPECT_TRUE(p.FocusListed()) << "a rebuilt list lets go of an item it no longer holds";
    ASSERT_TRUE(x::Keys(c.keys));
    EXPECT_TRUE(p.FocusListed());
    EXPECT_EQ(p.panel.IndexOfGroup(p.panel.focusGroup()), c.group);
    EXPECT_EQ(p.panel.IndexOfItem(p.panel.focusItem()), c.item);
    // The focus cell is a real cell of the pane.
    if (c.item >= 0) {
      EXPECT_FALSE(p.panel.CellRect(c.group, c.item).isEmpty());
    }
  }
}

TEST(TaskPaneKeys, AFocusItemThatStaysInTheRebuiltListKeepsTheFocus) {
  Pane p;
  ASSERT_TRUE(x::ShowActive(p.panel));
  p.panel.setFocus();
  p.panel.SetFocusItem(p.groups[0].get(), p.items[2].get(), false);
  p.Fill(0, {0, 2, 5});
  EXPECT_EQ(p.panel.focusItem(), p.items[2].get());
  ASSERT_TRUE(x::Keys("Down"));
  EXPECT_EQ(p.panel.focusItem(), p.items[5].get());
}

}  // namespace
}  // namespace ob
