/*
 * Tests the pass that enables or disables the items of a menu before it is shown. UpdateMenuCmdUI
 * walks the menu by position, hands the owner a CmdUI for each item with a command id, and
 * disables the item if no update handler decided and the owner does not handle the command.
 * Handlers may remove items during the walk, so the tests compare the order of visits as well as
 * the final states.
 */
#include "controls/MenuCmdUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace ob {
namespace {

// A menu of plain items; an item with a sub-menu has id -1.
struct FakeMenu : CmdUIMenu {
  // A non-null sub makes the item a popup, whatever its id says. Items start enabled, so a false
  // later proves that the walk disabled them.
  struct Item {
    int id;
    std::shared_ptr<FakeMenu> sub;
    bool enabled = true;
    int check = 0;
  };
  std::vector<Item> items;

  static std::shared_ptr<FakeMenu> Of(std::vector<int> ids) {
    auto m = std::make_shared<FakeMenu>();
    for (int id : ids) m->items.push_back({id, nullptr});
    return m;
  }
  int ItemCount() const override { return static_cast<int>(items.size()); }
  int ItemId(int i) const override { return items.at(i).sub ? -1 : items.at(i).id; }
  CmdUIMenu* SubMenu(int i) override { return items.at(i).sub.get(); }
  void EnableItem(int i, bool e) override { items.at(i).enabled = e; }
  void CheckItem(int i, int c) override { items.at(i).check = c; }
  void SetItemText(int, const std::string&) override {}
  void Remove(int id) {
    for (auto it = items.begin(); it != items.end(); ++it) {
      if (it->id == id && !it->sub) {
        items.erase(it);
        // Erasing invalidates the iterator, so the loop must end here.
        return;
      }
    }
  }
};

struct Owner : CmdUIOwner {
  std::set<int> handled;
  std::map<int, std::function<void(CmdUI&)>> updates;
  std::vector<int> visited;
  void UpdateCmdUI(CmdUI& ui) override {
    visited.push_back(ui.id());
    if (auto it = updates.find(ui.id()); it != updates.end()) it->second(ui);
  }
  bool HandlesCommand(int id) override { return handled.count(id) != 0; }
};

TEST(UpdateMenuCmdUI, DisablesUnhandledCommandsButNotSystemOnesOrPopups) {
  auto menu = FakeMenu::Of({100, 0, 101, 102, 0xF060});
  auto sub = FakeMenu::Of({200, 201});
  menu->items.push_back({0, sub});
  auto emptySub = FakeMenu::Of({});
  menu->items.push_back({0, emptySub});
  // A popup is updated through the id of its first item. Here that is a separator with id 0, so
  // there is no command to ask about.
  auto separatorFirst = FakeMenu::Of({0, 300});
  menu->items.push_back({0, separatorFirst});

  Owner owner;
  owner.handled = {100};
  owner.updates[101] = [](CmdUI& ui) { ui.Enable(true); ui.SetCheck(1); };  // its handler decides
  owner.updates[200] = [](CmdUI& ui) { ui.Enable(false); };                 // popup item via first id

  UpdateMenuCmdUI(true, *menu, owner);  // system menu: nothing
  EXPECT_TRUE(owner.visited.empty());

  UpdateMenuCmdUI(false, *menu, owner);
  // The separator and the last two popups are not visited. The 200 stands for the popup at index
  // 5, not for the item inside it.
  EXPECT_EQ(owner.visited, (std::vector<int>{100, 101, 102, 0xF060, 200}));
  EXPECT_TRUE(menu->items[0].enabled);   // handled
  EXPECT_TRUE(menu->items[2].enabled);   // its update handler enabled it
  EXPECT_EQ(menu->items[2].check, 1);
  EXPECT_FALSE(menu->items[3].enabled);  // nobody handles 102
  EXPECT_TRUE(menu->items[4].enabled);   // system command keeps its state
  EXPECT_FALSE(menu->items[5].enabled);  // the popup item itself, by its handler
  EXPECT_TRUE(sub->items[0].enabled);    // the sub-menu's items are left for when it opens
  EXPECT_TRUE(menu->items[6].enabled);
}

TEST(UpdateMenuCmdUI, GoesOnAfterTheUpdatedItemWhenItemsAreRemoved) {
  struct Case {
    const char* what;
    int updated;
    std::vector<int> removes;
    std::vector<int> expectedVisits;
  } cases[] = {
      {"removes itself", 1, {1}, {1, 2, 3, 4}},
      {"removes one before it", 3, {1}, {1, 2, 3, 4}},
      {"removes one after it", 1, {3}, {1, 2, 4}},
      {"removes before and itself", 3, {2, 3}, {1, 2, 3, 4}},
  };
  // After a removal the next position has to be worked out again. If item 3 at index 2 removes
  // item 1, the list becomes 2, 3, 4 and the walk must go on at index 2. Simply adding one would
  // give index 3 and miss item 4.
  for (const Case& c : cases) {
    auto menu = FakeMenu::Of({1, 2, 3, 4});
    Owner owner;
    owner.handled = {1, 2, 3, 4};
    bool done = false;
    owner.updates[c.updated] = [&](CmdUI&) {
      if (done) return;
      done = true;
      for (int id : c.removes) menu->Remove(id);
    };
    UpdateMenuCmdUI(false, *menu, owner);
    EXPECT_EQ(owner.visited, c.expectedVisits) << c.what;
  }
}

TEST(UpdateMenuCmdUI, AHandlerThatRemovesItemsDoesNotDisableItsNeighbour) {
  auto menu = FakeMenu::Of({1, 2});
  Owner owner;  // nobody handles 1; its update removes it, so 2 moves into its place
  owner.handled = {2};
  owner.updates[1] = [&](CmdUI&) { menu->Remove(1); };
  UpdateMenuCmdUI(false, *menu, owner);
  ASSERT_EQ(menu->items.size(), 1u);
  // Once item 1 is gone, index 0 holds item 2. Disabling by the old position would hit this
  // handled command.
  EXPECT_TRUE(menu->items[0].enabled);
}

}  // namespace
}  // namespace ob
