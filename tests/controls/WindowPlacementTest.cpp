#include "controls/WindowPlacement.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <limits>

namespace ob {
namespace {

class Placement : public ::testing::Test {
 protected:
  void SetUp() override { Profile::Get().DeleteSection("Windows"); }
  void TearDown() override { Profile::Get().DeleteSection("Windows"); }
  const WindowRect fallback{10, 20, 810, 620};
};

TEST_F(Placement, NothingStoredGivesTheDefaultsShownNormal) {
  const WindowPlacement p = ReadWindowPlacement("Main 8", fallback, true);
  EXPECT_EQ(p.showCmd, SW_SHOWNORMAL);
  EXPECT_EQ(p.normal, fallback);
}

TEST_F(Placement, SavedValuesComeBackFromTheirSection) {
  ASSERT_TRUE(SaveWindowPlacement({SW_SHOWNORMAL, {-5, 0, 1000, 700}}, "Main 8"));
  Profile& profile = Profile::Get();
  EXPECT_EQ(profile.GetInt("Windows\\Main 8", "showCmd", 0), 1);
  EXPECT_EQ(profile.GetInt("Windows\\Main 8", "Left", 0), -5);
  EXPECT_EQ(profile.GetInt("Windows\\Main 8", "Bottom", 0), 700);
  EXPECT_EQ(ReadWindowPlacement("Main 8", fallback, true).normal, (WindowRect{-5, 0, 1000, 700}));
  // Each side missing on its own falls back to its own default.
  profile.DeleteKey("Windows\\Main 8", "Top");
  EXPECT_EQ(ReadWindowPlacement("Main 8", fallback, true).normal, (WindowRect{-5, 20, 1000, 700}));
}

TEST_F(Placement, ShowStateRules) {
  struct Case {
    int stored;
    bool maximizeBox;
    int expected;
  } cases[] = {
      {3, true, SW_SHOWMAXIMIZED}, {3, false, SW_SHOWNORMAL}, {2, true, SW_SHOWNORMAL},
      {1, true, SW_SHOWNORMAL},    {5, true, SW_SHOWNORMAL},  {0, true, SW_SHOWNORMAL},
  };
  for (const Case& c : cases) {
    Profile::Get().WriteInt("Windows\\Image lib", "showCmd", c.stored);
    EXPECT_EQ(ReadWindowPlacement("Image lib", fallback, c.maximizeBox).showCmd, c.expected)
        << c.stored << " " << c.maximizeBox;
  }
}

TEST(ClampRect, MovesTheRectangleOntoTheScreen) {
  struct Case {
    WindowRect in;
    WindowRect out;
  } cases[] = {
      {{-20, 10, 380, 310}, {0, 10, 400, 310}},           // left of the screen: right by 20
      {{700, 10, 1054, 310}, {670, 10, 1024, 310}},       // 30 beyond the right edge: left by 30
      {{10, -5, 110, 95}, {10, 0, 110, 100}},
      {{10, 700, 110, 798}, {10, 670, 110, 768}},
      {{100, 100, 200, 200}, {100, 100, 200, 200}},       // on the screen: unchanged
      {{-10, 0, 1100, 100}, {0, 0, 1110, 100}},           // wider, started left: left edge at 0
      {{50, 0, 1200, 100}, {-126, 0, 1024, 100}},         // wider, started on screen: right edge fits
  };
  for (const Case& c : cases) {
    WindowRect r = c.in;
    ClampRectToScreen(r, 1024, 768);
    EXPECT_EQ(r, c.out) << c.in.left << "," << c.in.top;
  }
}

TEST(FitRect, PutsAnyStoredRectangleOnTheScreen) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const WindowRect screen{0, 0, 1400, 1000};
  const WindowRect fallback{210, 200, 1190, 800};
  struct Case {
    WindowRect stored;
    WindowRect out;
  } cases[] = {
      {{100, 50, 900, 650}, {100, 50, 900, 650}},          // on the screen: unchanged
      {{5000, 4000, 5980, 4600}, {420, 400, 1400, 1000}},  // saved on a larger screen
      {{-3000, -20, -2000, 580}, {0, 0, 1000, 600}},
      {{100, 100, 3100, 2100}, {0, 0, 1400, 1000}},        // larger than the screen: cut to it
      {{kMin, kMin, kMax, kMax}, {0, 0, 980, 600}},         // a size beyond int: the default's
      {{kMax - 10, kMax - 10, kMax, kMax}, {1390, 990, 1400, 1000}},
      {{500, 500, 400, 600}, {420, 400, 1400, 1000}},       // turned inside out: the default's size
      {{kMax - 5, 0, kMin, 600}, {0, 0, 980, 600}},         // no room for the size: the corner
      {{300, 300, 300, 300}, {300, 300, 1280, 900}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitRectToScreen(c.stored, fallback, screen), c.out) << c.stored.left << "," << c.stored.top;
  }
  // A second screen to the right of the first.
  EXPECT_EQ(FitRectToScreen({3000, 100, 3800, 700}, fallback, {1400, 0, 3320, 1080}), (WindowRect{2520, 100, 3320, 700}));
  // The plain clamp moves extreme rectangles without overflow as well.
  WindowRect r{kMin, 0, kMin + 100, 100};
  ClampRectToScreen(r, 1024, 768);
  EXPECT_EQ(r, (WindowRect{0, 0, 100, 100}));
}

}  // namespace
}  // namespace ob
