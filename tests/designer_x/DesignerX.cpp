/*
 * Runs the designer in-process for one test at a time and gives the tests helpers that act on its
 * main window through real pointer and key input. Start values go into the stored profile before
 * the driver starts the program, and the test's script then runs inside that run, with the live
 * window. The click helpers turn a menu node or a task caption into a drawn rectangle, scroll it
 * into view, and click at a point in the viewport. Positions therefore hold only until the next
 * scroll or layout change, and are worked out anew for each click.
 */
#include "tests/designer_x/DesignerX.h"

#include "app/COrbaluneDoc.h"
#include "app/preview/ui/CBrowserView.h"
#include "app/preview/ui/PreviewPage.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSlidingPanel.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "platform/Profile.h"
#include "settings/ui/COBSettingsBar.h"
#include "settings/ui/COBSettingsPage.h"
#include "tests/app/DesignerDriver.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/PreviewTestSupport.h"

#include <QWebEnginePage>
#include <QScrollBar>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>

namespace ob::test::designer {

int RunOnce(const Start& start, const std::function<void(CMainFrame&)>& script) {
  EXPECT_TRUE(g_previewEngineReady);
  DesignerDriver driver;
  WriteProfileInt("Workspace", "Layout", start.layout);
  WriteProfileInt("Workspace", "FirstLoad", start.firstStart ? 1 : 0);
  WriteProfileInt("Windows\\StartUp", "ShowAtStart", start.startDialog ? 1 : 0);
  // The preview starts out of edit mode, whatever the run before left.
  WriteProfileInt("ToolBars", "Edit mode", 0);
  // Where the main window opens: top left, the size asked for.
  Profile::Get().DeleteSection("Windows\\Main 8");
  // With an empty size the section stays deleted, so no placement is stored. Otherwise Right and
  // Bottom equal the width and height because Left and Top are 0: 1280 x 900 gives 0, 0, 1280,
  // 900.
  if (!start.size.isEmpty()) {
    WriteProfileInt("Windows\\Main 8", "showCmd", 1);
    WriteProfileInt("Windows\\Main 8", "Left", 0);
    WriteProfileInt("Windows\\Main 8", "Top", 0);
    WriteProfileInt("Windows\\Main 8", "Right", start.size.width());
    WriteProfileInt("Windows\\Main 8", "Bottom", start.size.height());
  }
  // The quotes keep a path with spaces as one argument; without a file the command line is empty,
  // not a pair of quotes.
  const std::string commandLine = start.file.empty() ? std::string() : "\"" + start.file + "\"";
  return driver.Run(1, nullptr, commandLine, [&](CMainFrame& frame) {
    // No window manager here: a window just shown gets the focus as one would give it; after a
    // start dialog the designer gives it back itself.
    if (!start.startDialog) frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame, 10000)) << "the main window never got the focus";
    EXPECT_TRUE(x::Settle());
    script(frame);
    // A script stopped by a failed assertion leaves the window open: the run ends here.
    if (::testing::Test::HasFatalFailure()) {
      // A failed ASSERT only returns from the script, so control comes back here. An open dialog
      // is closed before the main window's loop is ended.
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      frame.EndModal(0);
    }
  });
}

std::string FreshMenuFile(const std::string& fixture, const std::string& folder) {
  const std::filesystem::path dir = FreshDir(folder);
  const std::filesystem::path copy = dir / std::filesystem::path(fixture).filename();
  // copy_file throws if the target exists, so this relies on the folder being fresh.
  std::filesystem::copy_file(FixturePath(fixture), copy);
  return copy.string();
}

void Shot(QWidget& window, const std::string& name) { EXPECT_TRUE(SaveScreenshot(window, "designer", name)) << name; }

MenuNode* TopLevel(CMainFrame& frame, int index) {
  MenuPagelet* menu = frame.document().menu();
  MenuNode* root = menu ? menu->GetRootNode() : nullptr;
  return root && index < root->GetChildCount() ? root->GetChild(index) : nullptr;
}

QRect RowRect(CMainFrame& frame, const MenuNode* node) {
  CMenuTreeCtrl* tree = frame.menuTree();
  const QModelIndex at = tree->IndexOf(node);
  // Scrolling comes first because visualRect is relative to the viewport; a rectangle taken before
  // it could be stale.
  tree->scrollTo(at);
  return tree->visualRect(at);
}

QColor RowColour(CMainFrame& frame, const MenuNode* node) {
  const QRect row = RowRect(frame, node);
  const QImage picture = frame.menuTree()->viewport()->grab().toImage();
  // The grabbed image is in device pixels, so the point is scaled: at ratio 2, (195, 30) reads
  // pixel (390, 60).
  return picture.pixelColor(QPoint(row.right() - 4, row.center().y()) * picture.devicePixelRatio());
}

bool ClickRow(CMainFrame& frame, const MenuNode* node, const QString& modifiers) {
  const QRect row = RowRect(frame, node);
  if (!row.isValid()) return false;
  QWidget* viewport = frame.menuTree()->viewport();
  // On the text, a little in from its start.
  const QPoint at(row.left() + 24, row.center().y());
  if (modifiers.isEmpty()) return x::Click(*viewport, at);
  QStringList args = x::At(*viewport, at);
  for (const QString& key : modifiers.split('+')) args << "keydown" << key;
  args << "click" << "1";
  // "ctrl+shift" presses both keys, clicks, then releases both; a key left down would alter later
  // input.
  for (const QString& key : modifiers.split('+')) args << "keyup" << key;
  return x::Xdo(args);
}

bool ClickTask(CMainFrame& frame, const QString& group, const QString& item) {
  COBSlidingPanel* panel = frame.taskPanel();
  const auto& groups = panel->groups();
  for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
    if (QString::fromStdString(groups[g]->caption()) != group) continue;
    const auto& items = groups[g]->items();
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
      if (QString::fromStdString(items[k]->text()) != item) continue;
      QRect cell = panel->CellRect(g, k);
      // Scrolled into view first, as a person scrolls to it.
      if (cell.bottom() > panel->viewport()->height() || cell.top() < 0) {
        // Aims to put the cell 20 pixels below the top: value 100 and top 500 give 580. The bar
        // limits the value to its range, so the rectangle is read again.
        panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->value() + cell.top() - 20);
        cell = panel->CellRect(g, k);
      }
      return x::Click(*panel->viewport(), QPoint(cell.left() + 12, cell.center().y()));
    }
  }
  ADD_FAILURE() << "no task item " << group.toStdString() << " / " << item.toStdString();
  return false;
}

COBSettingsPage* CurrentPage() {
  COBSettingsBar* bar = GetSettingsBar();
  return bar ? bar->currentPage() : nullptr;
}

QString ShownPage(CMainFrame&) {
  COBSettingsPage* page = CurrentPage();
  return page ? page->caption().trimmed() : QString();
}

void CloseDiscarding(CMainFrame& frame) {
  // The answer is registered before closing, since the question appears during the close, and only
  // when there are changes to ask about.
  if (frame.isDocumentModified()) x::OnNextModal([](QWidget&) { x::Keys("alt+n"); });
  EXPECT_TRUE(x::CloseWindow(frame));
}

bool WaitPreview(CMainFrame& frame) {
  auto* view = frame.findChild<CBrowserView*>();
  return view && view->browser() && WaitPreviewLoaded(*view);
}

}  // namespace ob::test::designer
