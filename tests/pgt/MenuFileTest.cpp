/*
 * Tests opening and saving menu files through MenuPagelet. LoadXml returns 0 for success, 2 for a
 * file that cannot be read as XML and 4 for XML that is not a valid menu; OpenFile also takes the
 * older text layout, and OpenDocument adds the message to the user. Several tests compare bytes,
 * so a menu saved, loaded and saved again must give the same file. A failed open must leave the
 * document and the shared menu folder as they were, and a failed save the old file. Most broken
 * inputs are made by editing the text of the good fixture.
 */
#include "pgt/LegacyText.h"
#include "model/ValueText.h"
#include "tests/pgt/PgtTestSupport.h"

#include "model/MenuModel.h"
#include "model/PathValue.h"

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::ItemText;
using test::ReadBytes;
using test::Replaced;
using test::WriteBytes;

class MenuFileTest : public test::PgtTest {};

TEST_F(MenuFileTest, XmlFixtureLoadsToItsModel) {
  MenuPagelet doc;
  const std::string path = Fixture("menu.pgt").string();
  ASSERT_TRUE(OpenFile(doc, path));
  EXPECT_EQ(doc.documentKind, 1);
  EXPECT_EQ(doc.filePath, path);
  EXPECT_EQ(doc.GetTitle(), "Fixture menu");
  EXPECT_EQ(doc.GetDescription(), "Menu for <tests> & checks");
  // The menu folder is shared state: GetMenuFolder takes no document, so opening a file in one
  // document changes what the others see. Later tests check that failures leave it alone.
  EXPECT_EQ(GetMenuFolder(), Fixture("menu.pgt").parent_path().string());

  GlobalSettings& g = *doc.GetGlobalSettings();
  EXPECT_EQ(g.version, 960);
  EXPECT_EQ(g.name.Value(), "fixture_menu");
  EXPECT_EQ(g.delay_hide.Get(), 800);
  EXPECT_EQ(g.align.Get(), 1);
  EXPECT_EQ(g.coor_x.offset, 10);
  EXPECT_FALSE(g.coor_x.relative);
  EXPECT_EQ(g.coor_y.offset, 20);
  EXPECT_TRUE(g.coor_y.relative);
  EXPECT_EQ(g.ie_encode, "utf-8");
  EXPECT_EQ(g.cross_frame.navigate_frame, "nav;left");
  EXPECT_EQ(g.cross_frame.coor_y, -5);
  EXPECT_TRUE(g.scroll_h.enable_scroll.Get());
  EXPECT_FALSE(g.scroll_v.enable_scroll.Get());
  EXPECT_EQ(g.scroll_v.custom_size.Get(), 300);

  MenuNode* root = doc.GetRootNode();
  EXPECT_FALSE(root->selected);
  EXPECT_TRUE(root->expanded);
  ASSERT_EQ(root->GetChildCount(), 3);
  EXPECT_EQ(root->popup->display.Get(), 0);
  EXPECT_EQ(ItemText(Child(root, 0)), "Home");
  EXPECT_TRUE(Child(root, 0)->selected);
  EXPECT_EQ(Child(root, 0)->item->a.href.Value(), "index.html");
  MenuNode* products = Child(root, 1);
  // The two leading blanks are part of the text, so reading must not trim it.
  EXPECT_EQ(ItemText(products), "  Products");
  ASSERT_EQ(products->GetChildCount(), 3);
  MenuNode* lines = Child(products, 0);
  EXPECT_EQ(ItemText(lines), "Line one\r\nline two");
  EXPECT_EQ(lines->item->general.type.Get(), 1);
  EXPECT_EQ(lines->item->general.tip_text.Value(), "Tip & trick");
  EXPECT_EQ(lines->item->a.target.Value(), "_blank");
  EXPECT_EQ(lines->condition_prefix, "if (a) {\n");
  EXPECT_EQ(lines->condition_suffix, "};");
  EXPECT_TRUE(lines->condition_invisible);
  EXPECT_TRUE(MenuNode::IsSeparator(Child(products, 1)));
  // Three levels down, which shows that the settings in the layer part stay matched to the items
  // of the list part inside nested popups.
  MenuNode* leaf = Child(Child(products, 2), 0);
  EXPECT_EQ(ItemText(leaf), "Leaf");
  EXPECT_EQ(leaf->item->general.type.Get(), 2);
  EXPECT_EQ(leaf->item->general.width.Get(), 120);
  EXPECT_TRUE(leaf->item->font.bold[1].Get());
  EXPECT_TRUE(leaf->item->font.underline[1].Get());
  EXPECT_TRUE(Child(root, 2)->advanced_disable);
}

TEST_F(MenuFileTest, XmlFixtureSavesBackByteForByte) {
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, Fixture("menu.pgt").string()));
  fs::path out = test::FreshDir("pgt-resave") / "menu.pgt";
  ASSERT_TRUE(SaveXml(doc, out.string()));
  // Comparing bytes also fixes the indent, the line ends, the order of attributes and the way
  // special characters are escaped, none of which a comparison of models would notice.
  EXPECT_EQ(ReadBytes(out), ReadBytes(Fixture("menu.pgt")));
}


// Read as raw bytes because the replacements below look for the carriage returns in the file.
std::string FixtureText() { return ReadBytes(test::FixturePath("pgt/menu.pgt")); }

// The fixture without one of its top-level sections.
std::string WithoutSection(std::string text, const std::string& name) {
  // The line break and the indent of exactly two blanks limit the match to top-level sections, so
  // an element of the same name further down is passed over.
  std::size_t begin = text.find("\r\n  <" + name + ">");
  std::size_t end = text.find("\r\n  </" + name + ">", begin);
  EXPECT_NE(begin, std::string::npos) << name;
  // 7 counts the line break, the two blanks, the opening and slash of the end tag and its closing
  // bracket; with the name they make up the closing line, 9 characters for ul. The section has to
  // be there, since erase throws when the start was not found.
  text.erase(begin, end + 7 + name.size() - begin);
  return text;
}

TEST_F(MenuFileTest, LoadReportsWhyAFileIsNotAMenu) {
  const std::string menu = FixtureText();
  // Adds a node to the layer part that has no item in the ul part. The two parts describe the same
  // tree, one giving the texts and links and the other the settings, so their node counts must
  // agree.
  const std::string extraNode =
      Replaced(menu, "\r\n  </layer>", "\r\n    <node state=\"0\"/>\r\n  </layer>");
  // Rows are changed copies of the fixture, each with one thing wrong, up to the last two, which
  // must load. A document type declaration counts as unreadable XML and gives 2. The row with
  // index 12 is used again after the loop, so a new row must not be put in front of it.
  struct Case {
    const char* what;
    std::string bytes;
    int code;
  } cases[] = {
      {"not xml", "not xml", 2},
      {"cut short", menu.substr(0, menu.size() / 2), 2},
      {"with a DTD", Replaced(menu, "<velmora_menu>", "<!DOCTYPE velmora_menu SYSTEM \"x.dtd\"><velmora_menu>"), 2},
      {"other root", Replaced(menu, "velmora_menu>", "other_menu>"), 4},
      {"no description", WithoutSection(menu, "description"), 4},
      {"no global", WithoutSection(menu, "global"), 4},
      {"no ul", WithoutSection(menu, "ul"), 4},
      {"no layer", WithoutSection(menu, "layer"), 4},
      {"a description entry missing", Replaced(menu, "\r\n    <preview_path/>", ""), 4},
      {"ProgID in other case", Replaced(menu, "PageletServer.ZadezarUvid", "PageletServer.zadezaruvid"), 4},
      {"a node more than the tree has", extraNode, 4},
      {"an item entry without a", Replaced(menu, "<a href=\"index.html\" target=\"_self\">Home</a>", ""), 4},
      {"optional sections missing",
       WithoutSection(WithoutSection(WithoutSection(menu, "cross_frame"), "scroll_h"), "scroll_v"), 0},
      {"sections in another order", Replaced(WithoutSection(menu, "description"), "<global>",
                                             "<description><temp_depict/><temp_title/><version>9.60</version>"
                                             "<prog_id>PageletServer.Arbor</prog_id><update_time/><preview_path/>"
                                             "</description><global>"),
       0},
  };
  fs::path dir = test::FreshDir("pgt-load-codes");
  for (const Case& c : cases) {
    fs::path path = dir / "case.pgt";
    WriteBytes(path, c.bytes);
    MenuPagelet doc;
    doc.documentFolder = dir.string();
    EXPECT_EQ(LoadXml(doc, path.string()), c.code) << c.what;
    // The parsed XML is released by the end of a load, after success as well as after failure.
    EXPECT_FALSE(doc.xmlDocument) << c.what;
  }
  MenuPagelet doc;
  EXPECT_EQ(LoadXml(doc, (dir / "missing.pgt").string()), 2);

  // Missing optional sections leave their blocks as a new menu has them.
  WriteBytes(dir / "case.pgt", cases[12].bytes);
  ASSERT_EQ(LoadXml(doc, (dir / "case.pgt").string()), 0);
  // A fresh object supplies the expected default, so the test need not repeat the frame name.
  GlobalSettings fresh;
  EXPECT_EQ(doc.GetGlobalSettings()->cross_frame.navigate_frame, fresh.cross_frame.navigate_frame);
  EXPECT_EQ(doc.GetGlobalSettings()->scroll_h.custom_size.Get(), 200);
  EXPECT_FALSE(doc.GetGlobalSettings()->scroll_h.enable_scroll.Get());
}

TEST_F(MenuFileTest, AFailedOpenSaysWhereAndWhy) {
  const std::string menu = FixtureText();
  struct Case {
    const char* what;
    std::string bytes;
    int code;
    int line;
    const char* detail;
  } cases[] = {
      {"mismatched tag", "<?xml version=\"1.0\"?>\n<velmora_menu>\n  <global><x></global>\n</velmora_menu>\n", 2, 3,
       "mismatch"},
      {"other root", Replaced(menu, "velmora_menu>", "other_menu>"), 4, 0, "not a menu"},
      {"no global", WithoutSection(menu, "global"), 4, 0, "global"},
      {"plain text", "just words", 2, 1, ""},
  };
  fs::path dir = test::FreshDir("pgt-open-errors");
  for (const Case& c : cases) {
    const fs::path path = dir / "case.pgt";
    WriteBytes(path, c.bytes);
    MenuPagelet doc;
    MenuFileError error;
    EXPECT_FALSE(OpenFile(doc, path.string(), &error)) << c.what;
    EXPECT_EQ(error.code, c.code) << c.what;
    EXPECT_EQ(error.line, c.line) << c.what << ": " << error.Message();
    EXPECT_FALSE(error.detail.empty()) << c.what;
    // Lowered first, so the test depends on a key word of the reason and not on its capital
    // letters.
    EXPECT_NE(ToLowerAscii(error.detail).find(c.detail), std::string::npos) << c.what << ": " << error.detail;
    // The message must begin with the path, so the user can tell which file is meant.
    EXPECT_EQ(error.Message().rfind(path.string(), 0), 0u) << error.Message();
  }

  MenuPagelet doc;
  // A menu that opens without trouble rules out other causes: the save below can fail only because
  // of its target folder.
  ASSERT_TRUE(OpenFile(doc, Fixture("menu.pgt").string()));
  MenuFileError error;
  EXPECT_FALSE(SaveXml(doc, (dir / "no-such-folder" / "menu.pgt").string(), nullptr, &error));
  EXPECT_FALSE(error.detail.empty());
}

TEST_F(MenuFileTest, FailedOpenLeavesTheOpenMenuAlone) {
  MenuPagelet doc;
  const std::string good = Fixture("menu.pgt").string();
  ASSERT_TRUE(OpenFile(doc, good));
  const std::string folder = GetMenuFolder();
  // The address is kept as well as the contents: a failed open must not swap the tree for an equal
  // one, since other code may hold pointers into it.
  MenuNode* root = doc.GetRootNode();

  fs::path dir = test::FreshDir("pgt-failed-open");
  // Without its type the separator reads as an item, and an item needs an a element, so the file
  // fails partway through a tree that began well.
  WriteBytes(dir / "broken.pgt", Replaced(FixtureText(), "<li type=\"separator\"/>", "<li/>"));
  // Markers and ProgID are correct, so the text is accepted, but MenuBody0 declares no nodes. The
  // failure comes only when the model is built, later than in the other two files.
  WriteBytes(dir / "old.pgt", "========== Description Part Begin ==========\nProgID=PageletServer.ZadezarUvid\n"
                              "========== Description Part End ==========\n========== Parameter Part Begin ==========\n"
                              "TopMenuBody=0;600\nMenuBody0=0\n========== Parameter Part End ==========\n");
  for (const char* name : {"broken.pgt", "old.pgt", "missing.pgt"}) {
    EXPECT_FALSE(OpenFile(doc, (dir / name).string())) << name;
    EXPECT_EQ(doc.GetRootNode(), root) << name;
    EXPECT_EQ(doc.GetRootNode()->GetChildCount(), 3) << name;
    EXPECT_EQ(doc.GetTitle(), "Fixture menu") << name;
    EXPECT_EQ(doc.filePath, good) << name;
    EXPECT_EQ(doc.documentKind, 1) << name;
    EXPECT_EQ(GetMenuFolder(), folder) << name;
  }
  // The document's own open reports the failure with the path and the reason the reader knows.
  const std::string missing = (dir / "missing.pgt").string();
  EXPECT_FALSE(OpenDocument(doc, missing));
  EXPECT_EQ(prompt.lastText(), "Failed to open '" + missing +
                                   "'. The file does not exist, or its format is invalid.\r\n\r\nthe file cannot be opened or read");
  // The text breaks off on its third line, which is the line the error must name.
  WriteBytes(dir / "cut.pgt", "<?xml version=\"1.0\"?>\n<velmora_menu>\n<description>");
  MenuFileError error;
  EXPECT_FALSE(OpenDocument(doc, (dir / "cut.pgt").string(), &error));
  EXPECT_EQ(error.line, 3);
  EXPECT_NE(prompt.lastText().find("\r\n\r\nline 3, column "), std::string::npos) << prompt.lastText();
  // Set because the message has been shown, which lets a caller know that the user has already
  // been told.
  EXPECT_TRUE(error.reported);
  EXPECT_EQ(doc.GetRootNode()->GetChildCount(), 3);
}

TEST_F(MenuFileTest, FailedOpenInANewDocumentKeepsTheOpenMenusFolder) {
  MenuPagelet open;
  ASSERT_TRUE(OpenDocument(open, Fixture("menu.pgt").string()));
  const std::string folder = GetMenuFolder();
  ASSERT_FALSE(folder.empty());
  // Opening makes a new document first, which empties the folder; the open then fails.
  fs::path dir = test::FreshDir("pgt-failed-open-folder");
  WriteBytes(dir / "broken.pgt", "<velmora_menu>");
  for (const char* name : {"broken.pgt", "missing.pgt"}) {
    // Each attempt is a new document, whose construction empties the shared folder. The value
    // expected below can be there only if the failed open put it back.
    MenuPagelet attempt;
    EXPECT_FALSE(OpenDocument(attempt, (dir / name).string())) << name;
    EXPECT_EQ(GetMenuFolder(), folder) << name;
  }
  // A file beyond what the writer would ever write is called too large, not missing or invalid.
  const fs::path huge = dir / "huge.pgt";
  WriteBytes(huge, "<velmora_menu>");
  // One byte over the limit is the smallest size that must be refused, so this also checks the
  // boundary.
  fs::resize_file(huge, kMenuFileMaxBytes + 1);  // sparse: takes no room on the disk
  MenuPagelet attempt;
  EXPECT_FALSE(OpenDocument(attempt, huge.string()));
  EXPECT_EQ(prompt.lastText(), "'" + huge.string() + "' is too large to open: a menu file may hold at most 512 MB.");
  fs::remove(huge);
  // A new menu on purpose empties it as before.
  MenuPagelet fresh;
  EXPECT_EQ(GetMenuFolder(), "");
}

TEST_F(MenuFileTest, NewMenuSavesTheSevenSectionsAndTheSameBytesTwice) {
  MenuPagelet doc;
  fs::path dir = test::FreshDir("pgt-new-menu");
  ASSERT_TRUE(SaveFile(doc, (dir / "a.pgt").string(), false));
  // The second save must match the first, so nothing that changes from one save to the next, such
  // as the time, may get into the file.
  ASSERT_TRUE(SaveFile(doc, (dir / "b.pgt").string(), false));
  const std::string bytes = ReadBytes(dir / "a.pgt");
  EXPECT_EQ(bytes, ReadBytes(dir / "b.pgt"));
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><velmora_menu>\r\n  <description>", 0), 0u);
  // The search goes on from the last section found, so the sections must stand in this order and
  // not just be present.
  std::size_t at = 0;
  for (const char* section : {"description", "global", "ul", "layer", "cross_frame", "scroll_h", "scroll_v"}) {
    std::size_t found = bytes.find(std::string("\r\n  <") + section + ">", at);
    ASSERT_NE(found, std::string::npos) << section;
    at = found;
  }
  EXPECT_NE(bytes.find("<version>9.60</version>\r\n    <prog_id>PageletServer.ZadezarUvid</prog_id>"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n  </layer>\r\n  <cross_frame>"), std::string::npos);
  // 32 characters are the last two lines with the line breaks before them, 15 and 17, so nothing
  // may follow the root's end tag, not even a line break.
  EXPECT_EQ(bytes.substr(bytes.size() - 32), "\r\n  </scroll_v>\r\n</velmora_menu>");

  MenuPagelet back;
  ASSERT_TRUE(OpenFile(back, (dir / "a.pgt").string()));
  EXPECT_EQ(ItemText(Child(back.GetRootNode(), 0)), "Menu Item 1");
  EXPECT_TRUE(back.GetRootNode()->expanded);
  // The first item of a new menu is the selected one, and that state is kept in the file along
  // with the tree.
  EXPECT_TRUE(Child(back.GetRootNode(), 0)->selected);
  EXPECT_EQ(back.GetGlobalSettings()->name.Value(), doc.GetGlobalSettings()->name.Value());
}

TEST_F(MenuFileTest, FailedSaveKeepsTheOldFile) {
  fs::path dir = test::FreshDir("pgt-failed-save");
  const fs::path target = dir / "menu.pgt";
  WriteBytes(target, "the user's menu");
  MenuPagelet doc;
  // A tree deeper than any file may hold cannot be written.
  MenuNode* node = doc.GetRootNode();
  // Each new node goes under the one before it, which makes a single chain 300 levels deep.
  for (int i = 0; i < 300; ++i) node = doc.model().AppendNew(MenuNode::kItem, node);
  EXPECT_FALSE(SaveXml(doc, target.string()));
  // The old contents must survive a save that fails while the menu is being written, so the target
  // cannot be emptied before the new text is complete.
  EXPECT_EQ(ReadBytes(target), "the user's menu");
  EXPECT_FALSE(SaveXml(doc, (dir / "no-folder" / "menu.pgt").string()));
  // Only menu.pgt may be in the folder: neither failed save may leave a temporary file behind or
  // create the folder that was asked for.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(MenuFileTest, ResourcesAreCopiedOnlyWhenAskedAndAllowed) {
  // Static, so the copier can use them without capturing anything. They outlive the test body, so
  // the count is set back to zero before use.
  static int calls;
  static bool answer;
  calls = 0;
  const ResourceCopier copier = [](MenuPagelet&, const std::string&) {
    ++calls;
    return answer;
  };
  fs::path dir = test::FreshDir("pgt-resources");
  MenuPagelet doc;
  // The document can forbid the copying: with this set, the copier is not called although the
  // third argument asks for it, and the save succeeds even though the copier would answer false.
  doc.noSavePgtResource = 1;
  answer = false;
  EXPECT_TRUE(SaveFile(doc, (dir / "a.pgt").string(), true, copier));
  EXPECT_EQ(calls, 0);
  doc.noSavePgtResource = 0;
  // The copier runs before the menu is written, and its refusal stops the save, so b.pgt must not
  // appear.
  EXPECT_FALSE(SaveFile(doc, (dir / "b.pgt").string(), true, copier));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fs::exists(dir / "b.pgt"));
  answer = true;
  EXPECT_TRUE(SaveFile(doc, (dir / "b.pgt").string(), true, copier));
}

TEST_F(MenuFileTest, DeepNestingIsRefusedNotOverflowed) {
  std::string ul;
  const int depth = 100000;
  // One level takes 43 characters, 38 to open and 5 to close, so 64 for each keeps the string from
  // growing step by step.
  ul.reserve(depth * 64);
  for (int i = 0; i < depth; ++i) ul += "<li class=\"pop_item\"><a>x</a></li><ul>";
  for (int i = 0; i < depth; ++i) ul += "</ul>";
  std::string layer;
  for (int i = 0; i < depth; ++i) layer += "<node><layer>";
  for (int i = 0; i < depth; ++i) layer += "</layer></node>";
  const std::string menu = FixtureText();
  fs::path dir = test::FreshDir("pgt-deep");
  // Keeps the fixture up to its first opening tag, 4 characters for ul and 7 for layer, puts the
  // deep nest in place of the contents and goes on from the closing tag with the indent of a
  // top-level section. The rest of the file stays a valid menu, so only the depth can be the
  // reason for refusal.
  std::string deepUl = menu.substr(0, menu.find("<ul>") + 4) + ul + menu.substr(menu.find("\r\n  </ul>"));
  std::string deepLayer =
      menu.substr(0, menu.find("<layer>") + 7) + layer + menu.substr(menu.find("\r\n  </layer>"));
  // Items and settings are nested in separate parts of the file, and too much depth in either one
  // alone must be refused.
  for (const std::string& bytes : {deepUl, deepLayer}) {
    WriteBytes(dir / "deep.pgt", bytes);
    MenuPagelet doc;
    // The code is 4 and not 2: the XML parser must cope with the depth, and it is the menu reader
    // that refuses it.
    EXPECT_EQ(LoadXml(doc, (dir / "deep.pgt").string()), 4);
    EXPECT_FALSE(OpenFile(doc, (dir / "deep.pgt").string()));
  }
}

TEST_F(MenuFileTest, TreeMenuFilesReadTheirReducedNodes) {
  // A small tree menu with its own root element and ProgID and with empty global and setting
  // elements. Its node carries the tip and the status as child elements, plus a width that a tree
  // menu does not use.
  const std::string tree =
      "<?xml version=\"1.0\"?><velmora_tree><description><temp_depict/><temp_title>T</temp_title><version/>"
      "<prog_id>PageletServer.Arbor</prog_id><update_time/><preview_path/></description><global/>"
      "<ul><li class=\"item\"><a href=\"h.html\">Tree item</a></li></ul>"
      "<layer><setting/><node status_default=\"0\" text_type=\"1\"><tip_text>tip</tip_text>"
      "<status>st</status><general width=\"77\"/></node></layer></velmora_tree>";
  fs::path dir = test::FreshDir("pgt-tree");
  WriteBytes(dir / "tree.pgt", tree);
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, (dir / "tree.pgt").string()));
  EXPECT_EQ(doc.documentKind, 2);
  ItemSettings& item = *Child(doc.GetRootNode(), 0)->item;
  EXPECT_EQ(item.general.tip_text.Value(), "tip");
  EXPECT_EQ(item.general.status.Value(), "st");
  EXPECT_FALSE(item.general.status_default.Get());
  EXPECT_EQ(item.general.type.Get(), 1);
  // The file says 77, but the reduced node does not include a width, so the item keeps 0.
  EXPECT_EQ(item.general.width.Get(), 0);
  // A tree menu can be opened, but reading its description on its own is refused.
  EXPECT_FALSE(ReadDescription(doc, (dir / "tree.pgt").string()));
  // A separator cannot be a tree-menu node.
  WriteBytes(dir / "tree.pgt", Replaced(tree, "<li class=\"item\"><a href=\"h.html\">Tree item</a></li>",
                                        "<li type=\"separator\"/>"));
  EXPECT_EQ(LoadXml(doc, (dir / "tree.pgt").string()), 4);
}

TEST_F(MenuFileTest, DescriptionAloneIsReadFromEitherLayout) {
  MenuPagelet doc;
  ASSERT_TRUE(ReadDescription(doc, Fixture("menu.pgt").string()));
  EXPECT_EQ(doc.descriptionMap.at("Title"), "Fixture menu");
  // Six entries, one for each element of the description section: the text, the title, the
  // version, the ProgID, the update time and the preview path.
  EXPECT_EQ(doc.descriptionMap.size(), 6u);
  // The same document is used again, so the values of the text file must take the place of those
  // from the XML file.
  ASSERT_TRUE(ReadDescription(doc, Fixture("text-menu.pgt").string()));
  EXPECT_EQ(doc.descriptionMap.at("Title"), "Old text menu");
  EXPECT_EQ(doc.descriptionMap.at("Version"), "8.50");

  fs::path dir = test::FreshDir("pgt-description");
  // The description is never closed by its end marker. It must be refused as a whole, and the
  // title from the last good file stays.
  WriteBytes(dir / "open.pgt", "========== Description Part Begin ==========\nProgID=PageletServer.ZadezarUvid\n");
  EXPECT_FALSE(ReadDescription(doc, (dir / "open.pgt").string()));
  EXPECT_EQ(doc.descriptionMap.at("Title"), "Old text menu");
}

TEST_F(MenuFileTest, AModelThatCannotBeBuiltLeavesTheDocumentAndTheFile) {
  fs::path dir = test::FreshDir("pgt-unbuildable");
  const fs::path target = dir / "old.pgt";
  WriteBytes(target, "the user's older menu");
  MenuPagelet doc;
  // The path names a real file with known contents, so a build that wrote to it would be noticed.
  doc.filePath = target.string();
  doc.descriptionMap["Version"] = "9.0";
  doc.parameterMap["TopMenuBody"] = "2;600";  // no MenuBody0
  const MenuNode* before = doc.GetRootNode();
  EXPECT_FALSE(BuildFromParameters(doc));
  // Neither the tree nor the records may change when the build fails, so it can be tried again
  // once the records are complete.
  EXPECT_EQ(doc.GetRootNode(), before);
  EXPECT_EQ(ReadBytes(target), "the user's older menu");
  EXPECT_EQ(doc.parameterMap.count("TopMenuBody"), 1u);
}

// Every kind of value away from its default: what is saved reads back to the same file.
TEST_F(MenuFileTest, ChangedValuesSurviveASaveAndALoad) {
  fs::path dir = test::FreshDir("pgt-all-values");
  const std::string picture = (dir / "pic.gif").string();
  // The contents are no picture, and saving and loading must still work: the values below are
  // paths, and neither step needs to decode the file.
  WriteBytes(picture, "not really a picture");
  MenuPagelet doc;
  // Blanks at both ends show whether the text is trimmed, and the ampersand and angle brackets
  // whether it is escaped for XML.
  doc.SetTitle("  Title & <more>  ");
  doc.SetDescription("line one\r\nline two");
  GlobalSettings& g = *doc.GetGlobalSettings();
  g.name.SetValue(" name with blanks ");
  g.type.Set(4);
  g.coor_x = PositionOffsetValue(false, 33);
  g.click_show.Set(5);
  g.delay_show_h.Set(70);
  // Separator, backslash and line break in one value: each has to come back as itself.
  g.js_path_name = "a;b\\c\r\n";
  g.width.width.Set(640);
  g.width.unit.Set(1);
  g.highlight.word = 0x1F000021u;
  g.highlight.level.Set(7);
  g.tab_border_color.SetValue("red blue");
  g.tab_bg_image.SetPath(picture);
  g.site_root.SetValue("/srv/site");
  g.ie_encode = "iso-8859-1";
  g.cross_frame.created = 1;
  g.cross_frame.direction = 7;
  g.cross_frame.content_frame = "main;frame\\x";
  g.scroll_v.enable_scroll.Set(true);
  g.scroll_v.border_over_color.SetValue("#010203 #040506");
  g.scroll_v.arrow_rd.out.SetPath(picture);
  g.scroll_v.arrow_rd.width.Set(12);

  MenuNode* root = doc.GetRootNode();
  root->selected = true;
  MenuNode* item = Child(root, 0);
  ItemSettings& it = *item->item;
  it.a.text.SetValue("\r\n  text  ");
  it.a.href.SetValue("javascript:go('x')");
  it.general.status.SetValue("status \"quoted\"");
  it.general.align_v.Set(2);
  it.background.over_image_left.SetPath(picture);
  it.background.image_max_height.Set(-3);
  it.border.over_color.SetValue("navy");
  it.icon.out.SetPath(picture);
  it.icon.border.Set(4);
  it.font.over_face.SetValue("'Times New Roman', serif");
  it.font.over_size.Set("large", 1);
  it.font.italic[1].Set(true);
  it.font.line_through[0].Set(true);
  item->condition_prefix = "if (a;b) {\\";
  item->advanced_disable = true;
  // Added to the root after the first item, so it is the child with index 1 when the file is read
  // back.
  MenuNode* sep = doc.model().AppendNew(MenuNode::kSeparator, root);
  sep->separator->size = 9;
  sep->separator->line_img.out.SetPath(picture);
  // Gives the item a child before its popup settings are changed below; the popup belongs to the
  // item, not to the child.
  MenuNode* sub = doc.model().AppendNew(MenuNode::kItem, item);
  sub->expanded = true;
  PopupSettings& p = *item->popup;
  p.display.Set(0);
  p.effect_show.Set(12);
  p.shadow_color.SetValue("transparent");
  p.enable_decoration.Set(true);
  // Corners and edges share the decoration arrays, and CornerPosition and EdgePosition turn a
  // corner or edge number into the right index. The corner sizes and the edges themselves are
  // indexed directly.
  p.decorationImage[CornerPosition(2)].SetPath(picture);
  p.decorationImage[CornerPosition(2)].library.SetValue(picture);
  p.decorationColor[CornerPosition(2)].SetValue("#ABCDEF");
  p.decorationBlend[CornerPosition(2)].Set(35);
  p.decorationLight[CornerPosition(2)].Set(-20);
  p.cornerSizes[6].Set(44);
  p.edges[3].img_path.SetPath(picture);
  p.edges[3].img_width.Set(7);
  p.edges[3].bg_tile.Set(1);
  p.decorationImage[EdgePosition(3)].SetPath(picture);
  p.decorationImage[EdgePosition(3)].library.SetValue(picture);
  p.decorationBlend[EdgePosition(3)].Set(60);
  p.mc_enable.Set(true);
  p.mc_number.Set(3);
  p.sepa_img.SetPath(picture);

  // The file is saved, read and saved again. Equal bytes show that reading loses nothing that was
  // written, but not that each value was written in the first place; the direct checks after the
  // comparison cover that for a selection.
  ASSERT_TRUE(SaveFile(doc, (dir / "first.pgt").string(), false));
  MenuPagelet back;
  ASSERT_TRUE(OpenFile(back, (dir / "first.pgt").string()));
  ASSERT_TRUE(SaveXml(back, (dir / "second.pgt").string()));
  EXPECT_EQ(ReadBytes(dir / "second.pgt"), ReadBytes(dir / "first.pgt"));

  // The expected values are spelled out again and not taken from the first document, so a change
  // made to it while saving would show as well.
  EXPECT_EQ(back.GetTitle(), "  Title & <more>  ");
  EXPECT_EQ(back.GetDescription(), "line one\r\nline two");
  EXPECT_EQ(back.GetGlobalSettings()->name.Value(), " name with blanks ");
  EXPECT_EQ(back.GetGlobalSettings()->js_path_name, "a;b\\c\r\n");
  EXPECT_EQ(back.GetGlobalSettings()->highlight.word, 0x1F000021u);
  EXPECT_EQ(back.GetGlobalSettings()->cross_frame.content_frame, "main;frame\\x");
  EXPECT_EQ(back.GetGlobalSettings()->scroll_v.arrow_rd.out.GetPath(), picture);
  const ItemSettings& it2 = *Child(back.GetRootNode(), 0)->item;
  EXPECT_EQ(it2.a.text.Value(), "\r\n  text  ");
  EXPECT_EQ(it2.general.status.Value(), "status \"quoted\"");
  EXPECT_EQ(it2.background.image_max_height.Get(), -3);
  EXPECT_EQ(it2.font.over_size.Value(), "large");
  EXPECT_EQ(Child(back.GetRootNode(), 0)->condition_prefix, "if (a;b) {\\");
  const PopupSettings& p2 = *Child(back.GetRootNode(), 0)->popup;
  EXPECT_EQ(p2.decorationLight[CornerPosition(2)].Get(), -20);
  EXPECT_EQ(p2.cornerSizes[6].Get(), 44);
  EXPECT_EQ(p2.edges[3].img_width.Get(), 7);
  EXPECT_EQ(Child(back.GetRootNode(), 1)->separator->size, 9);
  EXPECT_TRUE(back.GetRootNode()->selected);
}

// Items of one file whose styles are equal share one style block; writing one item gives it a
// block of its own and leaves the others as they were read.
TEST_F(MenuFileTest, EqualItemStylesShareOneBlockUntilAnItemIsWritten) {
  fs::path dir = test::FreshDir("pgt-shared-styles");
  const std::string path = (dir / "shared.pgt").string();
  {
    MenuPagelet doc;
    MenuModel& model = doc.model();
    // A new menu starts with one item.
    for (int i = 0; i < 4; ++i) {
      MenuNode* node = i < doc.GetRootNode()->GetChildCount() ? Child(doc.GetRootNode(), i)
                                                              : model.AppendNew(MenuNode::kItem, doc.GetRootNode());
      // Writing goes through MutableItem, which gives the item a style block of its own first. The
      // texts differ from item to item and the blocks are still shared after loading, so the text
      // is not part of the style.
      node->MutableItem().a.text.SetValue("Item " + std::to_string(i));
      if (i == 3) node->MutableItem().font.out_face.SetValue("Courier");
    }
    ASSERT_TRUE(SaveFile(doc, path, false));
  }
  // A second document is needed: sharing is set up while a file is read, and the items above were
  // written one by one.
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, path));
  MenuNode* root = doc.GetRootNode();
  ASSERT_EQ(root->GetChildCount(), 4);
  const ItemSettings& first = *Child(root, 0)->item;
  EXPECT_TRUE(Child(root, 1)->item->SameStyleBlock(first));
  EXPECT_TRUE(Child(root, 2)->item->SameStyleBlock(first));
  EXPECT_FALSE(Child(root, 3)->item->SameStyleBlock(first));
  EXPECT_EQ(Child(root, 3)->item->font.out_face.Value(), "Courier");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ItemText(Child(root, i)), "Item " + std::to_string(i));

  // Copied before item 1 is changed, so the checks below compare with the face as it was read.
  const std::string face = first.font.out_face.Value();
  Child(root, 1)->MutableItem().font.out_face.SetValue("Georgia");
  EXPECT_EQ(Child(root, 1)->item->font.out_face.Value(), "Georgia");
  EXPECT_EQ(Child(root, 0)->item->font.out_face.Value(), face);
  EXPECT_EQ(Child(root, 2)->item->font.out_face.Value(), face);
  // Only the written item leaves the shared block; items 0 and 2 go on sharing it.
  EXPECT_FALSE(Child(root, 1)->item->SameStyleBlock(*Child(root, 0)->item));
  EXPECT_TRUE(Child(root, 2)->item->SameStyleBlock(*Child(root, 0)->item));

  // An item whose settings element lacks a field is read into a style of its own: its neighbours,
  // equal until then, keep theirs.
  std::string bytes = ReadBytes(path);
  const std::string general = "<general width=\"0\" height=\"0\"";
  // Finds the first match, which belongs to the first item. The new text sets a height and leaves
  // the width out, so this settings element is incomplete.
  const std::size_t at = bytes.find(general);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, general.size(), "<general height=\"9\"");
  WriteBytes(path, bytes);
  MenuPagelet partial;
  ASSERT_TRUE(OpenFile(partial, path));
  root = partial.GetRootNode();
  EXPECT_EQ(Child(root, 0)->item->general.height.Get(), 9);
  // The items after it are read with the height 0 of their own elements: the 9 must not reach them
  // through a shared block.
  EXPECT_EQ(Child(root, 1)->item->general.height.Get(), 0);
  EXPECT_EQ(Child(root, 2)->item->general.height.Get(), 0);
  EXPECT_FALSE(Child(root, 0)->item->SharesStyle());
}

TEST_F(MenuFileTest, AMovedMenuFindsItsPicturesBesideIt) {
  fs::path dir = test::FreshDir("pgt-moved");
  WriteBytes(dir / "icon.gif", "x");
  std::string menu = FixtureText();
  menu = Replaced(menu, "<icon out=\"\" over=\"\"",
                  "<icon out=\"C:\\old place\\icon.gif\" over=\"\\\\server\\share\\icon.gif\"");
  menu = Replaced(menu, "<tab_bg_image/>", "<tab_bg_image>D:\\gone\\missing.gif</tab_bg_image>");
  WriteBytes(dir / "menu.pgt", menu);
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, (dir / "menu.pgt").string()));
  const ImageSettings& icon = Child(doc.GetRootNode(), 0)->item->icon;
  // Both old paths end in the same file name, so both must now point to the one picture in the
  // menu's folder.
  EXPECT_EQ(icon.out.GetPath(), (dir / "icon.gif").string());
  EXPECT_EQ(icon.over.GetPath(), (dir / "icon.gif").string());
  // A picture found nowhere keeps the path it had.
  EXPECT_EQ(doc.GetGlobalSettings()->tab_bg_image.GetPath(), "D:\\gone\\missing.gif");
}

}  // namespace
}  // namespace ob
