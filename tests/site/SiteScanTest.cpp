#include "model/ItemSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "site/NGMenuBuilder.h"
#include "site/PathSpec.h"
#include "tests/site/SiteFixture.h"
#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace ob {
namespace {

namespace fs = std::filesystem;

NGTypeFilterMap HtmlFilters() {
  NGTypeFilterMap map;
  map["HTML Files"].Include = {"*.htm;*.html;*.asp"};
  return map;
}

NGParameters Params(const fs::path& site, int maxLevel) {
  NGParameters p;
  p.StartFile = (site / "root" / "index.htm").string();
  p.SiteRoot = (site / "root").string() + "/";
  p.MaxLevel = maxLevel;
  p.CaseSensitive = 0;
  p.LinkTextFirst = 0;
  p.UseFileName = 1;
  p.FileType = "HTML Files";
  return p;
}

// A flat site: a.htm in `dir` is the start page and `dir` the root, three levels deep.
NGParameters FlatSiteParams(const fs::path& dir) {
  NGParameters p;
  p.StartFile = (dir / "a.htm").string();
  p.SiteRoot = dir.string();
  p.MaxLevel = 3;
  p.FileType = "HTML Files";
  return p;
}

// A site read as a UNIX server serves it, names as written; items without text take the file name.
NGParameters CaseSensitiveParams(const fs::path& start, const fs::path& root, int maxLevel) {
  NGParameters p;
  p.StartFile = start.string();
  p.SiteRoot = root.string();
  p.MaxLevel = maxLevel;
  p.CaseSensitive = 1;
  p.UseFileName = 1;
  p.FileType = "HTML Files";
  return p;
}

// Records what a window would be told.
struct Recorder : NGBuildListener {
  std::vector<std::string> lines;  // "level,index<parentLevel,parentIndex text webPath"
  int pages = 0;
  int lastProgress = 0;
  void ItemAdded(const NGLink& r, const std::string& text) override {
    lines.push_back(std::to_string(r.Level) + "," + std::to_string(r.Index) + "<" + std::to_string(r.ParentLevel) +
                    "," + std::to_string(r.ParentIndex) + " " + text + " " + r.WebPath);
  }
  void PageScanned(int, int) override { ++pages; }
  void Progress(const NGScanProgress& p) override { lastProgress = p.pagesScanned; }
};

std::string Outline(const MenuNode* node, int depth = 0) {
  std::string out;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    const MenuNode* c = node->GetChild(i);
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + c->item->a.text.Value() + " -> " +
           c->item->a.href.Value() + "\n";
    out += Outline(c, depth + 1);
  }
  return out;
}

class SiteScan : public ::testing::Test {
 protected:
  test::TestAppContext app;
  fs::path site = test::CopyFixtureSite("scan");
};

TEST_F(SiteScan, FindsEachPageOnceLevelByLevelInsideTheRoot) {
  MenuModel model;
  MenuNode& root = *model.root();
  Recorder recorder;
  NGMenuBuilder builder;
  builder.Prepare(Params(site, 3), HtmlFilters(), &model, &recorder);
  builder.Run(builder.parameters().StartFile);

  // Paths are lower-cased as they are met (CaseSensitive 0), so a page found below a lower-cased
  // page carries the lower-cased folder in its link, while its own name keeps the link's case.
  // Comments, scripts, mail and web links, anchors, other file types, duplicates, the way back to
  // the start page and both ways out of the root give nothing. The folder loop is another address:
  // its pages get their items, but are not scanned, so the loop ends there.
  const std::vector<std::string> expected = {
      "1,0<0,0 About Us about.htm",
      "1,1<0,0 Products Products/index.htm",
      "1,2<0,0 News news.html",
      "1,3<0,0 Contact CONTACT.HTM",
      "1,4<0,0 Guide docs/guide.htm",
      "1,5<0,0 My Page my page.htm",
      "1,6<0,0 Home loop/index.htm",
      "1,7<0,0 Missing missing.htm",
      "2,0<1,0 Team team.htm",
      "2,1<1,1 Widget products/widget.htm",
      "2,2<1,1 Gadget products/gadget.htm",
      "2,3<1,1 Deep products/Sub/deep.htm",
      "2,4<1,2 News 2024 news/2024.htm",
      "2,5<1,2 News 2025 news/2025.htm",
      "2,6<1,3 Form Form.htm",
      "2,7<1,4 Install docs/install.htm",
      "2,8<1,4 Usage docs/usage.htm",
      "2,9<1,5 Team loop/loop/team.htm",
      "3,0<2,0 Alice Team/alice.htm",
      "3,1<2,0 Bob team/bob.htm",
      "3,2<2,1 Extra products/extra.htm",
      "3,3<2,2 spare.htm products/spare.htm",
      "3,4<2,3 Deeper products/sub/deeper.htm",
  };
  EXPECT_EQ(recorder.lines, expected);
  EXPECT_EQ(builder.itemsCreated(), 23);
  EXPECT_EQ(root.GetChildCount(), 8);
  EXPECT_EQ(Outline(root.GetChild(1)),
            "Widget -> products/widget.htm\n  Extra -> products/extra.htm\n"
            "Gadget -> products/gadget.htm\n  spare.htm -> products/spare.htm\n"
            "Deep -> products/Sub/deep.htm\n  Deeper -> products/sub/deeper.htm\n");
}

TEST_F(SiteScan, LevelLimitAndCaseRule) {
  struct Case {
    int maxLevel;
    int caseSensitive;
    int items;
  } cases[] = {
      {0, 0, 0},   // nothing is scanned
      {1, 0, 8},   // only the start page is scanned; its links' pages are read for their titles
      {2, 0, 18},
      {9, 0, 24},  // everything, down to the deepest page
      {9, 1, 25},  // names in another case still reach the files; each spelling of a path is its own page
  };
  for (const Case& c : cases) {
    MenuModel model;
    NGMenuBuilder builder;
    NGParameters p = Params(site, c.maxLevel);
    p.CaseSensitive = c.caseSensitive;
    builder.Prepare(p, HtmlFilters(), &model, nullptr);
    builder.Run(p.StartFile);
    EXPECT_EQ(builder.itemsCreated(), c.items) << c.maxLevel << " " << c.caseSensitive;
  }
}

TEST_F(SiteScan, StopFromAnotherThreadEndsWithinThePage) {
  struct Pausing : Recorder {
    std::atomic<bool> firstSeen{false};
    std::atomic<bool> stopped{false};
    void ItemAdded(const NGLink& r, const std::string& text) override {
      Recorder::ItemAdded(r, text);
      firstSeen = true;
      while (!stopped) std::this_thread::yield();
    }
  } recorder;
  MenuModel model;
  MenuNode& root = *model.root();
  NGMenuBuilder builder;
  builder.Prepare(Params(site, 3), HtmlFilters(), &model, &recorder);
  std::thread worker([&] { builder.Run(builder.parameters().StartFile); });
  while (!recorder.firstSeen) std::this_thread::yield();
  builder.Stop();
  recorder.stopped = true;
  worker.join();
  // The link taken before the stop stays; no other anchor and no other page is read.
  EXPECT_EQ(builder.itemsCreated(), 1);
  EXPECT_EQ(recorder.pages, 1);
  EXPECT_EQ(root.GetChildCount(), 1);
}

TEST_F(SiteScan, APausedScanWaitsUntilLetGoOnOrStopped) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stopped" : "let go on");
    MenuModel model;
    NGMenuBuilder builder;
    struct Pausing : Recorder {
      NGMenuBuilder* builder = nullptr;
      void ItemAdded(const NGLink& r, const std::string& text) override {
        Recorder::ItemAdded(r, text);
        if (lines.size() == 1) builder->Pause();
      }
    } recorder;
    recorder.builder = &builder;
    builder.Prepare(Params(site, 3), HtmlFilters(), &model, &recorder);
    std::thread worker([&] { builder.Run(builder.parameters().StartFile); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!builder.held() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(builder.held());
    // Held, the scan takes nothing more.
    EXPECT_EQ(builder.itemsCreated(), 1);
    EXPECT_EQ(recorder.pages, 0);
    if (stop) builder.Stop();
    else builder.Resume();
    worker.join();
    EXPECT_FALSE(builder.held());
    EXPECT_EQ(builder.itemsCreated(), stop ? 1 : 23);
  }
}

TEST_F(SiteScan, PrunesUntickedItemsWithTheirSubtrees) {
  MenuModel model;
  MenuNode& root = *model.root();
  NGMenuBuilder builder;
  builder.Prepare(Params(site, 3), HtmlFilters(), &model, nullptr);
  builder.Run(builder.parameters().StartFile);
  // Untick "Products" (1,1) and "Alice" (3,0); ticks below an unticked item are not asked.
  std::vector<std::pair<int, int>> asked;
  builder.PruneUnticked([&](int level, int index) {
    asked.emplace_back(level, index);
    return !(level == 1 && index == 1) && !(level == 3 && index == 0);
  });
  for (const auto& [level, index] : asked) {
    EXPECT_FALSE((level == 2 && index >= 1 && index <= 3) || (level == 3 && index >= 2)) << level << "," << index;
  }
  ASSERT_EQ(root.GetChildCount(), 7);
  EXPECT_EQ(root.GetChild(1)->item->a.text.Value(), "News");
  EXPECT_EQ(Outline(root.GetChild(0)), "Team -> team.htm\n  Bob -> team/bob.htm\n");
  EXPECT_EQ(builder.NodeAt(2, 1), nullptr);
}

// A site as people write them: pages in several encodings, links with "./" and "../", references
// and escapes in link texts and targets, a symbolic link to a page and a folder that loops back.
TEST(SiteScanSite, EveryLinkResolvedAndEveryEncodingRead) {
  test::TestAppContext app;
  const fs::path site = test::CopyLanguageSite("langsite");
  struct Items : NGBuildListener {
    std::vector<NGLink> records;
    void ItemAdded(const NGLink& r, const std::string&) override { records.push_back(r); }
  } items;
  const NGParameters p = CaseSensitiveParams(site / "index.html", site, 10);
  MenuModel model;
  NGMenuBuilder builder;
  builder.Prepare(p, HtmlFilters(), &model, &items);
  builder.Run(p.StartFile);

  // Every address once, with the title its page's encoding gives; the page reached as "ko/./"
  // resolves its "../" from "ko", the linked page and its target are two pages, and the folder loop
  // gives one item and is not followed further.
  const std::map<std::string, std::string> expected = {
      {"en/index.html", "English"},
      {"ko/index.html", "\uD55C\uAD6D\uC5B4 \uC548\uB0B4"},
      {"ja/index.html", "\u6A5F\u80FD\u4E00\u89A7\u8868"},
      {"fr/index.html", "Soci\u00E9t\u00E9 g\u00E9n\u00E9rale"},
      {"utf16/page.html", "\u00DCberblick \u2014 UTF-16"},
      {"en/caf\u00E9.html", "Caf\u00E9"},
      {"en/a b&c.html", "A b and c"},
      {"en/q&a.html", "Q & A"},
      {"da/page.html", "Page"},
      {"en/page.html", "Page"},
      {"en/guide.html", "Guide \u2013 \u201Csmart\u201D quotes"},
      {"ko/faq.html", "\uC790\uC8FC \uBB3B\uB294 \uC9C8\uBB38"},
      {"fr/r\u00E9sum\u00E9.html", "R\u00E9sum\u00E9"},
      {"utf16/more.html", "More"},
      {"ko/loop/faq.html", "\uC790\uC8FC \uBB3B\uB294 \uC9C8\uBB38"},
  };
  std::map<std::string, std::string> titles;
  for (const NGLink& r : items.records) {
    EXPECT_TRUE(fs::is_regular_file(r.Path)) << r.Path;
    EXPECT_EQ(r.Path, (site / r.WebPath).string());
    EXPECT_TRUE(titles.emplace(r.WebPath, r.Title).second) << "listed twice: " << r.WebPath;
  }
  EXPECT_EQ(titles, expected);

  // Link texts with their references decoded, in the linking page's encoding.
  std::map<std::string, std::string> texts;
  for (const NGLink& r : items.records) texts[r.WebPath] = r.LinkText;
  EXPECT_EQ(texts["ko/index.html"], "\uD55C\uAD6D\uC5B4");
  EXPECT_EQ(texts["ja/index.html"], "\u65E5\u672C\u8A9E");
  EXPECT_EQ(texts["fr/index.html"], "Fran\u00E7ais");
  EXPECT_EQ(texts["utf16/page.html"], "UTF-16");
  EXPECT_EQ(texts["en/caf\u00E9.html"], "Caf\u00E9\u00A0&\u00A0Bar");
  EXPECT_EQ(texts["en/a b&c.html"], "A <b> & C");
  EXPECT_EQ(texts["ko/faq.html"], "\uC790\uC8FC \uBB3B\uB294 \uC9C8\uBB38");
  EXPECT_EQ(texts["fr/r\u00E9sum\u00E9.html"], "R\u00E9sum\u00E9");
  EXPECT_EQ(texts["utf16/more.html"], "Mehr & mehr");
}

// The index of a server manual, written as such manuals are: every category heading is an anchor
// with a name and no link, and link texts run over two lines.
TEST(SiteScanSite, LinkTextsReadAsTheVisitorSeesThem) {
  test::TestAppContext app;
  const fs::path site = test::FixturePath("manualsite");
  NGParameters p = CaseSensitiveParams(site / "index.html", site, 2);
  p.LinkTextFirst = 1;
  MenuModel model;
  Recorder recorder;
  NGMenuBuilder builder;
  builder.Prepare(p, HtmlFilters(), &model, &recorder);
  builder.Run(p.StartFile);
  const std::vector<std::string> expected = {
      "1,0<0,0 Directives mod/quickreference.html",
      "1,1<0,0 Glossary glossary.html",
      "1,2<0,0 New features with Server 2.3/2.4 new_features_2_4.html",
      "1,3<0,0 Upgrading to 2.4 from 2.2 upgrading.html",
      "1,4<0,0 Compiling and Installing install.html",
      "1,5<0,0 Starting invoking.html",
      "1,6<0,0 Run-time Configuration Directives mod/directives.html",
      "2,0<1,2 Run-time Loadable Modules mod/core.html",
  };
  EXPECT_EQ(recorder.lines, expected);
}

TEST(SiteScanText, PageTextRules) {
  EXPECT_EQ(NGSiteScanner::StripTags("word  <b>bold</b>\r\n"), "word bold");
  EXPECT_EQ(NGSiteScanner::CollapseBlanks("\t a  b   c \r\n"), "a b c");
  EXPECT_EQ(NGSiteScanner::CollapseBlanks("New features with\r\nServer\n\t2.4"), "New features with Server 2.4");
  EXPECT_EQ(NGSiteScanner::CollapseBlanks("   "), "");
  EXPECT_EQ(NGSiteScanner::ExtractTitle("<TITLE>Two\r\n  lines</Title><title>x</title>"), "Two lines");
  EXPECT_EQ(NGSiteScanner::StripScripts(NGSiteScanner::StripComments(
                "a<!-- <a href=x.htm>x</a> -->b<SCRIPT>var s='<a href=y.htm>';</script>c")),
            "abc");
  std::string folder = "/site/sub", href = "../../index.htm";
  NGSiteScanner::ResolveParentRefs(folder, href);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(href, "index.htm");
  folder = "/site/sub";
  href = "./../x.htm";
  NGSiteScanner::ResolveParentRefs(folder, href);
  EXPECT_EQ(NGSiteScanner::JoinPath(folder, href), "/site/sub/./../x.htm");
  EXPECT_EQ(NGSiteScanner::JoinPath("C:\\site\\", "a\\b.htm"), "C:/site/a/b.htm");
}

TEST(SiteScanText, FileTypeMasks) {
  struct Case {
    const char* name;
    const char* spec;
    bool match;
  } cases[] = {
      {"Index.HTM", "*.htm;*.html;*.asp", true}, {"page.htm#part", "*.htm;*.html;*.asp", false},
      {"page.htm?x=1", "*.htm;*.html", false},   {"a.asp", " *.htm ; *.asp", true},
      {"README", "*.*", true},                   {"index.htm", "index.htm", true},
      {"index.html", "index.htm", false},        {"a1.htm", "a?.htm", true},
      {"page.php", "*.htm;*.html", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PathMatchSpec(c.name, c.spec), c.match) << c.name << " " << c.spec;
}

TEST(SiteScanText, ItemTextChoices) {
  struct Case {
    int linkTextFirst, useFileName, addNumber, addPosition;
    const char* title;
    const char* linkText;
    const char* expected;
  } cases[] = {
      {0, 1, 0, 0, "T", "L", "T"},
      {1, 1, 0, 0, "T", "L", "L"},
      {0, 1, 0, 0, "", "L", "L"},
      {0, 1, 0, 0, "", "", "Page.htm"},       // from the link as written
      {1, 1, 0, 0, "", "", "page.htm"},       // from the (lower-cased) path
      {0, 0, 1, 1, "", "", "Untitled-1-1,0"},
      {0, 0, 0, 1, "", "", "Untitled-1,0"},
      {0, 0, 0, 0, "", "", "Untitled"},
  };
  test::TestAppContext app;
  for (const Case& c : cases) {
    struct Builder : NGMenuBuilder {
      using NGMenuBuilder::NGMenuBuilder;
    } builder;
    NGParameters p;
    p.LinkTextFirst = c.linkTextFirst;
    p.UseFileName = c.useFileName;
    p.AddNumber = c.addNumber;
    p.AddItemPosition = c.addPosition;
    p.DefaultText = "Untitled";
    builder.Prepare(p, {}, nullptr, nullptr);
    NGLink link;
    link.Title = c.title;
    link.LinkText = c.linkText;
    link.WebPath = "sub/Page.htm";
    link.Path = "/site/sub/page.htm";
    link.Level = 1;
    link.Index = 0;
    MenuNode node;
    node.item = std::make_unique<ItemSettings>();
    builder.MakeItemText(link, &node);
    EXPECT_EQ(node.item->a.text.Value(), c.expected);
    EXPECT_EQ(node.item->a.href.Value(), "sub/Page.htm");
  }
}

TEST(SiteScanText, LargePagesAreReadAgainForTheirScan) {
  // A page too large to keep between its title and its scan, and one just small enough: both give
  // their title and the links at their end.
  test::TestAppContext app;
  const fs::path dir = test::FreshDir("largepages");
  const std::string filler(300 * 1024, 'x');
  test::WriteBytes(dir / "a.htm", "<a href=\"big.htm\">big</a><a href=\"fit.htm\">fit</a>");
  test::WriteBytes(dir / "big.htm", "<title>Big</title>" + filler + "<a href=\"b2.htm\">b2</a>");
  test::WriteBytes(dir / "fit.htm", "<title>Fit</title>" + filler.substr(0, 200 * 1024) + "<a href=\"f2.htm\">f2</a>");
  test::WriteBytes(dir / "b2.htm", "<title>B2</title>");
  test::WriteBytes(dir / "f2.htm", "<title>F2</title>");
  MenuModel model;
  Recorder recorder;
  NGMenuBuilder builder;
  const NGParameters p = FlatSiteParams(dir);
  builder.Prepare(p, HtmlFilters(), &model, &recorder);
  builder.Run(p.StartFile);
  const std::vector<std::string> expected = {"1,0<0,0 Big big.htm", "1,1<0,0 Fit fit.htm", "2,0<1,0 B2 b2.htm",
                                             "2,1<1,1 F2 f2.htm"};
  EXPECT_EQ(recorder.lines, expected);
}

}  // namespace
}  // namespace ob
