/*
 * Checks the parser for tables of numbered texts, then the tables built into the program and the
 * lookup through the selected one. Parse turns tab-separated lines into entries and collects
 * faults instead of stopping. LoadString depends on a selection shared by the process, so the test
 * that changes it sets it back.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ob {
namespace {

TEST(StringTable, ParsesEntriesEscapesAndSkipsComments) {
  // Doubled backslashes in these literals put escape sequences into the table text, while a real
  // CR LF only ends a line. The first tab ends the id, so the second one in entry 14 belongs to
  // the text.
  const StringTable table = StringTable::Parse(
      "# comment\t123\n"
      "\n"
      "10\tplain text\n"
      "11\tline\\r\\nbreak\\tand \\\\ backslash\r\n"
      "12\tWindows\\%s keeps a lone backslash\n"
      "13\t\n"
      "14\ttab\tinside\n"
      "15\tends with backslash\\");
  EXPECT_EQ(table.Get(10), "plain text");
  EXPECT_EQ(table.Get(11), "line\r\nbreak\tand \\ backslash");
  EXPECT_EQ(table.Get(12), "Windows\\%s keeps a lone backslash");
  EXPECT_TRUE(table.Has(13));
  EXPECT_EQ(table.Get(13), "");
  EXPECT_EQ(table.Get(14), "tab\tinside");
  EXPECT_EQ(table.Get(15), "ends with backslash\\");
  EXPECT_FALSE(table.Has(123));
  EXPECT_EQ(table.Get(999), "");
  EXPECT_TRUE(table.badLines().empty());
}

TEST(StringTable, FirstEntryWinsAndFaultsAreReported) {
  const StringTable table = StringTable::Parse(
      "7\tfirst\n7\tsecond\nx7\tbad id\nno tab here\n-1\tneg\n"
      "8 Named\tnamed\n9  Spaced2\tspaced\n10 Two words\tbad name\n11 2x\tbad name\n12 \tno name\n");
  EXPECT_EQ(table.Get(7), "first");
  EXPECT_EQ(table.Get(8), "named");
  EXPECT_EQ(table.Get(9), "spaced");
  EXPECT_EQ(table.duplicateIds(), std::vector<unsigned>{7});
  // The six are x7, the line without a tab, -1, and the names after 10, 11 and 12. The second 7
  // counts as a duplicate, not as a bad line.
  EXPECT_EQ(table.badLines().size(), 6u);
}

// Ids added by different areas land in one table: a clash would silently hide a text.
TEST(StringTable, EveryEmbeddedTableIsWellFormed) {
  for (StringTableName name : {StringTableName::Orbalune, StringTableName::Tessarine, StringTableName::Addin}) {
    const StringTable& table = GetStringTable(name);
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(table.duplicateIds().empty()) << "duplicate id " << table.duplicateIds().front();
    EXPECT_TRUE(table.badLines().empty()) << "bad line: " << table.badLines().front();
  }
}

TEST(StringTable, LoadStringReadsTheSelectedTable) {
  EXPECT_EQ(LoadString(51002), "Error occurs when parsing parameters:\r\n%s");
  EXPECT_EQ(LoadString(4000000000u), "");
  SelectStringTable(StringTableName::Tessarine);
  const bool tessarineHasIt = GetStringTable(StringTableName::Tessarine).Has(51002);
  EXPECT_EQ(LoadString(51002).empty(), !tessarineHasIt);
  SelectStringTable(StringTableName::Orbalune);
  EXPECT_EQ(LoadString(51003), "Invalid file format");
}

TEST(StringTable, FirstUseFromManyThreadsParsesOnce) {
  std::vector<std::thread> threads;
  // Sized before the threads start, so each writes its own element and the vector never
  // reallocates under them.
  std::vector<std::string> results(8);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&results, i] { results[i] = GetStringTable(StringTableName::Addin).Get(0) + LoadString(51004); });
  }
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, results.front());
  EXPECT_NE(results.front().find("Failed to open"), std::string::npos);
}

}  // namespace
}  // namespace ob
