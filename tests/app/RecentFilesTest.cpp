#include "app/CMruFileManager.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ob {
namespace {

TEST(RecentFiles, NewestFirstTenAtMostKeptInTheProfile) {
  Profile::Get().DeleteSection("Recent Files");
  const auto dir = test::FreshDir("mru");
  {
    CMruFileManager manager([](const std::string&) { return true; });
    manager.AddList(65500, "Recent Files", "File%d", {}, 10, false);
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
  manager.AddFile((dir / "gone.pgt").string());
  RecordingPrompt prompt;
  EXPECT_FALSE(manager.OnCommand(65500));
  EXPECT_EQ(prompt.lastText(), "File '" + (dir / "gone.pgt").string() + "' does not exist.");
  ASSERT_EQ(list->entries().size(), 1u);
  EXPECT_TRUE(manager.OnCommand(65500));
  EXPECT_EQ(opened, present);
  EXPECT_FALSE(manager.OnCommand(65510)) << "outside every list";
  EXPECT_EQ(manager.FindList(65509), list);
}

TEST(RecentFiles, MenuTextNumbersAndShortensLongPaths) {
  RecentFileList list(65500, "Recent Files", "File%d", {}, 10, 30);
  list.Add("/home/someone/projects/web/site/menus/main-navigation.pgt");
  list.Add("/tmp/a&b.pgt");
  EXPECT_EQ(list.MenuText(0), "&1 /tmp/a&&b.pgt");
  const std::string shortened = list.MenuText(1).substr(3);
  EXPECT_LE(shortened.size(), 30u);
  EXPECT_NE(shortened.find("main-navigation.pgt"), std::string::npos);
  EXPECT_NE(shortened.find("..."), std::string::npos);
}

}  // namespace
}  // namespace ob
