/*
 * Checks the font block of a menu item, which holds one set of values for the normal state (index
 * 0, "out_") and one for the pointer-over state (index 1, "over_"). Values come in from XML
 * attributes, from texts or through setters, and are held to the range of their unit on the way.
 * They leave as XML attributes, as a CSS font text inside a script string, or as one joined
 * parameter text. MapAttributes stands in for the XML element and records the order of the writes.
 */
#include "model/FontSettings.h"

#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ob {
namespace {

using test::MapAttributes;

TEST(FontSettings, NewBlockWritesTheDefaults) {
  FontSettings font;
  MapAttributes out;
  ASSERT_TRUE(font.WriteXml(out));
  EXPECT_EQ(out.order, (std::vector<std::string>{"out_face", "out_color", "out_size", "out_size_unit", "out_decoration",
                                                 "over_face", "over_color", "over_size", "over_size_unit",
                                                 "over_decoration"}));
  for (const char* state : {"out_", "over_"}) {
    const std::string p = state;
    EXPECT_EQ(out.values[p + "face"], "Verdana");
    EXPECT_EQ(out.values[p + "size"], "8");
    EXPECT_EQ(out.values[p + "size_unit"], "0");
    EXPECT_EQ(out.values[p + "color"], "#000000");
    EXPECT_EQ(out.values[p + "decoration"], "0");
  }
}

TEST(FontSettings, SizesStayInsideTheirUnit) {
  struct Case {
    std::string size;
    int unit;
    const char* stored;
    const char* param;
  } cases[] = {
      {"200", 0, "144", "144pt"}, {"200", 8, "200", "200%"},  {"-5", 0, "0", "0pt"},
      {"8.5", 0, "8.5", "8.5pt"}, {"large", 1, "large", "large"}, {"3", 2, "2", "2in"},
      {"LARGE", 1, "LARGE", "LARGE"}, {"12px;x", 1, "12px;x", ""},
      {std::string(400, '9'), 7, "24", "24ex"},
  };
  // The limit depends on the unit: 200 is cut to 144 in points but stays 200 in percent. A text
  // that is no number is kept as typed, yet reaches the script only if it is a size keyword, so
  // "12px;x" gives an empty parameter.
  for (const Case& c : cases) {
    FontSizeValue v;
    v.Set(c.size, c.unit);
    EXPECT_EQ(v.Value(), c.stored) << c.size;
    EXPECT_EQ(v.ToParam(), c.param) << c.size;
  }
  FontSizeValue v;
  v.FromText("20", "99");
  EXPECT_EQ(v.GetUnit(), 8);
  // A joined text without a unit resets the unit to 0, so the limit of 144 points applies again
  // and not the one of unit 8.
  v.FromJoinedText("300");
  EXPECT_EQ(v.GetUnit(), 0);
  EXPECT_EQ(v.Value(), "144");
}

TEST(FontSettings, DecorationNumbers) {
  FontSettings font;
  std::string all = "31";
  font.DecorationFromXml(&all, 1);
  EXPECT_TRUE(font.bold[1].Get() && font.italic[1].Get() && font.underline[1].Get() && font.overline[1].Get() &&
              font.line_through[1].Get());
  EXPECT_EQ(font.DecorationToXml(1), "31");
  // The script number leaves out the two low bits, bold and italic, which CssFont writes as words:
  // 31 becomes 7 and 8 becomes 2.
  EXPECT_EQ(font.ScriptDecoration(1), "7");
  EXPECT_EQ(font.DecorationToXml(0), "0");
  // 32 lies above the five known bits, so it clears all five flags.
  std::string none = "32";
  font.DecorationFromXml(&none, 1);
  EXPECT_EQ(font.DecorationToXml(1), "0");
  font.DecorationFromXml(nullptr, 1);
  std::string lineThrough = "8";
  font.DecorationFromXml(&lineThrough, 0);
  EXPECT_EQ(font.ScriptDecoration(0), "2");
}

TEST(FontSettings, CssFontText) {
  FontSettings font;
  EXPECT_EQ(font.CssFont(0), "\"8pt Verdana\"");
  // A single face is written bare. In a list the names are trimmed, stripped of their own quotes
  // and quoted anew, and empty entries are dropped.
  font.out_face.SetValue(" Arial , 'Times New Roman' ,, Verdana");
  EXPECT_EQ(font.CssFont(0), "\"8pt 'Arial','Times New Roman','Verdana'\"");
  // A list that starts with a comma still joins its names with single commas.
  font.out_face.SetValue(",Arial,Verdana");
  EXPECT_EQ(font.CssFont(0), "\"8pt 'Arial','Verdana'\"");
  // Generic families are keywords only unquoted (in any case, even when typed with quotes); a
  // named family that merely begins like one stays a name.
  for (const auto& [faces, css] : std::vector<std::pair<std::string, std::string>>{
           {"Verdana, Arial, sans-serif", "'Verdana','Arial',sans-serif"},
           {"Times New Roman, Times, SERIF", "'Times New Roman','Times',SERIF"},
           {"'monospace', Courier", "monospace,'Courier'"},
           {"Comic Sans MS, cursive, fantasy, system-ui", "'Comic Sans MS',cursive,fantasy,system-ui"},
           {"sans-serif pro, serif-ish", "'sans-serif pro','serif-ish'"}}) {
    font.out_face.SetValue(faces);
    EXPECT_EQ(font.CssFont(0), "\"8pt " + css + "\"") << faces;
  }
  font.over_size.SetNumber(10, 1);
  font.bold[1].Set(true);
  font.italic[1].Set(true);
  // CSS wants style and weight before the size, and the family last.
  EXPECT_EQ(font.CssFont(1), "\"italic bold 10px Verdana\"");
  font.over_face.SetValue("x\\</script>");
  EXPECT_EQ(font.CssFont(1), "\"italic bold 10px x\\\\<\\/script>\"");
}

TEST(FontSettings, ReadingLeavesMissingAttributes) {
  FontSettings font;
  MapAttributes in;
  in.values = {{"over_size", "20"}, {"out_decoration", "3"}, {"over_color", "red"}};
  // Unit 1 is set beforehand because the input has a size but no unit; the new size must not reset
  // it.
  font.over_size.Set("12", 1);
  font.ReadXml(in);
  EXPECT_EQ(font.over_size.Value(), "20");
  EXPECT_EQ(font.over_size.GetUnit(), 1);
  EXPECT_TRUE(font.bold[0].Get());
  EXPECT_TRUE(font.italic[0].Get());
  EXPECT_EQ(font.over_color.Value(), "red");
  EXPECT_EQ(font.out_face.Value(), "Verdana");
}

TEST(FontSettings, JoinedForm) {
  FontSettings font;
  font.out_face.SetValue("a;b");
  font.underline[1].Set(true);
  // Values come in out/over pairs, so the single 1 is the second half of the underline pair. The
  // semicolon in the face is written as \s to keep the field count right.
  EXPECT_EQ(font.ToParamString(),
            "a\\sb;Verdana;8;8;0;0;0 ~#000000;0 ~#000000;0;0;0;0;0;1;0;0;0;0");
}

}  // namespace
}  // namespace ob
