/*
 * Drives CUndoManager against a small host that owns the menu and the modified flag. The fixture
 * makes sure the menu has an item and records step 0, so tests start from a known baseline. Change
 * then edits that item, sets the flag and records a labelled step, after which the tests check
 * step counts, labels, the saved index and the restored text. Steps recorded in a row under one
 * label merge, so a test that needs separate steps changes the label or calls ClearMergeFlag
 * first.
 */
#include "app/Options.h"
#include "app/CUndoManager.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "platform/Profile.h"
#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// A document stand-in: the menu, the modified flag and a log of what undo asked of the windows.
class FakeHost : public UndoHost {
 public:
  MenuPagelet menu;
  bool modified = false;
  int restored = 0;
  MenuPagelet* UndoMenu() override { return &menu; }
  bool EnsureUndoModel() override { return true; }
  bool IsModified() const override { return modified; }
  void SetModified(bool m, bool) override { modified = m; }
  void ModelRestored() override { ++restored; }
};

std::string FirstText(MenuPagelet& menu) {
  MenuNode* root = menu.GetRootNode();
  return root->GetChildCount() ? root->GetChild(0)->item->a.text.ToText() : "";
}

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Options left by an earlier test must not reach this one, so both are reset before anything
    // is recorded.
    DeleteOptions();
    Profile::Get().DeleteSection("Options");
    if (host.menu.GetRootNode()->GetChildCount() == 0) host.menu.model().AppendNew(MenuNode::kItem, host.menu.GetRootNode());
    // Step 0 is the state that undo can go back to; it counts in StepCount but not as something to
    // undo.
    manager.RecordStep(0);
  }
  // One user change: sets the first item's text and records it under the label.
  void Change(const std::string& text, int label = 60041) {
    host.menu.GetRootNode()->GetChild(0)->MutableItem().a.text.FromText(text);
    host.modified = true;
    manager.RecordStep(label);
  }
  test::TestAppContext context;
  FakeHost host;
  // Declared after host, whose address it takes, so it is also destroyed before it.
  CUndoManager manager{&host};
};

TEST_F(UndoTest, FreshHistoryHasNothingToUndoAndPlainTooltips) {
  EXPECT_EQ(manager.StepCount(), 1);
  EXPECT_EQ(manager.CurrentIndex(), 0);
  EXPECT_EQ(manager.SavedIndex(), 0);
  EXPECT_FALSE(manager.CanUndo());
  EXPECT_FALSE(manager.CanRedo());
  EXPECT_EQ(manager.TooltipText(57643), "");
  EXPECT_EQ(manager.TooltipText(57644), "");
}

TEST_F(UndoTest, SameLabelMergesUntilUndoOrRedoOrAStructuralChange) {
  Change("A");
  Change("AB");
  EXPECT_EQ(manager.StepCount(), 2) << "consecutive edits with one label collapse";
  ASSERT_TRUE(manager.Undo(1));
  EXPECT_EQ(FirstText(host.menu), "Menu Item 1");
  ASSERT_TRUE(manager.Redo(1));
  EXPECT_EQ(FirstText(host.menu), "AB");
  Change("ABC");
  EXPECT_EQ(manager.StepCount(), 3) << "undo and redo clear the merge flag";
  Change("ABCD", 60043);
  manager.ClearMergeFlag();
  Change("ABCDE", 60043);
  // The baseline, AB, ABC, ABCD and ABCDE: the new label starts the fourth step, and clearing the
  // flag keeps the fifth from merging into it.
  EXPECT_EQ(manager.StepCount(), 5);
  EXPECT_EQ(manager.TooltipText(57643), "Undo Change URL");
}

TEST_F(UndoTest, RecordingAfterUndoDropsTheRedoTail) {
  Change("A");
  manager.ClearMergeFlag();
  Change("B");
  ASSERT_TRUE(manager.Undo(2));
  EXPECT_TRUE(manager.CanRedo());
  EXPECT_EQ(manager.TooltipText(57644), "Redo Change Item Text");
  Change("C", 60043);
  EXPECT_FALSE(manager.CanRedo());
  // Undo(2) went back to step 0, so recording C drops A and B and leaves the baseline and C.
  EXPECT_EQ(manager.StepCount(), 2);
  EXPECT_FALSE(manager.Undo(2)) << "beyond the start nothing happens";
  EXPECT_FALSE(manager.Redo(1));
}

TEST_F(UndoTest, UndoingToTheSavedStepClearsModified) {
  Change("A");
  manager.MarkSaved();  // saved after change 1
  host.modified = false;
  manager.ClearMergeFlag();
  Change("B");
  // Goes from step 2 to the saved step 1, which clears the flag; the next undo reaches step 0 and
  // sets it again.
  ASSERT_TRUE(manager.Undo(1));
  EXPECT_FALSE(host.modified);
  ASSERT_TRUE(manager.Undo(1));
  EXPECT_TRUE(host.modified);
  EXPECT_EQ(host.restored, 2);
}

TEST_F(UndoTest, SavedStepDroppedOrMergedAwayNoLongerCountsAsSaved) {
  // Merged away: the saved step is replaced by a later state of the same label.
  Change("A");
  manager.MarkSaved();
  Change("AB");
  // -1 means that no step in the history matches the file any more.
  EXPECT_EQ(manager.SavedIndex(), -1);
  ASSERT_TRUE(manager.Undo(1));
  EXPECT_TRUE(host.modified) << "the menu differs from the file";

  // Dropped: the saved step sat in the redo tail.
  ASSERT_TRUE(manager.Redo(1));
  manager.MarkSaved();
  ASSERT_TRUE(manager.Undo(1));
  Change("X", 60043);
  EXPECT_EQ(manager.SavedIndex(), -1);
}

TEST_F(UndoTest, DropDownRowsAndActionLabels) {
  Change("A");
  manager.ClearMergeFlag();
  Change("B", 60043);
  manager.ClearMergeFlag();
  Change("C", 60011);
  // The nearest step comes first: undo rows run from step 3 down to 1, redo rows from 1 up to 3.
  EXPECT_EQ(UndoListRows(manager, true), (std::vector<std::string>{"Insert Item", "Change URL", "Change Item Text"}));
  EXPECT_EQ(UndoListActionLabel(true, 0), "Undo 1 Action");
  // The row is zero-based and takes in the rows above it, so row 2 stands for three actions.
  EXPECT_EQ(UndoListActionLabel(true, 2), "Undo 3 Actions");
  EXPECT_EQ(UndoListActionLabel(false, 1), "Redo 2 Actions");
  ASSERT_TRUE(manager.Undo(3));
  EXPECT_EQ(UndoListRows(manager, false), (std::vector<std::string>{"Change Item Text", "Change URL", "Insert Item"}));
  EXPECT_TRUE(UndoListRows(manager, true).empty()) << "step 0 is never listed";
}

TEST_F(UndoTest, StepWithoutLabelReadsAsBarePrefix) {
  // The baseline has label 0 too, so the flag is cleared to keep the unlabelled change from
  // counting as a repeat of it.
  manager.ClearMergeFlag();
  Change("A", 0);
  ASSERT_TRUE(manager.Undo(1));
  EXPECT_EQ(manager.GetStepLabel(1, false, false), "");
  EXPECT_EQ(manager.TooltipText(57644), "Redo");
}

}  // namespace
}  // namespace ob
