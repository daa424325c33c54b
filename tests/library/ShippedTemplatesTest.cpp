#include "library/TemplateStore.h"

#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "script/ResourceFiles.h"
#include "script/ScriptGenerator.h"
#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ob {
namespace {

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

}  // namespace
}  // namespace ob
