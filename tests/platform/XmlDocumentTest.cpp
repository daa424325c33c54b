/*
 * Drives the XML wrapper through its public calls: trees are built node by node and compared with
 * exact output text, read back from bytes or files, and queried through XmlNode handles. Loading
 * reports its outcome as an XmlStatus, so the refusal cases compare that status and then confirm
 * that no root element is left. The file cases share one fresh directory, and the entry count at
 * their end depends on the earlier steps having removed what they made.
 */
#include "platform/XmlDocument.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// The writer adds no indentation of its own: each line break in the expected string comes from an
// AppendText call. Nothing was appended between description and li, so those two tags touch in the
// output.
TEST(XmlDocumentTest, SavesExactlyTheTextNodesItWasGiven) {
  XmlDocument doc;
  ASSERT_TRUE(doc.AppendDeclaration());
  XmlNode root = doc.AppendElement("velmora_menu");
  ASSERT_TRUE(root.AppendText("\r\n  "));
  XmlNode d = root.AppendElement("description");
  ASSERT_TRUE(d.AppendText("\r\n    "));
  XmlNode t = d.AppendElement("temp_title");
  ASSERT_TRUE(t.SetText("a & <b>"));
  ASSERT_TRUE(d.AppendText("\r\n  "));
  XmlNode li = root.AppendElement("li");
  ASSERT_TRUE(li.SetAttribute("type", "text"));
  ASSERT_TRUE(li.SetAttribute("n", 42));
  // A true boolean is stored as -1 and a false one as 0, so a reader of saved files cannot test
  // for 1.
  ASSERT_TRUE(li.SetAttributeBool("on", true));
  ASSERT_TRUE(li.SetAttributeBool("off", false));
  ASSERT_TRUE(root.AppendText("\r\n"));
  EXPECT_EQ(doc.SaveToString(),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><velmora_menu>\r\n  <description>\r\n    "
            "<temp_title>a &amp; &lt;b&gt;</temp_title>\r\n  </description><li type=\"text\" n=\"42\" "
            "on=\"-1\" off=\"0\"/>\r\n</velmora_menu>");
}

TEST(XmlDocumentTest, ValuesWithLineBreaksAndMarkupRoundTrip) {
  // XML parsers turn a raw CRLF into LF, and raw line breaks and tabs in attributes into blanks.
  // The value survives both places only if the writer emits such characters as character
  // references.
  const std::string value = "x\r\ny\tz \"q\" 'a' <&> \xC3\xA9";
  XmlDocument doc;
  doc.AppendDeclaration();
  XmlNode root = doc.AppendElement("r");
  root.AppendText("\r\n  ");
  XmlNode e = root.AppendElement("e");
  e.SetText(value);
  e.SetAttribute("v", value);
  std::string bytes = doc.SaveToString();

  XmlDocument back;
  ASSERT_EQ(back.LoadBytes(bytes), XmlStatus::Ok) << back.LastError();
  XmlNode e2 = back.DocumentElement().Child("e");
  EXPECT_EQ(e2.Text(), value);
  EXPECT_EQ(e2.Attribute("v"), value);
  // Whitespace-only text between elements is not kept on loading.
  EXPECT_EQ(back.DocumentElement().Text(), value);
  EXPECT_EQ(back.SaveToString().find("\r\n  <e"), std::string::npos);
}

TEST(XmlDocumentTest, QueriesFindElementsOnly) {
  XmlDocument doc;
  // A blank, loose text and a comment sit among the three elements, so a count of 3 shows that
  // ChildElements passes over other node types.
  ASSERT_EQ(doc.LoadBytes("<r> <a/>text<b x='1'/><!-- c --><a y=''/></r>"), XmlStatus::Ok);
  XmlNode r = doc.DocumentElement();
  EXPECT_EQ(r.Name(), "r");
  auto kids = r.ChildElements();
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[1].Name(), "b");
  // Two children are named a; Child gives the first, and two handles to the same node compare
  // equal.
  EXPECT_EQ(r.Child("a"), kids[0]);
  EXPECT_FALSE(r.Child("z"));
  EXPECT_EQ(r.FirstChildElement().NextSiblingElement(), kids[1]);
  EXPECT_FALSE(kids[2].NextSiblingElement());
  std::string out = "unchanged";
  // The return value tells a missing attribute from an empty one: missing gives false and leaves
  // out alone, y='' gives true and empties it. Attribute returns an empty string for a missing one
  // and cannot make that distinction.
  EXPECT_FALSE(kids[1].GetAttribute("y", out));
  EXPECT_EQ(out, "unchanged");
  EXPECT_TRUE(kids[2].GetAttribute("y", out));
  EXPECT_EQ(out, "");
  EXPECT_EQ(kids[1].Attribute("missing"), "");
  // A null handle fails softly everywhere.
  XmlNode none;
  EXPECT_FALSE(none.Child("a"));
  EXPECT_EQ(none.Text(), "");
  EXPECT_FALSE(none.AppendElement("a"));
  EXPECT_FALSE(none.SetAttribute("a", "b"));
}

TEST(XmlDocumentTest, RefusesBrokenInputWithAStatus) {
  // The first four rows are malformed or have no root element, as with a lone declaration. The
  // last two carry a DOCTYPE, which gets a status of its own whether its subset is internal or
  // external.
  struct Case {
    const char* bytes;
    XmlStatus status;
  } cases[] = {
      {"", XmlStatus::ParseError},
      {"<a><b></a>", XmlStatus::ParseError},
      {"not xml at all", XmlStatus::ParseError},
      {"<?xml version=\"1.0\"?>", XmlStatus::ParseError},
      {"<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>&e;</r>", XmlStatus::DtdRefused},
      {"<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/x.dtd\"><r/>", XmlStatus::DtdRefused},
  };
  // A new document per row keeps one result from leaking into the next. The root check matters for
  // input such as <a><b></a>, where elements have been opened before the error is met.
  for (const Case& c : cases) {
    XmlDocument doc;
    EXPECT_EQ(doc.LoadBytes(c.bytes), c.status) << c.bytes;
    EXPECT_FALSE(doc.DocumentElement()) << c.bytes;
  }
  XmlDocument doc;
  // The second argument is a size limit in bytes: four bytes against 3 are refused although the
  // XML is valid. The same document can be loaded again afterwards.
  EXPECT_EQ(doc.LoadBytes("<r/>", 3), XmlStatus::TooLarge);
  // Entities other than the predefined ones are never expanded.
  ASSERT_EQ(doc.LoadBytes("<r>&amp;&#65;&e;</r>"), XmlStatus::Ok);
  EXPECT_EQ(doc.DocumentElement().Text(), "&A&e;");
}

TEST(XmlDocumentTest, FilesLoadAndSaveAtomically) {
  fs::path dir = test::FreshDir("xml-files");
  fs::path target = dir / "menu.pgt";
  XmlDocument doc;
  EXPECT_EQ(doc.LoadFile((dir / "missing.pgt").string()), XmlStatus::FileError);
  EXPECT_EQ(doc.LoadFile(dir.string()), XmlStatus::FileError);

  // The document is reused after two failed loads, so the exact text expected below also shows
  // that those loads left nothing in it.
  doc.AppendDeclaration();
  doc.AppendElement("r").SetText("new");
  WriteBytes(target, "old content");
  ASSERT_EQ(doc.SaveFile(target.string()), XmlStatus::Ok);
  EXPECT_EQ(ReadBytes(target), "<?xml version=\"1.0\" encoding=\"utf-8\"?><r>new</r>");

  XmlDocument back;
  ASSERT_EQ(back.LoadFile(target.string()), XmlStatus::Ok);
  EXPECT_EQ(back.Child("r").Text(), "new");
  EXPECT_EQ(back.LoadFile(target.string(), 10), XmlStatus::TooLarge);

  // Saving through a link replaces the file it names and keeps the link.
  fs::create_directory(dir / "real");
  WriteBytes(dir / "real" / "m.pgt", "old");
  fs::create_symlink(dir / "real" / "m.pgt", dir / "link.pgt");
  ASSERT_EQ(doc.SaveFile((dir / "link.pgt").string()), XmlStatus::Ok);
  EXPECT_TRUE(fs::is_symlink(dir / "link.pgt"));
  EXPECT_EQ(ReadBytes(dir / "real" / "m.pgt"), ReadBytes(target));
  // Both the folder and the link must go, or the entry count at the end of the test would be
  // wrong.
  fs::remove_all(dir / "real");
  fs::remove(dir / "link.pgt");

  // A save that cannot complete leaves what was there and no temporary file behind.
  fs::create_directory(dir / "blocked");
  // With a file inside, the folder cannot be removed as an empty directory, so the target name
  // stays occupied.
  WriteBytes(dir / "blocked" / "keep", "x");
  EXPECT_NE(doc.SaveFile((dir / "blocked").string()), XmlStatus::Ok);
  EXPECT_TRUE(fs::is_directory(dir / "blocked"));
  EXPECT_NE(doc.SaveFile((dir / "no-such-folder" / "m.pgt").string()), XmlStatus::Ok);
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // menu.pgt and blocked/
}

TEST(XmlDocumentTest, DeepNestingNeitherOverflowsNorLoses) {
  // Code that recurses once per level would need 100000 nested calls here and could exhaust the
  // stack. Loading, gathering the text from the root and the explicit Clear each have to cope with
  // that depth.
  const int depth = 100000;
  std::string bytes;
  bytes.reserve(depth * 8);
  for (int i = 0; i < depth; ++i) bytes += "<ul>";
  bytes += "x";
  for (int i = 0; i < depth; ++i) bytes += "</ul>";
  XmlDocument doc;
  ASSERT_EQ(doc.LoadBytes(bytes), XmlStatus::Ok);
  EXPECT_EQ(doc.DocumentElement().Text(), "x");
  doc.Clear();
  EXPECT_FALSE(doc.DocumentElement());
}

}  // namespace
}  // namespace ob
