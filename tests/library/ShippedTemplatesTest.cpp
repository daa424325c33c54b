#include "library/TemplateStore.h"

#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "script/ResourceFiles.h"
#include "script/ScriptGenerator.h"
#include "model/GlobalSettings.h"
#include "model/PathValue.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace ob {
namespace {

namespace fs = std::filesystem;

// Every template installed with the designer opens, makes its script, and has every picture it
// names beside it; each category but the user's own offers at least two.
TEST(ShippedTemplatesTest, EveryTemplateOpensAndFindsItsPictures) {
  const char* install = std::getenv("OB_INSTALL_DIR");
  ASSERT_NE(install, nullptr);
  test::TestAppContext app;
  app.installFolder = install;
  std::vector<TemplateCategory> tree;
  ASSERT_TRUE(LoadTemplateTree(tree, {JoinPath(install, "templates")}));
  ASSERT_EQ(tree.size(), std::size_t(kTemplateCategoryCount));
  for (int c = 0; c < kMyTemplatesCategory; ++c) EXPECT_GE(tree[std::size_t(c)].entries.size(), 2u) << tree[std::size_t(c)].name;

  for (const TemplateCategory& category : tree) {
    for (const TemplateEntry& entry : category.entries) {
      SCOPED_TRACE(entry.path);
      EXPECT_FALSE(entry.title.empty());
      EXPECT_FALSE(entry.description.empty());
      MenuPagelet menu;
      ASSERT_TRUE(OpenFile(menu, entry.path));
      ASSERT_GT(menu.GetRootNode()->GetChildCount(), 0);
      const std::string script = GenerateScript(menu, 2);
      EXPECT_NE(script.find("qvm_bm"), std::string::npos);
      int pictures = 0;
      CollectResources(menu);
      for (const ResourceFile& file : menu.resourceList) {
        const std::string path = file.localPath + file.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        if (file.name.size() > 3 && file.name.compare(file.name.size() - 3, 3, ".js") == 0) continue;
        // The designer's own pictures (blank, scroll arrows) come with every installation.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (folder == std::filesystem::path(ResourceFolder())) continue;
        ++pictures;
        // A template's own pictures lie in its folder, so a copy of the folder is complete.
        EXPECT_EQ(folder, std::filesystem::path(entry.path).parent_path());
        EXPECT_NE(script.find(file.name), std::string::npos) << file.name << " is not used by the script";
      }
      EXPECT_GT(pictures, 0);
    }
  }
}

// Installed somewhere else while the folder they were made in is still there, the templates show
// their own pictures (scroll arrows and a decoration's library picture included), and each
// publishes a menu of a name of its own, so that any two share a page.
TEST(ShippedTemplatesTest, InstalledElsewhereEachShowsItsOwnPicturesUnderANameOfItsOwn) {
  const char* install = std::getenv("OB_INSTALL_DIR");
  ASSERT_NE(install, nullptr);
  const fs::path elsewhere = test::FreshDir("shipped-elsewhere");
  fs::copy(fs::path(install) / "templates", elsewhere / "templates", fs::copy_options::recursive);
  test::TestAppContext app;
  app.installFolder = elsewhere.string();
  std::vector<TemplateCategory> tree;
  ASSERT_TRUE(LoadTemplateTree(tree, {(elsewhere / "templates").string()}));
  std::set<std::string> names;
  int count = 0;
  for (const TemplateCategory& category : tree) {
    for (const TemplateEntry& entry : category.entries) {
      SCOPED_TRACE(entry.path);
      const fs::path folder = fs::path(entry.path).parent_path();
      MenuPagelet menu;
      ASSERT_TRUE(OpenFile(menu, entry.path));
      int pictures = 0;
      VisitMenuPictures(menu, [&](PathValue& picture, bool cursor) {
        if (cursor) return true;  // the browser's own cursors ("hand", "default")
        for (const std::string& path : {picture.GetPath(), picture.library.Value()}) {
          if (path.empty()) continue;
          ++pictures;
          EXPECT_EQ(fs::path(path).parent_path(), folder) << path;
        }
        return true;
      });
      EXPECT_GT(pictures, 8) << "the scroll arrows at least";
      const std::string name = menu.GetGlobalSettings()->name.Value();
      EXPECT_TRUE(names.insert(name).second) << name << " is taken by another template";
      ++count;
    }
  }
  EXPECT_GE(count, 12);
}

}  // namespace
}  // namespace ob
