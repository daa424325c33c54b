/*
 * Tests the option groups and the functions behind the sheet's OK button without showing the
 * sheet. A group reads the profile when it is built, the Get functions keep one of each kind in
 * memory, and DeleteOptions writes the changed values back. The Apply functions and SaveOnOk store
 * the user's answers at once and pass them on to the document, its menu or the app. Since the
 * profile and the kept groups outlive a test, the fixture clears both before and after it.
 */
#include "app/COrbaluneApp.h"
#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/Options.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  // DeleteOptions can write kept values to the profile, so the sections are erased after it. In
  // the other order, a group changed by one test would leak into the next.
  static void Clean() {
    DeleteOptions();
    for (const char* s : {"Options", "Workspace", "Preview", "Preview\\HTML", "Windows\\Open file"})
      Profile::Get().DeleteSection(s);
  }
  // As a member it exists before SetUp runs and until TearDown is done, so the cleaning happens
  // inside its lifetime.
  test::TestAppContext context;
};

TEST_F(OptionsTest, StoredValuesReadWithDefaultsAndClamps) {
  {
    // The fixture has emptied the sections, so these are the built-in defaults.
    COptionsGeneral general;
    EXPECT_EQ(general.reloadLastMenu, 0);
    EXPECT_EQ(general.enableUndo, 1);
    EXPECT_EQ(general.showTime, 5000);
    EXPECT_EQ(general.wittySort, 1);
    COptionsPreviewSetup preview;
    EXPECT_EQ(preview.autoRefresh, 1);
    EXPECT_EQ(preview.leftMargin, 5);
    EXPECT_EQ(preview.showHtmlInExternalPreview, 1);
  }
  // Layouts are held to the range 0 to 2: a stored 7 gives 2 and a stored -1 gives 0.
  struct { int stored, layout; } layouts[] = {{7, 2}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}};
  for (auto c : layouts) {
    Profile::Get().WriteInt("Workspace", "Layout", c.stored);
    EXPECT_EQ(COptionsWorkspace().layout, c.layout) << "stored " << c.stored;
  }
  // Margins work differently from layouts: a value outside 0 to 100 becomes 100 on either side, so
  // -5 gives 100 and not 0.
  struct { int stored, margin; } margins[] = {{-5, 100}, {101, 100}, {100, 100}, {0, 0}, {37, 37}};
  for (auto c : margins) {
    Profile::Get().WriteInt("Preview", "Left Margin", c.stored);
    EXPECT_EQ(COptionsPreviewSetup().leftMargin, c.margin) << "stored " << c.stored;
  }
  // Delays go to the nearest end of 1 to 60000, so 0 gives 1.
  struct { int in, out; } delays[] = {{0, 1}, {60001, 60000}, {5000, 5000}, {1, 1}};
  for (auto c : delays) EXPECT_EQ(ClampBorderDelay(c.in), c.out);
  // A width of 800 still gets layout 2; layout 1 starts at 801.
  EXPECT_EQ(LayoutForScreen(800), 2);
  EXPECT_EQ(LayoutForScreen(801), 1);
}

TEST_F(OptionsTest, KeptValuesReachTheProfileWhenTheGroupsGoAndOkValuesAtOnce) {
  // The Get functions return references to the kept groups, so these assignments change the values
  // in memory and not yet the profile.
  GetOptionsGeneral().reloadLastMenu = 1;
  GetOptionsWorkspace().layout = 2;
  GetOptionsPreviewSetup().topMargin = 9;
  EXPECT_FALSE(Profile::Get().Has("Options", "Reload Last Menu"));
  EXPECT_FALSE(Profile::Get().Has("Workspace", "FirstLoad"));
  EXPECT_FALSE(Profile::Get().Has("Preview", "Top Margin"));
  DeleteOptions();  // the end of the run
  EXPECT_EQ(GetProfileInt("Options", "Reload Last Menu", 0), 1);
  EXPECT_EQ(GetProfileInt("Workspace", "Layout", 0), 2);
  EXPECT_EQ(GetProfileInt("Workspace", "FirstLoad", 1), 0) << "the first start is over";
  EXPECT_EQ(GetProfileInt("Preview", "Top Margin", 0), 9);
  EXPECT_EQ(GetOptionsGeneral().reloadLastMenu, 1) << "the next run reads them back";

  // A kept value the group did not change is not written back over another writer's change.
  GetOptionsPreviewSetup();
  WriteProfileInt("Preview", "Auto Refresh", 0);  // as the preview's own switch stores it
  DeleteOptions();
  EXPECT_EQ(GetProfileInt("Preview", "Auto Refresh", 1), 0);

  // OK writes the values of the page and hands them to the document and its menu.
  COrbaluneDoc doc(1, nullptr);
  COptionsGeneral& general = GetOptionsGeneral();
  general.noSavePgtResource = 1;
  general.wittySort = 0;
  general.showTime = 700;
  // The second argument is the state of the warning box. False means no warning, which is stored
  // as a No Show Notice of 1. Nothing here waits for DeleteOptions.
  general.SaveOnOk(&doc, false);
  EXPECT_EQ(GetProfileInt("Options", "No Save PGT resource", 0), 1);
  EXPECT_EQ(GetProfileInt("Options", "ShowTime", 0), 700);
  EXPECT_EQ(GetProfileInt("Windows\\Open file", "No Show Notice", 0), 1) << "the box shows the inverse";
  EXPECT_EQ(doc.noShowNotice, 1);
  EXPECT_EQ(doc.noShowTime, 700);
  EXPECT_EQ(doc.menu()->noSavePgtResource, 1);
  EXPECT_EQ(doc.menu()->wittySort, 0);
  doc.OnCloseDocument();
}

TEST_F(OptionsTest, UndoSwitchClearsTheHistoryOnlyWhenConfirmed) {
  COrbaluneDoc doc(1, nullptr);
  // The new menu is step 0 and the notified change adds step 1, which gives the count of 2.
  doc.NewMenu(true);
  GetModelChangedSubject()->Notify(60041);
  ASSERT_EQ(GetUndoManager()->StepCount(), 2);
  RecordingPrompt prompt;
  prompt.script({IDNO});
  // The result is the state the box has to show afterwards, not whether the switch succeeded: True
  // here means that undo stays on.
  EXPECT_TRUE(SwitchUndo(false)) << "No leaves the box ticked";
  EXPECT_EQ(prompt.calls().at(0).text, "This will clear the undo/redo buffer. Are you sure?");
  EXPECT_EQ(GetUndoManager()->StepCount(), 2);
  prompt.script({IDYES});
  EXPECT_FALSE(SwitchUndo(false));
  EXPECT_EQ(GetUndoManager()->StepCount(), 1) << "the current menu is step 0";
  // A change reported while undo is off leaves no step behind, and switching undo on again keeps
  // the current menu as the single step.
  GetModelChangedSubject()->Notify(60041);
  EXPECT_TRUE(SwitchUndo(true));
  EXPECT_EQ(GetUndoManager()->StepCount(), 1);
  EXPECT_EQ(prompt.count(), 2u) << "switching on asks nothing";
  doc.OnCloseDocument();
}

TEST_F(OptionsTest, WorkspaceOkTellsWhatFollowsAndMaySetTheRestartFlag) {
  // One row for each outcome. The first start only gives a hint, an unchanged layout says nothing,
  // mode 2 announces the change for the next time, and mode 1 asks. Of these only a Yes in mode 1
  // sets the restart flag.
  struct Case {
    OptionsOrigin origin;
    int mode, before, after, answer;
    std::string message;
    bool restart;
  } cases[] = {
      {OptionsOrigin::FirstStart, 1, 0, 1, IDOK, "You can switch workspace layouts later", false},
      {OptionsOrigin::Options, 1, 1, 1, IDOK, "", false},
      {OptionsOrigin::Options, 2, 1, 2, IDOK, "The workspace layout will take effect the next time", false},
      {OptionsOrigin::Options, 1, 1, 2, IDNO, "The new workspace layout will take effect", false},
      {OptionsOrigin::PreviewSetup, 1, 2, 0, IDYES, "The new workspace layout will take effect", true},
  };
  for (const Case& c : cases) {
    // A new app for each case keeps the flag set by one row from showing up in another.
    COrbaluneApp app;
    COptionsWorkspace options;
    options.layout = c.before;
    RecordingPrompt prompt;
    prompt.script({c.answer});
    EXPECT_EQ(ApplyWorkspaceOk(options, c.after, c.origin, c.mode, app), c.restart);
    EXPECT_EQ(app.restart, c.restart ? 1 : 0);
    EXPECT_EQ(options.layout, c.after);
    // The default of -1 is no valid layout, so a value that was not stored cannot pass.
    EXPECT_EQ(GetProfileInt("Workspace", "Layout", -1), c.after);
    if (c.message.empty()) EXPECT_EQ(prompt.count(), 0u);
    else EXPECT_EQ(prompt.lastText().rfind(c.message, 0), 0u) << prompt.lastText();
  }
}

TEST_F(OptionsTest, CandidatePagesKeepOnlyPagesWithTheMarker) {
  const auto dir = test::FreshDir("candidates");
  const std::string marked = (dir / "marked.htm").string(), plain = (dir / "plain.html").string();
  test::WriteBytes(marked, "<html><body><!--~ORBLU~--></body></html>");
  test::WriteBytes(plain, "<html><body></body></html>");
  // Saving does not filter: three names are stored, and pages that are missing or lack the marker
  // are dropped on loading.
  SaveCandidatePages({marked, plain, (dir / "gone.htm").string()});
  EXPECT_EQ(GetProfileInt("Preview\\HTML", "size", 0), 3);
  EXPECT_EQ(LoadCandidatePages(), std::vector<std::string>{marked});
  SaveCandidatePages({marked});
  EXPECT_EQ(GetProfileInt("Preview\\HTML", "size", 0), 1);
  EXPECT_FALSE(Profile::Get().Has("Preview\\HTML", "file 2")) << "no stale rows are left";

  struct { const char* name; bool ok; } names[] = {
      {"/a/page.htm", true}, {"/a/page.html", true}, {"/a/page.shtml", true}, {"/a/page.HTM", false},
      {"/a/page.txt", false}, {"/a.htm/page", false}, {"/a/page", false}};
  // The extension must be lower case and belong to the file name itself, so /a.htm/page is refused
  // although .htm occurs in its folder.
  for (auto c : names) EXPECT_EQ(IsCandidatePageName(c.name), c.ok) << c.name;
  // Unlike the extension check, the search for a page already listed ignores case.
  EXPECT_TRUE(HasCandidatePage({"/Site/Index.htm"}, "/site/index.htm"));
  EXPECT_FALSE(HasCandidatePage({"/site/a.htm"}, "/site/b.htm"));

  // Rows after a delete: the row that took its place, the new last row, or row 0.
  struct { int deleted, before, after; } rows[] = {{1, 3, 1}, {2, 3, 1}, {1, 2, 0}, {2, 4, 2}, {3, 4, 2}};
  // The result is the smaller of the deleted row and the last one left. Deleting row 3 of 4 leaves
  // rows 0 to 2 and gives 2; deleting row 1 of 2 leaves only row 0.
  for (auto c : rows) EXPECT_EQ(RowAfterDelete(c.deleted, c.before), c.after) << c.deleted << "/" << c.before;
}

TEST_F(OptionsTest, PreviewOkRecordsAColourChangeAsOneStepAndSetsThePage) {
  const auto dir = test::FreshDir("preview-ok");
  const std::string page = (dir / "page.htm").string();
  test::WriteBytes(page, "<html><body><!--~ORBLU~--></body></html>");
  COrbaluneDoc doc(1, nullptr);
  doc.NewMenu(true);
  COptionsPreviewSetup& options = GetOptionsPreviewSetup();
  PreviewSetupAnswer answer;
  // firstColorText is what the change is measured against, so colorText alone is altered from here
  // on.
  answer.colorText = answer.firstColorText = "#FFFFFF";
  answer.colorText = "#ffffff";  // the same colour in other letters is no change
  ApplyPreviewSetupOk(options, answer, &doc);
  EXPECT_EQ(GetUndoManager()->StepCount(), 1);
  EXPECT_FALSE(doc.IsModified());

  answer.colorText = "#102030";
  answer.selectedPage = page;
  answer.pages = {page};
  answer.showHtmlInPreview = 1;
  // The chosen page, the page list and the preview switch change along with the colour, yet the
  // count goes from 1 to 2: only the colour makes a step.
  ApplyPreviewSetupOk(options, answer, &doc);
  EXPECT_EQ(doc.menu()->GetGlobalSettings()->preview_bg_color, "#102030");
  ASSERT_EQ(GetUndoManager()->StepCount(), 2);
  // Index 1 is the first step after the new menu, which sits at index 0.
  EXPECT_EQ(GetUndoManager()->GetStepLabel(1, false, false), "Modify Preview Background Color");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(GetProfileString("Preview", "HTML Path"), page);
  EXPECT_EQ(doc.menu()->previewPagePath, page);
  EXPECT_EQ(doc.menu()->showHtmlInPreview, 1);
  EXPECT_EQ(GetProfileString("Preview\\HTML", "file 1"), page);
  doc.OnCloseDocument();
}

TEST_F(OptionsTest, PageEditWorksOnTheBytesAndAlwaysDropsTheCopy) {
  const auto dir = test::FreshDir("page-edit");
  const std::string page = (dir / "caf\xC3\xA9.htm").string();
  // A page with characters no single-byte code page holds, and two markers.
  const std::string before = "<html><meta charset=utf-8><body>\xE2\x82\xAC \xE4\xB8\xAD<!--~ORBLU~-->x<!--~ORBLU~--></body></html>";
  test::WriteBytes(page, before);
  // The tag goes between the name and the extension, so the copy lies beside the page and still
  // ends in .htm.
  EXPECT_EQ(PageEditCopyName(page), (dir / "caf\xC3\xA9~MenuTmp~~.htm").string());

  // Neither a position nor the usual -1 for not found, so a callback that was not called would
  // show.
  int seenOffset = -2;
  std::string seenCopy;
  // The callback gets a copy with both markers taken out and the place of the first one. It puts a
  // single new marker before the closing body tag, and returning true carries the copy's text over
  // to the page.
  EXPECT_TRUE(EditCandidatePage(page, [&](const std::string& copy, int offset) {
    seenCopy = test::ReadBytes(copy);
    seenOffset = offset;
    std::string text = seenCopy;
    text.insert(text.find("</body>"), "<!--~ORBLU~-->");
    test::WriteBytes(copy, text);
    return true;
  }));
  // The offset counts bytes, not characters: 32 for the tags, 3 for the first symbol, 1 for the
  // space and 3 for the second give 39, where characters would give 35.
  EXPECT_EQ(seenOffset, static_cast<int>(before.find("<!--~ORBLU~-->")));
  EXPECT_EQ(seenCopy.find("<!--~ORBLU~-->"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(page),
            "<html><meta charset=utf-8><body>\xE2\x82\xAC \xE4\xB8\xADx<!--~ORBLU~--></body></html>");
  EXPECT_FALSE(std::filesystem::exists(PageEditCopyName(page)));

  // Cancel leaves the page as it was and the copy goes as well.
  const std::string now = test::ReadBytes(page);
  // True comes back even when the callback declines, so the result does not tell whether the page
  // was changed.
  EXPECT_TRUE(EditCandidatePage(page, [](const std::string&, int) { return false; }));
  EXPECT_EQ(test::ReadBytes(page), now);
  EXPECT_FALSE(std::filesystem::exists(PageEditCopyName(page)));
}

}  // namespace
}  // namespace ob
