// Colour, geometry and transparency operations of the imaging kit.

#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ob {
namespace {

// 3 x 2 picture whose pixels are told apart by their red value: red = 10 * (y * 3 + x).
Image Numbered() {
  Image image;
  EXPECT_TRUE(image.Allocate(3, 2));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.setPixel(x, y, {std::uint8_t(10 * (y * 3 + x)), 0, 0, 255});
  return image;
}

// Dividing by 10 undoes the factor in Numbered, so an untouched picture reads 0 1 2 3 4 5 and a
// changed one shows directly where its pixels came from.
std::vector<int> Reds(const Image& image) {
  std::vector<int> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) out.push_back(image.pixel(x, y).r / 10);
  return out;
}

TEST(ImageGeometry, RotationsMirrorAndFlipMovePixels) {
  struct Row {
    const char* name;
    // A pointer to member function, so that one loop can run operations that share this signature.
    bool (Image::*op)();
    int width, height;
    // Source numbers in reading order of the result. Clockwise starts with 3 0 because the left
    // column, read from the bottom up, becomes the top row.
    std::vector<int> order;
  };
  // Source rows: 0 1 2 / 3 4 5.
  const Row rows[] = {
      {"clockwise", &Image::Rotate90Clockwise, 2, 3, {3, 0, 4, 1, 5, 2}},
      {"counter-clockwise", &Image::Rotate90CounterClockwise, 2, 3, {2, 5, 1, 4, 0, 3}},
      {"half turn", &Image::Rotate180, 3, 2, {5, 4, 3, 2, 1, 0}},
      {"mirror", &Image::Mirror, 3, 2, {2, 1, 0, 5, 4, 3}},
      {"flip", &Image::Flip, 3, 2, {3, 4, 5, 0, 1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Image image = Numbered();
    ASSERT_TRUE((image.*row.op)());
    EXPECT_EQ(image.width(), row.width);
    EXPECT_EQ(image.height(), row.height);
    EXPECT_EQ(Reds(image), row.order);
  }
  Image image = Numbered();
  image.Rotate90Clockwise();
  image.Rotate90CounterClockwise();
  EXPECT_EQ(Reds(image), Reds(Numbered()));
}

TEST(ImageGeometry, OperationsOnAnEmptyPictureFail) {
  Image empty;
  EXPECT_FALSE(empty.Rotate90Clockwise());
  EXPECT_FALSE(empty.Resample(4, 4));
  EXPECT_FALSE(empty.Colorize(0, 1, 1));
  EXPECT_FALSE(empty.AdjustBrightness(10));
  EXPECT_FALSE(empty.lastError().empty());
}

TEST(ImageResample, BilinearKeepsFlatAreasAndCorners) {
  Image flat;
  ASSERT_TRUE(flat.Create(5, 3, {30, 60, 90, 255}));
  ASSERT_TRUE(flat.Resample(17, 11));
  EXPECT_EQ(flat.width(), 17);
  EXPECT_EQ(flat.height(), 11);
  // Going from 5 x 3 to 17 x 11 gives fractional weights. In a flat picture they must still add up
  // to the exact colour, so a result one step darker from rounding down fails here.
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 17; ++x) ASSERT_EQ(flat.pixel(x, y), (Rgba{30, 60, 90, 255}));

  Image ramp;
  ASSERT_TRUE(ramp.Allocate(2, 1));
  ramp.setPixel(0, 0, {0, 0, 0, 255});
  ramp.setPixel(1, 0, {200, 0, 0, 255});
  // The wanted values follow from mapping pixel centres: target x reads the source at (x + 0.5) *
  // 2 / 4 - 0.5. So x = 1 reads at 0.25 and gives 50, x = 2 reads at 0.75 and gives 150, and the
  // ends are held to the edge pixels.
  ASSERT_TRUE(ramp.Resample(4, 1));
  EXPECT_EQ(ramp.pixel(0, 0).r, 0);
  EXPECT_EQ(ramp.pixel(1, 0).r, 50);
  EXPECT_EQ(ramp.pixel(2, 0).r, 150);
  EXPECT_EQ(ramp.pixel(3, 0).r, 200);
}

TEST(ImageResample, TransparentNeighboursLendNoColour) {
  Image image;
  ASSERT_TRUE(image.Allocate(2, 1));
  image.setPixel(0, 0, {255, 0, 0, 255});
  image.setPixel(1, 0, {0, 0, 0, 0});
  ASSERT_TRUE(image.Resample(1, 1));
  Rgba p = image.pixel(0, 0);
  // Colours are weighted by alpha, so the clear black pixel adds nothing and red stays 255; a
  // plain average would darken it to about 128. Alpha itself averages to 127.5, and the margin
  // allows either rounding.
  EXPECT_EQ(p.r, 255);
  EXPECT_NEAR(p.a, 128, 1);
}

TEST(ImageResample, SidesBelowOneBecomeOneAndHugeSizesFail) {
  Image image;
  ASSERT_TRUE(image.Create(4, 4, {1, 2, 3, 255}));
  ASSERT_TRUE(image.Resample(0, -3));
  EXPECT_EQ(image.width(), 1);
  EXPECT_EQ(image.height(), 1);
  // A refused size must leave the picture as it was, here the 1 x 1 result of the call before.
  EXPECT_FALSE(image.Resample(100000, 100000));
  EXPECT_EQ(image.width(), 1);
}

TEST(ImageColor, RgbToHslOfKnownColours) {
  struct Row {
    std::uint8_t r, g, b;
    double h, s, l;
  };
  // Hue is in degrees, the others run from 0 to 1, and greys get hue 0. For the last row the
  // extremes are 249 and 230: lightness is 479 / 510 = 0.9392, saturation 19 / 31 = 0.6129, and
  // hue 60 * (4 - 9 / 19) = 211.58.
  const Row rows[] = {
      {255, 0, 0, 0, 1, 0.5},       {0, 255, 0, 120, 1, 0.5},  {0, 0, 255, 240, 1, 0.5},
      {255, 255, 255, 0, 0, 1},     {0, 0, 0, 0, 0, 0},        {128, 128, 128, 0, 0, 128 / 255.0},
      {255, 0, 255, 300, 1, 0.5},   {0xE6, 0xEF, 0xF9, 211.58, 0.6129, 0.9392},
  };
  for (const Row& row : rows) {
    Hsl hsl = RgbToHsl(row.r, row.g, row.b);
    EXPECT_NEAR(hsl.h, row.h, 0.1) << int(row.r) << " " << int(row.g) << " " << int(row.b);
    EXPECT_NEAR(hsl.s, row.s, 0.001);
    EXPECT_NEAR(hsl.l, row.l, 0.001);
    // The values above have a margin, but the way back must hit the original bytes exactly, with
    // alpha set to 255.
    EXPECT_EQ(HslToRgb(hsl), (Rgba{row.r, row.g, row.b, 255}));
  }
}

Image Gradient() {
  Image image;
  // Gives 256 different colours, with alpha falling from 255 to 240 down the rows, so an operation
  // that touches alpha is noticed.
  EXPECT_TRUE(image.Allocate(16, 16));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      image.setPixel(x, y, {std::uint8_t(x * 16), std::uint8_t(y * 16), std::uint8_t(128 + x * 4), std::uint8_t(255 - y)});
  return image;
}

TEST(ImageColor, BlendZeroAndBrightnessZeroChangeNothing) {
  Image image = Gradient();
  ASSERT_TRUE(image.Colorize(120, 1, 0));
  ASSERT_TRUE(image.AdjustBrightness(0));
  Image original = Gradient();
  // Equality is exact, so a blend of 0 may not lose even one step to rounding on a trip through
  // HSL.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(image.pixel(x, y), original.pixel(x, y));
}

TEST(ImageColor, FullBlendGivesTheHueAndSaturationAtEachPixelsLightness) {
  Image image = Gradient();
  ASSERT_TRUE(image.Colorize(200, 0.6, 1.0));
  Image original = Gradient();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      Rgba was = original.pixel(x, y), now = image.pixel(x, y);
      EXPECT_EQ(now.a, was.a);
      Hsl before = RgbToHsl(was.r, was.g, was.b), after = RgbToHsl(now.r, now.g, now.b);
      EXPECT_NEAR(after.l, before.l, 0.01);
      // Near black and white, 8-bit channels have too few steps to recover hue and saturation
      // well. The gradient's own lightness runs from about 0.25 to 0.84.
      if (after.l > 0.1 && after.l < 0.9) {
        EXPECT_NEAR(after.h, 200, 3) << x << "," << y;
        EXPECT_NEAR(after.s, 0.6, 0.05) << x << "," << y;
      }
    }
}

TEST(ImageColor, HalfBlendLiesBetween) {
  Image image;
  ASSERT_TRUE(image.Create(1, 1, {200, 200, 200, 255}));
  // Grey 200 has lightness 0.784, where full red is (255, 145, 145). Half way from the grey is
  // (227.5, 172.5, 172.5), so a margin of 1 allows either rounding.
  Rgba full = HslToRgb({0, 1, RgbToHsl(200, 200, 200).l});
  ASSERT_TRUE(image.Colorize(0, 1, 0.5));
  Rgba p = image.pixel(0, 0);
  EXPECT_NEAR(p.r, (200 + full.r) / 2.0, 1);
  EXPECT_NEAR(p.g, (200 + full.g) / 2.0, 1);
}

TEST(ImageColor, BrightnessAddsAndClampsButLeavesAlpha) {
  Image image;
  ASSERT_TRUE(image.Allocate(2, 1));
  image.setPixel(0, 0, {10, 100, 250, 77});
  image.setPixel(1, 0, {0, 255, 128, 255});
  ASSERT_TRUE(image.AdjustBrightness(20));
  // 250 + 20 stops at 255; wrapping around would give 14.
  EXPECT_EQ(image.pixel(0, 0), (Rgba{30, 120, 255, 77}));
  ASSERT_TRUE(image.AdjustBrightness(-300));  // taken as -255
  // The first call had made this pixel (20, 255, 148), so taking off 255 brings even its green to
  // 0.
  EXPECT_EQ(image.pixel(1, 0), (Rgba{0, 0, 0, 255}));
}

TEST(ImageTransparency, TransparentColourClearsMatchingPixels) {
  Image image;
  ASSERT_TRUE(image.Create(2, 2, {255, 255, 255, 255}));
  image.setPixel(1, 1, {0, 0, 0, 255});
  EXPECT_FALSE(image.HasTransparency());
  image.setTransparentColor({255, 255, 255, 255});
  // This picture has no palette from a file, and naming a transparent colour gives it index 0. The
  // three white pixels match and the black one does not.
  EXPECT_EQ(image.transparentIndex(), 0);
  EXPECT_EQ(image.pixel(0, 0).a, 0);
  EXPECT_EQ(image.pixel(1, 1).a, 255);
  EXPECT_TRUE(image.HasTransparency());
}

TEST(ImageCopy, CopyIsDeepAndKeepsTransparencyAndType) {
  Image a;
  ASSERT_TRUE(a.Create(2, 2, {5, 6, 7, 255}));
  a.setType(kImageGif);
  a.setTransparentIndex(9);
  a.setTransparentColor({1, 2, 3, 0}, false);
  Image b = a;
  // Writing to the copy and then reading the original shows that they do not share pixels.
  b.setPixel(0, 0, {0, 0, 0, 0});
  EXPECT_EQ(a.pixel(0, 0), (Rgba{5, 6, 7, 255}));
  EXPECT_EQ(b.type(), kImageGif);
  EXPECT_EQ(b.transparentIndex(), 9);
  EXPECT_EQ(b.transparentColor(), (Rgba{1, 2, 3, 0}));
  Image c = std::move(b);
  // Reading b after the move is intended: a moved-from picture must be empty, with width 0, and
  // not merely in some unspecified state.
  EXPECT_FALSE(b.IsValid());
  EXPECT_EQ(b.width(), 0);
  EXPECT_TRUE(c.IsValid());
}

TEST(ImageCreate, RefusesSizesOverTheLimit) {
  Image image;
  // 3.6 billion pixels do not fit a 32-bit int, so the limit can be checked correctly only on a
  // wider product.
  EXPECT_FALSE(image.Create(60000, 60000));
  EXPECT_NE(image.lastError().find("too large"), std::string::npos);
  EXPECT_FALSE(image.Allocate(0, 5));
  EXPECT_FALSE(image.IsValid());
}

}  // namespace
}  // namespace ob
