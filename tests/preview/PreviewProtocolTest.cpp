/*
 * Pins down the text protocol between a preview page and the application, mostly with tables of
 * inputs and expected results. Inbound, PageAddressText undoes the browser's escapes, ParseObmUrl
 * finds the message kind and payload, and ParseNodeText or ParseNodeId takes the payload apart.
 * Outbound, nodes become ids, ids become comma lists, and a list is wrapped in a script call. A
 * fixture with a loaded menu checks that ids and nodes convert both ways.
 */
#include "app/preview/PreviewProtocol.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/PathUtil.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(PreviewProtocol, AddressesFromThePageAreReadByKeywordInOrder) {
  // Keywords match in either case, and the payload is what follows the question mark without the
  // closing slash. EDIT_NODE is also the start of EDIT_NODE_TEXT, so a prefix test has to try the
  // longer one first. Anything without a keyword is read as a position, with 0 for a missing or
  // non-numeric part: "abc,-7" gives 0 and -7.
  struct Row {
    const char* url;
    ObmKind kind;
    const char* payload;
    int x, y;
  } rows[] = {
      {"OBM:CANVAS_START_EDITING", ObmKind::StartEditing, "", 0, 0},
      {"obm:canvas_end_editing", ObmKind::EndEditing, "", 0, 0},
      {"OBM:edit_node?menu1a2b_0_0,menu1a2b_1_2/", ObmKind::SelectNodes, "menu1a2b_0_0,menu1a2b_1_2", 0, 0},
      {"OBM:EDIT_NODE_TEXT?menu1a2b_0_1,Home&1%20Page/", ObmKind::NodeText, "menu1a2b_0_1,Home&1%20Page", 0, 0},
      {"OBM:EDIT_NODE", ObmKind::SelectNodes, "", 0, 0},
      {"OBM:EDIT_NODE?/", ObmKind::SelectNodes, "", 0, 0},
      {"OBM:CLEAR_ALL", ObmKind::ClearAll, "", 0, 0},
      {"OBM:120,45", ObmKind::ScrollPosition, "", 120, 45},
      {"obm:abc,-7", ObmKind::ScrollPosition, "", 0, -7},
      {"OBM:", ObmKind::ScrollPosition, "", 0, 0},
      {"OBM:33", ObmKind::ScrollPosition, "", 33, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.url);
    EXPECT_TRUE(IsObmUrl(r.url));
    const ObmMessage m = ParseObmUrl(r.url);
    EXPECT_EQ(m.kind, r.kind);
    // The payload still carries its escapes, such as %20 in the node text row; ParseNodeText
    // undoes them later.
    EXPECT_EQ(m.payload, r.payload);
    EXPECT_EQ(m.x, r.x);
    EXPECT_EQ(m.y, r.y);
  }
  EXPECT_FALSE(IsObmUrl("file:///tmp/x.htm"));
  EXPECT_FALSE(IsObmUrl("OB"));
}

TEST(PreviewProtocol, CommittedTextsAreUnescapedInTheProtocolsOrder) {
  // &1 stands for a comma, &@ for an ampersand and %@ for a percent sign, so
  // "Home&1%20Page%20&@%20100%@" reads "Home, Page & 100%". Nothing after the comma is invalid,
  // which is why an emptied text is sent as &2. &3 also gives an empty text but sets focusOnly.
  struct Row {
    const char* payload;
    bool valid, focus;
    const char* id;
    const char* text;
  } rows[] = {
      {"menu1a2b_0_1,Home&1 Page", true, false, "menu1a2b_0_1", "Home, Page"},
      {"m_0_1,Home&1%20Page%20&@%20100%@", true, false, "m_0_1", "Home, Page & 100%"},
      {"m_0_1,&2", true, false, "m_0_1", ""},
      {"m_0_1,&3", true, true, "m_0_1", ""},
      {"m_0_1,a\\r\\nb", true, false, "m_0_1", "a\r\nb"},
      // A percent typed before "20" survives: "%@20" is not "%20".
      {"m_0_1,%@20", true, false, "m_0_1", "%20"},
      // Unescaped commas cut the text.
      {"m_0_1,one,two", true, false, "m_0_1", "one"},
      {"m_0_1,", false, false, "m_0_1", ""},
      {",text", false, false, "", ""},
      {"no comma", false, false, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.payload);
    const NodeTextMessage m = ParseNodeText(r.payload);
    EXPECT_EQ(m.valid, r.valid);
    // Invalid messages are judged by the flag alone; their id and text are not compared.
    if (!r.valid) continue;
    EXPECT_EQ(m.focusOnly, r.focus);
    EXPECT_EQ(m.id, r.id);
    EXPECT_EQ(m.text, r.text);
  }
}

// What the browser hands over for an address the page wrote: its own escapes (letters beyond ASCII,
// blanks), and, when the page left a "%" of the protocol in it, every "%" escaped once more.
TEST(PreviewProtocol, AddressesAreReadAsThePageWroteThem) {
  // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
  // and the b and e of "ber" would be read as part of it.
  const std::string wrote = "obm:EDIT_NODE_TEXT?m_0_0,\xC3\xBC" "ber%20uns&1%20100%@%20&@%@20/";
  for (const char* encoded : {"obm:EDIT_NODE_TEXT?m_0_0,%C3%BCber%20uns&1%20100%@%20&@%@20/",
                              "obm:EDIT_NODE_TEXT?m_0_0,%25C3%25BCber%2520uns&1%2520100%25@%2520&@%25@20/"}) {
    SCOPED_TRACE(encoded);
    const std::string text = PageAddressText(encoded);
    EXPECT_EQ(ParseNodeText(ParseObmUrl(text).payload).text, "\xC3\xBC" "ber uns, 100% &%20");
    // Both sides are compared after unescaping, so they may differ in whether a blank is still
    // written as %20.
    EXPECT_EQ(UnescapeCanvasText(text), UnescapeCanvasText(wrote));
  }
  // Nothing but two hex digits makes an escape.
  EXPECT_EQ(PageAddressText("%@%4%zz%"), "%@%4%zz%");
}

TEST(PreviewProtocol, IdsAreReadFromTheLastUnderscore) {
  // The last two underscores split off popup and index, so my_menu_3_4 is menu my_menu, popup 3,
  // index 4. Parts that are not numbers read as 0, while an id with too few underscores or another
  // menu name is refused.
  struct Row {
    const char* id;
    const char* menu;
    bool ok;
    int popup, index;
  } rows[] = {
      {"menu1a2b_0_0", "menu1a2b", true, 0, 0},
      {"menu1a2b_12_34", "menu1a2b", true, 12, 34},
      {"my_menu_3_4", "my_menu", true, 3, 4},
      {"menu1a2b_x_y", "menu1a2b", true, 0, 0},
      {"other_0_0", "menu1a2b", false, 0, 0},
      {"menu1a2b_5", "menu1a2b", false, 0, 0},
      {"menu1a2b", "menu1a2b", false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    NodeAddress a;
    EXPECT_EQ(ParseNodeId(r.id, r.menu, a), r.ok);
    // After a refusal the address is not checked, so callers cannot count on its contents.
    if (!r.ok) continue;
    EXPECT_EQ(a.popup, r.popup);
    EXPECT_EQ(a.index, r.index);
  }
  // Empty entries from doubled or trailing commas are dropped.
  EXPECT_EQ(SplitNodeList("a_0_0,,b_1_1,,,"), (std::vector<std::string>{"a_0_0", "b_1_1"}));
  EXPECT_TRUE(SplitNodeList("").empty());
}

class NodeListTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so At is not used on a menu that
  // failed to load.
  void SetUp() override { ASSERT_TRUE(OpenFile(menu, test::FixturePath("browser/canvas.pgt").string())); }
  MenuNode* At(int popup, int index) { return NodeAtAddress(menu.GetRootNode(), {popup, index}); }
  test::TestAppContext context;
  MenuPagelet menu;
};

TEST_F(NodeListTest, IdsNameNodesAsTheGeneratorNumbersPopupsAndBackAgain) {
  // canvas.pgt: Home, Products (Phones, a separator, Tablets), About.
  MenuNode* products = At(0, 1);
  ASSERT_NE(products, nullptr);
  // Popup 0 is the root's own list and popup 1 the one under Products; a number beyond the
  // existing popups gives null.
  EXPECT_EQ(FindPopupOwner(menu.GetRootNode(), 1), products);
  EXPECT_EQ(FindPopupOwner(menu.GetRootNode(), 0), menu.GetRootNode());
  EXPECT_EQ(FindPopupOwner(menu.GetRootNode(), 9), nullptr);
  EXPECT_EQ(At(1, 3), nullptr) << "an index beyond the popup names nothing";
  EXPECT_EQ(At(1, -1), nullptr);
  // Each pair is resolved to a node and its id built again from that node. Separators take an
  // index like items do: the one in popup 1 is 1_1, which makes Tablets 1_2.
  for (auto [popup, index] : {std::pair{0, 0}, {0, 2}, {1, 1}, {1, 2}}) {
    MenuNode* node = At(popup, index);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(NodeIdOf("menu1a2b", node), "menu1a2b_" + std::to_string(popup) + "_" + std::to_string(index));
  }
  // The root lies in no popup, so it has no id.
  EXPECT_EQ(NodeIdOf("m", menu.GetRootNode()), "");
  // Items first, then separators, no trailing comma.
  EXPECT_EQ(BuildCanvasNodeList("menu1a2b", {At(0, 0), At(0, 2)}, {At(1, 1)}),
            "menu1a2b_0_0,menu1a2b_0_2,menu1a2b_1_1");
  EXPECT_EQ(BuildCanvasNodeList("menu1a2b", {}, {}), "");
}

TEST(PreviewProtocol, CallsIntoThePageKeepTheListInsideItsString) {
  EXPECT_EQ(CanvasCallScript("SELECT_NODE", "menu1a2b_0_0,menu1a2b_0_2,menu1a2b_1_1"),
            "qvGetMessage(\"SELECT_NODE\",\"menu1a2b_0_0,menu1a2b_0_2,menu1a2b_1_1\")");
  // A menu name written to break out of the string stays text.
  const std::string hostile = CanvasCallScript("EDIT_NODE", "m\");alert(1);//\\_0_0");
  // The quote gains a backslash and the backslash is doubled, so the script string still ends at
  // the last quote.
  EXPECT_EQ(hostile, "qvGetMessage(\"EDIT_NODE\",\"m\\\");alert(1);//\\\\_0_0\")");
  EXPECT_STREQ(CanvasCallKeyword(CanvasCall::SelectNode, false), "SELECT_NODE");
  // The flag turns SelectNode into FOCUS_NODE but leaves EditNode as it is.
  EXPECT_STREQ(CanvasCallKeyword(CanvasCall::SelectNode, true), "FOCUS_NODE");
  EXPECT_STREQ(CanvasCallKeyword(CanvasCall::EditNode, true), "EDIT_NODE");
  EXPECT_STREQ(CanvasCallKeyword(CanvasCall::ClearAll, false), "CLEAR_ALL");
  EXPECT_STREQ(CanvasCallKeyword(CanvasCall::FocusNode, false), "FOCUS_NODE");
  // The lengths are compared, not the contents, so an edit that makes either script longer or
  // shorter has to update these numbers.
  EXPECT_EQ(kRulerOnScript.size(), 131u);
  EXPECT_EQ(kRulerOffScript.size(), 82u);
}

TEST(PreviewProtocol, PathsBecomeScriptAddresses) {
  // With true, the drive colon becomes a bar, backslashes become slashes, and blanks and
  // parentheses are percent-escaped. A single quote gets a backslash instead. With false the path
  // comes back unchanged.
  EXPECT_EQ(PathToScriptUrl("C:\\My Site\\a(1).htm", true), "file:///C|/My%20Site/a%281%29.htm");
  EXPECT_EQ(PathToScriptUrl("\\", true), "/");
  EXPECT_EQ(PathToScriptUrl("'", true), "\\'");
  EXPECT_EQ(PathToScriptUrl("C:\\x y", false), "C:\\x y");
  EXPECT_EQ(PathToScriptUrl("/tmp/a b.htm", true), "file:///tmp/a%20b.htm");
}

}  // namespace
}  // namespace ob
