// Rules of the pages that a binding table cannot say: border colour shorthands, link building, the
// item size sharing rule and the Tab rule of the popup pages.

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "settings/BindingRow.h"
#include "settings/BorderColors.h"
#include "settings/BorderRules.h"
#include "settings/ItemLinks.h"
#include "settings/ItemSizeSharing.h"
#include "tests/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ob::test {
namespace {

constexpr ColorRef kRed = MakeColorRef(255, 0, 0), kGreen = MakeColorRef(0, 255, 0),
                   kBlue = MakeColorRef(0, 0, 255), kWhite = MakeColorRef(255, 255, 255);

TEST(BorderColorsTest, ShortestShorthand) {
  struct Case {
    ColorRef top, right, bottom, left;
    const char* css;
  } cases[] = {
      {kRed, kRed, kRed, kRed, "#FF0000"},
      {kRed, kGreen, kRed, kGreen, "#FF0000 #00FF00"},
      {kRed, kGreen, kBlue, kGreen, "#FF0000 #00FF00 #0000FF"},
      {kRed, kGreen, kRed, kBlue, "#FF0000 #00FF00 #FF0000 #0000FF"},
      {kRed, kRed, kRed, kBlue, "#FF0000 #FF0000 #FF0000 #0000FF"},
  };
  for (const Case& c : cases) {
    BorderColorValue value;
    BorderColorsToCss(c.top, c.right, c.bottom, c.left, value);
    EXPECT_EQ(value.Value(), c.css);
  }
}

TEST(BorderColorsTest, PickedSideFollowsSynchronize) {
  // Button sides: top, bottom, left, right.
  const ColorRef red[4] = {kRed, kRed, kRed, kRed};
  const ColorRef leftBlue[4] = {kRed, kRed, kBlue, kRed};
  EXPECT_EQ(PickedBorderColor(true, leftBlue, 2), "#0000FF") << "the focused side alone";
  EXPECT_EQ(PickedBorderColor(true, leftBlue, -1), "#FFFFFF") << "no focused side gives white";
  EXPECT_EQ(PickedBorderColor(false, leftBlue, 2), "#FF0000 #FF0000 #FF0000 #0000FF");
  EXPECT_EQ(PickedBorderColor(false, red, 0), "#FF0000");
  const ColorRef pairs[4] = {kRed, kRed, kGreen, kGreen};
  EXPECT_EQ(PickedBorderColor(false, pairs, 0), "#FF0000 #00FF00");
  (void)kWhite;
}

TEST(BorderRulesTest, StyleDefaultWidths) {
  const int expected[9] = {0, 1, 3, 1, 1, 2, 2, 1, 1};
  for (int style = 0; style < 9; ++style) EXPECT_EQ(BorderStyleDefaultWidth(style), expected[style]) << style;
}

TEST(ItemLinksTest, LinksFromFiles) {
  EXPECT_EQ(BuildLinkFromFile("", "C:\\docs\\x.htm"), "file:///C:/docs/x.htm");
  EXPECT_EQ(BuildLinkFromFile("", "/docs/x.htm"), "file:///docs/x.htm");
  EXPECT_EQ(BuildLinkFromFile("C:\\web\\index.htm", "C:\\web\\sub\\p.htm"), "sub/p.htm");
  EXPECT_EQ(BuildLinkFromFile("/web/index.htm", "/web/sub/p.htm"), "sub/p.htm");
  EXPECT_EQ(BuildLinkFromFile("C:\\web\\index.htm", "D:\\other\\p.htm"), "file:///D:/other/p.htm")
      << "no relative path between drives";

  LinkBrowseStart under;
  under.underRoot = true;
  EXPECT_EQ(LinkForChosenFile("C:\\site\\a\\b.htm", under, "C:\\site\\", ""), "/a/b.htm");
  EXPECT_EQ(LinkForChosenFile("/site/a/b.htm", under, "/site/", ""), "/a/b.htm");
  // A root that only occurs inside the path is another folder.
  EXPECT_EQ(LinkForChosenFile("/mnt/site/x.htm", under, "/site/", ""), "file:///mnt/site/x.htm");
  EXPECT_EQ(LinkForChosenFile("/web/sub/p.htm", LinkBrowseStart{}, "/site/", "/web/index.htm"), "sub/p.htm");
}

TEST(ItemLinksTest, BrowseStartFolders) {
  const std::filesystem::path root = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") / "linkroot";
  std::filesystem::create_directories(root / "a");
  std::ofstream(root / "a" / "b.htm") << "x";
  const std::string rootText = SiteRootFolder(root.string());
  EXPECT_EQ(rootText, root.string() + "/");
  EXPECT_EQ(SiteRootFolder("C:\\site\\\\"), "C:\\site\\");

  // Link below an existing root: the linked file's folder.
  LinkBrowseStart s = LinkBrowseFolder("/a/b.htm", rootText, true, "");
  EXPECT_TRUE(s.underRoot);
  EXPECT_EQ(s.folder, (root / "a").string() + "/");
  // A link naming nothing under the root: the root.
  s = LinkBrowseFolder("/none.htm", rootText, true, "");
  EXPECT_EQ(s.folder, rootText);
  // A file address of an existing file: its folder, under-root set while the root exists.
  s = LinkBrowseFolder("file://" + (root / "a" / "b.htm").string(), "", false, "");
  EXPECT_FALSE(s.underRoot);
  EXPECT_EQ(s.folder, (root / "a").string() + "/");
  // No link: the remembered file's folder when it lies below the root, else the root.
  s = LinkBrowseFolder("", rootText, true, (root / "a" / "b.htm").string());
  EXPECT_EQ(s.folder, (root / "a").string() + "/");
  s = LinkBrowseFolder("", rootText, true, "/elsewhere/f.htm");
  EXPECT_EQ(s.folder, rootText);
  s = LinkBrowseFolder("", "", false, "/elsewhere/f.htm");
  EXPECT_TRUE(s.folder.empty());
  EXPECT_FALSE(s.underRoot);
}

// The fixture's first popup (A1 A2 A3) is vertical, the top-level popup (A B C) horizontal.
TEST(ItemSizeSharingTest, WhoSharesAWidthOrHeight) {
  struct Case {
    std::vector<int> item;
    bool width, tab, columns;
    int expected;  // how many items receive the value
  } cases[] = {
      {{0, 0}, true, false, false, 3},   // vertical popup: one width for all
      {{0, 0}, false, false, false, 1},  // vertical popup: the height is the item's own
      {{0}, false, false, false, 3},     // horizontal popup: one height for all
      {{0}, true, false, false, 1},      // horizontal popup: the width is the item's own
      {{0, 0}, true, true, false, 1},    // Tab menu: every popup counts as horizontal
      {{0, 0}, false, true, false, 3},
      {{0, 0}, true, false, true, 1},    // columns: always the item alone
      {{0, 0}, false, false, true, 1},
  };
  for (const Case& c : cases) {
    SettingsFixture fx;
    fx.menu.GetGlobalSettings()->type.Set(c.tab ? kMenuTab : kMenuStatic);
    MenuNode* item = fx.Node(c.item);
    item->parent->MutablePopup().mc_enable.Set(c.columns);
    const BindingRow row{"x", Collection::Items, {}, 0};
    const auto shared = c.width ? ShareItemWidth(row, fx, {{item, nullptr}}) : ShareItemHeight(row, fx, {{item, nullptr}});
    EXPECT_EQ(static_cast<int>(shared.size()), c.expected)
        << "width " << c.width << " tab " << c.tab << " columns " << c.columns << " depth " << c.item.size();
  }
}

TEST(TabRuleTest, Targets) {
  SettingsFixture fx;
  MenuNode* root = fx.root();
  MenuNode* a = fx.Node({0});
  MenuNode* b = fx.Node({1});
  struct Case {
    std::vector<MenuNode*> owners;
    bool tab;
    bool toSettings;
    std::vector<MenuNode*> popups;
  } cases[] = {
      {{root}, true, false, {root}},     // the top-level popup alone keeps its own value
      {{root}, false, false, {root}},
      {{a}, true, true, {}},             // below the top level in a Tab menu: the settings
      {{root, a}, true, true, {root}},   // both: the settings and the top-level popup
      {{a, b}, false, false, {a, b}},    // not a Tab menu: every popup
  };
  for (const Case& c : cases) {
    const TabRuleTargets rule = ResolveTabRule(c.owners, c.tab);
    EXPECT_EQ(rule.toSettings, c.toSettings);
    EXPECT_EQ(rule.popups, c.popups);
  }
}

}  // namespace
}  // namespace ob::test
