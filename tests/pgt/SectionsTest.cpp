/*
 * Feeds small XML snippets to the section readers of a menu file and checks the settings, trees
 * and failures that result, and checks the text that the writers produce. Snippets go through one
 * document in the fixture, and a node is used up before the next snippet is parsed. A menu tree
 * takes two passes: the list creates the nodes, then the layer fills them in. Some readers also
 * take a shared context, whose version and base folder must be set before the read they influence;
 * the global section can change that folder for later sections.
 */
#include "pgt/MenuFileReader.h"
#include "pgt/MenuFileWriter.h"
#include "pgt/NodeAppender.h"
#include "pgt/XmlTree.h"
#include "tests/pgt/PgtTestSupport.h"

#include "model/PathValue.h"

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::ItemText;

class SectionsTest : public test::PgtTest {
 protected:
  // The node returned belongs to the fixture's document, which outlives the call. Use it before
  // calling again, because the next call loads into the same document. A failed load is recorded
  // with EXPECT, as ASSERT cannot be used in a function that returns a value.
  XmlNode Parse(const std::string& bytes) {
    EXPECT_EQ(xml.LoadBytes(bytes), XmlStatus::Ok) << bytes;
    return xml.DocumentElement();
  }

  // A tree read from a `ul` list, then its layer.
  std::unique_ptr<MenuNode> ReadTree(const std::string& ul, const std::string& layer = "") {
    // The list must be read first, since the layer matches its node elements to children that
    // already exist. An empty layer string skips the second pass, and a failure in either pass
    // gives null.
    auto root = std::make_unique<MenuNode>();
    NodeAppender appender(false);
    if (!ReadItemTree(Parse(ul), root.get(), appender)) return nullptr;
    if (!layer.empty() && !ReadLayer(Parse(layer), root.get(), context)) return nullptr;
    return root;
  }

  XmlDocument xml;
  MenuReadContext context;
};

TEST_F(SectionsTest, IndentCutDropsTheLastTwoCharacters) {
  XmlDocument doc;
  XmlNode root = doc.AppendElement("r");
  // True asks for the cut: "\r\n  " shrinks to "\r\n", and "x", shorter than two characters, adds
  // nothing. "ab" is added whole, which gives "\r\nab" in total. A null node is refused.
  EXPECT_TRUE(AddIndent(root, "\r\n  ", true));
  EXPECT_TRUE(AddIndent(root, "x", true));
  EXPECT_TRUE(AddIndent(root, "ab", false));
  EXPECT_FALSE(AddIndent(XmlNode(), "ab", false));
  EXPECT_EQ(doc.SaveToString(), "<r>\r\nab</r>");
  std::string value = "kept";
  // A missing attribute counts as success and empties the value, so the old "kept" must not
  // survive. A null node is the failure case.
  EXPECT_TRUE(GetAttributeText(root, "missing", value));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(GetAttributeText(XmlNode(), "a", value));
}

TEST_F(SectionsTest, DescriptionWritesSixEntriesAndReadsThemBackExactly) {
  XmlDocument doc;
  XmlNode section = doc.AppendElement("description");
  std::map<std::string, std::string> map;
  // The writer also fills the caller's map: it starts empty and ends with six keys. The closing
  // tag stands two spaces further left than the entries, four against two, which is the indent cut
  // at work.
  ASSERT_TRUE(WriteDescriptionSection(section, map, "\r\n    "));
  EXPECT_EQ(map.size(), 6u);
  EXPECT_EQ(doc.SaveToString(),
            "<description>\r\n    <temp_depict/>\r\n    <temp_title/>\r\n    <version/>\r\n    <prog_id/>\r\n    "
            "<update_time/>\r\n    <preview_path/>\r\n  </description>");

  map["Title"] = " A & <B>\r\nline two ";
  map["ProgID"] = "PageletServer.ZadezarUvid";
  XmlDocument again;
  ASSERT_TRUE(WriteDescriptionSection(again.AppendElement("description"), map, "\r\n    "));
  // The stale key has to vanish for the maps to be equal, so reading replaces the old content
  // instead of merging into it. Outer spaces, markup characters and the line break must come back
  // unchanged too.
  std::map<std::string, std::string> back{{"stale", "x"}};
  ASSERT_TRUE(ReadDescriptionSection(Parse(again.SaveToString()), back));
  EXPECT_EQ(back, map);

  // Extra children and another order are fine; a ProgID of another case is not.
  const std::string reordered =
      "<d><prog_id>PageletServer.Arbor</prog_id><x/><preview_path/><update_time/><version/><temp_title/>"
      "<temp_depict/></d>";
  EXPECT_TRUE(ReadDescriptionSection(Parse(reordered), back));
  const std::string wrongCase = test::Replaced(reordered, "PageletServer.Arbor", "PageletServer.arbor");
  EXPECT_FALSE(ReadDescriptionSection(Parse(wrongCase), back));
  // The value is still the one from the successful read before, as the rejected section did not
  // overwrite it.
  EXPECT_EQ(back.at("ProgID"), "PageletServer.Arbor");
}

// A row holds the child elements, the version text for the context and the checks to run on the
// result. Versions lose their dot and are not scaled: "9.60" becomes 960, but "9.5" becomes 95 and
// "10" stays 10.
TEST_F(SectionsTest, GlobalValuesAreBroughtIntoRange) {
  struct Case {
    const char* children;
    const char* version;
    std::function<void(const GlobalSettings&, int topState)> check;
  } cases[] = {
      {"", "9.60", [](const GlobalSettings& g, int top) {
         GlobalSettings fresh;
         EXPECT_EQ(g.version, 960);
         EXPECT_EQ(top, 0);
         EXPECT_EQ(g.tab_menu_popup_height.Get(), fresh.tab_menu_popup_height.Get());
         EXPECT_EQ(g.coor_x.offset, fresh.coor_x.offset);
         EXPECT_EQ(g.width.width.Get(), 100);
       }},
      {"<tab_menu_popup_height>3000</tab_menu_popup_height><delay_hide>-5</delay_hide><highlight>-7</highlight>"
       "<top_state>3</top_state>",
       "9.5", [](const GlobalSettings& g, int top) {
         EXPECT_EQ(g.version, 95);
         EXPECT_EQ(top, 3);
         // 3000 is cut to the upper limit 2999 and the delay of -5 is raised to 0, while highlight
         // keeps its -7.
         EXPECT_EQ(g.tab_menu_popup_height.Get(), 2999);
         EXPECT_EQ(g.delay_hide.Get(), 0);
         EXPECT_EQ(g.highlight.ToText(), "-7");
       }},
      {"<tab_menu_popup_height>x</tab_menu_popup_height><coor_x>50</coor_x><width>120</width><width_unit/>", "10",
       [](const GlobalSettings& g, int) {
         EXPECT_EQ(g.version, 10);
         // Text that is no number ends as 1 here, not as an error that fails the section.
         EXPECT_EQ(g.tab_menu_popup_height.Get(), 1);
         EXPECT_EQ(g.coor_x.offset, 0);  // without coor_x_scroll the pair is not read
         EXPECT_EQ(g.width.width.Get(), 120);
         EXPECT_EQ(g.width.unit.Get(), 0);
       }},
      {"<width/><width_unit>1</width_unit><coor_y>4000</coor_y><coor_y_scroll>0</coor_y_scroll>"
       "<js_path_name>&amp;nbsp; 1_a.js</js_path_name>",
       "", [](const GlobalSettings& g, int) {
         // An empty width gives 100 and also discards the unit 1 that was supplied. In the row
         // above, a width of 120 with an empty unit keeps the 120 and gets unit 0.
         EXPECT_EQ(g.width.width.Get(), 100);
         EXPECT_EQ(g.width.unit.Get(), 0);
         // With its scroll partner present the pair is read: 4000 is limited to 2048, and scroll 0
         // means not relative.
         EXPECT_EQ(g.coor_y.offset, 2048);
         EXPECT_FALSE(g.coor_y.relative);
         // After XML decoding the text is "&nbsp; 1_a.js", whose prefix stands for one leading
         // space.
         EXPECT_EQ(g.js_path_name, " a.js");
       }},
  };
  for (const Case& c : cases) {
    // New settings for each row, so an element left out shows its default and not the previous
    // row's value.
    GlobalSettings g;
    int top = 0;
    context.version = c.version;
    ASSERT_TRUE(ReadGlobalSection(Parse(std::string("<global>") + c.children + "</global>"), g, context, top));
    c.check(g, top);
  }
}

TEST_F(SectionsTest, SiteRootMovesTheImageFolderForLaterSections) {
  fs::path dir = test::FreshDir("pgt-site-root");
  fs::create_directories(dir / "site" / "images");
  fs::create_directories(dir / "menus");
  // bg.gif exists in both folders, so the resolved path reveals which base folder was used.
  test::WriteBytes(dir / "site" / "images" / "bg.gif", "x");
  test::WriteBytes(dir / "menus" / "bg.gif", "y");
  test::WriteBytes(dir / "menus" / "js.gif", "y");
  const std::string global = "<global><script_path>/scripts</script_path><image_path>/images</image_path>"
                             "<site_root>" + (dir / "site").string() + "\\\\</site_root>"
                             "<fast_js_img_path>bg.gif</fast_js_img_path>"
                             "<fast_js_script_path>js.gif</fast_js_script_path></global>";
  GlobalSettings g;
  int top = 0;
  // This is the starting base folder; the read below replaces it once the image folder under the
  // site root is found.
  context.documentFolder = (dir / "menus").string();
  ASSERT_TRUE(ReadGlobalSection(Parse(global), g, context, top));
  // The two backslashes at the end of the site_root text are trimmed from the stored value.
  EXPECT_EQ(g.site_root.Value(), (dir / "site").string());
  EXPECT_EQ(context.documentFolder, (dir / "site" / "images").string());
  EXPECT_EQ(g.fast_js_img_path.GetPath(), (dir / "site" / "images" / "bg.gif").string());
  // No scripts folder under the site: the script base stays the menu's folder.
  EXPECT_EQ(g.fast_js_script_path.GetPath(), (dir / "menus" / "js.gif").string());
}

TEST_F(SectionsTest, ItemTreeEntriesAndTheirFailures) {
  auto root = ReadTree(
      "<ul><li class=\"pop_item\"><a href=\"\" target=\"\"></a></li><ul/>"
      "<li type=\"separator\"/><li class=\"pop_item\"><a href=\"b\">B</a></li><ul><li><a>C</a></li></ul></ul>");
  ASSERT_TRUE(root);
  // Five elements give three children: a list that follows a pop_item entry becomes that entry's
  // popup and is not counted itself.
  ASSERT_EQ(root->GetChildCount(), 3);
  MenuNode* first = Child(root.get(), 0);
  EXPECT_EQ(ItemText(first), "");
  // An empty target attribute is read as "_self".
  EXPECT_EQ(first->item->a.target.Value(), "_self");
  // An empty list still creates a popup, so owning a popup and having children are separate
  // questions.
  ASSERT_TRUE(MenuNode::HasPopup(first));
  EXPECT_EQ(first->GetChildCount(), 0);
  EXPECT_TRUE(MenuNode::IsSeparator(Child(root.get(), 1)));
  EXPECT_EQ(ItemText(Child(Child(root.get(), 2), 0)), "C");

  auto empty = ReadTree("<ul/>");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(MenuNode::HasPopup(empty.get()));
  EXPECT_EQ(empty->GetChildCount(), 0);

  for (const char* broken : {
           "<ul><li type=\"Separator\"/></ul>",                                 // other case: an item without <a>
           "<ul><li><a>A</a></li><ul><li><a>B</a></li></ul></ul>",              // no class: the list is an entry
           "<ul><li type=\"separator\" class=\"pop_item\"/><ul/></ul>",         // the list after a separator
           "<ul><li class=\"pop_item\"><a>A</a></li></ul>",                     // a popup owner last
           "<ul><li class=\"pop_item\"><a>A</a></li><li><a>B</a></li></ul>",    // not followed by a list
       }) {
    // One bad entry fails the whole tree; nothing is skipped or repaired.
    EXPECT_FALSE(ReadTree(broken)) << broken;
  }
}

TEST_F(SectionsTest, ItemTreeWritesEntriesListsAndIndentation) {
  MenuPagelet doc;
  MenuNode* root = doc.GetRootNode();
  // A new document already holds "Menu Item 1", so this item becomes the second child.
  MenuNode* second = doc.model().AppendNew(MenuNode::kItem, root);
  second->item->a.text.SetValue(" two");
  second->MutableItem().general.type.Set(1);
  // Giving the item a child turns it into a popup owner: it is written as pop_item, with its list
  // as the next sibling. Type 1 appears as "html", and the leading space of " two" is written as
  // the "&nbsp; 1_" prefix.
  doc.model().AppendNew(MenuNode::kSeparator, second);
  XmlDocument out;
  XmlNode ul = out.AppendElement("ul");
  ASSERT_TRUE(WriteItemTree(ul, root, "\r\n    "));
  EXPECT_EQ(out.SaveToString(),
            "<ul>\r\n    <li type=\"text\" class=\"item\"><a href=\"\" target=\"_self\">Menu Item 1</a></li>\r\n"
            "    <li type=\"html\" class=\"pop_item\"><a href=\"\" target=\"_self\">&amp;nbsp; 1_two</a></li>\r\n"
            "    <ul>\r\n      <li type=\"separator\"/>\r\n    </ul>\r\n  </ul>");
}

// The first element of a layer holds the settings of the popup, and the node elements after it go
// to the children by position, separators included. State 3 sets both selected and expanded, state
// 2 expanded alone.
TEST_F(SectionsTest, LayerNodesReadTheirFlagsAndValues) {
  const std::string ul = "<ul><li><a>A</a></li><li><a>B</a></li><li><a>C</a></li><li type=\"separator\"/></ul>";
  const std::string layer =
      "<layer><setting><spacing>9</spacing></setting>"
      "<node state=\"3\" condition_invisible=\"-1\" advanced_disable=\"True\">"
      "<condition_prefix>a\\sb\\r\\n</condition_prefix>"
      "<general width=\"5000\" type=\"7\"/><background left_image_max_with=\"-7\" out_color=\"red\"/></node>"
      "<node state=\"2\" condition_invisible=\"1\"/><node/><node/></layer>";
  auto root = ReadTree(ul, layer);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->popup->spacing.Get(), 9);
  EXPECT_EQ(root->popup->padding.Get(), PopupSettings().padding.Get());
  MenuNode* a = Child(root.get(), 0);
  EXPECT_TRUE(a->selected && a->expanded);
  // Both -1 and 1 count as true for this flag, whereas the word "True" in advanced_disable does
  // not.
  EXPECT_TRUE(a->condition_invisible);
  EXPECT_FALSE(a->advanced_disable);
  EXPECT_EQ(a->condition_prefix, "a;b\r\n");
  EXPECT_EQ(a->item->general.width.Get(), 5000);
  // Type 7 is limited to 2, while the width of 5000 and the image width of -7 pass unchanged.
  EXPECT_EQ(a->item->general.type.Get(), 2);
  EXPECT_EQ(a->item->background.left_image_max_with.Get(), -7);
  EXPECT_EQ(a->item->background.out_color.Value(), "red");
  MenuNode* b = Child(root.get(), 1);
  EXPECT_TRUE(!b->selected && b->expanded);
  EXPECT_TRUE(b->condition_invisible);
  // No state: the flags stay as created; a separator without its element keeps its settings.
  EXPECT_FALSE(Child(root.get(), 2)->expanded);
  EXPECT_EQ(Child(root.get(), 3)->separator->size, 1);

  // Fewer node elements leave the last children as created; one more fails.
  EXPECT_TRUE(ReadTree(ul, "<layer><setting/><node state=\"1\"/></layer>"));
  EXPECT_FALSE(ReadTree(ul, "<layer><setting/><node/><node/><node/><node/><node/></layer>"));
  // A setting that is not first: the first element is taken for it and every node shifts.
  auto shifted = ReadTree("<ul><li><a>A</a></li></ul>",
                          "<layer><node state=\"3\"/><setting/></layer>");
  ASSERT_TRUE(shifted);
  // The setting element served as the child's node here, and without a state it left selected at
  // false.
  EXPECT_FALSE(Child(shifted.get(), 0)->selected);
}

TEST_F(SectionsTest, DecorationsWithoutTheirLibraryPictureAreShownUntinted) {
  fs::path dir = test::FreshDir("pgt-decorations");
  const fs::path gif = test::FixturePath("images/good/transparent_16x24.gif");
  fs::copy_file(gif, dir / "corner.gif");
  fs::copy_file(gif, dir / "lib.gif");
  // Relative picture names are resolved against this folder, so "corner.gif" is expected back as a
  // full path.
  context.documentFolder = dir.string();
  const std::string setting =
      "<setting><dr_left_top>corner.gif</dr_left_top><dr_left_top_lib>" + (dir / "lib.gif").string() +
      "</dr_left_top_lib><dr_left_top_blend>40</dr_left_top_blend><dr_left_top_light>9</dr_left_top_light>"
      "<dr_right_top>corner.gif</dr_right_top><dr_right_top_lib>C:\\gone\\lib.gif</dr_right_top_lib>"
      "<dr_right_top_blend>40</dr_right_top_blend><dr_right_top_light>9</dr_right_top_light>"
      "<dr_right_bottom>corner.gif</dr_right_bottom><dr_right_bottom_blend>40</dr_right_bottom_blend>"
      "<dr_left_top_corner_width>5</dr_left_top_corner_width>"
      "<dr_top bg_img=\"corner.gif\" bg_img_blend=\"30\"/></setting>";
  // Corners and edges share the decoration arrays, and these functions turn a corner or edge
  // number into the common index. cornerSizes is indexed directly.
  const int leftTop = CornerPosition(0), rightTop = CornerPosition(1), rightBottom = CornerPosition(2);
  const int top = EdgePosition(0);
  for (const char* version : {"9.60", "8.50"}) {
    PopupSettings p;
    context.version = version;
    ASSERT_TRUE(ReadPopupSetting(Parse(setting), &p, context));
    const std::string corner = (dir / "corner.gif").string();
    // The library picture is there: everything as read, the tint still to be made.
    EXPECT_EQ(p.decorationBlend[leftTop].Get(), 40);
    EXPECT_EQ(p.decorationLight[leftTop].Get(), 9);
    // The flag is 1 where a library picture exists and a tint is pending, and 0 in the two corner
    // cases below.
    EXPECT_EQ(p.positionFlags[leftTop], 1);
    // Named but missing (made on another computer): kept, not tinted here.
    EXPECT_EQ(p.decorationImage[rightTop].library.Value(), "C:\\gone\\lib.gif");
    EXPECT_EQ(p.decorationBlend[rightTop].Get(), 40);
    EXPECT_EQ(p.positionFlags[rightTop], 0);
    // No library picture at all: the picture becomes its own, without tint.
    EXPECT_EQ(p.decorationImage[rightBottom].library.Value(), corner);
    EXPECT_EQ(p.decorationBlend[rightBottom].Get(), 0);
    EXPECT_EQ(p.positionFlags[rightBottom], 0);
    EXPECT_EQ(p.decorationImage[top].library.Value(), corner);
    EXPECT_EQ(p.decorationBlend[top].Get(), 0);
    // Before version 9 the corner pictures give the corner sizes.
    const bool old = std::string(version) == "8.50";
    // The file supplies 5, but for 8.50 the 16 by 24 picture overrides it with its width 16. Its
    // height 24 likewise replaces the default 20 in entry 4.
    EXPECT_EQ(p.cornerSizes[0].Get(), old ? 16 : 5) << version;
    EXPECT_EQ(p.cornerSizes[4].Get(), old ? 24 : 20) << version;
    EXPECT_EQ(p.cornerSizes[3].Get(), 20) << version;  // no picture: unchanged
  }
}

TEST_F(SectionsTest, CrossFrameNamesAreEscapedAndFlagsMeanExactlyOne) {
  CrossFrameSettings block;
  block.navigate_frame = "a;b\\c";
  block.created = 1;
  XmlDocument out;
  ASSERT_TRUE(WriteCrossFrameSection(&block, out.AppendElement("cross_frame"), "\r\n    "));
  // Semicolon becomes "\s" and a backslash is doubled, so "a;b\c" is stored as "a\sb\\c" and can
  // be restored without ambiguity.
  EXPECT_NE(out.SaveToString().find("<navigate_frame>a\\sb\\\\c</navigate_frame>"), std::string::npos);
  CrossFrameSettings back;
  ASSERT_TRUE(ReadCrossFrameSection(Parse(out.SaveToString()), back));
  EXPECT_EQ(back.navigate_frame, "a;b\\c");
  EXPECT_EQ(back.created, 1);

  CrossFrameSettings other;
  ASSERT_TRUE(ReadCrossFrameSection(Parse("<c><created>2</created><direction>7</direction></c>"), other));
  // 2 is not taken as true: a flag is set by exactly 1. Direction is a plain number and keeps its
  // 7, and the absent content_frame keeps its default.
  EXPECT_EQ(other.created, 0);
  EXPECT_EQ(other.direction, 7);
  EXPECT_EQ(other.content_frame, CrossFrameSettings().content_frame);
}

}  // namespace
}  // namespace ob
