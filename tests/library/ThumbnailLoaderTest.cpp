/*
 * Checks how pictures are scaled and placed in a thumbnail cell, and how a loader fills a list of
 * records in the background. The geometry tests work on images in memory, while the loader tests
 * write one PNG and point many records at it. The fixture owns the records and hands the loader
 * plain pointers, so the records must outlive the loader. Results are counted under the shared
 * thumbnail lock, after waiting for the loader to go idle, stopping it or destroying it.
 */
#include "library/ThumbnailLoader.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace fs = std::filesystem;

namespace ob {
namespace {

std::string MakePicture(const fs::path& dir, const std::string& name, int w, int h) {
  Image image;
  image.Create(w, h, Rgba{200, 30, 30, 255});
  const std::string path = (dir / name).string();
  image.Save(path, kImagePng);
  return path;
}

// Fitting 200x100 into 70x70 scales by 0.35 to 70x35, and 50x20 is left as it is. Thin pictures
// are special: 5x100 and 1000x1 keep their full size, and 700x9, which would shrink to less than
// one pixel of height, comes out 6 high.
TEST(ThumbnailTest, FitAndCanvasRules) {
  struct Case {
    int w, h, cellW, cellH;
    bool fit;
    int outW, outH;
  } cases[] = {{200, 100, 70, 70, true, 70, 35}, {50, 20, 70, 70, true, 50, 20}, {5, 100, 70, 70, true, 5, 100},
               {200, 100, 70, 70, false, 70, 70}, {1000, 1, 70, 70, true, 1000, 1}, {700, 9, 70, 70, true, 70, 6},
               {9, 700, 70, 70, true, 6, 70}};
  for (const Case& c : cases) {
    Image source;
    source.Create(c.w, c.h, Rgba{255, 255, 255, 255});
    Image out;
    ASSERT_TRUE(MakeThumbnail(source, c.cellW, c.cellH, c.fit, out));
    EXPECT_EQ(out.width(), c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(out.height(), c.outH) << c.w << "x" << c.h;
  }
  // Where the thumbnails are drawn: lines keep their thickness, small pictures are enlarged by a
  // whole factor, everything is centred in the cell.
  struct Place {
    int w, h, x, y, drawnW, drawnH;
  } places[] = {{70, 35, 0, 17, 70, 35},  {120, 3, 0, 33, 70, 3},  {1000, 1, 0, 34, 70, 1}, {3, 120, 33, 0, 3, 70},
                {9, 9, 17, 17, 36, 36},   {16, 16, 19, 19, 32, 32}, {4, 24, 33, 23, 4, 24},  {50, 20, 10, 25, 50, 20},
                {120, 30, 0, 26, 70, 17}, {20, 5, 15, 30, 40, 10}};
  for (const Place& c : places) {
    const ThumbnailPlace p = PlaceThumbnail(c.w, c.h, 70, 70);
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.width, p.height}), (std::vector<int>{c.x, c.y, c.drawnW, c.drawnH}))
        << c.w << "x" << c.h;
  }

  // A light picture that lets the cell through is drawn on a dark ground; a dark one, or a light one
  // that covers its whole box, is not.
  const struct {
    Rgba ink;
    bool seeThrough;
    bool dark;
  } grounds[] = {{{255, 255, 255, 255}, true, true}, {{250, 250, 240, 255}, true, true},
                 {{255, 255, 255, 255}, false, false}, {{40, 60, 90, 255}, true, false}};
  for (const auto& g : grounds) {
    Image icon;
    // A see-through icon is an 8x8 square of ink on a transparent 16x16 ground; otherwise the ink
    // fills the whole box and the loop changes nothing.
    icon.Create(16, 16, g.seeThrough ? Rgba{0, 0, 0, 0} : g.ink);
    for (int y = 4; y < 12; ++y)
      for (int x = 4; x < 12; ++x) icon.setPixel(x, y, g.ink);
    EXPECT_EQ(WantsDarkGround(icon), g.dark) << int(g.ink.r) << " " << g.seeThrough;
  }

  // Without the fit flag the shrunk picture sits centred on black.
  Image wide, out;
  wide.Create(200, 100, Rgba{255, 255, 255, 255});
  // The picture shrinks to 70x35 and starts near row 17, so row 2 lies in the black band above it
  // and row 35 inside it.
  MakeThumbnail(wide, 70, 70, false, out);
  EXPECT_EQ(out.pixel(35, 2), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(out.pixel(35, 35), (Rgba{255, 255, 255, 255}));
}

class ThumbnailLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder named after the running test keeps the tests' pictures apart.
    dir = test::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void Fill(int count, int size) {
    const std::string shared = MakePicture(dir, "p.png", size, size);
    for (int i = 0; i < count; ++i) {
      auto r = std::make_unique<ThumbnailItem>();
      r->index = i;
      r->path = shared;
      // The plain pointer is taken before the move and stays valid, because moving a unique_ptr
      // does not move the record it owns.
      entries.push_back(r.get());
      owned.push_back(std::move(r));
    }
  }
  int Made() {
    // The lock is needed because a loader may be writing thumbnails while this counts.
    std::lock_guard lock(ThumbnailLock());
    int made = 0;
    for (auto* r : entries) made += r->thumbnail ? 1 : 0;
    return made;
  }
  void WaitIdle(ThumbnailLoader& loader) {
    while (loader.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  fs::path dir;
  std::vector<std::unique_ptr<ThumbnailItem>> owned;
  std::vector<ThumbnailItem*> entries;
};

TEST_F(ThumbnailLoaderTest, FillsEveryPendingEntryAndReportsEach) {
  Fill(20, 120);
  // Declared before the loader and therefore destroyed after it, so the loader never holds a
  // pointer to a dead record.
  auto missing = std::make_unique<ThumbnailItem>();
  missing->path = (dir / "none.png").string();
  entries.push_back(missing.get());
  std::atomic<int> calls{0};
  ThumbnailLoader loader;
  loader.SetCallback([&](ThumbnailItem*) { ++calls; });
  ASSERT_TRUE(loader.Start(entries));
  WaitIdle(loader);
  EXPECT_EQ(Made(), 20);
  // The failed record brings no callback, hence 20 and not 21. The count is exact only if the
  // loader still reports itself as running until its last callback is done.
  EXPECT_EQ(calls.load(), 20);
  // The unreadable picture keeps its placeholder and says why; it is not tried again.
  EXPECT_FALSE(missing->thumbnail);
  EXPECT_FALSE(missing->pending());
  EXPECT_FALSE(missing->error.empty());
  EXPECT_EQ(owned[3]->thumbnail->width(), 70);
}

TEST_F(ThumbnailLoaderTest, StopKeepsTheRestForTheNextStart) {
  Fill(200, 400);
  ThumbnailLoader loader;
  std::atomic<int> calls{0};
  std::atomic<bool>* gate = new std::atomic<bool>(false);
  loader.SetCallback([&](ThumbnailItem*) {
    // The atomic increment hands out each number once, so exactly one callback sees 3 and opens
    // the gate.
    if (++calls == 3) gate->store(true);
  });
  ASSERT_TRUE(loader.Start(entries));
  while (!gate->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(loader.Stop());
  // Counting right after Stop is meaningful only because no record is filled in once it has
  // returned.
  const int first = Made();
  EXPECT_GE(first, 3);
  EXPECT_LT(first, 200);
  // Made and queued records must add up to 200: one that was in work when Stop came may not get
  // lost between the two.
  EXPECT_EQ(loader.QueueSize(), std::size_t(200 - first));
  EXPECT_FALSE(loader.Stop());  // nothing runs any more
  ASSERT_TRUE(loader.Start(entries));
  WaitIdle(loader);
  EXPECT_EQ(Made(), 200);
  delete gate;
}

// The flag is raised only after the destructor has returned, so callbacks during the shutdown are
// not counted, while later ones are.
TEST_F(ThumbnailLoaderTest, DestroyingWhileLoadingStopsAndJoins) {
  Fill(300, 400);
  std::atomic<int> afterDestroy{0};
  std::atomic<bool> destroyed{false};
  {
    ThumbnailLoader loader;
    loader.SetCallback([&](ThumbnailItem*) {
      if (destroyed) ++afterDestroy;
    });
    ASSERT_TRUE(loader.Start(entries));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  destroyed = true;
  const int made = Made();
  // Gives a thread that was left behind time to betray itself through a callback or a new
  // thumbnail.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(afterDestroy.load(), 0);
  EXPECT_EQ(Made(), made);  // no thread is left writing the records
  // Fewer than 300 shows that the destructor gave up the rest of the queue instead of working
  // through it.
  EXPECT_LT(made, 300);
}

TEST_F(ThumbnailLoaderTest, MakeNowMakesAPendingEntryOnce) {
  Fill(1, 30);
  ThumbnailLoader loader;
  // Needs no Start: the thumbnail is there when the call returns. The second call finds nothing
  // pending and returns false. At 30 pixels the picture fits the cell and keeps its size.
  EXPECT_TRUE(loader.MakeNow(*entries[0]));
  EXPECT_FALSE(loader.MakeNow(*entries[0]));
  EXPECT_EQ(entries[0]->thumbnail->width(), 30);
}

}  // namespace
}  // namespace ob
