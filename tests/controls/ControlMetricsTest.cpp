/*
 * Checks the layout and state rules behind the custom controls, as plain functions that need no
 * window. Most tests pass sizes, points or flags and compare exact rectangles and numbers, with
 * edge cases such as empty tiles, values out of range and popups that don't fit. The check box
 * rules work through the CheckTreeAccess interface, which FakeTree implements on maps. That test
 * changes one tree step by step, so its order matters.
 */
#include "controls/ControlMetrics.h"
#include "controls/DontShowAgainLayout.h"
#include "controls/GroupListRows.h"
#include "controls/TriStateRules.h"

#include "platform/Prompt.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace ob {
namespace {

TEST(ControlMetricsTest, TilePieces) {
  // The tile is 4 high and 10 wide and has to cover a width of 25, which takes two whole pieces
  // and one of 5. The last piece cuts its source to match instead of squeezing the image.
  auto h = TilePieces(4, 10, 100, 0, 25, 8, 0, 0, true);
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[1].target, (IntRect{110, 0, 120, 8}));
  EXPECT_EQ(h[2].target, (IntRect{120, 0, 125, 8}));
  EXPECT_EQ(h[2].source, (IntRect{0, 0, 5, 4}));
  auto short_ = TilePieces(4, 10, 100, 0, 7, 8, 0, 0, true);
  ASSERT_EQ(short_.size(), 1u);
  EXPECT_EQ(short_[0].target.left, 100);
  // Downwards the tile height of 9 counts: 9 + 9 + 2 fills 20.
  auto v = TilePieces(9, 4, 0, 0, 4, 20, 0, 0, false);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[2].target, (IntRect{0, 18, 4, 20}));
  EXPECT_TRUE(TilePieces(0, 10, 0, 0, 50, 50, 0, 0, true).empty());
}

TEST(ControlMetricsTest, GradientBands) {
  auto b = GradientBands(MakeColorRef(0, 0, 0), MakeColorRef(200, 100, 0), 12);  // L = 10
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b[0].color, MakeColorRef(0, 0, 0));
  EXPECT_EQ(b[1].offset, 2);
  // Offset 2 of 10 is a fifth of the way: 200 gives 40 and 100 gives 20.
  EXPECT_EQ(b[1].color, MakeColorRef(40, 20, 0));
  EXPECT_EQ(b[5].color, MakeColorRef(200, 100, 0));
  EXPECT_TRUE(GradientBands(0, 255, 1).empty());
}

TEST(ControlMetricsTest, TextsAndFits) {
  const std::string p35(35, 'a');
  EXPECT_EQ(ShortenFolderText(p35), p35);
  // The limit applies to the text before the dots, so the shortened result has 38 characters.
  EXPECT_EQ(ShortenFolderText(p35 + "b"), p35 + "...");
  // The image shrinks to 100 x 25 and is centred, with the spare 37.5 above it cut to 37. Smaller
  // images are centred but not enlarged.
  EXPECT_EQ(FitImageRect(400, 100, {0, 0, 100, 100}), (IntRect{0, 37, 100, 62}));
  EXPECT_EQ(FitImageRect(50, 50, {0, 0, 100, 100}), (IntRect{25, 25, 75, 75}));
  // Scaled by a tenth, the height would fall to 0, so it is kept at 1.
  EXPECT_EQ(FitImageRect(1000, 1, {0, 0, 100, 100}).height(), 1);
  // 12 points at 96 dots per inch are 16 pixels. In Windows a negative font height means character
  // height without internal leading.
  EXPECT_EQ(FontHeightForPoints(12, 96), -16);
}

TEST(ControlMetricsTest, SliderAndPopupPlacement) {
  EXPECT_EQ(SliderValueFromPosition(10, 10, 100, 2), 100);  // the top of a vertical slider
  EXPECT_EQ(SliderValueFromPosition(10, 10, 100, 0), 10);
  // Kinds 2 and 3 run backwards, so 40 is mirrored within 10 to 100 and becomes 70. The 500 below
  // is first held at 100 and then mirrored to 10.
  EXPECT_EQ(SliderPositionFromValue(40, 10, 100, 2), 70);
  EXPECT_EQ(SliderPositionFromValue(500, 10, 100, 3), 10);
  const IntRect screen{0, 0, 800, 600};
  EXPECT_EQ(PlacePopupUnder({100, 100, 120, 120}, 160, 150, screen, true), (IntRect{99, 120, 259, 270}));
  // Below the button the popup would end at 670 on a screen 600 high, so it goes above and ends at
  // the button's top.
  EXPECT_EQ(PlacePopupUnder({100, 500, 120, 520}, 160, 150, screen, true), (IntRect{99, 350, 259, 500}));
  // With the last argument false the popup is pushed back inside the screen instead, here over the
  // button itself.
  EXPECT_EQ(PlacePopupUnder({700, 500, 720, 520}, 160, 150, screen, false), (IntRect{640, 450, 800, 600}));
}

TEST(ControlMetricsTest, FourFocusButton) {
  // The larger side is taken and made odd, which gives the button a middle pixel: 20 for a side of
  // 41.
  EXPECT_EQ(FourFocusSide(40, 30), 41);
  EXPECT_EQ(FourFocusSide(21, 9), 21);
  const auto s = FourFocusTriangles(41);
  EXPECT_EQ(FourFocusSideAt(s, {20, 4}), 0);
  EXPECT_EQ(FourFocusSideAt(s, {20, 37}), 1);
  EXPECT_EQ(FourFocusSideAt(s, {4, 20}), 2);
  EXPECT_EQ(FourFocusSideAt(s, {37, 20}), 3);
  // Corners belong to none of the four triangles.
  EXPECT_EQ(FourFocusSideAt(s, {0, 0}), -1);
}

TEST(ControlMetricsTest, HoverStatesAndFrames) {
  EXPECT_EQ(HoverVisualState(true, false, false), 2);
  EXPECT_EQ(HoverVisualState(true, true, false), 3);
  EXPECT_EQ(HoverVisualState(false, true, false), 1);
  // The third flag alone gives state 3, even with the other two off.
  EXPECT_EQ(HoverVisualState(false, false, true), 3);
  EXPECT_EQ(ImageButtonFrame(2, 4), 1);
  EXPECT_EQ(ImageButtonFrame(3, 4), 2);
  // The frame is the state less one, held at the last frame the image has.
  EXPECT_EQ(ImageButtonFrame(3, 2), 1);
  EXPECT_EQ(ImageButtonFrame(3, 1), 0);
  EXPECT_EQ(ImageButtonFrame(2, 1), 0);
}

TEST(GroupListRowsTest, RowsVisibleCountAndScrolling) {
  GroupListRows r;
  const IntRect client{0, 0, 200, 130};
  // Rows are 40 high with gaps of 3, so they repeat every 43 pixels. A height of 130 holds three
  // such steps and one pixel of a fourth, which counts as well.
  EXPECT_EQ(r.VisibleRowCount(130), 4);
  EXPECT_EQ(r.RowRect(1, client, 0), (IntRect{3, 46, 197, 86}));
  EXPECT_EQ(r.RowRect(1, client, 1).top, r.RowRect(1, client, 0).top - 43);
  EXPECT_EQ(r.RowAt({50, 44}, 10, client, 0), -1);  // the gap between rows 0 and 1
  EXPECT_EQ(r.RowAt({50, 50}, 10, client, 0), 1);
  EXPECT_EQ(ScrollPositionAfter(ScrollCode::LineDown, 0, 9, 3, 0), 1);
  // The page step is 3, so 8 would go to 11 and is held at the maximum of 9.
  EXPECT_EQ(ScrollPositionAfter(ScrollCode::PageDown, 8, 9, 3, 0), 9);
  EXPECT_EQ(ScrollPositionAfter(ScrollCode::LineUp, 0, 9, 3, 0), 0);
  EXPECT_EQ(ScrollPositionAfter(ScrollCode::Bottom, 0, 9, 3, 0), 9);
  EXPECT_EQ(ScrollPositionAfter(ScrollCode::ThumbTrack, 0, 9, 3, 40), 9);
  EXPECT_EQ(ScrollPositionAfter(ScrollCode::EndScroll, 4, 9, 3, 0), 4);
}

// A small tree: node 0 the root, children listed per node.
class FakeTree : public CheckTreeAccess {
 public:
  std::map<int, std::vector<int>> kids;
  std::map<int, int> parent;
  std::map<int, CheckState> state;
  // Children keep the order in which they are added. Only the child gets a state, so a top node
  // needs its own entry before State is asked for it.
  void add(int p, int c) {
    kids[p].push_back(c);
    parent[c] = p;
    state[c] = CheckState::Unchecked;
  }
  // The node number itself is stored in the pointer, which must not be dereferenced. Number 0
  // would equal nullptr, the answer for "no parent", so nodes start at 1.
  static Item I(int n) { return reinterpret_cast<Item>(static_cast<std::intptr_t>(n)); }
  static int N(Item i) { return static_cast<int>(reinterpret_cast<std::intptr_t>(i)); }
  Item Parent(Item item) const override {
    auto it = parent.find(N(item));
    return it == parent.end() ? nullptr : I(it->second);
  }
  int ChildCount(Item item) const override {
    auto it = kids.find(N(item));
    return it == kids.end() ? 0 : static_cast<int>(it->second.size());
  }
  // A node without children throws here and the index is not checked, so callers must ask
  // ChildCount first.
  Item Child(Item item, int index) const override { return I(kids.at(N(item))[index]); }
  CheckState State(Item item) const override { return state.at(N(item)); }
  void SetState(Item item, CheckState s) override { state[N(item)] = s; }
};

TEST(TriStateRulesTest, PropagationDownAndUp) {
  FakeTree t;
  t.state[1] = CheckState::Unchecked;  // 1 is the top item (no parent)
  t.add(1, 2);
  t.add(2, 3);
  t.add(2, 4);
  t.add(2, 5);
  t.state[1] = CheckState::Partial;
  ASSERT_TRUE(PropagateToChildren(t, FakeTree::I(1)));  // partly checked passes "checked" down
  EXPECT_EQ(t.state[4], CheckState::Checked);
  // A leaf has nothing to pass on, which is reported as false.
  EXPECT_FALSE(PropagateToChildren(t, FakeTree::I(4)));
  t.state[4] = CheckState::Unchecked;
  // Nodes 3 and 5 are still checked, so node 2 becomes partly checked and hands that up to node 1.
  UpdateParents(t, FakeTree::I(4));
  EXPECT_EQ(t.state[2], CheckState::Partial);
  EXPECT_EQ(t.state[1], CheckState::Partial);
  // With the last argument false there is no partial state, and a mix of children counts as
  // checked.
  UpdateParents(t, FakeTree::I(4), false);
  EXPECT_EQ(t.state[2], CheckState::Checked);
  t.state[3] = t.state[5] = CheckState::Unchecked;
  UpdateParents(t, FakeTree::I(3));
  EXPECT_EQ(t.state[2], CheckState::Unchecked);
  EXPECT_EQ(t.state[1], CheckState::Unchecked);
  EXPECT_TRUE(ToggledCheck(CheckState::Partial));
  EXPECT_FALSE(ToggledCheck(CheckState::Checked));
}

TEST(DontShowAgainLayoutTest, SizingButtonsAndEscape) {
  DontShowAgainInput in{11, 41, 11, 20, 13, 22, 75, 23};
  auto r = LayoutDontShowAgain(in);
  // A short text is widened to 286, and the 900 below is cut to 626.
  EXPECT_EQ(r.textWidth, 41 + 300 - 55);
  EXPECT_EQ(r.dialogWidth, 55 + 41 + r.textWidth);
  EXPECT_EQ(r.dialogHeight, 13 + 22 + 22 + 90);
  in.textWidth = 900;
  EXPECT_EQ(LayoutDontShowAgain(in).textWidth, 41 + 640 - 55);
  EXPECT_EQ(DontShowAgainButtons(MB_YESNOCANCEL), (std::vector<int>{IDYES, IDNO, IDCANCEL}));
  // A button set that isn't supported falls back to a single OK button.
  EXPECT_EQ(DontShowAgainButtons(MB_ABORTRETRYIGNORE), (std::vector<int>{IDOK}));
  // The third button can't be the default when there are only two, so the first one is.
  EXPECT_EQ(DontShowAgainDefaultIndex(MB_YESNO | MB_DEFBUTTON3, 2), 0);
  EXPECT_EQ(DontShowAgainDefaultIndex(MB_YESNO | MB_DEFBUTTON2, 2), 1);
  // Escape gives IDCANCEL even without a Cancel button, except when OK is the only choice.
  EXPECT_EQ(DontShowAgainEscapeResult({IDYES, IDNO}), IDCANCEL);
  EXPECT_EQ(DontShowAgainEscapeResult({IDOK}), IDOK);
  // A single centred button would start at (300 - 76) / 2 = 112. Two of them lie 88 apart, the
  // width plus a gap of 12, and so move 44 to either side.
  EXPECT_EQ(DontShowAgainButtonLefts(2, 300, 76), (std::vector<int>{112 - 44, 112 + 44}));
}

}  // namespace
}  // namespace ob
