/*
 * Fixes the text forms used in files and scripts: the attribute form with counted blanks, the
 * older backslash form, the joined form and the script string, along with the reading of numbers.
 * Encoders and decoders are tested as pairs where both exist, because text written by one must
 * come back unchanged through the other.
 */
#include "model/ValueText.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(ValueText, AttributeFormEncodesEdgeBlanksAndLineBreaks) {
  // Runs of blanks at the edges are replaced by a count, with the underscore marking where the
  // real text begins or ends. Text of blanks alone is written as a leading run followed by
  // nothing.
  struct Case {
    std::string plain, encoded;
  } cases[] = {
      {"", ""},
      {"  ab", "&nbsp; 2_ab"},
      {"ab   ", "ab_&nbsp; 3"},
      {"   ", "&nbsp; 3_"},
      {"a\r\nb", "a\\r\\nb"},
      {" a b ", "&nbsp; 1_a b_&nbsp; 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeValueText(c.plain), c.encoded) << c.plain;
    EXPECT_EQ(DecodeValueText(c.encoded), c.plain) << c.encoded;
  }
  EXPECT_EQ(DecodeValueText("&NBSP; 2_x"), "  x");
  // Tabs and lone line breaks at the edges come back as blanks.
  EXPECT_EQ(DecodeValueText(EncodeValueText("\tx\n")), " x ");
}

TEST(ValueText, DecodingNeverExpandsHugeOrMissingRuns) {
  // A count out of reason leaves the text as it stands, so a damaged file cannot ask for a huge
  // string.
  EXPECT_EQ(DecodeValueText("&nbsp; 999999999999_x"), "&nbsp; 999999999999_x");
  // Without an underscore nothing came from the encoder.
  EXPECT_EQ(DecodeValueText("&nbsp; 5"), "&nbsp; 5");
  EXPECT_EQ(DecodeValueText("&nbsp; 0_x"), "&nbsp; 0_x");
}

TEST(ValueText, LegacyEscapeRoundTripsAndScansOnce) {
  const std::string text = "a;b\\c\r\nd";
  // The semicolon separates fields in the older form, so it is stored as \s. The flag gives the
  // direction: false escapes and true restores.
  EXPECT_EQ(EscapeText(text, false), "a\\sb\\\\c\\r\\nd");
  EXPECT_EQ(EscapeText(EscapeText(text, false), true), text);
  EXPECT_EQ(EscapeText("", false), "");
  EXPECT_EQ(EscapeText("", true), "");
  // The scan resumes after the backslash it produced.
  EXPECT_EQ(UnescapeLegacyText("\\\\n"), "\\n");
  // Pairs of no meaning, capitals and a trailing backslash stay.
  EXPECT_EQ(UnescapeLegacyText("\\q\\S\\N\\"), "\\q\\S\\N\\");
  // Doubling the backslash keeps a literal \s from being read back as a semicolon.
  EXPECT_EQ(EscapeLegacyText("\\s"), "\\\\s");
  EXPECT_EQ(UnescapeLegacyText("\\\\s"), "\\s");
}

TEST(ValueText, JoinedFormOfOldestFiles) {
  EXPECT_EQ(UnjoinText("a~@^`b|_#`c"), "a;b\r\nc");
}

TEST(ValueText, ScriptEscapeAlwaysGivesAClosedString) {
  EXPECT_EQ(EscapeScriptText("a\\b\r\n'\"", true), "a\\\\b\\r\\n\\'\\\"");
  // These hold for both flags: a closing tag would end the script block, and a bare quote or final
  // backslash would break the string. The bytes E2 80 A8 are U+2028, which older script engines
  // treat as a line end.
  for (bool flag : {false, true}) {
    EXPECT_EQ(EscapeScriptText("</script>", flag), "<\\/script>");
    EXPECT_EQ(EscapeScriptText("x\"y\\", flag), "x\\\"y\\\\");
    EXPECT_EQ(EscapeScriptText("a\xE2\x80\xA8z", flag), "a\\u2028z");
  }
  EXPECT_EQ(QuoteText("a"), "\"a\"");
}

TEST(ValueText, DecimalReadingAndNumericSizes) {
  EXPECT_EQ(ReadDecimal("  -12abc"), -12);
  EXPECT_EQ(ReadDecimal("x12"), 0);
  EXPECT_EQ(ReadDecimal("+7"), 7);
  // Overflow stops at the largest 32-bit value instead of wrapping.
  EXPECT_EQ(ReadInt("99999999999999999999"), INT32_MAX);
  for (const char* yes : {"8", "8.5", "-3", ".5", "5."}) EXPECT_TRUE(IsNumericText(yes)) << yes;
  for (const char* no : {"", ".", "-", "1.2.3", "8pt", "--1"}) EXPECT_FALSE(IsNumericText(no)) << no;
}

}  // namespace
}  // namespace ob
