/*
 * Checks the script text that a menu document turns into, by comparing it character for character
 * or by searching it for calls. A test edits the document through the fixture, runs GenerateScript
 * for one kind of page and reads the result: a menu call, then the popups with their items, nested
 * where an item has a submenu, and a closing call. An argument list that ends like an earlier one
 * can name that earlier call and write only its own leading part, so the expected strings depend
 * on the order of the nodes and on what was written before.
 */
#include "script/ScriptGenerator.h"

#include "tests/script/ScriptFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace ob {
namespace {

using test::PlainItemTail;

class ScriptGeneratorTest : public test::ScriptFixture {};

// The opening call of a menu with default settings. The name m1 comes from the fixture, and the
// line end is CRLF.
const char* const kMenuCall =
    "qvm_bm([\"m1\",960,\"\",\"blank.gif\",0,\"\",\"\",0,0,250,0,1000,1,0,0,\"\",\"\",0,0,1,2,\"default\",\"hand\",\"\","
    "1,25],this);\r\n";

TEST_F(ScriptGeneratorTest, NewMenuIsOneBarWithOneItem) {
  const std::string expected =
      std::string(kMenuCall) +
      "qvm_bp(\"p0\",[1,4,0,0,2,3,0,0,100,\"\",-2,\"\",-2,50,0,0,\"#999999\",\"#E6EFF9\",\"\",3,1,1,\"#000000\"]);\r\n"
      "qvm_ai(\"p0i0\",[0,\"Menu Item 1\"" + PlainItemTail() + "]);\r\n"
      "qvm_ep();\r\n"
      "qvm_em();\r\n";
  EXPECT_EQ(GenerateScript(*doc, kPublishedPage), expected);
}

// A horizontal bar with two submenus of the same look: every reuse rule shows up once.
TEST_F(ScriptGeneratorTest, HorizontalBarWithSubmenusReusesEarlierCalls) {
  // In a horizontal bar the first argument of p0 is 0 and the eighth -1, against 1 and 0 for a new
  // menu.
  Root()->popup->display.Set(0);
  Top(0)->item->a.text.SetValue("Home");
  Top(0)->item->a.href.SetValue("index.html");
  MenuNode* products = Item(Root(), "Products");
  MenuNode* about = Item(Root(), "About");
  Item(products, "A");
  Item(products, "B");
  Separator(products);
  Item(products, "C")->advanced_disable = true;
  Item(about, "X");

  const std::string arrowed = ",\"\",\"\",-1,-1,0,\"\",\"_self\",\"\",\"\",\"\",\"\",0,0,0,\"arrow_r.gif\",\"arrow_r.gif\",-1,-1";
  // p1i0 differs from p0i0 up to the link, its eighth argument, so eight are written and the rest
  // is taken over; p0i1 is nearer but has arrows and shares less. p1i1 shares all but its text and
  // writes two. p1 equals p0 from the ninth argument on, while p2 equals p1 completely and writes
  // []. The separator has a list of another kind and is written in full.
  const std::string expected =
      std::string(kMenuCall) +
      "qvm_bp(\"p0\",[0,4,0,0,2,3,0,-1,100,\"\",-2,\"\",-2,50,0,0,\"#999999\",\"#E6EFF9\",\"\",3,1,1,\"#000000\"]);\r\n"
      "qvm_ai(\"p0i0\",[0,\"Home\"" + PlainItemTail("index.html") + "]);\r\n"
      "qvm_aix(\"p0i1\",\"p0i0\",[0,\"Products\"" + arrowed + "]);\r\n"
      "qvm_bpx(\"p1\",\"p0\",[1,4,0,0,2,3,0,0]);\r\n"
      "qvm_aix(\"p1i0\",\"p0i0\",[0,\"A\",\"\",\"\",-1,-1,0,\"\"]);\r\n"
      "qvm_aix(\"p1i1\",\"p1i0\",[0,\"B\"]);\r\n"
      "qvm_ai(\"p1i2\",[6,1,\"#000000\",\"\",-1,-1,0]);\r\n"
      "qvm_ep();\r\n"
      "qvm_aix(\"p0i2\",\"p0i1\",[0,\"About\"]);\r\n"
      "qvm_bpx(\"p2\",\"p1\",[]);\r\n"
      "qvm_aix(\"p2i0\",\"p1i0\",[0,\"X\"]);\r\n"
      "qvm_ep();\r\n"
      "qvm_ep();\r\n"
      "qvm_em();\r\n";
  EXPECT_EQ(GenerateScript(*doc, kPublishedPage), expected);
  // The popup lists stay with the document until the next generation.
  EXPECT_EQ(doc->popupParamLists.size(), 3u);
  // A second run still leaves 3 lists and not 6, so the lists of the run before do not pile up.
  GenerateScript(*doc, kPublishedPage);
  EXPECT_EQ(doc->popupParamLists.size(), 3u);
}

// Popups that are not written (a disabled branch, a popup whose nodes are all disabled, and the
// popups below them) still take their numbers, and each written popup carries the widths of its own
// items' icons.
TEST_F(ScriptGeneratorTest, PopupsBehindUnwrittenBranchesKeepTheirNumbersAndIconWidths) {
  // Numbers go depth first: A has p1 and A1 p2, B has p3 and B1 p4, so C gets p5.
  MenuNode* a = Item(Root(), "A");
  a->advanced_disable = true;
  Item(Item(a, "A1"), "A11");
  MenuNode* b = Item(Root(), "B");
  MenuNode* b1 = Item(b, "B1");
  b1->advanced_disable = true;
  Item(b1, "B11");
  MenuNode* c = Item(Root(), "C");
  MenuNode* c1 = Item(c, "C1");
  // A width of 12 and a border of 2 on both sides give 12 + 2 * 2 = 16, the seventh argument of
  // p5.
  c1->MutableItem().icon.width.Set(12);
  c1->MutableItem().icon.border.Set(2);
  Item(c, "C2");

  const std::string body = GenerateScript(*doc, kPublishedPage);
  for (const char* absent : {"\"p1\"", "\"p2\"", "\"p3\"", "\"p4\""})
    EXPECT_EQ(body.find(absent), std::string::npos) << absent << "\n" << body;
  // Without a function name the search finds the popup whether it is written with qvm_bp or
  // qvm_bpx. The 15 characters compared below run from the list's bracket to the icon width.
  const std::size_t p5 = body.find("(\"p5\"");
  ASSERT_NE(p5, std::string::npos) << body;
  EXPECT_EQ(body.compare(body.find('[', p5), 15, "[1,2,0,0,2,3,16"), 0) << body.substr(p5, 80);
  EXPECT_NE(body.find("(\"p5i1\""), std::string::npos) << body;
  // The root's items have no icons: its call says 0.
  EXPECT_NE(body.find("qvm_bp(\"p0\",[1,4,0,0,2,3,0,"), std::string::npos) << body;
}

TEST_F(ScriptGeneratorTest, DisabledNodesKeepTheirIndexAndShowOnlyInTheEditPreview) {
  Item(Root(), "Two")->advanced_disable = true;
  Item(Root(), "Three");
  MenuNode* sub = Item(Root(), "Four");
  Item(sub, "Hidden")->advanced_disable = true;

  std::string body = GenerateScript(*doc, kPublishedPage);
  EXPECT_EQ(body.find("p0i1"), std::string::npos);
  EXPECT_NE(body.find("qvm_aix(\"p0i2\",\"p0i0\",[0,\"Three\"]);\r\n"), std::string::npos);
  // The popup whose nodes are all disabled is not written; its item is, without an arrow.
  EXPECT_EQ(body.find("\"p1\""), std::string::npos);
  // Without an arrow Four matches p0i0 in all but its text, so two arguments suffice.
  EXPECT_NE(body.find("qvm_aix(\"p0i3\",\"p0i0\",[0,\"Four\"]);\r\n"), std::string::npos);

  // Edit mode together with kPreview switches the calls to the qvem_ names and brings back the
  // disabled nodes and the popup that holds only such a node.
  doc->editMode = 1;
  body = GenerateScript(*doc, kPreview);
  // A search backwards from position 0 can match only there, so this tests how the text begins.
  EXPECT_EQ(body.rfind("qvem_bm([", 0), 0u);
  EXPECT_NE(body.find("qvem_aix(\"p0i1\",\"p0i0\",[0,\"Two\"]);"), std::string::npos);
  EXPECT_NE(body.find("qvem_bpx(\"p1\",\"p0\",[1,2,0,0,2,3,0,0]);"), std::string::npos);
  EXPECT_NE(body.find("(\"p1i0\",\"p0i0\",[0,\"Hidden\"]);"), std::string::npos);
  EXPECT_NE(body.find("qvem_ep();\r\nqvem_em();\r\n"), std::string::npos);
  // The text qvem_ does not contain qvm_, so a hit would be a call of the published kind mixed in.
  EXPECT_EQ(body.find("qvm_"), std::string::npos);
}

TEST_F(ScriptGeneratorTest, ConditionsSizesAndPools) {
  MenuNode* first = Top(0);
  first->condition_prefix = "if(a){";
  first->condition_suffix = "}";
  // An item that may be missing at run time cannot lend its arguments, so neither it nor its popup
  // and child may be referred to later.
  first->condition_invisible = true;
  MenuNode* child = Item(first, "Child");
  // Has the same text as the first item: were p0i0 open for reuse, this call could be a reference
  // with an empty list. It is written in full instead.
  MenuNode* second = Item(Root(), "Menu Item 1");
  second->MutableItem().general.height.Set(30);
  Separator(Root());
  Item(Root(), "Other")->MutableItem().general.width.Set(120);

  const std::string body = GenerateScript(*doc, kPublishedPage);
  // The prefix stands before the item, the suffix after the item's popup.
  const std::size_t prefix = body.find("if(a){\r\nqvm_ai(\"p0i0\",");
  const std::size_t popupEnd = body.find("qvm_ep();\r\n}\r\n");
  ASSERT_NE(prefix, std::string::npos);
  ASSERT_NE(popupEnd, std::string::npos);
  EXPECT_LT(prefix, popupEnd);
  // Nothing under an item that may be invisible is named by a later call.
  EXPECT_EQ(body.find("\"p0i0\",["), body.find("qvm_ai(\"p0i0\",[") + 7);
  EXPECT_EQ(body.find(",\"p0i0\","), std::string::npos);
  EXPECT_EQ(body.find(",\"p1i0\","), std::string::npos);
  EXPECT_EQ(body.find(",\"p1\","), std::string::npos);
  (void)child;
  // Sizes follow the list and are never inherited; separators never refer to items.
  EXPECT_NE(body.find("qvm_ai(\"p0i1\",[0,\"Menu Item 1\"" + PlainItemTail() + "],0,30);\r\n"), std::string::npos);
  EXPECT_NE(body.find("qvm_ai(\"p0i2\",[6,"), std::string::npos);
  // Other refers past the separator to p0i1 and takes over its arguments but not its height of 30.
  EXPECT_NE(body.find("qvm_aix(\"p0i3\",\"p0i1\",[0,\"Other\"],120,0);\r\n"), std::string::npos);
}

TEST_F(ScriptGeneratorTest, ColumnsScrollingAndCrossFrame) {
  MenuNode* sub = Item(Root(), "Sub");
  Item(sub, "A");
  sub->popup->mc_enable.Set(true);
  sub->popup->mc_number.Set(3);
  sub->popup->sepa_color.SetValue("red");
  // The submenu is vertical, so these settings are the ones written, as direction 1.
  G().scroll_v.enable_scroll.Set(true);
  G().scroll_h.enable_scroll.Set(true);  // no horizontal popup below the bar: not written
  G().scroll_v.arrow_lu.out.SetPath("");
  G().scroll_v.arrow_lu.over.SetPath("");
  // Of a local path only the file name goes into a published page, with the space as %20; a web
  // address stays whole.
  G().scroll_v.arrow_rd.out.SetPath("/pics/down 1.gif");
  G().scroll_v.arrow_rd.over.SetPath("http://x/y.gif");
  G().cross_frame.created = 1;
  G().cross_frame.direction = 0;
  G().cross_frame.content_frame = "main;\"x\"";

  std::string body = GenerateScript(*doc, kPublishedPage);
  EXPECT_NE(body.find("qvm_aix(\"p1i0\",\"p0i0\",[0,\"A\"]);"), std::string::npos);
  EXPECT_NE(body.find("qvm_mc(\"p1\",[3,\"red\",0,1,\"\",3]);\r\nqvm_ep();\r\n"), std::string::npos);
  EXPECT_EQ(body.find("qvm_sc(0"), std::string::npos);
  EXPECT_NE(body.find("qvm_sc(1,[\"transparent\",\"transparent\",\"\",\"\",3,3,0,0,\"#FFFFF7\",\"#000000\",\"\",\"\","
                      "-1,-1,0,\"down%201.gif\",\"http://x/y.gif\",-1,-1,0,0,200]);\r\n"),
            std::string::npos)
      << body;
  // A vertical bar writes the direction as 2, while the menu keeps what the user set; the frame
  // name keeps the file escape of its semicolon and cannot leave its string.
  EXPECT_NE(body.find("qvm_cf([2,0,0,\"main\\s\\\"x\\\"\",\"Navigation_frame\",1]);\r\nqvm_em();\r\n"),
            std::string::npos)
      << body;
  EXPECT_EQ(G().cross_frame.direction, 0);

  // The settings stay on, but a tab menu writes neither columns nor scrolling.
  G().type.Set(kMenuTab);
  body = GenerateScript(*doc, kPublishedPage);
  EXPECT_EQ(body.find("qvm_mc("), std::string::npos);
  EXPECT_EQ(body.find("qvm_sc("), std::string::npos);
}

TEST_F(ScriptGeneratorTest, TabMenu) {
  G().type.Set(kMenuTab);
  Root()->popup->display.Set(0);
  // The parent of the new item is Top(0) itself, whose popup now exists.
  MenuNode* tab = Item(Top(0), "T1")->parent;
  tab->popup->mc_enable.Set(true);
  tab->popup->shadow_type.Set(2);
  G().scroll_h.enable_scroll.Set(true);
  // Against kMenuCall the fifth, seventeenth and eighteenth arguments change. The columns, the
  // shadow type and the scrolling set above leave no trace, and p1 starts with 0 like the bar
  // although only the root's display was set.
  const std::string expected =
      "qvm_bm([\"m1\",960,\"\",\"blank.gif\",4,\"\",\"\",0,0,250,0,1000,1,0,0,\"\",\"100%\",67109119,0,1,2,"
      "\"default\",\"hand\",\"\",1,25],this);\r\n"
      "qvm_bp(\"p0\",[0,4,0,0,2,3,0,-1,100,\"\",-2,\"\",-2,50,0,0,\"#999999\",\"#E6EFF9\",\"\",3,1,1,\"#000000\"]);\r\n"
      "qvm_ai(\"p0i0\",[0,\"Menu Item 1\",\"\",\"\",-1,-1,0,\"\",\"_self\",\"\",\"\",\"\",\"\",0,0,0,"
      "\"arrow_r.gif\",\"arrow_r.gif\",-1,-1,0,0,1,\"#E6EFF9\",0,\"#FFD602\",0,\"\",\"\",3,3,1,1,\"#E6EFF9\",\"#000000\","
      "\"#000000\",\"#000000\",\"8pt Verdana\",\"8pt Verdana\",0,0,\"\",\"\",\"\",\"\",0,0,0]);\r\n"
      "qvm_bpx(\"p1\",\"p0\",[0,4,0,0,2,3,0,0]);\r\n"
      "qvm_aix(\"p1i0\",\"p0i0\",[0,\"T1\",\"\",\"\",-1,-1,0,\"\",\"_self\",\"\",\"\",\"\",\"\",0,0,0,\"\",\"\",0,0]);\r\n"
      "qvm_ep();\r\n"
      "qvm_ep();\r\n"
      "qvm_em();\r\n";
  EXPECT_EQ(GenerateScript(*doc, kPublishedPage), expected);
}

TEST_F(ScriptGeneratorTest, UserTextNeverLeavesItsString) {
  for (bool encode : {true, false}) {
    G().encode.Set(encode);
    G().name.SetValue("n\"1");
    ItemSettings& item = *Top(0)->item;
    item.a.text.SetValue("</script><script>alert(1)</script>\r\nsecond \"line\"\\");
    item.a.href.SetValue("x\"</script>\nb");
    item.a.target.SetValue("_top\"");
    item.general.status_default.Set(false);
    item.general.status.SetValue("st\r\n</SCRIPT>");
    item.general.tip_text.SetValue("tip\\");
    item.background.out_color.SetValue("red\");alert(1);//");
    const std::string body = GenerateScript(*doc, kPublishedPage);
    // A browser ends a script block at a closing tag even inside a string, so "</" may not appear
    // at all.
    EXPECT_EQ(body.find("</"), std::string::npos) << body;
    // Every line is one complete call: no line end was left inside a string.
    std::size_t lines = 0;
    // Steps two characters past each line end. The five are the menu call, the popup, the item,
    // the popup's end and the menu's end.
    for (std::size_t at = 0; (at = body.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 5u) << body;
    // Skips only the parse check, which is the last step of the round; the checks above have run
    // by then.
    if (std::system("node --version >/dev/null 2>&1") != 0) continue;
    // The body must parse as script with every text still a string.
    const std::string file = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/body.js";
    // The temporary stream closes with this statement, so the file is complete before node reads
    // it.
    std::ofstream(file, std::ios::binary) << body;
    EXPECT_EQ(std::system(("node --check " + file + " >/dev/null 2>&1").c_str()), 0) << body;
  }
}

TEST_F(ScriptGeneratorTest, PathsByGenerationType) {
  G().image_path.SetValue("/images/");
  Top(0)->MutableItem().icon.out.SetPath("/home/u/pics/my icon.gif");
  // Only the add-in page puts this folder before the picture names; a published page writes bare
  // names and a preview full file addresses.
  doc->SetPreviewPath("../site/");
  const std::string addin = GenerateScript(*doc, kAddinPage);
  const std::string published = GenerateScript(*doc, kPublishedPage);
  const std::string preview = GenerateScript(*doc, kPreview);
  // The image folder is a site path and stays one; previews name no folder.
  EXPECT_NE(published.find("qvm_bm([\"m1\",960,\"/images/\",\"blank.gif\","), std::string::npos) << published;
  EXPECT_NE(addin.find("qvm_bm([\"m1\",960,\"/images/\",\"../site/blank.gif\","), std::string::npos) << addin;
  EXPECT_NE(preview.find("qvm_bm([\"m1\",960,\"\",\"file:///opt/orbalune/Resource/blank.gif\","), std::string::npos)
      << preview;
  EXPECT_NE(published.find(",\"my%20icon.gif\",\"\",-1,-1,0,"), std::string::npos) << published;
  EXPECT_NE(addin.find(",\"../site/my%20icon.gif\","), std::string::npos) << addin;
  EXPECT_NE(preview.find(",\"file:///home/u/pics/my%20icon.gif\","), std::string::npos) << preview;
}

}  // namespace
}  // namespace ob
