// Writes pages from a hostile menu for hostile.test.js: every text of the menu file carries script
// and markup breakouts, and the pages are made in every charset the settings offer, put into user
// pages of multi-byte charsets, and given a site-root include header. A browser opening them must
// run none of it. Also a UTF-16 user page with a plain menu, which must show the menu.
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/Encoding.h"
#include "platform/RecordingPrompt.h"
#include "platform/XmlDocument.h"
#include "script/IncludeHeader.h"
#include "script/PreviewPage.h"
#include "script/ScriptGenerator.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace ob {
namespace {

namespace fs = std::filesystem;

fs::path HostileFolder() {
  const char* home = std::getenv("OB_TEST_HOME");
  fs::path dir = fs::path(home ? home : "/tmp/ob-test") / "hostile";
  fs::create_directories(dir);
  return dir;
}

// The charsets of the encoding choice, then the one that declares none.
const char* const kCharsets[] = {
    "ASMO-708",      "DOS-720",      "iso-8859-6",   "windows-1256", "iso-8859-4",   "windows-1257",
    "ibm852",        "iso-8859-2",   "windows-1250", "GB18030",      "gb2312",       "hz-gb-2312",
    "big5",          "cp866",        "iso-8859-5",   "koi8-r",       "koi8-u",       "windows-1251",
    "iso-8859-7",    "windows-1253", "DOS-862",      "iso-8859-8-i", "iso-8859-8",   "windows-1255",
    "euc-jp",        "shift_jis",    "ks_c_5601-1987", "windows-874", "iso-8859-9",  "windows-1254",
    "utf-8",         "x-user-defined", "windows-1258", "iso-8859-1", "windows-1252", "auto-select",
};

// Breakouts of a script string (one that stays valid script up to a line comment, so a breakout
// runs even inside the argument lists of the menu calls), of markup written by script, of an
// attribute and of text, after characters that a wrongly encoded page turns into a lead byte eating
// the escaping backslash (in Windows-1252 bytes and in UTF-8 bytes). Handlers assign to top.hit: no
// blank or parenthesis is needed.
const std::string kPayload =
    "\xC3\x81\"],top.pwn(1))//\xC3\xA9\"],top.pwn(1))//\xE8\xA1\xA8'>\"><svg/onload=top.hit=2></script>"
    "<img/src=x/onerror=top.hit=3>"
    "\xC3\xA9\\\xEF\xBD\xA5\"+top.pwn(4)+\"\xD0\x96'+top.pwn(5)+'\\";

bool IsInteger(const std::string& text) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-')) return false;
  return true;
}

// Every text of the menu file that is not a number becomes the payload; HTML items (whose text is
// markup by design) become text items, and condition code (script by design) stays as it is.
void Poison(XmlNode node) {
  for (XmlNode child = node.FirstChildElement(); child; child = child.NextSiblingElement()) {
    if (child.HasAttribute("type") && child.Attribute("type") == "html") child.SetAttribute("type", "text");
    for (const char* attribute : {"href", "target"})
      if (child.HasAttribute(attribute)) child.SetAttribute(attribute, kPayload);
    if (child.FirstChildElement()) {
      Poison(child);
      continue;
    }
    const std::string name(child.Name());
    // Condition code is script the user writes for the page on purpose.
    if (name == "ie_encode" || name == "version" || name == "prog_id" || name.rfind("condition_", 0) == 0) continue;
    if (!IsInteger(child.Text())) child.SetText(kPayload);
  }
}

fs::path HostileMenuFile() {
  XmlDocument xml;
  EXPECT_EQ(xml.LoadFile(test::FixturePath("pgt/menu.pgt").string()), XmlStatus::Ok);
  Poison(xml.DocumentElement());
  const fs::path path = HostileFolder() / "hostile.pgt";
  EXPECT_EQ(xml.SaveFile(path.string()), XmlStatus::Ok);
  return path;
}

class HostilePages : public ::testing::Test {
 protected:
  void SetUp() override {
    app.mode = 2;
    ASSERT_TRUE(OpenFile(doc, HostileMenuFile().string()));
    ASSERT_NE(doc.GetGlobalSettings()->name.Value().find("pwn"), std::string::npos);
  }
  GlobalSettings& G() { return *doc.GetGlobalSettings(); }
  test::TestAppContext app;
  RecordingPrompt prompt;
  MenuPagelet doc;
  const fs::path out = HostileFolder();
};

TEST_F(HostilePages, StandAlonePreviewInEveryCharset) {
  for (int type : {kMenuStatic, kMenuCustom}) {
    G().type.Set(type);
    for (const char* charset : kCharsets) {
      G().ie_encode = charset;
      const fs::path page = out / ("preview-" + std::to_string(type) + "-" + charset + ".htm");
      EXPECT_TRUE(BuildPreviewPage(doc, page.string())) << charset;
    }
    // The charset name itself comes from the menu file too.
    G().ie_encode = "utf-8\"><svg/onload=top.hit=6>";
    EXPECT_TRUE(BuildPreviewPage(doc, (out / ("preview-" + std::to_string(type) + "-hostile-charset.htm")).string()));
  }
}

TEST_F(HostilePages, InsertedIntoUserPagesOfMultiByteCharsets) {
  for (const char* charset : {"shift_jis", "big5", "gbk", "gb18030", "euc-kr", "euc-jp", ""}) {
    // A page of that charset with a lead byte just before the marker, and one of plain ASCII (which
    // reads as UTF-8 too).
    for (const char* around : {"\x95", ""}) {
      const std::string meta = *charset ? std::string("<meta charset=\"") + charset + "\">" : std::string();
      const std::string user = "<!DOCTYPE html>\r\n<html lang=en><head>" + meta +
                               "<title>t</title></head><body class=x>" + around + std::string(kMenuMarker) + around +
                               "</body></html>";
      const std::string name = std::string(*charset ? charset : "none") + (*around ? "-lead" : "-ascii");
      const fs::path source = out / ("user-" + name + ".htm");
      test::WriteBytes(source, user);
      ASSERT_TRUE(SetPreviewPage(doc, source.string())) << name;
      EXPECT_TRUE(InsertIntoPage(doc, (out / ("insert-" + name + ".htm")).string())) << name;
    }
  }
}

TEST_F(HostilePages, SiteRootIncludeHeader) {
  for (bool encode : {true, false}) {
    G().encode.Set(encode);
    G().site_root.SetValue("/srv/www\"></script><svg/onload=top.hit=7>");
    G().script_path.SetValue("\\x22></script><svg/onload=top.hit=8>");
    const std::string page = "<!DOCTYPE html>\r\n<html><head>\r\n" + ScriptIncludeHeader(doc, kPublishedPage) +
                             "</head><body><p id=done>done</p></body></html>";
    test::WriteBytes(out / (std::string("siteroot-") + (encode ? "on" : "off") + ".htm"), page);
  }
}

TEST(UserPages, Utf16PageShowsTheMenu) {
  test::TestAppContext app;
  app.mode = 2;
  RecordingPrompt prompt;
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, test::FixturePath("script/shop.pgt").string()));
  for (bool bigEndian : {false, true}) {
    const std::string text = "<html><head><meta charset=\"utf-16\"><title>t</title></head><body>" +
                             std::string(kMenuMarker) + "</body></html>";
    const std::string bytes = EncodeText(text, bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE, true);
    const std::string name = std::string("utf16") + (bigEndian ? "be" : "le");
    const fs::path source = HostileFolder() / ("user-" + name + ".htm");
    test::WriteBytes(source, bytes);
    ASSERT_TRUE(SetPreviewPage(doc, source.string()));
    EXPECT_TRUE(InsertIntoPage(doc, (HostileFolder() / ("menu-" + name + ".htm")).string()));
  }
}

}  // namespace
}  // namespace ob
