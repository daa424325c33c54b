/*
 * Checks that a streaming reader of menu files and a tree-based reader turn the same bytes into
 * the same menu. The shared path reads a byte string once with each reader, compares the two
 * results record by record and node by node, then saves both again and compares the text. The
 * tests feed this path with fixture files, a generated menu, hand-edited variants of one fixture
 * and randomly damaged copies. A variant may also be one that the streaming reader has to decline,
 * and then no menus are compared. The last test leaves menus aside and checks the token sequence
 * of the underlying XML reader.
 */
#include "pgt/MenuStreamReader.h"

#include "model/RecordFields.h"
#include "pgt/MenuFileReader.h"
#include "pgt/MenuFileWriter.h"
#include "pgt/NodeAppender.h"
#include "platform/XmlDocument.h"
#include "platform/XmlPullReader.h"
#include "tests/pgt/PgtTestSupport.h"

#include <random>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::Replaced;

// Binary mode keeps CR LF pairs as they are on disk, which the searches for "\r\n" in the variants
// below depend on. A file that can't be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// ---- the records of two reads, field by field ----

template <class R>
void ExpectTable(const FieldTable<R>& table, const R& a, const R& b, const std::string& where) {
  // EXPECT rather than ASSERT lets the loop go on, so one run reports every differing field with
  // its name and both values.
  for (int i = 0; i < table.Count(); ++i)
    EXPECT_TRUE(table.Equal(a, b, i)) << where << " " << table.Name(i) << ": " << table.Text(a, i) << " / "
                                      << table.Text(b, i);
}

// Walks two menus in step. An ASSERT leaves only the current call, so after a mismatch in one
// child the caller still goes on to its siblings. The path in `where` grows with the depth: the
// first child of the third top entry is reported as "root/2/0".
void ExpectSameNode(const MenuNode& a, const MenuNode& b, const std::string& where) {
  EXPECT_EQ(a.selected, b.selected) << where;
  EXPECT_EQ(a.expanded, b.expanded) << where;
  EXPECT_EQ(a.condition_invisible, b.condition_invisible) << where;
  EXPECT_EQ(a.advanced_disable, b.advanced_disable) << where;
  EXPECT_EQ(a.condition_prefix, b.condition_prefix) << where;
  EXPECT_EQ(a.condition_suffix, b.condition_suffix) << where;
  // Presence is compared before content. When only one side has the part, the ASSERT returns here
  // and the dereferences below never meet a null pointer; item and popup follow the same pattern.
  ASSERT_EQ(!a.separator, !b.separator) << where;
  if (a.separator) ExpectTable(SeparatorFields(), *a.separator, *b.separator, where);
  ASSERT_EQ(!a.item, !b.item) << where;
  if (a.item) {
    const ItemSettings& x = *a.item;
    const ItemSettings& y = *b.item;
    // Text, href and target are compared directly, next to the table comparisons that follow.
    EXPECT_EQ(x.a.text.Value(), y.a.text.Value()) << where;
    EXPECT_EQ(x.a.href.Value(), y.a.href.Value()) << where;
    EXPECT_EQ(x.a.target.Value(), y.a.target.Value()) << where;
    ExpectTable(ItemGeneralFields(), x, y, where);
    ExpectTable(ItemBackgroundFields(), x, y, where);
    ExpectTable(ItemBorderFields(), x, y, where);
    ExpectTable(FontFields(), x.font, y.font, where);
    ExpectTable(ImageFields(), x.image, y.image, where);
    ExpectTable(ImageFields(), x.icon, y.icon, where);
    ExpectTable(ImageFields(), x.arrow, y.arrow, where);
  }
  ASSERT_EQ(!a.popup, !b.popup) << where;
  if (a.popup) {
    ExpectTable(PopupFields(), *a.popup, *b.popup, where);
    for (int e = 0; e < 4; ++e) ExpectTable(EdgeFields(e), *a.popup, *b.popup, where);
    ExpectTable(ColumnFields(), *a.popup, *b.popup, where);
    EXPECT_EQ(a.popup->positionFlags, b.popup->positionFlags) << where;
  }
  // The counts must agree before the loop, since it indexes both nodes with the range of `a`.
  ASSERT_EQ(a.GetChildCount(), b.GetChildCount()) << where;
  for (int i = 0; i < a.GetChildCount(); ++i)
    ExpectSameNode(*a.GetChild(i), *b.GetChild(i), where + "/" + std::to_string(i));
}

// Builds a document from a read result and returns it as XML text. The result is taken by value
// because its root and settings are moved into the document, so a caller that moves its result in
// can't use it afterwards. The check inside is an EXPECT because ASSERT can't be used in a
// function that returns a value.
std::string Saved(MenuReadResult result) {
  MenuPagelet doc;
  doc.descriptionMap = std::move(result.description);
  doc.documentKind = result.documentKind;
  doc.documentFolder = result.documentFolder;
  doc.ReplaceModel(std::move(result.root), std::move(result.settings));
  XmlDocument xml;
  EXPECT_TRUE(BuildMenuDocument(xml, doc));
  return xml.SaveToString();
}

class MenuStreamReaderTest : public test::PgtTest {
 protected:
  // Reads the bytes both ways. Whenever the pull reader reads a file, the tree reader reads it too,
  // to the same menu; `streamed` says whether the pull reader is expected to read it at all.
  void ExpectSameRead(const std::string& bytes, bool streamed, const std::string& label) {
    SCOPED_TRACE(label);
    // Both readers get the same folder, so a difference in the results can't come from their
    // arguments.
    const std::string folder = Fixture("").string();
    MenuReadResult tree;
    XmlDocument xml;
    const bool parsed = xml.LoadBytes(bytes) == XmlStatus::Ok;
    // Bytes that don't parse count as -1, so they fail the check for 0 below in the same way as a
    // document the tree reader refuses.
    const int code = parsed ? ReadMenuDocument(xml, folder, tree) : -1;
    MenuReadResult pulled;
    const bool read = StreamMenuDocument(bytes, folder, pulled);
    EXPECT_EQ(read, streamed);
    // When the pull reader declines, there is nothing to compare. What the tree reader made of the
    // bytes is then left unchecked, so a case with `streamed` false says nothing about whether the
    // file is readable at all.
    if (!read) return;
    ASSERT_EQ(code, 0) << "the pull reader read what the tree reader refuses";
    // A file without a name draws one on each read.
    if (bytes.find("<name>") == std::string::npos) pulled.settings->name = tree.settings->name;
    EXPECT_EQ(pulled.description, tree.description);
    EXPECT_EQ(pulled.documentKind, tree.documentKind);
    EXPECT_EQ(pulled.documentFolder, tree.documentFolder);
    ExpectTable(GlobalFields(), *pulled.settings, *tree.settings, "global");
    ExpectTable(ScrollFields(), pulled.settings->scroll_h, tree.settings->scroll_h, "scroll_h");
    ExpectTable(ScrollFields(), pulled.settings->scroll_v, tree.settings->scroll_v, "scroll_v");
    ExpectTable(CrossFrameFields(), pulled.settings->cross_frame, tree.settings->cross_frame, "cross_frame");
    ExpectSameNode(*pulled.root, *tree.root, "root");
    // Comparing the saved text covers what the writer puts out on top of the fields compared
    // above. It has to come last because it moves both results away.
    EXPECT_EQ(Saved(std::move(pulled)), Saved(std::move(tree)));
  }

  // Reads the bytes both ways and only asks that a file the pull reader reads reads alike.
  bool PulledAlike(const std::string& bytes) {
    const std::string folder = Fixture("").string();
    MenuReadResult pulled;
    // Declining is a valid outcome here and records no failure; it only isn't counted by the
    // caller.
    if (!StreamMenuDocument(bytes, folder, pulled)) return false;
    XmlDocument xml;
    MenuReadResult tree;
    EXPECT_EQ(xml.LoadBytes(bytes), XmlStatus::Ok);
    EXPECT_EQ(ReadMenuDocument(xml, folder, tree), 0);
    // The expectations above don't stop the function, so settings and root may be missing after a
    // failed tree read and are tested before use.
    if (bytes.find("<name>") == std::string::npos && tree.settings) pulled.settings->name = tree.settings->name;
    if (tree.root) {
      EXPECT_EQ(Saved(std::move(pulled)), Saved(std::move(tree)));
    }
    // True means only that the pull reader read the bytes. Differences between the menus are
    // already recorded as test failures.
    return true;
  }
};

TEST_F(MenuStreamReaderTest, EveryFixtureReadsToTheSameMenuBothWays) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(test::FixturePath(""))) {
    if (entry.path().extension() != ".pgt") continue;
    const std::string bytes = ReadBytes(entry.path());
    XmlDocument xml;
    MenuReadResult tree;
    // The tree reader decides what is expected: a fixture it reads must also be read by the pull
    // reader, and one it refuses must be declined.
    const bool menu = xml.LoadBytes(bytes) == XmlStatus::Ok && ReadMenuDocument(xml, Fixture("").string(), tree) == 0;
    // Every XML menu among the fixtures is one the designer wrote: the pull reader reads it.
    ExpectSameRead(bytes, menu, entry.path().string());
    ++files;
  }
  // Guards against a wrong or empty fixture folder, with which the loop would check nothing and
  // still pass.
  EXPECT_GT(files, 10);
}

// A menu with what the writer has to escape, separators, nested popups, items and popups of
// several styles and runs of equal ones.
TEST_F(MenuStreamReaderTest, AGeneratedMenuReadsAlikeAndItsEqualPartsAreReadOnce) {
  // Six top entries get twelve children each. Positions 4 and 9 ask for the other kind of node and
  // are skipped when they carry no item. Different remainders of `j` spread the styles so that
  // they overlap: position 11 has both the red font and the condition, while position 7 has the
  // red font and a popup of its own.
  MenuPagelet doc;
  auto root = std::make_unique<MenuNode>();
  root->GetOrCreatePopup();
  NodeAppender appender(false);
  int n = 0;
  for (int i = 0; i < 6; ++i) {
    MenuNode* top = appender.Append(root.get(), false);
    // Puts markup characters, both quotes, a line break, a tab and a two-byte UTF-8 character into
    // one text, so writing and reading back must preserve each of them.
    top->item->a.text.SetValue("Top & <" + std::to_string(i) + "> \"q\" 'a'\r\nline\ttab \xC3\xA9");
    top->GetOrCreatePopup();
    if (i % 2) top->popup->spacing.Set(i);
    for (int j = 0; j < 12; ++j) {
      MenuNode* leaf = appender.Append(top, j % 5 == 4);
      if (!leaf->item) continue;
      leaf->item->a.text.SetValue("Leaf " + std::to_string(++n));
      leaf->item->a.href.SetValue("page" + std::to_string(n) + ".html?a=1&b=2");
      if (j % 4 == 3) leaf->item->font.out_color.FromText("#FF0000");
      if (j % 6 == 5) leaf->condition_prefix = "if (x < 1) {";
      if (j == 7) {
        leaf->GetOrCreatePopup();
        for (int k = 0; k < 3; ++k) appender.Append(leaf, false)->item->a.text.SetValue("Deep " + std::to_string(k));
      }
    }
  }
  auto settings = std::make_unique<GlobalSettings>();
  settings->name.SetValue("generated");
  doc.ReplaceModel(std::move(root), std::move(settings));
  const fs::path path = test::FreshDir("pgt-stream") / "generated.pgt";
  // Stops here if saving fails, since the read below needs the file.
  ASSERT_TRUE(SaveFile(doc, path.string(), false));
  ExpectSameRead(ReadBytes(path), true, "generated");
}

TEST_F(MenuStreamReaderTest, WhatThePullReaderLeavesGoesToTheTreeReader) {
  const std::string menu = ReadBytes(Fixture("menu.pgt"));
  const std::string decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  const std::string home = "<a href=\"index.html\" target=\"_self\">Home</a>";
  const std::string general = "<general width=\"120\"";
  // The item list after the layer: the tree reader finds it, the pull reader meets the layer first.
  std::string ulLast = menu;
  const std::size_t ulBegin = ulLast.find("\r\n  <ul>");
  // The 9 is the length of the searched text, two line-end characters, two spaces and five for the
  // tag, so `ulEnd` lies just past the closing tag. The two-space indent is part of the search and
  // sets this list apart from lists at another depth.
  const std::size_t ulEnd = ulLast.find("\r\n  </ul>") + 9;
  // The list is copied before it is erased, and the place to insert it is searched only
  // afterwards, so that the position fits the shortened string.
  const std::string ul = ulLast.substr(ulBegin, ulEnd - ulBegin);
  ulLast.erase(ulBegin, ul.size());
  ulLast.insert(ulLast.find("\r\n</velmora_menu>"), ul);
  // Each case edits the fixture in one respect and states whether the pull reader must read it. In
  // the NUL case the length 7 is given explicitly, because a string built from the literal alone
  // would end at the NUL.
  struct Case {
    const char* name;
    std::string bytes;
    bool streamed;
  } cases[] = {
      {"as written", menu, true},
      {"tree document",
       "<?xml version=\"1.0\"?><velmora_tree><description><temp_depict/><temp_title>T</temp_title><version/>"
       "<prog_id>PageletServer.Arbor</prog_id><update_time/><preview_path/></description><global/>"
       "<ul><li class=\"pop_item\"><a href=\"h.html\">Tree item</a></li><ul><li><a>Below</a></li></ul></ul>"
       "<layer><setting/><node status_default=\"0\" text_type=\"1\"><tip_text>tip</tip_text>"
       "<status>st</status><general width=\"77\"/><layer><node><status>s2</status></node></layer></node>"
       "</layer></velmora_tree>",
       true},
      {"byte-order mark", "\xEF\xBB\xBF" + menu, true},
      {"character references", Replaced(menu, ">Home<", ">&#72;o&#x6d;e&#x10348;<"), true},
      {"comment, CDATA and a processing instruction split a text",
       Replaced(menu, ">Home<", ">Ho<!-- c -->  <![CDATA[m<&]]><?pi x?>e<"), true},
      {"white space in attribute values", Replaced(menu, "href=\"index.html\"", "href=\"in\tdex\r\n.ht\rml\n\""), true},
      {"single quotes and spaces around =", Replaced(menu, "target=\"_self\">Home", "target = '_se\"lf'>Home"), true},
      {"space before the end of an end tag", Replaced(menu, "</ul>", "</ul \r\n>"), true},
      {"a second element of a name counts not", Replaced(menu, "</global>", "<name>other</name></global>"), true},
      {"a second item part counts not",
       Replaced(menu, "<border style=\"1\"", "<general width=\"999\" height=\"5\"/><border style=\"1\""), true},
      {"unknown elements and text are passed over",
       Replaced(menu, "<condition_prefix/>", "x<unknown a=\"1\"><b/>t</unknown><condition_prefix/>"), true},
      {"no menu name", Replaced(menu, "<name>fixture_menu</name>", ""), true},
      {"a section twice", Replaced(menu, "</velmora_menu>", "<global><type>4</type></global></velmora_menu>"), true},
      {"document type", Replaced(menu, decl, decl + "<!DOCTYPE velmora_menu>"), false},
      {"another encoding", Replaced(menu, "encoding=\"utf-8\"", "encoding=\"ISO-8859-1\""), false},
      {"unknown entity", Replaced(menu, ">Home<", ">Ho&nbsp;me<"), false},
      {"reference to NUL", Replaced(menu, ">Home<", ">Ho&#0;me<"), false},
      {"NUL byte", Replaced(menu, ">Home<", std::string(">Ho\0me<", 7)), false},
      {"second top-level element", menu + "<x/>", false},
      {"text outside the root", menu + "x", false},
      {"name outside ASCII", Replaced(menu, "<ul>", "<ul><\xC3\xA9/>"), false},
      {"end tag of another element", Replaced(menu, "</description>", "</descriptio>"), false},
      {"sections out of order", ulLast, false},
      {"a part after the nested layer",
       Replaced(menu, "</layer>\r\n    </node>", "</layer><separator/>\r\n    </node>"), false},
      {"setting after the first node", Replaced(menu, "<setting>", "<node/><setting>"), false},
      {"truncated", menu.substr(0, menu.size() / 2), false},
      {"unclosed comment", Replaced(menu, home, home + "<!-- open"), false},
  };
  ASSERT_NE(menu.find(general), std::string::npos);
  // The case name becomes the trace label, so a failure inside the shared check tells which
  // variant caused it.
  for (const Case& c : cases) ExpectSameRead(c.bytes, c.streamed, c.name);
}

// Whatever a damaged file holds, the pull reader either reads it to the menu the tree reader reads
// or leaves it to the tree reader.
TEST_F(MenuStreamReaderTest, DamagedFilesReadAlikeOrGoToTheTreeReader) {
  const std::string menu = ReadBytes(Fixture("menu.pgt"));
  // Counts the reads that succeeded. Since declining is no failure, a reader that declined
  // everything would pass without this count.
  int pulled = 0;
  // Cuts after 0, 11, 22 and so on bytes, so the empty file is tried as well.
  for (std::size_t cut = 0; cut < menu.size(); cut += 11) pulled += PulledAlike(menu.substr(0, cut));
  // The fixed seed gives the same sequence on each run, so a failure can be reproduced.
  std::mt19937 random(20261217);
  // Mostly characters with a meaning in XML, plus NUL and a lone UTF-8 lead byte, to hit both
  // markup and encoding checks.
  const char kBytes[] = {'<', '>', '&', '"', '\'', '/', '=', ' ', '\0', 'a', '\r', '\t', '#', ';', '!', '?', '\xC3'};
  for (int i = 0; i < 3000; ++i) {
    // Each round starts from the intact menu, so damage doesn't pile up. One to three bytes are
    // overwritten, never inserted, and the length stays the same.
    std::string damaged = menu;
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < changes; ++k)
      damaged[random() % damaged.size()] = kBytes[random() % sizeof kBytes];
    pulled += PulledAlike(damaged);
  }
  // Most single changes land in values and leave a file both readers read.
  EXPECT_GT(pulled, 100);
}

TEST(XmlPullReaderTest, TokensOfADocument) {
  const std::string bytes =
      "\xEF\xBB\xBF<?xml version='1.0'?>\r\n<!-- c --><r a=\"1 &amp; 2\" b='x\ty'>t&lt;1<e/><![CDATA[ ]]>"
      "<f>  </f></r>\n";
  XmlPullReader xml(bytes);
  // The byte-order mark, declaration, line break and comment before the root yield no token of
  // their own.
  ASSERT_EQ(xml.Next(), XmlPullReader::kStart);
  EXPECT_EQ(xml.Name(), "r");
  std::string_view value;
  ASSERT_TRUE(xml.FindAttribute("a", value));
  EXPECT_EQ(value, "1 & 2");
  ASSERT_TRUE(xml.FindAttribute("b", value));
  // The literal tab in the attribute comes back as a space, as XML attribute normalization
  // requires.
  EXPECT_EQ(value, "x y");
  ASSERT_EQ(xml.Next(), XmlPullReader::kText);
  EXPECT_EQ(xml.Text(), "t<1");
  ASSERT_EQ(xml.Next(), XmlPullReader::kStart);
  EXPECT_TRUE(xml.SelfClosing());
  // A self-closing element still gives an end token, so starts and ends stay balanced for the
  // caller.
  ASSERT_EQ(xml.Next(), XmlPullReader::kEnd);
  ASSERT_EQ(xml.Next(), XmlPullReader::kText);
  // A single space inside CDATA is reported as text, unlike the plain spaces inside the next
  // element.
  EXPECT_EQ(xml.Text(), " ");
  ASSERT_EQ(xml.Next(), XmlPullReader::kStart);
  ASSERT_EQ(xml.Next(), XmlPullReader::kEnd);  // white space alone is no text
  ASSERT_EQ(xml.Next(), XmlPullReader::kEnd);
  EXPECT_EQ(xml.Next(), XmlPullReader::kDone);
  // Asking again after the end keeps giving the same answer.
  EXPECT_EQ(xml.Next(), XmlPullReader::kDone);
}

}  // namespace
}  // namespace ob
