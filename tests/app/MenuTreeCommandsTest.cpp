#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/CommandTable.h"
#include "app/MenuTreeCommands.h"
#include "app/TaskPanelSelection.h"
#include "controls/NotifierChannels.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "pgt/MenuFile.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "pgt/MenuClipboard.h"
#include "platform/Profile.h"
#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ob {
namespace {

// Keeps one byte string per format; setting a format again replaces its bytes and leaves the
// others alone. The map is public so that a test can plant broken content. A format that was not
// set gives nullopt, which differs from one holding an empty string.
class MemoryClipboard : public ClipboardBuffer {
 public:
  bool Empty() override {
    data.clear();
    return true;
  }
  bool SetData(std::string_view format, std::string bytes) override {
    data[std::string(format)] = std::move(bytes);
    return true;
  }
  std::optional<std::string> GetData(std::string_view format) const override {
    auto it = data.find(std::string(format));
    if (it == data.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::string, std::string> data;
};

// The rows as a tree window shows them: the root first, children of expanded rows below them.
class FakeWindow : public TreeWindow {
 public:
  // Takes the menu pointer by reference, because the fixture constructs this window while the
  // pointer is still null and fills it in SetUp. A copy would stay null.
  explicit FakeWindow(MenuPagelet*& menu) : menu_(menu) {}
  bool IsExpanded(const MenuNode* node) const override { return expanded.count(node) != 0; }
  void SetExpanded(MenuNode* node, bool on) override {
    if (on) expanded.insert(node);
    else expanded.erase(node);
  }
  // Walks the tree depth first with its own stack. Children are pushed last to first, so the first
  // child is popped next and the rows come out from top to bottom. With A expanded that is root,
  // A, A1, A2, A3, S, B; with A collapsed it is root, A, S, B.
  std::vector<MenuNode*> Rows() const {
    std::vector<MenuNode*> rows;
    std::vector<MenuNode*> stack{menu_->GetRootNode()};
    while (!stack.empty()) {
      MenuNode* n = stack.back();
      stack.pop_back();
      rows.push_back(n);
      if (IsExpanded(n))
        for (int i = n->GetChildCount() - 1; i >= 0; --i) stack.push_back(n->GetChild(i));
    }
    return rows;
  }
  // Gives null for the root, which has no row above it, and for a node hidden in a collapsed
  // branch, which has no row.
  MenuNode* RowAbove(const MenuNode* node) const override {
    auto rows = Rows();
    auto it = std::find(rows.begin(), rows.end(), node);
    return it == rows.end() || it == rows.begin() ? nullptr : *(it - 1);
  }
  MenuNode* RowBelow(const MenuNode* node) const override {
    auto rows = Rows();
    auto it = std::find(rows.begin(), rows.end(), node);
    return it == rows.end() || it + 1 == rows.end() ? nullptr : *(it + 1);
  }
  // Holds addresses for comparison and never follows them, so an entry for a removed node does no
  // harm to the lookup.
  std::set<const MenuNode*> expanded;

 private:
  MenuPagelet*& menu_;
};

// Keeps each notice's argument in order, so a test can check the last one or, after clearing, the
// exact number sent.
struct SelectionCounter : ChangeListener {
  std::vector<ChangeArg> args;
  void OnChange(ChangeArg value) override { args.push_back(value); }
};

// A node without an item, such as a separator, reads as a dash, which lets Texts show a whole
// level as "A,-,B".
std::string Text(const MenuNode* node) { return node->item ? node->item->a.text.Value() : "-"; }
std::string Texts(const MenuNode* parent) {
  std::string out;
  for (int i = 0; i < parent->GetChildCount(); ++i) out += (out.empty() ? "" : ",") + Text(parent->GetChild(i));
  return out;
}

// Root: A (A1, A2, A3), S (separator), B.
class TreeCommandsTest : public ::testing::Test {
 protected:
  // The new document's own entries are removed first, so the positions and texts expected by the
  // tests do not depend on what a new menu contains.
  void SetUp() override {
    Profile::Get().DeleteSection("Options");
    menu = doc.menu();
    MenuModel& model = menu->model();
    MenuNode* root = menu->GetRootNode();
    while (root->GetChildCount()) model.Remove(root->GetChild(0));
    a = Add(root, "A");
    a1 = Add(a, "A1");
    a2 = Add(a, "A2");
    a3 = Add(a, "A3");
    s = model.AppendNew(MenuNode::kSeparator, root);
    b = Add(root, "B");
    window.SetExpanded(root, true);
    window.SetExpanded(a, true);
    doc.ResetUndo();
    doc.SetModified(false, false);
    // Registered last, so that building the menu leaves no notices in the counter.
    GetSelectionChangedSubject()->Register(&counter);
  }
  // The subject outlives the fixture, so the counter must be taken off before it is destroyed.
  void TearDown() override { GetSelectionChangedSubject()->Unregister(&counter); }
  MenuNode* Add(MenuNode* parent, const char* text) {
    MenuNode* n = menu->model().AppendNew(MenuNode::kItem, parent);
    n->MutableItem().a.text.FromText(text);
    return n;
  }
  // Clears before selecting, so afterwards the selection holds just the given nodes. The order
  // given may differ from the menu order, which some tests use on purpose.
  void Select(std::initializer_list<MenuNode*> nodes) {
    SelectionBatch batch(selection);
    selection.Clear();
    for (MenuNode* n : nodes) selection.Select(n);
  }
  // Starts at 1 because entry 0 is the starting state and not an action. An empty result therefore
  // means that nothing was recorded.
  std::vector<std::string> Steps() {
    std::vector<std::string> out;
    for (int i = 1; i < GetUndoManager()->StepCount(); ++i) out.push_back(GetUndoManager()->GetStepLabel(i, false, false));
    return out;
  }

  // The order of these members matters: the commands object takes the document, selection, window
  // and clipboard, so it is declared after them and destroyed before them.
  test::TestAppContext context;
  COrbaluneDoc doc{1, nullptr};
  MenuPagelet* menu = nullptr;
  TreeSelection selection;
  FakeWindow window{menu};
  MemoryClipboard clipboard;
  MenuTreeCommands c{doc, selection, window, clipboard};
  SelectionCounter counter;
  MenuNode *a = nullptr, *a1 = nullptr, *a2 = nullptr, *a3 = nullptr, *s = nullptr, *b = nullptr;
};

TEST_F(TreeCommandsTest, EnableRules) {
  struct Case {
    const char* name;
    std::vector<MenuNode*> nodes;
    bool tab;
    bool del, append, insert, up, down, copy;
  };
  MenuNode* root = menu->GetRootNode();
  // Insert and append want a single node, a move needs room in its direction, and a deletion must
  // leave something at the top level. For A1 and A2 together, up is refused because A1 is already
  // first, while down is allowed because A3 lies below.
  const Case cases[] = {
      {"nothing", {}, false, false, false, false, false, false, false},
      {"root", {root}, false, false, true, false, false, false, true},
      {"one top-level item", {a}, false, true, true, true, false, true, true},
      {"every top-level entry", {a, s, b}, false, false, false, false, false, false, true},
      {"separator", {s}, false, true, false, true, true, true, true},
      {"first child", {a1}, false, true, true, true, false, true, true},
      {"two children", {a1, a2}, false, true, false, false, false, true, true},
      {"last child", {a3}, false, true, true, true, true, false, true},
      {"second level in a tab menu", {a1}, true, true, false, true, false, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Set on each pass, so a tab case cannot leak into the next one. In these tests 4 is a tab
    // menu and 0 is not.
    menu->GetGlobalSettings()->type.Set(k.tab ? 4 : 0);
    SelectionBatch batch(selection);
    selection.Clear();
    for (MenuNode* n : k.nodes) selection.Select(n);
    EXPECT_EQ(c.CanDeleteSelection(), k.del);
    EXPECT_EQ(c.CanAppendSubItems(), k.append);
    EXPECT_EQ(c.CanInsert(), k.insert);
    EXPECT_EQ(c.CanMoveUp(), k.up);
    EXPECT_EQ(c.CanMoveDown(), k.down);
    EXPECT_EQ(c.CanCopy(), k.copy);
  }
}

TEST_F(TreeCommandsTest, DeleteSelectsTheRowAboveAndRecordsOneStep) {
  Select({a2});
  ASSERT_TRUE(c.DeleteSelection());
  EXPECT_EQ(Texts(a), "A1,A3");
  // A1 is the row directly above the deleted A2, so it takes over the selection.
  EXPECT_EQ(selection.list(), (std::vector<MenuNode*>{a1}));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Delete Item"}));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(counter.args.back(), kChangeRebuild);
  // The last children go: the owner becomes a leaf, its popup with them.
  Select({a1, a3});
  ASSERT_TRUE(c.DeleteSelection());
  EXPECT_EQ(a->popup, nullptr);
  EXPECT_EQ(MenuTreeImage(a), 4);
  // Takes back both deletions at once: the one that emptied A and the earlier one of A2.
  ASSERT_TRUE(GetUndoManager()->Undo(2));
  // The menu is read again from the document and not through a, so the check does not rely on old
  // nodes surviving the undo.
  EXPECT_EQ(Texts(doc.menu()->GetRootNode()->GetChild(0)), "A1,A2,A3");
}

TEST_F(TreeCommandsTest, CopyTakesASubtreeOnceAndPasteRoundTripsWithOneStep) {
  Select({a2, a});  // a parent and one of its children
  ASSERT_TRUE(c.CopySelection());
  Select({b});
  ASSERT_TRUE(c.CanPaste());
  // A2 lies inside A and was selected as well. It must come along with A just once, so B gets one
  // child and not two.
  ASSERT_TRUE(c.PasteIntoSelection());
  ASSERT_EQ(b->GetChildCount(), 1);
  EXPECT_EQ(Text(b->GetChild(0)), "A");
  EXPECT_EQ(Texts(b->GetChild(0)), "A1,A2,A3");
  EXPECT_TRUE(window.IsExpanded(b));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Paste Item"}));
}

TEST_F(TreeCommandsTest, PasteOfAnEnabledCloneEnablesADisabledTarget) {
  Select({a1});
  c.CopySelection();
  // Without the change made by the paste, an enabled item would sit below a disabled owner and
  // stay out of sight.
  b->advanced_disable = true;
  Select({b});
  ASSERT_TRUE(c.PasteIntoSelection());
  EXPECT_FALSE(b->advanced_disable);
}

TEST_F(TreeCommandsTest, PasteOfNothingChangesNothing) {
  Select({b});
  EXPECT_FALSE(c.CanPaste());
  // Now the right format is present but its bytes cannot be read. The failure shows up during the
  // paste itself, which must still leave no trace.
  clipboard.data[kClipboardMimeType] = "not a menu";
  EXPECT_FALSE(c.PasteIntoSelection());
  EXPECT_TRUE(Steps().empty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(b->popup, nullptr) << "no popup (nor arrow) for a paste that read nothing";
}

TEST_F(TreeCommandsTest, InsertBeforeAndAfterNotifyAlike) {
  struct Case { bool before; int kind; const char* order; const char* label; } cases[] = {
      {true, MenuNode::kItem, "A1,new,A2,A3", "Insert Item"},
      {false, MenuNode::kSeparator, "A1,A2,-,A3", "Insert Separator"},
  };
  // Each pass ends by removing what it inserted, at index 1 for before A2 and index 2 for after
  // it, so the next one starts from A1, A2, A3 again.
  for (const Case& k : cases) {
    Select({a2});
    // Cleared after the selection, so that what is counted next comes from the insertion alone:
    // exactly one notice.
    counter.args.clear();
    ASSERT_TRUE(c.InsertNew(k.kind, k.before));
    std::string texts = Texts(a);
    // The text a new item gets is not fixed here, so it is replaced by "new" before the order is
    // compared.
    if (k.kind == MenuNode::kItem) {
      const MenuNode* fresh = a->GetChild(1);
      texts.replace(texts.find(Text(fresh)), Text(fresh).size(), "new");
    }
    EXPECT_EQ(texts, k.order);
    EXPECT_EQ(counter.args, (std::vector<ChangeArg>{kChangeRebuild}));
    EXPECT_EQ(Steps().back(), k.label);
    while (a->GetChildCount() > 3) menu->model().Remove(a->GetChild(k.before ? 1 : 2));
  }
}

TEST_F(TreeCommandsTest, MoveDownKeepsABlockTogetherAndSelected) {
  Select({a1, a2});
  // The two move past A3 as one block. Had they moved one by one from the front, A1 would merely
  // have changed places with A2.
  ASSERT_TRUE(c.MoveSelection(false));
  EXPECT_EQ(Texts(a), "A3,A1,A2");
  EXPECT_EQ(selection.count(), 2u);
  EXPECT_TRUE(selection.IsSelected(a1) && selection.IsSelected(a2));
  EXPECT_FALSE(c.CanMoveDown());
  ASSERT_TRUE(c.MoveSelection(true));
  EXPECT_EQ(Texts(a), "A1,A2,A3");
  // The two moves go in opposite directions and stay separate steps, although their labels are the
  // same.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Move Item", "Move Item"}));
}

TEST_F(TreeCommandsTest, AppendMultiInATabMenuRunsHorizontallyInOneStep) {
  menu->GetGlobalSettings()->type.Set(4);
  Select({b});
  // Asks for display 1, but the popup ends up with 0, because a tab menu sets the direction
  // itself. The three new items share one step.
  ASSERT_TRUE(c.AppendMultiSubItems(3, 1));
  EXPECT_EQ(b->GetChildCount(), 3);
  EXPECT_EQ(b->popup->display.Get(), 0);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Insert Item"}));
  Select({a});
  ASSERT_TRUE(c.AppendSubItem());
  EXPECT_EQ(a->GetChildCount(), 4);
  EXPECT_EQ(Steps().size(), 2u);
}

TEST_F(TreeCommandsTest, SelectionCommandsRecordNothing) {
  Select({menu->GetRootNode()});
  c.SelectAllOf(MenuTreeCommands::SelectWhat::Invert);
  // Inverting a selection of just the root picks the six other nodes, including those inside A.
  EXPECT_EQ(selection.list(), (std::vector<MenuNode*>{a, a1, a2, a3, s, b}));
  c.SelectAllOf(MenuTreeCommands::SelectWhat::Separators);
  EXPECT_EQ(selection.list(), (std::vector<MenuNode*>{s}));
  c.SelectAllOf(MenuTreeCommands::SelectWhat::Popups);
  EXPECT_EQ(selection.list(), (std::vector<MenuNode*>{menu->GetRootNode(), a}));
  c.SelectAllOf(MenuTreeCommands::SelectWhat::Items);
  // The five are A, A1, A2, A3 and B; the root and the separator are not counted as items.
  EXPECT_EQ(selection.count(), 5u);
  EXPECT_TRUE(Steps().empty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(c.CanDeleteSelection()) << "the separator stays at the top level";
}

TEST_F(TreeCommandsTest, ExpandAndCollapseAll) {
  // SetUp has already expanded the root and A, the two nodes with children, so there is nothing
  // left to expand.
  EXPECT_FALSE(c.CanExpandAll());
  EXPECT_TRUE(c.CanCollapseAll());
  c.ExpandAll(false);
  EXPECT_FALSE(window.IsExpanded(a));
  EXPECT_TRUE(c.CanExpandAll());
  EXPECT_FALSE(c.CanCollapseAll());
}

TEST_F(TreeCommandsTest, DropRulesByPosition) {
  MenuNode* root = menu->GetRootNode();
  // A1 is the dragged node for the whole table. CanDropOn only asks and moves nothing, so the
  // cases do not affect each other.
  Select({a1});
  struct Case { const char* name; MenuNode* target; int position; bool tab; bool allowed; } cases[] = {
      {"onto a separator", s, kDropOnto, false, false},
      {"before the root", root, kDropBefore, false, false},
      {"after the root", root, kDropAfter, false, false},
      {"onto the root", root, kDropOnto, false, true},
      {"onto itself", a1, kDropOnto, false, false},
      {"after a sibling", a3, kDropAfter, false, true},
      {"onto a second-level item of a tab menu", a2, kDropOnto, true, false},
      {"before a second-level item of a tab menu", a2, kDropBefore, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    menu->GetGlobalSettings()->type.Set(k.tab ? 4 : 0);
    EXPECT_EQ(c.CanDropOn(k.target, k.position), k.allowed);
  }
  menu->GetGlobalSettings()->type.Set(4);
  Select({a});
  EXPECT_FALSE(c.CanDropOn(b, kDropAfter)) << "a tab menu takes a branch only onto the root";
  EXPECT_TRUE(c.CanDropOn(root, kDropOnto));
  menu->GetGlobalSettings()->type.Set(0);
  EXPECT_FALSE(c.CanDropOn(a2, kDropBefore)) << "inside the dragged branch";
}

TEST_F(TreeCommandsTest, DropsMoveInOrderAndRecordOneStep) {
  Select({a3, a1});
  // Selected as A3, A1 but dropped as A1, A3: the menu's order decides, not the order of
  // selection.
  ASSERT_TRUE(c.Drop(b, kDropAfter));
  EXPECT_EQ(Texts(menu->GetRootNode()), "A,-,B,A1,A3");
  EXPECT_EQ(Texts(a), "A2");
  EXPECT_EQ(selection.list(), (std::vector<MenuNode*>{a1, a3}));
  EXPECT_EQ(selection.focus(), a1);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Move Item"}));
  // No new selection is needed, since the drop left A1 and A3 selected at their new place.
  ASSERT_TRUE(c.Drop(a2, kDropBefore));
  EXPECT_EQ(Texts(a), "A1,A3,A2");
  // Onto the parent they are in: nothing moves.
  EXPECT_FALSE(c.Drop(a, kDropOnto));
  Select({a1, a3, a2});
  ASSERT_TRUE(c.Drop(b, kDropOnto));
  EXPECT_EQ(a->popup, nullptr) << "the emptied owner is a leaf again";
  EXPECT_EQ(MenuTreeImage(a), 4);
  EXPECT_EQ(Texts(b), "A1,A3,A2");
  // Three drops moved something. The refused one onto A recorded no step.
  EXPECT_EQ(Steps().size(), 3u);
}

TEST_F(TreeCommandsTest, LabelEditingRules) {
  a2->MutableItem().general.type.Set(2);
  struct Case { std::vector<MenuNode*> nodes; MenuNode* node; bool allowed; } cases[] = {
      {{a1}, a1, true}, {{s}, s, false}, {{menu->GetRootNode()}, menu->GetRootNode(), false},
      {{a2}, a2, false}, {{a1, a3}, a1, false}};
  for (const Case& k : cases) {
    SelectionBatch batch(selection);
    selection.Clear();
    for (MenuNode* n : k.nodes) selection.Select(n);
    EXPECT_EQ(c.CanEditLabel(k.node), k.allowed);
  }
  // The stored text holds a real line break, which the one-line label shows as the characters
  // \r\n. CommitLabel turns them back into a break.
  a1->MutableItem().a.text.SetValue("A\r\nB");
  EXPECT_EQ(MenuTreeLabel(a1), "A\\r\\nB");
  c.CommitLabel(a1, "X\\r\\nY");
  EXPECT_EQ(Text(a1), "X\r\nY");
  // Without this, a wrongly recorded second change could merge into the first and the step count
  // would not reveal it.
  GetUndoManager()->ClearMergeFlag();
  c.CommitLabel(a1, "X\\r\\nY");
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Change Item Text"})) << "an unchanged text is no step";
}

TEST_F(TreeCommandsTest, RowPicturesAndHiddenState) {
  // A node with a popup gives 2, a plain leaf 4 and a separator 6. A condition turns the leaf's 4
  // into 5.
  EXPECT_EQ(MenuTreeImage(menu->GetRootNode()), 2);
  EXPECT_EQ(MenuTreeImage(a), 2);
  EXPECT_EQ(MenuTreeImage(a1), 4);
  EXPECT_EQ(MenuTreeImage(s), 6);
  a1->condition_prefix = "<?php if (1) { ?>";
  EXPECT_EQ(MenuTreeImage(a1), 5);
  b->MutableItem().general.type.Set(2);
  EXPECT_EQ(MenuTreeImage(b), 10);
  b->advanced_disable = true;
  // Disabling adds 12 in both cases tested: 10 becomes 22 here, and 4 becomes 16 for A2 below.
  EXPECT_EQ(MenuTreeImage(b), 22);
  // Hiding passes down, showing passes up.
  a->advanced_disable = true;
  ApplyHiddenState(menu->model(), a);
  EXPECT_TRUE(a1->advanced_disable && a2->advanced_disable && a3->advanced_disable);
  EXPECT_EQ(MenuTreeImage(a2), 16);
  a2->advanced_disable = false;
  // Showing A2 must also show its owner A, or A2 would stay out of sight; its sibling A1 stays
  // hidden.
  ApplyHiddenState(menu->model(), a2);
  EXPECT_FALSE(a->advanced_disable);
  EXPECT_TRUE(a1->advanced_disable);
}

TEST_F(TreeCommandsTest, CommandsRunThroughTheTableWithTheirRules) {
  CommandTable table;
  int asked = 0;
  // Answers in place of the dialog that asks for count and direction. It is offered display 1 and
  // answers 0, so the final popup shows that the answer is used and not the offer.
  AddTreeCommands(table, c, [&](int display, bool tab) {
    ++asked;
    EXPECT_EQ(display, 1);
    EXPECT_FALSE(tab);
    return AppendMultiAnswer{2, 0};
  });
  Select({a, s, b});
  // Cut removes the nodes as delete does, so it is refused together with it when the whole top
  // level is selected; copy removes nothing and stays enabled.
  EXPECT_FALSE(table.Update(cmd::kTreeDelete).enabled);
  EXPECT_FALSE(table.Update(cmd::kTreeCut).enabled);
  EXPECT_TRUE(table.Update(cmd::kTreeCopy).enabled);
  EXPECT_TRUE(table.Update(cmd::kEditItemContent).enabled);
  Select({b});
  ASSERT_TRUE(table.Run(cmd::kAppendMultiSubItems));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(b->GetChildCount(), 2);
  EXPECT_EQ(b->popup->display.Get(), 0);
  Select({s});
  EXPECT_FALSE(table.Update(cmd::kAppendSubItem).enabled);
  EXPECT_FALSE(table.Update(cmd::kEditItemContent).enabled);
  EXPECT_TRUE(table.Update(cmd::kSelectAllItems).enabled);
}

}  // namespace
}  // namespace ob
