/*
 * Drives the options sheet, the old-version notice, help, the lock panes and the toolbar through
 * the running designer, mostly by clicks and key presses. DesignerDriver::Run hands a live main
 * frame to a lambda, which issues commands and then checks the undo history, the document and the
 * profile. Dialogs open inside those commands, so a WhenShown handler has to be registered before
 * the command that opens its dialog, and it ends by accepting or rejecting it. Prompts and file
 * dialogs take their answers from objects set up before the run. The profile, the option groups
 * and the app object are shared by the tests, so a test first resets what it relies on.
 */
#include "app/COrbaluneApp.h"
#include "app/COrbaluneDoc.h"
#include "app/Options.h"
#include "app/ui/CDlgOldVersionMsg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COptionsSheet.h"
#include "app/ui/DocumentCommands.h"
#include "app/ui/FileDialogs.h"
#include "app/ui/PlaceMarkerDialog.h"
#include "app/ui/QtDesignerUi.h"
#include "app/ui/WorkspaceCommands.h"
#include "app/ui/ToolbarIcons.h"
#include "app/ui/CCustomToolBar.h"
#include "controls/DesktopServices.h"
#include "platform/LockKeys.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/app/DesignerDriver.h"
#include "tests/app/WindowWaiter.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/TestPaths.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace ob {
namespace {

// The option groups must go first: DeleteOptions writes changed values back to the profile, so
// erasing the sections before it would let an earlier test's values return. The Workspace section
// is not erased, only its Layout is set to 0, so a test that depends on FirstLoad has to write it
// itself.
void FreshOptions() {
  DeleteOptions();
  for (const char* s : {"Options", "Preview", "Preview\\HTML", "Windows\\Open file"}) Profile::Get().DeleteSection(s);
  Profile::Get().WriteInt("Workspace", "Layout", 0);
}

// A click on a check box's own box (its middle may lie beyond its text).
void ClickBox(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

QStringList Rows(QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// Answers the file dialogs in turn.
struct FileAnswers {
  // The responder holds a pointer to this object, so the object must stay where it is and outlive
  // the dialogs it answers. Paths are handed out in order whatever kind of dialog asks. Once they
  // run out, the answer goes back as constructed, with no path filled in.
  explicit FileAnswers(std::deque<std::string> paths) : paths_(std::move(paths)) {
    SetFileDialogResponder([this](const FileDialogRequest&) {
      FileDialogAnswer answer;
      if (!paths_.empty()) {
        answer.path = paths_.front();
        paths_.pop_front();
      }
      return answer;
    });
  }
  // Takes the responder away before paths_ goes, so no later dialog reaches a dead object.
  ~FileAnswers() { SetFileDialogResponder({}); }
  std::deque<std::string> paths_;
};

// Opens the sheet twice: once answering No and leaving by OK, once answering Yes and leaving by
// Cancel. The undo box acts at the moment of the click, so how the sheet is closed afterwards must
// not matter to the history.
TEST(OptionsSheet, UndoSwitchActsAtOnceAndOkWithoutChangesRecordsNothing) {
  FreshOptions();
  RecordingPrompt prompt;
  // Prompts without a scripted answer get No, so the run does not wait for a user.
  prompt.setFallback(IDNO);
  test::DesignerDriver driver;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    test::DesignerDriver::RenameTopLevel(frame, 0, "Renamed");
    // The menu as it started is one entry and the rename is the second. Clearing the history later
    // has to bring this 2 down to 1.
    ASSERT_EQ(frame.undoHistory().size(), 2);
    test::WhenShown<COptionsSheet>([&](COptionsSheet& sheet) {
      EXPECT_EQ(sheet.tabs()->count(), 3);
      EXPECT_EQ(sheet.tabs()->currentWidget(), sheet.generalPage());
      EXPECT_TRUE(test::DesignerDriver::Screenshot(sheet, "options-general"));
      QCheckBox* undo = sheet.generalPage()->undoBox();
      // The answer must be scripted before the click, because the prompt comes up while the click
      // is being handled.
      prompt.script({IDNO});
      ClickBox(undo);
      EXPECT_TRUE(undo->isChecked()) << "No sets the box back";
      EXPECT_EQ(frame.undoHistory().size(), 2) << "and keeps the history";
      sheet.tabs()->setCurrentWidget(sheet.workspacePage());
      EXPECT_TRUE(test::DesignerDriver::Screenshot(sheet, "options-workspace"));
      sheet.tabs()->setCurrentWidget(sheet.previewPage());
      EXPECT_TRUE(test::DesignerDriver::Screenshot(sheet, "options-preview"));
      sheet.accept();
    });
    ASSERT_TRUE(frame.runCommand(cmd::kOptions));
    EXPECT_EQ(frame.undoHistory().size(), 2) << "OK without changes records no step";

    test::WhenShown<COptionsSheet>([&](COptionsSheet& sheet) {
      prompt.script({IDYES});
      ClickBox(sheet.generalPage()->undoBox());
      EXPECT_FALSE(sheet.generalPage()->undoBox()->isChecked());
      sheet.reject();
    });
    frame.runCommand(cmd::kOptions);
    EXPECT_EQ(frame.undoHistory().size(), 1) << "the history is cleared even when the sheet is cancelled";
    EXPECT_EQ(GetOptionsGeneral().enableUndo, 1) << "Cancel keeps the option itself";
    frame.close();
  });
}

// Follows the list of candidate pages from the profile through Add and Delete and back to the
// profile on OK, with one colour change made on the way.
TEST(OptionsSheet, PreviewSetupListsMarkedPagesAddsDeletesAndRecordsTheColour) {
  FreshOptions();
  const auto dir = test::FreshDir("options-pages");
  const std::string marked = (dir / "marked.htm").string(), plain = (dir / "plain.htm").string();
  test::WriteBytes(marked, "<html><body><!--~ORBLU~--></body></html>");
  test::WriteBytes(plain, "<html><body></body></html>");
  // Three rows are stored but one qualifies: plain.htm lacks the marker and gone.htm is not on
  // disk. The list therefore shows the fixed first row and marked.htm, two rows in all.
  Profile::Get().WriteInt("Preview\\HTML", "size", 3);
  Profile::Get().WriteString("Preview\\HTML", "file 1", marked);
  Profile::Get().WriteString("Preview\\HTML", "file 2", plain);
  Profile::Get().WriteString("Preview\\HTML", "file 3", (dir / "gone.htm").string());
  Profile::Get().WriteString("Preview", "HTML Path", marked);
  std::vector<std::string> markerDialogs;
  // Takes the place of the marker dialog: it notes which page was asked about and writes the
  // marker into it, so that the page qualifies once the call returns true.
  SetPlaceMarkerDialog([&](QWidget*, const std::string& page, int) {
    markerDialogs.push_back(page);
    test::WriteBytes(page, "<html><body><!--~ORBLU~--></body></html>");
    return true;
  });
  // The order matches the two clicks on Add below. page.HTM is not created and its upper-case
  // extension is refused by IsCandidatePageName; plain.htm exists but still needs a marker.
  FileAnswers files({(dir / "page.HTM").string(), plain});
  RecordingPrompt prompt;
  prompt.setFallback(IDNO);
  test::DesignerDriver driver;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    const int stepsBefore = frame.undoHistory().size();
    test::WhenShown<COptionsSheet>([&](COptionsSheet& sheet) {
      COptionsPreviewSetupPage* page = sheet.previewPage();
      EXPECT_EQ(sheet.tabs()->currentWidget(), page) << "Preview Setup opens on its page";
      QListWidget* list = page->pageList();
      EXPECT_EQ(Rows(list), (QStringList{"No page selected", QString::fromStdString(marked)}));
      // Row 1 is current because the stored HTML Path names marked.htm; row 0 would mean that no
      // page is chosen.
      EXPECT_EQ(list->currentRow(), 1);
      EXPECT_TRUE(page->editButton()->isEnabled());

      QTest::mouseClick(page->addButton(), Qt::LeftButton);  // page.HTM
      EXPECT_EQ(prompt.lastText(), "Failed to open '" + (dir / "page.HTM").string() +
                                       "'. The file does not exist, or its format is invalid.");
      // A refused page adds no row and brings up no marker dialog, so the next Add starts from the
      // same two rows.
      EXPECT_EQ(list->count(), 2);
      QTest::mouseClick(page->addButton(), Qt::LeftButton);  // a page without the marker
      EXPECT_EQ(markerDialogs, std::vector<std::string>{plain});
      // Two rows plus the new page make three, and the added page at index 2 becomes the current
      // one.
      EXPECT_EQ(list->count(), 3);
      EXPECT_EQ(list->currentRow(), 2);
      EXPECT_TRUE(test::DesignerDriver::Screenshot(sheet, "options-preview-pages"));

      // Deleting row 1 of 3 moves plain.htm up from row 2 to row 1, and the selection stays at 1.
      list->setCurrentRow(1);
      QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
      EXPECT_EQ(Rows(list), (QStringList{"No page selected", QString::fromStdString(plain)}));
      EXPECT_EQ(list->currentRow(), 1) << "the row that took its place";
      // Row 0 stands for no page at all, so there is nothing to delete or edit while it is
      // current.
      list->setCurrentRow(0);
      EXPECT_FALSE(page->deleteButton()->isEnabled());
      EXPECT_FALSE(page->editButton()->isEnabled());

      QLineEdit* color = page->colorEdit();
      // Without selecting the old text first, the typed colour would be inserted into it instead
      // of replacing it.
      color->selectAll();
      QTest::keyClicks(color, "#112233");
      sheet.accept();
    });
    ASSERT_TRUE(frame.runCommand(cmd::kPreviewSetup));
    const QStringList history = frame.undoHistory();
    // Only the colour belongs to the menu and its history. The page list and the chosen page are
    // settings, so OK adds one step and not several.
    ASSERT_EQ(history.size(), stepsBefore + 1);
    EXPECT_EQ(history.back(), "Modify Preview Background Color");
    EXPECT_TRUE(frame.isDocumentModified());
    frame.close();
  });
  // The dialog function refers to markerDialogs, a local of this test, so it must be removed
  // before the test returns.
  SetPlaceMarkerDialog({});
  // Of marked.htm and plain.htm only the latter was left in the list at OK, hence a size of 1 with
  // plain.htm as the first file.
  EXPECT_EQ(GetProfileInt("Preview\\HTML", "size", 0), 1);
  EXPECT_EQ(GetProfileString("Preview\\HTML", "file 1"), plain);
  EXPECT_EQ(GetProfileString("Preview", "HTML Path"), "") << "row 0 chooses no page";
}

TEST(OptionsSheet, ANewLayoutCanRestartTheProgram) {
  FreshOptions();
  // FreshOptions leaves the layout at 0, the automatic choice. Starting from 1 gives the sheet a
  // fixed layout to show, and choosing 2 is then a real change.
  Profile::Get().WriteInt("Workspace", "Layout", 1);
  const auto dir = test::FreshDir("options-restart");
  TheApp().installFolderOverride = dir.string();  // no launcher there to start
  RecordingPrompt prompt;
  prompt.setFallback(IDNO);
  test::DesignerDriver driver;
  // The lambda does not close the frame after the command. The Yes given in the sheet leads to the
  // restart, and Run still has to return 0.
  const int result = driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    test::WhenShown<COptionsSheet>([&](COptionsSheet& sheet) {
      COptionsWorkspacePage* page = sheet.workspacePage();
      sheet.tabs()->setCurrentWidget(page);
      EXPECT_FALSE(page->autoBox()->isChecked());
      EXPECT_TRUE(page->layoutButton(1)->isChecked());
      ClickBox(page->layoutButton(2));
      prompt.script({IDYES});
      sheet.accept();
    });
    frame.runCommand(cmd::kOptions);
  });
  EXPECT_EQ(result, 0);
  // Searching backwards from position 0 can match only at the start, so this checks how the
  // message begins and ignores the rest of its wording.
  EXPECT_EQ(prompt.calls().at(0).text.rfind("The new workspace layout will take effect", 0), 0u);
  EXPECT_EQ(TheApp().restart, 1);
  EXPECT_EQ(GetProfileInt("Workspace", "Layout", 0), 2);
  // The app object outlives this test, so the restart flag and the folder override are put back
  // for the tests that follow.
  TheApp().restart = 0;
  TheApp().installFolderOverride.clear();
}

TEST(OptionsSheet, FirstStartShowsTheWorkspacePageAloneWithItsPictures) {
  FreshOptions();
  test::DesignerDriver driver;
  // FreshOptions keeps whatever FirstLoad an earlier test left, so the first start has to be asked
  // for here.
  Profile::Get().WriteInt("Workspace", "FirstLoad", 1);
  RecordingPrompt prompt;
  bool shown = false;
  // Registered before Run, since this sheet comes up during the start and not through a command
  // given to the frame. The shown flag is needed because a handler that is not called would leave
  // its expectations unchecked.
  test::WhenShown<COptionsSheet>([&](COptionsSheet& sheet) {
    shown = true;
    EXPECT_EQ(sheet.origin(), OptionsOrigin::FirstStart);
    EXPECT_EQ(sheet.tabs()->count(), 1);
    // On the first start the general page does not exist, so code that handles this sheet must
    // allow for a null pointer.
    EXPECT_EQ(sheet.generalPage(), nullptr);
    for (const char* name : {"layoutPicture1", "layoutPicture2"}) {
      auto* picture = sheet.findChild<QLabel*>(name);
      ASSERT_NE(picture, nullptr);
      EXPECT_FALSE(picture->pixmap().isNull());
    }
    EXPECT_TRUE(test::DesignerDriver::Screenshot(sheet, "first-start-workspace"));
    sheet.accept();
  });
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) { frame.close(); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(prompt.calls().at(0).text,
            "You can switch workspace layouts later by choosing Advanced > Options from the menubar.");
  // The default of 1 makes a missing value fail too: the run has to store 0.
  EXPECT_EQ(GetProfileInt("Workspace", "FirstLoad", 1), 0);

  // The two layout pictures differ where the Properties bar lies, and the splash shows its picture.
  const QImage one = DrawLayoutPicture(1).toImage(), two = DrawLayoutPicture(2).toImage();
  EXPECT_NE(one.pixel(2, 65), two.pixel(2, 65)) << "layout 2's Properties bar reaches the left edge";
  const QPixmap splash = SplashPicture();
  EXPECT_EQ(splash.size(), QSize(420, 240));
  // A picture filled with a single colour would have equal pixels at both places, so a difference
  // shows that something was drawn over the background.
  EXPECT_NE(splash.toImage().pixel(60, 48), splash.toImage().pixel(5, 5)) << "the picture is drawn";
  EXPECT_TRUE(splash.save(QString::fromStdString((test::DesignerDriver::OutputDir() / "splash.png").string())));
}

// Opens an old menu by File Open, where the notice appears, then imports the same bytes under
// another extension, where it must not.
TEST(OptionsSheet, OldVersionNoticeCanBeSwitchedOffAndImportNeverShowsIt) {
  FreshOptions();
  const auto dir = test::FreshDir("old-notice");
  const std::string arbor = (dir / "old.stm").string();
  // The bytes are those of the fixture, so the difference in behaviour comes from the import
  // command and not from the content.
  test::WriteBytes(arbor, test::ReadBytes(test::FixturePath("pgt/oldest-menu.pgt")));
  // The first path answers File Open and the second answers the import.
  FileAnswers files({test::FixturePath("pgt/oldest-menu.pgt").string(), arbor});
  RecordingPrompt prompt;
  prompt.setFallback(IDNO);
  test::DesignerDriver driver;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    test::WhenShown<CDlgOldVersionMsg>([&](CDlgOldVersionMsg& notice) {
      EXPECT_FALSE(notice.dontShowBox()->isChecked());
      EXPECT_TRUE(test::DesignerDriver::Screenshot(notice, "old-version-notice"));
      ClickBox(notice.dontShowBox());
      notice.accept();
    });
    frame.runCommand(cmd::kFileOpen);
    EXPECT_EQ(GetProfileInt("Windows\\Open file", "No Show Notice", 0), 1);
    EXPECT_EQ(frame.document().noShowNotice, 1);
    test::WhenShown<COptionsSheet>([&](COptionsSheet& sheet) {
      // The stored value says that the notice is off while the box says to warn, so 1 in the
      // profile shows as an unticked box.
      EXPECT_FALSE(sheet.generalPage()->warnBox()->isChecked());
      sheet.reject();
    });
    frame.runCommand(cmd::kOptions);

    // An imported file never brings the notice, whatever the document's setting.
    frame.document().noShowNotice = 0;
    // noShowNotice is back at 0 here, so the setting alone would allow the notice; it is the
    // import that must hold it back. It must also leave the setting at 0.
    ASSERT_TRUE(frame.runCommand(cmd::kImportArbor));
    EXPECT_EQ(frame.document().pathName(), arbor);
    EXPECT_GT(test::DesignerDriver::TopLevelCount(frame), 0);
    EXPECT_EQ(frame.document().noShowNotice, 0);
    EXPECT_EQ(frame.undoHistory().size(), 1) << "an imported menu starts a new history";
    EXPECT_FALSE(frame.isDocumentModified());

    // A new menu drops the imported file's name: the title goes back to Untitled, and the root
    // popup's display value is 1 for the vertical kind.
    ASSERT_TRUE(frame.runCommand(cmd::kNewVertical));
    EXPECT_EQ(frame.document().menu()->GetRootNode()->popup->display.Get(), 1);
    EXPECT_EQ(frame.document().title(), "Untitled");
    frame.close();
  });
}

}  // namespace
}  // namespace ob

namespace ob {
namespace {

// The length test must come first. With a text shorter than the suffix the unsigned subtraction
// would wrap to a huge position, and compare would throw.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The help topic follows the window in front and, inside the options sheet, the tab that is
// current.
TEST(Frame, F1OpensTheHelpOfTheWindowInFrontAndLockPanesFollowTheKeys) {
  FreshOptions();
  test::RecordingDesktop desktop;
  RecordingPrompt prompt;
  prompt.setFallback(IDNO);
  test::DesignerDriver driver;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    QTest::keyClick(frame.menuTree(), Qt::Key_F1);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_TRUE(EndsWith(desktop.opened[0], "/help/index.htm")) << desktop.opened[0];

    test::WhenShown<COptionsSheet>([&](COptionsSheet& sheet) {
      // Preview Setup opens on the preview page, so F1 in one of its fields asks for the preview
      // topic. After the tab change the same key asks for the workspace topic, which makes three
      // opened addresses with the earlier one.
      QTest::keyClick(sheet.previewPage()->leftMarginEdit(), Qt::Key_F1);
      sheet.tabs()->setCurrentWidget(sheet.workspacePage());
      QTest::keyClick(sheet.workspacePage()->autoBox(), Qt::Key_F1);
      sheet.reject();
    });
    frame.runCommand(cmd::kPreviewSetup);
    ASSERT_EQ(desktop.opened.size(), 3u);
    EXPECT_TRUE(EndsWith(desktop.opened[1], "dialogs/options.htm#preview")) << desktop.opened[1];
    EXPECT_TRUE(EndsWith(desktop.opened[2], "dialogs/options.htm#workspace")) << desktop.opened[2];
    EXPECT_EQ(prompt.count(), 0u);

    LockKeyState keys;
    // The reader refers to keys, so later changes to that variable are what the frame sees at its
    // next update.
    frame.setLockKeyReader([&] { return keys; });
    EXPECT_EQ(frame.lockPane(0)->text(), "");
    keys.caps = keys.scroll = true;
    // Caps and scroll are on, so panes 0 and 2 get their texts while the middle one stays blank.
    frame.updateCommandStates();
    EXPECT_EQ(frame.lockPane(0)->text(), "CAP");
    EXPECT_EQ(frame.lockPane(1)->text(), "");
    EXPECT_EQ(frame.lockPane(2)->text(), "SCRL");
    EXPECT_TRUE(frame.lockPane(2)->isVisible());
    frame.close();
  });
}

}  // namespace
}  // namespace ob

namespace ob {
namespace {

// Checks the pictures by themselves first, then that the frame's actions use the same ones.
TEST(Frame, ToolbarButtonsShowTheDesignersOwnPictures) {
  std::vector<QImage> pictures;
  for (int id : CommandsWithToolbarIcons()) {
    const QIcon icon = ToolbarIcon(id);
    ASSERT_FALSE(icon.isNull()) << id;
    // Converting to one format lets the alpha be read and keeps the comparisons from failing on a
    // difference in pixel format alone.
    const QImage image = icon.pixmap(18, 18).toImage().convertToFormat(QImage::Format_ARGB32);
    // Counts pixels that are not fully transparent. An icon can be non-null and still blank, so
    // more than 30 of them are required.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(opaque, 30) << "command " << id << " draws a picture";
    // Comparing with the pictures gathered so far is enough to cover each pair once.
    for (const QImage& other : pictures) EXPECT_NE(image, other) << "command " << id << " has a picture of its own";
    pictures.push_back(image);
  }
  // A number without a picture gives a null icon, not a substitute.
  EXPECT_TRUE(ToolbarIcon(1).isNull());

  RecordingPrompt prompt;
  prompt.setFallback(IDNO);
  test::DesignerDriver driver;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    for (int id : {cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, cmd::kUndo, cmd::kRedo, cmd::kViewMenuTree}) {
      const QImage shown = frame.action(id)->icon().pixmap(18, 18).toImage().convertToFormat(QImage::Format_ARGB32);
      EXPECT_EQ(shown, ToolbarIcon(id).pixmap(18, 18).toImage().convertToFormat(QImage::Format_ARGB32)) << id;
    }
    EXPECT_TRUE(test::DesignerDriver::Screenshot(*frame.mainToolBar(), "main-toolbar"));
    frame.close();
  });
}

}  // namespace
}  // namespace ob
