/*
 * Checks the list of scroll types and the copying of scroll settings between their normal and
 * mouse-over states. The list is rebuilt from two flags, picks its current row from a type
 * remembered outside it, and tells its listeners which row that is. Edits to the rows must keep
 * the current row on the same entry.
 */
#include "settings/ScrollTypeList.h"

#include "model/GlobalSettings.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

struct TypeListFixture : ::testing::Test {
  TypeListFixture() {
    list.AddListener([this](int row) { told.push_back(row); });
  }
  // The current scroll type outlives the list, so it is put back here; otherwise one test's choice
  // would carry over into the next.
  ~TypeListFixture() override { SetCurrentScrollType(kScrollHorizontal); }
  ScrollTypeList list;
  std::vector<int> told;
};

TEST_F(TypeListFixture, RowsFollowTheScrollingTypesAndTheLastChosenType) {
  SetCurrentScrollType(kScrollHorizontal);
  list.Rebuild(false, true);
  ASSERT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.RowTextId(0), 51065u);
  // Horizontal was chosen last but has no row now, so the first row becomes current.
  EXPECT_EQ(list.CurrentRow(), 0);
  EXPECT_EQ(list.CurrentType(), kScrollVertical);

  // Drops the row reported by the first rebuild, so the check below sees what the second one
  // reports.
  told.clear();
  SetCurrentScrollType(kScrollVertical);
  list.Rebuild(true, true);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.RowTextId(0), 51064u);
  EXPECT_EQ(list.CurrentRow(), 1);
  EXPECT_EQ(told, std::vector<int>{1});

  list.Rebuild(false, false);
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.CurrentRow(), -1) << "no rows: no current row to make";
  EXPECT_EQ(list.CurrentType(), -1);
}

TEST_F(TypeListFixture, InsertingBeforeTheCurrentRowMovesItDown) {
  list.InsertRow(0, -1);
  list.InsertRow(1, -1);
  list.SetCurrentRow(1);
  // The second argument is the position, and -1 appends. Inserting at 0 pushes the current entry
  // from row 1 to row 2, and its type 1 goes with it.
  list.InsertRow(0, 0);
  EXPECT_EQ(list.CurrentRow(), 2);
  EXPECT_EQ(list.RowType(2), 1);
  list.InsertRow(1, 3);  // after the current row
  EXPECT_EQ(list.CurrentRow(), 2);
  // A row outside the list is ignored and does not clear the current one.
  list.SetCurrentRow(9);  // no such row
  EXPECT_EQ(list.CurrentRow(), 2);
  list.DeleteAllRows();
  EXPECT_EQ(list.CurrentRow(), -1);
  EXPECT_EQ(list.RowCount(), 0);
}

TEST(ScrollStates, ApplyCopiesOneStateIntoTheOther) {
  ScrollSettings b;
  b.bg_out_color.FromText("#112233");
  b.bg_out_transparent.Set(false);
  b.bg_out_image.SetPath("/x/out.gif");
  b.bg_out_tile.Set(1);
  b.border_style.Set(2);
  b.border_width.Set(3);
  b.border_out_color.FromText("#010101 #020202");
  b.border_out_synchronize.Set(false);
  // The number names the target: 1 copies the out state to the over state, 0 copies back.
  CopyScrollBackgroundState(b, 1);
  CopyScrollBorderState(b, 1);
  EXPECT_EQ(b.bg_over_color.ToText(), "#112233");
  EXPECT_FALSE(b.bg_over_transparent.Get());
  EXPECT_EQ(b.bg_over_image.GetPath(), "/x/out.gif");
  EXPECT_EQ(b.bg_over_tile.Get(), 1);
  EXPECT_EQ(b.border_over_color.ToText(), "#010101 #020202");
  EXPECT_FALSE(b.border_over_synchronize.Get());

  // The over state gets new values first, so the copy back can be told from the values set at the
  // start.
  b.bg_over_color.FromText("#445566");
  b.border_over_color.FromText("#FFFFFF");
  b.border_over_synchronize.Set(true);
  CopyScrollBackgroundState(b, 0);
  CopyScrollBorderState(b, 0);
  EXPECT_EQ(b.bg_out_color.ToText(), "#445566");
  EXPECT_EQ(b.border_out_color.ToText(), "#FFFFFF");
  EXPECT_TRUE(b.border_out_synchronize.Get());
  EXPECT_EQ(b.border_style.Get(), 2);  // shared by both states
  EXPECT_EQ(b.border_width.Get(), 3);

  EXPECT_EQ(ScrollArrowLabel(kScrollVertical), 60230u);
  // The vertical label ids lie ten above the horizontal ones, as 60221 and 60231 show for the
  // background colour.
  EXPECT_EQ(ScrollBackgroundColorLabel(kScrollHorizontal), 60221u);
  EXPECT_EQ(ScrollBackgroundColorLabel(kScrollVertical), 60231u);
  EXPECT_EQ(ScrollBackgroundImageLabel(kScrollVertical), 60232u);
  EXPECT_EQ(ScrollBorderLabel(kScrollHorizontal), 60223u);
}

}  // namespace
}  // namespace ob
