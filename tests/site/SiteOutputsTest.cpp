/*
 * Checks the text a menu tree is turned into: the HTML site map page in four list styles, the
 * noscript block for search engines, and the XML sitemap, plus the link and label helpers behind
 * them. Menus are built in memory with Add or SmallMenu, then handed to a writer as a root node
 * plus settings. Results are compared string for string, line ends included, and files on disk
 * also go through xmllint. The last test runs the whole path instead, from scanning a folder of
 * pages to comparing with stored expected files. Each test keeps a TestAppContext alive while
 * menus and settings exist, directly or through SmallMenu.
 */
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "site/NGMenuBuilder.h"
#include "site/SearchEngineBlock.h"
#include "site/SiteFiles.h"
#include "site/SiteLinks.h"
#include "site/SiteMapWriter.h"
#include "site/XmlSitemap.h"
#include "tests/site/SiteFixture.h"
#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ob {
namespace {

namespace fs = std::filesystem;

// Appends an item under `parent` and returns it, so that the caller can hang children below it. An
// empty `link` makes an item without a link, and `hidden` sets the flag that keeps the item itself
// out of the output.
MenuNode* Add(MenuModel& model, MenuNode* parent, const std::string& text, const std::string& link,
              bool hidden = false) {
  MenuNode* node = model.AppendNew(MenuNode::kItem, parent);
  node->item->a.text.SetValue(text);
  node->item->a.href.SetValue(link);
  node->advanced_disable = hidden;
  return node;
}

// A  (a.htm): A1 (no link), separator, A2 (/p.htm, two lines); B (no link, only a hidden child);
// C (an image item linked to a drive path).
struct SmallMenu {
  // Members are constructed in this order and destroyed in reverse, so the context outlives the
  // model and the settings. `root` has to stay below `model`, because it is bound from it.
  test::TestAppContext app;
  MenuModel model;
  MenuNode& root = *model.root();
  GlobalSettings settings;
  SmallMenu() {
    // The prefix goes before relative links only: "a.htm" becomes "docs/a.htm", while "/p.htm" and
    // the drive path stay without it.
    settings.link_prefix.SetValue("docs/");
    MenuNode* a = Add(model, &root, "Home & <Away>", "a.htm");
    Add(model, a, "One", "");
    model.AppendNew(MenuNode::kSeparator, a);
    // The line break in the text must come out as one break tag, "<br />" in the XHTML page and
    // "<br>" in the noscript block.
    Add(model, a, "Two\r\nLines", "/p.htm");
    MenuNode* b = Add(model, &root, "B", "");
    // With its only child hidden, B is still written in the form of a parent, with "</li>" on a
    // line of its own, but without an empty inner list.
    Add(model, b, "B1", "b1.htm", true);
    MenuNode* c = Add(model, &root, "", "D:\\web\\p.htm");
    c->MutableItem().general.type.Set(2);
    // The item has no text, so its label is built from this path: only the file name is kept,
    // which gives "Unspecified/over.gif".
    c->MutableItem().image.over.SetPath("img\\over.gif");
  }
};

// Head and body start are separate constants because a style sheet link is written between them.
// Without a style sheet the two follow each other directly.
const std::string kHead =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
    "<title>Site Map</title>\r\n";
const std::string kBodyStart = "</head>\r\n<body>\r\n<p>Site Map</p>";
const std::string kEnd = "\r\n</body>\r\n</html>";

// True when xmllint takes the file; with a schema, also valid against it.
bool XmlLint(const fs::path& file, const fs::path& schema = {}) {
  // --nonet keeps xmllint from fetching the DTD or a schema over the network, and --noout stops it
  // from printing the document. Its messages go to a ".lint" file beside the checked one, which
  // callers read back to explain a failure.
  std::string command = "xmllint --noout --nonet ";
  if (!schema.empty()) command += "--schema '" + schema.string() + "' ";
  command += "'" + file.string() + "' 2>'" + file.string() + ".lint'";
  // Only exit status 0 counts, so a machine without xmllint fails these tests instead of skipping
  // the check.
  return std::system(command.c_str()) == 0;
}

// Writes one menu in every list style and compares the complete page. Each style is then saved to
// a file and checked for being well-formed, which also covers the style sheet link that the
// compared text does not have.
TEST(SiteMapPage, FourListStylesOfOneMenu) {
  SmallMenu m;
  struct Case {
    int style;
    // Just the part between kBodyStart and kEnd, since the rest of the page is the same for all
    // styles.
    const char* body;
  } cases[] = {
      {ItemsWithLinks,
       "\r\n<ul>\r\n<li><a title=\"docs/a.htm\" href=\"docs/a.htm\" target=\"_self\">Home &amp; &lt;Away&gt;</a>"
       "\r\n<ul>\r\n<li>One</li>"
       "\r\n<li><a title=\"/p.htm\" href=\"/p.htm\" target=\"_self\">Two<br />Lines</a></li>\r\n</ul>\r\n</li>"
       "\r\n<li>B\r\n</li>"
       "\r\n<li><a title=\"file:///D|\\web\\p.htm\" href=\"file:///D|\\web\\p.htm\" target=\"_self\">Unspecified/over.gif</a></li>"
       "\r\n</ul>"},
      {ItemsAndLinks,
       "\r\n<ul>\r\n<li>Home &amp; &lt;Away&gt; ( <a href=\"docs/a.htm\" target=\"_self\">docs/a.htm</a> )"
       "\r\n<ul>\r\n<li>One</li>\r\n<li>Two<br />Lines ( <a href=\"/p.htm\" target=\"_self\">/p.htm</a> )</li>\r\n</ul>\r\n</li>"
       "\r\n<li>B\r\n</li>"
       "\r\n<li>Unspecified/over.gif ( <a href=\"file:///D|\\web\\p.htm\" target=\"_self\">file:///D|\\web\\p.htm</a> )</li>"
       "\r\n</ul>"},
      {ItemsOnly,
       "\r\n<ul>\r\n<li>Home &amp; &lt;Away&gt;\r\n<ul>\r\n<li>One</li>\r\n<li>Two<br />Lines</li>\r\n</ul>\r\n</li>"
       "\r\n<li>B\r\n</li>\r\n<li>Unspecified/over.gif</li>\r\n</ul>"},
      // Link-less items without a link-less item below are left out; B's only child is hidden.
      {LinksOnly,
       "\r\n<ul>\r\n<li><a href=\"docs/a.htm\" target=\"_self\">docs/a.htm</a>"
       "\r\n<ul>\r\n<li><a href=\"/p.htm\" target=\"_self\">/p.htm</a></li>\r\n</ul>\r\n</li>"
       "\r\n<li><a href=\"file:///D|\\web\\p.htm\" target=\"_self\">file:///D|\\web\\p.htm</a></li>\r\n</ul>"},
  };
  const fs::path dir = test::FreshDir("sitemap-styles");
  for (const Case& c : cases) {
    SiteMapWriter writer(&m.root, m.settings, c.style);
    const std::string page = writer.BuildPageText(SiteMapWriter::kNoStyleSheet);
    EXPECT_EQ(page, kHead + kBodyStart + c.body + kEnd) << c.style;
    const fs::path file = dir / ("style" + std::to_string(c.style) + ".htm");
    // The quotes in this style sheet path would end the href attribute early if they were written
    // as they stand, and xmllint would then reject the page.
    ASSERT_TRUE(writer.WriteToFile("C:\\css\\a \"b\".css", file.string()));
    EXPECT_TRUE(XmlLint(file)) << test::ReadBytes(file.string() + ".lint");
  }
}

TEST(SiteMapPage, StyleSheetClassesAndPreviewFile) {
  SmallMenu m;
  SiteMapWriter writer(&m.root, m.settings, ItemsOnly);
  const std::string path = writer.WritePreviewFile("none");  // lower case: a path, not "None"
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path, SiteMapWriter::PreviewFolder() + "/SiteMap.htm");
  const std::string file = test::ReadBytes(path);
  // The preview file starts with the UTF-8 byte order mark and has no charset meta tag, whereas
  // the text from BuildPageText declares its charset in the meta tag of kHead.
  EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(file.find("<meta"), std::string::npos);
  EXPECT_NE(file.find("<title>Site Map</title>\r\n<link rel=\"stylesheet\" href=\"none\" />\r\n</head>"),
            std::string::npos);
  // With a style sheet set, list items carry a class: PopItemStyle when a visible list follows
  // below, ItemStyle otherwise. Without one, as in the test above, the class attribute is missing
  // altogether.
  EXPECT_NE(file.find("\r\n<li class = \"PopItemStyle\">Home &amp; &lt;Away&gt;"), std::string::npos);
  EXPECT_NE(file.find("\r\n<li class = \"ItemStyle\">One</li>"), std::string::npos);
  EXPECT_NE(file.find("\r\n<li class = \"ItemStyle\">B\r\n</li>"), std::string::npos);  // children all hidden

  MenuModel empty;
  // A menu without items gives no list at all, because XHTML does not allow an empty "<ul>".
  // "None" in this exact spelling means no style sheet, so nothing stands between head and body.
  EXPECT_EQ(SiteMapWriter(empty.root(), m.settings, ItemsWithLinks).BuildPageText("None"), kHead + kBodyStart + kEnd);
}

// Covers how prefix and link are joined and escaped. "docs/", "docs\" and "docs" all lead to
// "docs/p.htm", and an empty link stays empty instead of turning into the bare prefix.
TEST(SiteLinks, ItemAddressesAndLabels) {
  struct Case {
    const char* prefix;
    const char* link;
    // The expected value is already escaped for a double-quoted attribute: "&" and the double
    // quote are replaced, a single quote is kept.
    const char* href;
  } cases[] = {
      {"docs/", "p.htm", "docs/p.htm"},     {"docs\\", "p.htm", "docs/p.htm"},
      {"docs", "p.htm", "docs/p.htm"},      {"docs/", "/p.htm", "/p.htm"},
      {"docs/", "#top", "#top"},            {"docs/", "mailto:a@b.c", "mailto:a@b.c"},
      {"", "D:\\web\\p.htm", "file:///D|\\web\\p.htm"},
      {"", "a\"b'c.htm", "a&quot;b'c.htm"}, {"", "a'b\"c.htm", "a'b&quot;c.htm"},  // a quote never ends the value
      {"", "q.htm?a=1&b=2", "q.htm?a=1&amp;b=2"},
      {"docs/", "", ""},
  };
  test::TestAppContext app;
  for (const Case& c : cases) {
    GlobalSettings settings;
    settings.link_prefix.SetValue(c.prefix);
    MenuModel model;
    MenuNode* item = Add(model, model.root(), "x", c.link);
    EXPECT_EQ(MakeItemHref(*item, settings), c.href) << c.prefix << c.link;
  }
  EXPECT_TRUE(IsAbsoluteLink("C:\\x"));
  // Absolute is meant more widely than having a scheme: a bare query counts as well. A digit
  // before a colon is no drive letter or scheme, so "1:x" below is relative.
  EXPECT_TRUE(IsAbsoluteLink("?q"));
  EXPECT_FALSE(IsAbsoluteLink("page.htm"));
  EXPECT_FALSE(IsAbsoluteLink("1:x"));
  // An empty text gets a placeholder, so no label is blank. With 1 as the second argument, as in
  // the next check, markup in the text is passed through unescaped.
  EXPECT_EQ(EscapeItemText("", 0, "<br />"), "Unspecified");
  EXPECT_EQ(EscapeItemText("<b>x</b>", 1, "<br />"), "<b>x</b>");
}

// The block holds the same lists as the ItemsWithLinks page, but indented and with HTML break
// tags. Each menu level moves in by eight spaces: the outer "<ul>" stands at 8 and its items at
// 12, the inner one at 16 and its items at 20.
TEST(SearchEngineBlock, NestedListsWithIndents) {
  test::TestAppContext app;
  GlobalSettings settings;
  MenuModel model;
  Add(model, model.root(), "A", "a.htm");
  Add(model, model.root(), "B", "");
  EXPECT_EQ(BuildNoscriptBlock(model.root(), settings),
            "<noscript>\r\n        <ul>"
            "\r\n            <li><a title=\"a.htm\" href=\"a.htm\" target=\"_self\">A</a></li>"
            "\r\n            <li>B</li>\r\n        </ul>\r\n</noscript>");

  SmallMenu m;
  EXPECT_EQ(BuildNoscriptBlock(&m.root, m.settings),
            "<noscript>\r\n        <ul>"
            "\r\n            <li><a title=\"docs/a.htm\" href=\"docs/a.htm\" target=\"_self\">Home &amp; &lt;Away&gt;</a>"
            "\r\n                <ul>\r\n                    <li>One</li>"
            "\r\n                    <li><a title=\"/p.htm\" href=\"/p.htm\" target=\"_self\">Two<br>Lines</a></li>"
            "\r\n                </ul>\r\n            </li>"
            "\r\n            <li>B\r\n            </li>"
            "\r\n            <li><a title=\"file:///D|\\web\\p.htm\" href=\"file:///D|\\web\\p.htm\" target=\"_self\">"
            "Unspecified/over.gif</a></li>\r\n        </ul>\r\n</noscript>");
  // An empty menu still gives the noscript element, only without a list inside.
  MenuModel empty;
  EXPECT_EQ(BuildNoscriptBlock(empty.root(), settings), "<noscript>\r\n</noscript>");
}

// MakeAddress resolves a link against prefix and domain and returns an empty string when the
// result may not be listed. A match has to end at a path boundary: under the domain ".../sub",
// "/sub/p.htm" is taken but "/subway/p.htm" is not, although both begin with the same characters.
TEST(XmlSitemap, AbsoluteAddresses) {
  struct Case {
    const char* domain;
    const char* prefix;
    const char* link;
    // Percent-encoded where needed, but not yet escaped for XML: "é" becomes "%C3%A9" and a space
    // "%20", while "&" and quotes stay. XmlEscapeUrl, checked at the end, handles those.
    const char* address;
  } cases[] = {
      {"http://www.example.com", "", "p.htm", "http://www.example.com/p.htm"},
      {"http://www.example.com/sub", "", "p.htm", ""},  // put behind the host, outside the domain
      {"http://www.example.com/sub", "http://www.example.com/sub", "p.htm", "http://www.example.com/sub/p.htm"},
      {"http://www.example.com", "", "http://other.org/p.htm", ""},
      {"http://www.example.com", "", "http://other.org/?from=http://www.example.com/", ""},
      {"http://www.example.com", "", "http://www.example.com.other/p.htm", ""},
      {"http://www.example.com", "", "http://www.example.com/p.htm", "http://www.example.com/p.htm"},
      {"http://www.example.com", "", "http://www.example.com?x=1", "http://www.example.com?x=1"},
      {"http://www.example.com/sub", "", "/sub/p.htm", "http://www.example.com/sub/p.htm"},
      {"http://www.example.com/sub", "", "/subway/p.htm", ""},
      {"http://www.example.com", "", "mailto:a@b.c", ""},
      {"http://www.example.com", "", "#top", ""},
      {"http://www.example.com", "", "../a/../b.htm", "http://www.example.com/b.htm"},
      {"http://www.example.com", "site\\", "x\\.\\y.htm", "http://www.example.com/site/x/y.htm"},
      {"https://www.example.com", "", "q.htm?a=1&b=\"2\"", "https://www.example.com/q.htm?a=1&b=\"2\""},
      {"www.example.com", "", "p.htm", ""},
      {"http://www.example.com", "", "caf\xC3\xA9 menu.htm", "http://www.example.com/caf%C3%A9%20menu.htm"},
      {"http://www.example.com", "", "", ""},
      // Written without a scheme: the site's scheme, and an entry only inside the domain.
      {"https://www.example.com", "", "//www.example.com/own.htm", "https://www.example.com/own.htm"},
      {"https://www.example.com", "", "//cdn.example/x.htm", ""},
      {"https://www.example.com", "", "//www.example.com.other/x.htm", ""},
      {"https://www.example.com", "", "//cdn.example/https://www.example.com/x.htm", ""},
      {"https://www.example.com/sub", "", "//www.example.com/x.htm", ""},
      {"http://www.example.com", "", "\\\\cdn\\x.htm", ""},
  };
  test::TestAppContext app;
  // The root stays empty because the links are passed straight to MakeAddress and no menu is
  // walked.
  MenuNode root;
  for (const Case& c : cases) {
    GlobalSettings settings;
    settings.link_prefix.SetValue(c.prefix);
    XmlSitemapSettings values;
    values.domain = c.domain;
    XmlSitemapWriter writer(&root, settings, values, 1, 0);
    EXPECT_EQ(writer.MakeAddress(c.link), c.address) << c.domain << " " << c.prefix << " " << c.link;
  }
  EXPECT_EQ(XmlEscapeUrl("a&b'c\"d>e<"), "a&amp;b&apos;c&quot;d&gt;e&lt;");
  EXPECT_EQ(GetChangefreqName(6, kChangefreqNames), "never");
  // 6 is the last valid index; one past it gives an empty name instead of reading beyond the
  // table.
  EXPECT_EQ(GetChangefreqName(7, kChangefreqNames), "");
}

// Links the protocol cannot take are left out and counted; what is written is what the protocol's
// schema accepts.
TEST(XmlSitemap, LeftOutLinksAreCounted) {
  test::TestAppContext app;
  GlobalSettings settings;
  MenuModel model;
  MenuNode& root = *model.root();
  const std::string domain = "http://www.example.com";
  // The 5 stands for the slash after the domain and for ".htm". Domain, slash and name together
  // are then exactly kMaxLocLength characters, the longest address still accepted.
  const std::string atLimit = std::string(XmlSitemapWriter::kMaxLocLength - domain.size() - 5, 'a') + ".htm";
  Add(model, &root, "Page", "p.htm");
  // Names another host without a scheme, so it is left out and counted. The next link has the same
  // form but names the site's own host, so it takes the domain's scheme and is listed.
  Add(model, &root, "CDN", "//cdn.example/x.html");
  Add(model, &root, "Own", "//www.example.com/own.html");
  Add(model, &root, "At the limit", atLimit);
  Add(model, &root, "Too long", "b" + atLimit);
  // Dropping two letters and adding a space makes the raw address one character shorter than the
  // limit. The space grows to "%20", which brings it to one over, so the length has to be measured
  // after encoding.
  Add(model, &root, "Too long once escaped", atLimit.substr(2) + " ");
  XmlSitemapSettings values;
  values.domain = domain;
  XmlSitemapWriter writer(&root, settings, values, 1, 0);
  const fs::path file = test::FreshDir("sitemap-left-out") / "sitemap.xml";
  // Left-out links do not make the write fail; they show only in the counters, which are read
  // after it.
  ASSERT_EQ(writer.WriteSitemapFile(file.string()), XmlSitemapWriter::Result::Written);
  // "Page", "Own" and "At the limit"; the other three links are split between the two counters
  // below.
  EXPECT_EQ(writer.urlCount(), 3);
  EXPECT_EQ(writer.leftOutWithoutScheme(), 1);
  EXPECT_EQ(writer.leftOutTooLong(), 2);
  const std::string text = test::ReadBytes(file);
  EXPECT_NE(text.find("<loc>http://www.example.com/own.html</loc>"), std::string::npos);
  EXPECT_NE(text.find("<loc>" + domain + "/" + atLimit + "</loc>"), std::string::npos);
  EXPECT_EQ(text.find("cdn.example"), std::string::npos);
  EXPECT_TRUE(XmlLint(file, test::FixturePath("site/sitemap.xsd"))) << test::ReadBytes(file.string() + ".lint");
  // MakeAddress returns the same empty string for every refusal, so the reason comes back through
  // this optional pointer.
  XmlSitemapWriter::LeftOut why = XmlSitemapWriter::LeftOut::No;
  EXPECT_EQ(writer.MakeAddress("b" + atLimit, &why), "");
  EXPECT_EQ(why, XmlSitemapWriter::LeftOut::TooLong);
}

// Compares a complete sitemap with all optional fields on, then checks when the date is dropped
// and what happens above the address limit.
TEST(XmlSitemap, EntriesOrderOptionsAndLimits) {
  test::TestAppContext app;
  GlobalSettings settings;
  MenuModel model;
  MenuNode& root = *model.root();
  MenuNode* a = Add(model, &root, "A", "a.htm");
  Add(model, a, "A1", "a1.htm");
  Add(model, a, "A2", "a2.htm");
  MenuNode* b = Add(model, &root, "B", "b.htm", true);  // hidden: its visible child is still listed
  Add(model, b, "B1", "b1.htm");
  // Repeats the address of A on purpose: duplicates are neither merged nor dropped, and both
  // entries count.
  Add(model, &root, "C", "a.htm");
  XmlSitemapSettings values;
  values.domain = "http://www.example.com";
  values.includeLastmod = true;
  // Mode 2 takes the date from the three custom fields, and month and day are padded to two
  // digits: 2026, 3, 9 gives "2026-03-09".
  values.lastmodMode = 2;
  values.customYear = 2026;
  values.customMonth = 3;
  values.customDay = 9;
  values.includeChangefreq = true;
  values.changefreqIndex = 3;
  values.includePriority = true;
  values.priorityText = "0.7";
  // Passing 2 here lists children before their parent, so a1 and a2 come before a.
  XmlSitemapWriter writer(&root, settings, values, 2, 0);
  const std::string text = writer.BuildText();
  // Read after BuildText, which does the counting: a1, a2, a, b1 and a again make five. The hidden
  // B is missing.
  EXPECT_EQ(writer.urlCount(), 5);
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"
      "\r\n<!-- saved from url=(0014)about:internet \r\n This note won't be saved to xml file. -->"
      "\r\n<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\""
      "\r\nxmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      "\r\nxsi:schemaLocation=\"http://www.sitemaps.org/schemas/sitemap/0.9"
      "\r\nhttp://www.sitemaps.org/schemas/sitemap/0.9/sitemap.xsd\">";
  // Builds one expected entry. The optional fields are the same for every address, so just the end
  // of the address varies.
  auto entry = [](const char* loc) {
    return std::string("\r\n    <url>\r\n         <loc>http://www.example.com/") + loc +
           "</loc>\r\n         <lastmod>2026-03-09</lastmod>\r\n         <changefreq>weekly</changefreq>"
           "\r\n         <priority>0.7</priority>\r\n    </url>";
  };
  EXPECT_EQ(text, head + entry("a1.htm") + entry("a2.htm") + entry("a.htm") + entry("b1.htm") + entry("a.htm") +
                      "\r\n</urlset>");

  // A date the picker could not give, and the "<Default>" mode, write no lastmod.
  values.customYear = -1;
  EXPECT_EQ(XmlSitemapWriter(&root, settings, values, 1, 0).BuildText().find("lastmod"), std::string::npos);
  values.lastmodMode = 0;
  values.customYear = 2026;
  EXPECT_EQ(XmlSitemapWriter(&root, settings, values, 1, 0).BuildText().find("lastmod"), std::string::npos);

  // More addresses than one file may hold: nothing is written.
  MenuNode big;
  // Linked plainly: the editing rules (unique texts, shared sizes) need not run fifty thousand times.
  for (int i = 0; i <= XmlSitemapWriter::kMaxUrls; ++i) {
    // The loop includes kMaxUrls itself, so it makes one address more than the limit, the smallest
    // menu that must be refused.
    auto node = std::make_unique<MenuNode>(MenuNode::kItem);
    node->item->a.href.SetValue("p" + std::to_string(i) + ".htm");
    // The node is owned by `big` from here on, and the local pointer is empty after the move.
    big.AdoptChild(std::move(node));
  }
  const fs::path file = test::FreshDir("sitemap-limits") / "big.xml";
  XmlSitemapWriter bigWriter(&big, settings, values, 1, 0);
  EXPECT_EQ(bigWriter.WriteSitemapFile(file.string()), XmlSitemapWriter::Result::TooManyUrls);
  // The refusal must not leave a partial file behind.
  EXPECT_FALSE(fs::exists(file));
}

// The fixture site scanned into a menu gives the expected site map page and a sitemap that the
// protocol's schema accepts.
TEST(SiteOutputs, FixtureSiteMenuMatchesExpectedFiles) {
  test::TestAppContext app;
  // The test works on its own copy because it writes several files into the site folder, and
  // because the copy adds the folder links that lead back into the root and out of it.
  const fs::path site = test::CopyFixtureSite("outputs");
  NGTypeFilterMap filters;
  // The key has to be the same text as FileType below, which picks the filter by name. One string
  // may hold several masks, separated by semicolons.
  filters["HTML Files"].Include = {"*.htm;*.html;*.asp"};
  NGParameters p;
  p.StartFile = (site / "root" / "index.htm").string();
  p.SiteRoot = (site / "root").string();
  p.MaxLevel = 3;
  p.UseFileName = 1;
  p.FileType = "HTML Files";
  MenuModel model;
  MenuNode& root = *model.root();
  NGMenuBuilder builder;
  // Prepare hands over the parameters and the target model and so comes before Run. No listener is
  // needed here, since only the finished menu is examined.
  builder.Prepare(p, filters, &model, nullptr);
  builder.Run(p.StartFile);
  GlobalSettings settings;

  const std::string page = SiteMapWriter(&root, settings, ItemsWithLinks).BuildPageText("None");
  // OB_UPDATE_EXPECTED=1 rewrites the expected files (review the difference before committing).
  const bool update = std::getenv("OB_UPDATE_EXPECTED") != nullptr;
  // Done before the comparison, so a run that updates the files compares against what it has just
  // written.
  if (update) test::WriteBytes(test::FixturePath("site/expected/sitemap.htm"), page);
  EXPECT_EQ(page, test::ReadBytes(test::FixturePath("site/expected/sitemap.htm")));

  XmlSitemapSettings values;
  values.domain = "http://www.example.com/";
  values.includeLastmod = true;
  values.lastmodMode = 1;
  // Frequency and priority are switched on without choosing values, so the expected file also pins
  // their defaults.
  values.includeChangefreq = true;
  values.includePriority = true;
  const std::int64_t noon = 1767268800;  // 2026-01-01 12:00 UTC: the same date in every time zone
  const fs::path out = site / "sitemap.xml";
  // The time is passed in as a fixed value, so the expected file does not depend on the day the
  // test runs.
  XmlSitemapWriter writer(&root, settings, values, 1, noon);
  ASSERT_EQ(writer.WriteSitemapFile(out.string()), XmlSitemapWriter::Result::Written);
  // Copied from the file on disk and not from BuildText, so the expected file holds exactly the
  // bytes that WriteSitemapFile produces.
  if (update) test::WriteBytes(test::FixturePath("site/expected/sitemap.xml"), test::ReadBytes(out));
  EXPECT_EQ(test::ReadBytes(out), test::ReadBytes(test::FixturePath("site/expected/sitemap.xml")));
  EXPECT_TRUE(XmlLint(out, test::FixturePath("site/sitemap.xsd"))) << test::ReadBytes(out.string() + ".lint");

  // Saved in either encoding the file stays what the schema accepts.
  for (int encoding : {0, 1}) {
    const fs::path saved = site / ("saved" + std::to_string(encoding) + ".xml");
    // Saves the generated text through the general text writer, a different route from
    // WriteSitemapFile, so the XML declaration has to fit the bytes written in both encodings.
    ASSERT_TRUE(WriteTextFile(saved.string(), encoding, writer.BuildText()));
    EXPECT_TRUE(XmlLint(saved, test::FixturePath("site/sitemap.xsd"))) << encoding;
  }
}

}  // namespace
}  // namespace ob
