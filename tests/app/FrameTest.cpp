/*
 * Runs the main frame inside the test process and checks what a user would see, along with what is
 * left behind afterwards. The driver's Run hands the live frame to a callback that edits, clicks
 * and runs commands, then closes the frame. Checks after Run read what outlives it: the profile,
 * the recorded prompt, the written files and the opened URLs. The profile and the undo manager are
 * shared by the whole process, so a test clears the sections whose first state matters to it. The
 * magnet and toolbar tests need no frame and work on bare widgets.
 */
#include "app/CUndoManager.h"
#include "app/COrbaluneDoc.h"
#include "app/ui/CCustomToolBar.h"
#include "app/ui/CDlgUndo.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSizingControlBar.h"
#include "app/ui/FileDialogs.h"
#include "controls/DesktopServices.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/CDontShowAgainDlg.h"
#include "platform/StringTable.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "app/ui/MagnetRegistry.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/app/DesignerDriver.h"
#include "tests/app/WindowWaiter.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <filesystem>

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(Frame, StandaloneRunEditsUndoesAndKeepsRecentFilesAndPlacement) {
  // Emptied first, so that the File1 and Left values found at the end can only come from this run.
  Profile::Get().DeleteSection("Recent Files");
  Profile::Get().DeleteSection("Windows\\Main 8");
  const std::string fixture = test::FixturePath("pgt/menu.pgt").string();
  // Declared ahead of the driver, so it outlives it. The close inside Run asks its question here,
  // and count() later shows that it was asked once.
  RecordingPrompt prompt;
  prompt.script({IDNO});  // "Save changes?" at the close: No
  test::DesignerDriver driver;
  // The path is in quotes, as on a command line; the save test further down passes its path bare.
  // A failed ASSERT inside the callback leaves just the callback, so the close at its end is
  // skipped while the checks after Run still take place.
  const int result = driver.Run(1, nullptr, "\"" + fixture + "\"", [&](CMainFrame& frame) {
    using D = test::DesignerDriver;
    ASSERT_GT(D::TopLevelCount(frame), 0);
    EXPECT_TRUE(frame.windowTitle().contains(QString::fromStdString(fixture)));
    EXPECT_TRUE(test::DesignerDriver::Screenshot(frame, "main-window-loaded-menu"));
    const QString before = D::TopLevelText(frame, 0);
    EXPECT_FALSE(frame.isCommandEnabled(cmd::kUndo));

    D::RenameTopLevel(frame, 0, "Renamed");
    EXPECT_TRUE(frame.isDocumentModified());
    EXPECT_TRUE(frame.windowTitle().endsWith("*"));
    // The history starts with an unlabelled entry for the state as loaded, so one edit gives two
    // entries.
    EXPECT_EQ(frame.undoHistory(), (QStringList{"", "Change Item Text"}));
    EXPECT_EQ(frame.action(cmd::kUndo)->toolTip(), "Undo Change Item Text");

    ASSERT_TRUE(frame.runCommand(cmd::kUndo));
    EXPECT_EQ(D::TopLevelText(frame, 0), before);
    EXPECT_FALSE(frame.isDocumentModified()) << "back at the state of the file";
    EXPECT_TRUE(frame.isCommandEnabled(cmd::kRedo));
    // Redo makes the document differ from its file again, which is why the close below has
    // something to ask about.
    ASSERT_TRUE(frame.runCommand(cmd::kRedo));
    EXPECT_EQ(D::TopLevelText(frame, 0), "Renamed");
    frame.close();
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(prompt.count(), 1u);
  EXPECT_EQ(GetProfileString("Recent Files", "File1"), fixture);
  EXPECT_TRUE(Profile::Get().Has("Windows\\Main 8", "Left"));
  EXPECT_TRUE(Profile::Get().Has("ToolBars\\DockBar8", "State"));
}

TEST(Frame, BarsHideFromTheirCloseButtonAndCommandsShowThemAgain) {
  test::DesignerDriver driver;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    COBSizingControlBar* bar = frame.slidingBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(frame.isCommandChecked(cmd::kViewTasks));
    // The button is looked up by its object name, so renaming it in the caption breaks this test.
    auto* close = bar->caption()->findChild<QToolButton*>("closeButton");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(frame.isCommandChecked(cmd::kViewTasks));
    frame.runCommand(cmd::kViewTasks);
    EXPECT_TRUE(bar->isVisible());

    bar->setFloating(true);
    EXPECT_EQ(bar->caption(), nullptr) << "a floating bar has its window's caption only";
    bar->setFloating(false);
    // The caption is fetched again after docking, because there was none while the bar floated and
    // an older pointer must not be reused.
    ASSERT_NE(bar->caption(), nullptr);

    // Focus inside a bar makes its caption active, and leaving it makes it plain again.
    QApplication::setActiveWindow(&frame);
    // The focus is asked for here first, so that the tree's later gain of it is a move from one
    // bar to the other.
    bar->body()->setFocus();
    QApplication::processEvents();
    // The preview's page may still be coming in and take the window's activation for a moment: the
    // tree asks for the focus until its bar shows it.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      if (QApplication::activeWindow() != &frame) QApplication::setActiveWindow(&frame);
      if (!frame.menuTree()->hasFocus()) frame.menuTree()->setFocus();
      return frame.menuTreeBar()->caption()->active();
    }, 5000));
    EXPECT_FALSE(bar->caption()->active());

    // Hidden directly and not through its command, so the reset has to bring the bar back whatever
    // way it went.
    frame.menuTreeBar()->hide();
    frame.runCommand(cmd::kResetPanels);
    EXPECT_TRUE(frame.menuTreeBar()->isVisible());
    EXPECT_TRUE(test::DesignerDriver::Screenshot(frame, "main-window-new-menu"));
    frame.close();
  });
}

TEST(Frame, UndoDropDownUndoesTheChosenNumberOfSteps) {
  test::DesignerDriver driver;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    ASSERT_GT(test::DesignerDriver::TopLevelCount(frame), 0);
    for (const char* text : {"One", "Two", "Three"}) {
      test::DesignerDriver::RenameTopLevel(frame, 0, text);
      // Ends merging after each rename, so that three changes to the same item stay three steps.
      // With the starting entry that makes 1 + 3 = 4.
      GetUndoManager()->ClearMergeFlag();
    }
    EXPECT_EQ(frame.undoHistory().size(), 4);
    CDlgUndo list(nullptr);
    list.Prepare(true, *GetUndoManager());
    EXPECT_EQ(list.actionLabel(), "Undo 1 Action");
    // The row number counts from 0 while the label counts actions: row 0 is one action, row 2 is
    // three.
    list.SelectUpTo(2);
    EXPECT_EQ(list.actionLabel(), "Undo 3 Actions");
    // The signal carries the number of steps and the handler passes it on, so Undo(3) takes the
    // index from 3 back to 0.
    QObject::connect(&list, &CDlgUndo::accepted, [](bool undo, int steps) { GetUndoManager()->Undo(steps); });
    list.Accept();
    EXPECT_EQ(frame.undoCurrentIndex(), 0);
    EXPECT_NE(test::DesignerDriver::TopLevelText(frame, 0), "One");
    // No prompt is scripted in this test, so the flag is cleared to keep the close from asking
    // about saving.
    frame.document().SetModified(false, false);
    frame.close();
  });
}

TEST(Frame, MagnetEntriesDetachWithTheirWindow) {
  const int before = MagnetCount();
  EXPECT_EQ(AttachMagnet(nullptr, 0, true), -1);
  auto* window = new QWidget();
  const int index = AttachMagnet(window, 0, true);
  // The new index equals the old count, which also shows that the refused null window took up no
  // entry.
  EXPECT_EQ(index, before);
  // The window is deleted without a call to DetachMagnet: the registry has to drop the entry
  // itself, or it would keep a dangling pointer.
  delete window;
  EXPECT_EQ(MagnetCount(), before);
  EXPECT_EQ(DetachMagnet(-1), -1);
}

}  // namespace
}  // namespace ob

namespace ob {
namespace {

// Takes the place of the desktop so that a preview opens no browser. It reports success and keeps
// the URLs in the order they came.
class RecordingDesktop : public DesktopServices {
 public:
  std::vector<std::string> opened;
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::string BrowseForFolder(const std::string&, const std::string&, const std::string&) override { return {}; }
};

TEST(Frame, SaveAsJavaScriptSaveAsAndExternalPreviewThroughTheirDialogs) {
  const auto dir = test::FreshDir("frame-files");
  const std::string js = (dir / "menu.js").string();
  const std::string saved = (dir / "saved.pgt").string();
  std::vector<FileDialogRequest> requests;
  // Answers file dialogs without showing them, choosing the path by the suffix asked for. It
  // refers to locals of this test, so it is reset before they go out of scope.
  SetFileDialogResponder([&](const FileDialogRequest& r) {
    requests.push_back(r);
    return FileDialogAnswer{r.defaultSuffix == "js" ? js : saved, 1};
  });
  RecordingDesktop desktop;
  // The previous services are kept and put back after Run, since desktop lives only as long as
  // this test.
  DesktopServices* previous = SetDesktopServices(&desktop);
  test::DesignerDriver driver;
  driver.Run(1, nullptr, test::FixturePath("pgt/menu.pgt").string(), [&](CMainFrame& frame) {
    // The script is saved before the menu, so that the menu file written next already holds the
    // script's path, which is read back at the end.
    ASSERT_TRUE(frame.runCommand(cmd::kSaveAsJavaScript));
    ASSERT_TRUE(frame.runCommand(cmd::kFileSaveAs));
    EXPECT_TRUE(frame.windowTitle().contains(QString::fromStdString(saved)));
    // The first external preview tells about blocked content; ticking the box ends the notices.
    WriteProfileInt("PreviewIE6SP2", "NotShowMessage", 0);
    QString notice;
    // Set up before the command, because the box opens while the command runs and notice is read
    // as soon as it returns.
    test::WhenShown<CDontShowAgainDlg>([&](CDontShowAgainDlg& box) {
      notice = box.textLabel()->text();
      // The click lands 6 pixels from the left edge, on the tick square. The middle of a wide
      // check box may lie beyond its text, where a click does nothing.
      QTest::mouseClick(box.checkBox(), Qt::LeftButton, {}, QPoint(6, box.checkBox()->height() / 2));
      QTest::mouseClick(box.button(IDOK), Qt::LeftButton);
    });
    ASSERT_TRUE(frame.runCommand(cmd::kPreviewDefaultBrowser));
    EXPECT_EQ(notice.toStdString(), LoadString(139));
    EXPECT_EQ(GetProfileInt("PreviewIE6SP2", "NotShowMessage", 0), 1);
    bool noticedAgain = false;
    QTimer::singleShot(2000, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<CDontShowAgainDlg*>(w); box && box->isVisible()) {
          noticedAgain = true;
          box->close();
        }
    });
    ASSERT_TRUE(frame.runCommand(cmd::kPreviewDefaultBrowser));
    EXPECT_FALSE(noticedAgain);
    frame.close();
  });
  SetDesktopServices(previous);
  SetFileDialogResponder({});
  // Just the two save commands asked for a file name; the previews asked for none.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].encodingChoice);
  const std::string script = test::ReadBytes(js);
  EXPECT_EQ(script.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 with byte-order mark";
  EXPECT_NE(script.find("Home"), std::string::npos);
  MenuPagelet reread;
  ASSERT_TRUE(OpenFile(reread, saved));
  EXPECT_EQ(reread.GetGlobalSettings()->js_path_name, js) << "the menu remembers its script file";
  EXPECT_EQ(GetProfileString("Recent Files", "File1"), saved);
  ASSERT_EQ(desktop.opened.size(), 2u);
  const std::string first = QUrl(QString::fromStdString(desktop.opened[0])).toLocalFile().toStdString();
  const std::string second = QUrl(QString::fromStdString(desktop.opened[1])).toLocalFile().toStdString();
  EXPECT_FALSE(std::filesystem::exists(first)) << "the next preview deletes the last one";
  EXPECT_FALSE(std::filesystem::exists(second)) << "the frame's end deletes its preview";
}

}  // namespace
}  // namespace ob

namespace ob {
namespace {

TEST(Toolbar, FirstLayoutLeavesOutHiddenButtonsCustomizedLayoutReturnsResetRestores) {
  Profile::Get().DeleteSection("ToolBars\\Test");
  // Builds the same bar under the same key each time, so a second call acts as the next program
  // start and has to read what the first one saved.
  auto make = [](QWidget* owner) {
    auto* bar = new CCustomToolBar("Test", owner);
    for (int id : {1, 2, 3}) bar->addAction(QString::number(id))->setData(id);
    bar->addSeparator();
    bar->addAction("4")->setData(4);
    bar->SetCustomizeKey("ToolBars\\Test", "Standard", {2});
    return bar;
  };
  QWidget owner;
  CCustomToolBar* bar = make(&owner);
  // A separator counts as 0 and command 2 is on the hidden list, so 1, 2, 3, separator, 4 becomes
  // 1, 3, 0, 4.
  EXPECT_EQ(bar->Layout(), (QList<int>{1, 3, 0, 4}));
  EXPECT_EQ(bar->firstButtons().size(), 5) << "the hidden button stays offered";
  // A layout may drop buttons and separators, change their order and bring back one hidden at
  // first, as 2 is here.
  ASSERT_TRUE(bar->ApplyLayout({4, 2}));
  bar->SaveLayout();
  // A refused layout must leave the one in use untouched, as the next check shows.
  EXPECT_FALSE(bar->ApplyLayout({99})) << "a command the bar does not have";
  EXPECT_EQ(bar->Layout(), (QList<int>{4, 2}));

  CCustomToolBar* again = make(&owner);  // the next start
  EXPECT_EQ(again->Layout(), (QList<int>{4, 2}));
  again->ResetLayout();
  EXPECT_EQ(again->Layout(), (QList<int>{1, 3, 0, 4}));
  // The first layout has its own entry beside the customized one, so saving 4, 2 did not overwrite
  // it.
  EXPECT_EQ(GetProfileString("ToolBars\\Test", "Standard-org"), "1,3,0,4");
}

}  // namespace
}  // namespace ob
