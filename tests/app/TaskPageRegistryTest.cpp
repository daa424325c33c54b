/*
 * Checks the registry that creates and releases task pages through registered callbacks, and the
 * separate table that links an item to its page. Both are reached through free functions and
 * outlast a single call, so the test clears what it registered.
 */
#include "app/TaskPageRegistry.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(TaskPageRegistry, PagesComeThroughTheirGettersAndItemsNameTheirPages) {
  // A made-up address: it is compared but never dereferenced.
  auto* fake = reinterpret_cast<COBSettingsPage*>(0x1000);
  int made = 0, released = 0;
  EXPECT_EQ(GetTaskPage(TaskPage::MenuItemFont), nullptr) << "an unregistered page opens nothing";
  RegisterTaskPage(TaskPage::MenuItemFont, {[&] { ++made; return fake; }, [&] { ++released; }});
  EXPECT_TRUE(IsTaskPageRegistered(TaskPage::MenuItemFont));
  EXPECT_EQ(GetTaskPage(TaskPage::MenuItemFont), fake);
  EXPECT_EQ(made, 1);
  ReleaseTaskPages();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(TaskPageName(TaskPage::MenuItemFont), "MenuItemFont");
  EXPECT_EQ(TaskPageName(TaskPage::AutoScrollingBorder), "AutoScrollingBorder");

  int item = 0;
  // The item's address serves as its key; the value of item plays no part.
  const ChangeArg arg = reinterpret_cast<ChangeArg>(&item);
  EXPECT_EQ(TaskPageOfItem(arg), TaskPage::None);
  SetTaskItemPage(arg, TaskPage::MenuItemFont);
  EXPECT_EQ(TaskPageOfItem(arg), TaskPage::MenuItemFont);
  EXPECT_EQ(TaskPageOfItem(0), TaskPage::None);
  ForgetTaskItem(arg);
  EXPECT_EQ(TaskPageOfItem(arg), TaskPage::None);
  // The registered callbacks refer to locals of this test, so empty ones replace them before it
  // ends.
  RegisterTaskPage(TaskPage::MenuItemFont, {});
}

}  // namespace
}  // namespace ob
