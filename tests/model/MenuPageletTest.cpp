/*
 * Checks the life of a `MenuPagelet` document: its state when new, its description entries, what
 * its destructor does with a preview page, and how its model is replaced or reset. Outside effects
 * are observed through the test context, which supplies folders and random numbers and records
 * files to delete later, and through a prompt that counts questions. Tests of destruction put the
 * document in an inner block, so its destructor has run before the checks.
 */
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
    // The profile is reached through a global accessor and not owned by the fixture, so its
    // preview section is removed before the next test.
    Profile::Get().DeleteSection("Preview");
  }
  test::TestAppContext ctx;
  RecordingPrompt prompt;
};

TEST_F(MenuPageletTest, NewDocumentIsOneItemUnderTheRoot) {
  // Set before the document exists, to show that constructing one clears the menu folder.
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
  // Making a new document must not ask the user anything.
  EXPECT_EQ(prompt.count(), 0u);
}

TEST_F(MenuPageletTest, DescriptionEntries) {
  MenuPagelet doc;
  EXPECT_EQ(doc.GetTitle(), "");
  // The map starts empty, so this entry was added by reading the title: the getter leaves an empty
  // one behind.
  EXPECT_EQ(doc.descriptionMap.count("Title"), 1u);
  // A null title is accepted and stored as empty text.
  doc.SetTitle(nullptr);
  EXPECT_EQ(doc.GetTitle(), "");
  doc.SetDescription("d");
  doc.SetProgID("p");
  doc.StampVersion();
  EXPECT_EQ(doc.GetDescription(), "d");
  EXPECT_EQ(doc.GetProgID(), "p");
  EXPECT_EQ(doc.GetVersion(), "9.60");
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
  // A page deleted at once must not be queued for later as well.
  EXPECT_TRUE(ctx.deleteLater.empty());
  // A page that cannot go now (here a folder with content) is deleted by the application later.
  const std::string stuck = (dir / "stuck").string();
  // Writing a file inside creates the folder `stuck`, which cannot be removed as a single file
  // could.
  test::WriteTextFile(dir / "stuck" / "inside", "x");
  {
    MenuPagelet doc;
    doc.previewTempPath = stuck;
  }
  EXPECT_EQ(ctx.deleteLater, std::vector<std::string>{stuck});
}

TEST_F(MenuPageletTest, ReplaceModelTakesOwnership) {
  MenuPagelet doc;
  // Set so that the replacement has something to clear: the flag describes the old model.
  doc.resourcesCollected = true;
  MenuModel built;
  built.AppendNew(MenuNode::kItem, built.root());
  built.AppendNew(MenuNode::kItem, built.root());
  auto [root, settings] = built.Release();
  // The plain addresses are noted before the move empties the owners; comparing them shows that
  // the document took over the same objects and did not copy them.
  MenuNode* rootSeen = root.get();
  GlobalSettings* settingsSeen = settings.get();
  EXPECT_TRUE(doc.ReplaceModel(std::move(root), std::move(settings)));
  EXPECT_FALSE(doc.resourcesCollected);
  EXPECT_EQ(doc.GetRootNode(), rootSeen);
  EXPECT_EQ(doc.GetGlobalSettings(), settingsSeen);
  EXPECT_EQ(doc.GetRootNode()->GetChildCount(), 2);
  // Half a model is refused and changes nothing.
  EXPECT_FALSE(doc.ReplaceModel(std::make_unique<MenuNode>(), nullptr));
  EXPECT_EQ(doc.GetRootNode(), rootSeen);
}

TEST_F(MenuPageletTest, ANewMenuDrawsItsNameWhenTheDocumentIsReset) {
  // The name ends in the low 16 bits in hexadecimal: 0x1ABCD gives "abcd" and 0x2BEEF gives
  // "beef".
  ctx.randomNumbers = {0x1ABCD, 0x2BEEF};
  MenuPagelet doc;
  EXPECT_EQ(doc.GetGlobalSettings()->name.Value(), "menuabcd");
  // Settings made or copied elsewhere draw nothing from the sequence.
  GlobalSettings scratch(*doc.GetGlobalSettings());
  GlobalSettings plain;
  EXPECT_TRUE(plain.name.Value().empty());
  // Had the copy or the plain settings drawn a number, 0x2BEEF would already be used up here.
  doc.Reset();
  EXPECT_EQ(doc.GetGlobalSettings()->name.Value(), "menubeef");
}

}  // namespace
}  // namespace ob
