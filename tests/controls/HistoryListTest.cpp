/*
 * Tests a list of recent texts, newest first, and its storage in a profile section.
 * SetHistorySection names the section and the maximum and has to come before saving or loading,
 * which otherwise do nothing and return 0.
 */
#include "controls/HistoryList.h"

#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(HistoryListTest, AddTextKeepsTheNewestAtTheTop) {
  HistoryList h;
  h.SetHistorySection("History\\Test", 3);
  for (const char* t : {"a", "b", "c"}) h.AddText(t, false);
  h.AddText("d", false);
  EXPECT_EQ(h.entries(), (std::vector<std::string>{"d", "c", "b"}));
  // With false, case is ignored: the old "b" goes and the new spelling moves to the top. With true
  // below, "b" and "B" are different, so "c" drops out instead.
  h.AddText("B", false);  // moves instead of repeating
  EXPECT_EQ(h.entries(), (std::vector<std::string>{"B", "d", "c"}));
  h.AddText("b", true);
  EXPECT_EQ(h.entries(), (std::vector<std::string>{"b", "B", "d"}));
  h.AddText("", false);
  EXPECT_EQ(h.entries().size(), 3u);
}

TEST(HistoryListTest, SaveReplacesTheSectionAndLoadHonoursTheMaximum) {
  Profile& p = Profile::Get();
  // Lies beyond the two saved entries, so only clearing the section can remove it.
  p.WriteString("Publish\\History", "#5", "stale");
  HistoryList h;
  h.SetHistorySection("Publish\\History", 16);
  h.entries() = {"one", "two"};
  EXPECT_EQ(h.SaveHistory(), 2);
  EXPECT_FALSE(p.Has("Publish\\History", "#5"));
  EXPECT_EQ(p.GetInt("Publish\\History", "Count", 0), 2);

  p.WriteInt("Publish\\History", "Count", 20);
  for (int i = 0; i < 20; ++i) p.WriteString("Publish\\History", "#" + std::to_string(i), i == 3 ? "" : "t" + std::to_string(i));
  HistoryList l;
  l.SetHistorySection("Publish\\History", 16);
  EXPECT_EQ(l.LoadHistory(), 15);  // #0 to #15, the empty #3 skipped
  EXPECT_EQ(l.entries().back(), "t15");
}

TEST(HistoryListTest, NoSectionNeverTouchesTheProfile) {
  Profile& p = Profile::Get();
  p.WriteString("Keep", "value", "1");
  HistoryList h;
  h.entries() = {"x"};
  EXPECT_EQ(h.SaveHistory(), 0);
  EXPECT_EQ(h.LoadHistory(), 0);
  EXPECT_EQ(p.GetString("Keep", "value"), "1");
}

}  // namespace
}  // namespace ob
