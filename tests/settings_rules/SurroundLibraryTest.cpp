/*
 * Runs the surround library against real files in fresh folders: finding and loading items, adding
 * a tinted copy under a new name, and deleting an item along with its use count. Each test first
 * builds an item on disk with MakeItem and then works from the path of its ini file. Results are
 * checked both in the returned items and in what is left on disk.
 */
#include "settings/SurroundLibrary.h"

#include "library/SurroundLibItem.h"
#include "library/UsageNameList.h"
#include "platform/Image.h"
#include "platform/IniFile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ob {
namespace {

namespace fs = std::filesystem;

// A library item with eight grey pictures and a view.
std::string MakeItem(const fs::path& folder, const std::string& name) {
  fs::create_directories(folder / "src");
  Image grey;
  grey.Create(4, 4, Rgba{120, 120, 120, 255});
  std::string p[9];
  // Corners come before edges here, in the order in which the pictures are handed to SetSurround
  // below.
  const char* names[9] = {"view", "lt", "rt", "lb", "rb", "l", "t", "r", "b"};
  for (int i = 0; i < 9; ++i) {
    p[i] = (folder / "src" / (name + names[i] + ".png")).string();
    EXPECT_TRUE(grey.Save(p[i], kImagePng));
  }
  const std::string ini = (folder / (name + ".ini")).string();
  SurroundLibItem item(ini);
  EXPECT_TRUE(item.SetSurround(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], 9));
  return ini;
}

TEST(SurroundLibrary, ListsItemsWithAView) {
  const auto dir = test::FreshDir("surround-list");
  const std::string a = MakeItem(dir / "lib", "Surround");
  test::WriteBytes(dir / "lib" / "broken.ini", "[Main]\nType=2\n");  // no view picture
  const auto files = CollectSurroundFiles({(dir / "lib").string(), (dir / "none").string()}, false);
  // Collecting goes by file, so the broken item still counts and the folder that does not exist
  // adds nothing. Loading then drops the item without a view.
  EXPECT_EQ(files.size(), 2u);
  const auto items = LoadSurroundItems(files);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetFilePath(), a);

}

TEST(SurroundLibrary, ATintedCopyBecomesAnItemOfItsOwn) {
  const auto dir = test::FreshDir("surround-add");
  const std::string src = MakeItem(dir / "lib", "Blue");
  SurroundLibItem source(src);
  Image view;
  view.Create(10, 10, Rgba{1, 2, 3, 255});
  const std::string user = (dir / "user").string(), work = (dir / "work").string();
  // Full blend and no light: the grey pictures have equal channels, so red above green in the copy
  // can only come from the tint.
  const TintSettings tint{0x0000FF, 0, 100};

  // These names are refused before any item called Red exists, so it is the name itself that fails
  // and not a clash.
  for (const char* bad : {"", "..", "a/b"})
    EXPECT_EQ(AddTintedSurround(source, tint, view, user, bad, work), nullptr) << bad;
  auto added = AddTintedSurround(source, tint, view, user, "Red", work);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetFilePath(), (dir / "user" / "Red.ini").string());
  EXPECT_EQ(added->GetCornerSize(), 9);
  ASSERT_TRUE(fs::exists(added->GetViewImage()));
  Image corner;
  ASSERT_TRUE(corner.Load(added->GetLeftTopImage()));
  EXPECT_GT(corner.pixel(0, 0).r, corner.pixel(0, 0).g) << "the copy is tinted";
  // The copy must have picture files of its own; sharing them would tie it to the source item.
  EXPECT_NE(added->GetLeftTopImage(), source.GetLeftTopImage());
  EXPECT_TRUE(fs::is_empty(dir / "work" / "tmp")) << "nothing is left in the work folder";
  // A taken name is refused, never overwritten.
  EXPECT_EQ(AddTintedSurround(source, tint, view, user, "Red", work), nullptr);
}

TEST(SurroundLibrary, DeletingKeepsTheUseCountUntilTheFileIsGone) {
  const auto dir = test::FreshDir("surround-delete");
  const std::string ini = MakeItem(dir / "lib", "Gone");
  // The item needs a count above zero first, or the final check for 0 would prove nothing.
  ASSERT_TRUE(CountUsage(ini));
  // Keys are compared without letter case.
  auto count = [&] { return GetIniInt(UsageFilePath(), "SelectedCount", ini, 0); };
  const int before = count();
  EXPECT_GT(before, 0);
  RecordingPrompt prompt;
  {
    SurroundLibItem item(ini);
    // Answering No must leave both the file and its count as they were.
    prompt.script({IDNO});
    EXPECT_FALSE(DeleteLibraryItem(item));
    EXPECT_TRUE(fs::exists(ini));
    EXPECT_EQ(count(), before);
  }
  SurroundLibItem item(ini);
  prompt.script({IDYES});
  EXPECT_TRUE(DeleteLibraryItem(item));
  EXPECT_FALSE(fs::exists(ini));
  // 0 is also the default passed to GetIniInt, so this holds whether the entry was removed or set
  // to zero.
  EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace ob
