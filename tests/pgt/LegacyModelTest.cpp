/*
 * Tests how records of semicolon-separated fields become a menu tree. BuildLegacyModel starts from
 * TopMenuBody and MenuBody0, follows the MenuItem records, whose keys hold a popup number and a
 * position, and hands back settings and root in a LegacyBuildResult. Records in the oldest layout
 * are converted by UpgradeParameters before they are built. Some tests give small maps straight to
 * the builder; others open fixture files through MenuPagelet, which keeps the records beside the
 * model. A build that fails returns no root, and a document then keeps the model it had.
 */
#include "pgt/LegacyModel.h"
#include "tests/pgt/PgtTestSupport.h"

#include "model/ValueText.h"

namespace ob {
namespace {

using test::Child;
using test::ItemText;

class LegacyModelTest : public test::PgtTest {
 protected:
  // A record of `count` fields with the given ones set.
  static std::string Record(int count, std::initializer_list<std::pair<int, std::string>> fields) {
    // Fields are placed by index and the rest stay empty, with separators only between them: a
    // count of 3 with field 1 set to x gives ";x;". An index must be below the count, as nothing
    // checks it.
    std::vector<std::string> f(count);
    for (const auto& [i, v] : fields) f[i] = v;
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? ";" : "") + f[i];
    return out;
  }

  // The maps are taken by value, so a test can go on changing its own copy between builds. The
  // default description names version 9.0; the upgrade test passes an empty one for records in the
  // oldest layout.
  bool Build(LegacyMap parameters, LegacyBuildResult& out, bool templateFlag = false,
             LegacyMap description = {{"Version", "9.0"}}) {
    return BuildLegacyModel(description, parameters, "/nonexistent", templateFlag, out);
  }

  // The smallest menu that builds, from which tests change one record at a time. MenuBody0
  // declares one node, and MenuItem0_0 is that node: field 1 is 1 for an item without a popup, and
  // field 5 is its text. In TopMenuBody, field 1 is the version and field 2 the name.
  LegacyMap OneItemMenu() {
    return {{"TopMenuBody", Record(31, {{0, "2"}, {1, "600"}, {2, "m"}})},
            {"MenuBody0", "1"},
            {"MenuItem0_0", Record(72, {{1, "1"}, {5, "A"}})}};
  }
};

TEST_F(LegacyModelTest, TextLayoutFixtureBuildsItsModel) {
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, Fixture("text-menu.pgt").string()));
  // Kind 0 is the text layout; the XML menu files give 1 and the tree menus 2.
  EXPECT_EQ(doc.documentKind, 0);
  EXPECT_EQ(doc.GetTitle(), "Old text menu");
  EXPECT_EQ(doc.GetDescription(), "Made by an older version = still readable");
  // The records stay in the document after the model is built from them, which is what lets
  // BuildFromParameters run on it later.
  EXPECT_EQ(doc.parameterMap.count("MenuItem1_1"), 1u);

  const GlobalSettings& g = *doc.GetGlobalSettings();
  // The built settings carry 960 whatever the record says: the cross-frame test below writes 550
  // and expects 960 too.
  EXPECT_EQ(g.version, 960);
  // The semicolon belongs to the name, so it must have been stored escaped and restored after the
  // record was split.
  EXPECT_EQ(g.name.Value(), "old;menu");
  EXPECT_EQ(g.type.Get(), 1);
  EXPECT_TRUE(g.coor_x.relative);
  EXPECT_EQ(g.coor_x.offset, 15);
  EXPECT_FALSE(g.coor_y.relative);
  EXPECT_EQ(g.coor_y.offset, 25);
  EXPECT_EQ(g.delay_show_h.Get(), 100);
  EXPECT_EQ(g.link_prefix.Value(), "http://site/");
  EXPECT_FALSE(g.encode.Get());
  EXPECT_TRUE(g.stretch_width.Get());
  EXPECT_EQ(g.width.width.Get(), 80);
  EXPECT_EQ(g.width.unit.Get(), 1);
  EXPECT_EQ(g.script_path.Value(), "js");
  EXPECT_EQ(g.highlight.word, 5u);
  EXPECT_EQ(g.js_path_name, "lib\\menu.js");
  EXPECT_FALSE(g.hide_sub.Get());
  EXPECT_EQ(g.highlight.level.Get(), 3);
  EXPECT_TRUE(g.advanced.Get());  // resource paths without a site root are web paths
  EXPECT_EQ(g.cross_frame.created, 1);
  EXPECT_EQ(g.cross_frame.direction, 3);
  EXPECT_EQ(g.cross_frame.coor_x, 2000);
  EXPECT_EQ(g.cross_frame.coor_y, -2000);
  EXPECT_EQ(g.cross_frame.content_frame, "main;frame");
  EXPECT_EQ(g.cross_frame.navigate_frame, "nav");
  EXPECT_EQ(g.cross_frame.iframe, 1);
  EXPECT_EQ(g.scroll_h.bg_out_color.Value(), "#FF0000");
  EXPECT_EQ(g.scroll_h.bg_over_color.Value(), "#B5BED6");
  EXPECT_EQ(g.scroll_h.border_out_color.Value(), "red");
  EXPECT_EQ(g.scroll_h.border_over_color.Value(), "#00FF00 #0000FF #000000 #FF0000");
  EXPECT_EQ(g.scroll_h.custom_size.Get(), 150);
  EXPECT_EQ(g.scroll_h.arrow_lu.width.Get(), 16);
  EXPECT_EQ(g.scroll_v.custom_size.Get(), 200);

  MenuNode* root = doc.GetRootNode();
  EXPECT_TRUE(root->selected);
  EXPECT_TRUE(root->expanded);
  const PopupSettings& top = *root->popup;
  EXPECT_EQ(top.display.Get(), 0);
  EXPECT_EQ(top.corner_y.Get(), -10);
  EXPECT_EQ(top.shadow_color.Value(), "#999999");
  EXPECT_EQ(top.effect_speed.Get(), 60);
  EXPECT_EQ(top.border_color.Value(), "#000000");
  EXPECT_EQ(top.bg_color.Value(), "#E6EFF9");

  ASSERT_EQ(root->GetChildCount(), 2);
  MenuNode* home = Child(root, 0);
  EXPECT_TRUE(home->selected);
  const ItemSettings& h = *home->item;
  EXPECT_EQ(h.a.text.Value(), "Home");
  EXPECT_EQ(h.general.status.Value(), "Home;page");
  EXPECT_FALSE(h.general.status_default.Get());
  EXPECT_EQ(h.background.out_color.Value(), "#E6EFF9");
  EXPECT_EQ(h.background.over_color.Value(), "#FFD602");
  EXPECT_EQ(h.font.over_face.Value(), "Arial, Helvetica");
  EXPECT_EQ(h.font.out_size.Value(), "10");
  EXPECT_EQ(h.font.over_size.Value(), "144");
  EXPECT_TRUE(h.font.bold[0].Get());
  EXPECT_TRUE(h.font.underline[1].Get());
  EXPECT_EQ(h.general.width.Get(), 1024);
  EXPECT_EQ(h.general.height.Get(), 0);

  MenuNode* products = Child(root, 1);
  EXPECT_TRUE(products->expanded);
  EXPECT_EQ(products->condition_prefix, "if (x) {");
  EXPECT_TRUE(products->condition_invisible);
  EXPECT_EQ(ItemText(products), "Products\r\nand more");
  EXPECT_EQ(products->item->a.target.Value(), "_blank");
  // The lines below use the popup without checking, so the test must stop here if there is none.
  ASSERT_TRUE(MenuNode::HasPopup(products));
  EXPECT_EQ(products->popup->border_color.Value(), "navy");
  EXPECT_EQ(products->popup->bg_color.Value(), "#FFFFFF");
  EXPECT_EQ(ItemText(Child(products, 0)), "First");
  EXPECT_EQ(Child(products, 0)->item->icon.out.GetPath(), "missing-icon.gif");
  EXPECT_EQ(Child(products, 0)->item->icon.border.Get(), 1);
  const SeparatorSettings& sep = *Child(products, 1)->separator;
  EXPECT_EQ(sep.size, 3);
  EXPECT_EQ(sep.bg_color.Value(), "#FF0000");
  EXPECT_TRUE(sep.bg_transparent.Get());
}

TEST_F(LegacyModelTest, OldestLayoutIsUpgradedThenBuilt) {
  MenuPagelet doc;
  // Through the document's own open, which builds the model once more when it can.
  ASSERT_TRUE(OpenDocument(doc, Fixture("oldest-menu.pgt").string()));
  EXPECT_EQ(prompt.count(), 0u);
  // The records stay as read, so a model can be built from them again.
  EXPECT_EQ(doc.parameterMap.at("MenuItem0_1").rfind("1;More;", 0), 0u);
  ASSERT_TRUE(BuildFromParameters(doc));
  // Building a second time still gives three nodes and not six: a build replaces the tree and adds
  // nothing to the one before.
  EXPECT_EQ(doc.GetRootNode()->GetChildCount(), 3);

  const GlobalSettings& g = *doc.GetGlobalSettings();
  EXPECT_EQ(g.name.Value(), "oldest;menu");
  EXPECT_EQ(g.type.Get(), 1);
  EXPECT_EQ(g.coor_x.offset, 30);
  EXPECT_EQ(g.coor_y.offset, 2048);
  EXPECT_EQ(g.align.Get(), 1);
  EXPECT_TRUE(g.click_show.GetBit(0));
  EXPECT_EQ(g.delay_hide.Get(), 700);
  EXPECT_EQ(g.delay_show_v.Get(), 400);
  EXPECT_EQ(g.delay_show_h.Get(), 0);
  EXPECT_EQ(g.image_path.Value(), "pics");
  EXPECT_EQ(g.version, 960);
  EXPECT_TRUE(doc.GetRootNode()->expanded);
  EXPECT_FALSE(doc.GetRootNode()->selected);

  const PopupSettings& top = *doc.GetRootNode()->popup;
  EXPECT_EQ(top.direction.Get(), 4);
  EXPECT_EQ(top.display.Get(), 0);
  EXPECT_EQ(top.spacing.Get(), 3);
  EXPECT_EQ(top.bg_tile.Get(), 1);
  EXPECT_EQ(top.border_style.Get(), 5);
  EXPECT_EQ(top.effect_speed.Get(), 60);
  // The exact effect is left open; what counts is that there is one and that hiding uses the same
  // one as showing.
  EXPECT_NE(top.effect_show.Get(), 0);
  EXPECT_EQ(top.effect_hide.Get(), top.effect_show.Get());
  EXPECT_EQ(top.shadow_type.Get(), 2);

  ASSERT_EQ(doc.GetRootNode()->GetChildCount(), 3);
  const ItemSettings& start = *Child(doc.GetRootNode(), 0)->item;
  EXPECT_EQ(start.a.text.Value(), "Start\r\npage");
  EXPECT_EQ(start.general.align_h.Get(), 1);
  EXPECT_EQ(start.general.align_v.Get(), 2);
  EXPECT_EQ(start.general.tip_text.Value(), "tip;text");
  EXPECT_EQ(start.general.type.Get(), 0);
  EXPECT_TRUE(start.font.bold[0].Get());
  EXPECT_TRUE(start.font.italic[0].Get());
  EXPECT_TRUE(start.font.overline[0].Get());  // the old word "oerline"
  EXPECT_FALSE(start.font.overline[1].Get());  // the correct spelling sets nothing
  EXPECT_EQ(start.font.out_size.Value(), "144");
  EXPECT_FALSE(start.general.status_default.Get());
  EXPECT_EQ(start.arrow.width.Get(), 9);
  // This item keeps an arrow width but no arrow picture, while the next one, which has a popup,
  // gets its picture for both states.
  EXPECT_EQ(start.arrow.out.GetPath(), "");

  MenuNode* more = Child(doc.GetRootNode(), 1);
  EXPECT_EQ(more->item->general.type.Get(), 1);
  EXPECT_EQ(more->item->arrow.out.GetPath(), "arrow.gif");
  EXPECT_EQ(more->item->arrow.over.GetPath(), "arrow.gif");
  ASSERT_TRUE(MenuNode::HasPopup(more));
  EXPECT_EQ(more->popup->direction.Get(), 2);
  EXPECT_EQ(more->popup->border_color.Value(), "red");
  EXPECT_EQ(more->popup->effect_speed.Get(), 50);
  const ItemSettings& sub = *Child(more, 0)->item;
  EXPECT_EQ(sub.general.type.Get(), 2);
  EXPECT_EQ(sub.image.out.GetPath(), "pic.gif");
  EXPECT_EQ(sub.image.width.Get(), 32);
  EXPECT_EQ(sub.arrow.width.Get(), -1);

  const SeparatorSettings& sep = *Child(doc.GetRootNode(), 2)->separator;
  EXPECT_EQ(sep.size, 4);
  EXPECT_EQ(sep.bg_color.Value(), "navy");
  EXPECT_EQ(sep.line_img.out.GetPath(), "line.gif");
  EXPECT_EQ(sep.line_img.height.Get(), 2);
}

TEST_F(LegacyModelTest, TailStartFollowsTheWritingVersion) {
  // Each case lists the fields that are set, by index, and the values expected from them. The
  // field just after the start of the tail is 1 in each case, at index 19, 20 and 24 in turn, and
  // hide_sub is expected to be on. A reader that took the tail from one fixed index would miss it
  // in at least two of them.
  struct Case {
    std::initializer_list<std::pair<int, std::string>> fields;
    int rightToLeft;
    int hideSub;
    const char* scriptPath;
    int widthValue;
  } cases[] = {
      // Field 18 empty: the tail starts there.
      {{{13, "img"}, {18, ""}, {19, "1"}, {20, "0"}, {22, "js"}}, 0, 1, "", 100},
      // Field 19 empty: the script folder is the image folder and the width is not read.
      {{{13, "img"}, {18, "1"}, {19, ""}, {20, "1"}, {21, "0"}, {22, "js"}}, 0, 1, "img", 100},
      // Field 23 empty: fields 20 to 22 are read, the tail starts at 23.
      {{{13, "img"}, {18, "1"}, {19, "1"}, {20, "50"}, {21, "1"}, {22, "js"}, {24, "1"}}, 0, 1, "js", 50},
  };
  for (const Case& c : cases) {
    // The list in the case cannot grow, so it is copied into a vector before field 0 is added.
    std::vector<std::pair<int, std::string>> fields(c.fields);
    fields.push_back({0, "2"});
    // Joins the 31 fields in the same way as Record, which takes an initializer list and so cannot
    // be given this vector.
    std::vector<std::string> f(31);
    for (const auto& [i, v] : fields) f[i] = v;
    std::string top;
    for (int i = 0; i < 31; ++i) top += (i ? ";" : "") + f[i];
    LegacyMap parameters = OneItemMenu();
    parameters["TopMenuBody"] = top;
    LegacyBuildResult out;
    ASSERT_TRUE(Build(parameters, out)) << top;
    EXPECT_EQ(out.settings->right_to_left.Get(), c.rightToLeft) << top;
    EXPECT_EQ(out.settings->hide_sub.Get(), c.hideSub != 0) << top;
    EXPECT_EQ(out.settings->script_path.Value(), c.scriptPath) << top;
    // Only the third case reads a width, the 50 of field 20; the other two keep 100, though the
    // second has a 1 in that field.
    EXPECT_EQ(out.settings->width.width.Get(), c.widthValue) << top;
  }
}

TEST_F(LegacyModelTest, RecordsThatCannotMakeAMenuFailTheBuild) {
  // Each case spoils one record of the smallest menu. A MenuBody0 of 2 asks for a MenuItem0_1 that
  // the map does not have. The last case turns the item into the owner of a popup while MenuBody0
  // stays the only popup record.
  struct Case {
    const char* what;
    std::string key;
    std::string value;
  } cases[] = {
      {"no TopMenuBody", "TopMenuBody", ""},
      {"no MenuBody0", "MenuBody0", ""},
      {"a popup without nodes", "MenuBody0", "0"},
      {"a declared node missing", "MenuBody0", "2"},
      {"a popup owner without its popup", "MenuItem0_0", Record(72, {{1, "6"}, {5, "A"}})},
  };
  for (const Case& c : cases) {
    LegacyMap parameters = OneItemMenu();
    // This keeps the key and replaces its value, so the first two cases test an empty record under
    // a key that is present.
    parameters[c.key] = c.value;
    LegacyBuildResult out;
    EXPECT_FALSE(Build(parameters, out)) << c.what;
    // A failed build must not hand back a half-made tree, so callers can rely on root being null.
    EXPECT_FALSE(out.root) << c.what;
  }
}

TEST_F(LegacyModelTest, ShortRecordsReadAsEmptyFields) {
  LegacyMap parameters = OneItemMenu();
  parameters["MenuBody0"] = "2";
  // Ten fields, index 0 to 9, where a full item record has 72. The link, target, colours and icon
  // sizes checked below lie beyond the tenth and are read as empty.
  parameters["MenuItem0_0"] = "0;1;;;0;Item;0;0;1;tip";
  parameters["MenuItem0_1"] = "0;0;;;0";
  LegacyBuildResult out;
  ASSERT_TRUE(Build(parameters, out));
  const ItemSettings& item = *Child(out.root.get(), 0)->item;
  EXPECT_EQ(item.a.href.Value(), "");
  EXPECT_EQ(item.a.target.Value(), "");
  // An empty field still gives a usable value: black for a colour, 0 for an icon width and 1 for
  // the size of a separator.
  EXPECT_EQ(item.background.out_color.Value(), "#000000");
  EXPECT_EQ(item.icon.width.Get(), 0);
  EXPECT_EQ(Child(out.root.get(), 1)->separator->size, 1);
}

TEST_F(LegacyModelTest, CrossFrameBlockRules) {
  LegacyMap parameters = OneItemMenu();
  // Version 550 is 5.50, below the 600 at which version 6 starts.
  parameters["TopMenuBody"] = Record(31, {{0, "2"}, {1, "550"}});
  // The block holds several ones and the name nav, yet created and iframe are expected to be 0 and
  // both frames to have their fixed names. For a version this old the values in the block must not
  // get through.
  parameters["CrossFrame"] = "1;0;5;5;;1;;nav;1;";
  LegacyBuildResult out;
  ASSERT_TRUE(Build(parameters, out));
  const CrossFrameSettings& cf = out.settings->cross_frame;
  EXPECT_EQ(cf.created, 0);  // written before version 6
  EXPECT_EQ(cf.content_frame, "Main_frame");
  EXPECT_EQ(cf.navigate_frame, "Navigation_frame");
  EXPECT_EQ(cf.iframe, 0);
  EXPECT_EQ(out.settings->version, 960);
}

TEST_F(LegacyModelTest, TemplateCopiesAndNamelessMenusGetANewName) {
  // Generated names draw on random numbers; fixed ones make every run of the test give the same
  // names.
  app.randomNumbers = {0x1ABCD, 0x2BEEF, 0x3F00D};
  LegacyMap parameters = OneItemMenu();
  LegacyBuildResult out;
  // The record names the menu m, but with the template flag set the copy must get a name of its
  // own, so that it differs from its source.
  ASSERT_TRUE(Build(parameters, out, true));
  EXPECT_EQ(out.settings->name.Value().substr(0, 4), "menu");
  // Eight characters in all: the word menu and four generated ones.
  EXPECT_EQ(out.settings->name.Value().size(), 8u);
  EXPECT_NE(out.settings->name.Value(), "m");
  // Field 0 is now empty, and that alone makes the builder drop the name m, this time without the
  // template flag.
  parameters["TopMenuBody"] = Record(31, {{1, "600"}, {2, "m"}});
  ASSERT_TRUE(Build(parameters, out));
  EXPECT_NE(out.settings->name.Value(), "m");
}

TEST_F(LegacyModelTest, NestingBeyondTheLimitIsRefusedNotOverflowed) {
  LegacyMap parameters = OneItemMenu();
  // Far more levels than a call stack could hold if each took a nested call. The builder must stop
  // at its own limit and return false instead of crashing.
  const int depth = 100000;
  for (int n = 0; n < depth; ++n) {
    parameters["MenuBody" + std::to_string(n)] = "1";
    parameters["MenuItem" + std::to_string(n) + "_0"] = "0;2;;;0;x";
  }
  LegacyBuildResult out;
  EXPECT_FALSE(Build(parameters, out));
}

TEST_F(LegacyModelTest, UpgradeConvertsPopupsUntilTheFirstMissingOne) {
  // In the oldest layout the popup record describes the arrow of its items: fields 5, 6 and 7 of
  // MenuBody0 hold the picture, width and height. After the upgrade they are found on the item Top
  // as a.gif, 8 and 9. MenuItem5_0 has no popup record of its own and lies past the gap after
  // MenuBody1.
  LegacyMap oldest = {{"TopMenuBody", "name;float;0;0;left;true;;250"},
                      {"MenuBody0", Record(40, {{0, "1"}, {20, "true"}, {6, "8"}, {7, "9"}, {5, "a.gif"}})},
                      {"MenuItem0_0", Record(65, {{0, "1"}, {1, "Top"}})},
                      {"MenuBody1", Record(40, {{0, "1"}, {25, "0"}, {19, "5"}})},
                      {"MenuItem1_0", Record(65, {{1, "Sub"}})},
                      {"MenuItem5_0", "unrelated"}};
  LegacyMap upgraded = oldest;
  ASSERT_TRUE(UpgradeParameters(upgraded));
  // The upgrade puts 2 and the version 300 in front of the name and turns the word float into type
  // 1.
  EXPECT_EQ(upgraded.at("TopMenuBody").rfind("2;300;name;1;", 0), 0u);
  // MenuBody2 does not exist, so conversion ends after popup 1 and this record keeps its text.
  EXPECT_EQ(upgraded.at("MenuItem5_0"), "unrelated");
  LegacyBuildResult out;
  ASSERT_TRUE(Build(oldest, out, false, {}));
  const ItemSettings& top = *Child(out.root.get(), 0)->item;
  EXPECT_EQ(top.arrow.width.Get(), 8);
  EXPECT_EQ(top.arrow.height.Get(), 9);
  EXPECT_EQ(top.arrow.out.GetPath(), "a.gif");
  const PopupSettings& sub = *Child(out.root.get(), 0)->popup;
  EXPECT_EQ(sub.shadow_type.Get(), 0);
  EXPECT_EQ(sub.effect_speed.Get(), 50);

  // Without MenuBody0 there is nothing to convert, so the upgrade fails, and so does a build that
  // depends on it.
  LegacyMap none = {{"TopMenuBody", "x"}};
  EXPECT_FALSE(UpgradeParameters(none));
  EXPECT_FALSE(Build(none, out, false, {}));
}

TEST_F(LegacyModelTest, ModelIsBuiltFromTheParametersOrLeftAsItWas) {
  // The document is filled by hand and no file is read, so this tests the step from records to
  // model alone.
  MenuPagelet doc;
  doc.filePath = "/menus/old.pgt";
  doc.descriptionMap["Version"] = "9.0";
  doc.parameterMap = OneItemMenu();
  ASSERT_TRUE(BuildFromParameters(doc));
  EXPECT_EQ(ItemText(Child(doc.GetRootNode(), 0)), "A");
  EXPECT_EQ(prompt.count(), 0u);

  doc.parameterMap["MenuBody0"] = "0";
  // A popup with no nodes fails the build. The text A below comes from the first build, which
  // shows that the tree is replaced only after success, and the prompt count shows that no message
  // is raised here.
  EXPECT_FALSE(BuildFromParameters(doc));
  EXPECT_EQ(ItemText(Child(doc.GetRootNode(), 0)), "A");
  EXPECT_EQ(prompt.count(), 0u);
}

}  // namespace
}  // namespace ob
