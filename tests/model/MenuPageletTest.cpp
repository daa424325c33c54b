#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PathValue.h"
#include "model/PopupSettings.h"

#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

class MenuPageletTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetMenuPageletHooks({});
    Profile::Get().DeleteSection("Preview");
  }
  test::TestAppContext ctx;
  RecordingPrompt prompt;
};

TEST_F(MenuPageletTest, NewDocumentIsOneItemUnderTheRoot) {
  SetMenuFolder("/somewhere");
  MenuPagelet doc;
  EXPECT_EQ(GetMenuFolder(), "");
  MenuNode* root = doc.GetRootNode();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetChildCount(), 1);
  EXPECT_EQ(root->GetChild(0)->item->a.text.Value(), "Menu Item 1");
  EXPECT_TRUE(root->expanded);
  EXPECT_TRUE(root->GetChild(0)->selected);
  EXPECT_FALSE(root->GetChild(0)->expanded);
  EXPECT_EQ(root->popup->display.Get(), 1);
  EXPECT_NE(doc.GetGlobalSettings(), nullptr);
  EXPECT_TRUE(doc.descriptionMap.empty());
  EXPECT_TRUE(doc.parameterMap.empty());
  EXPECT_TRUE(doc.filePath.empty());
  EXPECT_EQ(doc.documentKind, 0);
  EXPECT_EQ(doc.markerOffset, -1);
  EXPECT_EQ(doc.wittySort, 1);
  EXPECT_EQ(doc.showSelectBorder, 1);
  EXPECT_EQ(doc.showHtmlInExternalPreview, 1);
  EXPECT_EQ(doc.tmpImageFolder, ctx.workFolder + "/tmp/image/");
  EXPECT_EQ(prompt.count(), 0u);
}

TEST_F(MenuPageletTest, DescriptionEntries) {
  MenuPagelet doc;
  EXPECT_EQ(doc.GetTitle(), "");
  EXPECT_EQ(doc.descriptionMap.count("Title"), 1u);
  doc.SetTitle(nullptr);
  EXPECT_EQ(doc.GetTitle(), "");
  doc.SetDescription("d");
  doc.SetProgID("p");
  doc.StampVersion();
  EXPECT_EQ(doc.GetDescription(), "d");
  EXPECT_EQ(doc.GetProgID(), "p");
  EXPECT_EQ(doc.GetVersion(), "9.60");
}

bool OpenXml(MenuPagelet& doc, const std::string& path) {
  doc.filePath = path;
  doc.documentKind = 1;
  return true;
}
bool OpenOlder(MenuPagelet& doc, const std::string& path) {
  doc.filePath = path;
  doc.parameterMap["TopMenuBody"] = "broken";
  delete doc.rootNode;
  doc.rootNode = nullptr;
  return true;
}
bool OpenNothing(MenuPagelet&, const std::string&) { return false; }
bool BuildFails(MenuPagelet&) { return false; }
bool BuildWorks(MenuPagelet& doc) {
  doc.rootNode = new MenuNode();
  MenuNode::AddNewChild(MenuNode::kItem, doc.rootNode);
  MenuNode::AddNewChild(MenuNode::kItem, doc.rootNode);
  return true;
}

TEST_F(MenuPageletTest, OpenReportsFailures) {
  MenuPagelet doc;
  SetMenuPageletHooks({&OpenNothing, &BuildFails, nullptr});
  EXPECT_FALSE(doc.Open("/x/missing.pgt"));
  EXPECT_EQ(prompt.lastText(), "Failed to open '/x/missing.pgt'. The file does not exist, or its format is invalid.");

  SetMenuPageletHooks({&OpenXml, &BuildFails, nullptr});
  EXPECT_TRUE(doc.Open("/x/menu.pgt"));
  EXPECT_EQ(prompt.count(), 1u);

  SetMenuPageletHooks({&OpenOlder, &BuildFails, nullptr});
  doc.documentKind = 0;
  EXPECT_FALSE(doc.Open("/x/old.pgt"));
  EXPECT_EQ(prompt.lastText(), "Invalid file format");
  EXPECT_EQ(doc.GetRootNode()->GetChildCount(), 1);
  EXPECT_TRUE(doc.parameterMap.empty());
  EXPECT_EQ(prompt.count(), 2u);

  SetMenuPageletHooks({&OpenOlder, &BuildWorks, nullptr});
  EXPECT_TRUE(doc.Open("/x/old.pgt"));
  EXPECT_EQ(doc.GetRootNode()->GetChildCount(), 2);
}

TEST_F(MenuPageletTest, LazyGettersBuildTheModelOrStartANewMenu) {
  MenuPagelet doc;
  doc.filePath = "/x/old.pgt";
  delete doc.rootNode;
  doc.rootNode = nullptr;
  SetMenuPageletHooks({nullptr, &BuildFails, nullptr});
  GlobalSettings* settings = doc.GetGlobalSettings();
  EXPECT_NE(settings, nullptr);
  EXPECT_EQ(prompt.lastText(), "Error occurs when parsing parameters:\r\n/x/old.pgt");
  EXPECT_EQ(doc.GetRootNode()->GetChildCount(), 1);
  EXPECT_TRUE(doc.filePath.empty());

  delete doc.rootNode;
  doc.rootNode = nullptr;
  SetMenuPageletHooks({nullptr, &BuildWorks, nullptr});
  EXPECT_EQ(doc.GetRootNode()->GetChildCount(), 2);
  EXPECT_EQ(prompt.count(), 1u);
}

int MarkerAt12(const std::string&) { return 12; }
int NoMarker(const std::string&) { return -1; }

TEST_F(MenuPageletTest, PreviewPageFromTheProfile) {
  const auto dir = test::FreshDir("model-preview");
  const std::string page = (dir / "page.htm").string();
  test::WriteTextFile(page, "<html></html>");
  WriteProfileString("Preview", "HTML Path", page);
  WriteProfileString("Preview", "Show HTML in Preview", "1");
  SetMenuPageletHooks({nullptr, nullptr, &NoMarker});
  {
    MenuPagelet doc;
    EXPECT_EQ(doc.markerOffset, -1);
    EXPECT_TRUE(doc.previewPagePath.empty());
    EXPECT_EQ(doc.showHtmlInPreview, 1);
  }
  SetMenuPageletHooks({nullptr, nullptr, &MarkerAt12});
  {
    MenuPagelet doc;
    EXPECT_EQ(doc.markerOffset, 12);
    EXPECT_EQ(doc.previewPagePath, page);
  }
  WriteProfileString("Preview", "HTML Path", (dir / "gone.htm").string());
  MenuPagelet doc;
  EXPECT_EQ(doc.markerOffset, -1);
}

TEST_F(MenuPageletTest, PreviewPagesAreDeletedOrRemembered) {
  const auto dir = test::FreshDir("model-temp");
  const std::string page = (dir / "~qvd1.htm").string();
  test::WriteTextFile(page, "x");
  {
    MenuPagelet doc;
    doc.previewTempPath = page;
  }
  EXPECT_FALSE(std::filesystem::exists(page));
  EXPECT_TRUE(ctx.deleteLater.empty());
  // A page that cannot go now (here a folder with content) is deleted by the application later.
  const std::string stuck = (dir / "stuck").string();
  test::WriteTextFile(dir / "stuck" / "inside", "x");
  {
    MenuPagelet doc;
    doc.previewTempPath = stuck;
  }
  EXPECT_EQ(ctx.deleteLater, std::vector<std::string>{stuck});
}

TEST_F(MenuPageletTest, ReplaceModelTakesOwnership) {
  MenuPagelet doc;
  doc.resourcesCollected = true;
  auto* root = new MenuNode();
  MenuNode::AddNewChild(MenuNode::kItem, root);
  MenuNode::AddNewChild(MenuNode::kItem, root);
  auto* settings = new GlobalSettings();
  doc.ReplaceModel(root, settings);
  EXPECT_FALSE(doc.resourcesCollected);
  EXPECT_EQ(doc.GetRootNode(), root);
  EXPECT_EQ(doc.GetGlobalSettings(), settings);
  doc.ReplaceModel(root, settings);
  EXPECT_EQ(doc.GetRootNode()->GetChildCount(), 2);
}

}  // namespace
}  // namespace ob
