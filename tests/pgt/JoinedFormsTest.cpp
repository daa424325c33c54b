/*
 * Sends hand-filled settings through the semicolon-joined records and back: ToParamString writes
 * them, a LegacyMap carries them and BuildLegacyModel reads them. The result and the source are
 * then both written as XML and compared as text, so one comparison covers whatever the XML element
 * holds. Two values of the separator that its element leaves out are compared directly at the end.
 * A field added to a joined record needs a value away from its default here, or its loss would go
 * unnoticed.
 */
#include "pgt/LegacyModel.h"
#include "pgt/MenuFileWriter.h"
#include "tests/pgt/PgtTestSupport.h"

#include <functional>

namespace ob {
namespace {

using test::Child;

class JoinedFormsTest : public test::PgtTest {
 protected:
  // Runs a writer on a fresh element in a document of its own and returns that document as text.
  // Both sides of a comparison use the same element name and line break, so the texts differ only
  // where the values do. A writer that returns false fails the test, but the text is still
  // returned.
  static std::string Xml(const std::function<bool(XmlNode)>& write) {
    XmlDocument doc;
    XmlNode element = doc.AppendElement("e");
    EXPECT_TRUE(write(element));
    return doc.SaveToString();
  }
};

// The upgrade writes its records in the joined forms; reading them back must give the records that
// were written, field for field: every value here is away from its default.
TEST_F(JoinedFormsTest, JoinedRecordsReadBackAsWritten) {
  GlobalSettings g;
  // The semicolon also separates the fields, so this name comes back whole only if writing escapes
  // it and reading undoes that.
  g.name.SetValue("a;b c");
  g.type.Set(2);
  g.coor_x = PositionOffsetValue(false, 12);
  g.coor_y = PositionOffsetValue(true, 34);
  g.align.Set(2);
  g.click_show.Set(3);
  g.delay_hide.Set(700);
  g.delay_show_v.Set(123);
  g.delay_show_h.Set(45);
  g.image_path.SetValue("pics/");
  g.hide_select.Set(false);
  g.hide_object.Set(true);
  g.hide_iframe.Set(true);
  g.link_prefix.SetValue("http://x/;y");
  g.encode.Set(true);
  g.stretch_width.Set(true);
  g.width.width.Set(640);
  g.width.unit.Set(1);
  g.script_path.SetValue("js/");
  // Sets bits 0, 5 and 24 to 28, so a reader that kept only the low half of the word would return
  // 0x21.
  g.highlight.word = 0x1F000021u;
  // Semicolon and backslash together check that the escape character is escaped too.
  g.js_path_name = "p;q\\r";
  g.right_to_left.Set(1);
  g.hide_sub.Set(false);
  g.highlight.level.Set(7);
  g.cursor_nolink.SetPath("no.cur");
  g.cursor_link.SetPath("link.cur");
  g.advanced.Set(true);  // the rule for resource paths without a site root sets it on reading

  PopupSettings p;
  p.display.Set(0);
  p.spacing.Set(4);
  p.padding.Set(5);
  p.transparency.Set(20);
  p.corner_x.Set(-3);
  p.corner_y.Set(6);
  p.direction.Set(3);
  p.shadow_type.Set(1);
  p.shadow_size.Set(4);
  p.shadow_color.SetValue("#123456");
  p.effect_show.Set(12);
  p.effect_hide.Set(13);
  p.effect_speed.Set(70);
  p.border_style.Set(4);
  p.border_width.Set(3);
  p.border_synchronize.Set(false);
  p.border_color.SetValue("#010203 #040506 #070809 #0A0B0C");
  p.bg_color.SetValue("#ABCDEF");
  p.bg_transparent.Set(true);
  p.bg_image.SetPath("bg.gif");
  p.bg_tile.Set(1);

  ItemSettings it;
  it.a.text.SetValue("Text;\r\nmore");
  it.general.type.Set(1);
  it.general.align_h.Set(2);
  it.general.align_v.Set(0);
  it.general.tip_text.SetValue("tip;");
  it.a.href.SetValue("page.html?a=1;b=2");
  it.a.target.SetValue("_top");
  it.general.status.SetValue("status\\s");
  it.general.status_default.Set(false);
  it.background.out_color.SetValue("#101010");
  it.background.over_color.SetValue("#202020");
  it.background.out_transparent.Set(true);
  it.background.over_transparent.Set(true);
  it.background.out_image.SetPath("out.gif");
  it.background.over_image.SetPath("over.gif");
  it.background.out_tile.Set(0);
  it.background.over_tile.Set(2);
  it.border.style.Set(3);
  it.border.width.Set(2);
  it.border.out_synchronize.Set(false);
  it.border.over_synchronize.Set(false);
  it.border.out_color.SetValue("#111111 #222222 #333333 #444444");
  it.border.over_color.SetValue("#555555");
  // The out and over pictures get different names, as do width and height different numbers, so
  // swapping a pair shows up in the XML.
  for (ImageSettings* block : {&it.icon, &it.image, &it.arrow}) {
    block->out.SetPath("o.gif");
    block->over.SetPath("v.gif");
    block->width.Set(11);
    block->height.Set(12);
    block->border.Set(2);
  }
  it.font.out_face.SetValue("Arial, sans-serif");
  it.font.over_face.SetValue("Tahoma");
  it.font.out_size.Set("14", 1);
  it.font.over_size.Set("large", 0);
  it.font.out_color.SetValue("#300000");
  it.font.over_color.SetValue("#003000");
  // Each font flag is set in just one of its two entries, so reading the wrong index moves the
  // flag and changes the XML.
  it.font.bold[1].Set(true);
  it.font.italic[0].Set(true);
  it.font.underline[1].Set(true);
  it.font.overline[0].Set(true);
  it.font.line_through[1].Set(true);
  it.general.width.Set(300);
  it.general.height.Set(40);

  SeparatorSettings s;
  s.size = 5;
  s.bg_color.SetValue("#0000FF");
  s.bg_transparent.Set(true);
  s.line_img.out.SetPath("line.gif");
  s.line_img.over.SetPath("line2.gif");
  s.line_img.width.Set(30);
  s.line_img.height.Set(3);
  s.line_img.border.Set(1);

  // The text in front of each record supplies the fields that ToParamString does not write.
  // MenuBody0 starts with 2 because two nodes follow, MenuItem0_0 and MenuItem0_1. A node record
  // has five such fields, so the item text lands at index 5; the second of them is 1 for the item
  // and 0 for the separator.
  LegacyMap parameters = {{"TopMenuBody", "2;" + g.ToParamString()},
                          {"MenuBody0", "2;" + p.ToParamString()},
                          {"MenuItem0_0", "2;1;;;0;" + it.ToParamString()},
                          {"MenuItem0_1", "0;0;;;0;" + s.ToParamString()}};
  LegacyBuildResult out;
  ASSERT_TRUE(BuildLegacyModel({{"Version", "9.0"}}, parameters, "/nonexistent", false, out));

  // The expected root is marked expanded to match the leading 2 of TopMenuBody; WriteGlobalSection
  // takes the root along with the settings.
  MenuNode root;
  root.expanded = true;
  EXPECT_EQ(Xml([&](XmlNode e) { return WriteGlobalSection(e, *out.settings, *out.root, "\n"); }),
            Xml([&](XmlNode e) { return WriteGlobalSection(e, g, root, "\n"); }));
  EXPECT_EQ(Xml([&](XmlNode e) { return WritePopupSetting(e, out.root->popup.get(), "\n"); }),
            Xml([&](XmlNode e) { return WritePopupSetting(e, &p, "\n"); }));

  MenuNode item(MenuNode::kItem);
  *item.item = it;
  // The item record starts with 2, which reads back as an expanded node, so the node built by hand
  // must be expanded as well.
  item.expanded = true;
  // Stops the test if a node is absent, since the lines below use both children without checking.
  ASSERT_EQ(out.root->GetChildCount(), 2);
  EXPECT_EQ(Xml([&](XmlNode e) { return WriteNode(*Child(out.root.get(), 0), e, "\n"); }),
            Xml([&](XmlNode e) { return WriteNode(item, e, "\n"); }));
  MenuNode separator(MenuNode::kSeparator);
  *separator.separator = s;
  EXPECT_EQ(Xml([&](XmlNode e) { return WriteNode(*Child(out.root.get(), 1), e, "\n"); }),
            Xml([&](XmlNode e) { return WriteNode(separator, e, "\n"); }));
  // The parts of the line picture the separator element does not hold.
  const SeparatorSettings& read = *Child(out.root.get(), 1)->separator;
  EXPECT_EQ(read.line_img.over.GetPath(), "line2.gif");
  EXPECT_EQ(read.line_img.border.Get(), 1);
}

}  // namespace
}  // namespace ob
