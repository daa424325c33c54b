/*
 * Checks how a balloon is laid out from measured text sizes and the point it points at. Measure
 * gives a base case and each test changes what it needs. Body, tip and link are relative to the
 * window and the window is in screen pixels, so window origin plus tip gives the point again.
 */
#include "controls/BalloonLayout.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

BalloonMeasure Measure(int x, int y) {
  BalloonMeasure m;
  m.singleLineWidth = 60;
  m.singleLineHeight = 13;
  m.wrappedWidth = 300;
  m.wrappedHeight = 39;
  m.screenWidth = 1024;
  m.x = x;
  m.y = y;
  return m;
}

TEST(BalloonLayoutTest, ShortBodyAboveThePointWithTheTailLeft) {
  const auto g = LayoutBalloon(Measure(200, 400));
  EXPECT_TRUE(g.singleLine);
  EXPECT_EQ(g.body, (IntRect{0, 0, 136, 13 + 37}));
  EXPECT_TRUE(g.tailBelow);
  EXPECT_TRUE(g.tailLeft);
  EXPECT_EQ(g.tip, (IntPoint{15, 65}));
  // The tip (15, 65) has to land on (200, 400), which puts the window origin at (185, 335).
  EXPECT_EQ(g.window, (IntRect{185, 335, 185 + 136, 400}));
}

TEST(BalloonLayoutTest, PlacementNearTheEdges) {
  auto top = LayoutBalloon(Measure(200, 50));  // y not more than body height + 35
  EXPECT_FALSE(top.tailBelow);
  EXPECT_EQ(top.body.top, 15);
  EXPECT_EQ(top.window.top, 50);
  auto right = LayoutBalloon(Measure(1000, 400));
  EXPECT_FALSE(right.tailLeft);
  EXPECT_EQ(right.tip.x, right.body.right - 15);
  EXPECT_EQ(right.window.left + right.tip.x, 1000);
}

TEST(BalloonLayoutTest, LongBodyWrapsAndTheLinkAddsItsHeight) {
  auto m = Measure(200, 600);
  m.singleLineWidth = 500;
  const auto plain = LayoutBalloon(m);
  EXPECT_FALSE(plain.singleLine);
  EXPECT_EQ(plain.body.width(), 316);
  m.hasLink = true;
  m.linkHeight = 13;
  const auto linked = LayoutBalloon(m);
  // A link adds its own height of 13 plus 8.
  EXPECT_EQ(linked.body.height(), plain.body.height() + 21);
  EXPECT_EQ(linked.linkRect.bottom, linked.body.bottom - 4);
  EXPECT_EQ(BalloonWrapWidth(1000), 400);
}

}  // namespace
}  // namespace ob
