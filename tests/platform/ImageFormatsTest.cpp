// Decoding every kind of file the kit reads, and writing every kind it writes.

#include "platform/Image.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace ob {
namespace {

namespace fs = std::filesystem;

// The order matters: expected pixels are given as indexes into this table, and index 3, white, is
// the transparent one in transparent_16x24.gif.
const Rgba kPalette[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};

std::string Good(const std::string& name) { return test::FixturePath("images/good/" + name).string(); }

// One fixture with the size and type that Load must report, and a function giving the colour
// wanted at column x and row y, counted from the top left.
struct Case {
  const char* file;
  int width, height;
  ImageFormat type;
  std::function<Rgba(int, int)> expected;
};

// Diagonal stripes, so that (3, 2) has index 5 % 4 = 1, green. Rows read upside down are caught:
// in a picture three rows high, the red at (0, 0) would change places with the blue at (0, 2).
Rgba Pattern(int x, int y) { return kPalette[(x + y) % 4]; }

// Holds nothing itself; the Case comes from GetParam, and the instantiation below makes one test
// of each table entry.
class DecodeTest : public ::testing::TestWithParam<Case> {};

TEST_P(DecodeTest, GivesTheExpectedPixels) {
  const Case& c = GetParam();
  Image image;
  ASSERT_TRUE(image.Load(Good(c.file))) << image.lastError();
  EXPECT_EQ(image.width(), c.width);
  EXPECT_EQ(image.height(), c.height);
  EXPECT_EQ(image.type(), c.type);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      Rgba want = c.expected(x, y), got = image.pixel(x, y);
      // ASSERT stops at the first wrong pixel, so a badly decoded picture gives one message
      // instead of hundreds. The channels are cast to int because 8-bit values would print as
      // characters.
      ASSERT_EQ(got, want) << c.file << " at " << x << "," << y << ": got " << int(got.r) << " " << int(got.g)
                           << " " << int(got.b) << " " << int(got.a);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DecodeTest,
    ::testing::Values(
        Case{"bmp1.bmp", 5, 3, kImageBmp,
             [](int x, int y) { return (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255}; }},
        Case{"bmp4.bmp", 5, 3, kImageBmp, Pattern}, Case{"bmp8.bmp", 5, 3, kImageBmp, Pattern},
        Case{"bmp16.bmp", 5, 3, kImageBmp, Pattern}, Case{"bmp24.bmp", 5, 3, kImageBmp, Pattern},
        Case{"bmp24_topdown.bmp", 5, 3, kImageBmp, Pattern}, Case{"bmp_core.bmp", 5, 3, kImageBmp, Pattern},
        Case{"bmp8_rle.bmp", 5, 3, kImageBmp, Pattern},
        Case{"bmp32.bmp", 5, 3, kImageBmp,
             [](int x, int y) {
               Rgba c = Pattern(x, y);
               // Column 0 is half transparent, which shows that the fourth byte of a pixel is
               // taken as alpha and not dropped.
               c.a = x == 0 ? 128 : 255;
               return c;
             }},
        Case{"bmp8_mask.ico", 4, 4, kImageIco,
             [](int x, int y) {
               Rgba c = Pattern(x, y);
               // The mask clears column 0. Pixels are compared whole, so the colour under the mask
               // must still be the palette's.
               if (x == 0) c.a = 0;
               return c;
             }},
        Case{"png_inside.ico", 32, 32, kImageIco, [](int, int) { return Rgba{0, 128, 255, 255}; }},
        Case{"transparent_16x24.gif", 16, 24, kImageGif,
             [](int x, int y) {
               Rgba c = Pattern(x, y);
               // Transparent pixels keep the white of palette entry 3; only their alpha becomes 0.
               if ((x + y) % 4 == 3) c.a = 0;
               return c;
             }},
        Case{"interlaced.gif", 7, 10, kImageGif, [](int, int y) { return kPalette[y % 4]; }},
        Case{"animated.gif", 4, 4, kImageGif, [](int, int) { return kPalette[1]; }},
        Case{"offset_frame.gif", 6, 6, kImageGif,
             [](int x, int y) {
               // The frame covers columns and rows 2 and 3 of the 6 x 6 screen. Nothing is drawn
               // elsewhere, so the rest must be transparent black.
               return x >= 2 && x < 4 && y >= 2 && y < 4 ? kPalette[0] : Rgba{0, 0, 0, 0};
             }},
        Case{"noisy_64x64.gif", 64, 64, kImageGif,
             [](int x, int y) { return kPalette[((x * 7) ^ (y * 13) ^ (x * y)) % 4]; }},
        Case{"interlaced.png", 13, 11, kImagePng,
             [](int x, int y) {
               // The channels use different formulas, so swapped channels or axes show up. Alpha
               // falls from 255 at x = 0 to 135 at x = 12, which also tests partial transparency.
               return Rgba{std::uint8_t(x * 19 % 256), std::uint8_t(y * 23 % 256), std::uint8_t(x * y * 7 % 256),
                           std::uint8_t(std::max(0, 255 - x * 10))};
             }},
        Case{"palette_trns.png", 4, 4, kImagePng,
             [](int x, int y) {
               const Rgba colors[3] = {{10, 20, 30, 255}, {40, 50, 60, 0}, {70, 80, 90, 255}};
               return colors[(x + y) % 3];
             }},
        Case{"gray16.png", 3, 2, kImagePng,
             [](int x, int y) {
               int v = (x * 30000 + y * 1000) & 0xFFFF;
               // Scales 16 bits to 8 with rounding, by adding half the divisor. At (2, 0) v is
               // 60000 and g is 15332767 / 65535 = 233, while keeping just the high byte would
               // give 234.
               auto g = std::uint8_t((v * 255 + 32767) / 65535);
               return Rgba{g, g, g, 255};
             }},
        Case{"gray_24x16.jpg", 24, 16, kImageJpeg, [](int, int) { return Rgba{128, 128, 128, 255}; }}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.file;
      // GoogleTest takes only letters, digits and underscores in these names, so bmp8_rle.bmp
      // becomes bmp8_rle_bmp. Names must stay unique, so two files may not differ in punctuation
      // alone. The cast is needed because isalnum is undefined for negative values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(ImageDecode, IconWithAlphaIgnoresItsMask) {
  Image image;
  ASSERT_TRUE(image.Load(Good("bmp32.ico"))) << image.lastError();
  ASSERT_EQ(image.width(), 4);
  int clear = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      Rgba p = image.pixel(x, y);
      EXPECT_EQ(p.r, 255);
      EXPECT_EQ(p.b, 0);
      // Adds 1 for a fully clear pixel; 8 of the 16 must be clear. The colour checks above apply
      // to clear pixels too.
      clear += p.a == 0;
    }
  EXPECT_EQ(clear, 8);
}

// The index counts in the file's own palette, and the colour reported is that entry's. A JPEG has
// no palette, so it gives -1.
TEST(ImageDecode, TransparentIndexOfGifAndPalettePng) {
  Image gif, png;
  ASSERT_TRUE(gif.Load(Good("transparent_16x24.gif")));
  EXPECT_EQ(gif.transparentIndex(), 3);
  EXPECT_EQ(gif.transparentColor().r, 255);
  ASSERT_TRUE(png.Load(Good("palette_trns.png")));
  EXPECT_EQ(png.transparentIndex(), 1);
  EXPECT_EQ(png.transparentColor(), (Rgba{40, 50, 60, 0}));
  Image jpeg;
  ASSERT_TRUE(jpeg.Load(Good("gray_24x16.jpg")));
  EXPECT_EQ(jpeg.transparentIndex(), -1);
}

// A progressive colour JPEG made with the library itself.
std::string WriteProgressiveJpeg(const fs::path& path, int width, int height) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The error handler has to be in place before jpeg_create_compress, which may already report
  // through it. The standard handler ends the process on a fatal error.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  FILE* f = std::fopen(path.c_str(), "wb");
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. They also reset the other
  // parameters, so quality and progression have to follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(width * 3);
  // The library advances next_scanline as rows are handed over, so the loop needs no counter of
  // its own.
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = cinfo.next_scanline;
    for (int x = 0; x < width; ++x) {
      // Red rises to the right and green downwards. At (32, 20) of 64 x 40 both are 127, since 32
      // * 255 / 64 and 20 * 255 / 40 are each 127.5 cut down; the test looks at that pixel.
      row[x * 3] = static_cast<unsigned char>(x * 255 / width);
      row[x * 3 + 1] = static_cast<unsigned char>(y * 255 / height);
      row[x * 3 + 2] = 90;
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  // A progressive file takes several passes over the picture, and this call writes what remains,
  // so the file may be closed only afterwards.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);
  return path.string();
}

TEST(ImageDecode, ProgressiveJpeg) {
  fs::path dir = test::FreshDir("progressive");
  std::string path = WriteProgressiveJpeg(dir / "p.jpg", 64, 40);
  Image image;
  ASSERT_TRUE(image.Load(path)) << image.lastError();
  EXPECT_EQ(image.type(), kImageJpeg);
  ASSERT_EQ(image.width(), 64);
  ASSERT_EQ(image.height(), 40);
  Rgba p = image.pixel(32, 20);
  // The margin of 10 allows for lossy compression and for colour stored at reduced resolution.
  EXPECT_NEAR(p.r, 127, 10);
  EXPECT_NEAR(p.g, 127, 10);
  EXPECT_NEAR(p.b, 90, 10);
  EXPECT_EQ(p.a, 255);
}

// Adobe's CMYK JPEGs hold their inks inverted; the library writes the Adobe marker for CMYK.
TEST(ImageDecode, AdobeCmykJpeg) {
  fs::path dir = test::FreshDir("cmyk");
  fs::path path = dir / "cmyk.jpg";
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  FILE* f = std::fopen(path.c_str(), "wb");
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = 16;
  cinfo.image_height = 8;
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // Left half red (no cyan, full magenta and yellow), right half black (full key), inverted.
  std::vector<unsigned char> row(16 * 4);
  for (int x = 0; x < 16; ++x) {
    const unsigned char ink[4] = {0, static_cast<unsigned char>(x < 8 ? 255 : 0), static_cast<unsigned char>(x < 8 ? 255 : 0),
                                  static_cast<unsigned char>(x < 8 ? 0 : 255)};
    // The left half's inks 0, 255, 255, 0 are stored as 255, 0, 0, 255, and the right half's 0, 0,
    // 0, 255 as 255, 255, 255, 0. A decoder that missed the inversion would give wrong colours in
    // both halves.
    for (int k = 0; k < 4; ++k) row[x * 4 + k] = static_cast<unsigned char>(255 - ink[k]);
  }
  // The picture varies only from left to right, so one row serves for all eight lines.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(f);

  Image image;
  ASSERT_TRUE(image.Load(path.string())) << image.lastError();
  // Both samples lie away from the change at x = 8, which is also a border between 8 x 8 blocks,
  // so one half hardly disturbs the other.
  Rgba red = image.pixel(2, 4), black = image.pixel(13, 4);
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g, 15);
  EXPECT_LT(red.b, 15);
  EXPECT_LT(black.r + black.g + black.b, 30);
}

// A picture with every channel varied and some transparent pixels.
Image TestPicture(int w, int h, bool transparency) {
  Image image;
  // EXPECT is used because ASSERT returns without a value and would not compile in a function that
  // returns an Image.
  EXPECT_TRUE(image.Allocate(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y,
                     {std::uint8_t(x * 40), std::uint8_t(y * 50), std::uint8_t((x + y) * 20),
                      std::uint8_t(transparency && x == y ? 0 : 255)});
  return image;
}

// A 6 x 5 picture has at most 30 colours, which fit a GIF palette of 256, so even GIF can be held
// to exact equality. JPEG is lossy and has its own test.
TEST(ImageEncode, RoundTripsKeepPixelsExactly) {
  fs::path dir = test::FreshDir("roundtrip");
  for (ImageFormat format : {kImagePng, kImageGif, kImageBmp, kImageTiff, kImageIco}) {
    for (bool transparency : {false, true}) {
      SCOPED_TRACE(testing::Message() << "format " << format << " transparency " << transparency);
      Image source = TestPicture(6, 5, transparency);
      // The name has no extension, so nothing in it tells Load which format to expect.
      std::string path = (dir / ("p" + std::to_string(format) + std::to_string(transparency))).string();
      ASSERT_TRUE(source.Save(path, format)) << source.lastError();
      Image back;
      ASSERT_TRUE(back.Load(path)) << back.lastError();
      EXPECT_EQ(back.type(), format);
      ASSERT_EQ(back.width(), 6);
      ASSERT_EQ(back.height(), 5);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
          Rgba want = source.pixel(x, y), got = back.pixel(x, y);
          EXPECT_EQ(got.a, want.a) << x << "," << y;
          // The colour under a clear pixel is not compared, since a format need not keep it: a GIF
          // has one transparent index for all such pixels.
          if (want.a) {
            EXPECT_EQ(got, want) << x << "," << y;
          }
        }
    }
  }
}

TEST(ImageEncode, JpegKeepsColoursClosely) {
  fs::path dir = test::FreshDir("jpegsave");
  Image source;
  ASSERT_TRUE(source.Create(16, 16, {200, 100, 50, 255}));
  ASSERT_TRUE(source.Save((dir / "a.jpg").string(), kImageJpeg));
  Image back;
  ASSERT_TRUE(back.Load((dir / "a.jpg").string()));
  EXPECT_EQ(back.type(), kImageJpeg);
  Rgba p = back.pixel(8, 8);
  EXPECT_NEAR(p.r, 200, 4);
  EXPECT_NEAR(p.g, 100, 4);
  EXPECT_NEAR(p.b, 50, 4);
}

TEST(ImageEncode, GifOfManyColoursIsQuantisedAndKeepsTransparency) {
  fs::path dir = test::FreshDir("gifmany");
  Image source;
  ASSERT_TRUE(source.Allocate(64, 64));
  // The 60 opaque columns give 60 * 64 = 3840 different colours, far more than the 256 a GIF
  // palette holds, so the writer must approximate. The first four columns are clear.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      source.setPixel(x, y, {std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t(255 - x * 2), std::uint8_t(x < 4 ? 0 : 255)});
  std::string path = (dir / "many.gif").string();
  ASSERT_TRUE(source.Save(path, kImageGif)) << source.lastError();
  Image back;
  ASSERT_TRUE(back.Load(path));
  // Samples 130 pixels; of the columns visited, only 0 lies in the clear band. Alpha must match
  // exactly, while a colour channel may be off by 24.
  for (int y = 0; y < 64; y += 7)
    for (int x = 0; x < 64; x += 5) {
      Rgba want = source.pixel(x, y), got = back.pixel(x, y);
      ASSERT_EQ(got.a, want.a);
      if (want.a) {
        EXPECT_NEAR(got.r, want.r, 24);
        EXPECT_NEAR(got.g, want.g, 24);
        EXPECT_NEAR(got.b, want.b, 24);
      }
    }
}

TEST(ImageEncode, GifKeepsTheTransparentIndexThroughEditing) {
  fs::path dir = test::FreshDir("gifindex");
  Image image;
  ASSERT_TRUE(image.Load(Good("transparent_16x24.gif")));
  ASSERT_TRUE(image.Colorize(200, 0.8, 1.0));
  std::string path = (dir / "t.gif").string();
  // The source type here is the GIF that Load found. Colorize has changed the colours, yet index 3
  // and the alpha of all 384 pixels must come back as they were.
  ASSERT_TRUE(image.SaveAsSourceType(path));
  Image back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(back.type(), kImageGif);
  EXPECT_EQ(back.transparentIndex(), 3);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(back.pixel(x, y).a, (x + y) % 4 == 3 ? 0 : 255) << x << "," << y;
}

TEST(ImageEncode, IconLargerThan256Fails) {
  Image image;
  // An icon's directory stores a side in one byte, with 0 meaning 256, so a width of 300 cannot be
  // expressed.
  ASSERT_TRUE(image.Create(300, 10));
  std::string out;
  EXPECT_FALSE(image.Encode(kImageIco, out));
  EXPECT_FALSE(image.lastError().empty());
}

TEST(ImageSave, FailureLeavesNoFileAndSaysWhy) {
  fs::path dir = test::FreshDir("savefail");
  Image image;
  ASSERT_TRUE(image.Create(2, 2));
  EXPECT_FALSE(image.Save((dir / "missing" / "a.png").string(), kImagePng));
  EXPECT_NE(image.lastError().find("Cannot write"), std::string::npos);
  Image empty;
  EXPECT_FALSE(empty.Save((dir / "b.png").string(), kImagePng));
  // Covers both failures: the missing folder was not created, and saving the empty picture left no
  // partial file.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(ImageSave, SourceTypeOfAPictureMadeInMemoryIsPng) {
  fs::path dir = test::FreshDir("memtype");
  Image image;
  ASSERT_TRUE(image.Create(3, 3, {1, 2, 3, 255}));
  // Nothing was loaded, so there is no source type to follow, and the name gives no hint either;
  // PNG is the fallback.
  ASSERT_TRUE(image.SaveAsSourceType((dir / "x").string()));
  Image back;
  ASSERT_TRUE(back.Load((dir / "x").string()));
  EXPECT_EQ(back.type(), kImagePng);
}

}  // namespace
}  // namespace ob
