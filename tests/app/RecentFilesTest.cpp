/*
 * Checks the recently used file lists: their order, length, menu commands, menu texts and storage
 * in the profile. The profile section outlives a single test, so each test that goes through a
 * manager deletes it first. Where stored entries are compared, they are read after the managers
 * are destroyed, and the menu text test works on a bare list without a manager.
 */
#include "app/CMruFileManager.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace ob {
namespace {

TEST(RecentFiles, NewestFirstTenAtMostKeptInTheProfile) {
  Profile::Get().DeleteSection("Recent Files");
  const auto dir = test::FreshDir("mru");
  {
    CMruFileManager manager([](const std::string&) { return true; });
    manager.AddList(65500, "Recent Files", "File%d", {}, 10, false);
    // Eleven files go into ten places: m11 down to m2 remain. Adding m5 again moves it rather than
    // doubling it, giving m5, m11, m10 and so on, with m2 still tenth.
    for (int i = 1; i <= 11; ++i) manager.AddFile((dir / ("m" + std::to_string(i) + ".pgt")).string());
    manager.AddFile((dir / "m5.pgt").string());  // again: moves to the top
  }
  EXPECT_EQ(GetProfileString("Recent Files", "File1"), (dir / "m5.pgt").string());
  EXPECT_EQ(GetProfileString("Recent Files", "File2"), (dir / "m11.pgt").string());
  EXPECT_EQ(GetProfileString("Recent Files", "File10"), (dir / "m2.pgt").string()) << "m1 dropped";
}

TEST(RecentFiles, MissingEntryIsReportedAndDroppedExistingOneOpens) {
  Profile::Get().DeleteSection("Recent Files");
  const auto dir = test::FreshDir("mru2");
  const std::string present = (dir / "here.pgt").string();
  std::ofstream(present) << "x";
  std::string opened;
  CMruFileManager manager([&](const std::string& p) { opened = p; return true; });
  RecentFileList* list = manager.AddList(65500, "Recent Files", "File%d", {}, 10, false);
  manager.AddFile(present);
  // Added last, so the missing file is entry 0 and answers to the first command id, 65500.
  manager.AddFile((dir / "gone.pgt").string());
  RecordingPrompt prompt;
  EXPECT_FALSE(manager.OnCommand(65500));
  EXPECT_EQ(prompt.lastText(), "File '" + (dir / "gone.pgt").string() + "' does not exist.");
  ASSERT_EQ(list->entries().size(), 1u);
  // Dropping the missing file moved the other one up to entry 0, so the same id now opens it.
  EXPECT_TRUE(manager.OnCommand(65500));
  EXPECT_EQ(opened, present);
  EXPECT_FALSE(manager.OnCommand(65510)) << "outside every list";
  // Ten places from 65500 cover the ids up to 65509. The list is found by that range, even though
  // it holds a single entry here.
  EXPECT_EQ(manager.FindList(65509), list);
}

TEST(RecentFiles, TwoDesignersClosedOneAfterTheOtherKeepBothsFiles) {
  Profile::Get().DeleteSection("Recent Files");
  const auto dir = test::FreshDir("mru-two");
  auto file = [&](const char* name) { return (dir / name).string(); };
  {
    CMruFileManager earlier([](const std::string&) { return true; });
    earlier.AddList(65500, "Recent Files", "File%d", {}, 10, false);
    earlier.AddFile(file("old1.pgt"));
    earlier.AddFile(file("old2.pgt"));
  }
  // Both managers live side by side, and the order in which they are closed below decides the
  // stored result.
  auto first = std::make_unique<CMruFileManager>([](const std::string&) { return true; });
  auto second = std::make_unique<CMruFileManager>([](const std::string&) { return true; });
  first->AddList(65500, "Recent Files", "File%d", {}, 10, false);
  second->AddList(65500, "Recent Files", "File%d", {}, 10, false);
  first->AddFile(file("a.pgt"));
  second->AddFile(file("b.pgt"));
  second->AddFile(file("old1.pgt"));
  RecordingPrompt prompt;
  // The second list has old1 at 65500 and b at 65501. None of these files is created on disk, so
  // the command finds b missing.
  EXPECT_FALSE(second->OnCommand(65501)) << "b.pgt is not there: reported and dropped";
  first.reset();
  second.reset();
  std::vector<std::string> kept;
  for (int i = 1; i <= 10; ++i)
    if (std::string f = GetProfileString("Recent Files", "File" + std::to_string(i)); !f.empty()) kept.push_back(f);
  // Closing the first leaves a, old2, old1. Closing the second brings its own old1 to the front
  // and keeps a, which it never had itself. The dropped b does not come back.
  EXPECT_EQ(kept, (std::vector<std::string>{file("old1.pgt"), file("a.pgt"), file("old2.pgt")}));
}

TEST(RecentFiles, MenuTextNumbersAndShortensLongPaths) {
  // The last argument, 30, limits the length of the shown path; the long path below has 57
  // characters.
  RecentFileList list(65500, "Recent Files", "File%d", {}, 10, 30);
  list.Add("/home/someone/projects/web/site/menus/main-navigation.pgt");
  list.Add("/tmp/a&b.pgt");
  // A single & would mark a shortcut letter in the menu, so the one in the file name is doubled.
  EXPECT_EQ(list.MenuText(0), "&1 /tmp/a&&b.pgt");
  // Cuts off the three characters "&2 " so that the path alone is measured.
  const std::string shortened = list.MenuText(1).substr(3);
  EXPECT_LE(shortened.size(), 30u);
  EXPECT_NE(shortened.find("main-navigation.pgt"), std::string::npos);
  EXPECT_NE(shortened.find("..."), std::string::npos);
}

}  // namespace
}  // namespace ob
