/*
 * Checks the small value types that settings are built from: the range each is held to, how it
 * reads current, older and profile text, and which script parameter it yields. Objects are reused
 * within a test, so many expectations rest on the value left by the step before, above all where
 * unknown or empty input must change nothing. Reordering the steps can therefore change what is
 * proved.
 */
#include "model/PropertyValue.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(PropertyValue, IntegersClampToTheirRange) {
  struct Case {
    int lo, hi;
    const char* text;
    int expected;
  } cases[] = {
      {1, 2999, "0", 1},     {1, 2999, "-5", 1},      {1, 2999, "3000", 2999}, {1, 2999, "12abc", 12},
      {-1, 2048, "-1", -1},  {-1, 2048, "-7", -1},    {-1, 2048, "99999", 2048}, {-255, 255, "300", 255},
      {0, kUnbounded, "-4", 0}, {0, kUnbounded, "123456789", 123456789}, {1, 60, "abc", 1},
  };
  for (const Case& c : cases) {
    // The start value 5 lies inside every range used here, so a result of 5 would reveal ignored
    // input. Text without digits counts as 0 and is then clamped, which is why "abc" in 1..60
    // gives 1.
    IntValue v(c.lo, c.hi, 5);
    v.FromText(c.text);
    EXPECT_EQ(v.Get(), c.expected) << c.lo << ".." << c.hi << " " << c.text;
  }
  IntValue v(0, 100, 40);
  // Empty older text means no value was stored, so 40 stays instead of becoming 0.
  v.FromLegacy("");
  EXPECT_EQ(v.Get(), 40);
  SelectMethodValue method(2);
  // Older files number the methods differently: their 2 is 1 here.
  method.FromLegacy("2");
  EXPECT_EQ(method.Get(), 1);
}

TEST(PropertyValue, SwitchesAndPercentForms) {
  ByteBoolValue b;
  b.FromText("2");
  EXPECT_EQ(b.ToText(), "1");
  b.FromLegacy("FALSE");
  EXPECT_FALSE(b.Get());
  b.FromLegacy("TRUE");
  EXPECT_TRUE(b.Get());
  b.FromLegacy("yes");
  EXPECT_TRUE(b.Get());

  InvertedPercentValue inverted(30);
  // The parameter is 100 minus the stored percentage: 30 gives 70.
  EXPECT_EQ(inverted.ToParam(), "70");
  inverted.Set(0);
  EXPECT_EQ(inverted.ToParam(), "100");

  GatedPercentValue gated(40);
  // A gate of 0 sends 0 whatever is stored; the stored 40 is not changed by it.
  EXPECT_EQ(gated.ToParam(0), "0");
  EXPECT_EQ(gated.ToParam(1), "40");
}

TEST(PropertyValue, KeywordValues) {
  BorderStyleValue style(1);
  style.FromLegacy("Groove");
  EXPECT_EQ(style.Get(), 5);
  // An argument of 0 suppresses the style in the output, while the stored 5 remains for the next
  // call.
  EXPECT_EQ(style.ToParam(0), "0");
  EXPECT_EQ(style.ToParam(2), "5");
  EXPECT_EQ(style.StyleWeight(), 2);
  // An unknown keyword keeps the earlier 5, whereas a number out of range is clamped, so 12 ends
  // as 8.
  style.FromLegacy("nonsense");
  EXPECT_EQ(style.Get(), 5);
  style.FromText("12");
  EXPECT_EQ(style.Get(), 8);

  TileModeValue tile(0);
  tile.FromLegacy("Tiled By Y");
  EXPECT_EQ(tile.Get(), 2);

  PopupDirectionValue direction(0);
  // The argument chooses between two sets of codes for one stored direction: 0 is sent as 2 or as
  // 4.
  EXPECT_EQ(direction.ToParam(1), "2");
  EXPECT_EQ(direction.ToParam(0), "4");
  direction.FromLegacy("up");
  EXPECT_EQ(direction.ToParam(1), "3");

  ShadowTypeValue shadow(1);
  EXPECT_EQ(shadow.ToParam(0), "0");
  EXPECT_EQ(shadow.ToParam(3), "1");
  // Without a keyword the second argument decides: 3 gives type 2 and 0 gives type 0. A keyword
  // wins over it, as "Simple" with 0 shows.
  shadow.FromLegacy("", 3);
  EXPECT_EQ(shadow.Get(), 2);
  shadow.FromLegacy("", 0);
  EXPECT_EQ(shadow.Get(), 0);
  shadow.FromLegacy("Simple", 0);
  EXPECT_EQ(shadow.Get(), 1);
}

TEST(PropertyValue, EffectsAndSpeeds) {
  EffectValue effect;
  effect.FromText("150");
  EXPECT_EQ(effect.Get(), 51);
  effect.FromLegacy("vertical BLINDS");
  EXPECT_EQ(effect.Get(), 19);
  // The transition number is not the effect number: effect 19 is sent as 9, and no effect as -2.
  EXPECT_EQ(effect.ToTransitionParam(), "9");
  effect.Set(1);
  // The duration falls as the speed rises, following (110 - speed) / 100 seconds: 60 gives 0.50,
  // 100 gives 0.10 and 10 gives 1.00.
  EXPECT_EQ(effect.ToFilterParam(60),
            "\"progid:DXImageTransform.Microsoft.Fade(overlap=.5,enabled=0,Duration=0.50)\"");
  effect.Set(0);
  EXPECT_EQ(effect.ToFilterParam(60), "\"\"");
  EXPECT_EQ(effect.ToTransitionParam(), "-2");
  effect.Set(49);
  // The result is itself a quoted script string, so the quotes around the inner argument have to
  // be escaped.
  EXPECT_EQ(effect.ToFilterParam(10), "\"qvEffect(\\\"slip\\\")\"");
  effect.Set(51);
  EXPECT_EQ(effect.ToFilterParam(100), "\"revealTrans(Transition=23,enabled=0,Duration=0.10)\"");
  effect.Set(26);
  EXPECT_EQ(effect.ToFilterParam(10),
            "\"progid:DXImageTransform.Microsoft.RandomDissolve(,enabled=0,Duration=1.00)\"");
  EffectValue hide(7);
  // "1" takes over the effect passed in, here 26, and "0" means no effect. The 7 it was built with
  // is lost either way.
  hide.FromLegacyOnOff("1", effect);
  EXPECT_EQ(hide.Get(), 26);
  hide.FromLegacyOnOff("0", effect);
  EXPECT_EQ(hide.Get(), 0);

  // The older scale is not linear; the results follow 110 - 1000 / older, so 20 gives 110 - 50 =
  // 60 and 30 gives about 77. Values outside 10..100 give 50, the value the object was built with.
  struct Case {
    const char* older;
    int expected;
  } speeds[] = {{"10", 10}, {"20", 60}, {"30", 77}, {"50", 90}, {"100", 100}, {"9", 50}, {"101", 50}};
  for (const Case& c : speeds) {
    EffectSpeedValue speed(50);
    speed.FromLegacy(c.older);
    EXPECT_EQ(speed.Get(), c.expected) << c.older;
  }
}

TEST(PropertyValue, GatedDelaysAndFlagSets) {
  // The first constructor argument is the bit that must be set in the flags text. "2" is binary
  // 10, so bit 0 turns the first delay to 0 and bit 1 lets the second take 300.
  BitGatedIntValue vertical(0, 250), horizontal(1, 0);
  vertical.FromLegacy("300", "2");  // bit 0 clear
  horizontal.FromLegacy("300", "2");
  EXPECT_EQ(vertical.Get(), 0);
  EXPECT_EQ(horizontal.Get(), 300);
  // Empty flags do not gate, so 400 is taken. An empty delay changes nothing, even with its bit
  // set.
  vertical.FromLegacy("400", "");
  EXPECT_EQ(vertical.Get(), 400);
  vertical.FromLegacy("", "1");
  EXPECT_EQ(vertical.Get(), 400);

  FlagSetValue flags(6);
  // The older switch words stand for whole sets: TRUE gives 5 and false gives 0, in either case of
  // letters. Other words leave the flags alone.
  flags.FromLegacy("TRUE");
  EXPECT_EQ(flags.Get(), 5);
  flags.FromLegacy("other");
  EXPECT_EQ(flags.Get(), 5);
  flags.Set(3);
  flags.FromLegacy("false");
  EXPECT_EQ(flags.Get(), 0);
  flags.FromText("-9");
  EXPECT_EQ(flags.ToText(), "-9");
}

TEST(PropertyValue, PositionAndWidthParameters) {
  PositionOffsetValue pos(true, 0);
  // The first argument gates the output and the second picks the script function. A relative
  // position of offset 0 is the bare call, with no "+0" added.
  EXPECT_EQ(pos.ToParam(0, false), "\"\"");
  EXPECT_EQ(pos.ToParam(1, false), "\"qvgct()\"");
  pos.offset = 5;
  EXPECT_EQ(pos.ToParam(1, true), "\"qvgcl()+5\"");
  // An absolute position is the plain number, and its 0 must still be written, since an empty
  // string is what the closed gate gives.
  pos.relative = false;
  EXPECT_EQ(pos.ToParam(1, true), "\"5\"");
  pos.offset = 0;
  EXPECT_EQ(pos.ToParam(1, true), "\"0\"");
  pos.FromPair("0", "5000");
  EXPECT_EQ(pos.offset, 2048);
  EXPECT_FALSE(pos.relative);
  // A negative number switches back to relative and drops the offset 2048 left by the pair before.
  pos.FromText("-3");
  EXPECT_TRUE(pos.relative);
  EXPECT_EQ(pos.offset, 0);

  MenuWidthValue width;
  EXPECT_EQ(width.ToParam(1), "\"100%\"");
  EXPECT_EQ(width.ToParam(0), "\"\"");
  // Without a width the given unit "1" is dropped too, so the unit falls back to 0.
  width.FromXml("", "1");
  EXPECT_EQ(width.unit.ToText(), "0");
  // The width is clamped to 2000, and unit 1 is written without the percent sign.
  width.FromXml("3000", "1");
  EXPECT_EQ(width.ToParam(1), "\"2000\"");
}

TEST(PropertyValue, TextValues) {
  TextValue text;
  // The prefix stands for one leading blank, and the backslash pairs become a real line break.
  text.FromText("&nbsp; 1_a\\r\\nb");
  EXPECT_EQ(text.Value(), " a\r\nb");
  EXPECT_EQ(text.ToLegacy(), " a\\r\\nb");
  EXPECT_EQ(text.ToParam(1), "\" a\\r\\nb\"");
  text.FromJoinedText("x~@^`y");
  EXPECT_EQ(text.Value(), "x;y");
  text.FromLegacy("p\\sq");
  EXPECT_EQ(text.Value(), "p;q");
  // Whatever the escape flag, a quote cannot end the string.
  text.SetValue("a\"</script>");
  EXPECT_EQ(text.ToParam(0), "\"a\\\"<\\/script>\"");
}

TEST(PropertyValue, ProfileFormsReadAndWriteIniKeys) {
  // A fresh folder ensures that no key from an earlier run is there, which the "Missing" check
  // relies on.
  const std::string file = (test::FreshDir("model-profile") / "style.ini").string();
  IntValue spacing(0, 100, 7);
  spacing.WriteProfile(file, "Main", "Spacing");
  IntValue read(0, 100, 0);
  read.ReadProfile(file, "Main", "Spacing");
  EXPECT_EQ(read.Get(), 7);
  read.ReadProfile(file, "Main", "Missing");
  EXPECT_EQ(read.Get(), 7);
  // The range of the reading object applies, not that of the writer: the stored 7 becomes 5.
  IntValue narrow(0, 5, 0);
  narrow.ReadProfile(file, "Main", "Spacing");
  EXPECT_EQ(narrow.Get(), 5);

  ByteBoolValue on(true);
  on.WriteProfile(file, "Main", "On");
  ByteBoolValue off;
  off.ReadProfile(file, "Main", "On");
  EXPECT_TRUE(off.Get());
}

}  // namespace
}  // namespace ob
