/*
 * Checks the tables that describe each settings record as named rows, through which fields are
 * read, copied, compared and reset. Two tests go through whole files: they open a fixture, alter
 * its XML, open the result and look at what was loaded. The others work on records directly,
 * looking up a row with Find and passing its index to the table's methods, or walk through the
 * rows to verify the rules that reading depends on.
 */
#include "model/FontSettings.h"
#include "model/RecordFields.h"
#include "tests/pgt/PgtTestSupport.h"

#include <pugixml.hpp>

#include <set>
#include <vector>

namespace ob::test {
namespace {

class FieldTablesTest : public PgtTest {
 protected:
  // Each call overwrites the same file, so callers compare the returned text and not the files.
  // Binary reading keeps the line ends as they were written.
  std::string Saved(MenuPagelet& doc) {
    const std::string path = (std::filesystem::path(app.workFolder) / "saved.pgt").string();
    EXPECT_TRUE(SaveXml(doc, path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Attributes of every element and the children of every section in the opposite order.
void Reverse(pugi::xml_node node) {
  // Names and values are copied into strings first, because removing the attributes ends the life
  // of the text they point to.
  std::vector<std::pair<std::string, std::string>> attributes;
  for (pugi::xml_attribute a : node.attributes()) attributes.emplace_back(a.name(), a.value());
  node.remove_attributes();
  for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
    node.append_attribute(it->first.c_str()) = it->second.c_str();
  }
  const std::string name = node.name();
  const bool section = name == "global" || name == "setting" || name == "scroll_h" || name == "scroll_v" ||
                       name == "cross_frame";
  // The handles are gathered before anything moves, since moving nodes while walking the sibling
  // list would upset the walk.
  std::vector<pugi::xml_node> children(node.begin(), node.end());
  for (pugi::xml_node child : children) {
    if (child.type() == pugi::node_element) Reverse(child);
  }
  // Putting each child in front of the last turns a, b, c into c, b, a. Elements outside the list
  // keep their order, because for menu items the order is content.
  if (section) {
    for (pugi::xml_node child : children) node.prepend_move(child);
  }
}

TEST_F(FieldTablesTest, FieldsReadTheSameInAnyOrder) {
  MenuPagelet inOrder;
  ASSERT_TRUE(OpenFile(inOrder, Fixture("menu.pgt").string()));
  const std::string expected = Saved(inOrder);

  pugi::xml_document xml;
  // Line end conversion is turned off so that CR LF inside values reaches the shuffled file
  // unchanged; otherwise the two saved texts could differ for a reason other than order.
  ASSERT_TRUE(xml.load_file(Fixture("menu.pgt").c_str(), pugi::parse_default & ~pugi::parse_eol));
  Reverse(xml.document_element());
  // Proves that the reversal took place. Without this check the comparison below could pass on an
  // unchanged file.
  ASSERT_STREQ(xml.document_element().child("global").first_child().name(), "hide_iframe");
  const std::string shuffled = (std::filesystem::path(app.workFolder) / "shuffled.pgt").string();
  // Raw output adds no indentation, so the shuffled file holds no extra white space.
  ASSERT_TRUE(xml.save_file(shuffled.c_str(), "", pugi::format_raw));

  MenuPagelet reversed;
  ASSERT_TRUE(OpenFile(reversed, shuffled));
  EXPECT_EQ(Saved(reversed), expected);
  EXPECT_TRUE(GlobalFields().AllEqual(*reversed.GetGlobalSettings(), *inOrder.GetGlobalSettings()));
}

TEST_F(FieldTablesTest, TheFirstOfTwoEqualNamesCounts) {
  const std::string path = (std::filesystem::path(app.workFolder) / "twice.pgt").string();
  std::ifstream in(Fixture("menu.pgt"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // hide_iframe is the last field of the section, so the added name comes after the original one.
  std::string file = Replaced(text.str(), "<hide_iframe>", "<name>second</name><hide_iframe>");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is opened.
  std::ofstream(path, std::ios::binary) << file;
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, path));
  EXPECT_NE(doc.GetGlobalSettings()->name.Value(), "second");
}

TEST_F(FieldTablesTest, OneFieldIsReadCopiedComparedAndResetByName) {
  const FieldTable<GlobalSettings>& table = GlobalFields();
  GlobalSettings a, b;
  // Find gives an index, and a negative one for an unknown name, hence the checks before the
  // indexes are used.
  const int unit = table.Find("width_unit");
  const int width = table.Find("width");
  ASSERT_GE(unit, 0);
  ASSERT_GE(width, 0);
  a.width.width.Set(640);
  // The partner of a pair is set on its own, the other half keeps its value.
  table.SetText(a, unit, "1");
  EXPECT_EQ(a.width.unit.Get(), 1);
  EXPECT_EQ(a.width.width.Get(), 640);
  EXPECT_EQ(table.Text(a, width), "640");
  EXPECT_FALSE(table.Equal(a, b, unit));
  EXPECT_TRUE(table.Equal(a, b, table.Find("name")));

  const int name = table.Find("name");
  table.SetText(a, name, "Main menu");
  table.Copy(b, a, name);
  EXPECT_EQ(b.name.Value(), "Main menu");
  EXPECT_FALSE(table.AllEqual(a, b));
  // b still has its default unit, so it serves as the measure for the reset.
  table.Reset(a, unit);
  EXPECT_EQ(a.width.unit.Get(), b.width.unit.Get());
  EXPECT_EQ(table.Text(a, table.Find("top_state")), "");

  const FieldTable<FontSettings>& font = FontFields();
  FontSettings f;
  // The unit goes first because it decides the range of the size: under unit 1 the 500 is cut to
  // 192.
  font.SetText(f, font.Find("over_size_unit"), "1");
  font.SetText(f, font.Find("over_size"), "500");
  EXPECT_EQ(f.over_size.GetUnit(), 1);
  EXPECT_EQ(f.over_size.Value(), "192");  // kept inside the unit's range
  // 5 has bits 0 and 2 set, which turn on bold and underline and leave italic off. Index 0 holds
  // the "out" state.
  font.SetText(f, font.Find("out_decoration"), "5");
  EXPECT_TRUE(f.bold[0].Get());
  EXPECT_TRUE(f.underline[0].Get());
  EXPECT_FALSE(f.italic[0].Get());
  EXPECT_TRUE(font.Equal(f, font.Defaults(), font.Find("out_face")));
}

// Tests the structure of a table without needing a filled record. The text in what names the table
// in a failure message, as several tables share field names.
template <class R>
void ExpectWellFormed(const FieldTable<R>& table, const char* what) {
  std::set<std::string> names;
  for (int i = 0; i < table.Count(); ++i) {
    const FieldRow<R>& row = table.Row(i);
    // Inserting a name a second time reports false. Rows are looked up by name, so a repeated name
    // would leave one of them out of reach.
    EXPECT_TRUE(names.insert(row.name).second) << what << ": " << row.name << " twice";
    // Rows with this flag are exempt from the function checks, but their names must still be
    // unique.
    if (row.flags & kFieldOutside) continue;
    EXPECT_TRUE(row.text && row.copy && row.equal) << what << ": " << row.name;
    // A row without a read of its own is read by the row before it.
    EXPECT_TRUE(row.read || (i > 0 && (row.flags & kFieldPartner) && table.Row(i - 1).read))
        << what << ": " << row.name;
  }
}

TEST(FieldTables, EveryTableNamesEachFieldOnceAndCanReadIt) {
  ExpectWellFormed(GlobalFields(), "global");
  ExpectWellFormed(ScrollFields(), "scroll");
  ExpectWellFormed(CrossFrameFields(), "cross frame");
  ExpectWellFormed(PopupFields(), "popup");
  // The edge table depends on the edge index, so each of the four is checked under its own element
  // name.
  for (int e = 0; e < 4; ++e) ExpectWellFormed(EdgeFields(e), kEdgeElementNames[e]);
  ExpectWellFormed(ColumnFields(), "columns");
  ExpectWellFormed(SeparatorFields(), "separator");
  ExpectWellFormed(ItemGeneralFields(), "general");
  ExpectWellFormed(ItemBackgroundFields(), "background");
  ExpectWellFormed(ItemBorderFields(), "border");
  ExpectWellFormed(FontFields(), "font");
  ExpectWellFormed(ImageFields(), "image");
}

}  // namespace
}  // namespace ob::test
