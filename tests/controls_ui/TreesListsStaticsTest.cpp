/*
 * Exercises check trees, a grouped row list and several static controls through their public calls
 * and synthetic events. The tree tests follow a tick from a click or ToggleCheck to the parents
 * and children, the attached records and the delayed notice. The list test uses a small subclass
 * that supplies the rows and also listens for its own selection changes. The last test checks
 * fonts, colours, image placement and clicks on the static controls, mostly without showing them.
 */
#include "controls/ControlMetrics.h"
#include "controls/ui/CheckTrees.h"
#include "controls/ui/GroupListControls.h"
#include "controls/ui/StaticControls.h"

#include "tests/controls_ui/UiTestSupport.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace ob {
namespace {

// A three-level tree: root, mid, then leaves a, b and c. The widget owns the items, so these
// pointers are valid only while it lives. Everything is expanded because a leaf under a collapsed
// parent has no visible rectangle to click.
struct Tree {
  QTreeWidgetItem* root;
  QTreeWidgetItem* mid;
  std::vector<QTreeWidgetItem*> leaves;
  explicit Tree(QTreeWidget& t) {
    root = new QTreeWidgetItem(&t, {"root"});
    mid = new QTreeWidgetItem(root, {"mid"});
    for (const char* n : {"a", "b", "c"}) leaves.push_back(new QTreeWidgetItem(mid, {n}));
    t.expandAll();
  }
};

TEST(CheckTreeTest, ClicksOnTheBoxPropagateBothWays) {
  CTriStateTreeCtrl tree;
  tree.resize(300, 300);
  Tree t(tree);
  test::ShowTop(tree);
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(t.leaves[0]), CheckState::Unchecked);  // new items start unchecked
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxRect(t.root).center());
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(t.leaves[2]), CheckState::Checked);
  // Clearing b while a and c stay ticked makes mid partial, and a partial child makes root partial
  // too.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxRect(t.leaves[1]).center());
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(t.mid), CheckState::Partial);
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(t.root), CheckState::Partial);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxRect(t.root).center());  // partial -> checked
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(t.leaves[1]), CheckState::Checked);
  // A click on the text selects and changes nothing.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(t.leaves[0]).center() + QPoint(20, 0));
  EXPECT_EQ(tree.currentItem(), t.leaves[0]);
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(t.leaves[0]), CheckState::Checked);
  tree.setPropagate(false);
  // The last click on root left mid checked, so this one clears it; with propagation off the
  // leaves keep their ticks.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.CheckBoxRect(t.mid).center());
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(t.mid), CheckState::Unchecked);
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(t.leaves[0]), CheckState::Checked);
}

// Refuses every change and counts the notices, so a test can see that a refusal also suppresses
// OnCheckChanged.
class RefusingTree : public CTriStateTreeCtrl {
 public:
  int changes = 0;
 protected:
  bool CanChangeCheck(QTreeWidgetItem*, bool) override { return false; }
  void OnCheckChanged(QTreeWidgetItem*, bool) override { ++changes; }
};

TEST(CheckTreeTest, RefusedChangeLeavesEverything) {
  RefusingTree tree;
  Tree t(tree);
  EXPECT_FALSE(tree.ToggleCheck(t.root));
  EXPECT_EQ(CTriStateTreeCtrl::StateOf(t.root), CheckState::Unchecked);
  EXPECT_EQ(tree.changes, 0);
}

TEST(CheckTreeTest, NoticeComesOnceAfterABurstAndRecordsAreWritten) {
  CCheckNotifyTreeCtrl tree;
  tree.setNoticeDelay(50);
  Tree t(tree);
  int records[3] = {0, 0, 0};
  // Neither 0 nor 1, so a tick value written here by mistake would show.
  int midRecord = 7;
  // The tree receives the addresses of these ints and writes ticks through them, so they must stay
  // alive while items are toggled.
  for (int i = 0; i < 3; ++i) CCheckNotifyTreeCtrl::SetRecord(t.leaves[i], &records[i]);
  CCheckNotifyTreeCtrl::SetRecord(t.mid, &midRecord);
  QSignalSpy notice(&tree, &CCheckNotifyTreeCtrl::checksChanged);
  tree.ToggleCheck(t.mid);  // a parent: its direct children's records
  tree.ToggleCheck(t.leaves[0]);
  tree.ToggleCheck(t.leaves[0]);
  EXPECT_EQ(records[1], 1);
  // Leaf 0 goes to 1 with its parent, then to 0 and back to 1 by its own two toggles.
  EXPECT_EQ(records[0], 1);
  EXPECT_EQ(midRecord, 7);
  EXPECT_TRUE(notice.wait(500));
  // wait() returns at the first signal; a further 100 ms, twice the notice delay, gives a second
  // one time to appear.
  QTest::qWait(100);
  EXPECT_EQ(notice.count(), 1);
}

class RowList : public CSmartGroupListCtrl, public ChangeListener {
 public:
  int rows = 10;
  std::vector<ChangeArg> heard;
  // The list registers itself as listener, and the destructor unregisters it while the RowList
  // part still exists.
  RowList() : CSmartGroupListCtrl("Styles") { Register(this); }
  ~RowList() override { Unregister(this); }
  int RowCount() const override { return rows; }
  void DrawRow(int row, QPainter& dc, const QRect& r) override {
    dc.fillRect(r, row == currentRow() ? QColor(255, 220, 150) : QColor(235, 240, 250));
    dc.drawText(r, Qt::AlignCenter, QString("Row %1").arg(row));
  }
  std::string GetRowTip(int row) const override { return row % 2 ? "odd" : ""; }
  void OnChange(ChangeArg v) override { heard.push_back(v); }
};

TEST(GroupListTest, RowsScrollAndSelection) {
  RowList list;
  // The extra 23 pixels are what the list keeps outside its inner client; the assertion below
  // confirms the 130 that later checks rely on.
  list.resize(220, 130 + 23);  // an inner client 130 high
  test::ShowTop(list);
  list.inner()->UpdateScrollBar();
  ASSERT_EQ(list.inner()->viewport()->height(), 130);
  EXPECT_EQ(list.GetVisibleRowCount(), 4);
  const int top = list.GetRowRect(1).top();
  list.inner()->Scroll(ScrollCode::LineDown);
  EXPECT_EQ(list.GetRowRect(1).top(), top - 43);
  list.inner()->Scroll(ScrollCode::Top);
  // The list is scrolled back to the top first, since y = 44 is a viewport position and falls
  // between rows only there.
  QTest::mouseClick(list.inner()->viewport(), Qt::LeftButton, {}, QPoint(50, 44));  // the gap
  EXPECT_EQ(list.currentRow(), -1);
  QTest::mouseClick(list.inner()->viewport(), Qt::LeftButton, {}, list.GetRowRect(2).center());
  QTest::mouseClick(list.inner()->viewport(), Qt::LeftButton, {}, list.GetRowRect(2).center());
  EXPECT_EQ(list.currentRow(), 2);
  // Two clicks on row 2 give one entry, and the click in the gap gave none: only a changed
  // selection is announced.
  EXPECT_EQ(list.heard, (std::vector<ChangeArg>{2}));
  list.inner()->Scroll(ScrollCode::Bottom);
  // QRect::bottom() is the last row of pixels inside the rectangle, so below 130 means row 9 is
  // not cut off at the lower edge.
  EXPECT_TRUE(list.GetRowRect(9).bottom() < 130);
}

TEST(StaticControlsTest, LabelsLinksAndPreviews) {
  QWidget parent;
  auto* label = new CLabelStatic("Label text", &parent);
  label->SetFontSize(12);
  const int logicalDpi = label->logicalDpiY();
  // The helper returns a negative height, while QFont pixel sizes are positive, hence the minus
  // sign.
  EXPECT_EQ(label->ownFont().pixelSize(), -FontHeightForPoints(12, logicalDpi));
  // Nothing here resizes the label: it fits itself to the text in its new font, plus 2 pixels.
  EXPECT_EQ(label->width(), QFontMetrics(label->ownFont()).horizontalAdvance("Label text") + 2);
  label->SetBold(true);
  EXPECT_EQ(label->ownFont().weight(), QFont::Bold);
  label->SetBold(false);
  EXPECT_EQ(label->ownFont().weight(), QFont::Normal);
  label->SetFontStyle(CLabelStatic::Underline, 0);
  EXPECT_TRUE(label->ownFont().underline());

  auto* link = new CLinkLabelStatic("More", &parent);
  EXPECT_EQ(link->textColor(), MakeColorRef(0, 0, 0xC0));
  // Enter and leave are sent by hand, so the hover colour is tested without showing the link or
  // moving the pointer.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(link, &enter);
  EXPECT_EQ(link->textColor(), MakeColorRef(0, 0, 255));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link, &leave);
  EXPECT_EQ(link->textColor(), MakeColorRef(0, 0, 0xC0));
  EXPECT_TRUE(link->ownFont().underline());

  CImagePreviewStatic preview;
  preview.resize(104, 104);  // an area of 100 x 100
  preview.SetImage(QImage(400, 100, QImage::Format_RGB32));
  // 400 x 100 shrinks by 4 to 100 x 25 and is centred: y = 2 + (100 - 25) / 2 = 39 in whole
  // numbers.
  EXPECT_EQ(preview.ImageRect(), QRect(2, 39, 100, 25));
  preview.SetImage(QImage(50, 50, QImage::Format_RGB32));
  // A smaller image is not enlarged, only centred: 2 + (100 - 50) / 2 = 27 on both axes.
  EXPECT_EQ(preview.ImageRect(), QRect(27, 27, 50, 50));

  CStartInfoStatic info;
  info.AddLine("");
  EXPECT_TRUE(info.lines().empty());
  info.AddLine("Tip one");
  info.SetCurrentLine(5);  // past the end: the last line is shown
  // The empty line was not stored, so "Tip one" is the only line and index 5 falls back to 0.
  EXPECT_EQ(info.ShownLine(), 0);

  CStaticTip tip(nullptr, true);
  tip.setText("a\nb\nc");
  QSignalSpy clicked(&tip, &CStaticTip::clicked);
  tip.resize(200, 60);
  QTest::mouseClick(&tip, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 0);  // not clickable
  tip.setClickable(true);
  QTest::mouseClick(&tip, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
}  // namespace ob
