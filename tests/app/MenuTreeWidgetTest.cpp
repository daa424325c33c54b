/*
 * Tests the tree control on screen with simulated mouse and key input, together with the task
 * panel that follows its selection and the dialog for appending several items. Events go to the
 * tree's viewport at points worked out from the rows' rectangles, so the tree must be shown and
 * laid out first. The effects are then read from the selection, the document's menu, the item
 * model and the undo history. The panel and its page recorder are linked through notifier subjects
 * that outlive a test, so a listener must be unregistered before it is destroyed.
 */
#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/TaskPanelSelection.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSlidingPanel.h"
#include "app/ui/CDlgAddMultiItem.h"
#include "app/ui/MenuTreeModel.h"
#include "controls/NotifierChannels.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "pgt/MenuFile.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuClipboard.h"
#include "platform/Profile.h"
#include "tests/app/DesignerDriver.h"
#include "tests/support/TestAppContext.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace ob {
namespace {

// Accepts writes and drops them, and gives nothing back. The tree needs a clipboard to be built,
// but no test here depends on its content.
class NoClipboard : public ClipboardBuffer {
 public:
  bool Empty() override { return true; }
  bool SetData(std::string_view, std::string) override { return true; }
  std::optional<std::string> GetData(std::string_view) const override { return std::nullopt; }
};

// Turns each notice into its page and keeps the order, so that back() is the page asked for last.
struct PageRecorder : ChangeListener {
  std::vector<TaskPage> pages;
  void OnChange(ChangeArg value) override { pages.push_back(TaskPageOfItem(value)); }
};

// A separator has no item and reads as a dash, so an order such as "A,-,B,C,A3" shows its place
// too.
std::string Text(const MenuNode* node) { return node->item ? node->item->a.text.Value() : "-"; }
std::string Texts(const MenuNode* parent) {
  std::string out;
  for (int i = 0; i < parent->GetChildCount(); ++i) out += (out.empty() ? "" : ",") + Text(parent->GetChild(i));
  return out;
}

// A tree on screen over the menu A (A1, A2, A3), S, B, C; A expanded.
class TreeWidgetTest : public ::testing::Test {
 protected:
  // The expanded flag is set on A before the rows are filled and the tree state restored, so that
  // A1 to A3 are visible from the start. The undo history is reset after building. The final event
  // processing lets the window appear and take the focus before a test sends input.
  void SetUp() override {
    Profile::Get().DeleteSection("Options");
    MenuModel& model = doc.menu()->model();
    MenuNode* root = doc.menu()->GetRootNode();
    while (root->GetChildCount()) model.Remove(root->GetChild(0));
    a = Add(root, "A");
    a1 = Add(a, "A1");
    a2 = Add(a, "A2");
    a3 = Add(a, "A3");
    s = model.AppendNew(MenuNode::kSeparator, root);
    b = Add(root, "B");
    c = Add(root, "C");
    a->expanded = true;
    tree.resize(260, 320);
    tree.Fill();
    tree.RestoreTreeState(false);
    doc.ResetUndo();
    tree.show();
    QApplication::setActiveWindow(&tree);
    tree.setFocus();
    QApplication::processEvents();
  }
  MenuNode* Add(MenuNode* parent, const char* text) {
    MenuNode* n = doc.menu()->model().AppendNew(MenuNode::kItem, parent);
    n->MutableItem().a.text.FromText(text);
    return n;
  }
  // Gives a point 10 pixels into the row at half its height, moved down by dy. The row must be
  // visible: one inside a collapsed branch has an empty rectangle, and the point would mean
  // nothing.
  QPoint At(const MenuNode* node, int dy = 0) {
    const QRect r = tree.visualRect(tree.IndexOf(node));
    return QPoint(r.left() + 10, r.center().y() + dy);
  }
  QRect Row(const MenuNode* node) { return tree.visualRect(tree.IndexOf(node)); }
  void Press(const MenuNode* node, Qt::KeyboardModifiers mods = {}) { QTest::mousePress(tree.viewport(), Qt::LeftButton, mods, At(node)); }
  void Release(const MenuNode* node, Qt::KeyboardModifiers mods = {}) { QTest::mouseRelease(tree.viewport(), Qt::LeftButton, mods, At(node)); }
  void Click(const MenuNode* node, Qt::KeyboardModifiers mods = {}) {
    Press(node, mods);
    Release(node, mods);
  }
  std::vector<MenuNode*> Selected() { return tree.selection().list(); }
  // Leaves out the starting state, which takes up one entry, so 0 means nothing was recorded.
  int Steps() { return GetUndoManager()->StepCount() - 1; }
  // Drags from one row to a point of another and lets go.
  void DragTo(const MenuNode* from, QPoint to) {
    // The first move, 8 pixels down, is what starts the drag; the second carries it to the target,
    // and the release drops it there.
    Press(from);
    QTest::mouseMove(tree.viewport(), At(from, 8));
    // A failure here leaves just this helper, with the button still down, and the test goes on.
    // Later failures in the same test may then be its result.
    ASSERT_TRUE(tree.dragging());
    QTest::mouseMove(tree.viewport(), to);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, to);
  }

  test::TestAppContext context;
  COrbaluneDoc doc{1, nullptr};
  NoClipboard clipboard;
  // Declared after the document and the clipboard it is given, so it is destroyed before them.
  CMenuTreeCtrl tree{doc, clipboard};
  MenuNode *a = nullptr, *a1 = nullptr, *a2 = nullptr, *a3 = nullptr, *s = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(TreeWidgetTest, ShowsTheRootAndItsItemsWithTheirPictures) {
  QAbstractItemModel* model = tree.model();
  const QModelIndex root = model->index(0, 0);
  EXPECT_EQ(root.data().toString(), "< Top-level Menu >");
  // The four are A, the separator, B and C. A1 to A3 count as rows of A, even though A is
  // expanded.
  EXPECT_EQ(model->rowCount(root), 4);
  EXPECT_EQ(model->index(1, 0, root).data().toString(), "-------------");
  EXPECT_EQ(root.data(MenuTreeModel::kImageRole).toInt(), 2);
  EXPECT_EQ(tree.IndexOf(a).data(MenuTreeModel::kImageRole).toInt(), 2);
  EXPECT_EQ(tree.IndexOf(a1).data(MenuTreeModel::kImageRole).toInt(), 4);
  EXPECT_EQ(tree.IndexOf(s).data(MenuTreeModel::kImageRole).toInt(), 6);
  // A change of one item reaches its row alone.
  int changed = 0;
  QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
    EXPECT_EQ(from, to);
    EXPECT_EQ(from, tree.IndexOf(b));
    ++changed;
  });
  b->MutableItem().a.text.FromText("Bee");
  // The text was set directly on the node, so the model is told about it here. Edit and notice
  // together must give one signal for one row.
  doc.menu()->model().NotifyChanged(MenuChange::kTextChanged, b);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(tree.IndexOf(b).data().toString(), "Bee");
}

TEST_F(TreeWidgetTest, ClickRules) {
  Click(a1);
  EXPECT_EQ(Selected(), (std::vector<MenuNode*>{a1}));
  Click(b, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<MenuNode*>{a1, b}));
  // Ctrl+click on a selected row deselects it when the button goes up.
  Press(a1, Qt::ControlModifier);
  EXPECT_TRUE(tree.selection().IsSelected(a1));
  Release(a1, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<MenuNode*>{b}));
  // A plain click on one row of a multiple selection keeps it while down, reduces it on release.
  Click(a1, Qt::ControlModifier);
  Press(b);
  EXPECT_EQ(Selected().size(), 2u);
  Release(b);
  EXPECT_EQ(Selected(), (std::vector<MenuNode*>{b}));
  // Shift+click from the anchor upwards through shown rows only.
  tree.SetExpanded(a, false);
  // B was the last plain click and so is the anchor. With A collapsed, the rows from A to B are A,
  // the separator and B, which makes three.
  Click(a, Qt::ShiftModifier);
  EXPECT_EQ(Selected().size(), 3u);
  EXPECT_TRUE(tree.selection().IsSelected(a) && tree.selection().IsSelected(s) && tree.selection().IsSelected(b));
  EXPECT_FALSE(tree.selection().IsSelected(a2)) << "collapsed rows are not in the range";
  // A click beside every row clears the selection.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(100, tree.viewport()->height() - 2));
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(test::DesignerDriver::Screenshot(tree, "tree/tree-collapsed"));
}

TEST_F(TreeWidgetTest, Keys) {
  Click(a1);
  // Each key starts from where the one before ended. Left on A1 goes to its owner A, a second Left
  // collapses A and keeps it selected, Right expands it again and the next Right enters it at A1.
  // Null stands for the root, which is filled in inside the loop.
  struct Step { Qt::Key key; MenuNode* expected; } steps[] = {
      {Qt::Key_Down, a2}, {Qt::Key_Up, a1}, {Qt::Key_Left, a}, {Qt::Key_Left, a}, {Qt::Key_Right, a},
      {Qt::Key_Right, a1}, {Qt::Key_End, c}, {Qt::Key_Home, nullptr}};
  for (const Step& step : steps) {
    QTest::keyClick(&tree, step.key);
    MenuNode* expected = step.expected ? step.expected : doc.menu()->GetRootNode();
    EXPECT_EQ(Selected(), (std::vector<MenuNode*>{expected})) << "key " << step.key;
  }
  EXPECT_TRUE(tree.IsExpanded(a));
}

TEST_F(TreeWidgetTest, LabelEditorOpensOnlyForOneTextItemAndCommitsCrLf) {
  a2->MutableItem().general.type.Set(2);
  // The case that opens the editor comes last, because the checks after the loop go on with the
  // editor it leaves open.
  struct Case { std::vector<MenuNode*> rows; bool opens; } cases[] = {
      {{s}, false}, {{doc.menu()->GetRootNode()}, false}, {{a2}, false}, {{a1, b}, false}, {{b}, true}};
  for (const Case& k : cases) {
    Click(k.rows[0]);
    for (std::size_t i = 1; i < k.rows.size(); ++i) Click(k.rows[i], Qt::ControlModifier);
    QTest::keyClick(&tree, Qt::Key_F2);
    EXPECT_EQ(tree.labelEditor() != nullptr, k.opens);
  }
  QLineEdit* editor = tree.labelEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "B");
  EXPECT_TRUE(test::DesignerDriver::Screenshot(tree, "tree/tree-label-editor"));
  // These are typed backslash sequences and not line breaks; the commit turns them into a real CR
  // and LF, as the stored text shows.
  editor->setText("X\\r\\nY");
  QTest::keyClick(editor, Qt::Key_Return);
  // Lets pending events run, so that the editor has finished closing before labelEditor() is read.
  QApplication::processEvents();
  EXPECT_EQ(tree.labelEditor(), nullptr);
  EXPECT_EQ(Text(b), "X\r\nY");
  EXPECT_EQ(GetUndoManager()->GetStepLabel(GetUndoManager()->CurrentIndex(), false, false), "Change Item Text");
  // Esc leaves the text as it was.
  QTest::keyClick(&tree, Qt::Key_F2);
  ASSERT_NE(tree.labelEditor(), nullptr);
  tree.labelEditor()->setText("Z");
  QTest::keyClick(tree.labelEditor(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Text(b), "X\r\nY");
}

TEST_F(TreeWidgetTest, DropsAtEachPosition) {
  // The row covers y from 100 to 119. Near the top, 101 gives 1 for before; the middle, 110, gives
  // 2 for onto; and 118 near the bottom gives 3 for after.
  EXPECT_EQ(CMutilTreeCtrl::DropPositionIn(QRect(0, 100, 50, 20), 101), 1);
  EXPECT_EQ(CMutilTreeCtrl::DropPositionIn(QRect(0, 100, 50, 20), 110), 2);
  EXPECT_EQ(CMutilTreeCtrl::DropPositionIn(QRect(0, 100, 50, 20), 118), 3);
  // After C (its bottom edge).
  DragTo(a3, QPoint(At(c).x(), Row(c).bottom() - 1));
  EXPECT_EQ(Texts(doc.menu()->GetRootNode()), "A,-,B,C,A3");
  EXPECT_EQ(Selected(), (std::vector<MenuNode*>{a3}));
  EXPECT_EQ(Steps(), 1);
  // Before A1 (its top edge).
  DragTo(a3, QPoint(At(a1).x(), Row(a1).top() + 1));
  EXPECT_EQ(Texts(a), "A3,A1,A2");
  // Onto B (the middle): B owns a popup now.
  DragTo(a3, At(b));
  EXPECT_EQ(Texts(b), "A3");
  // B was a plain leaf with picture 4 and now shows 2, as the other nodes with a popup do.
  EXPECT_EQ(tree.IndexOf(b).data(MenuTreeModel::kImageRole).toInt(), 2);
  EXPECT_EQ(Steps(), 3);
  // Onto a separator: refused, nothing moves and no step.
  DragTo(a3, At(s));
  EXPECT_EQ(Texts(b), "A3");
  EXPECT_EQ(Steps(), 3);
  // Esc ends a drag without a drop.
  Press(a1);
  // Done by hand and not with DragTo, which would let go of the button before Esc could be
  // pressed.
  QTest::mouseMove(tree.viewport(), At(a1, 8));
  QTest::mouseMove(tree.viewport(), At(c));
  EXPECT_EQ(tree.dropTarget(), c);
  EXPECT_TRUE(test::DesignerDriver::Screenshot(tree, "tree/tree-drop-onto"));
  QTest::keyClick(&tree, Qt::Key_Escape);
  EXPECT_FALSE(tree.dragging());
  // The button goes up over a valid target after the drag has ended, and this must not count as a
  // drop.
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, At(c));
  EXPECT_EQ(Texts(a), "A1,A2");
  EXPECT_EQ(Steps(), 3);
}

TEST_F(TreeWidgetTest, UndoRebuildsTheRowsFromTheModel) {
  Click(b);
  ASSERT_TRUE(tree.commands().DeleteSelection());
  // The root index is fetched again for each count, since an index taken before the rows are
  // rebuilt may no longer be valid.
  EXPECT_EQ(tree.model()->rowCount(tree.model()->index(0, 0)), 3);
  ASSERT_TRUE(GetUndoManager()->Undo(1));
  EXPECT_EQ(tree.model()->rowCount(tree.model()->index(0, 0)), 4);
}

TEST_F(TreeWidgetTest, TaskPanelRegroupsAndShowsThePage) {
  PageRecorder recorder;
  GetShowSettingsPageSubject()->Register(&recorder);
  bool propertiesShown = false;
  // The panel knows the tree only through these two callbacks: one gives it the selected nodes,
  // the other is called when the Properties bar should appear.
  COBSlidingPanel panel(doc, [this] { return tree.SelectedNodes(); }, [&] { propertiesShown = true; });
  panel.resize(220, 600);
  panel.show();
  Click(a);
  // Reads the captions anew on each call, because the set of groups changes with the selection.
  auto groups = [&] {
    std::vector<std::string> out;
    for (CXPSmartPanelGroup* g : panel.groups()) out.push_back(g->caption());
    return out;
  };
  EXPECT_EQ(groups(), (std::vector<std::string>{"Menu Item", "Popup Menu", "Global", "Auto Scrolling"}));
  EXPECT_EQ(recorder.pages.back(), TaskPage::MenuItemGeneral);
  EXPECT_EQ(doc.selection().SelectedItems().first(), a);
  EXPECT_TRUE(test::DesignerDriver::Screenshot(panel, "tree/task-panel-item"));
  // A click on an item of the panel shows its page; another popup owner keeps it.
  panel.ShowTask(panel.item(TaskPage::PopupMenuBorder));
  EXPECT_EQ(recorder.pages.back(), TaskPage::PopupMenuBorder);
  Click(doc.menu()->GetRootNode());
  // The root owns a popup as A does, so the Popup Menu page still applies and stays. A separator
  // has no such page, so the next click moves on to its own General page.
  EXPECT_EQ(recorder.pages.back(), TaskPage::PopupMenuBorder);
  EXPECT_EQ(groups(), (std::vector<std::string>{"Popup Menu", "Global", "Auto Scrolling"}));
  Click(s);
  EXPECT_EQ(groups(), (std::vector<std::string>{"Separator", "Global", "Auto Scrolling"}));
  EXPECT_EQ(recorder.pages.back(), TaskPage::SeparatorGeneral);
  // A double click on a text leaf opens the Properties bar on the General page.
  Click(c);
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, At(c));
  EXPECT_TRUE(propertiesShown);
  EXPECT_EQ(recorder.pages.back(), TaskPage::MenuItemGeneral);
  // Tab menu: no Cross-Frame, the Tab General page, no Auto Scrolling.
  doc.menu()->GetGlobalSettings()->type.Set(4);
  Click(b);
  // B is a leaf, so there is no Popup Menu group either, and just two groups remain.
  EXPECT_EQ(groups(), (std::vector<std::string>{"Menu Item", "Global"}));
  // A new menu shows the Resource Folder page.
  GetMenuResetSubject()->Notify();
  EXPECT_EQ(recorder.pages.back(), TaskPage::GlobalResourceFolder);
  EXPECT_EQ(panel.focusItem(), panel.item(TaskPage::GlobalResourceFolder));
  // The recorder is a local variable, and the subject would otherwise go on calling it after the
  // test.
  GetShowSettingsPageSubject()->Unregister(&recorder);
}

TEST(TaskPanelProfile, GroupsRememberTheirExpandedState) {
  test::TestAppContext context;
  // Stores the collapsed state first, so the new group has to read it and the 1 found at the end
  // must come from the change.
  WriteProfileInt("Tasks", "Separator", 0);
  {
    // The inner block destroys the group before the profile is read, so the check holds whether
    // the state is written on the change or at the end of the group's life.
    CTaskGroup group(TaskGroup::Separator, 4009);
    EXPECT_FALSE(group.expanded());
    group.setExpanded(true);
  }
  EXPECT_EQ(GetProfileInt("Tasks", "Separator", 0), 1);
}

TEST(AppendSubItemDialog, CountAndDirection) {
  test::TestAppContext context;
  // Opened with display 1 for a menu that is not a tab menu, so the vertical button is the one
  // checked.
  CDlgAddMultiItem dialog(nullptr, 1, false);
  EXPECT_TRUE(dialog.verticalButton()->isChecked());
  // A count above the limit is cut to the limit and not refused: 500 becomes 200.
  dialog.countBox()->setValue(500);
  EXPECT_EQ(dialog.countBox()->value(), 200) << "at most 200";
  dialog.countBox()->setValue(3);
  dialog.horizontalButton()->click();
  dialog.show();
  EXPECT_TRUE(test::DesignerDriver::Screenshot(dialog, "tree/append-sub-item"));
  dialog.accept();
  // The results are read after accept(): the count as set, and 0 for the horizontal direction that
  // was clicked.
  EXPECT_EQ(dialog.count(), 3);
  EXPECT_EQ(dialog.display(), 0);
  // The same display 1 is passed, but a tab menu allows just the horizontal direction, so the
  // dialog checks that one and disables the other.
  CDlgAddMultiItem tab(nullptr, 1, true);
  EXPECT_TRUE(tab.horizontalButton()->isChecked());
  EXPECT_FALSE(tab.verticalButton()->isEnabled());
}

}  // namespace
}  // namespace ob
