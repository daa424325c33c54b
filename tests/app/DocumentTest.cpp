/*
 * Checks how a document creates, opens, changes, saves and titles its menu. A recording views
 * object stands in for the windows and writes each call into a log, so whole sequences can be
 * compared as one string. Changes reach the document through the model-changed subject or the
 * menu's own model, and from there show up as the modified flag, undo steps and preview refreshes.
 * The undo manager, the options and the subjects are reached through global functions, so the
 * fixture resets the options around each test.
 */
#include "app/COrbaluneDoc.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "pgt/MenuFile.h"
#include "platform/Profile.h"
#include "app/Options.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ob {
namespace {

// Records the order in which the document drives its windows.
class RecordingViews : public DocumentViews, public ChangeListener, public SignalListener {
 public:
  std::string log;
  bool autoRefresh = false;
  void EndLabelEdit(bool) override { log += "endEdit "; }
  void TreeClear(bool quiet) override { log += quiet ? "clear(quiet) " : "clear "; }
  void TreeFill(MenuNode*) override { log += "fill "; }
  void TreeRestoreState(ReloadSelection s) override {
    log += s == ReloadSelection::First ? "restore(first) " : s == ReloadSelection::Remembered ? "restore(remembered) " : "restore ";
  }
  void TreeEndBatch() override { log += "endBatch "; }
  void ShowFirstNodeTask() override { log += "firstTask "; }
  // Returns the previous setting so that a caller can put it back. It starts as false here, so
  // opening a file logs auto(on) before the fill and auto(off) after it.
  bool SetAutoRefresh(bool on) override { log += on ? "auto(on) " : "auto(off) "; bool old = autoRefresh; autoRefresh = on; return old; }
  void RefreshPreview() override { log += "refresh "; }
  void ScheduleRefresh() override { log += "schedule "; }
  void OnChange(ChangeArg v) override { log += "selection" + std::to_string(v) + " "; }
  void OnSignal() override { log += "signal "; }
};

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Options are held in memory and in the profile. Both are dropped, or a test that changes one,
    // such as enableUndo, would affect the next.
    DeleteOptions();
    Profile::Get().DeleteSection("Options");
  }
  void TearDown() override {
    DeleteOptions();
    Profile::Get().DeleteSection("Options");
  }
  // Puts the views on the selection channel and watches the menu-reset and menu-loaded signals.
  void Attach(COrbaluneDoc& doc) {
    doc.SetViews(&views);
    GetSelectionChangedSubject()->Register(&views);
  }
  test::TestAppContext context;
  RecordingViews views;
};

TEST_F(DocumentTest, ReloadSequencesFollowEachPathsRow) {
  COrbaluneDoc doc(1, nullptr);
  Attach(doc);
  doc.NewMenu(true);
  // The order matters: the selection is announced only after the tree has been refilled and its
  // batch ended, so listeners find the new nodes. The preview is refreshed last.
  EXPECT_EQ(views.log, "endEdit clear(quiet) fill restore endBatch selection63029 refresh ");
  EXPECT_EQ(doc.menu()->GetRootNode()->GetOrCreatePopup().display.Get(), 0) << "File New is horizontal";

  views.log.clear();
  ASSERT_TRUE(doc.OnOpenDocument(test::FixturePath("pgt/menu.pgt").string()));
  EXPECT_EQ(views.log, "clear auto(on) fill restore(first) firstTask selection63029 auto(off) refresh ");
  EXPECT_FALSE(doc.IsModified());
  // Opening starts a new undo history whose single step is the menu as loaded.
  EXPECT_EQ(GetUndoManager()->StepCount(), 1);

  views.log.clear();
  doc.ReloadMenu(ReloadPath::ApplyTemplate);
  EXPECT_EQ(views.log, "clear(quiet) fill restore(remembered) endBatch selection63029 schedule ");
  EXPECT_TRUE(doc.IsModified());
  // Step 0 is the opened menu, so the applied template is step 1 and carries its own label.
  EXPECT_EQ(GetUndoManager()->GetStepLabel(1, true, false), "Apply a New Template");
}

TEST_F(DocumentTest, ModelChangesMarkModifiedAndRecordExceptTheRebuildValue) {
  COrbaluneDoc doc(1, nullptr);
  Attach(doc);
  doc.NewMenu(false);
  // A rebuild asks for a new display and is not an edit, so it neither sets the modified flag nor
  // adds to the one step that NewMenu recorded. The ordinary change value below does both.
  GetModelChangedSubject()->Notify(kChangeRebuild);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(GetUndoManager()->StepCount(), 1);
  GetModelChangedSubject()->Notify(60041);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(GetUndoManager()->StepCount(), 2);

  // Changed after steps exist: the switch must take effect on the next change, which still arrives
  // but leaves the count at 2.
  GetOptionsGeneral().enableUndo = 0;  // as the options sheet leaves it after OK
  GetModelChangedSubject()->Notify(60043);
  EXPECT_EQ(GetUndoManager()->StepCount(), 2) << "undo switched off records nothing";
}

TEST_F(DocumentTest, EditsThroughTheModelMarkModifiedWholeMenusAndTreeMarksDoNot) {
  COrbaluneDoc doc(1, nullptr);
  Attach(doc);
  doc.NewMenu(true);
  MenuModel& model = doc.menu()->model();
  // A state change concerns only how the tree shows a node, so it must not make the user save the
  // file.
  model.NotifyChanged(MenuChange::kStateChanged, doc.menu()->GetRootNode()->GetChild(0));
  EXPECT_FALSE(doc.IsModified());
  views.log.clear();
  // The edit is made on the model alone. The document hears of it as a listener, marks itself
  // modified and asks for a delayed refresh.
  model.AppendNew(MenuNode::kItem, doc.menu()->GetRootNode());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(views.log, "schedule ");
  EXPECT_FALSE(doc.menu()->resourcesCollected);

  ASSERT_TRUE(doc.OnOpenDocument(test::FixturePath("pgt/menu.pgt").string()));
  EXPECT_FALSE(doc.IsModified()) << "the opened menu replaced the old one";
  // Opening replaced the menu and its model, so the document must now listen to the new one. Still
  // following the old model, it would miss this edit.
  doc.menu()->model().AppendNew(MenuNode::kSeparator, doc.menu()->GetRootNode());
  EXPECT_TRUE(doc.IsModified()) << "the document follows the new menu's model";
}

TEST_F(DocumentTest, TitleRulesOfBothModes) {
  MenuPagelet hosted;
  {
    // The block destroys the stand-alone document before the hosted one is made, so the two are
    // never alive together.
    COrbaluneDoc doc(1, nullptr);
    doc.NewMenu(true);
    EXPECT_EQ(doc.FrameTitle(), "Velmora Orbalune - [Untitled]");
    doc.SetPathName("/m/x.pgt");
    doc.SetModified(true, false);
    EXPECT_EQ(doc.FrameTitle(), "Velmora Orbalune - [/m/x.pgt]*");
  }
  // Mode 2 edits the host's own menu object and not a copy. Its title names no file, and only the
  // star shows a change.
  COrbaluneDoc doc(2, &hosted);
  EXPECT_EQ(doc.menu(), &hosted);
  EXPECT_EQ(doc.FrameTitle(), "Velmora Orbalune");
  doc.SetModified(true, false);
  EXPECT_EQ(doc.FrameTitle(), "Velmora Orbalune*");
}

TEST_F(DocumentTest, SaveClearsModifiedAndMarksTheSavedStep) {
  COrbaluneDoc doc(1, nullptr);
  Attach(doc);
  doc.NewMenu(true);
  // An edit comes first so that the save has a modified flag to clear and an undo step to mark.
  GetModelChangedSubject()->Notify(60041);
  const auto dir = test::FreshDir("docsave");
  const std::string path = (dir / "saved.pgt").string();
  ASSERT_TRUE(doc.DoSave(path, true));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.pathName(), path);
  // The saved mark sits on the current step, so the undo history knows which state matches the
  // file.
  EXPECT_EQ(GetUndoManager()->SavedIndex(), GetUndoManager()->CurrentIndex());
  MenuPagelet reread;
  ASSERT_TRUE(OpenFile(reread, path));
  EXPECT_EQ(reread.GetProgID(), "PageletServer.ZadezarUvid");
  EXPECT_EQ(reread.GetVersion(), "9.60");
}

TEST_F(DocumentTest, FailedSaveAsLeavesAnExistingFileAlone) {
  COrbaluneDoc doc(1, nullptr);
  doc.NewMenu(true);
  const auto dir = test::FreshDir("docsave2");
  const std::string blocker = (dir / "sub").string();
  std::filesystem::create_directories(blocker);  // a folder where the file should go: the write fails
  // Takes the place of real message boxes, so the failing save cannot wait for a user.
  RecordingPrompt prompt;
  EXPECT_FALSE(doc.OnSaveDocument(blocker));
  EXPECT_TRUE(std::filesystem::is_directory(blocker));
}

TEST_F(DocumentTest, PageletOpenFailureKeepsTheHostsMenu) {
  MenuPagelet hosted;
  ASSERT_TRUE(OpenFile(hosted, test::FixturePath("pgt/menu.pgt").string()));
  const int children = hosted.GetRootNode()->GetChildCount();
  COrbaluneDoc doc(2, &hosted);
  // New would normally start an empty menu; here the child count shows that the one read by the
  // host survives it.
  doc.NewMenu(true);
  EXPECT_EQ(hosted.GetRootNode()->GetChildCount(), children) << "New keeps a menu the host read";
  const auto dir = test::FreshDir("badopen");
  const std::string bad = (dir / "broken.pgt").string();
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before it is opened. Its list is never closed, which makes it unreadable as a menu.
  std::ofstream(bad) << "<velmora_menu><ul>";
  RecordingPrompt prompt;
  EXPECT_FALSE(doc.OnOpenDocument(bad));
  EXPECT_EQ(prompt.count(), 1u);
  // The failed read must not leave a half-filled menu behind, because the host goes on using this
  // same object.
  EXPECT_EQ(hosted.GetRootNode()->GetChildCount(), children);
}

}  // namespace
}  // namespace ob
