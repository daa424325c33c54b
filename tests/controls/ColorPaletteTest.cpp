/*
 * Checks the swatch palette, the arithmetic of the colour picker and the pixel surface it draws
 * on. A palette cell is addressed by column, then row: 19 columns and 15 rows, with fixed colours
 * in rows 0 to 11, an unused row 12 and 38 custom colours in rows 13 and 14. Custom colours are
 * also written to the profile, which outlives a palette object. The surface tests compare exact
 * pixels, since blending rounds down.
 */
#include "controls/ColorPalette.h"
#include "controls/DibSurface.h"
#include "controls/HexColorText.h"

#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(ColorPaletteTest, FixedRowsHoldGreysPureAndWebSafeColours) {
  ColorPalette p;
  EXPECT_EQ(p.at(0, 0), MakeColorRef(0, 0, 0));
  EXPECT_EQ(p.at(0, 5), MakeColorRef(255, 255, 255));
  EXPECT_EQ(p.at(0, 6), MakeColorRef(255, 0, 0));
  EXPECT_EQ(p.at(0, 11), MakeColorRef(255, 0, 255));
  EXPECT_EQ(p.at(1, 0), MakeColorRef(0, 0, 0));
  EXPECT_EQ(p.at(18, 11), MakeColorRef(255, 255, 255));
  // Column 0 holds greys and pure colours, and the other 18 columns by 12 rows make the 216
  // web-safe colours. This cell opens the fifth 6 x 6 block, which agrees with red at step 4 of
  // 0x33.
  EXPECT_EQ(p.at(7, 6), MakeColorRef(0x33 * 4, 0, 0));
  // Custom rows start white.
  EXPECT_EQ(p.at(0, 13), MakeColorRef(255, 255, 255));
}

TEST(ColorPaletteTest, FindMarksTheLastRowHoldingTheColour) {
  ColorPalette p;
  EXPECT_EQ(p.Find(MakeColorRef(255, 255, 255)), (SwatchCell{0, 14}));  // custom rows are white
  p = ColorPalette();
  for (int i = 0; i < kCustomColorCount; ++i) p.setCustom(i, MakeColorRef(1, 2, 3));
  // With the custom rows overwritten, white remains at (0, 5) and (18, 11), and the lower row
  // wins.
  EXPECT_EQ(p.Find(MakeColorRef(255, 255, 255)), (SwatchCell{18, 11}));
  EXPECT_FALSE(p.Find(MakeColorRef(7, 7, 7)).valid());
  EXPECT_FALSE(p.Find(-1).valid());
}

TEST(ColorPaletteTest, CustomColoursFillFreeSlotsThenDropTheOldest) {
  // The profile is shared by the whole process, so colours left there by another test would take
  // up slots and shift the numbers below.
  Profile::Get().DeleteSection(kColorSwatchSection);
  ColorPalette p;
  AddCustomColor(MakeColorRef(10, 20, 30), p);
  // The default of -2 is not a colour, so a missing entry can't pass for a stored one.
  EXPECT_EQ(GetProfileInt(kColorSwatchSection, "Color #0", -2), MakeColorRef(10, 20, 30));
  EXPECT_EQ(p.at(0, 13), MakeColorRef(10, 20, 30));
  for (int i = 1; i < kCustomColorCount; ++i) AddCustomColor(MakeColorRef(i, 0, 0), p);
  EXPECT_EQ(p.at(18, 14), MakeColorRef(37, 0, 0));
  // All 38 slots are taken, so the first colour drops out, the others move down one slot and the
  // new one goes into #37.
  AddCustomColor(MakeColorRef(0, 0, 99), p);  // the 39th
  EXPECT_EQ(GetProfileInt(kColorSwatchSection, "Color #0", -2), MakeColorRef(1, 0, 0));
  EXPECT_EQ(GetProfileInt(kColorSwatchSection, "Color #37", -2), MakeColorRef(0, 0, 99));
  EXPECT_EQ(p.at(18, 14), MakeColorRef(0, 0, 99));
  Profile::Get().DeleteSection(kColorSwatchSection);
}

TEST(ColorPaletteTest, GridStripAndFieldArithmetic) {
  // 153 x 122 grid: cells 8 x 8; row 12 is never picked, points outside are clamped.
  EXPECT_EQ(SwatchCellAt(9, 1, 153, 122), (SwatchCell{1, 0}));
  EXPECT_FALSE(SwatchCellAt(5, 12 * 8 + 2, 153, 122).valid());
  EXPECT_EQ(SwatchCellAt(500, 500, 153, 122), (SwatchCell{18, 14}));
  EXPECT_EQ(SwatchCellAt(-4, -4, 153, 122), (SwatchCell{0, 0}));
  // 299 x 360 / 300 is 358.8, cut to 358. Only the far end of the strip gives 360.
  EXPECT_EQ(HueAtPosition(299, 300), 358);
  EXPECT_LT(HueAtPosition(299, 300), 360);
  EXPECT_EQ(HueAtPosition(300, 300), 360);
  EXPECT_EQ(HueMarkerPosition(360, 300), 300);
  // Saturation runs from 255 at the left edge to 0 at the right, so FieldMarkerX puts saturation 0
  // at x = 200.
  EXPECT_EQ(SaturationAtX(0, 200), 255);
  EXPECT_LT(SaturationAtX(1, 200), 255);
  EXPECT_EQ(SaturationAtX(200, 200), 0);
  EXPECT_EQ(ValueAtY(0, 100), 255);
  EXPECT_EQ(ValueAtY(100, 100), 0);
  EXPECT_EQ(FieldMarkerX(0, 200), 200);
  EXPECT_EQ(OpacityToPercent(128), 50);  // 12800 / 255 = 50 remainder 50
  EXPECT_EQ(OpacityToPercent(255), 100);
  EXPECT_EQ(OpacityToPercent(2), 1);     // 200 / 255: remainder 200 rounds up
  // 127.5 is cut to 127, so opacity 128 becomes 50 percent and comes back as 127.
  EXPECT_EQ(PercentToOpacity(50), 127);
}

TEST(ColorPaletteTest, HexColourBoxFilter) {
  struct Case {
    const char* typed;
    bool accepted;
    const char* shown;
  } cases[] = {
      {"", true, ""},           {"#", true, "#"},         {"#a1B2c3", true, "#a1B2c3"},
      {"#a1b2c3d4", true, "#a1b2c3"}, {"a1b2c3d", true, "a1b2c3"}, {"#12g", false, ""},
      {"12 4", false, ""},      {"##", false, ""},
  };
  for (const auto& c : cases) {
    // Unfinished input such as "" or "#" has to pass, or nothing could be typed. Digits beyond six
    // are cut off, while a wrong character refuses the whole text.
    const auto r = FilterHexColorText(c.typed);
    EXPECT_EQ(r.accepted, c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(r.text, c.shown) << c.typed;
    }
  }
}

TEST(DibSurfaceTest, FillRectClipsAndBlendRoundsDown) {
  CDibSurface s;
  EXPECT_FALSE(s.Create(0, 5));
  ASSERT_TRUE(s.Create(4, 3));
  // FillRect counts rows from the bottom and PixelFromTop from the top, so in this surface of
  // height 3 row 0 of one is row 2 of the other.
  s.FillRect(-10, 0, 5, 3, 255, 0, 0);  // wholly left of the picture
  s.FillRect(0, -5, 4, 2, 255, 0, 0);   // wholly below
  EXPECT_EQ(s.PixelFromTop(0, 2), 0u);
  s.FillRect(2, 0, 10, 1, 10, 20, 30);  // bottom row, clipped at the right
  EXPECT_EQ(s.PixelFromTop(3, 2), 0x0A141Eu);
  EXPECT_EQ(s.PixelFromTop(1, 2), 0u);
  EXPECT_EQ(s.PixelFromTop(3, 1), 0u);
  // The copy has its own pixels: the last blend below still starts from red 10 in s.
  CDibSurface copy = s;
  copy.Blend(200, 200, 200, 0);
  EXPECT_EQ(copy.PixelFromTop(3, 2), 0x0A141Eu);
  // The weight runs from 0, which changes nothing, to 256, which replaces the colour.
  copy.Blend(200, 100, 0, 256);
  EXPECT_EQ(copy.PixelFromTop(0, 0), 0xC86400u);
  s.Blend(0, 0, 0, 1);  // (256 x 10 - 10) >> 8 = 9
  EXPECT_EQ(s.PixelFromTop(3, 2) >> 16, 9u);
}

TEST(DibSurfaceTest, CheckerboardAndColourOver) {
  CDibSurface s;
  ASSERT_TRUE(s.Create(6, 6));
  FillCheckerboard(s, 3);
  EXPECT_EQ(s.PixelFromTop(0, 0), 0xC0C0C0u);
  EXPECT_EQ(s.PixelFromTop(3, 0), 0xFFFFFFu);
  EXPECT_EQ(s.PixelFromTop(3, 3), 0xC0C0C0u);
  // Colour -1 means no colour and leaves the surface as it was, even at full opacity.
  BlendColorOver(s, -1, 255);
  EXPECT_EQ(s.PixelFromTop(3, 0), 0xFFFFFFu);
  BlendColorOver(s, MakeColorRef(0, 0, 0), 128);  // half over white: 255 + (128 x -255) >> 8
  // -32640 >> 8 rounds down to -128, which leaves 127, or 7F.
  EXPECT_EQ(s.PixelFromTop(3, 0), 0x7F7F7Fu);
  // Opacity 255 must give the colour exactly, with no trace of what lay below.
  BlendColorOver(s, MakeColorRef(255, 0, 0), 255);
  EXPECT_EQ(s.PixelFromTop(5, 5), 0xFF0000u);
}

// Windows show the surface as it lies in memory, where the fourth byte of a pixel is its opacity:
// every pixel stays opaque through every way of writing it.
TEST(DibSurfaceTest, EveryPixelStaysOpaque) {
  CDibSurface s;
  ASSERT_TRUE(s.Create(5, 4));
  auto opaque = [&] {
    // Twenty pixels of four bytes: the opacity bytes are 3, 7 and so on up to 79.
    for (int i = 3; i < 5 * 4 * 4; i += 4)
      if (s.bits()[i] != 255) return false;
    return true;
  };
  EXPECT_TRUE(opaque()) << "a new surface";
  s.FillRect(1, 1, 2, 2, 10, 20, 30);
  EXPECT_TRUE(opaque()) << "FillRect";
  FillCheckerboard(s, 2);
  EXPECT_TRUE(opaque()) << "checkerboard";
  BlendColorOver(s, MakeColorRef(0, 0, 255), 128);
  s.Blend(1, 2, 3, 100);
  EXPECT_TRUE(opaque()) << "blends";
}

}  // namespace
}  // namespace ob
