/*
 * Checks how TaskPanelSelection sorts selected nodes into lists by kind, such as items, separators
 * and popup owners, with the global settings and scroll lists beside them. Refill rebuilds all of
 * this from a set of nodes and their menu, while RefillContentType and RefillScrolling update just
 * a part after a setting has changed. The last test goes through COrbaluneDoc, which keeps its
 * selection in step when nodes leave the menu or the menu is replaced.
 */
#include "app/COrbaluneDoc.h"
#include "app/TaskPanelSelection.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// A menu of three top-level entries: A (owning a popup with A1 and A2), a separator S, and B.
class SelectionTest : public ::testing::Test {
 protected:
  // Starts from an emptied menu, so the expected lists hold only nodes made here. The order of
  // creation is the menu order that the tests rely on.
  void SetUp() override {
    MenuNode* root = menu.GetRootNode();
    while (root->GetChildCount()) menu.model().Remove(root->GetChild(0));
    a = menu.model().AppendNew(MenuNode::kItem, root);
    a1 = menu.model().AppendNew(MenuNode::kItem, a);
    a2 = menu.model().AppendNew(MenuNode::kItem, a);
    s = menu.model().AppendNew(MenuNode::kSeparator, root);
    b = menu.model().AppendNew(MenuNode::kItem, root);
  }
  std::vector<MenuNode*> Of(const SelectedNodeList& list) { return list.entries(); }

  test::TestAppContext context;
  MenuPagelet menu;
  TaskPanelSelection sel;
  MenuNode *a = nullptr, *a1 = nullptr, *a2 = nullptr, *s = nullptr, *b = nullptr;
};

TEST_F(SelectionTest, NodesAreSortedByKind) {
  // Given from bottom to top; the lists come back in menu order. One node can be in several lists:
  // a is an item, a text item and an owner of a popup, a sub-popup and an arrow.
  sel.Refill({b, s, a}, &menu);
  EXPECT_EQ(Of(sel.SelectedItems()), (std::vector<MenuNode*>{a, b}));
  EXPECT_EQ(Of(sel.SelectedTextItems()), (std::vector<MenuNode*>{a, b}));
  EXPECT_TRUE(sel.SelectedImageItems().empty());
  EXPECT_EQ(Of(sel.SelectedSeparators()), (std::vector<MenuNode*>{s}));
  EXPECT_EQ(Of(sel.SelectedPopupOwners()), (std::vector<MenuNode*>{a}));
  EXPECT_EQ(Of(sel.SelectedSubPopupOwners()), (std::vector<MenuNode*>{a}));
  EXPECT_EQ(Of(sel.SelectedArrowOwners()), (std::vector<MenuNode*>{a}));
  ASSERT_EQ(sel.SelectedGlobalSettings().size(), 1u);
  // The global settings do not come from the selected nodes; they are the menu's own.
  EXPECT_EQ(sel.SelectedGlobalSettings().first(), menu.GetGlobalSettings());
  EXPECT_EQ(sel.SelectedScrollGeneral().first(), menu.GetGlobalSettings());
}

TEST_F(SelectionTest, FirstEntryIsTheTopmostWhateverTheClickOrder) {
  // Clicked bottom-up, with a duplicate and a node of another menu.
  MenuPagelet other;
  MenuNode* stranger = other.model().AppendNew(MenuNode::kItem, other.GetRootNode());
  // The node of the other menu is left out, b is kept once, and a1 comes before a2 although it was
  // clicked later.
  sel.Refill({b, a2, stranger, a1, b}, &menu);
  EXPECT_EQ(Of(sel.SelectedItems()), (std::vector<MenuNode*>{a1, a2, b}));
  EXPECT_EQ(sel.SelectedItems().first(), a1);
  // A parent comes before its children.
  sel.Refill({a1, a}, &menu);
  EXPECT_EQ(sel.SelectedItems().first(), a);
}

TEST_F(SelectionTest, RootStandsForTheTopLevelPopupOnly) {
  // The root counts as a popup owner, but not as an item, and it has neither a sub-popup nor an
  // arrow.
  sel.Refill({menu.GetRootNode()}, &menu);
  EXPECT_EQ(Of(sel.SelectedPopupOwners()), (std::vector<MenuNode*>{menu.GetRootNode()}));
  EXPECT_TRUE(sel.SelectedItems().empty());
  EXPECT_TRUE(sel.SelectedSeparators().empty());
  EXPECT_TRUE(sel.SelectedSubPopupOwners().empty());
  EXPECT_TRUE(sel.SelectedArrowOwners().empty());
}

// An owner needs to be enabled itself and to have at least one enabled child. It stays in the item
// list either way, so its own pages remain reachable.
TEST_F(SelectionTest, DisabledOwnersAndOwnersOfDisabledChildrenOwnNoPopup) {
  a1->advanced_disable = true;
  a2->advanced_disable = true;
  sel.Refill({a}, &menu);
  EXPECT_EQ(Of(sel.SelectedItems()), (std::vector<MenuNode*>{a}));
  EXPECT_TRUE(sel.SelectedPopupOwners().empty());
  // Now one child is enabled again and the owner is disabled, which alone is enough to take it off
  // the popup list.
  a2->advanced_disable = false;
  a->advanced_disable = true;
  sel.Refill({a}, &menu);
  EXPECT_EQ(sel.SelectedItems().size(), 1u);
  EXPECT_TRUE(sel.SelectedPopupOwners().empty());
}

TEST_F(SelectionTest, ContentTypeSwitchMovesEveryItem) {
  // Type 2 is an image item, so the selection starts out mixed.
  b->MutableItem().general.type.Set(2);
  sel.Refill({a1, a2, b}, &menu);
  EXPECT_EQ(Of(sel.SelectedTextItems()), (std::vector<MenuNode*>{a1, a2}));
  EXPECT_EQ(Of(sel.SelectedImageItems()), (std::vector<MenuNode*>{b}));
  // The call takes a type and no nodes: it moves what is already selected to one side, and the
  // merged list is again in menu order.
  sel.RefillContentType(2);
  EXPECT_EQ(Of(sel.SelectedImageItems()), (std::vector<MenuNode*>{a1, a2, b}));
  EXPECT_TRUE(sel.SelectedTextItems().empty());
  sel.RefillContentType(1);
  EXPECT_EQ(Of(sel.SelectedTextItems()), (std::vector<MenuNode*>{a1, a2, b}));
  EXPECT_TRUE(sel.SelectedImageItems().empty());
}

TEST_F(SelectionTest, ScrollListsFollowTheirSwitches) {
  menu.GetGlobalSettings()->scroll_v.enable_scroll.Set(true);
  // With no node selected, the global settings and the scroll list that is switched on are still
  // filled.
  sel.Refill({}, &menu);
  EXPECT_TRUE(sel.SelectedHorizontalScroll().empty());
  EXPECT_EQ(sel.SelectedVerticalScroll().first(), menu.GetGlobalSettings());
  EXPECT_EQ(sel.SelectedGlobalSettings().size(), 1u);
  menu.GetGlobalSettings()->scroll_v.enable_scroll.Set(false);
  menu.GetGlobalSettings()->scroll_h.enable_scroll.Set(true);
  // Needed after the switches change; it updates the scroll lists without the nodes being given
  // again.
  sel.RefillScrolling(&menu);
  EXPECT_EQ(sel.SelectedHorizontalScroll().first(), menu.GetGlobalSettings());
  EXPECT_TRUE(sel.SelectedVerticalScroll().empty());
}

TEST_F(SelectionTest, RefillResetsTheHintAndNullMenuLeavesAllEmpty) {
  sel.Refill({a}, &menu);
  sel.SetEditContentHint(2);
  // The same nodes are given again, and the hint still goes back to 0, so it has to be set after a
  // refill.
  sel.Refill({a}, &menu);
  EXPECT_EQ(sel.EditContentHint(), 0);
  // Without a menu, the node is not taken over and there are no global settings to list.
  sel.Refill({a}, nullptr);
  EXPECT_TRUE(sel.SelectedItems().empty());
  EXPECT_TRUE(sel.SelectedGlobalSettings().empty());
}

TEST_F(SelectionTest, DocumentDropsNodesLeavingTheMenuAtOnce) {
  COrbaluneDoc doc(1, nullptr);
  // The open document's selection is the current one, and not a copy of it.
  ASSERT_EQ(CurrentSelection(), &doc.selection());
  MenuModel& model = doc.menu()->model();
  MenuNode* root = doc.menu()->GetRootNode();
  MenuNode* x = model.AppendNew(MenuNode::kItem, root);
  MenuNode* child = model.AppendNew(MenuNode::kItem, x);
  MenuNode* y = model.AppendNew(MenuNode::kItem, root);
  doc.selection().Refill({x, child, y}, doc.menu());
  // Removing x takes its child along. Both must leave the selection at once, as it holds plain
  // pointers to nodes.
  model.Remove(x);
  EXPECT_EQ(doc.selection().SelectedItems().entries(), (std::vector<MenuNode*>{y}));
  // x was the one selected node with a child, so no popup owner is left.
  EXPECT_TRUE(doc.selection().SelectedPopupOwners().empty());
  // A new menu in the document's place empties it.
  doc.NewMenu(true);
  EXPECT_TRUE(doc.selection().SelectedItems().empty());
}

}  // namespace
}  // namespace ob
