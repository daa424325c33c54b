// The check tree's boxes as a person uses them: whatever the click or key, the tick shown is the
// value written into the item's record, and each click changes it once.

#include "controls/ui/CheckTrees.h"
#include "tests/controls_x/ScreenPixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace ob {
namespace {

namespace x = test::x;

QPoint BoxCentre(CTriStateTreeCtrl& tree, QTreeWidgetItem* item) { return tree.CheckBoxRect(item).center(); }
// A second click a pixel off the first: the pointer has to move for the click to be sent at once.
const QPoint kNudge(1, 0);

QPoint TextPoint(QTreeWidget& tree, QTreeWidgetItem* item) {
  return tree.visualItemRect(item).center() + QPoint(tree.visualItemRect(item).width() / 4, 0);
}

// Templates > Blue > three leaves, each with a record as the Apply Template tree keeps them.
struct Fixture {
  CCheckNotifyTreeCtrl tree;
  QTreeWidgetItem* root;
  QTreeWidgetItem* blue;
  std::vector<QTreeWidgetItem*> leaves;
  int records[3] = {0, 0, 0};
  Fixture() {
    root = new QTreeWidgetItem(&tree, {"Templates"});
    blue = new QTreeWidgetItem(root, {"Blue"});
    for (int i = 0; i < 3; ++i) {
      leaves.push_back(new QTreeWidgetItem(blue, {QString("Leaf %1").arg(i)}));
      CCheckNotifyTreeCtrl::SetRecord(leaves.back(), &records[i]);
    }
    tree.expandAll();
    tree.resize(260, 200);
  }
  // What the boxes show matches the records, leaf by leaf.
  void ExpectShownIsRecorded() {
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(CTriStateTreeCtrl::StateOf(leaves[i]) == CheckState::Checked, records[i] == 1) << "leaf " << i;
  }
};

TEST(CheckTreeClicks, EveryWayOfTickingWritesWhatItShows) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> act;
    std::vector<int> expected;  // the leaves' records afterwards
  };
  const Case cases[] = {
      {"a click on the box of the selected item ticks it once",
       [](Fixture& f) {
         x::Click(*f.tree.viewport(), TextPoint(f.tree, f.leaves[1]));
         x::Click(*f.tree.viewport(), BoxCentre(f.tree, f.leaves[1]));
       },
       {0, 1, 0}},
      {"two clicks on the box of the selected item tick and untick it",
       [](Fixture& f) {
         x::Click(*f.tree.viewport(), TextPoint(f.tree, f.leaves[1]));
         x::Click(*f.tree.viewport(), BoxCentre(f.tree, f.leaves[1]));
         x::Click(*f.tree.viewport(), BoxCentre(f.tree, f.leaves[1]) + kNudge);
       },
       {0, 0, 0}},
      {"a click on the box of an item that is not selected",
       [](Fixture& f) {
         x::Click(*f.tree.viewport(), TextPoint(f.tree, f.leaves[0]));
         x::Click(*f.tree.viewport(), BoxCentre(f.tree, f.leaves[2]));
       },
       {0, 0, 1}},
      {"a click on the text changes nothing",
       [](Fixture& f) {
         x::Click(*f.tree.viewport(), TextPoint(f.tree, f.leaves[0]));
         x::Click(*f.tree.viewport(), TextPoint(f.tree, f.leaves[0]) + kNudge);
       },
       {0, 0, 0}},
      {"a double click on a box is two clicks",
       [](Fixture& f) {
         x::Click(*f.tree.viewport(), TextPoint(f.tree, f.leaves[2]));
         x::DoubleClick(*f.tree.viewport(), BoxCentre(f.tree, f.leaves[2]));
       },
       {0, 0, 0}},
      {"the space bar ticks the selected item",
       [](Fixture& f) {
         x::Click(*f.tree.viewport(), TextPoint(f.tree, f.leaves[0]));
         x::Keys("space");
       },
       {1, 0, 0}},
      {"a click on the box of the selected parent ticks its children",
       [](Fixture& f) {
         x::Click(*f.tree.viewport(), TextPoint(f.tree, f.blue));
         x::Click(*f.tree.viewport(), BoxCentre(f.tree, f.blue));
       },
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    ASSERT_TRUE(x::ShowActive(f.tree));
    c.act(f);
    EXPECT_EQ(std::vector<int>(f.records, f.records + 3), c.expected);
    f.ExpectShownIsRecorded();
    const bool all = c.expected == std::vector<int>{1, 1, 1}, none = c.expected == std::vector<int>{0, 0, 0};
    EXPECT_EQ(CTriStateTreeCtrl::StateOf(f.blue),
              all ? CheckState::Checked : none ? CheckState::Unchecked : CheckState::Partial);
  }
}

}  // namespace
}  // namespace ob
