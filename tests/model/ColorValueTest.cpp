/*
 * Checks how a colour text is parsed, kept and written as a reference number, in the older
 * number-and-text form, as a quoted script string and as a profile entry. ColorValue keeps the
 * text itself, so an unknown name survives a write although it has no number. BorderColorValue
 * keeps a shorthand of one to four such texts and works out a side's colour from it on request.
 * Reference numbers hold red in the low byte, the reverse of the #RRGGBB text.
 */
#include "model/ColorValue.h"
#include "model/PropertyValue.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ob {
namespace {

TEST(ColorValue, NameTableHasEveryRow) {
  const ColorNameRow* table = ColorNameTable();
  for (int i = 0; i < kColorNameCount; ++i) ASSERT_NE(table[i].name, nullptr) << i;
  EXPECT_STREQ(table[0].name, "Black");
  EXPECT_STREQ(table[84].name, "lightgrey");
  EXPECT_STREQ(table[kColorNameCount - 1].name, "yellowgreen");
}

TEST(ColorValue, TextsToColorReferences) {
  struct Case {
    const char* text;
    ColorRef ref;
  } cases[] = {
      {"red", 255},        {"RED", 255},         {"Red", 255},      {"lightgray", -1},
      {"lightgrey", 0xD3D3D3}, {"#00ff80", 0x80FF00}, {"00FF80", 0x80FF00}, {"#0F8", -1},
      {"#00FF8", -1},      {"#00FF801", -1},     {"", -1},          {"transparent", -1},
      {"navy", 0x800000},  {"#GG0000", -1},
  };
  // "#00ff80" is red 00, green FF and blue 80, which packs to 0x80FF00. The # may be left out, but
  // the short form #0F8 and a seventh digit give -1.
  for (const Case& c : cases) EXPECT_EQ(ColorTextToRef(c.text), c.ref) << c.text;
}

TEST(ColorValue, ReferencesAndOlderForms) {
  ColorValue c;
  c.SetColorRef(255);
  EXPECT_EQ(c.Value(), "#FF0000");
  c.SetColorRef(16777215);
  EXPECT_EQ(c.Value(), "#FFFFFF");

  struct Case {
    const char* older;
    const char* text;
  } cases[] = {{"255", "#FF0000"}, {"-1", "#FFFFFF"}, {"16777216", "#FFFFFF"}, {"0 ~navy", "navy"}, {"", "#000000"}};
  // A number outside 0 to 16777215 becomes white and an empty text counts as 0, black. Text after
  // " ~" wins over the number before it.
  for (const Case& k : cases) {
    c.FromLegacy(k.older);
    EXPECT_EQ(c.Value(), k.text) << k.older;
  }
  c.SetValue("navy");
  EXPECT_EQ(c.ToLegacy(), "8388608 ~navy");
  c.SetValue("nothing");
  EXPECT_EQ(c.ToLegacy(), "16777215 ~nothing");
  c.FromJoinedText("0 ~a~@^`b");
  EXPECT_EQ(c.Value(), "a;b");
}

TEST(ColorValue, ParameterForms) {
  ColorValue c("#123456");
  EXPECT_EQ(c.ToParam(true), "\"transparent\"");
  EXPECT_EQ(c.ToParam(false), "\"#123456\"");
  EXPECT_EQ(ColorValue().ToQuoted(), "\"\"");
  // A colour read from a file cannot break out of its script string.
  c.SetValue("red\"</script>");
  EXPECT_EQ(c.ToQuoted(), "\"red\\\"<\\/script>\"");
}

TEST(BorderColorValue, SidesFollowTheShorthand) {
  // Sides are numbered left, top, right, bottom from 0, while the text runs top, right, bottom,
  // left. A missing bottom repeats the top and a missing left repeats the right.
  BorderColorValue b("red blue");
  EXPECT_EQ(b.GetSideColor(1), 255);         // top
  EXPECT_EQ(b.GetSideColor(3), 255);         // bottom
  EXPECT_EQ(b.GetSideColor(2), 0xFF0000);    // right
  EXPECT_EQ(b.GetSideColor(0), 0xFF0000);    // left
  b.SetValue("red blue green");
  EXPECT_EQ(b.GetSideColor(3), 0x008000);
  EXPECT_EQ(b.GetSideColor(0), 0xFF0000);
  b.SetValue("red");
  for (int side = 0; side < 4; ++side) EXPECT_EQ(b.GetSideColor(side), 255);
  EXPECT_EQ(b.GetSideColor(4), -1);
  b.SetValue("\tred  blue ");  // two blanks give an empty part
  EXPECT_EQ(b.GetSideColor(2), -1);
  b.SetValue("red blue green white");
  EXPECT_EQ(b.GetSideColor(0), 0xFFFFFF);
}

TEST(BorderColorValue, OlderForms) {
  BorderColorValue b;
  b.FromLegacy("255", "255", "255", "255");
  EXPECT_EQ(b.Value(), "#FF0000");
  // The arguments follow the side numbers, so the 0 for left ends up last in the text.
  b.FromLegacy("0", "255", "65280", "16711680");
  EXPECT_EQ(b.Value(), "#FF0000 #00FF00 #0000FF #000000");
  b.FromLegacy("1 ~red blue", "0", "0", "0");
  EXPECT_EQ(b.Value(), "red blue");
  EXPECT_EQ(b.ToLegacy(), "16711680 ~red blue;255;16711680;255");

  b.FromJoinedText("255", "", "", "", 7);
  EXPECT_EQ(b.Value(), "#FF0000");
  // With 3 the 65280 for the right side has no effect. With 6 an empty text takes the colour
  // before it: left and top red, right and bottom green.
  b.FromJoinedText("255", "", "65280", "", 3);
  EXPECT_EQ(b.Value(), "#FF0000");
  b.FromJoinedText("255", "", "65280", "", 6);
  EXPECT_EQ(b.Value(), "#FF0000 #00FF00 #00FF00 #FF0000");
}

TEST(BorderColorValue, ProfileForm) {
  const std::string file = (test::FreshDir("model-border") / "b.ini").string();
  BorderColorValue b;
  WriteIniText(file, "S", "Top", "#111111");
  b.ReadProfile(file, "S", "Border", "Left", "Top", "Right", "Bottom");
  EXPECT_EQ(b.Value(), "#111111 #000000 #000000 #000000");
  b.SetValue("red blue");
  b.WriteProfile(file, "S", "Border", "Left", "Top", "Right", "Bottom");
  EXPECT_EQ(ReadIniText(file, "S", "Left", ""), "#0000FF");
  EXPECT_EQ(ReadIniText(file, "S", "Border", ""), "red blue");
  // A profile entry is a single line, so line ends are stored as escapes and turned back on
  // reading.
  ColorValue c("a\r\nb");
  c.WriteProfile(file, "S", "C");
  EXPECT_EQ(ReadIniText(file, "S", "C", ""), "a\\r\\nb");
  ColorValue back;
  back.ReadProfile(file, "S", "C");
  EXPECT_EQ(back.Value(), "a\r\nb");
}

}  // namespace
}  // namespace ob
