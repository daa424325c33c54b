/*
 * Checks path helpers that take both slash and backslash forms: splitting, classifying, joining,
 * normalizing and turning paths into URLs. Tables of cases run through one loop, with the input
 * streamed into the failure message so that a broken row can be found. The data folder test
 * instead changes environment variables, which the whole process shares.
 */
#include "platform/PathUtil.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ob {
namespace {

// The last slash or backslash splits the path, or the drive colon when there is neither. The
// folder loses its final separator unless that is the root, so "/a.gif" gives "/", while
// "/home/u/menu/" gives an empty name.
TEST(PathUtilTest, NameAndFolderOfBothForms) {
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
  } cases[] = {
      {"/home/u/menu/a.gif", "a.gif", "/home/u/menu"},
      {"/a.gif", "a.gif", "/"},
      {"a.gif", "a.gif", ""},
      {"C:\\My Menus\\img\\a.gif", "a.gif", "C:\\My Menus\\img"},
      {"C:a.gif", "a.gif", "C:"},
      {"\\\\server\\share\\a.gif", "a.gif", "\\\\server\\share"},
      {"img\\sub/a.gif", "a.gif", "img\\sub"},
      {"/home/u/menu/", "", "/home/u/menu"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathFileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(GetPathFolder(c.path), c.folder) << c.path;
  }
}

TEST(PathUtilTest, PathKinds) {
  EXPECT_TRUE(IsDrivePath("c:\\x"));
  EXPECT_FALSE(IsDrivePath("1:\\x"));
  EXPECT_TRUE(IsUncPath("\\\\srv\\x"));
  EXPECT_TRUE(IsNativeAbsolutePath("/x"));
  EXPECT_FALSE(IsNativeAbsolutePath("//srv/x"));
  EXPECT_FALSE(IsNativeAbsolutePath("C:\\x"));
  EXPECT_TRUE(IsAbsolutePathAnyForm("\\Resource\\a.gif"));
  EXPECT_FALSE(IsAbsolutePathAnyForm("img/a.gif"));
}

TEST(PathUtilTest, RelativePathsFromFilesCannotLeaveTheirFolder) {
  // One leading backslash counts as relative to the base, two as a network path. A segment of dots
  // alone is refused even where it would stay inside the base, as in "img/./x", but dots within a
  // name such as "a..b.gif" are kept.
  struct Case {
    const char* relative;
    const char* joined;  // empty: refused
  } cases[] = {
      {"\\Resource\\arrow.gif", "/base/Resource/arrow.gif"},
      {"img/a.gif", "/base/img/a.gif"},
      {"a..b.gif", "/base/a..b.gif"},
      {"..\\..\\etc\\passwd", ""},
      {"img/../../x", ""},
      {"img/./x", ""},
      {"...", ""},
      {"", ""},
      {"\\", ""},
      {"/etc/passwd", ""},  // a leading slash is absolute
      {"\\\\server\\x", ""},
      {"C:\\x.gif", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPathFromFile("/base", c.relative), c.joined) << c.relative;
  EXPECT_EQ(JoinPath("/base/", "/x"), "/base/x");
  EXPECT_EQ(JoinPath("", "x"), "x");
}

TEST(PathUtilTest, NormalizedSegments) {
  // In "a/../../b" the first ".." removes a and the second finds nothing to remove. A relative
  // path keeps it, giving "../b".
  struct Case {
    const char* path;
    const char* normal;
  } cases[] = {
      {"/site/x/./a.html", "/site/x/a.html"},
      {"/site/x/./../y/b.html", "/site/y/b.html"},  // "../" after "./" climbs from x
      {"/site//a/../../../b.html", "/b.html"},       // never above the root
      {"/site/a/..", "/site/"},
      {"/site/a/.", "/site/a/"},
      {"/site/a/", "/site/a/"},
      {"a/../../b", "../b"},
      {"./a", "a"},
      {"/", "/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizePathSegments(c.path), c.normal) << c.path;
}

TEST(PathUtilTest, PathToScriptUrlTable) {
  // With the flag off the text comes back unchanged. With it on, "#" and "?" are escaped in a
  // local path but keep their meaning in an http address, and quotes gain a backslash so that they
  // cannot end a script string.
  struct Case {
    const char* text;
    bool flag;
    const char* url;
  } cases[] = {
      {"C:\\My Dir\\a (1).gif", true, "file:///C|/My%20Dir/a%20%281%29.gif"},
      {"C:\\My Dir\\a (1).gif", false, "C:\\My Dir\\a (1).gif"},
      {"/home/u/My Dir/a (1).gif", true, "file:///home/u/My%20Dir/a%20%281%29.gif"},
      {"/srv/100% #1?.gif", true, "file:///srv/100%25%20%231%3F.gif"},
      {"http://x.org/a b.htm?q=1#top", true, "http://x.org/a%20b.htm?q=1#top"},
      {"images\\it's \"x\".gif", true, "images/it\\'s%20\\\"x\\\".gif"},
      {"\\\\srv\\share\\a.gif", true, "//srv/share/a.gif"},
      {"\\", true, "/"},
      {"'", true, "\\'"},
      {"/", true, "/"},
      {"", true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PathToScriptUrl(c.text, c.flag), c.url) << c.text;
  // Typed addresses: only drive paths are local files.
  EXPECT_EQ(LinkToScriptUrl("/about us.html", true), "/about%20us.html");
  EXPECT_EQ(LinkToScriptUrl("C:\\a b.htm", true), "file:///C|/a%20b.htm");
}

TEST(PathUtilTest, DataFolders) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because a later setenv may invalidate the pointer from getenv.
  const std::string saved = old ? old : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(UserDataFolder(), "/xdg/data/Velmora/Orbalune");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(UserDataFolder(), "/home/someone/.local/share/Velmora/Orbalune");
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  const std::string shared = SharedDataFolder();
  EXPECT_TRUE(shared.empty() || shared == "/usr/share/Velmora/Orbalune");
}

}  // namespace
}  // namespace ob
