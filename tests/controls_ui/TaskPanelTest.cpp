/*
 * Drives a smart panel with synthetic mouse, key and wheel events and checks its focus item,
 * expanded groups, scroll range and click notices. A fixture builds groups and items from a list
 * of counts, hands them to the panel and shows it. The tests then send mouse and wheel events to
 * the viewport and keys to the panel itself. A counting subclass records each OnItemClick call,
 * which lets a test tell a new choice from a repeated one.
 */
#include "controls/ui/CXPSmartPanel.h"

#include "tests/controls_ui/UiTestSupport.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ob {
namespace {

// A panel whose clicks are counted, as the application's task panel would act on them.
class CountingPanel : public CXPSmartPanel {
 public:
  std::vector<std::pair<CXPSmartPanelGroup*, CXPSmartPanelItem*>> clicks;
  void OnItemClick(CXPSmartPanelGroup* g, CXPSmartPanelItem* i) override { clicks.emplace_back(g, i); }
};

// The fixture owns the groups and items and gives the panel plain pointers. Members are destroyed
// in reverse order: items first, then groups, and the panel last.
struct PanelFixture {
  CountingPanel panel;
  std::vector<std::unique_ptr<CXPSmartPanelGroup>> groups;
  std::vector<std::unique_ptr<CXPSmartPanelItem>> items;
  // Each count makes one group, and 0 makes an empty one: {1, 0, 2} gives three groups with items
  // in the first and last only.
  explicit PanelFixture(std::initializer_list<int> counts, bool skin = true) {
    int n = 0;
    for (int count : counts) {
      groups.push_back(std::make_unique<CXPSmartPanelGroup>("Group " + std::to_string(n++) + "\nWhat this group does"));
      for (int i = 0; i < count; ++i) {
        items.push_back(std::make_unique<CXPSmartPanelItem>("Item " + std::to_string(i)));
        items.back()->setHeight(20);
        groups.back()->AddItem(items.back().get());
      }
      panel.AddGroup(groups.back().get());
    }
    if (skin) panel.LoadDefaultSkin();
    panel.resize(220, 400);
    panel.UpdateScrollBar();
    test::ShowTop(panel);
  }
  CXPSmartPanelItem* item(int g, int i) { return groups[g]->items()[i]; }
};

TEST(TaskPanelTest, ClickingItemsAndCaptions) {
  PanelFixture f({3, 2});
  QWidget* vp = f.panel.viewport();
  const QPoint itemPoint = f.panel.CellRect(0, 1).center();
  QTest::mouseMove(vp, itemPoint);
  EXPECT_EQ(f.panel.hotItem(), f.item(0, 1));
  QTest::mouseClick(vp, Qt::LeftButton, {}, itemPoint);
  ASSERT_EQ(f.panel.clicks.size(), 1u);
  EXPECT_EQ(f.panel.focusItem(), f.item(0, 1));
  QTest::mouseClick(vp, Qt::LeftButton, {}, itemPoint);  // the focus item again: no second notice
  EXPECT_EQ(f.panel.clicks.size(), 1u);

  // The caption's left part collapses the group; its right part does nothing.
  const QRect caption = f.panel.CaptionRect(1);
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(caption.right() - 30, caption.center().y()));
  EXPECT_TRUE(f.groups[1]->expanded());
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(caption.left() + 20, caption.center().y()));
  EXPECT_FALSE(f.groups[1]->expanded());
  // The chevron, drawn in the band, expands it again.
  f.panel.grab();
  // Read after grab() has painted the panel; the null check stops the test before it clicks the
  // centre of an empty rectangle.
  const QRect chevron = f.groups[1]->chevronRect();
  ASSERT_FALSE(chevron.isNull());
  QTest::mouseClick(vp, Qt::LeftButton, {}, chevron.center());
  EXPECT_TRUE(f.groups[1]->expanded());
}

TEST(TaskPanelTest, ArrowKeysPassOverEmptyGroups) {
  PanelFixture f({1, 0, 2});
  f.panel.setFocus();
  QTest::keyClick(&f.panel, Qt::Key_Left);  // no focus group: nothing
  EXPECT_EQ(f.panel.focusGroup(), nullptr);
  QTest::keyClick(&f.panel, Qt::Key_Down);
  EXPECT_EQ(f.panel.focusItem(), f.item(0, 0));
  QTest::keyClick(&f.panel, Qt::Key_Down);
  EXPECT_EQ(f.panel.focusItem(), f.item(2, 0));
  QTest::keyClick(&f.panel, Qt::Key_Down);
  QTest::keyClick(&f.panel, Qt::Key_Down);  // past the last item: stays
  EXPECT_EQ(f.panel.focusItem(), f.item(2, 1));
  QTest::keyClick(&f.panel, Qt::Key_Up);
  QTest::keyClick(&f.panel, Qt::Key_Up);
  EXPECT_EQ(f.panel.focusItem(), f.item(0, 0));
  // Three Down presses reached a new item, the fourth stayed put, and both Up presses moved, so 3
  // + 2 = 5 notices.
  EXPECT_EQ(f.panel.clicks.size(), 5u);
  QTest::keyClick(&f.panel, Qt::Key_Left);
  EXPECT_FALSE(f.groups[0]->expanded());
  QTest::keyClick(&f.panel, Qt::Key_Right);
  EXPECT_TRUE(f.groups[0]->expanded());
}

TEST(TaskPanelTest, PlainFormWithoutSkinAndWheelScrolling) {
  PanelFixture f({12, 12, 12}, false);
  // The 36 items, each 20 high, add up to 720 pixels against a panel of 150, which leaves ample
  // room to scroll.
  f.panel.resize(220, 150);
  f.panel.UpdateScrollBar();
  f.panel.grab();  // painting falls back to the plain shapes for good
  EXPECT_FALSE(f.groups[0]->useSkin());
  ASSERT_GT(f.panel.verticalScrollBar()->maximum(), 100);
  // An angle delta of -60 is half of a standard 120-unit wheel step and must not move the panel.
  QWheelEvent small(QPointF(50, 50), f.panel.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -60), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.panel.viewport(), &small);
  EXPECT_EQ(f.panel.scrollPosition(), 0);
  QWheelEvent notch(QPointF(50, 50), f.panel.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -240), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.panel.viewport(), &notch);
  EXPECT_EQ(f.panel.scrollPosition(), 120);
}

TEST(TaskPanelTest, EmptyPanelScrollsOverItsMarginsOnly) {
  PanelFixture f({});
  f.panel.resize(220, 10);
  f.panel.UpdateScrollBar();
  // The height is read back because the viewport may differ from the requested 10; at exactly 10
  // the maximum would be 6.
  EXPECT_EQ(f.panel.verticalScrollBar()->maximum(), 16 - f.panel.viewport()->height());
}

}  // namespace
}  // namespace ob
