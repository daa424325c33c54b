/*
 * Checks the rules that decide what the task panel shows. A selection is refilled from menu nodes,
 * Regroup turns it into the groups to show, ItemsOfGroup lists the pages of one group, and
 * ChooseTaskPage picks a page from the selection, the history of pages and the groups shown. These
 * results depend on the selection as last refilled, so the tests refill it after changing nodes or
 * scroll settings and compute the groups again.
 */
#include "app/TaskPanelRules.h"
#include "app/TaskPanelSelection.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "controls/NotifierChannels.h"
#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

using P = TaskPage;
using G = TaskGroup;

// A menu with a text item T owning a popup (child C), an image item I and a separator S.
class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The starting entries of a new menu are removed, so that the tree holds just the nodes made
    // below.
    MenuNode* root = menu.GetRootNode();
    while (root->GetChildCount()) menu.model().Remove(root->GetChild(0));
    t = menu.model().AppendNew(MenuNode::kItem, root);
    c = menu.model().AppendNew(MenuNode::kItem, t);
    i = menu.model().AppendNew(MenuNode::kItem, root);
    // Type 2 makes this an image item; the others keep the type they were created with, which
    // counts as text.
    i->MutableItem().general.type.Set(2);
    s = menu.model().AppendNew(MenuNode::kSeparator, root);
  }
  // Reduces the shown groups to their kinds, in order, so that they compare with a plain list.
  std::vector<G> Groups(const std::vector<TaskGroupShown>& shown) {
    std::vector<G> out;
    for (const auto& g : shown) out.push_back(g.group);
    return out;
  }
  // Declared before the menu, so it is constructed first and destroyed last.
  test::TestAppContext context;
  MenuPagelet menu;
  TaskPanelSelection sel;
  MenuNode *t = nullptr, *c = nullptr, *i = nullptr, *s = nullptr;
};

// A tab menu loses the AutoScrolling group, the popup pages for direction, effects, decoration and
// columns, and the cross-frame page, and gets its own global General page. The root has a popup
// but no item that opens it, so the direction and arrow pages are missing there.
TEST_F(RulesTest, RegroupingFollowsSelectionAndMenuType) {
  struct Case {
    const char* name;
    std::vector<MenuNode*> nodes;
    bool tab;
    std::vector<G> groups;
    std::vector<P> menuItem, popup, global;
  } cases[] = {
      {"text popup owner", {t}, false, {G::MenuItem, G::PopupMenu, G::Global, G::AutoScrolling},
       {P::MenuItemGeneral, P::MenuItemFont, P::MenuItemIcon, P::MenuItemBackground, P::MenuItemBorder,
        P::MenuItemCondition, P::MenuItemStyles, P::MenuItemAdvanced},
       {P::PopupMenuGeneral, P::PopupMenuPopupDirection, P::PopupMenuBackground, P::PopupMenuBorder, P::PopupMenuArrow,
        P::PopupMenuEffects, P::PopupMenuDecoration, P::PopupMenuMultiColumn},
       {P::GlobalGeneral, P::GlobalMenuType, P::GlobalCursor, P::GlobalHighlight, P::GlobalCrossFrame,
        P::GlobalAdvanced, P::GlobalLinkPrefix, P::GlobalResourceFolder}},
      {"tab popup owner", {t}, true, {G::MenuItem, G::PopupMenu, G::Global},
       {P::MenuItemGeneral, P::MenuItemFont, P::MenuItemIcon, P::MenuItemBackground, P::MenuItemBorder,
        P::MenuItemCondition, P::MenuItemStyles, P::MenuItemAdvanced},
       {P::PopupMenuGeneral, P::PopupMenuBackground, P::PopupMenuBorder, P::PopupMenuArrow},
       {P::GlobalGeneralTab, P::GlobalMenuType, P::GlobalCursor, P::GlobalHighlight, P::GlobalAdvanced,
        P::GlobalLinkPrefix, P::GlobalResourceFolder}},
      {"image leaf", {i}, false, {G::MenuItem, G::Global, G::AutoScrolling},
       {P::MenuItemGeneral, P::MenuItemImage, P::MenuItemIcon, P::MenuItemBackground, P::MenuItemBorder,
        P::MenuItemCondition, P::MenuItemStyles, P::MenuItemAdvanced},
       {}, {}},
      {"separator", {s}, false, {G::Separator, G::Global, G::AutoScrolling}, {}, {}, {}},
      {"root", {nullptr}, false, {G::PopupMenu, G::Global, G::AutoScrolling}, {},
       {P::PopupMenuGeneral, P::PopupMenuBackground, P::PopupMenuBorder, P::PopupMenuEffects,
        P::PopupMenuDecoration, P::PopupMenuMultiColumn},
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<MenuNode*> nodes = k.nodes;
    // The table writes the root as nullptr; here it becomes the real node, on a copy because the
    // cases are const.
    for (auto& n : nodes)
      if (!n) n = menu.GetRootNode();
    sel.Refill(nodes, &menu);
    const auto shown = Regroup(sel, k.tab);
    EXPECT_EQ(Groups(shown), k.groups);
    // An empty list in a case means that the group's pages are not compared, not that it has none.
    if (!k.menuItem.empty()) {
      EXPECT_EQ(ItemsOfGroup(G::MenuItem, sel, k.tab), k.menuItem);
    }
    if (!k.popup.empty()) {
      EXPECT_EQ(ItemsOfGroup(G::PopupMenu, sel, k.tab), k.popup);
    }
    if (!k.global.empty()) {
      EXPECT_EQ(ItemsOfGroup(G::Global, sel, k.tab), k.global);
    }
  }
}

// With both scroll bars off, the General page stands alone; one bar switched on is enough to add
// the other three.
TEST_F(RulesTest, ScrollBarsAddTheirPagesToAutoScrolling) {
  sel.Refill({t}, &menu);
  EXPECT_EQ(ItemsOfGroup(G::AutoScrolling, sel, false), (std::vector<P>{P::AutoScrollingGeneral}));
  menu.GetGlobalSettings()->scroll_v.enable_scroll.Set(true);
  // The selection keeps its own scroll lists, so a changed switch counts only after this call.
  sel.RefillScrolling(&menu);
  EXPECT_EQ(ItemsOfGroup(G::AutoScrolling, sel, false),
            (std::vector<P>{P::AutoScrollingGeneral, P::AutoScrollingArrow, P::AutoScrollingBackground, P::AutoScrollingBorder}));
}

// The two histories differ in which global General page they hold: the plain one for ordinary
// menus, the tab one for tab menus, never both.
TEST_F(RulesTest, HistoryHoldsOneGlobalGeneralPage) {
  const auto plain = DefaultTaskHistory(false);
  const auto tab = DefaultTaskHistory(true);
  EXPECT_EQ(plain.size(), 33u);
  EXPECT_EQ(plain.front(), P::MenuItemGeneral);
  EXPECT_NE(std::find(plain.begin(), plain.end(), P::GlobalGeneral), plain.end());
  EXPECT_EQ(std::find(plain.begin(), plain.end(), P::GlobalGeneralTab), plain.end());
  EXPECT_NE(std::find(tab.begin(), tab.end(), P::GlobalGeneralTab), tab.end());
  EXPECT_EQ(std::find(tab.begin(), tab.end(), P::GlobalGeneral), tab.end());
}

// The history runs from the most recently used page to the oldest, and a rebuild takes its first
// page that the shown groups offer. The steps build on each other, since the history changed here
// is used to the end.
TEST_F(RulesTest, PageChoiceByArgument) {
  auto history = DefaultTaskHistory(false);
  sel.Refill({t}, &menu);
  auto shown = Regroup(sel, false);
  // First start: the history's first shown page.
  EXPECT_EQ(ChooseTaskPage(kChangeRebuild, sel, history, shown).page, P::MenuItemGeneral);
  // The user looked at the popup Border page last: another popup owner shows it again...
  MoveToFront(history, P::PopupMenuBorder);
  // t owns a popup, so the Border page now at the front of the history is on offer.
  EXPECT_EQ(ChooseTaskPage(kChangeRebuild, sel, history, shown).page, P::PopupMenuBorder);
  // ...a double click on the only popup owner keeps the history's choice...
  EXPECT_EQ(ChooseTaskPage(kSelectionDoubleClick, sel, history, shown).page, P::PopupMenuBorder);
  // ...and a text leaf shows the first page of the history it offers.
  sel.Refill({c}, &menu);
  // The groups must be computed again after the refill; the old ones would still offer the popup
  // pages.
  shown = Regroup(sel, false);
  // The popup Border page is still first in the history, but a leaf has no popup group, so the
  // choice passes on to MenuItemGeneral.
  EXPECT_EQ(ChooseTaskPage(kChangeRebuild, sel, history, shown).page, P::MenuItemGeneral);
  const TaskPageChoice dbl = ChooseTaskPage(kSelectionDoubleClick, sel, history, shown);
  EXPECT_EQ(dbl.page, P::MenuItemGeneral);
  // A double click on a leaf also asks for the properties bar.
  EXPECT_TRUE(dbl.showPropertiesBar);

  // The hint tells which content is to be edited: 2 for an image item, 1 for a text item, and 0
  // for a mix of both, which falls back to the General page.
  struct Edit { std::vector<MenuNode*> nodes; P page; int hint; } edits[] = {
      {{i}, P::MenuItemImage, 2}, {{c}, P::MenuItemGeneral, 1}, {{c, i}, P::MenuItemGeneral, 0}};
  for (const Edit& e : edits) {
    sel.Refill(e.nodes, &menu);
    // The popup Border page still leads the history, yet editing content goes by the kind of the
    // selected items.
    const TaskPageChoice choice = ChooseTaskPage(kSelectionEditContent, sel, history, Regroup(sel, false));
    EXPECT_EQ(choice.page, e.page);
    EXPECT_EQ(choice.editContentHint, e.hint);
  }
}

}  // namespace
}  // namespace ob
