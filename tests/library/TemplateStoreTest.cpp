#include "library/TemplateStore.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PathValue.h"
#include "model/PopupSettings.h"
#include "pgt/MenuFile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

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
  ASSERT_TRUE(LoadTemplateTree(tree, roots));
  EXPECT_EQ(GetMenuFolder(), "/menus/open");
  ASSERT_EQ(tree.size(), 7u);
  EXPECT_EQ(tree[0].name, "Simple");
  EXPECT_EQ(tree[6].name, "My templates");
  EXPECT_EQ(Titles(tree[0]), (std::vector<std::string>{"Alpha", "blue bar", "Blue Bar"}));
  EXPECT_EQ(tree[0].entries[1].description, "plain");
  // Every root the user may write offers rename and delete, the install folder's too.
  EXPECT_TRUE(tree[0].entries[0].changeable);
  EXPECT_TRUE(tree[0].entries[1].changeable);
  EXPECT_EQ(Titles(tree[5]), (std::vector<std::string>{"First", "Second"}));
  EXPECT_TRUE(tree[1].entries.empty());
}

TEST_F(TemplateStoreTest, RootsWithoutFoldersAndTheSameUserFolder) {
  std::vector<TemplateCategory> tree(1);
  EXPECT_FALSE(LoadTemplateTree(tree, TemplateRoots((dir / "none").string(), (dir / "none2").string(), "")));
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

}

// A template whose files cannot all be deleted now is left whole: every file is looked at before
// the first goes. One that may not be changed says why.
TEST_F(TemplateStoreTest, ADeleteThatCouldNotFinishDeletesNothingAndALockedTemplateSaysWhy) {
  const fs::path root = dir / "user/templates";
  const fs::path pgt = MakeTemplate(root, "Art", "Whole", "Whole");
  for (const char* name : {"a.gif", "b.gif", "c.gif", "d.gif"}) WriteAll(root / "Art/Whole" / name, "GIF89a");
  {
    test::ScopedImmutable stuck(root / "Art/Whole/d.gif");
    if (!stuck.set()) GTEST_SKIP() << "this file system or user cannot make a file undeletable";
    std::string why;
    EXPECT_FALSE(DeleteTemplateFolder(pgt.string(), &why));
    EXPECT_NE(why.find("d.gif"), std::string::npos) << why;
    for (const char* name : {"Whole.pgt", "a.gif", "b.gif", "c.gif", "d.gif"}) EXPECT_TRUE(fs::exists(root / "Art/Whole" / name)) << name;
  }
  {
    test::ScopedImmutable stuck(root / "Art");
    ASSERT_TRUE(stuck.set());
    EXPECT_FALSE(CanChangeTemplate(pgt.string()));
    const std::string why = TemplateLockedReason(pgt.string());
    EXPECT_NE(why.find((root / "Art").string()), std::string::npos) << why;
    std::vector<TemplateCategory> tree;
    ASSERT_TRUE(LoadTemplateTree(tree, {root.string()}));
    ASSERT_EQ(tree[4].entries.size(), 1u);
    EXPECT_FALSE(tree[4].entries[0].changeable);
  }
  EXPECT_EQ(TemplateLockedReason(pgt.string()), "");
  EXPECT_TRUE(DeleteTemplateFolder(pgt.string()));
  EXPECT_FALSE(fs::exists(root / "Art/Whole"));
}

// Every refusal leaves everything where it was and says why in words of its own (a refusal that
// sets no system error must never read "Success").
TEST_F(TemplateStoreTest, EveryRefusedDeleteTouchesNothingAndNamesItsReason) {
  const fs::path root = dir / "user/templates";
  const fs::path nested = MakeTemplate(root, "Art", "Nested", "Nested");
  WriteAll(root / "Art/Nested/sub/x.gif", "GIF89a");
  const fs::path real = MakeTemplate(dir / "elsewhere", "Art", "Real", "Real");
  fs::create_directories(root / "Art");
  fs::create_directory_symlink(real.parent_path(), root / "Art/Linked");
  WriteAll(dir / "elsewhere/menu.pgt", "x");
  WriteAll(root / "Art/loose.pgt", "in the category folder");
  WriteAll(root / "Art/Notes/readme.txt", "not a template");
  fs::create_directories(root / "Art/Odd/folder.pgt");
  const struct {
    fs::path path;
    const char* named;  // what the reason names
  } cases[] = {
      {nested, "sub"},                                             // a folder that holds a folder
      {root / "Art/Linked/Real.pgt", "Linked"},                    // a template folder that is a link
      {dir / "elsewhere/menu.pgt", "menu.pgt"},                    // outside any category folder
      {root / "Art/loose.pgt", "loose.pgt"},                       // not inside a template folder
      {root / "Art/Notes/readme.txt", "readme.txt"},               // not a menu file
      {root / "Art/Odd/folder.pgt", "folder.pgt"},                 // a folder where the file belongs
      {root / "Art/Gone/Gone.pgt", "Gone.pgt"},                    // nothing there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    errno = 0;
    std::string why;
    EXPECT_FALSE(DeleteTemplateFolder(c.path.string(), &why));
    EXPECT_NE(why.find(c.named), std::string::npos) << why;
    EXPECT_EQ(why.find("Success"), std::string::npos) << why;
  }
  EXPECT_TRUE(fs::exists(nested));
  EXPECT_TRUE(fs::exists(root / "Art/Nested/sub/x.gif"));
  EXPECT_TRUE(fs::exists(real));
  EXPECT_TRUE(fs::exists(dir / "elsewhere/menu.pgt"));
  EXPECT_TRUE(fs::exists(root / "Art/Notes/readme.txt"));
}

// Link loops, dangling links, files where folders belong and folders where files belong, in a root,
// a category folder and a template folder: the tree lists everything else.
TEST_F(TemplateStoreTest, BrokenEntriesAreLeftOutAndTheRestListed) {
  const fs::path user = dir / "user/templates", shared = dir / "shared/templates";
  MakeTemplate(user, "Simple", "Good", "Good");
  MakeTemplate(user, "Simple", "Mixed", "Mixed");
  fs::create_directories(user / "Simple");
  fs::create_symlink("Loop", user / "Simple/Loop");                              // a template folder that is a loop
  fs::create_symlink(dir / "nowhere", user / "Simple/Dangling");                 // a dangling template folder
  WriteAll(user / "Simple/File", "a file where a template folder belongs");
  fs::create_symlink("self.pgt", user / "Simple/Mixed/self.pgt");                // a .pgt that is a loop
  fs::create_symlink(dir / "nowhere.pgt", user / "Simple/Mixed/dangling.pgt");   // a dangling .pgt
  fs::create_directories(user / "Simple/Mixed/folder.pgt");                      // a folder where a file belongs
  WriteAll(user / "Business", "a file where the category folder belongs");
  fs::create_symlink("OS", user / "OS");                                         // a category folder that is a loop
  MakeTemplate(user, "Art", "Art", "Art");
  fs::create_directories(shared.parent_path());
  fs::create_symlink("templates", shared);                                       // a root that is a loop
  const fs::path linked = dir / "linked/templates";
  MakeTemplate(linked, "Effect", "Linked", "Linked");
  fs::create_directories(user / "Effect");
  fs::create_directory_symlink(linked / "Effect/Linked", user / "Effect/Linked");  // a linked template folder

  std::vector<TemplateCategory> tree;
  ASSERT_TRUE(LoadTemplateTree(tree, {(dir / "none").string(), user.string(), shared.string()}));
  EXPECT_EQ(Titles(tree[0]), (std::vector<std::string>{"Good", "Mixed"}));
  EXPECT_TRUE(tree[1].entries.empty());
  EXPECT_TRUE(tree[3].entries.empty());
  EXPECT_EQ(Titles(tree[4]), std::vector<std::string>{"Art"});
  // A template reached through a linked folder is listed; only the store's own folders change.
  ASSERT_EQ(Titles(tree[5]), std::vector<std::string>{"Linked"});
  EXPECT_FALSE(tree[5].entries[0].changeable);
  EXPECT_TRUE(tree[0].entries[0].changeable);
  // With every root a loop there is nothing to list, and nothing fails.
  EXPECT_FALSE(LoadTemplateTree(tree, {shared.string()}));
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

TEST_F(TemplateStoreTest, RenameOfAFolderThatCannotGoTakesTheNewCopyBack) {
  // The old folder keeps a sub-folder, so it cannot be removed: the template stays where it was.
  const fs::path root = dir / "user/templates";
  fs::path old = MakeTemplate(root, "Simple", "Old", "Old");
  WriteAll(root / "Simple/Old/extra/note.txt", "x");
  TemplateEntry entry{old.string(), "Old", "", 0, true};
  std::string why;
  EXPECT_EQ(RenameTemplate(entry, "New", "", 6, &why), RenameTemplateResult::Failed);
  EXPECT_NE(why.find("extra"), std::string::npos) << why;
  EXPECT_TRUE(fs::exists(old));
  EXPECT_EQ(entry.path, old.string());
  EXPECT_FALSE(fs::exists(root / "My templates/New"));
}

// A picture that cannot be copied stops a rename or a save before anything of the old template
// goes: a folder or a dangling link where a template names a picture by its full path (as templates
// were saved before they named their own pictures by file name; the tests run as root, so
// permission bits alone do not stop a read), or a picture the user may not read.
TEST_F(TemplateStoreTest, APictureThatCannotBeCopiedStopsRenameAndSaveAndIsNamed) {
  const fs::path root = dir / "user/templates";
  enum Break { kFolder, kDangling, kUnreadable };
  for (Break broken : {kFolder, kDangling, kUnreadable}) {
    if (broken == kUnreadable && ::geteuid() == 0) continue;  // root reads every file
    SCOPED_TRACE(int(broken));
    fs::remove_all(root);
    fs::remove_all(dir / "pics/bad.gif");
    WriteAll(dir / "pics/bad.gif", "GIF89a:bad");
    const fs::path bad = dir / "pics/bad.gif";
    const std::string saved = MakeTemplate(root, "Simple", "Mine", "Mine", "", bad).string();
    if (broken == kFolder) {
      fs::remove(bad);
      fs::create_directory(bad);
    } else if (broken == kDangling) {
      fs::remove(bad);
      fs::create_symlink(dir / "nowhere.gif", bad);
    } else {
      fs::permissions(bad, fs::perms::none);
    }

    TemplateEntry entry{saved, "Mine", "", 0, true};
    std::string why;
    EXPECT_EQ(RenameTemplate(entry, "Moved", "", 2, &why), RenameTemplateResult::Failed);
    EXPECT_NE(why.find(bad.string()), std::string::npos) << why;
    EXPECT_EQ(entry.path, saved);
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_FALSE(fs::exists(root / "Clone/Moved"));

    // Saving a menu that names the same picture stops too, and leaves no half-made template.
    MenuPagelet opened;
    ASSERT_TRUE(OpenFile(opened, saved));
    why.clear();
    EXPECT_EQ(SaveMenuAsTemplate(opened, root.string(), "Copy", "", 2, &why), "");
    EXPECT_NE(why.find(bad.string()), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(root / "Clone/Copy"));
    if (broken == kUnreadable) fs::permissions(bad, fs::perms::owner_all);
  }
}

// The copies are what the new file names: it opens with every picture in its own folder even after
// the old one is gone; a different picture that has the name of another gets a counter.
TEST_F(TemplateStoreTest, SavedAndRenamedTemplatesNameTheirOwnCopies) {
  const fs::path root = dir / "user/templates";
  WriteAll(dir / "a/arrow.gif", "GIF89a:first");
  WriteAll(dir / "b/arrow.gif", "GIF89a:second");
  MenuPagelet menu;
  MenuNode* item = menu.model().AppendNew(MenuNode::kItem, menu.GetRootNode());
  item->MutableItem().icon.out.SetPath((dir / "a/arrow.gif").string());
  item->MutableItem().icon.over.SetPath((dir / "b/arrow.gif").string());
  item->MutableItem().arrow.out.SetPath((dir / "a/arrow.gif").string());
  const std::string saved = SaveMenuAsTemplate(menu, root.string(), "Pair", "", 0);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(item->item->icon.out.GetPath(), (dir / "a/arrow.gif").string());  // the menu keeps its own

  TemplateEntry entry{saved, "Pair", "", 0, true};
  ASSERT_EQ(RenameTemplate(entry, "Renamed", "", 1), RenameTemplateResult::Ok);
  EXPECT_FALSE(fs::exists(root / "Simple/Pair"));
  const fs::path folder = root / "Business/Renamed";
  MenuPagelet opened;
  ASSERT_TRUE(OpenFile(opened, entry.path));
  const MenuNode* top = opened.GetRootNode();
  const ItemSettings& read = *top->GetChild(top->GetChildCount() - 1)->item;
  EXPECT_EQ(read.icon.out.GetPath(), (folder / "arrow.gif").string());
  EXPECT_EQ(read.icon.over.GetPath(), (folder / "arrow[1].gif").string());
  EXPECT_EQ(test::ReadBytes(folder / "arrow[1].gif"), "GIF89a:second");
  EXPECT_EQ(read.arrow.out.GetPath(), (folder / "arrow.gif").string());
  // The file names its pictures by file name, neither the folder that is gone nor its own.
  const std::string text = test::ReadBytes(entry.path);
  EXPECT_EQ(text.find(folder.string()), std::string::npos);
  EXPECT_EQ(text.find((root / "Simple").string()), std::string::npos);
  EXPECT_NE(text.find("\"arrow[1].gif\""), std::string::npos);
}

// A template shows its own pictures wherever it lies: a copy of it elsewhere, with the original
// still in place, opens with the copy's pictures, a decoration untinted among them; a rename tells
// which copy took each picture's place.
TEST_F(TemplateStoreTest, ATemplateShowsItsOwnPicturesWhereverItLies) {
  const fs::path root = dir / "user/templates";
  WriteAll(dir / "pics/corner.gif", "GIF89a:corner");
  MenuPagelet menu;
  MenuNode* item = menu.model().AppendNew(MenuNode::kItem, menu.GetRootNode());
  item->MutableItem().icon.out.SetPath((dir / "pics/arrow.gif").string());
  menu.model().AppendNew(MenuNode::kItem, item);
  PathValue& corner = item->MutablePopup().decorationImage[0];
  corner.SetPath((dir / "pics/corner.gif").string());
  corner.library.SetValue(corner.GetPath());
  const std::string saved = SaveMenuAsTemplate(menu, root.string(), "Mine", "", 0);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(test::ReadBytes(saved).find(fs::path(saved).parent_path().string()), std::string::npos);

  const fs::path copy = dir / "elsewhere/templates/Simple/Mine";
  fs::create_directories(copy.parent_path());
  fs::copy(fs::path(saved).parent_path(), copy);
  for (const fs::path& file : {copy / "Mine.pgt", fs::path(saved)}) {
    SCOPED_TRACE(file.string());
    MenuPagelet opened;
    ASSERT_TRUE(OpenFile(opened, file.string()));
    const MenuNode* top = opened.GetRootNode()->GetChild(opened.GetRootNode()->GetChildCount() - 1);
    EXPECT_EQ(top->item->icon.out.GetPath(), (file.parent_path() / "arrow.gif").string());
    const PathValue& read = top->popup->decorationImage[0];
    EXPECT_EQ(read.GetPath(), (file.parent_path() / "corner.gif").string());
    EXPECT_EQ(read.library.Value(), read.GetPath());
  }

  TemplateEntry entry{(copy / "Mine.pgt").string(), "Mine", "", 0, true};
  std::map<std::string, std::string> moved;
  ASSERT_EQ(RenameTemplate(entry, "Moved", "", 1, nullptr, &moved), RenameTemplateResult::Ok);
  const fs::path now = dir / "elsewhere/templates/Business/Moved";
  EXPECT_EQ(moved, (std::map<std::string, std::string>{{(copy / "arrow.gif").string(), (now / "arrow.gif").string()},
                                                       {(copy / "corner.gif").string(), (now / "corner.gif").string()}}));
  EXPECT_TRUE(RepointMenuPictures(menu, {{(dir / "pics/arrow.gif").string(), (now / "arrow.gif").string()}}));
  EXPECT_EQ(item->item->icon.out.GetPath(), (now / "arrow.gif").string());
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
