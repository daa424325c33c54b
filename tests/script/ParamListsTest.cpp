/*
 * Checks, position by position, the argument lists that the script builders make for the menu,
 * popup and item calls. A test changes settings of the fixture's document, calls a builder and
 * compares single entries or joined slices, where text arguments carry their own quotes. Settings
 * stay in force until the same test changes them, so an expectation often rests on values set well
 * above it and the order of the blocks matters. The last two tests follow decoration pictures
 * through tinting, with files on disk.
 */
#include "script/ScriptGenerator.h"

#include "script/DecorationTint.h"
#include "tests/script/ScriptFixture.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <fstream>

namespace ob {
namespace {

class ParamListsTest : public test::ScriptFixture {
 protected:
  std::string Popup(const MenuNode& node, int type = kPublishedPage) {
    ParamList list;
    BuildPopupParams(*doc, list, node, type);
    return list.Join();
  }
  std::string Menu(int type = kPublishedPage) { return BuildGlobalParams(*doc, type).Join(); }
  std::string Arg(const ParamList& list, std::size_t i) { return i < list.size() ? list[i] : "<none>"; }
};

TEST_F(ParamListsTest, MenuCallPositions) {
  // Width: a vertical bar never has one; a horizontal one when stretched or a Tab menu.
  G().stretch_width.Set(true);
  G().width.width.Set(80);
  // The popup's display is still at its default here, which counts as vertical, so the stretched
  // width of 80 is dropped.
  EXPECT_EQ(BuildGlobalParams(*doc, kPublishedPage)[16], "\"\"");
  Root()->popup->display.Set(0);
  EXPECT_EQ(BuildGlobalParams(*doc, kPublishedPage)[16], "\"80%\"");
  G().stretch_width.Set(false);
  EXPECT_EQ(BuildGlobalParams(*doc, kPublishedPage)[16], "\"\"");
  G().type.Set(kMenuTab);
  // Unit 1 writes the bare number, where the default unit gave 80%. Stretching is off by now, so
  // it is the Tab type that lets the width through.
  G().width.unit.Set(1);
  G().tab_highlight.level.Set(7);
  ParamList list = BuildGlobalParams(*doc, kPublishedPage);
  EXPECT_EQ(list[16], "\"80\"");
  // Highlighting: the whole word when its first bit is on, else 0; a Tab menu reads its own.
  EXPECT_EQ(list[17], std::to_string(kDefaultTabHighlight));
  EXPECT_EQ(list[20], "7");
  G().type.Set(kMenuFloat);
  G().coor_x.offset = 15;
  G().coor_y.relative = false;
  G().coor_y.offset = 40;
  list = BuildGlobalParams(*doc, kPublishedPage);
  EXPECT_EQ(list[17], "0");
  EXPECT_EQ(list[5], "\"qvgcl()+15\"");
  EXPECT_EQ(list[6], "\"40\"");
  // Cursors: a cursor file in the path form, a name in quotes, the defaults when empty.
  G().cursor_link.SetPath("/home/u/cur/my hand.cur");
  G().cursor_nolink.SetPath("crosshair");
  list = BuildGlobalParams(*doc, kPublishedPage);
  // Position 21 takes cursor_nolink and 22 cursor_link. The file is written as a bare,
  // percent-encoded name on a published page and as a full file URL in the preview.
  EXPECT_EQ(list[21], "\"crosshair\"");
  EXPECT_EQ(list[22], "\"my%20hand.cur\"");
  EXPECT_EQ(BuildGlobalParams(*doc, kPreview)[22], "\"file:///home/u/cur/my%20hand.cur\"");
  G().cursor_link.SetPath("");
  G().cursor_nolink.SetPath("");
  list = BuildGlobalParams(*doc, kPublishedPage);
  EXPECT_EQ(list[21], "\"default\"");
  EXPECT_EQ(list[22], "\"hand\"");
  EXPECT_EQ(list.size(), 26u);
}

TEST_F(ParamListsTest, PopupGatesAndOverrides) {
  PopupSettings& p = *Root()->popup;
  p.shadow_type.Set(2);
  p.shadow_size.Set(0);
  p.transparency.Set(30);
  p.border_style.Set(0);
  p.border_width.Set(4);
  ParamList list;
  BuildPopupParams(*doc, list, *Root(), kPublishedPage);
  // Transparency is turned round into opacity, 100 - 30 = 70. A shadow type without a size, and a
  // border width without a style, write both of their values as 0.
  EXPECT_EQ(list.size(), 23u);
  EXPECT_EQ(list[8], "70");
  EXPECT_EQ(list[14], "0");
  EXPECT_EQ(list[15], "0");
  EXPECT_EQ(list[20], "0");
  EXPECT_EQ(list[21], "0");
  p.shadow_size.Set(5);
  p.border_style.Set(3);
  p.border_width.Set(0);
  p.effect_show.Set(1);
  p.effect_speed.Set(60);
  p.bg_transparent.Set(true);
  // The list still holds the previous arguments. The builder starts it afresh, otherwise the
  // indexes below would read old values.
  BuildPopupParams(*doc, list, *Root(), kPublishedPage);
  EXPECT_EQ(list[14], "2");
  EXPECT_EQ(list[15], "5");
  EXPECT_EQ(list[20], "0");
  EXPECT_EQ(list[9], "\"progid:DXImageTransform.Microsoft.Fade(overlap=.5,enabled=0,Duration=0.50)\"");
  EXPECT_EQ(list[10], "-2");
  EXPECT_EQ(list[17], "\"transparent\"");

  // Directions: automatic opens right of a vertical parent, below a horizontal one.
  MenuNode* sub = Item(Root(), "Sub");
  Item(sub, "x");
  // The direction of sub depends on the display of its parent, so changing p, the root's popup,
  // moves sub from 2 to 4.
  BuildPopupParams(*doc, list, *sub, kPublishedPage);
  EXPECT_EQ(list[1], "2");
  p.display.Set(0);
  BuildPopupParams(*doc, list, *sub, kPublishedPage);
  EXPECT_EQ(list[1], "4");
  // This test gave Top(0) no child, so the builder returns false and empties the list instead of
  // leaving sub's arguments in it.
  EXPECT_FALSE(BuildPopupParams(*doc, list, *Top(0), kPublishedPage));
  EXPECT_TRUE(list.empty());

  // A Tab menu: no decorations, no effects or shadow, its children take the tab bar's look.
  sub->popup->enable_decoration.Set(true);
  // Outside a Tab menu these settings would show: decorations lengthen the list beyond 23, and the
  // shadow has both a type and a size. The values below therefore come from the Tab type, which
  // also puts 4 in place of direction 1.
  sub->popup->direction.Set(1);
  sub->popup->shadow_size.Set(5);
  sub->popup->shadow_type.Set(1);
  G().type.Set(kMenuTab);
  G().tab_spacing.Set(9);
  G().tab_transparency.Set(10);
  G().tab_bg_color.SetValue("navy");
  BuildPopupParams(*doc, list, *sub, kPublishedPage);
  EXPECT_EQ(list.size(), 23u);
  EXPECT_EQ(list[0], "0");
  EXPECT_EQ(list[1], "4");
  EXPECT_EQ(list[4], "9");
  EXPECT_EQ(list[8], "90");
  EXPECT_EQ(list[9], "\"\"");
  EXPECT_EQ(list[14], "0");
  EXPECT_EQ(list[17], "\"navy\"");
  // The bar itself keeps its own spacing.
  BuildPopupParams(*doc, list, *Root(), kPublishedPage);
  EXPECT_EQ(list[4], "2");
}

TEST_F(ParamListsTest, DecorationPositions) {
  MenuNode* sub = Item(Root(), "Sub");
  Item(sub, "x");
  PopupSettings& p = *sub->popup;
  p.enable_decoration.Set(true);
  for (int e = 0; e < 4; ++e) {
    p.edges[e].img_path.SetPath("e" + std::to_string(e) + ".gif");
    p.edges[e].img_height.Set(10 + e);
    p.edges[e].img_width.Set(20 + e);
    p.edges[e].edge_percent.Set(30 + e);
    p.decorationImage[EdgePosition(e)].SetPath("s" + std::to_string(e) + ".gif");
    p.decorationImage[CornerPosition(e)].SetPath("c" + std::to_string(e) + ".gif");
    p.cornerSizes[e].Set(40 + e);
    p.cornerSizes[4 + e].Set(50 + e);
  }
  p.edges[2].bg_transparent.Set(true);
  ParamList list;
  BuildPopupParams(*doc, list, *sub, kPublishedPage);
  // 23 basic arguments, 4 edges of 7, 4 corner pictures and 8 corner sizes: 23 + 28 + 4 + 8 = 63.
  // Edge e starts at 23 + 7 * e, so edge 2 is at 37.
  ASSERT_EQ(list.size(), 63u);
  EXPECT_EQ(list.Join(23, 7), "\"e0.gif\",10,20,30,\"#FFFFF7\",\"s0.gif\",3");
  EXPECT_EQ(list.Join(37, 7), "\"e2.gif\",12,22,32,\"transparent\",\"s2.gif\",3");
  EXPECT_EQ(list.Join(51, 4), "\"c0.gif\",\"c1.gif\",\"c2.gif\",\"c3.gif\"");
  // The two halves of cornerSizes are interleaved: entry i is followed by entry 4 + i, as in 40,50
  // for the first corner.
  EXPECT_EQ(list.Join(55, 8), "40,50,41,51,42,52,43,53");
}

TEST_F(ParamListsTest, ItemPositions) {
  ItemSettings& it = *Top(0)->item;
  it.general.type.Set(2);
  it.image.out.SetPath("/p/pic.gif");
  it.image.width.Set(16);
  it.icon.width.Set(-1);
  it.a.href.SetValue("C:\\My Site\\page (1).htm");
  it.general.tip_text.SetValue("tip");
  it.font.bold[1].Set(true);
  it.font.italic[1].Set(true);
  it.font.underline[0].Set(true);
  it.font.out_face.SetValue("'Arial', Times New Roman ,Verdana");
  ParamList list;
  ASSERT_TRUE(BuildItemParams(*doc, list, *Top(0), kPublishedPage));
  ASSERT_EQ(list.size(), 48u);
  EXPECT_EQ(list.Join(0, 8), "2,\"\",\"pic.gif\",\"\",16,-1,0,\"file:///C|/My%20Site/page%20%281%29.htm\"");
  EXPECT_EQ(list[10], "\"tip\"");
  EXPECT_EQ(list[13], "0");  // no icon picture: natural size counts as none
  // Index 0 of the font arrays goes to the first font string and index 1 to the second. Names in a
  // list are trimmed and get single quotes unless they have them; the second face, a lone default
  // name, stays bare.
  EXPECT_EQ(list.Join(37, 4), "\"8pt 'Arial','Times New Roman','Verdana'\",\"italic bold 8pt Verdana\",1,0");
  it.icon.over.SetPath("/p/i.gif");
  BuildItemParams(*doc, list, *Top(0), kPublishedPage);
  EXPECT_EQ(list[13], "-1");
  // Without the encode switch a link is written as typed (but never breaks its string).
  G().encode.Set(false);
  BuildItemParams(*doc, list, *Top(0), kPublishedPage);
  EXPECT_EQ(list[7], "\"C:\\My Site\\page (1).htm\"");
  G().encode.Set(true);
  it.a.href.SetValue("javascript:go('a\\b')");
  BuildItemParams(*doc, list, *Top(0), kPublishedPage);
  EXPECT_EQ(list[7], "\"javascript:go(\\'a\\\\b\\')\"");
  // A text item ignores its picture block; a separator has seven arguments.
  it.general.type.Set(0);
  BuildItemParams(*doc, list, *Top(0), kPublishedPage);
  EXPECT_EQ(list.Join(1, 6), "\"Menu Item 1\",\"\",\"\",-1,-1,0");
  MenuNode* sep = Separator(Root());
  sep->separator->bg_transparent.Set(true);
  sep->separator->line_img.border.Set(2);
  BuildItemParams(*doc, list, *sep, kPublishedPage);
  // The whole list is compared, so nothing may remain of the item's 48 arguments.
  EXPECT_EQ(list.Join(), "6,1,\"transparent\",\"\",-1,-1,2");
}

// A tint that cannot be made leaves the picture as the user chose it.
TEST_F(ParamListsTest, FailedTintKeepsThePicture) {
  const auto dir = test::FreshDir("tint");
  const std::string notAPicture = (dir / "corner.gif").string();
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the tinting opens the file.
  std::ofstream(notAPicture) << "not a picture";
  MenuNode* sub = Item(Root(), "Sub");
  Item(sub, "x");
  PopupSettings& p = *sub->popup;
  p.decorationImage[0].SetPath(notAPicture);
  p.decorationBlend[0].Set(50);
  p.decorationColor[0].SetValue("#FF0000");
  // A tint that succeeds clears this flag. Setting it first shows that the failed one leaves it
  // alone.
  doc->resourcesCollected = true;
  TintDecorations(*doc, p);
  EXPECT_EQ(p.decorationImage[0].GetPath(), notAPicture);
  EXPECT_TRUE(doc->resourcesCollected);
}

}  // namespace
}  // namespace ob

namespace ob {
namespace {

TEST_F(ParamListsTest, TintMakesACopyFromTheChosenPicture) {
  const auto dir = test::FreshDir("tint-ok");
  const char* res = std::getenv("OB_RESOURCE_DIR");
  if (!res) GTEST_SKIP() << "no Resource folder";
  const std::string chosen = (dir / "edge.gif").string();
  std::filesystem::copy_file(std::string(res) + "/arrow_r.gif", chosen);
  MenuNode* sub = Item(Root(), "Sub");
  Item(sub, "x");
  PopupSettings& p = *sub->popup;
  p.enable_decoration.Set(true);
  // Index 0 is a corner and 1 an edge. The path will be pointed at the tinted copy, so library
  // keeps the chosen picture as the source for later tints.
  for (int k : {0, 1}) {
    p.decorationImage[k].SetPath(chosen);
    p.decorationImage[k].library.SetValue(chosen);
    p.decorationBlend[k].Set(40);
    p.decorationColor[k].SetValue("#00FF00");
  }
  doc->resourcesCollected = true;
  ParamList list;
  BuildPopupParams(*doc, list, *sub, kPreview);
  const std::string edge = p.decorationImage[1].GetPath();
  EXPECT_EQ(edge.rfind(doc->tmpImageFolder, 0), 0u) << edge;
  EXPECT_TRUE(std::filesystem::exists(edge));
  EXPECT_EQ(p.positionFlags[1], 0);
  EXPECT_FALSE(doc->resourcesCollected);
  // The first edge starts at 23 and its decorationImage is the sixth value, so 23 + 5 = 28.
  EXPECT_EQ(list[28], "\"file://" + edge + "\"");
  // An edge is tinted once; a corner that blends a colour in is made again from the chosen picture.
  const std::string corner = p.decorationImage[0].GetPath();
  BuildPopupParams(*doc, list, *sub, kPreview);
  EXPECT_EQ(p.decorationImage[1].GetPath(), edge);
  EXPECT_TRUE(std::filesystem::exists(p.decorationImage[0].GetPath()));
  EXPECT_EQ(p.decorationImage[0].library.Value(), chosen);
  EXPECT_NE(corner, chosen);
}

}  // namespace
}  // namespace ob
