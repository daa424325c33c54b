/*
 * Checks the counts of how often names were used, which are kept in an ini file, and the sorting
 * of name lists by them. Each test starts without the file, then writes it by hand or lets
 * counting create it, and looks at the sorted names or reads the file back.
 */
#include "library/UsageNameList.h"

#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ob {
namespace {

class UsageNameListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(UsageFilePath());
  }
  void WriteFile(const std::string& text) {
    std::filesystem::create_directories(UserDataFolder());
    // Binary mode keeps the line ends as given, and the temporary stream closes at the end of the
    // statement, so the text is on disk before it is read.
    std::ofstream(UsageFilePath(), std::ios::binary) << text;
  }
  static std::vector<std::string> Sorted(std::vector<std::string> names, int direction = 1, bool on = true) {
    UsageNameList list;
    list.names = std::move(names);
    list.SortByUsage(direction, on);
    return list.names;
  }
};

// Names without a line count as 0. Ties keep their given order in both directions, so direction 0
// is not simply the reverse: A still stands before e, and B before D.
TEST_F(UsageNameListTest, SortsByCountKeepingTiesInOrderAndIgnoringCase) {
  WriteFile("[SelectedCount]\r\n/lib/b.ini=5\r\n/lib/c.ini=2\r\n/lib/d.ini=5\r\n");
  const std::vector<std::string> names{"/lib/A.ini", "/lib/B.ini", "/lib/c.ini", "/lib/D.ini", "/lib/e.ini"};
  EXPECT_EQ(Sorted(names), (std::vector<std::string>{"/lib/B.ini", "/lib/D.ini", "/lib/c.ini", "/lib/A.ini",
                                                     "/lib/e.ini"}));
  EXPECT_EQ(Sorted(names, 0), (std::vector<std::string>{"/lib/A.ini", "/lib/e.ini", "/lib/c.ini", "/lib/B.ini",
                                                        "/lib/D.ini"}));
}

TEST_F(UsageNameListTest, KeepsOrderWhenSwitchedOffOrWithoutFile) {
  const std::vector<std::string> names{"a", "b", "c"};
  EXPECT_EQ(Sorted(names), names);  // no file
  WriteFile("[SelectedCount]\nc=9\n");
  EXPECT_EQ(Sorted(names, 1, false), names);
  EXPECT_EQ(Sorted(names), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(UsageNameListTest, StrayLinesAndDuplicatesHarmNoEntry) {
  // A line without '=' names nothing; for a duplicate key the first line counts, as keyed reads do.
  WriteFile("[SelectedCount]\n42\na=1\nb=3\na=10\n");
  // If the last line counted, a would have 10 and come first; with 1 it follows b, and counting it
  // once more gives 2.
  EXPECT_EQ(Sorted({"a", "b"}), (std::vector<std::string>{"b", "a"}));
  ASSERT_TRUE(CountUsage("A"));
  EXPECT_EQ(GetIniInt(UsageFilePath(), "SelectedCount", "a", 0), 2);
}

TEST_F(UsageNameListTest, CountingCreatesTheFileAndSharesCountsAcrossCase) {
  ASSERT_TRUE(CountUsage("/Lib/Style One.ini"));
  // The key is written in lower case, which is how the second spelling finds the same line.
  EXPECT_EQ(test::ReadBytes(UsageFilePath()), "[SelectedCount]\r\n/lib/style one.ini=1\r\n");
  ASSERT_TRUE(CountUsage("/LIB/style one.INI"));
  EXPECT_EQ(GetIniInt(UsageFilePath(), "SelectedCount", "/lib/style one.ini", 0), 2);
}

TEST_F(UsageNameListTest, CountAtTheLimitHalvesTheOthers) {
  WriteFile("[SelectedCount]\r\nbusy=2147483647\r\nother=7\r\nnone=1\r\n");
  ASSERT_TRUE(CountUsage("Busy"));
  // The full count is halved too before the new use is added: 2147483647 / 2 + 1 = 1073741824.
  // Halving rounds down, so 7 becomes 3.
  EXPECT_EQ(GetIniInt(UsageFilePath(), "SelectedCount", "busy", 0), 1073741824);
  EXPECT_EQ(GetIniInt(UsageFilePath(), "SelectedCount", "other", 0), 3);
  // The fallback of -1 tells a stored 0 from a key that was dropped.
  EXPECT_EQ(GetIniInt(UsageFilePath(), "SelectedCount", "none", -1), 0);
}

TEST_F(UsageNameListTest, ForgetRemovesTheKeyAndFailsWithoutFile) {
  EXPECT_FALSE(ForgetUsage("x"));
  EXPECT_FALSE(HalveUsageCounts("x"));
  ASSERT_TRUE(CountUsage("x"));
  ASSERT_TRUE(CountUsage("y"));
  EXPECT_TRUE(ForgetUsage("X"));
  EXPECT_EQ(GetIniKeys(UsageFilePath(), "SelectedCount"), std::vector<std::string>{"y"});
}

TEST_F(UsageNameListTest, NameThatCannotBeAKeyIsRefused) {
  // An equals sign would end the key too early when the line is read back, and a leading bracket
  // would look like a section header.
  EXPECT_FALSE(CountUsage("/lib/a=b.ini"));
  EXPECT_FALSE(CountUsage("[x"));
}

}  // namespace
}  // namespace ob
