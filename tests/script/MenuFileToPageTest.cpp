// A menu read from a menu file becomes its script, its preview page and its place in a user's page.
#include "pgt/MenuFile.h"
#include "script/IncludeHeader.h"
#include "script/PreviewPage.h"
#include "script/ResourceFiles.h"
#include "script/ScriptGenerator.h"
#include "script/SizeReport.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"
#include "platform/RecordingPrompt.h"
#include "model/MenuPagelet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;

TEST(MenuFileToPage, ShopMenu) {
  test::TestAppContext app;
  RecordingPrompt prompt;
  MenuPagelet doc;
  ASSERT_TRUE(OpenFile(doc, test::FixturePath("script/shop.pgt").string()));

  const std::string item =
      "\"\",\"\",-1,-1,0,\"index.html\",\"_self\",\"\",\"\",\"\",\"\",0,0,0,\"\",\"\",0,0,0,1,1,\"#E6EFF9\",0,\"#FFD602\",0,"
      "\"\",\"\",3,3,1,1,\"#E6EFF9\",\"#000000\",\"#000000\",\"#000000\",\"8pt Verdana\",\"8pt Verdana\",0,0,\"\",\"\",\"\","
      "\"\",0,0,0";
  const std::string body =
      "qvm_bm([\"shop\",960,\"images/\",\"blank.gif\",0,\"\",\"\",1,0,250,0,800,1,0,0,\"\",\"\",0,0,1,2,\"default\","
      "\"hand\",\"\",1,25],this);\r\n"
      "qvm_bp(\"p0\",[0,4,0,0,2,3,0,0,100,\"\",-2,\"\",-2,50,0,0,\"#999999\",\"#E6EFF9\",\"\",3,1,1,\"#000000\"]);\r\n"
      "qvm_ai(\"p0i0\",[0,\"Home\"," + item + "]);\r\n"
      "qvm_aix(\"p0i1\",\"p0i0\",[0,\"Shop\",\"\",\"\",-1,-1,0,\"shop.html\"]);\r\n"
      "qvm_bpx(\"p1\",\"p0\",[1,4,0,0,2,3,0,0,100,\"\",-2,\"\",-2,50,1,3]);\r\n"
      "qvm_aix(\"p1i0\",\"p0i0\",[0,\"Shoes & boots\",\"\",\"\",-1,-1,0,\"shoes.html\",\"_self\",\"\",\"Shoes\",\"\",\"\","
      "0,0,0,\"\",\"\",0,0,0,0],0,24);\r\n"
      "qvm_ai(\"p1i1\",[6,2,\"#999999\",\"\",-1,-1,0]);\r\n"
      "qvm_ep();\r\n"
      "qvm_ep();\r\n"
      "qvm_em();\r\n";
  EXPECT_EQ(GenerateScript(doc, kPublishedPage), body);
  EXPECT_EQ(ScriptIncludeHeader(doc, kPublishedPage), "<script type=\"text/javascript\" charset=\"utf-8\" src=\"js/qvmenu.js\"></script>");
  const std::string code = WrapScript(doc, kPublishedPage);
  EXPECT_EQ(code.substr(code.size() - body.size() - 18), body + "//-->\r\n</script>\r\n");

  // The preview put into the user's page at the marker; the page's earlier include is replaced.
  const fs::path dir = test::FreshDir("shop");
  const fs::path user = dir / "shop-page.htm";
  fs::copy_file(test::FixturePath("script/shop-page.htm"), user);
  ASSERT_TRUE(SetPreviewPage(doc, user.string()));
  const std::string path = MakePreviewFile(doc, "", false);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(fs::path(path).parent_path(), dir);
  const std::string preview = WrapScript(doc, kPreview);
  const std::string expected =
      "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Shop</title>\r\n" + ScriptIncludeHeader(doc, kPreview) + "\r\n" +
      std::string(kErrorTrapScript) + "</head>\r\n<body>\r\n<div id=\"nav\">" + preview +
      "<!--~ORBLU~--></div>\r\n<p>Welcome</p>\r\n</body>\r\n</html>\r\n";
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(preview.find("qvm_bm([\"shop\",960,\"\",\"file://" + app.installFolder + "/Resource/blank.gif\","),
            preview.find("qvm_bm(["));

  // Its resources: the runtime scripts and the blank image, all of them in the installation.
  EXPECT_EQ(CollectResources(doc), static_cast<int>(RuntimeScriptFiles().size()) + 1);
  const SizeReport report = ComputeSizeReport(doc);
  EXPECT_EQ(report.codeBytes, ScriptIncludeHeader(doc, kPublishedPage).size() + code.size());
  EXPECT_GT(report.scriptBytes, 0u);
  EXPECT_GT(report.imageBytes, 0u);
  EXPECT_TRUE(prompt.calls().empty());
  DeletePreviewFile(doc);
}

// Writing a menu's script (as every preview does) leaves the menu as it was: each menu file of the
// fixtures saved after its script was written for every kind of page gives the bytes it gave
// before; and a menu file as this program writes it, opened and saved with no edit, gives its own
// bytes back.
TEST(MenuFileToPage, WritingTheScriptLeavesTheMenuFileAsItWas) {
  test::TestAppContext app;
  RecordingPrompt prompt;
  const fs::path out = test::FreshDir("resave");
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(test::FixturePath(""))) {
    if (entry.path().extension() != ".pgt") continue;
    SCOPED_TRACE(entry.path().string());
    const fs::path before = out / ("before-" + std::to_string(checked) + ".pgt");
    const fs::path after = out / ("after-" + std::to_string(checked) + ".pgt");
    MenuPagelet doc;
    ASSERT_TRUE(OpenFile(doc, entry.path().string()));
    // Hand-made fixtures leave out what the program always writes: the file as written is the start.
    ASSERT_TRUE(SaveXml(doc, before.string()));
    for (int edit = 0; edit < 2; ++edit) {
      doc.editMode = edit;
      for (int type : {kAddinPage, kPublishedPage, kPreview}) {
        ScriptIncludeHeader(doc, type);
        WrapScript(doc, type);
      }
    }
    doc.editMode = 0;
    ASSERT_TRUE(SaveXml(doc, after.string()));
    EXPECT_EQ(ReadBytes(after), ReadBytes(before));
    // Files of the older text layout are upgraded when read; the others read back to what they were.
    if (doc.documentKind != 0) {
      MenuPagelet reopened;
      ASSERT_TRUE(OpenFile(reopened, before.string()));
      ASSERT_TRUE(SaveXml(reopened, after.string()));
      EXPECT_EQ(ReadBytes(after), ReadBytes(before));
    }
    ++checked;
  }
  EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace ob
