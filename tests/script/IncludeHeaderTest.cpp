/*
 * Checks the text that loads the menu runtime into a page and the script block that wraps the menu
 * code. The settings for site root, script folder and encoding, together with the page type, the
 * preview path and edit mode, decide the runtime's path; that path then goes either straight into
 * a src attribute or, when a site root is set, into a script variable. Tests change these settings
 * on the fixture's document and compare the generated text, mostly character by character.
 */
#include "script/IncludeHeader.h"

#include "script/ScriptGenerator.h"
#include "script/ScriptText.h"
#include "tests/script/ScriptFixture.h"

namespace ob {
namespace {

class IncludeHeaderTest : public test::ScriptFixture {};

TEST_F(IncludeHeaderTest, SiteRootHeaderOfAPublishedPage) {
  G().site_root.SetValue("/www/");
  G().script_path.SetValue("js");
  // With encoding on, /www/ becomes a file address without its trailing slash, and js is joined to
  // the runtime's name. In the page, indexOf gives 0 for an address that starts with file:, so the
  // negated test holds only on disk; there a path beginning with a slash gets the site root in
  // front. The closing script tag is written with a backslash so that it does not end the
  // surrounding block.
  const std::string expected =
      "<script type=\"text/javascript\" id=\"velmora_orbalune\"> <!--\r\n"
      " qv_siteroot=\"file:///www\";\r\n"
      " qv_jspath=\"js/qvmenu.js\";\r\n"
      " if(!window.location.href.indexOf(\"file:\") && qv_jspath.charAt(0)==\"/\")\r\n"
      "  document.write('<script type=\"text/javascript\" charset=\"utf-8\" src=\"'+qv_siteroot+qv_jspath+'\"><\\/script>');\r\n"
      " else \r\n"
      "  document.write('<script type=\"text/javascript\" charset=\"utf-8\" src=\"'+qv_jspath+'\"><\\/script>');\r\n"
      "//--> </script>\r\n";
  EXPECT_EQ(ScriptIncludeHeader(*doc, kPublishedPage), expected);
  // Without the encode switch the texts stay as typed, trailing slashes still go, and the runtime's
  // name is still joined to the folder with a separator.
  G().encode.Set(false);
  const std::string plain = ScriptIncludeHeader(*doc, kPublishedPage);
  EXPECT_NE(plain.find(" qv_siteroot=\"/www\";\r\n qv_jspath=\"js/qvmenu.js\";\r\n"), std::string::npos) << plain;
  EXPECT_EQ(RuntimeScriptPath(*doc, kPublishedPage), "js/qvmenu.js");
}

TEST_F(IncludeHeaderTest, SiteRootAndScriptFolderCannotAddMarkup) {
  // The values document.write puts into the src attribute, whatever escapes the string held.
  for (const char* body : {"a\"></script><svg onload=x()>", "\\x22><svg onload=x()>", "\\u0022\\u003e\\x3c",
                           "\\42\\76", "\\u{3C}"}) {
    // Goes through the same two stages as a page: the text is prepared for the script string, then
    // read back as script would read it. Hexadecimal, octal and Unicode escapes must not turn into
    // a quote or an angle bracket there.
    const std::string value = ScriptStringValue(ScriptStringForAttribute(body));
    EXPECT_EQ(value.find_first_of("\"<>"), std::string::npos) << body << " -> " << value;
  }
  EXPECT_EQ(ScriptStringValue("a\\x22b\\u{41}\\101\\\r\nc\\q"), "a\"bAAcq");
  // The escape is decoded first and the result encoded for HTML, so \x22 comes out as an entity
  // instead of passing through unnoticed.
  EXPECT_EQ(ScriptStringForAttribute("\\x22&<"), "&quot;&amp;&lt;");
  // Runs with encoding on and off, because the protection must not depend on that switch.
  for (bool encode : {true, false}) {
    G().encode.Set(encode);
    G().site_root.SetValue("/www/\"></script><svg onload=x()>");
    G().script_path.SetValue("\\x22><svg onload=x()>/");
    const std::string header = ScriptIncludeHeader(*doc, kPublishedPage);
    EXPECT_EQ(header.find("<svg"), std::string::npos) << header;
    EXPECT_EQ(header.find("\\x22"), std::string::npos) << header;
  }
}

TEST_F(IncludeHeaderTest, PlainIncludesByType) {
  G().script_path.SetValue("/js/");
  EXPECT_EQ(ScriptIncludeHeader(*doc, kPublishedPage), "<script type=\"text/javascript\" charset=\"utf-8\" src=\"/js/qvmenu.js\"></script>");
  // The preview ignores the script folder and loads the runtime from the installation; in edit
  // mode it loads the edit runtime instead.
  EXPECT_EQ(ScriptIncludeHeader(*doc, kPreview),
            "<script type=\"text/javascript\" charset=\"utf-8\" src=\"file:///opt/orbalune/Resource/js/qvmenu.js\"></script>");
  doc->editMode = 1;
  EXPECT_EQ(ScriptIncludeHeader(*doc, kPreview),
            "<script type=\"text/javascript\" charset=\"utf-8\" src=\"file:///opt/orbalune/Resource/js/edit/qveditmenu.js\"></script>");
  doc->editMode = 0;
  // An add-in page without site root and preview path names the script folder and the runtime.
  EXPECT_EQ(ScriptIncludeHeader(*doc, kAddinPage), "<script type=\"text/javascript\" charset=\"utf-8\" src=\"/js/qvmenu.js\"></script>");
  G().script_path.SetValue("js\\");
  doc->SetPreviewPath("sub/");
  // The preview path is appended to the script folder. Encoding turns the folder's backslash into
  // a slash; with encoding off the backslash stays and already counts as the separator, so no
  // slash is added.
  EXPECT_EQ(RuntimeScriptPath(*doc, kAddinPage), "js/sub/qvmenu.js");
  G().encode.Set(false);
  EXPECT_EQ(RuntimeScriptPath(*doc, kAddinPage), "js\\sub/qvmenu.js");
  // A folder with a quote cannot end the attribute.
  G().script_path.SetValue("a\"b/");
  EXPECT_EQ(ScriptIncludeHeader(*doc, kPublishedPage), "<script type=\"text/javascript\" charset=\"utf-8\" src=\"a&quot;b/qvmenu.js\"></script>");
}

// Where the page loads the runtime from, by the folder settings: an empty script folder is the
// page's own (a relative path that works from the disk and from any folder of a server), below a
// site root it is the root.
TEST_F(IncludeHeaderTest, RuntimePathByFolderSettings) {
  // One row is one combination of settings with the path expected from it. The last row shows that
  // a site root makes an add-in page ignore its preview path: the result is /js/qvmenu.js, without
  // _pgtres.
  struct Case {
    const char* siteRoot;
    const char* scriptFolder;
    bool encode;
    int type;
    const char* previewPath;
    const char* path;
  } cases[] = {
      {"", "", true, kPublishedPage, "", "qvmenu.js"},
      {"", "", false, kPublishedPage, "", "qvmenu.js"},
      {"", "", true, kAddinPage, "_pgtres/", "_pgtres/qvmenu.js"},
      {"", "", false, kAddinPage, "_pgtres/", "_pgtres/qvmenu.js"},
      {"", "", true, kAddinPage, "", "qvmenu.js"},
      {"", "js", true, kPublishedPage, "", "js/qvmenu.js"},
      {"", "js\\menu", true, kPublishedPage, "", "js/menu/qvmenu.js"},
      {"", "../js/", true, kPublishedPage, "", "../js/qvmenu.js"},
      {"", "/js/", true, kPublishedPage, "", "/js/qvmenu.js"},
      {"", "js", true, kAddinPage, "_pgtres/", "js/_pgtres/qvmenu.js"},
      {"/www/", "", true, kPublishedPage, "", "/qvmenu.js"},
      {"/www/", "", false, kPublishedPage, "", "/qvmenu.js"},
      {"/www/", "/js/", true, kPublishedPage, "", "/js/qvmenu.js"},
      {"/www/", "/js/", true, kAddinPage, "_pgtres/", "/js/qvmenu.js"},
  };
  // Every setting is assigned anew for each row, so no row depends on the one before.
  for (const Case& c : cases) {
    G().site_root.SetValue(c.siteRoot);
    G().script_path.SetValue(c.scriptFolder);
    G().encode.Set(c.encode);
    doc->SetPreviewPath(c.previewPath);
    const std::string where = std::string("root '") + c.siteRoot + "' folder '" + c.scriptFolder + "' encode " +
                              (c.encode ? "on" : "off") + " type " + std::to_string(c.type);
    EXPECT_EQ(RuntimeScriptPath(*doc, c.type), c.path) << where;
    const std::string header = ScriptIncludeHeader(*doc, c.type);
    // With a site root the path appears as a script variable, otherwise directly in the src
    // attribute.
    if (*c.siteRoot)
      EXPECT_NE(header.find(std::string(" qv_jspath=\"") + c.path + "\";"), std::string::npos) << where << header;
    else
      EXPECT_NE(header.find(std::string("src=\"") + c.path + "\""), std::string::npos) << where << header;
  }
}

TEST_F(IncludeHeaderTest, MenuCodeStartsWithTheHiddenLink) {
  std::string code = WrapScript(*doc, kPreview);
  const std::string link = "<a href=\"https://www.velmora.example/orbalune/\" style=\"display:none;visibility:hidden;\">";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(code.rfind(link, 0), 0u) << code;
  EXPECT_NE(code.find("</a>\r\n<script type=\"text/javascript\">\r\n<!--\r\nqvm_bm(["), std::string::npos);
  const std::string end = "qvm_ep();\r\nqvm_em();\r\n//-->\r\n</script>\r\n";
  EXPECT_EQ(code.substr(code.size() - end.size()), end);
  doc->editMode = 1;
  code = WrapScript(*doc, kPreview);
  // Edit mode puts a line of switches set to 0 before the menu code and begins it with qvem_bm
  // instead of qvm_bm.
  EXPECT_NE(code.find("<!--\r\nQVM_FILTER=0;QVM_SCROLL=0;QVM_SLIP=0;\r\nqvem_bm(["), std::string::npos);
  // Edit mode is still on here, so the switches depend on the page type too and stay out of
  // published code.
  EXPECT_EQ(WrapScript(*doc, kPublishedPage).find("QVM_FILTER"), std::string::npos);
}

}  // namespace
}  // namespace ob
