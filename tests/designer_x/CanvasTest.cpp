// The preview's canvas in edit mode, worked with the mouse and the keyboard inside the page: a
// selection there is the window's selection, and text typed there is stored as typed.

#include "app/COrbaluneDoc.h"
#include "app/preview/PreviewProtocol.h"
#include "app/preview/ui/CBrowserView.h"
#include "app/ui/CCustomToolBar.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSlidingPanel.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "tests/designer_x/DesignerX.h"
#include "tests/support/qt/PreviewTestSupport.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace ob::test::designer {
namespace {

// The canvas of a running designer.
struct Canvas {
  CMainFrame& frame;
  CBrowserView* view = frame.findChild<CBrowserView*>();

  QVariant Eval(const QString& script) { return EvalInPage(*view, script); }
  // Where the page draws the element, in the browser widget's pixels.
  QPoint CentreOf(const QString& id) { return ElementCentre(*view, id, QPoint(-1, -1)); }
  // Edit mode through its toolbar button, the edit-mode page loaded.
  void EnterEditMode() {
    ASSERT_TRUE(WaitPreview(frame));
    ASSERT_TRUE(x::Click(*frame.mainToolBar()->ButtonOf(frame.action(cmd::kEditMode))));
    ASSERT_TRUE(view->InEditMode());
    ASSERT_TRUE(WaitPreview(frame));
    ASSERT_TRUE(WaitFor([&] { return Eval("typeof qvGetMessage").toString() == "function"; }));
  }
  MenuNode* Node(int popup, int index) { return NodeAtAddress(frame.document().menu()->GetRootNode(), {popup, index}); }
};

std::vector<std::string> GroupsShown(CMainFrame& frame) {
  std::vector<std::string> captions;
  for (CXPSmartPanelGroup* g : frame.taskPanel()->groups()) captions.push_back(g->caption());
  return captions;
}

TEST(Canvas, SelectingAnItemOnTheCanvasUpdatesTheWholeWindowAsATreeClickDoes) {
  RunOnce({1, {1280, 900}, FreshMenuFile("browser/canvas.pgt", "canvas-select")}, [&](CMainFrame& frame) {
    Canvas canvas{frame};
    canvas.EnterEditMode();
    // A plain item first, then an item that owns a popup.
    ASSERT_TRUE(ClickTask(frame, "Global", "Cursor"));
    MenuNode* products = canvas.Node(0, 1);
    ASSERT_TRUE(products && products->popup);
    ASSERT_TRUE(x::Click(*canvas.view->browser(), canvas.CentreOf("menu1a2b_p0i1")));
    ASSERT_TRUE(WaitFor([&] { return frame.menuTree()->SelectedNodes() == std::vector<MenuNode*>{products}; }, 10000));
    EXPECT_EQ(frame.menuTree()->focusNode(), products);
    // The row shows it is selected, though the canvas has the focus.
    const QColor row = RowColour(frame, products), window = frame.menuTree()->palette().color(QPalette::Base);
    EXPECT_GT(std::abs(row.red() - window.red()) + std::abs(row.green() - window.green()) + std::abs(row.blue() - window.blue()),
              60)
        << "the selected row looks like any other";
    const std::vector<std::string> groups = GroupsShown(frame);
    EXPECT_EQ(groups, (std::vector<std::string>{"Menu Item", "Popup Menu", "Global", "Auto Scrolling"}));
    // The page the user looked at last that fits the selection: Global - Cursor still.
    EXPECT_EQ(ShownPage(frame), "Global - Cursor");
    ASSERT_TRUE(ClickTask(frame, "Menu Item", "General"));
    MenuNode* home = canvas.Node(0, 0);
    ASSERT_TRUE(x::Click(*canvas.view->browser(), canvas.CentreOf("menu1a2b_p0i0")));
    ASSERT_TRUE(WaitFor([&] { return frame.menuTree()->SelectedNodes() == std::vector<MenuNode*>{home}; }, 10000));
    EXPECT_EQ(ShownPage(frame), "Menu Item - General");
    EXPECT_EQ(GroupsShown(frame).front(), "Menu Item");
    Shot(frame, "canvas-selection");
    CloseDiscarding(frame);
  });
}

TEST(Canvas, TextTypedOnTheCanvasIsStoredAsTyped) {
  RunOnce({1, {1280, 900}, FreshMenuFile("browser/canvas.pgt", "canvas-text")}, [&](CMainFrame& frame) {
    Canvas canvas{frame};
    canvas.EnterEditMode();
    const QString typed = QString::fromUtf8("über uns, 100% & más");
    ASSERT_TRUE(x::DoubleClick(*canvas.view->browser(), canvas.CentreOf("menu1a2b_p0i0")));
    ASSERT_TRUE(WaitFor([&] { return !canvas.view->canvasIdle(); }, 10000)) << "no in-place editing began";
    ASSERT_TRUE(x::Keys("ctrl+a"));
    ASSERT_TRUE(x::Type(typed));
    Shot(frame, "canvas-typing");
    ASSERT_TRUE(x::Keys("Return"));
    MenuNode* home = canvas.Node(0, 0);
    ASSERT_TRUE(WaitFor([&] { return canvas.view->canvasIdle() && home->item->a.text.Value() != "Home"; }, 10000));
    EXPECT_EQ(QString::fromStdString(home->item->a.text.Value()), typed);
    EXPECT_EQ(frame.menuTree()->IndexOf(home).data().toString(), typed);
    EXPECT_EQ(frame.undoHistory().back(), "Change Item Text");
    CloseDiscarding(frame);
  });
}

}  // namespace
}  // namespace ob::test::designer
