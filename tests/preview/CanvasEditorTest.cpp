/*
 * Feeds a CanvasEditor the id strings a preview page sends and checks what reaches the menu, the
 * tree, the undo manager and the views. The fixture opens a menu file in a document and joins it
 * to two test doubles: one logs tree calls as words, so that their order can be compared as a
 * string, and one counts refresh requests. The recording tree also passes its selection on to the
 * document, so the two stay in step during a test.
 */
#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/Options.h"
#include "app/preview/CanvasEditor.h"
#include "app/preview/PreviewProtocol.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "platform/Profile.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ob {
namespace {

// A menu tree that records what the canvas asked of it.
class RecordingTree : public CanvasTree {
 public:
  std::vector<MenuNode*> selection;
  std::string log;
  void ClearSelection(bool quiet) override {
    selection.clear();
    log += quiet ? "clear(quiet) " : "clear ";
  }
  bool AddToSelection(MenuNode* node) override {
    selection.push_back(node);
    log += "add ";
    // The task panel follows the tree.
    if (doc) doc->selection().Refill(selection, doc->menu());
    return true;
  }
  // Null until SetUp assigns it; until then AddToSelection records nodes but does not refill the
  // document's selection.
  COrbaluneDoc* doc = nullptr;
  void Relabel(MenuNode*) override { log += "relabel "; }
  bool HasSelection() const override { return !selection.empty(); }
  void ShowItemGeneralPage(bool focus) override { log += focus ? "focusGeneral " : "showGeneral "; }
};

class CountingViews : public DocumentViews {
 public:
  int schedules = 0, refreshes = 0;
  void ScheduleRefresh() override { ++schedules; }
  void RefreshPreview() override { ++refreshes; }
};

class CanvasEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteOptions();
    // Switched on explicitly after the options are deleted, because the tests count undo steps.
    WriteProfileInt("Options", "Enable Undo/Redo", 1);
    ASSERT_TRUE(doc.OnOpenDocument(test::FixturePath("browser/canvas.pgt").string()));
    // Attached after opening, so nothing the document does while loading can reach the counters.
    doc.SetViews(&views);
    tree.doc = &doc;
  }
  void TearDown() override {
    // The views member is declared after doc and is therefore destroyed first; detaching it here
    // keeps doc from holding a dangling pointer.
    doc.SetViews(nullptr);
    DeleteOptions();
  }
  // Takes the two numbers that end an id: {0, 2} is the node called menu1a2b_0_2. The result can
  // be null, and Text dereferences it, so Text needs an existing item.
  MenuNode* At(int popup, int index) { return NodeAtAddress(doc.menu()->GetRootNode(), {popup, index}); }
  std::string Text(int popup, int index) { return At(popup, index)->item->a.text.Value(); }

  test::TestAppContext context;
  COrbaluneDoc doc{1, nullptr};
  CountingViews views;
  RecordingTree tree;
  CanvasEditor editor{doc, tree};
};

TEST_F(CanvasEditorTest, ASelectionFromThePageReplacesTheTreesOnce) {
  // Node 0_2 starts out selected and must be gone afterwards. The quiet clear is expected once,
  // before both adds, not once per id.
  tree.selection = {At(0, 2)};
  EXPECT_TRUE(editor.SelectNodesFromCanvas("menu1a2b_0_0,menu1a2b_1_2"));
  EXPECT_EQ(tree.log, "clear(quiet) add add ");
  EXPECT_EQ(tree.selection, (std::vector<MenuNode*>{At(0, 0), At(1, 2)}));
  EXPECT_TRUE(At(1, 2)->selected);
  EXPECT_EQ(editor.BuildCanvasNodeList(), "menu1a2b_0_0,menu1a2b_1_2");

  // A first id that names nothing leaves the selection to grow.
  tree.log.clear();
  EXPECT_TRUE(editor.SelectNodesFromCanvas("menu1a2b_1_9,menu1a2b_1_1"));
  EXPECT_EQ(tree.log, "add ");
  EXPECT_EQ(editor.BuildCanvasNodeList(), "menu1a2b_0_0,menu1a2b_1_2,menu1a2b_1_1") << "items, then separators";

  // Another menu's list selects nothing; an empty one clears with the normal handling.
  tree.log.clear();
  EXPECT_FALSE(editor.SelectNodesFromCanvas("othermenu_0_0"));
  EXPECT_EQ(tree.log, "");
  // False means that no node was selected, not that nothing happened: the log shows the clear.
  EXPECT_FALSE(editor.SelectNodesFromCanvas(""));
  EXPECT_EQ(tree.log, "clear ");
  EXPECT_EQ(views.schedules, 0) << "selecting changes nothing of the menu";
}

TEST_F(CanvasEditorTest, ACommittedTextIsOneUndoStepWithoutARefresh) {
  const int steps = GetUndoManager()->StepCount();
  // A raw comma separates id from text, so a comma inside the text travels as &1. Parsing gives
  // the id menu1a2b_0_1 and the text "Home, Page".
  const NodeTextMessage m = ParseNodeText("menu1a2b_0_1,Home&1 Page");
  ASSERT_TRUE(m.valid);
  EXPECT_TRUE(editor.SetNodeTextFromCanvas(m.id, m.text));
  EXPECT_EQ(Text(0, 1), "Home, Page");
  EXPECT_EQ(tree.log, "relabel showGeneral ");
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(GetUndoManager()->StepCount(), steps + 1);
  // Steps are indexed from zero, so the count taken before the edit is the index of the new step.
  EXPECT_EQ(GetUndoManager()->GetStepLabel(steps, true, false), "Change Item Text");
  EXPECT_EQ(views.refreshes, 0);

  // A second text of the same node is a step of its own; the same text again changes nothing.
  EXPECT_TRUE(editor.SetNodeTextFromCanvas("menu1a2b_0_1", ""));
  EXPECT_EQ(Text(0, 1), "");
  EXPECT_EQ(GetUndoManager()->StepCount(), steps + 2);
  EXPECT_TRUE(editor.SetNodeTextFromCanvas("menu1a2b_0_1", ""));
  EXPECT_EQ(GetUndoManager()->StepCount(), steps + 2);

  // Undo gives the texts back one by one.
  GetUndoManager()->Undo(1);
  EXPECT_EQ(Text(0, 1), "Home, Page");
  GetUndoManager()->Undo(1);
  EXPECT_EQ(Text(0, 1), "Products");

  // Separators, missing nodes and other menus are left alone.
  EXPECT_TRUE(editor.SetNodeTextFromCanvas("menu1a2b_1_1", "x"));
  EXPECT_TRUE(editor.SetNodeTextFromCanvas("menu1a2b_4_0", "x"));
  EXPECT_FALSE(editor.SetNodeTextFromCanvas("other_0_0", "x"));
  EXPECT_EQ(GetUndoManager()->StepCount(), steps + 2);
}

TEST_F(CanvasEditorTest, BeginningAnEditFocusesTheItem) {
  // Focusing selects the node with the same quiet clear and add as a page selection, then shows
  // the general page with focus set to true. Committing a text shows that page with false.
  EXPECT_TRUE(editor.FocusNodeFromCanvas("menu1a2b_0_2"));
  EXPECT_EQ(tree.log, "clear(quiet) add focusGeneral ");
  EXPECT_FALSE(editor.FocusNodeFromCanvas(""));
  EXPECT_FALSE(editor.FocusNodeFromCanvas("elsewhere_0_0"));
}

}  // namespace
}  // namespace ob
