/*
 * Checks the rules behind number edit boxes without opening a window: parsing and formatting text,
 * the text length for a range, and a model that filters characters, validates whole entries and
 * offers a replacement for a bad one. The model starts in real mode and takes whole numbers once a
 * range is set. The order of calls matters, since SetRange and Accept change what a later Validate
 * or ValueOf returns.
 */
#include "controls/NumberEditRules.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(NumberEditRulesTest, TrimTrailingZeros) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"12.50", "12.5"}, {"100.0", "100"}, {"0.00", "0"}, {"2.05", "2.05"}, {"10", "10"},
               {".5", ".5"},      {"5.", "5."},     {"1.0", "1"},  {"-3.000", "-3"}};
  // Zeros go only from behind a decimal point: "100.0" loses its point too, while "10" and the
  // inner zero of "2.05" stay.
  for (const auto& c : cases) EXPECT_EQ(TrimTrailingZeros(c.in), c.out) << c.in;
  EXPECT_EQ(FormatReal(100.0, 1), "100");
  // 12.25 is exact in binary, so this is a true tie, and it goes to the even digit: 12.2, not
  // 12.3.
  EXPECT_EQ(FormatReal(12.25, 1, false), "12.2");
}

TEST(NumberEditRulesTest, ParsingAndLimits) {
  EXPECT_EQ(ParseRealText("  -1.5e2"), -150.0);
  EXPECT_FALSE(ParseRealText("1.5x"));
  EXPECT_FALSE(ParseRealText(""));
  // An exponent mark without digits spoils the whole text; it is not read as 1.
  EXPECT_FALSE(ParseRealText("1e"));
  EXPECT_EQ(ParseIntegerText(" 42 "), 42);
  EXPECT_FALSE(ParseIntegerText("12a"));
  EXPECT_FALSE(ParseIntegerText("99999999999"));
  // Unlike ParseIntegerText, this stops at the first character that does not fit and gives 0 when
  // there is no number.
  EXPECT_EQ(ReadLeadingInt("  -40px"), -40);
  EXPECT_EQ(ReadLeadingInt("abc"), 0);
  // One more than the digits of the upper bound: 3 + 1 for 100, 1 + 1 for 5, and 3 + 1 for 255,
  // which is also the length of "-255".
  EXPECT_EQ(NumberTextLimit(0, 100), 4);
  EXPECT_EQ(NumberTextLimit(0, 5), 2);
  EXPECT_EQ(NumberTextLimit(-255, 255), 4);
}

// A plain edit's whole number, checked when its dialog closes: what is no number and what lies
// outside the range are refused, each with its own message; the bounds themselves are taken.
TEST(NumberEditRulesTest, IntegerEntriesOfPlainEdits) {
  struct Case {
    const char* text;
    unsigned refusal;
    int value;
  } cases[] = {{"1", 0, 1},          {" 365 ", 0, 365},          {"400", kParseIntegerRange, 400},
               {"0", kParseIntegerRange, 0}, {"-3", kParseIntegerRange, -3}, {"", kParseInteger, 0},
               {"12a", kParseInteger, 0},    {"99999999999", kParseInteger, 0}};
  for (const auto& c : cases) {
    // A number outside 1 to 365 keeps its parsed value beside the refusal. One too large for an
    // int counts as no number and gives 0.
    const IntegerEntry entry = CheckIntegerEntry(c.text, 1, 365);
    EXPECT_EQ(entry.refusal, c.refusal) << c.text;
    EXPECT_EQ(entry.value, c.value) << c.text;
  }
}

TEST(NumberEditRulesTest, IntegerModeChecks) {
  NumberEditModel m;
  // After the bounds come the default value, whether an empty text is allowed, and strictness,
  // which decides whether a refusal is reported.
  m.SetRange(10, 1, 5, false, false);  // bounds in either order
  EXPECT_EQ(m.minimum(), 1);
  EXPECT_EQ(m.maximum(), 10);
  EXPECT_FALSE(m.minusAllowed());
  EXPECT_FALSE(m.AcceptsChar('-'));
  EXPECT_FALSE(m.AcceptsChar('.'));
  EXPECT_TRUE(m.AcceptsChar('7'));

  auto empty = m.Validate("  ");
  EXPECT_FALSE(empty.valid);
  EXPECT_EQ(empty.replacement, "5");
  EXPECT_EQ(empty.reportId, 0u);  // not strict: silent

  m.SetRange(0, 100, 0, false, true);
  auto high = m.Validate("150");
  EXPECT_FALSE(high.valid);
  EXPECT_EQ(high.replacement, "100");
  EXPECT_EQ(high.reportId, kIntegerRangeClosest);
  EXPECT_EQ(high.report, "A number between 0 and 100 is required. Closest value inserted.");

  // Accept stores the last good value. It replaces text that is no number and is what ValueOf
  // falls back on.
  m.Accept("40");
  auto bad = m.Validate("12a");
  EXPECT_EQ(bad.replacement, "40");
  EXPECT_EQ(bad.report, "'12a' is not a valid number.");
  EXPECT_TRUE(m.Validate("100").valid);
  EXPECT_EQ(m.ValueOf("abc"), 40);
  // Empty text and -7 both give 0, here the default as well as the lower bound, and not the
  // accepted 40.
  EXPECT_EQ(m.ValueOf(""), 0);
  EXPECT_EQ(m.ValueOf("-7"), 0);

  NumberEditModel e;
  e.SetRange(-255, 255, 3, true, false);
  EXPECT_TRUE(e.minusAllowed());
  EXPECT_TRUE(e.Validate("").valid);
  // Nothing was accepted yet, so the value is still the default 3, which shows as empty text where
  // empty is allowed.
  EXPECT_EQ(e.Validate("x").replacement, "");  // value equals the default: emptied
}

TEST(NumberEditRulesTest, RealModeUntilARangeIsSet) {
  NumberEditModel m;
  m.setStrict(true);
  EXPECT_EQ(m.mode(), NumberEditModel::Mode::Real);
  EXPECT_TRUE(m.AcceptsChar('.'));
  auto high = m.Validate("150");
  // Limits of 0 and 100 hold even before any SetRange call.
  EXPECT_EQ(high.replacement, "100");
  EXPECT_EQ(high.reportId, kRealRangeClosest);
  EXPECT_EQ(high.report, "A number between 0 and 100 is required. Closest value inserted.");
  EXPECT_TRUE(m.Validate("100.0").valid);
  m.Accept("12.5");
  EXPECT_EQ(m.Validate("oops").replacement, "12.5");
  // Empty text gives 0, although 12.5 was accepted and still replaces "oops".
  EXPECT_EQ(m.Validate("").replacement, "0");
}

}  // namespace
}  // namespace ob
