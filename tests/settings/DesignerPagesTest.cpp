// The pages inside the designer: the task panel's choice reaches the Properties bar, a user edit
// there goes through the document into the undo history, and Undo brings the menu back.

#include "app/COrbaluneDoc.h"
#include "app/TaskPageRegistry.h"
#include "app/TaskPanelSelection.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COBSizingControlBar.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "platform/RecordingPrompt.h"
#include "resources/ControlIds.h"
#include "settings/ui/COBSettingsBar.h"
#include "settings/ui/COBSettingsPage.h"
#include "tests/app/DesignerDriver.h"
#include "tests/support/TestPaths.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace ob::test {
namespace {

TEST(DesignerPagesTest, TaskItemShowsItsPageAndEditsAreUndoSteps) {
  const std::string fixture = FixturePath("pgt/menu.pgt").string();
  RecordingPrompt prompt;
  prompt.script({IDNO});  // "Save changes?" at the close: No
  DesignerDriver driver;
  // The checks run inside this callback, while the designer is up. A failed ASSERT leaves only the
  // lambda, not the test.
  const int result = driver.Run(1, nullptr, "\"" + fixture + "\"", [&](CMainFrame& frame) {
    COrbaluneDoc* document = CurrentDocument();
    ASSERT_NE(document, nullptr);
    MenuNode* root = document->menu()->GetRootNode();
    ASSERT_GE(root->GetChildCount(), 2);
    MenuNode* first = root->GetChild(0);
    MenuNode* second = root->GetChild(1);
    ASSERT_TRUE(first->item && second->item);
    // Two items are selected so that one edit has to reach both records.
    document->selection().Refill({first, second}, document->menu());

    // The task panel announces its item; the bar shows the item's page.
    int item = 0;
    const ChangeArg arg = reinterpret_cast<ChangeArg>(&item);
    // The page is registered under the argument before the channel is notified, because the bar
    // looks it up during the notification.
    SetTaskItemPage(arg, TaskPage::MenuItemGeneral);
    GetShowSettingsPageSubject()->Notify(arg);
    COBSettingsBar* bar = GetSettingsBar();
    ASSERT_NE(bar, nullptr);
    COBSettingsPage* page = bar->currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->caption(), "Menu Item - General");
    EXPECT_EQ(frame.settingsBar()->windowTitle(), "Menu Item - General");

    auto* tip = page->findChild<QLineEdit*>(ctl::kItemGeneralTipText);
    ASSERT_NE(tip, nullptr);
    tip->setFocus();
    QTest::keyClicks(tip, "Hi");
    EXPECT_EQ(first->item->general.tip_text.Value(), "Hi");
    EXPECT_EQ(second->item->general.tip_text.Value(), "Hi");
    EXPECT_TRUE(frame.isDocumentModified());
    EXPECT_EQ(frame.undoHistory().back(), "Change Tip Text");
    // One entry stands before the edit and the typing adds one, giving 2; separate steps for "H"
    // and "i" would give 3.
    EXPECT_EQ(frame.undoHistory().size(), 2) << "the keystrokes merge into one step";
    EXPECT_TRUE(DesignerDriver::Screenshot(frame, "settings/designer-properties-bar"));

    ASSERT_TRUE(frame.runCommand(cmd::kUndo));
    // The node is fetched again from the document instead of reusing the earlier pointer, so the
    // check holds even if Undo rebuilds the tree.
    MenuNode* restored = document->menu()->GetRootNode()->GetChild(0);
    EXPECT_EQ(restored->item->general.tip_text.Value(), "");
    // The key is the address of a local variable, so its registration is dropped before that
    // variable goes out of scope. The notification with 0 then empties the bar.
    ForgetTaskItem(arg);
    GetShowSettingsPageSubject()->Notify(0);
    EXPECT_EQ(bar->currentPage(), nullptr);
    // Closing comes last, since the page, bar and document are used up to here; the scripted No
    // answers the save question.
    frame.close();
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace ob::test
