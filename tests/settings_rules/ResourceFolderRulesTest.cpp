/*
 * Checks how a site root folder is cleaned up, compared and used to turn full paths into short
 * ones. A chosen folder becomes a value relative to the root and can be turned back into a path,
 * while file links below the root become root-relative links throughout a menu tree. Drive paths
 * ignore letter case and POSIX paths do not. A path with a ".." step is refused rather than
 * resolved.
 */
#include "settings/ResourceFolderRules.h"

#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ob {
namespace {

TEST(ResourceFolderRules, SiteRootTextAndChanges) {
  EXPECT_EQ(NormalizeSiteRoot("/srv/web/"), "/srv/web");
  EXPECT_EQ(NormalizeSiteRoot(" C:\\web\\\\ "), "C:\\web");
  // The separator stays when it is the root itself: "C:" without it would name the current folder
  // of the drive, and "/" would become empty.
  EXPECT_EQ(NormalizeSiteRoot("C:\\"), "C:\\");
  EXPECT_EQ(NormalizeSiteRoot("/"), "/");
  // A trailing separator or different letter case in a drive path is not a change.
  EXPECT_FALSE(IsSiteRootChange("C:\\Web", "c:\\web\\"));
  EXPECT_TRUE(IsSiteRootChange("/srv/web", "/srv/web2"));

  const auto dir = test::FreshDir("site-root");
  // The js folder has to exist, so that "/js/.." below is refused for its ".." and not because the
  // folder is missing.
  std::filesystem::create_directories(dir / "site" / "js");
  const std::string root = (dir / "site").string();
  EXPECT_TRUE(IsUsableSiteRoot(root));
  EXPECT_FALSE(IsUsableSiteRoot(root + "/js/.."));
  EXPECT_FALSE(IsUsableSiteRoot((dir / "none").string()));
  EXPECT_FALSE(IsUsableSiteRoot(""));
}

TEST(ResourceFolderRules, SubFoldersStayInsideTheSiteRoot) {
  // The stored value begins with a backslash whatever the system, and the root itself is a lone
  // backslash.
  struct Case {
    const char* root;
    const char* chosen;
    const char* value;  // null: refused
  } cases[] = {
      {"/srv/web", "/srv/web", "\\"},
      {"/srv/web/", "/srv/web/js/lib/", "\\js\\lib"},
      {"/srv/web", "/srv/website", nullptr},  // a name that only starts like the root
      {"/srv/web", "/srv/web/../etc", nullptr},
      {"/srv/web", "/srv/Web/js", nullptr},  // letter case counts on this system
      {"C:\\Web", "c:\\web\\images", "\\images"},
      {"C:\\web", "D:\\web\\images", nullptr},
  };
  for (const Case& c : cases) {
    const auto v = SubFolderOf(c.root, c.chosen);
    if (c.value) {
      ASSERT_TRUE(v.has_value()) << c.chosen;
      EXPECT_EQ(*v, c.value);
    } else {
      EXPECT_FALSE(v.has_value()) << c.chosen;
    }
  }
  // The way back from a stored value: the separators follow the root, and a value that climbs out
  // gives an empty path.
  EXPECT_EQ(SubFolderPath("/srv/web", "\\js\\lib"), "/srv/web/js/lib");
  EXPECT_EQ(SubFolderPath("/srv/web", "\\..\\etc"), "");
  EXPECT_TRUE(IsAcceptableWebPath("http://example.com/menu/js"));
  // Two dots inside a name are not a step upwards, and what follows the question mark is not part
  // of the path.
  EXPECT_TRUE(IsAcceptableWebPath("/js/a..b?x=../y"));
  EXPECT_FALSE(IsAcceptableWebPath("../js"));
  EXPECT_FALSE(IsAcceptableWebPath("http://example.com/a/../../b"));
  // The URL form uses forward slashes and ends in exactly one, whether or not the root had a
  // separator at its end.
  EXPECT_EQ(SiteRootUrlForm("C:\\web\\"), "C:/web/");
  EXPECT_EQ(SiteRootUrlForm("/srv/web"), "/srv/web/");
}

TEST(ResourceFolderRules, LinksIntoTheSiteRootBecomeRootRelative) {
  MenuNode root;
  const char* links[] = {
      "file:///srv/web/a/b.htm",     // inside
      "file:///srv/web/my%20page.htm",
      "file:///srv/other/x.htm",     // outside
      "file:///srv/web/../etc/x.htm",
      "http://example.com/srv/web/a.htm",
      "file:///C:/web/a/b.htm",      // a drive link and a POSIX root
  };
  for (const char* link : links) {
    auto item = std::make_unique<MenuNode>(MenuNode::kItem);
    item->item->a.href.SetValue(link);
    root.AdoptChild(std::move(item));
  }
  // A nested item and a separator.
  auto sub = std::make_unique<MenuNode>(MenuNode::kItem);
  sub->item->a.href.SetValue("file:///srv/web/deep/c.htm");
  root.GetChild(0)->AdoptChild(std::move(sub));
  root.GetChild(0)->AdoptChild(std::make_unique<MenuNode>(MenuNode::kSeparator));

  // Three links change: the first two at the top level and the nested one. The walk must therefore
  // go down into children and get past the separator. The percent code in the second link is kept
  // as written.
  EXPECT_EQ(ApplySiteRootToLinks(root, "/srv/web/"), 3);
  EXPECT_EQ(root.GetChild(0)->item->a.href.Value(), "/a/b.htm");
  EXPECT_EQ(root.GetChild(1)->item->a.href.Value(), "/my%20page.htm");
  EXPECT_EQ(root.GetChild(2)->item->a.href.Value(), "file:///srv/other/x.htm");
  EXPECT_EQ(root.GetChild(3)->item->a.href.Value(), "file:///srv/web/../etc/x.htm");
  EXPECT_EQ(root.GetChild(4)->item->a.href.Value(), "http://example.com/srv/web/a.htm");
  EXPECT_EQ(root.GetChild(5)->item->a.href.Value(), "file:///C:/web/a/b.htm");
  EXPECT_EQ(root.GetChild(0)->GetChild(0)->item->a.href.Value(), "/deep/c.htm");

  // A menu made on another system: a drive root, letter case ignored; another drive stays.
  MenuNode windows;
  for (const char* link : {"file:///c:/WEB/a/b.htm", "file:///D:/other/x.htm"}) {
    auto item = std::make_unique<MenuNode>(MenuNode::kItem);
    item->item->a.href.SetValue(link);
    windows.AdoptChild(std::move(item));
  }
  EXPECT_EQ(ApplySiteRootToLinks(windows, "C:\\web"), 1);
  EXPECT_EQ(windows.GetChild(0)->item->a.href.Value(), "/a/b.htm");
  EXPECT_EQ(windows.GetChild(1)->item->a.href.Value(), "file:///D:/other/x.htm");
  // An empty root changes nothing, although a file link is still in the menu.
  EXPECT_EQ(ApplySiteRootToLinks(windows, ""), 0);
}

}  // namespace
}  // namespace ob
