/*
 * Checks the record behind one menu item: defaults, clamping, the script strings made from its
 * texts, the copying of style groups and the joined text. The item's own data sits in the part
 * called a, and the look sits in a style block that several records may share. WithSharedStyle
 * sets up such sharing, while copying or assigning a record ends it for the written one. The
 * script string tests go through IsClosedScriptString, which reads a result the way a script
 * parser would and reports whether the string ends just at its last character.
 */
#include "model/ItemSettings.h"

#include "tests/model/ModelTestSupport.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(ItemSettings, NewRecordHasTheDefaults) {
  ItemSettings s;
  EXPECT_EQ(s.a.text.Value(), "Menu Item 1");
  EXPECT_EQ(s.general.type.Get(), 0);
  EXPECT_EQ(s.general.align_h.Get(), 0);
  EXPECT_EQ(s.general.align_v.Get(), 1);
  EXPECT_EQ(s.a.target.Value(), "_self");
  EXPECT_TRUE(s.general.status_default.Get());
  EXPECT_EQ(s.background.out_color.Value(), "#E6EFF9");
  EXPECT_EQ(s.background.over_color.Value(), "#FFD602");
  EXPECT_EQ(s.border.style.Get(), 1);
  EXPECT_EQ(s.border.width.Get(), 1);
  EXPECT_EQ(s.border.out_color.Value(), "#E6EFF9");
  EXPECT_EQ(s.border.over_color.Value(), "#000000");
  EXPECT_TRUE(s.border.out_synchronize.Get() && s.border.over_synchronize.Get());
  EXPECT_EQ(s.background.out_tile.Get(), 3);
  EXPECT_EQ(s.background.over_tile.Get(), 3);
  for (const ImageSettings* b : {&s.icon, &s.image, &s.arrow}) {
    EXPECT_TRUE(b->out.GetPath().empty() && b->over.GetPath().empty());
    EXPECT_EQ(b->width.Get(), -1);
  }
  EXPECT_TRUE(s.background.out_image.GetPath().empty());
  EXPECT_EQ(s.general.width.Get(), 0);
  EXPECT_EQ(s.general.height.Get(), 0);
}

TEST(ItemSettings, ValuesClampWhenRead) {
  ItemSettings s;
  s.general.type.FromText("7");
  EXPECT_EQ(s.general.type.Get(), 2);
  s.general.width.FromText("5000");
  EXPECT_EQ(s.general.width.Get(), 1024);
  s.general.width.FromText("-3");
  EXPECT_EQ(s.general.width.Get(), 0);
  s.general.align_v.FromLegacy("BOTTOM");
  EXPECT_EQ(s.general.align_v.Get(), 2);
  // An unknown word leaves the value alone, so the 2 from BOTTOM is still there.
  s.general.align_v.FromLegacy("somewhere");
  EXPECT_EQ(s.general.align_v.Get(), 2);

  struct Case {
    const char *first, *second;
    int type;
  } types[] = {{"1", "1", 2}, {"0", "0", 1}, {"0", "5", 0}, {"", "", 1}};
  // A first text of 1 gives type 2. With a first text of 0 the second decides: 0 gives type 1 and
  // 5 gives type 0. Empty texts act like zeros.
  for (const Case& c : types) {
    ItemTypeValue t;
    t.FromLegacy(c.first, c.second);
    EXPECT_EQ(t.Get(), c.type) << c.first << "," << c.second;
  }
}

// A double-quoted script string whose only unescaped quote is its last character, with no line
// end and no end of the script element inside.
bool IsClosedScriptString(const std::string& s) {
  // The length test comes first because front and back need a character, and because a lone quote
  // would otherwise pass as both the opening and the closing one.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  // These are looked for in the whole text, escaped or not: an HTML parser ends the script element
  // at the closing tag without regard to script strings, and older script engines treat U+2028 as
  // a line end.
  if (s.find("</") != std::string::npos || s.find("\xE2\x80\xA8") != std::string::npos) return false;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' || c == '\r' || c == '\n') return false;
    if (c == '\\') {
      if (i + 2 >= s.size()) return false;  // it would escape the closing quote
      const char next = s[i + 1];
      // Escapes that read further characters are only the ones written for U+2028 and U+2029.
      if (next == 'x' || (next >= '0' && next <= '9')) return false;
      if (next == 'u' && s.compare(i + 2, 4, "2028") != 0 && s.compare(i + 2, 4, "2029") != 0) return false;
      // Skips the escaped character so that backslashes are read in pairs. In \\" the second
      // backslash is used up by the first, which leaves the quote bare, and the next round rejects
      // it.
      ++i;
    }
  }
  return true;
}

TEST(ItemSettings, ParameterFormsOfTheTexts) {
  EscapedTextValue text("a\\b\r\nc'\"\rd");
  EXPECT_EQ(text.ToParam(1, 0), "\"a\\\\b\\r\\nc\\'\\\"\\rd\"");
  // The second argument selects whether the text is written at all: 0 and 1 write it, 2 and 7 give
  // an empty string.
  EXPECT_EQ(text.ToParam(1, 2), "\"\"");
  EXPECT_EQ(text.ToParam(0, 7), "\"\"");
  EXPECT_EQ(text.ToParam(1, 1), "\"a\\\\b\\r\\nc\\'\\\"\\rd\"");
  // Without the encode switch the string still cannot be broken out of.
  EscapedTextValue html("<b>x</b>\"");
  EXPECT_EQ(html.ToParam(0, 0), "\"<b>x<\\/b>\\\"\"");

  ItemLinkValue link;
  // The javascript: prefix is recognised in any case and after leading blanks. Such a link is
  // code, so its backslashes are doubled to reach the script engine unchanged.
  link.SetValue("  JavaScript:alert('a\\b')");
  EXPECT_EQ(link.ToParam(1), "\"  JavaScript:alert(\\'a\\\\b\\')\"");
  // In an ordinary link a backslash inside the path stays single, but one at the end is doubled,
  // since it would otherwise escape the closing quote.
  link.SetValue("dir\\page.htm");
  EXPECT_EQ(link.ToParam(1), "\"dir\\page.htm\"");
  link.SetValue("dir\\");
  EXPECT_EQ(link.ToParam(1), "\"dir\\\\\"");
  link.SetValue("a.htm?x=\"1\"");
  EXPECT_EQ(link.ToParam(0), "\"a.htm?x=\\\"1\\\"\"");
  // Whatever backslashes a link holds, its string ends at its closing quote and nowhere before.
  for (const char* typed : {"a\\\\\"+alert(1)+\"", "a\\\\\\\"x", "a\\\\", "a\\1", "\\\\'x", "a\\\xE2\x80\xA8" "b", "x\\</script>"}) {
    link.SetValue(typed);
    for (int encode : {0, 1}) {
      const std::string param = link.ToParam(encode);
      EXPECT_TRUE(IsClosedScriptString(param)) << typed << " -> " << param;
    }
  }

  QuotedTextValue status("hi\"");
  // With true as second argument the typed status text is left out.
  EXPECT_EQ(status.ToParam(1, true), "\"\"");
  EXPECT_EQ(status.ToParam(1, false), "\"hi\\\"\"");
}

TEST(ItemSettings, CopyStyleCopiesOnlyTheChosenGroups) {
  ItemSettings from, to;
  from.a.text.SetValue("source");
  from.a.href.SetValue("x.htm");
  from.general.type.Set(1);
  from.general.align_h.Set(2);
  from.font.out_face.SetValue("Arial");
  from.background.out_color.SetValue("red");
  from.background.out_image_left.SetPath("/l.gif");
  from.border.style.Set(3);
  from.icon.out.SetPath("/icon.gif");
  from.image.out.SetPath("/image.gif");
  from.arrow.out.SetPath("/arrow.gif");
  from.general.width.Set(120);
  from.general.height.Set(30);

  // 30 is 2 + 4 + 8 + 16. These bits bring over alignment, font, background, border and icon, but
  // not image, arrow or size.
  to.CopyStyle(from, 30);
  EXPECT_EQ(to.general.align_h.Get(), 2);
  EXPECT_EQ(to.font.out_face.Value(), "Arial");
  EXPECT_EQ(to.background.out_color.Value(), "red");
  EXPECT_EQ(to.background.out_image_left.GetPath(), "/l.gif");
  EXPECT_EQ(to.border.style.Get(), 3);
  EXPECT_EQ(to.icon.out.GetPath(), "/icon.gif");
  EXPECT_TRUE(to.image.out.GetPath().empty());
  EXPECT_TRUE(to.arrow.out.GetPath().empty());
  EXPECT_EQ(to.general.width.Get(), 0);
  EXPECT_EQ(to.general.height.Get(), 0);

  // Even with the eight low bits set, the text, the link and the item type stay those of the
  // target, because they are not style.
  to.CopyStyle(from, 255);
  EXPECT_EQ(to.image.out.GetPath(), "/image.gif");
  EXPECT_EQ(to.arrow.out.GetPath(), "/arrow.gif");
  EXPECT_EQ(to.general.width.Get(), 120);
  EXPECT_EQ(to.a.text.Value(), "Menu Item 1");
  EXPECT_TRUE(to.a.href.Value().empty());
  EXPECT_EQ(to.general.type.Get(), 0);
}

TEST(ItemSettings, DefaultArrowTakesThePictureSize) {
  test::TestAppContext ctx;
  // A fresh folder without pictures makes the first call find no file. It has to be set before
  // SetDefaultArrow builds its path from it.
  ctx.installFolder = (test::FreshDir("model-arrow") / "install").string();
  ImageSettings block;
  ItemSettings::SetDefaultArrow(block);
  EXPECT_EQ(block.out.GetPath(), ctx.installFolder + "/Resource/arrow_r.gif");
  EXPECT_EQ(block.over.GetPath(), block.out.GetPath());
  EXPECT_EQ(block.width.Get(), -1);  // no picture there: size unchanged
  test::WriteGif(ctx.installFolder + "/Resource/arrow_r.gif", 7, 9);
  // The path is the same as before, so the size must be read from the file again; remembering the
  // earlier miss would leave the width at -1.
  ItemSettings::SetDefaultArrow(block);
  EXPECT_EQ(block.width.Get(), 7);
  EXPECT_EQ(block.height.Get(), 9);
}

TEST(ItemSettings, JoinedFormLinesUpWithTheRecordFields) {
  ItemSettings s;
  const std::string joined = s.ToParamString();
  std::vector<std::string> fields;
  std::size_t pos = 0;
  while (true) {
    std::size_t semi = joined.find(';', pos);
    fields.push_back(joined.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos));
    // The last field has no semicolon after it, so it is stored before the loop ends. An empty
    // field between two semicolons is kept, which holds the later positions in place.
    if (semi == std::string::npos) break;
    pos = semi + 1;
  }
  // Record fields 5 to 68.
  ASSERT_EQ(fields.size(), 64u);
  EXPECT_EQ(fields[0], "Menu Item 1");
  EXPECT_EQ(fields[6], "_self");
  // Index is record field minus 5, so field 49 is found at 44.
  EXPECT_EQ(fields[49 - 5], "Verdana");
  EXPECT_EQ(fields[67 - 5], "0");
}

// A record that shares its style block never lets a write reach the other records: a copy and an
// assignment give the written record a block of its own.
TEST(ItemSettings, SharedStyleBlocksAreNeverWrittenThroughACopyOrAnAssignment) {
  ItemSettings source;
  source.font.out_face.SetValue("Verdana");
  source.general.width.Set(80);
  ItemSettings::A own;
  own.text.SetValue("own text");
  auto shared = ItemSettings::WithSharedStyle(own, source);
  EXPECT_TRUE(shared->SameStyleBlock(source));
  // Sharing is seen from both sides: the source also reports it while another record holds its
  // block.
  EXPECT_TRUE(source.SharesStyle());
  EXPECT_EQ(shared->a.text.Value(), "own text");
  EXPECT_EQ(source.a.text.Value(), "Menu Item 1");
  EXPECT_EQ(shared->font.out_face.Value(), "Verdana");

  ItemSettings copy = *shared;
  EXPECT_FALSE(copy.SameStyleBlock(source));
  copy.general.width.Set(5);
  EXPECT_EQ(source.general.width.Get(), 80);

  ItemSettings other;
  other.a.text.SetValue("assigned");
  other.general.width.Set(7);
  *shared = other;
  EXPECT_FALSE(shared->SameStyleBlock(source));
  // The copy got its own block earlier and the assignment released the shared one, so the source
  // is now the sole holder.
  EXPECT_FALSE(source.SharesStyle());
  EXPECT_EQ(shared->general.width.Get(), 7);
  EXPECT_EQ(shared->a.text.Value(), "assigned");
  EXPECT_EQ(source.general.width.Get(), 80);
  shared->font.out_face.SetValue("Arial");
  EXPECT_EQ(source.font.out_face.Value(), "Verdana");
}

}  // namespace
}  // namespace ob
