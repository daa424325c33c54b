/*
 * Checks the rules of the library code against small inputs with worked results: grid layout, font
 * sizes and marks, preview scale, image size entry, names, the stored library size and folder
 * lists. Values go straight into a struct or a function call, and what comes back is compared.
 * Tables of cases run through one loop that adds the input to a failure message. The proposed name
 * and file listing tests need real files, so they start from a fresh directory, while the stored
 * size test writes profile values before it reads them back.
 */
#include "library/FlexGridLayout.h"
#include "library/ImageSizeRules.h"
#include "library/ItemStyleGeometry.h"
#include "library/ItemStyleLibrarySize.h"
#include "library/LibraryFolders.h"
#include "library/LibraryNames.h"
#include "platform/Profile.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace ob {
namespace {

TEST(FlexGridLayoutTest, ColumnsRowsAndHits) {
  FlexGridLayout g;
  g.cellWidth = 30, g.cellHeight = 20, g.spaceX = 5, g.spaceY = 5;
  g.clientWidth = 10, g.clientHeight = 100, g.count = 4;
  EXPECT_EQ(g.Columns(), 1);  // narrower than one cell
  g.clientWidth = 100;        // 1 + (100 - 30) / 35 = 3
  g.count = 7;
  EXPECT_EQ(g.Columns(), 3);
  EXPECT_EQ(g.Rows(), 3);
  // Three rows fit in the four visible ones, yet the limit is 2, so the last row can be scrolled
  // up to the top.
  EXPECT_EQ(g.MaxScroll(), 2);
  EXPECT_EQ(g.VisibleRows(), 4);  // ceil(100 / 25)
  EXPECT_EQ(g.HitTest(36, 2), 1);
  EXPECT_EQ(g.HitTest(32, 2), -1);  // the spacing between two cells
  EXPECT_EQ(g.HitTest(40, 60), -1);  // row 2 column 1 does not exist in a short last row
  // A row takes 20 + 5 = 25, so y 55 lies in row 2 and the index is 2 * 3 + 0 = 6, the last item.
  EXPECT_EQ(g.HitTest(5, 55), 6);
  // The row comes first: row 2, column 1 would be 2 * 3 + 1 = 7, past the last index 6, while row
  // 1, column 2 is 5.
  EXPECT_EQ(g.IndexAt(2, 1), -1);
  EXPECT_EQ(g.IndexAt(1, 2), 5);
  g.clientHeight = 30;
  EXPECT_EQ(g.ScrollToShow(6), 2);  // bottom 70 is 40 below, two rows rounded up
  g.scrollRow = 2;
  EXPECT_EQ(g.ScrollToShow(0), 0);
  // Rectangles are relative to the scrolled view: (2 - 2) * 25 = 0. It also shows that
  // ScrollToShow only returns a row and leaves scrollRow at 2, or the top would be 50.
  EXPECT_EQ(g.ItemRect(6).top, 0);
}

TEST(ItemStyleGeometryTest, FontSizesDotsAndDashes) {
  // Results are tenths of a point. "X-Large" shows that case does not matter, and an unknown word
  // falls back to 9 points. "150" in unit 8 and "1.5" in unit 6 both mean one and a half times 12
  // points, hence 180.
  struct Case {
    const char* text;
    int unit, tenths;
  } cases[] = {{"xx-small", 0, 75}, {"X-Large", 0, 240}, {"smaller", 0, 97}, {"bogus", 0, 90}, {"12", 0, 120},
               {"12", 1, 90},       {"1", 3, 283},       {"150", 8, 180},   {"1.5", 6, 180}};
  for (const Case& c : cases) EXPECT_EQ(FontPointSize(c.text, c.unit), c.tenths) << c.text << " " << c.unit;

  std::vector<int> dots;
  PlaceDots(0, 20, 2, dots);
  // The order is part of the result: the middle mark comes first, then the one before it and the
  // one after it.
  EXPECT_EQ(dots, (std::vector<int>{9, 3, 14}));
  dots.clear();
  PlaceDots(0, 5, 2, dots);  // 5 - 6 < 0: no room
  EXPECT_TRUE(dots.empty());
  std::vector<int> dashes;
  PlaceDashes(0, 20, 2, dashes);
  EXPECT_EQ(dashes, (std::vector<int>{8, 2, 14}));
}

TEST(ItemStyleGeometryTest, ScaleRuleWithAndWithoutAFixedSize) {
  StyleMeasureInput in;
  in.textWidth = 40, in.textHeight = 10, in.padding = 5, in.cellWidth = 110, in.cellHeight = 35;
  StyleMeasure m = MeasureStyle(in);
  // Padding counts on both sides: 10 + 2 * 5 = 20.
  EXPECT_EQ(m.height, 20);
  EXPECT_DOUBLE_EQ(m.scale, 35.0 / 20);
  // Natural width 60; (60 - 40) * 1.75 + 40 = 75 < 110: the item widens to the cell's proportions.
  EXPECT_EQ(m.width, 110 * 20 / 35);
  in.itemWidth = 200;
  m = MeasureStyle(in);
  EXPECT_EQ(m.width, 200);
  // With a fixed width both directions limit the scale, and the smaller wins: min(1.75, 0.55) =
  // 0.55.
  EXPECT_DOUBLE_EQ(m.scale, std::min(35.0 / 20, 110.0 / 200));
  in.itemWidth = -1;
  // The plain sum would be 0 + 2 * -50 = -100, which would turn the scale negative as well.
  in.padding = -50;  // a hostile padding never gives a zero or negative size
  in.textHeight = 0, in.textWidth = 0;
  m = MeasureStyle(in);
  EXPECT_GT(m.height, 0);
  EXPECT_GT(m.scale, 0);
}

TEST(ImageSizeRulesTest, ConstrainAndClamp) {
  // The typed side leads and the other follows the source proportions. A width of 2000 for a 10 by
  // 1000 source would need a height of 200000, so the height stops at 2000 and the width becomes
  // 20. A typed value outside 1 to 2000 is clamped and the other side keeps its old value. The
  // flag reports only that: a derived side raised to 1, as in the last case, does not set it.
  struct Case {
    bool widthField;
    int typed, other, srcW, srcH;
    bool constrain;
    int width, height;
    bool clamped;
  } cases[] = {
      {true, 200, 50, 100, 50, true, 200, 100, false},
      {true, 2000, 1000, 10, 1000, true, 20, 2000, false},
      {true, 0, 50, 100, 50, true, 1, 50, true},
      {true, 3000, 50, 100, 50, true, 2000, 50, true},
      {false, 25, 100, 100, 50, true, 50, 25, false},
      {true, 33, 7, 100, 50, false, 33, 7, false},
      {true, 1, 1, 1000, 1, true, 1, 1, false},
  };
  for (const Case& c : cases) {
    const SizeEdit r = EditDerivedSize(c.widthField, c.typed, c.other, c.srcW, c.srcH, c.constrain);
    EXPECT_EQ(r.width, c.width) << c.typed;
    EXPECT_EQ(r.height, c.height) << c.typed;
    EXPECT_EQ(r.clamped, c.clamped) << c.typed;
  }
}

TEST(LibraryNamesTest, ItemAndStyleNameRules) {
  EXPECT_EQ(CheckItemNameTyping("/lib/", "a/b"), 106u);
  // An empty name passes while typing, since the user may be about to enter one; the final check
  // refuses it.
  EXPECT_EQ(CheckItemNameTyping("/lib/", ""), 0u);
  EXPECT_EQ(CheckItemNameTyping("/lib/", std::string(130, 'x')), 704000u);
  EXPECT_EQ(CheckItemNameTyping("/lib/", "Blue"), 0u);
  EXPECT_EQ(CheckItemNameFinal(""), 109u);
  EXPECT_EQ(CheckItemNameFinal(".."), 51013u);
  EXPECT_EQ(CheckItemNameFinal("Blue"), 0u);

  struct Case {
    std::string in, out;
    unsigned result;
  } cases[] = {{"  Gold  ", "Gold", 0},
               {"   ", "", 51013},
               {std::string(128, 'a'), std::string(128, 'a'), 0},
               {std::string(129, 'a'), std::string(129, 'a'), 704001},
               {"a:b", "a:b", 51013},
               {"...", "...", 51013}};
  for (Case c : cases) {
    // The check trims its argument in place, so it gets a copy and c.in stays intact for the
    // message. The trimmed text is written back even when the name is refused: three blanks come
    // back empty with 51013.
    std::string name = c.in;
    EXPECT_EQ(CheckStyleName(name), c.result) << c.in;
    EXPECT_EQ(name, c.out);
  }
}

TEST(LibraryNamesTest, ProposedNameGetsTheFirstFreeCounter) {
  const fs::path dir = test::FreshDir("ProposedName");
  EXPECT_EQ(ProposeItemName(dir.string() + "/", "Round"), "Round");
  // An .ini file of that name is what makes it taken; the same call then moves on to counter 1.
  test::WriteBytes(dir / "Round.ini", "[Main]\n");
  EXPECT_EQ(ProposeItemName(dir.string() + "/", "Round"), "Round[1]");
}

TEST(ItemStyleLibrarySizeTest, ClampsAndMigratesOnce) {
  test::TestAppContext app;
  // Widths end up within 32 to 256, but a negative one gives 256, not the nearer 32. The last two
  // cases differ only in the stamp: without it 120 by 32 is replaced by 110 by 35, with it the
  // size is kept.
  struct Case {
    int width, height;
    bool stamped;
    int expectW, expectH;
  } cases[] = {{500, 40, true, 256, 40}, {10, 40, true, 32, 40}, {-5, 40, true, 256, 40},
               {120, 32, false, 110, 35}, {120, 32, true, 120, 32}};
  for (const Case& c : cases) {
    WriteProfileInt("Item Style Library", "Width", c.width);
    WriteProfileInt("Item Style Library", "Height", c.height);
    WriteProfileString("Item Style Library", "version", c.stamped ? "9" : "");
    const ItemStyleLibrarySize size = ReadItemStyleLibrarySize();
    EXPECT_EQ(size.width, c.expectW) << c.width;
    EXPECT_EQ(size.height, c.expectH) << c.height;
  }
  EXPECT_EQ(GetProfileInt("Item Style Library", "version", 0), 9);
}

TEST(LibraryFoldersTest, RootsAreReadOnceAndPatternsIgnoreCase) {
  // The second root differs only by its trailing slash and the third is empty, so one folder
  // remains.
  auto folders = LibraryFolders("/opt/ob", "/opt/ob/", "", "images/Icon");
  ASSERT_EQ(folders.size(), 1u);
  folders = LibraryFolders("/opt/ob", "/home/u/ob", "/usr/share/ob", "images/Icon");
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[1], "/home/u/ob/images/Icon");

  const fs::path dir = test::FreshDir("PatternsIgnoreCase");
  for (const char* name : {"b.PNG", "a.gif", "c.txt", "d.Gif"}) test::WriteBytes(dir / name, "x");
  // A folder whose name matches a pattern must not be listed as a file.
  fs::create_directories(dir / "folder.gif");
  // Pattern order comes before name order: both gif files precede b.PNG, although b sorts before
  // d.
  const auto files = ListLibraryFiles(dir.string(), SplitAtLineFeeds("*.gif\n*.png"));
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(fs::path(files[0]).filename(), "a.gif");
  EXPECT_EQ(fs::path(files[1]).filename(), "d.Gif");
  EXPECT_EQ(fs::path(files[2]).filename(), "b.PNG");
}

}  // namespace
}  // namespace ob
