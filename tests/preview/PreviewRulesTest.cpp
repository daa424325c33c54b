/*
 * Checks the rules behind the preview as plain calculations: when a refresh falls due, where pane,
 * rulers and browser are placed, which ticks a ruler draws and which browsers are offered. Time
 * comes from a clock that the tests advance by hand, so the results are exact. The browser tests
 * do reach outside: they create program files in fresh directories, and the list fixture also
 * writes profile entries and installs a recording prompt that has to be removed again.
 */
#include "app/preview/CBrowserList.h"
#include "app/preview/PreviewLayout.h"
#include "app/preview/RefreshScheduler.h"
#include "app/preview/RulerTicks.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ob {
namespace {

// Time moves only when a test adds to now. The scheduler reads this object through its base class,
// so it is declared before the scheduler and outlives it.
struct FakeClock : PreviewClock {
  std::int64_t now = 1000;
  std::int64_t NowMs() const override { return now; }
};

TEST(RefreshScheduler, ABurstOfChangesGivesOneRefreshHalfASecondAfterTheLast) {
  FakeClock clock;
  RefreshScheduler s(clock);
  int refreshes = 0;
  std::int64_t refreshedAt = 0;
  // Three changes 200 ms apart, the clock polled every 10 ms as a timer would.
  for (int change = 0; change < 3; ++change) {
    EXPECT_EQ(s.Schedule(true, true, false), RefreshScheduler::Action::Wait);
    // Twenty polls of 10 ms make 200 ms, less than the half second required, so each new change
    // restarts the wait before it can run out.
    for (int t = 0; t < 20; ++t) {
      clock.now += 10;
      if (s.TakeDue()) ++refreshes;
    }
  }
  EXPECT_EQ(refreshes, 0);
  // 200 of the 500 ms have passed since the third change.
  EXPECT_EQ(s.RemainingMs(), 300);
  // The clock stands at 1000 + 3 * 200 = 1600, which puts the last change at 1400 and the refresh
  // at 1900.
  const std::int64_t lastChange = clock.now - 200;
  // Polling continues for 1500 ms past the due time to show that TakeDue reports a refresh once
  // and then disarms.
  while (clock.now < lastChange + 2000) {
    clock.now += 10;
    if (s.TakeDue()) ++refreshes, refreshedAt = clock.now;
  }
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(refreshedAt, lastChange + 500);
  EXPECT_FALSE(s.armed());
}

TEST(RefreshScheduler, WithoutAutoRefreshThePaneOrNothing) {
  using A = RefreshScheduler::Action;
  FakeClock clock;
  RefreshScheduler s(clock);
  // With auto refresh on, a change waits and a direct request refreshes at once, whatever the
  // other flags say. With it off, the pane is shown if prompting is on and the pane is still
  // hidden; otherwise nothing happens.
  struct Row {
    bool autoRefresh, prompt, paneShown;
    A schedule, now;
  } rows[] = {
      {true, false, false, A::Wait, A::RefreshNow},
      {true, true, true, A::Wait, A::RefreshNow},
      {false, true, false, A::ShowPane, A::ShowPane},
      {false, true, true, A::None, A::None},
      {false, false, false, A::None, A::None},
  };
  for (const Row& r : rows) {
    // Clears the wait armed by an earlier row, so that armed() reflects this row's call.
    s.Cancel();
    EXPECT_EQ(s.Schedule(r.autoRefresh, r.prompt, r.paneShown), r.schedule);
    EXPECT_EQ(RefreshScheduler::RefreshOrPrompt(r.autoRefresh, r.prompt, r.paneShown), r.now);
    EXPECT_EQ(s.armed(), r.autoRefresh);
  }
}

TEST(PreviewLayout, PaneAndRulersPlaceTheBrowser) {
  // The pane takes the top 21 pixels and pushes the rest down: with rulers the browser's top goes
  // from 20 to 41. Ruler rectangles are filled in even when rulers are off, and they run to 3000,
  // past the 600 by 400 view. The inset takes one pixel off each side, so {20, 20, 600, 400}
  // becomes {21, 21, 599, 399}.
  struct Row {
    bool pane, rulers, inset;
    ViewRect pane_, horz, vert, browser;
  } rows[] = {
      {false, false, false, {}, {20, 0, 3000, 20}, {0, 20, 20, 3000}, {0, 0, 600, 400}},
      {true, false, false, {0, 0, 600, 21}, {20, 21, 3000, 41}, {0, 41, 20, 3000}, {0, 21, 600, 400}},
      {false, true, false, {}, {20, 0, 3000, 20}, {0, 20, 20, 3000}, {20, 20, 600, 400}},
      {true, true, false, {0, 0, 600, 21}, {20, 21, 3000, 41}, {0, 41, 20, 3000}, {20, 41, 600, 400}},
      {false, true, true, {}, {20, 0, 3000, 20}, {0, 20, 20, 3000}, {21, 21, 599, 399}},
  };
  for (const Row& r : rows) {
    const PreviewLayoutResult out = LayoutPreview({600, 400, r.pane, r.rulers, r.inset});
    EXPECT_EQ(out.pane, r.pane_);
    EXPECT_EQ(out.horzRuler, r.horz);
    EXPECT_EQ(out.vertRuler, r.vert);
    EXPECT_EQ(out.browser, r.browser);
  }
  EXPECT_EQ(LayoutPreview({10, 10, true, true, false}).browser.width(), 0) << "a tiny view gives no negative sizes";
  // Only the vertical origin moves, from 22 to 43; the difference of 21 equals the pane height in
  // the rows above.
  EXPECT_EQ(ResetRulerOrigin(false), (std::array<int, 2>{22, 22}));
  EXPECT_EQ(ResetRulerOrigin(true), (std::array<int, 2>{22, 43}));
}

TEST(PreviewLayout, RulersFollowPagesOnly) {
  // The first flag accepts an address whatever its extension, even .pdf. The local paths need the
  // second flag set and the third clear, and .pdf and .doc are refused, with .PDF treated like
  // .pdf. A name without an extension passes.
  EXPECT_TRUE(IsPageForRulers("http://127.0.0.1/a.pdf", true, false, false));
  EXPECT_TRUE(IsPageForRulers("/tmp/a.htm", false, true, false));
  EXPECT_TRUE(IsPageForRulers("/tmp/noext", false, true, false));
  EXPECT_FALSE(IsPageForRulers("/tmp/A.PDF", false, true, false));
  EXPECT_FALSE(IsPageForRulers("/tmp/a.doc", false, true, false));
  EXPECT_FALSE(IsPageForRulers("/tmp/dir", false, true, true));
  EXPECT_FALSE(IsPageForRulers("/tmp/missing.htm", false, false, false));
}

TEST(PreviewLayout, ViewSourceNames) {
  // An empty title, or one with a slash, question mark or colon, falls back to ErrPg.htm. Others
  // get .htm added unless they already end in .html, so ".." becomes "...htm".
  struct Row {
    const char* title;
    const char* name;
  } rows[] = {
      {"Menu", "Menu.htm"},       {"page.html", "page.html"}, {"a/b", "ErrPg.htm"}, {"what?", "ErrPg.htm"},
      {"x:y", "ErrPg.htm"},       {"", "ErrPg.htm"},         {"..", "...htm"},     {"Preview", "Preview.htm"},
  };
  for (const Row& r : rows) EXPECT_EQ(ViewSourceName(r.title), r.name) << r.title;
}

TEST(PreviewLayout, EncodingRows) {
  // A command number minus kFirstEncodingCommand is the row index, so the order of the table is
  // tied to the command numbers. Inserting a row in the middle would shift every charset after it.
  EXPECT_STREQ(PageEncodings()[33080 - kFirstEncodingCommand].charset, "ks_c_5601-1987");
  EXPECT_STREQ(PageEncodings()[33080 - kFirstEncodingCommand].menuText, "Korean");
  EXPECT_STREQ(PageEncodings()[33084 - kFirstEncodingCommand].charset, "utf-8");
  EXPECT_STREQ(PageEncodings()[33057 - kFirstEncodingCommand].charset, "auto-select");
  EXPECT_EQ(EncodingRowOf("ks_c_5601-1987"), 33080 - kFirstEncodingCommand);
  EXPECT_EQ(EncodingRowOf("KS_C_5601-1987"), kAutoSelectRow) << "charset names compare with case";
  EXPECT_EQ(EncodingRowOf("no-such"), kAutoSelectRow);
}

// Sorting makes the comparisons independent of the order in which ticks are produced.
std::vector<int> PositionsOf(const std::vector<RulerTick>& ticks, RulerTick::Kind kind) {
  std::vector<int> out;
  for (const RulerTick& t : ticks)
    if (t.kind == kind) out.push_back(t.pos);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(RulerTicks, UnitsStepsAndLabels) {
  // Centimetres at 96 dpi: labelled ticks every 75.59 pixels, truncated.
  auto cm = RulerTicks(RulerUnit::Centimetre, 0, 0, 160, 96);
  EXPECT_EQ(PositionsOf(cm, RulerTick::Long), (std::vector<int>{0, 75, 151}));
  EXPECT_EQ(PositionsOf(cm, RulerTick::Medium), (std::vector<int>{37, 113}));
  // A negative label marks a tick without a number. The labels are not sorted here, so their
  // rising order is checked too.
  std::vector<int> labels;
  for (const RulerTick& t : cm)
    if (t.label >= 0) labels.push_back(t.label);
  EXPECT_EQ(labels, (std::vector<int>{0, 2, 4}));

  // Pixels with the origin at 22 and the page scrolled by 100: the tick labelled 100 is at 22.
  auto px = RulerTicks(RulerUnit::Pixel, 22 - 100, 20, 300, 96);
  auto at22 = std::find_if(px.begin(), px.end(), [](const RulerTick& t) { return t.pos == 22; });
  ASSERT_NE(at22, px.end());
  EXPECT_EQ(at22->kind, RulerTick::Long);
  EXPECT_EQ(at22->label, 100);
  for (const RulerTick& t : px) EXPECT_TRUE(t.pos >= 20 && t.pos <= 300);

  // Both sides of the zero point carry unsigned labels.
  auto both = RulerTicks(RulerUnit::Pixel, 100, 0, 200, 96);
  EXPECT_EQ(PositionsOf(both, RulerTick::Long), (std::vector<int>{0, 50, 100, 150, 200}));
  for (const RulerTick& t : both)
    if (t.pos == 0) {
      // Position 0 lies 100 pixels before the zero point, and the label is 100 rather than -100.
      EXPECT_EQ(t.label, 100);
    }

  // Inches: every tenth labelled, every fifth medium, the rest short.
  auto in = RulerTicks(RulerUnit::Inch, 0, 0, 100, 100);
  EXPECT_EQ(PositionsOf(in, RulerTick::Long), (std::vector<int>{0, 100}));
  EXPECT_EQ(PositionsOf(in, RulerTick::Medium), (std::vector<int>{50}));
  EXPECT_EQ(PositionsOf(in, RulerTick::Short).size(), 8u);

  // A page scrolled very far still draws only the ruler's ticks.
  EXPECT_EQ(RulerTicks(RulerUnit::Pixel, -5000000, 20, 70, 96).size(), 11u);
  // On a ruler 20 pixels thick, the three kinds take four fifths, two fifths and one fifth of it.
  EXPECT_EQ(RulerTickLength(RulerTick::Long, 20), 16);
  EXPECT_EQ(RulerTickLength(RulerTick::Medium, 20), 8);
  EXPECT_EQ(RulerTickLength(RulerTick::Short, 20), 4);
  // The sign is dropped and the number is padded to three places.
  EXPECT_EQ(RulerStatusText(-5, 123), "X:   5  Y: 123");
}

TEST(RulerTicks, OriginDragStartsInTheCornerAndMovesOnceOutside) {
  RulerOriginDrag drag;
  // Being outside in one direction is enough to refuse a start: 25 is past the corner's width
  // although 5 is within its height.
  EXPECT_FALSE(drag.Begin(25, 5, 20, 20));
  EXPECT_TRUE(drag.Begin(5, 5, 20, 20));
  // One pixel past the corner does not count as outside yet. At 22 it does, even though the other
  // coordinate, 10, is still within the corner.
  EXPECT_FALSE(drag.Move(21, 21, 20, 20));
  EXPECT_TRUE(drag.Move(22, 10, 20, 20));
  drag.Cancel();
  EXPECT_FALSE(drag.active);
}

class BrowserListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Profile::Get().DeleteSection("Customized Browsers");
    dir = test::FreshDir("browsers");
    // No file named two is created, so an entry pointing to it has a missing program.
    for (const char* name : {"one", "three"}) {
      std::ofstream(dir / name) << "#!/bin/sh\n";
      std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
    }
    SetPrompt(&prompt);
  }
  // The prompt belongs to the fixture, so the pointer to it has to be cleared before the fixture
  // is destroyed.
  void TearDown() override { SetPrompt(nullptr); }
  std::string P(const char* name) { return (dir / name).string(); }
  // Profile keys count from 1, while the list's own indexes count from 0.
  void Put(int i, const std::string& name, const std::string& path) {
    WriteProfileString("Customized Browsers", "Name" + std::to_string(i), name);
    WriteProfileString("Customized Browsers", "Path" + std::to_string(i), path);
  }
  std::filesystem::path dir;
  RecordingPrompt prompt;
};

TEST_F(BrowserListTest, EntriesWithAMissingProgramAreHiddenButKept) {
  WriteProfileString("Customized Browsers", "Count", "3");
  Put(1, "One", P("one"));
  Put(2, "Two", P("two"));
  Put(3, "Three", P("three"));
  {
    // The list gets a scope of its own, so the profile is read after the list has been destroyed.
    CBrowserList list(std::vector<BrowserEntry>{});
    ASSERT_EQ(list.CustomCount(), 2);
    EXPECT_EQ(list.GetCustomName(0), "One");
    EXPECT_EQ(list.GetCustomName(1), "Three");
    EXPECT_EQ(list.GetCustomName(2), "");
  }
  // The unusable entry moves behind the usable ones: Three goes from slot 3 to 2 and Two from 2 to
  // 3, with the count still 3.
  EXPECT_EQ(GetProfileString("Customized Browsers", "Count"), "3");
  EXPECT_EQ(GetProfileString("Customized Browsers", "Name2"), "Three");
  EXPECT_EQ(GetProfileString("Customized Browsers", "Name3"), "Two") << "kept for when its drive is back";
}

TEST_F(BrowserListTest, NamesAreRequiredAndUnique) {
  CBrowserList list(std::vector<BrowserEntry>{{"Known", "/usr/bin/known"}});
  EXPECT_EQ(list.GetKnownName(0), "Known");
  EXPECT_EQ(list.GetKnownPath(1), "");
  EXPECT_FALSE(list.AddCustom("", P("one")));
  ASSERT_EQ(prompt.calls().size(), 1u);
  EXPECT_EQ(prompt.calls()[0].text, "Please input a name for this browser");
  EXPECT_EQ(list.CustomCount(), 0);
  EXPECT_TRUE(list.AddCustom("One", P("one")));
  EXPECT_TRUE(list.AddCustom("Three", P("three")));
  // The last argument is the index of the entry being named, which is left out of the duplicate
  // search. Entry 0 may keep "One", but entry 1 may not take it.
  EXPECT_TRUE(CheckBrowserName(list, "One", 0)) << "its own name again";
  EXPECT_FALSE(CheckBrowserName(list, "One", 1));
  EXPECT_EQ(prompt.calls().back().text, "The name already exists, Please enter other name for this browser.");
  EXPECT_TRUE(CheckBrowserName(list, "one", 1)) << "names compare with case";
  // EditCustom takes the path before the name, the reverse of AddCustom; both are strings, so a
  // swap would still compile.
  EXPECT_TRUE(list.EditCustom(1, P("one"), "Renamed"));
  EXPECT_EQ(list.GetCustomName(1), "Renamed");
  // An unknown name also returns true, so the count, not the result, tells whether an entry was
  // removed.
  EXPECT_TRUE(list.RemoveCustom("Nothing"));
  EXPECT_TRUE(list.RemoveCustom("One"));
  EXPECT_EQ(list.CustomCount(), 1);
}

TEST(BrowserDetection, FindsKnownProgramsOnThePath) {
  const auto dir = test::FreshDir("path-bin");
  for (const char* name : {"chromium", "firefox"}) {
    std::ofstream(dir / name) << "#!/bin/sh\n";
    std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
  }
  // This file lacks the execute permission and the first folder searched does not exist; neither
  // adds an entry or stops the search.
  std::ofstream(dir / "falkon") << "not executable";
  const auto found = DetectKnownBrowsers("/nonexistent:" + dir.string());
  ASSERT_EQ(found.size(), 2u);
  // Firefox comes first although chromium was created earlier and sorts before it, so the order is
  // the detector's own.
  EXPECT_EQ(found[0].name, "Firefox");
  EXPECT_EQ(found[1].path, (dir / "chromium").string());
}

}  // namespace
}  // namespace ob
