// The menu tree worked with the mouse and the keyboard: a file opened shows its first item's page,
// rows dragged drop where they are let go, and text typed into the rename box is never lost.

#include "app/COrbaluneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSlidingPanel.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "settings/ui/COBSettingsPage.h"
#include "tests/designer_x/DesignerX.h"
#include "tests/support/TestPaths.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ob::test::designer {
namespace {

std::string TextOf(const MenuNode* node) { return node && node->item ? node->item->a.text.Value() : std::string(); }

std::vector<std::string> TopLevelTexts(CMainFrame& frame) {
  std::vector<std::string> texts;
  for (int i = 0; MenuNode* node = TopLevel(frame, i); ++i) texts.push_back(TextOf(node));
  return texts;
}

// Opens the rename box on the selected row with F2 and types the text over the old one.
QLineEdit* Rename(CMainFrame& frame, const QString& text) {
  CMenuTreeCtrl* tree = frame.menuTree();
  EXPECT_TRUE(x::Keys("F2"));
  if (!tree->labelEditor()) {
    ADD_FAILURE() << "F2 opened no rename box";
    return nullptr;
  }
  EXPECT_TRUE(x::Type(text));
  EXPECT_EQ(tree->labelEditor()->text(), text);
  return tree->labelEditor();
}

QToolButton* ButtonOf(CMainFrame& frame, int id) {
  for (auto* bar : frame.findChildren<QToolBar*>())
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(frame.action(id)))) return button;
  return nullptr;
}

TEST(Tree, AFileOpenedShowsItsFirstItemsGeneralPage) {
  const std::string file = FreshMenuFile("pgt/menu.pgt", "open");
  RunOnce({}, [&](CMainFrame& frame) {
    x::OnNextModal([&](QWidget&) {
      // The file name box has the focus: the path, then Enter.
      x::Type(QString::fromStdString(file));
      x::Keys("Return");
    });
    ASSERT_TRUE(x::Keys("ctrl+o"));
    ASSERT_TRUE(WaitFor([&] { return frame.document().pathName() == file; }, 10000));
    EXPECT_EQ(ShownPage(frame), "Menu Item - General");
    ASSERT_FALSE(frame.taskPanel()->groups().empty());
    EXPECT_EQ(frame.taskPanel()->groups().front()->caption(), "Menu Item");
    EXPECT_EQ(frame.menuTree()->SelectedNodes(), std::vector<MenuNode*>{TopLevel(frame, 0)});
    Shot(frame, "tree-file-opened");
    CloseDiscarding(frame);
  });
}

TEST(Tree, ARowDraggedWithTheMouseDropsAndTheWindowAnswersClicksAfterwards) {
  RunOnce({1, {1024, 768}, FreshMenuFile("pgt/menu.pgt", "drag")}, [&](CMainFrame& frame) {
    const std::vector<std::string> before = TopLevelTexts(frame);
    ASSERT_GE(before.size(), 3u);
    MenuNode* first = TopLevel(frame, 0);
    MenuNode* last = TopLevel(frame, static_cast<int>(before.size()) - 1);
    // Let go on the lower edge of the last row: after it.
    QWidget* viewport = frame.menuTree()->viewport();
    const QRect from = RowRect(frame, first), to = RowRect(frame, last);
    ASSERT_TRUE(x::Drag(*viewport, QPoint(from.left() + 24, from.center().y()), *viewport,
                        QPoint(to.left() + 24, to.bottom() - 1)));
    std::vector<std::string> expected(before.begin() + 1, before.end());
    expected.push_back(before.front());
    EXPECT_EQ(TopLevelTexts(frame), expected);
    EXPECT_EQ(frame.undoHistory().back(), "Move Item");
    EXPECT_FALSE(frame.menuTree()->dragging());
    Shot(frame, "tree-after-drag");

    // A click on another row selects it: nothing holds the mouse any more.
    MenuNode* other = TopLevel(frame, 0);
    ASSERT_TRUE(ClickRow(frame, other));
    EXPECT_EQ(frame.menuTree()->SelectedNodes(), std::vector<MenuNode*>{other});
    // The toolbar follows the command states when the window is idle, as a person sees it greyed a moment.
    ASSERT_TRUE(WaitFor([&] { return ButtonOf(frame, cmd::kUndo)->isEnabled(); }, 5000));
    ASSERT_TRUE(x::Click(*ButtonOf(frame, cmd::kUndo)));
    EXPECT_EQ(TopLevelTexts(frame), before);
    CloseDiscarding(frame);
  });
}

TEST(Tree, TextTypedIntoTheRenameBoxIsTakenBySaveUndoRedoAndTheCloseBox) {
  const std::string file = FreshMenuFile("pgt/menu.pgt", "rename");
  const int result = RunOnce({1, {1024, 768}, file}, [&](CMainFrame& frame) {
    // The file opens with its first item selected and the tree holding the focus.
    ASSERT_EQ(frame.menuTree()->SelectedNodes(), std::vector<MenuNode*>{TopLevel(frame, 0)});
    ASSERT_TRUE(frame.menuTree()->hasFocus());
    const int steps = static_cast<int>(frame.undoHistory().size());

    // Ctrl+S with the box open saves the text typed.
    ASSERT_NE(Rename(frame, "Start"), nullptr);
    Shot(frame, "tree-rename-box");
    ASSERT_TRUE(x::Keys("ctrl+s"));
    EXPECT_EQ(frame.menuTree()->labelEditor(), nullptr);
    EXPECT_EQ(TextOf(TopLevel(frame, 0)), "Start");
    EXPECT_FALSE(frame.isDocumentModified());
    EXPECT_NE(ReadBytes(file).find("Start"), std::string::npos) << "the file lacks the text typed";

    // Ctrl+Z inside the box takes back the typing there, as in any text box; the box stays.
    QLineEdit* box = Rename(frame, "Oops");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(x::Keys("ctrl+z"));
    ASSERT_EQ(frame.menuTree()->labelEditor(), box);
    EXPECT_EQ(box->text(), "Start");
    ASSERT_TRUE(x::Keys("Return"));
    EXPECT_EQ(static_cast<int>(frame.undoHistory().size()), steps + 1) << "an unchanged text is no step";

    // Undo from the toolbar with the box open takes back exactly the text typed; Redo brings it.
    ASSERT_NE(Rename(frame, "Begin"), nullptr);
    ASSERT_TRUE(x::Click(*ButtonOf(frame, cmd::kUndo)));
    EXPECT_EQ(frame.menuTree()->labelEditor(), nullptr);
    EXPECT_EQ(TextOf(TopLevel(frame, 0)), "Start");
    // Redo with a box opened and left as it was: the redo list is still there.
    ASSERT_TRUE(x::Keys("F2"));
    ASSERT_NE(frame.menuTree()->labelEditor(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return ButtonOf(frame, cmd::kRedo)->isEnabled(); }, 5000));
    ASSERT_TRUE(x::Click(*ButtonOf(frame, cmd::kRedo)));
    EXPECT_EQ(TextOf(TopLevel(frame, 0)), "Begin");
    EXPECT_EQ(frame.undoHistory().back(), "Change Item Text");

    // The close box with the box open: the question to save counts the text, Yes writes it.
    ASSERT_NE(Rename(frame, "Final"), nullptr);
    bool asked = false;
    x::OnNextModal([&](QWidget&) {
      asked = true;
      x::Keys("alt+y");
    });
    ASSERT_TRUE(x::CloseWindow(frame));
    EXPECT_TRUE(asked);
  });
  EXPECT_EQ(result, 0);
  EXPECT_NE(ReadBytes(file).find("Final"), std::string::npos) << "the close lost the text typed";
}

TEST(Tree, ClickingTheSelectedRowThenAnotherChangesNothing) {
  RunOnce({1, {1024, 768}, FreshMenuFile("pgt/menu.pgt", "reclick")}, [&](CMainFrame& frame) {
    MenuNode* first = TopLevel(frame, 0);
    MenuNode* second = TopLevel(frame, 1);
    const std::string firstText = TextOf(first), secondText = TextOf(second);
    ASSERT_TRUE(ClickRow(frame, first));
    const QStringList history = frame.undoHistory();
    // A second click on the selected row opens its rename box after the double-click time.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ASSERT_TRUE(ClickRow(frame, first));
    ASSERT_TRUE(WaitFor([&] { return frame.menuTree()->labelEditor() != nullptr; }, 5000));
    ASSERT_TRUE(ClickRow(frame, second, "ctrl"));
    EXPECT_EQ(frame.menuTree()->labelEditor(), nullptr);
    EXPECT_EQ(frame.undoHistory(), history) << "an unchanged rename became a step";
    EXPECT_FALSE(frame.isDocumentModified());
    EXPECT_EQ(TextOf(first), firstText);
    EXPECT_EQ(TextOf(second), secondText);
    // Both rows selected: the General page shows their texts as mixed, an empty box.
    EXPECT_EQ(frame.menuTree()->SelectedNodes().size(), 2u);
    ASSERT_EQ(ShownPage(frame), "Menu Item - General");
    auto* text = CurrentPage()->findChild<QPlainTextEdit*>("4078");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "");
    Shot(frame, "tree-mixed-selection");
    CloseDiscarding(frame);
  });
}

TEST(Tree, ARenameAskedForByAClickIsDroppedWhenTheKeysLeaveTheTree) {
  RunOnce({1, {1024, 768}, FreshMenuFile("pgt/menu.pgt", "reclick-away")}, [&](CMainFrame& frame) {
    MenuNode* first = TopLevel(frame, 0);
    ASSERT_EQ(frame.menuTree()->SelectedNodes(), std::vector<MenuNode*>{first});
    ASSERT_TRUE(frame.menuTree()->hasFocus());
    // A click on the selected row, then at once one in the page's text box: the rename the first
    // click asked for never opens over the typing that follows.
    ASSERT_TRUE(ClickRow(frame, first));
    auto* text = CurrentPage()->findChild<QPlainTextEdit*>("4078");
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(x::Click(*text));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ASSERT_TRUE(x::Keys("ctrl+a"));
    ASSERT_TRUE(x::Type("Sale"));
    ASSERT_EQ(frame.menuTree()->labelEditor(), nullptr) << "the rename box took the typing";
    EXPECT_EQ(QApplication::focusWidget(), text);
    EXPECT_EQ(TextOf(first), "Sale");
    CloseDiscarding(frame);
  });
}

}  // namespace
}  // namespace ob::test::designer
