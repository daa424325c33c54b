#include "platform/Encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace ob {
namespace {

// "café €5 😀" : Latin-1 range, a Windows-1252 high character and one outside the BMP.
const std::string kMixed = "caf\xC3\xA9 \xE2\x82\xAC" "5 \xF0\x9F\x98\x80";

TEST(EncodingTest, Utf8ValidityRejectsMalformedForms) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain", true},
      {kMixed, true},
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong, three bytes
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\x80", false},              // lone continuation
      {"a\xE9z", false},            // Windows-1252 e-acute
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(EncodingTest, Cp1252RoundTripsEveryByte) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  bool lost = false;
  EXPECT_EQ(Utf8ToCp1252(utf8, Unrepresentable::Report, &lost), all);
  EXPECT_FALSE(lost);
  EXPECT_EQ(Cp1252ToUtf8("\x80\x93\xE9"), "\xE2\x82\xAC\xE2\x80\x9C\xC3\xA9");
}

TEST(EncodingTest, UnrepresentableCharactersAreEscapedOrReported) {
  bool lost = false;
  EXPECT_EQ(Utf8ToCp1252(kMixed, Unrepresentable::HtmlReference, &lost), "caf\xE9 \x80" "5 &#128512;");
  EXPECT_FALSE(lost);
  EXPECT_EQ(Utf8ToCp1252(kMixed, Unrepresentable::ScriptEscape, &lost),
            "caf\xE9 \x80" "5 \\uD83D\\uDE00");
  EXPECT_FALSE(lost);
  EXPECT_EQ(Utf8ToCp1252("\xE2\x84\xA6", Unrepresentable::ScriptEscape), "\\u2126");  // Ohm sign
  EXPECT_EQ(Utf8ToCp1252(kMixed, Unrepresentable::Report, &lost), "caf\xE9 \x80" "5 ?");
  EXPECT_TRUE(lost);
}

TEST(EncodingTest, StrayLegacyBytesInUtf8TextSurvive) {
  // An internal text that picked up a Windows-1252 byte keeps it through every conversion.
  const std::string text = "a\xE9z";
  bool lost = false;
  EXPECT_EQ(Utf8ToCp1252(text, Unrepresentable::Report, &lost), text);
  EXPECT_FALSE(lost);
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), "a\xC3\xA9z");
  EXPECT_EQ(LegacyToUtf8(text), "a\xC3\xA9z");
  EXPECT_EQ(LegacyToUtf8("d\xC3\xA9j\xC3\xA0"), "d\xC3\xA9j\xC3\xA0");
}

TEST(EncodingTest, TextThatIsNotTheUtf8ItSaysIsReadAsWhatItPlainlyIs) {
  struct Case {
    std::string bytes;
    Utf8Repair repair;
    std::string text;
    std::size_t replaced;
  } cases[] = {
      {kMixed, Utf8Repair::None, kMixed, 0},
      {"caf\xE9 \x80" "5", Utf8Repair::ReadAsCp1252, "caf\xC3\xA9 \xE2\x82\xAC" "5", 0},
      // A well-formed sequence beside the stray byte: UTF-8 after all, with one byte that is not.
      {"caf\xC3\xA9 \xE9", Utf8Repair::Replaced, "caf\xC3\xA9 \xEF\xBF\xBD", 1},
      // A byte Windows-1252 gives no character: not that either.
      {"a\x81\xE9", Utf8Repair::Replaced, "a\xEF\xBF\xBD\xEF\xBF\xBD", 2},
  };
  for (const Case& c : cases) {
    Utf8Repair repair = Utf8Repair::None;
    std::size_t replaced = 99;
    EXPECT_EQ(RepairUtf8(c.bytes, repair, &replaced), c.text) << c.bytes;
    EXPECT_EQ(repair, c.repair) << c.bytes;
    EXPECT_EQ(replaced, c.replaced) << c.bytes;
  }
}

TEST(EncodingTest, Utf16RoundTripsWithAndWithoutMark) {
  for (TextEncoding enc : {TextEncoding::Utf16LE, TextEncoding::Utf16BE, TextEncoding::Utf8}) {
    for (bool bom : {true, false}) {
      const std::string bytes = EncodeText(kMixed, enc, bom);
      const DetectedEncoding d = DetectEncoding(bytes);
      EXPECT_EQ(d.encoding, enc) << static_cast<int>(enc) << bom;
      EXPECT_EQ(d.bomLength, bom ? ByteOrderMark(enc).size() : 0u);
      bool lost = false;
      EXPECT_EQ(DecodeText(bytes, d, &lost), kMixed);
      EXPECT_FALSE(lost);
    }
  }
  EXPECT_EQ(EncodeText("ab", TextEncoding::Utf16BE, true), std::string("\xFE\xFF\0a\0b", 6));
  EXPECT_EQ(EncodeText("ab", TextEncoding::Utf16LE, true), std::string("\xFF\xFE" "a\0b\0", 6));
}

TEST(EncodingTest, BrokenUtf16IsReportedNotDropped) {
  bool lost = false;
  // Unpaired high surrogate, then 'A', then an odd trailing byte.
  const std::string bytes("\x00\xD8\x41\x00\x42", 5);
  EXPECT_EQ(DecodeText(bytes, {TextEncoding::Utf16LE, 0}, &lost), "\xEF\xBF\xBD" "A\xEF\xBF\xBD");
  EXPECT_TRUE(lost);
  lost = false;
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" "a\xFF" "b", &lost), "a\xEF\xBF\xBD" "b");
  EXPECT_TRUE(lost);
}

TEST(EncodingTest, DetectsLegacyAndUtf8FilesWithoutMark) {
  EXPECT_EQ(DetectEncoding("caf\xE9").encoding, TextEncoding::Ansi);
  EXPECT_EQ(DetectEncoding("caf\xC3\xA9").encoding, TextEncoding::Utf8);
  EXPECT_EQ(DetectEncoding("").encoding, TextEncoding::Utf8);
  EXPECT_EQ(DecodeText("caf\xE9"), "caf\xC3\xA9");
  // A UTF-8 mark cut short is no mark.
  EXPECT_EQ(DetectEncoding("\xEF\xBB" "A").encoding, TextEncoding::Ansi);
}

TEST(EncodingTest, PageCharsetDeclarationDecides) {
  EXPECT_EQ(DeclaredCharset("<html><META http-equiv=\"Content-Type\" content=\"text/html; "
                            "charset=UTF-8\"></head>"),
            "utf-8");
  EXPECT_EQ(DeclaredCharset("<meta charset='windows-1252'>"), "windows-1252");
  EXPECT_EQ(DeclaredCharset("<meta name=x><p>charset=utf-8</p>"), "");
  // Declared Western page that happens to be valid UTF-8 still is read as Windows-1252.
  const std::string western = "<meta charset=iso-8859-1><p>\xC3\xA9</p>";
  EXPECT_EQ(DetectPageEncoding(western).encoding, TextEncoding::Ansi);
  const std::string utf8 = "<meta charset=utf-8><p>caf\xE9</p>";
  EXPECT_EQ(DetectPageEncoding(utf8).encoding, TextEncoding::Utf8);
  EXPECT_EQ(DetectPageEncoding("<p>caf\xE9</p>").encoding, TextEncoding::Ansi);
  EXPECT_EQ(DetectPageEncoding("\xEF\xBB\xBF<meta charset=windows-1252>").encoding, TextEncoding::Utf8);
}

TEST(EncodingTest, WritingBackInAnsiEscapesForTheBrowser) {
  // A page read as Windows-1252 and written back keeps every character the user typed later.
  const std::string page = "<p>caf\xE9 \xE2\x86\x92 ok</p>";  // arrow is not in Windows-1252
  const std::string decoded = DecodeText(page, {TextEncoding::Ansi, 0});
  bool lost = false;
  const std::string utf8 = Cp1252ToUtf8(page);
  EXPECT_EQ(decoded, utf8);
  const std::string out = EncodeText("<p>\xE2\x86\x92</p>", TextEncoding::Ansi, true,
                                     Unrepresentable::HtmlReference, &lost);
  EXPECT_EQ(out, "<p>&#8594;</p>");
  EXPECT_FALSE(lost);
}

}  // namespace
}  // namespace ob
