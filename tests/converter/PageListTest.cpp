/*
 * Checks how pages are collected for conversion. PageList refuses a file it already holds,
 * whichever path leads to it; the filter functions turn the user's text into a set of extensions;
 * and ScanFolder uses such a set to hand matching files to a callback, with or without subfolders,
 * until a stop function says to end.
 */
#include "converter/PageList.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ob {
namespace {

namespace fs = std::filesystem;

TEST(PageList, DuplicatesAreRefused) {
  const fs::path dir = test::FreshDir("pagelist-dups");
  test::WriteBytes(dir / "a.htm", "x");
  fs::create_symlink(dir / "a.htm", dir / "same.htm");
  PageList list;
  EXPECT_TRUE(list.Add((dir / "a.htm").string()));
  EXPECT_FALSE(list.Add((dir / "a.htm").string()));
  // Nothing here creates "sub", so the dots must be resolved without that folder being on disk.
  EXPECT_FALSE(list.Add((dir / "./sub/../a.htm").string()));
  EXPECT_FALSE(list.Add((dir / "same.htm").string()));  // another name of the same file
  EXPECT_TRUE(list.Add((dir / "A.htm").string()));      // names differing in case are different files here
  EXPECT_EQ(list.size(), 2u);
  // a page taken off the list can be added again, by either of its names; the others stay listed
  list.RemoveAt(0);
  EXPECT_TRUE(list.Add((dir / "same.htm").string()));
  EXPECT_FALSE(list.Add((dir / "a.htm").string()));
  EXPECT_FALSE(list.Add((dir / "A.htm").string()));
  list.Clear();
  EXPECT_TRUE(list.Add((dir / "a.htm").string()));
}

// Of twelve names eight are written out and "more..." stands for the other four; a single name
// gets no such line.
TEST(PageList, DuplicateMessageNamesEightThenMore) {
  std::vector<std::string> dups;
  for (int i = 0; i < 12; ++i) dups.push_back("/p" + std::to_string(i));
  const std::string text = DuplicateListText(dups);
  EXPECT_EQ(text, "\r\n  /p0\r\n  /p1\r\n  /p2\r\n  /p3\r\n  /p4\r\n  /p5\r\n  /p6\r\n  /p7\r\n  more...");
  EXPECT_EQ(DuplicateListText({"/a"}), "\r\n  /a");
}

TEST(PageList, FilterTexts) {
  // Semicolons separate, and blanks around a part, empty parts and repeats are dropped. A tab is
  // not trimmed, so "\tasp" keeps it.
  EXPECT_EQ(ParseExtensionSet(" htm ; html;;htm;\tasp"), (std::set<std::string>{"\tasp", "htm", "html"}));
  std::string stored;
  EXPECT_TRUE(NormaliseFilterText("  htm;html  ", stored));
  EXPECT_EQ(stored, "htm;html");
  EXPECT_FALSE(NormaliseFilterText(" ; ;  ;", stored));
  EXPECT_TRUE(MatchesExtension("/a/B.HTM", {"htm"}));
  EXPECT_TRUE(MatchesExtension("/a/b.xhtm", {"htm"}));  // a suffix, not an extension
  EXPECT_FALSE(MatchesExtension("/a/b.txt", {"htm", "html"}));
  // An empty set lets every file through.
  EXPECT_TRUE(MatchesExtension("/a/b.txt", {}));
}

TEST(PageList, FolderScanDepthFirstWithoutLoops) {
  const fs::path dir = test::FreshDir("pagelist-scan");
  for (const char* f : {"b.htm", "a.html", "c.txt", "sub/d.htm", "sub/deep/e.HTML", "z/f.htm"}) {
    fs::create_directories((dir / f).parent_path());
    test::WriteBytes(dir / f, "x");
  }
  fs::create_directory_symlink(dir, dir / "sub/loop");  // leads back to the top
  std::vector<std::string> found;
  const auto add = [&](const std::string& p) { found.push_back(fs::relative(p, dir).string()); };

  ScanFolder(dir.string(), ParseExtensionSet("htm;html"), true, add);
  // A folder's own files come first, in name order, then its subfolders. The link back to the top
  // adds nothing.
  EXPECT_EQ(found, (std::vector<std::string>{"a.html", "b.htm", "sub/d.htm", "sub/deep/e.HTML", "z/f.htm"}));

  found.clear();
  ScanFolder(dir.string(), ParseExtensionSet("htm;html"), false, add);
  EXPECT_EQ(found, (std::vector<std::string>{"a.html", "b.htm"}));

  found.clear();
  ScanFolder((dir / "z").string(), {}, true, add);
  EXPECT_EQ(found, (std::vector<std::string>{"z/f.htm"}));

  found.clear();  // a scan the user stopped ends at once
  // The function is asked as the scan goes on, so nothing is added after the second page.
  ScanFolder(dir.string(), ParseExtensionSet("htm;html"), true, add, [&] { return found.size() == 2; });
  EXPECT_EQ(found, (std::vector<std::string>{"a.html", "b.htm"}));
}

}  // namespace
}  // namespace ob
