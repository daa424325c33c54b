// Damaged, truncated and lying files: each gives a clear failure, never a crash, and never an
// allocation of the size a header claims. The same tests run under AddressSanitizer in
// tests/imaging_asan.

#include "platform/Image.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;

// Directory order is unspecified, so the paths are sorted to make runs repeatable. In the
// scrambling test the order also decides which pseudo-random bytes a file gets.
std::vector<fs::path> Files(const std::string& folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(test::FixturePath("images/" + folder)))
    if (entry.is_regular_file()) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ImageCorpus, EveryBadFileFailsWithAReason) {
  std::vector<fs::path> files = Files("bad");
  // Guards against an empty or half missing fixture folder, where the loop would pass having
  // checked little.
  ASSERT_GE(files.size(), 30u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    Image image;
    // A known picture goes in first, so that the failed Load can be shown to leave its size and
    // pixels alone.
    ASSERT_TRUE(image.Create(2, 2, {9, 9, 9, 255}));
    EXPECT_FALSE(image.Load(file.string()));
    EXPECT_FALSE(image.lastError().empty());
    // The picture that was there stays.
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.pixel(1, 1), (Rgba{9, 9, 9, 255}));
    // -1 is neither a valid side nor the 0 wanted on failure, so the checks below prove that both
    // outputs were written.
    int w = -1, h = -1;
    if (ReadImageSize(file.string(), w, h)) {
      // Only headers are read, so damage further on can go unnoticed; the size must still be sane.
      EXPECT_GT(w, 0);
      EXPECT_GT(h, 0);
      // Widened before multiplying: 60000 x 60000 is 3,600,000,000, more than a 32-bit int holds.
      EXPECT_LE(std::int64_t{w} * h, kMaxImagePixels);
    } else {
      EXPECT_EQ(w, 0);
      EXPECT_EQ(h, 0);
    }
  }
}

TEST(ImageCorpus, BrokenHeadersGiveNoSize) {
  // The test above accepts either outcome from ReadImageSize; for these files the damage has to be
  // noticed without a full decode.
  const std::set<std::string> names = {
      "png_huge.png",      "png_bad_crc.png",      "png_zero_width.png",  "png_bad_depth.png",
      "gif_huge_screen.gif", "gif_frame_outside.gif", "gif_no_frame.gif",  "gif_header_only.gif",
      "bmp_huge.bmp",      "bmp_bad_offset.bmp",   "bmp_bitcount.bmp",    "bmp_header_size.bmp",
      "bmp_negative_width.bmp", "bmp_truncated.bmp", "bmp_rle_topdown.bmp", "ico_bad_offset.ico",
      "ico_huge_count.ico", "ico_huge_png.ico",    "ico_bad_dib.ico",     "jpeg_huge.jpg",
      "jpeg_no_frame.jpg", "jpeg_zero_height.jpg", "tiff_huge.tif",       "tiff_bad_ifd.tif",
      "text.gif",          "empty.png"};
  for (const std::string& name : names) {
    std::string error;
    int w = 1, h = 1;
    EXPECT_FALSE(ReadImageSize(test::FixturePath("images/bad/" + name).string(), w, h, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(ImageCorpus, LyingSizesAreNamedInTheError) {
  for (const char* name : {"png_huge.png", "gif_huge_screen.gif", "bmp_huge.bmp", "jpeg_huge.jpg", "tiff_huge.tif"}) {
    Image image;
    EXPECT_FALSE(image.Load(test::FixturePath(std::string("images/bad/") + name).string()));
    EXPECT_NE(image.lastError().find("60000 x 60000"), std::string::npos) << name << ": " << image.lastError();
  }
}

TEST(ImageCorpus, MissingFilesAndFoldersFail) {
  Image image;
  EXPECT_FALSE(image.Load("/nonexistent/picture.png"));
  EXPECT_NE(image.lastError().find("Cannot open"), std::string::npos);
  // On Linux a folder can be opened for reading and fails only at the first read, so it is a
  // different case from a missing file.
  EXPECT_FALSE(image.Load(test::FixturePath("images").string()));
  EXPECT_FALSE(image.LoadFromMemory(nullptr, 0));
}

// Every good picture goes through every operation and every writer and comes back.
TEST(ImageCorpus, GoodFilesSurviveEveryOperationAndWriter) {
  fs::path dir = test::FreshDir("corpus-ops");
  for (const fs::path& file : Files("good")) {
    SCOPED_TRACE(file.filename().string());
    Image image;
    ASSERT_TRUE(image.Load(file.string())) << image.lastError();
    EXPECT_TRUE(image.AdjustBrightness(40));
    EXPECT_TRUE(image.Colorize(30, 0.5, 0.7));
    EXPECT_TRUE(image.Rotate90Clockwise());
    EXPECT_TRUE(image.Mirror());
    EXPECT_TRUE(image.Flip());
    EXPECT_TRUE(image.Rotate180());
    EXPECT_TRUE(image.Rotate90CounterClockwise());
    // One call both enlarges and reduces: 5 x 3 becomes 8 x 2. The added 1 keeps a height of one
    // pixel from becoming 0.
    EXPECT_TRUE(image.Resample(image.width() * 3 / 2 + 1, image.height() / 2 + 1));
    for (ImageFormat format : {kImagePng, kImageGif, kImageJpeg, kImageBmp, kImageIco, kImageTiff}) {
      // The format number serves as extension. Sources with the same stem, such as bmp32.bmp and
      // bmp32.ico, reuse these names, which works because each output is read back before the next
      // source is handled.
      std::string path = (dir / (file.stem().string() + "." + std::to_string(format))).string();
      ASSERT_TRUE(image.Save(path, format)) << image.lastError();
      Image back;
      ASSERT_TRUE(back.Load(path)) << back.lastError();
      // Sizes are compared but not pixels, since JPEG and GIF may change colours.
      EXPECT_EQ(back.width(), image.width());
      EXPECT_EQ(back.height(), image.height());
      int w = 0, h = 0;
      EXPECT_TRUE(ReadImageSize(path, w, h));
      EXPECT_EQ(w, image.width());
      EXPECT_EQ(h, image.height());
    }
  }
}

// Every good file cut short at every length, and with bytes overwritten at pseudo-random places:
// decoding may succeed or fail, but must stay inside its buffers (checked under the sanitizer).
TEST(ImageCorpus, CutAndScrambledFilesNeverCrash) {
  fs::path dir = test::FreshDir("corpus-mutants");
  std::uint32_t seed = 12345;
  // A linear congruential generator in unsigned arithmetic, where overflow wraps by definition.
  // Its lowest bits repeat after short periods, so eight are shifted out. The fixed seed makes a
  // failing run repeatable.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (const fs::path& file : Files("good")) {
    SCOPED_TRACE(file.filename().string());
    const std::string data = ReadBytes(file);
    // Lengths run from 0 to one byte short of the file. That is one decode per byte, so large
    // fixtures make this test slow.
    for (std::size_t n = 0; n < data.size(); ++n) {
      Image image;
      image.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(data.data()), n);
    }
    for (int round = 0; round < 200; ++round) {
      std::string bad = data;
      // Round 0 overwrites one byte, round 3 four, round 4 one again. The same place may be drawn
      // twice. The remainder needs a file that is not empty.
      for (int k = 0; k < 1 + round % 4; ++k) bad[next() % bad.size()] = static_cast<char>(next());
      Image image;
      if (image.LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size())) {
        EXPECT_GT(image.width(), 0);
        EXPECT_LE(std::int64_t{image.width()} * image.height(), kMaxImagePixels);
      }
      if (round % 10 == 0) {
        fs::path path = dir / ("m" + std::to_string(round) + file.extension().string());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before ReadImageSize opens it.
        std::ofstream(path, std::ios::binary) << bad;
        int w = 0, h = 0;
        ReadImageSize(path.string(), w, h);
      }
    }
  }
}

}  // namespace
}  // namespace ob
