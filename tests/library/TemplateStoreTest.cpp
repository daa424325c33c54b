#include "library/TemplateStore.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PathValue.h"
#include "pgt/MenuFile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ob {
namespace {

namespace fs = std::filesystem;

void WriteAll(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class TemplateStoreTest : public ::testing::Test {
 protected:
  TemplateStoreTest() : dir(test::FreshDir("templates")) {
    app.installFolder = (dir / "install").string();
    WriteAll(dir / "install/Resource/blank.gif", "GIF89a");
    WriteAll(dir / "pics/arrow.gif", "GIF89a:arrow");
  }

  // A template file with a title and description; with `image` its first item shows that picture.
  fs::path MakeTemplate(const fs::path& root, const char* category, const char* folder, const char* title,
                        const char* description = "", const fs::path& image = {}) {
    fs::path file = root / category / folder / (std::string(title) + ".pgt");
    fs::create_directories(file.parent_path());
    MenuPagelet doc;
    MenuNode* item = doc.model().AppendNew(MenuNode::kItem, doc.GetRootNode());
    item->item->a.text.SetValue("Home");
    if (!image.empty()) item->MutableItem().icon.out.SetPath(image.string());
    doc.SetTitle(title);
    doc.SetDescription(description);
    EXPECT_TRUE(SaveFile(doc, file.string(), false));
    return file;
  }
  static std::vector<std::string> Titles(const TemplateCategory& category) {
    std::vector<std::string> titles;
    for (const TemplateEntry& e : category.entries) titles.push_back(e.title);
    return titles;
  }

  test::TestAppContext app;
  RecordingPrompt prompt;
  fs::path dir;
};

TEST_F(TemplateStoreTest, TreeMergesRootsSortsAndSkipsWhatDoesNotRead) {
  const fs::path install = dir / "install/templates", user = dir / "user/templates", shared = dir / "shared/templates";
  MakeTemplate(install, "Simple", "Blue", "blue bar", "plain");
  MakeTemplate(user, "Simple", "Alpha", "Alpha");
  MakeTemplate(shared, "Simple", "Blue", "Blue Bar");  // same title as another: both listed
  MakeTemplate(user, "Effect", "Two", "Second");
  MakeTemplate(user, "Effect", "Two", "First");  // two templates in one folder
  WriteAll(user / "Simple/Broken/broken.pgt", "not a menu");
  WriteAll(user / "Simple/loose.pgt", "lies in the category folder");
  MakeTemplate(user, "Simple", "Deep/Deeper", "Too deep");
  const auto roots = TemplateRoots((dir / "install").string(), (dir / "user").string(), (dir / "shared").string());
  ASSERT_EQ(roots.size(), 3u);

  std::vector<TemplateCategory> tree;
  SetMenuFolder("/menus/open");  // the menu being edited keeps finding its pictures
  ASSERT_TRUE(LoadTemplateTree(tree, roots, user.string()));
  EXPECT_EQ(GetMenuFolder(), "/menus/open");
  ASSERT_EQ(tree.size(), 7u);
  EXPECT_EQ(tree[0].name, "Simple");
  EXPECT_EQ(tree[6].name, "My templates");
  EXPECT_EQ(Titles(tree[0]), (std::vector<std::string>{"Alpha", "blue bar", "Blue Bar"}));
  EXPECT_EQ(tree[0].entries[1].description, "plain");
  EXPECT_FALSE(tree[0].entries[1].userOwned);
  EXPECT_TRUE(tree[0].entries[0].userOwned);
  EXPECT_EQ(Titles(tree[5]), (std::vector<std::string>{"First", "Second"}));
  EXPECT_TRUE(tree[1].entries.empty());
}

TEST_F(TemplateStoreTest, RootsWithoutFoldersAndTheSameUserFolder) {
  std::vector<TemplateCategory> tree(1);
  EXPECT_FALSE(LoadTemplateTree(tree, TemplateRoots((dir / "none").string(), (dir / "none2").string(), ""), ""));
  EXPECT_TRUE(tree.empty());
  const auto roots = TemplateRoots((dir / "install").string(), (dir / "install/").string(), "");
  EXPECT_EQ(roots, std::vector<std::string>{(dir / "install/templates").string()});
}

TEST_F(TemplateStoreTest, NamesAreTrimmedAndCheckedTable) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"  Blue Bar ", "Blue Bar"}, {"a/b", ""},  {"a\\b", ""}, {"x:y", ""}, {"", ""},
               {"   ", ""},                  {"..", ""},   {"...", ""}, {"v1.2", "v1.2"}};
  for (const auto& c : cases) EXPECT_EQ(CleanTemplateName(c.in), c.out) << c.in;
  EXPECT_EQ(CleanTemplateName(std::string(80, 'n')), std::string(80, 'n'));
  EXPECT_EQ(CleanTemplateName(std::string(81, 'n')), "");
}

TEST_F(TemplateStoreTest, DeleteRemovesReadOnlyFilesButSparesSiblingsAndSubfolders) {
  const fs::path root = dir / "user/templates";
  fs::path one = MakeTemplate(root, "Art", "One", "One");
  WriteAll(root / "Art/One/pic.gif", "GIF89a");
  fs::permissions(root / "Art/One/pic.gif", fs::perms::owner_read);
  EXPECT_TRUE(DeleteTemplateFolder(one.string()));
  EXPECT_FALSE(fs::exists(root / "Art/One"));

  // Two templates in one folder: only the one asked for goes; the images may be the other's.
  fs::path first = MakeTemplate(root, "Art", "Pair", "First");
  fs::path second = MakeTemplate(root, "Art", "Pair", "Second");
  WriteAll(root / "Art/Pair/shared.gif", "GIF89a");
  EXPECT_TRUE(DeleteTemplateFolder(first.string()));
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  EXPECT_TRUE(fs::exists(root / "Art/Pair/shared.gif"));

  fs::path nested = MakeTemplate(root, "Art", "Nested", "Nested");
  WriteAll(root / "Art/Nested/sub/x.gif", "GIF89a");
  EXPECT_FALSE(DeleteTemplateFolder(nested.string()));
  EXPECT_TRUE(fs::exists(root / "Art/Nested/sub/x.gif"));

  // Outside the template layout nothing is touched.
  WriteAll(dir / "elsewhere/menu.pgt", "x");
  WriteAll(dir / "elsewhere/keep.txt", "x");
  EXPECT_FALSE(DeleteTemplateFolder((dir / "elsewhere/menu.pgt").string()));
  EXPECT_TRUE(fs::exists(dir / "elsewhere/keep.txt"));
}

TEST_F(TemplateStoreTest, RenameMovesToCategoryWithUniqueFolderAndImages) {
  const fs::path root = dir / "install/templates";
  fs::path old = MakeTemplate(root, "Simple", "Old", "Old", "old text", dir / "pics/arrow.gif");
  MakeTemplate(root, "Business", "New Name", "Taken");
  TemplateEntry entry{old.string(), "Old", "old text", 0, false};

  ASSERT_EQ(RenameTemplate(entry, " New Name ", "new text", 1), RenameTemplateResult::Ok);
  const fs::path moved = root / "Business/New Name[1]/New Name.pgt";  // keeps its root
  EXPECT_EQ(entry.path, moved.string());
  EXPECT_EQ(entry.title, "New Name");
  EXPECT_EQ(entry.category, 1);
  EXPECT_TRUE(fs::exists(root / "Business/New Name[1]/arrow.gif"));
  EXPECT_FALSE(fs::exists(root / "Simple/Old"));
  MenuPagelet check;
  ASSERT_TRUE(ReadDescription(check, moved.string()));
  EXPECT_EQ(check.GetTitle(), "New Name");
  EXPECT_EQ(check.GetDescription(), "new text");
}

TEST_F(TemplateStoreTest, FailedRenameKeepsTheTemplate) {
  const fs::path root = dir / "user/templates";
  TemplateEntry missing{(root / "Simple/Gone/Gone.pgt").string(), "Gone", "", 0, true};
  EXPECT_EQ(RenameTemplate(missing, "X", "", 0), RenameTemplateResult::ReadFailed);

  fs::path old = MakeTemplate(root, "Simple", "Keep", "Keep");
  TemplateEntry entry{old.string(), "Keep", "", 0, true};
  EXPECT_EQ(RenameTemplate(entry, "..", "", 0), RenameTemplateResult::InvalidName);

  // The target category cannot be made: the old template stays as it was.
  WriteAll(root / "OS", "a file where the category folder belongs");
  EXPECT_EQ(RenameTemplate(entry, "Moved", "", 3), RenameTemplateResult::Failed);
  EXPECT_TRUE(fs::exists(old));
  EXPECT_EQ(entry.path, old.string());
}

TEST_F(TemplateStoreTest, RenameKeepsTheNewCopyWhenTheOldFileIsAlreadyGone) {
  // The old folder keeps a sub-folder, so it cannot be removed after its files are: rolling back
  // would now lose the template, so the new copy stays.
  const fs::path root = dir / "user/templates";
  fs::path old = MakeTemplate(root, "Simple", "Old", "Old");
  WriteAll(root / "Simple/Old/extra/note.txt", "x");
  TemplateEntry entry{old.string(), "Old", "", 0, true};
  EXPECT_EQ(RenameTemplate(entry, "New", "", 6), RenameTemplateResult::OldFolderLeft);
  EXPECT_FALSE(fs::exists(old));
  EXPECT_EQ(entry.path, (root / "My templates/New/New.pgt").string());
  EXPECT_TRUE(fs::exists(entry.path));
}

TEST_F(TemplateStoreTest, SaveAsTemplateWritesACleanCopyIntoTheUsersRoot) {
  const fs::path user = dir / "user/templates";
  MenuPagelet menu;
  MenuNode* item = menu.model().AppendNew(MenuNode::kItem, menu.GetRootNode());
  item->MutableItem().icon.out.SetPath((dir / "pics/arrow.gif").string());
  menu.GetGlobalSettings()->fast_js_path.SetPath("/site/menu.js");
  menu.GetGlobalSettings()->fast_js_enable.Set(true);
  menu.GetGlobalSettings()->publish_file.SetPath("/site/index.htm");
  menu.SetTitle("Mine");
  SetMenuFolder("/menus/open");

  for (const char* folder : {"Blue Bar", "Blue Bar[1]"}) {
    std::string error;
    const std::string file = SaveMenuAsTemplate(menu, user.string(), "  Blue Bar ", "shiny", 1, &error);
    ASSERT_EQ(file, (user / "Business" / folder / "Blue Bar.pgt").string()) << error;
    EXPECT_TRUE(fs::exists(user / "Business" / folder / "arrow.gif"));
    MenuPagelet saved;
    ASSERT_TRUE(OpenFile(saved, file));
    EXPECT_EQ(saved.GetTitle(), "Blue Bar");
    EXPECT_EQ(saved.GetDescription(), "shiny");
    EXPECT_EQ(saved.GetGlobalSettings()->fast_js_path.GetPath(), "");
    EXPECT_FALSE(saved.GetGlobalSettings()->fast_js_enable.Get());
    EXPECT_EQ(saved.GetGlobalSettings()->publish_file.GetPath(), "");
    SetMenuFolder("/menus/open");
  }
  // The menu being edited keeps all of it.
  EXPECT_EQ(menu.GetTitle(), "Mine");
  EXPECT_EQ(menu.GetGlobalSettings()->fast_js_path.GetPath(), "/site/menu.js");
  EXPECT_EQ(SaveMenuAsTemplate(menu, user.string(), "a/b", "", 1), "");
  test::WriteBytes(dir / "blocked", "a file where the root should be");
  std::string error;
  EXPECT_EQ(SaveMenuAsTemplate(menu, (dir / "blocked/templates").string(), "x", "", 1, &error), "");
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ob
