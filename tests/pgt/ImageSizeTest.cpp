/*
 * Checks GetImageSize in three ways: against a table of known sizes, against the size that full
 * decoding by Image::Load gives, and against inputs it must refuse. A success returns true and
 * overwrites both output integers; a failure returns false, fills the reason and sets both to
 * zero. Most inputs are files of the images folder, and the failure test adds two paths of its own
 * in a fresh directory.
 */
#include "pgt/ImageSize.h"
#include "platform/Image.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ob {
namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) { return test::FixturePath("images/" + name).string(); }

TEST(GetImageSize, MeasuresEveryKindOfPicture) {
  struct Row {
    const char* file;
    int width, height;
  };
  const Row rows[] = {
      {"good/transparent_16x24.gif", 16, 24}, {"good/offset_frame.gif", 6, 6}, {"good/interlaced.png", 13, 11},
      {"good/gray_24x16.jpg", 24, 16},        {"good/bmp24.bmp", 5, 3},        {"good/bmp24_topdown.bmp", 5, 3},
      {"good/bmp_core.bmp", 5, 3},            {"good/bmp8_mask.ico", 4, 4},    {"good/png_inside.ico", 32, 32},
  };
  for (const Row& row : rows) {
    // Both start at -1, which no row expects, so a call that returned true without writing them
    // would be noticed.
    int w = -1, h = -1;
    EXPECT_TRUE(GetImageSize(Fixture(row.file), w, h)) << row.file;
    EXPECT_EQ(w, row.width) << row.file;
    EXPECT_EQ(h, row.height) << row.file;
  }
}

TEST(GetImageSize, AgreesWithDecodingForEveryGoodFile) {
  for (const auto& entry : fs::directory_iterator(test::FixturePath("images/good"))) {
    // A script in the folder is not a picture: Load would fail on it and the ASSERT would end the
    // whole loop.
    if (!entry.is_regular_file() || entry.path().extension() == ".py") continue;
    Image image;
    ASSERT_TRUE(image.Load(entry.path().string())) << entry.path();
    int w = 0, h = 0;
    EXPECT_TRUE(GetImageSize(entry.path().string(), w, h)) << entry.path();
    EXPECT_EQ(w, image.width()) << entry.path();
    EXPECT_EQ(h, image.height()) << entry.path();
  }
}

TEST(GetImageSize, FailuresGiveZeroAndFalse) {
  fs::path dir = test::FreshDir("imagesize");
  { std::ofstream(dir / "words.gif") << "GIF? no, just words"; }
  // The folder itself is one of the paths: something that exists but is no file must fail like a
  // missing one.
  for (std::string path : {(dir / "missing.gif").string(), (dir / "words.gif").string(), dir.string(),
                           Fixture("bad/png_huge.png"), Fixture("bad/png_zero_width.png"), Fixture("bad/empty.png"),
                           Fixture("bad/jpeg_zero_height.jpg"), Fixture("bad/tiff_huge.tif")}) {
    // Seven plays the part of a size left from an earlier call, so the zeros below show that a
    // failure clears both.
    int w = 7, h = 7;
    std::string why;
    EXPECT_FALSE(GetImageSize(path, w, h, &why)) << path;
    EXPECT_FALSE(why.empty()) << path;
    EXPECT_EQ(w, 0) << path;
    EXPECT_EQ(h, 0) << path;
  }
}

// Only the headers are read: a file whose pixels are garbage still has a size.
TEST(GetImageSize, ReadsOnlyTheHeaders) {
  int w = 0, h = 0;
  EXPECT_TRUE(GetImageSize(Fixture("bad/png_bad_zlib.png"), w, h));
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 8);
}

}  // namespace
}  // namespace ob
