/*
 * Drives a real main frame and its embedded browser view with menu commands, synthetic mouse and
 * key events and scripts evaluated in the page, then checks that the document, the tree, the
 * canvas and the page agree. Each test starts from the same menu file, opened and fully loaded by
 * the fixture's SetUp. Page loads and messages from page script arrive asynchronously, so a step
 * that passes through the page is followed by a wait on its visible result, while effects inside
 * the program are often checked at once. Options, the profile and the prompt are shared by the
 * whole process, which is why the fixture resets them around each test.
 */
#include "app/COrbaluneApp.h"
#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/Options.h"
#include "app/preview/PreviewProtocol.h"
#include "app/preview/ui/CBrowserView.h"
#include "app/preview/CBrowserList.h"
#include "app/preview/ui/CDlgAddBrowser.h"
#include "app/preview/ui/CDlgBrowserPane.h"
#include "app/preview/ui/CDlgConfigBrowsers.h"
#include "app/preview/ui/CSourceViewer.h"
#include "app/preview/ui/PreviewPage.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/QtDesignerUi.h"
#include "controls/ui/StaticControls.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/app/WindowWaiter.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/PreviewTestSupport.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>


namespace ob {
namespace {

using test::WaitFor;

void Screenshot(QWidget& window, const QString& name) { test::SaveScreenshot(window, "preview", name.toStdString()); }

// Owns one document and one frame per test. The view is borrowed from the frame's widget tree, so
// the pointer is valid only while the frame lives.
class PreviewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp skips the test body, but TearDown still runs, so TearDown has to
    // work with a document and frame that were not created.
    ASSERT_TRUE(test::g_previewEngineReady);
    DeleteOptions();
    // Toolbar layout, preview settings and custom browsers stored by an earlier test would
    // otherwise carry over; the external browser test, for one, leaves its entry in the profile.
    for (const char* section : {"ToolBars", "Preview", "Customized Browsers"}) Profile::Get().DeleteSection(section);
    // Undo has to be on for the canvas text test, which counts undo steps and then reverts one.
    WriteProfileInt("Options", "Enable Undo/Redo", 1);
    SetPrompt(&prompt);
    doc = std::make_unique<COrbaluneDoc>(1, nullptr);
    frame = std::make_unique<CMainFrame>(TheApp(), *doc, nullptr);
    frame->resize(900, 600);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    view = frame->findChild<CBrowserView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->browser(), nullptr) << "the test program can run the browser engine";
    ASSERT_TRUE(doc->OnOpenDocument(test::FixturePath("browser/canvas.pgt").string()));
    // Without this wait a test body could evaluate script in a page that has not yet been replaced
    // by the one made from the opened menu.
    ASSERT_TRUE(WaitLoaded());
  }
  void TearDown() override {
    // The list returned by topLevelWidgets() is a copy, so deleting a viewer inside the loop does
    // not disturb the iteration. Source viewers are windows of their own and would otherwise stay
    // open into the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<CSourceViewer*>(w)) delete w;
    // The frame was built with a reference to the document, so it has to go first.
    frame.reset();
    doc.reset();
    DeleteOptions();
    // The recorder is a member of the fixture and is destroyed after TearDown; the registered
    // pointer would dangle if it stayed set.
    SetPrompt(nullptr);
  }

  bool WaitLoaded() { return test::WaitPreviewLoaded(*view); }
  QVariant Eval(const QString& script) { return test::EvalInPage(*view, script); }
  QPoint CentreOf(const QString& id) { return test::ElementCentre(*view, id); }
  // The web engine view hands input to an inner widget, its focus proxy. Mouse and key events sent
  // to the view itself would not reach the page.
  QWidget* PageInput() { return view->browser()->focusProxy(); }
  // Switches to edit mode and returns once the edit page answers script. The assertions here leave
  // only this helper when they fail; the calling test goes on with its next line.
  void EnterEditMode() {
    context.editMode = true;
    const int before = view->refreshCount();
    ASSERT_TRUE(frame->runCommand(cmd::kEditMode));
    ASSERT_TRUE(view->InEditMode());
    ASSERT_EQ(view->refreshCount(), before + 1) << "Auto Refresh shows the edit-mode page at once";
    ASSERT_TRUE(WaitLoaded());
    // The end of the load alone is not taken as proof that the edit script is in place; the tests
    // that follow need its functions, so the helper waits until one of them is defined.
    ASSERT_TRUE(WaitFor([&] { return Eval("typeof qvGetMessage").toString() == "function"; }));
  }
  // Gives the texts in the order of SelectedNodes(). Nodes that carry no item are left out, so an
  // empty list does not by itself prove that no node is selected.
  QStringList TreeSelection() {
    QStringList texts;
    for (MenuNode* node : frame->menuTree()->SelectedNodes())
      if (node->item) texts << QString::fromStdString(node->item->a.text.Value());
    return texts;
  }
  // Reads the selection from the page's own elements, not from the program. The ids come in
  // document order joined by commas, and no selection gives an empty string.
  QString CanvasSelection() {
    return Eval("[].map.call(document.querySelectorAll('[aria-selected=true]'),function(e){return e.id}).join()").toString();
  }
  // The two numbers match the element ids on the page: Node(1, 2) is the node shown as
  // menu1a2b_p1i2.
  MenuNode* Node(int popup, int index) { return NodeAtAddress(doc->menu()->GetRootNode(), {popup, index}); }

  // Declared first, so it is constructed before the document and the frame and destroyed after
  // them.
  test::TestAppContext context;
  RecordingPrompt prompt;
  std::unique_ptr<COrbaluneDoc> doc;
  std::unique_ptr<CMainFrame> frame;
  CBrowserView* view = nullptr;
};

TEST_F(PreviewWindow, ShowsThePageGeneratedFromTheMenuAndKeepsItsScrollOnRefresh) {
  EXPECT_EQ(Eval("document.getElementById('menu1a2b_p0i0').textContent").toString(), "Home");
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(view->previewFile())));
  EXPECT_EQ(view->currentUrl(), QUrl::fromLocalFile(QString::fromStdString(view->previewFile())));
  Screenshot(*frame, "normal-mode");

  // The user's own tall page, scrolled down, is shown where it was after a refresh.
  const auto dir = test::FreshDir("tall-page");
  // The block is 3000 pixels high so that the page can scroll to 700 within a window of 600. The
  // comment at the end marks the place where the menu is inserted.
  test::WriteBytes(dir / "tall.htm", "<html><body><div style=\"height:3000px\">top</div><!--~ORBLU~--></body></html>");
  doc->menu()->previewPagePath = (dir / "tall.htm").string();
  doc->menu()->showHtmlInPreview = 1;
  ASSERT_TRUE(frame->runCommand(cmd::kPreviewRefresh));
  ASSERT_NE(view->previewFile().find("tall-page"), std::string::npos) << "made beside the user's page";
  ASSERT_TRUE(WaitLoaded());
  Eval("window.scrollTo(0,700)");
  ASSERT_TRUE(WaitFor([&] { return Eval("window.scrollY").toInt() == 700; }));
  // Each refresh writes a file under a new name, so the old name has to be kept here to check
  // later that the file is gone.
  const std::string first = view->previewFile();
  ASSERT_TRUE(frame->runCommand(cmd::kPreviewRefresh));
  ASSERT_NE(view->previewFile(), first);
  ASSERT_TRUE(WaitLoaded());
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(first))) << "the earlier preview file is deleted";
  // The position is put back some time after the load, hence a wait and not a single comparison.
  EXPECT_TRUE(WaitFor([&] { return Eval("window.scrollY").toInt() == 700; })) << Eval("window.scrollY").toInt();
  EXPECT_EQ(Eval("document.getElementById('menu1a2b_p0i0').textContent").toString(), "Home");
}

TEST_F(PreviewWindow, ASettingChangeReachesThePageAfterTheDebounce) {
  const int before = view->refreshCount();
  MenuNode* home = Node(0, 0);
  home->MutableItem().background.out_color.FromText("#FF0000");
  // The colour was written straight into the item, which tells nobody; this notification is what
  // starts the delayed refresh. No event loop runs between it and the next check, so a timer
  // cannot have fired yet.
  doc->menu()->model().NotifyChanged(MenuChange::kContentChanged, home);
  EXPECT_EQ(view->refreshCount(), before) << "not before the changes pause";
  ASSERT_TRUE(WaitFor([&] { return view->refreshCount() == before + 1; }));
  ASSERT_TRUE(WaitLoaded());
  // The browser reports computed colours in rgb form, so #FF0000 is compared as rgb(255, 0, 0).
  ASSERT_TRUE(WaitFor([&] {
    return Eval("getComputedStyle(document.getElementById('menu1a2b_p0i0')).backgroundColor").toString() == "rgb(255, 0, 0)";
  }));
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(PreviewWindow, WithoutAutoRefreshThePaneOffersTheRefresh) {
  // With automatic refresh off and prompting on, a modification leaves the page stale and shows
  // the pane instead.
  GetOptionsPreviewSetup().autoRefresh = 0;
  GetOptionsPreviewSetup().promptRefresh = 1;
  const int before = view->refreshCount();
  doc->SetModified(true, true);
  ASSERT_TRUE(view->paneShown());
  // The pane counts as shown before it has its full height, so the layout checks wait for 21
  // pixels. The browser then starts at 21, directly below the pane, and returns to 0 once the
  // click has hidden it.
  ASSERT_TRUE(WaitFor([&] { return view->pane()->height() == 21; }));
  EXPECT_EQ(view->browser()->geometry().top(), 21);
  Screenshot(*frame, "notice-pane");
  QTest::mouseClick(view->pane()->text(), Qt::LeftButton, {}, QPoint(10, 8));
  EXPECT_EQ(view->refreshCount(), before + 1);
  EXPECT_FALSE(view->paneShown());
  EXPECT_EQ(view->browser()->geometry().top(), 0);
  // With both options off, a modification neither refreshes nor offers to.
  GetOptionsPreviewSetup().promptRefresh = 0;
  doc->SetModified(true, true);
  EXPECT_FALSE(view->paneShown());
}

TEST_F(PreviewWindow, SelectingOnTheCanvasSelectsInTheTreeAndBack) {
  EnterEditMode();
  QTest::mouseClick(PageInput(), Qt::LeftButton, {}, CentreOf("menu1a2b_p0i1"));
  ASSERT_TRUE(WaitFor([&] { return TreeSelection() == QStringList{"Products"}; })) << TreeSelection().join(",").toStdString();
  // The control key adds to the selection, so the tree must end with both items and not just the
  // last one clicked.
  QTest::mouseClick(PageInput(), Qt::LeftButton, Qt::ControlModifier, CentreOf("menu1a2b_p0i2"));
  ASSERT_TRUE(WaitFor([&] { return TreeSelection() == (QStringList{"Products", "About"}); }))
      << TreeSelection().join(",").toStdString();
  EXPECT_EQ(CanvasSelection(), "menu1a2b_p0i1,menu1a2b_p0i2") << "the page keeps its own selection, no echo";
  Screenshot(*frame, "edit-mode");

  // The tree's choice is shown on the canvas, the popup on the way opened.
  CMenuTreeCtrl* tree = frame->menuTree();
  MenuNode* tablets = Node(1, 2);
  // A row under a collapsed parent or outside the viewport has no usable rectangle to click, so
  // the parent is expanded and the row scrolled into view first.
  tree->SetExpanded(tablets->parent, true);
  tree->scrollTo(tree->IndexOf(tablets));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->IndexOf(tablets)).center());
  ASSERT_EQ(tree->SelectedNodes(), std::vector<MenuNode*>{tablets});
  ASSERT_TRUE(WaitFor([&] { return CanvasSelection() == "menu1a2b_p1i2"; })) << CanvasSelection().toStdString();
  EXPECT_TRUE(Eval("getComputedStyle(document.getElementById('menu1a2b_p1')).visibility != 'hidden'").toBool());

  // A click beside the menu clears both.
  QTest::mouseClick(PageInput(), Qt::LeftButton, {}, QPoint(850, 500));
  ASSERT_TRUE(WaitFor([&] { return TreeSelection().isEmpty(); }));
}

// In edit mode the canvas stands for the tree: a right click opens the tree's menu (without the
// tree's own Expand All), and the tree's keys act on the selection.
TEST_F(PreviewWindow, TheCanvasOffersTheTreesMenuAndKeys) {
  EnterEditMode();
  QTest::mouseClick(PageInput(), Qt::LeftButton, {}, CentreOf("menu1a2b_p0i1"));
  ASSERT_TRUE(WaitFor([&] { return TreeSelection() == QStringList{"Products"}; }));
  QString shown;
  bool expandAll = false;
  // An open popup menu can hold up the call that shows it, so the timer is started beforehand. It
  // fires inside the menu's event loop, notes what is shown and closes the menu, which lets the
  // call return.
  auto* poll = new QTimer(frame.get());
  QObject::connect(poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    shown = menu->objectName();
    for (QAction* a : menu->actions()) expandAll = expandAll || a->text() == "E&xpand All";
    menu->close();
  });
  poll->start(20);
  view->ShowContextMenu(view->mapToGlobal(QPoint(100, 100)));
  ASSERT_TRUE(WaitFor([&] { return !shown.isEmpty(); }));
  // The timer's handler holds references to locals of this test, while its parent, the frame,
  // outlives them. It has to be gone before the test body returns.
  delete poll;
  EXPECT_EQ(shown, "treeContextMenu");
  EXPECT_FALSE(expandAll);

  MenuNode* root = doc->menu()->GetRootNode();
  const int before = root->GetChildCount();
  QTest::keyClick(PageInput(), Qt::Key_M, Qt::ControlModifier);  // Insert Item After
  EXPECT_EQ(root->GetChildCount(), before + 1);
}

TEST_F(PreviewWindow, TextEditedOnTheCanvasIsOneUndoStep) {
  EnterEditMode();
  const int refreshes = view->refreshCount();
  const int steps = GetUndoManager()->StepCount();
  // The page begins editing on a double click of the item.
  Eval("document.getElementById('menu1a2b_p0i0').dispatchEvent(new MouseEvent('dblclick',{bubbles:true}))");
  // The canvas stops being idle when the page reports that editing has begun; keys typed earlier
  // could be taken as tree keys.
  ASSERT_TRUE(WaitFor([&] { return !view->canvasIdle(); }));
  EXPECT_EQ(TreeSelection(), QStringList{"Home"}) << "editing begins with the item selected";
  // Selects the old text so that the typed text replaces Home instead of being added to it.
  Eval("document.execCommand('selectAll')");
  QTest::keyClicks(PageInput(), "Start, here");
  QTest::keyClick(PageInput(), Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return view->canvasIdle() && Node(0, 0)->item->a.text.Value() == "Start, here"; }))
      << Node(0, 0)->item->a.text.Value();
  EXPECT_EQ(frame->menuTree()->IndexOf(Node(0, 0)).data().toString(), "Start, here");
  // The text takes eleven key presses and a Return, yet counts as one step because it reaches the
  // model as a single change.
  EXPECT_EQ(GetUndoManager()->StepCount(), steps + 1);
  EXPECT_EQ(frame->undoHistory().last(), "Change Item Text");
  EXPECT_TRUE(doc->IsModified());
  // To show that nothing happens, the test has to give a delayed refresh time to fire before it
  // compares the count.
  QTest::qWait(600);
  EXPECT_EQ(view->refreshCount(), refreshes) << "the page already shows the text";

  // This one command brings back the original text, so the single undo step covers the whole edit.
  ASSERT_TRUE(frame->runCommand(57643));
  EXPECT_EQ(Node(0, 0)->item->a.text.Value(), "Home");
}

TEST_F(PreviewWindow, PageEncodingMarksTheMenuModifiedAndTheContextMenuFollows) {
  EXPECT_EQ(view->CheckedEncodingRow(), EncodingRowOf("utf-8"));
  const int before = view->refreshCount();
  // The command stores the encoding name in the menu's settings, marks the document modified and
  // refreshes at once, without the delay of other changes.
  ASSERT_TRUE(frame->runCommand(33080));
  EXPECT_EQ(doc->menu()->GetGlobalSettings()->ie_encode, "ks_c_5601-1987");
  EXPECT_TRUE(frame->isCommandChecked(33080));
  EXPECT_FALSE(frame->isCommandChecked(33084));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(view->refreshCount(), before + 1);
  // The check mark is worked out from the setting when asked for, so a direct write is enough
  // here. A name that matches no row falls back to the row of command 33057.
  doc->menu()->GetGlobalSettings()->ie_encode = "nothing-known";
  EXPECT_TRUE(frame->isCommandChecked(33057));
}

TEST_F(PreviewWindow, ViewSourceWritesTheCurrentSourceEveryTime) {
  ASSERT_TRUE(frame->runCommand(cmd::kViewSource));
  // The source comes back from the browser after the command has returned; the path stays empty
  // until the file is written.
  ASSERT_TRUE(WaitFor([&] { return !view->lastSourceFile().empty(); }));
  const std::string path = view->lastSourceFile();
  EXPECT_EQ(std::filesystem::path(path).filename(), "Preview.htm");
  EXPECT_NE(test::ReadBytes(path).find("menu1a2b"), std::string::npos);
  // A page of the same title with other content replaces the file.
  Eval("document.body.setAttribute('data-mark','second')");
  ASSERT_TRUE(frame->runCommand(cmd::kViewSource));
  // The second run writes to the same path, so only the file's content can show that it has
  // finished.
  ASSERT_TRUE(WaitFor([&] { return test::ReadBytes(path).find("second") != std::string::npos; }));
}

TEST_F(PreviewWindow, RulersFollowThePageAndTheOriginIsDraggedFromTheCorner) {
  ASSERT_TRUE(frame->runCommand(cmd::kRuler));
  // The rulers take 20 pixels at the left and the top, and the browser is moved by that much.
  EXPECT_EQ(view->browser()->geometry().topLeft(), QPoint(20, 20));
  // Both conditions matter: the page needs the function that reports scrolling and must have been
  // told that the rulers are on. Scrolling earlier might go unreported.
  ASSERT_TRUE(WaitFor([&] { return Eval("typeof sendScrollbarPos").toString() == "function" && Eval("qv_showRuler").toInt() == 1; }));
  Eval("document.body.style.height='3000px';document.body.style.width='3000px';window.scrollTo(100,40);");
  // Compares the position the view was told by the page, not the one the page holds. The origin
  // drag further down relies on this value.
  ASSERT_TRUE(WaitFor([&] { return view->pageScroll() == (std::array<int, 2>{100, 40}); }))
      << view->pageScroll()[0] << "," << view->pageScroll()[1];
  Screenshot(*frame, "rulers");

  // The guide lines follow the mouse over the page and go when it moves on to the Properties bar
  // or the task panel.
  for (const char* bar : {"Bar59435", "Bar59434"}) {
    QWidget* input = view->browser()->focusProxy();
    ASSERT_NE(input, nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 50), input->mapToGlobal(QPointF(60, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // A direct send is handled before it returns, so the marks can be checked on the next line
    // without a wait.
    QApplication::sendEvent(input, &move);
    ASSERT_TRUE(view->rulerMarksShown());
    auto* target = frame->findChild<QWidget*>(bar);
    ASSERT_NE(target, nullptr) << bar;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(target, &enter);
    EXPECT_FALSE(view->rulerMarksShown()) << bar;
  }

  // Escape during a drag keeps the origin.
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseMove(view, QPoint(200, 150));
  QTest::keyClick(view, Qt::Key_Escape);
  // (22, 22) is the origin before any drag, and the value the reset command restores below.
  EXPECT_EQ(view->rulerOrigin(), (std::array<int, 2>{22, 22}));
  // The button is still down after Escape. Releasing it must not apply the cancelled position.
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(200, 150));
  EXPECT_EQ(view->rulerOrigin(), (std::array<int, 2>{22, 22}));
  // A full drag places it where the page is.
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseMove(view, QPoint(120, 90));
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(120, 90));
  // The origin is kept in page coordinates: the drop at (120, 90) plus the scroll position (100,
  // 40) gives (220, 130).
  EXPECT_EQ(view->rulerOrigin(), (std::array<int, 2>{220, 130}));
  ASSERT_TRUE(frame->runCommand(cmd::kRulerReset));
  EXPECT_EQ(view->rulerOrigin(), (std::array<int, 2>{22, 22}));
  ASSERT_TRUE(frame->runCommand(cmd::kRulerCm));
  EXPECT_TRUE(frame->isCommandChecked(cmd::kRulerCm));

  ASSERT_TRUE(frame->runCommand(cmd::kRuler));
  EXPECT_EQ(view->browser()->geometry().topLeft(), QPoint(0, 0));
  ASSERT_TRUE(WaitFor([&] { return Eval("qv_showRuler").toInt() == 0; }));
}

TEST_F(PreviewWindow, TheTabMenuHasNoEditMode) {
  EnterEditMode();
  doc->menu()->GetGlobalSettings()->type.Set(4);
  // The type was written directly into the settings, so the document is asked explicitly to leave
  // an edit mode the new type does not support.
  doc->SyncEditModeWithMenuType();
  EXPECT_FALSE(view->InEditMode());
  EXPECT_FALSE(frame->isCommandEnabled(cmd::kEditMode));
  // The call returns true even for a disabled command, so its result says nothing about the
  // effect; the mode itself is checked afterwards.
  ASSERT_TRUE(frame->runCommand(cmd::kEditMode));
  EXPECT_FALSE(view->InEditMode());
}

// A program that writes the arguments it was started with, one a line.
std::string ArgumentRecorder(const std::filesystem::path& dir) {
  const auto program = dir / "recorder";
  // The shell's printf repeats its format for each argument, so the number of lines equals the
  // number of arguments. With no argument it still writes one empty line, which is why the caller
  // checks the content as well as the count.
  test::WriteBytes(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (dir / "args.txt").string() + "'\n");
  // The file needs the execute bit to be started as a program.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program.string();
}

TEST_F(PreviewWindow, ExternalBrowsersAreEditedAndStartedWithThePageAsTheirArgument) {
  const auto dir = test::FreshDir("browser-program");
  const std::string program = ArgumentRecorder(dir);
  DeleteBrowserList();
  // Commands for custom browsers follow those for the known ones, so the first custom entry is
  // kBrowserFirst plus this count.
  const int known = GetBrowserList()->KnownCount();

  // Add through the dialog, as the user does.
  test::WhenShown<CDlgConfigBrowsers>([&](CDlgConfigBrowsers& config) {
    EXPECT_FALSE(config.editButton()->isEnabled());
    // The handler is set up before the click that opens the dialog, since the click does not
    // return until the dialog closes.
    test::WhenShown<CDlgAddBrowser>([&](CDlgAddBrowser& add) {
      EXPECT_FALSE(add.okButton()->isEnabled());
      QTest::keyClicks(add.nameEdit(), "Recorder");
      QTest::keyClicks(add.pathEdit(), QString::fromStdString(program));
      EXPECT_TRUE(add.okButton()->isEnabled());
      QTest::mouseClick(add.okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(config.addButton(), Qt::LeftButton);
    EXPECT_EQ(config.customList()->count(), 1);
    EXPECT_TRUE(config.editButton()->isEnabled());
    // A second entry of the same name is refused and the dialog stays.
    test::WhenShown<CDlgAddBrowser>([&](CDlgAddBrowser& add) {
      QTest::keyClicks(add.nameEdit(), "Recorder");
      QTest::keyClicks(add.pathEdit(), "/bin/true");
      QTest::mouseClick(add.okButton(), Qt::LeftButton);
      EXPECT_TRUE(add.isVisible());
      // The refused name is left selected, so the user's next key press replaces it.
      EXPECT_EQ(add.nameEdit()->selectedText(), "Recorder");
      // The refused dialog is still open, and the click that opened it returns only after it is
      // closed.
      add.reject();
    });
    QTest::mouseClick(config.addButton(), Qt::LeftButton);
    EXPECT_EQ(config.customList()->count(), 1);
    Screenshot(config, "configure-browsers");
    // Leaving by reject does not take back the added browser: the list still holds one custom
    // entry afterwards.
    config.reject();
  });
  ASSERT_TRUE(frame->runCommand(cmd::kEditBrowserList));
  ASSERT_EQ(GetBrowserList()->CustomCount(), 1);
  EXPECT_EQ(prompt.calls().back().text, "The name already exists, Please enter other name for this browser.");

  ASSERT_TRUE(frame->runCommand(cmd::kBrowserFirst + known));
  // The browser runs as a separate process, so its output appears some time after the command
  // returns.
  ASSERT_TRUE(WaitFor([&] { return !test::ReadBytes(dir / "args.txt").empty(); }));
  const std::string args = test::ReadBytes(dir / "args.txt");
  EXPECT_EQ(std::count(args.begin(), args.end(), '\n'), 1) << args;
  EXPECT_NE(args.find("/tmp/~qvd"), std::string::npos) << args;
  // With one custom entry, kBrowserFirst + known is the last browser command in use and the one
  // after it is disabled.
  EXPECT_FALSE(frame->isCommandEnabled(cmd::kBrowserFirst + known + 1));

  // The list reaches the profile at the end of the run.
  DeleteBrowserList();
  // Stored entries are numbered from 1.
  EXPECT_EQ(GetProfileString("Customized Browsers", "Name1"), "Recorder");
  EXPECT_EQ(GetProfileString("Customized Browsers", "Path1"), program);
}

TEST_F(PreviewWindow, TheContextMenuMarksThePageEncodingAndStaysAwayWhileTheCanvasEdits) {
  QString checked;
  bool shown = false;
  auto* poll = new QTimer(frame.get());
  QObject::connect(poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Matching the object name keeps other popups from counting as the preview's own menu.
    if (!menu || menu->objectName() != "previewContextMenu") return;
    shown = true;
    if (auto* encoding = menu->findChild<QMenu*>("encodingMenu"))
      for (QAction* a : encoding->actions())
        if (a->isChecked()) checked = a->text();
    menu->close();
  });
  poll->start(20);
  view->ShowContextMenu(view->mapToGlobal(QPoint(100, 100)));
  // Checked without a wait: the call returns only after the timer has seen the menu and closed it.
  EXPECT_TRUE(shown);
  EXPECT_EQ(checked, "Unicode (UTF-8)");

  EnterEditMode();
  Eval("document.getElementById('menu1a2b_p0i0').dispatchEvent(new MouseEvent('dblclick',{bubbles:true}))");
  ASSERT_TRUE(WaitFor([&] { return !view->canvasIdle(); }));
  shown = false;
  view->ShowContextMenu(view->mapToGlobal(QPoint(100, 100)));
  // At one tick every 20 ms the timer gets about five chances to find a menu that should not be
  // there.
  QTest::qWait(100);
  EXPECT_FALSE(shown);
  delete poll;
}

}  // namespace
}  // namespace ob
