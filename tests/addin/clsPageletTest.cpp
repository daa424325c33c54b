#include "addin/clsPagelet.h"

#include "platform/RecordingPrompt.h"
#include "platform/StringTable.h"
#include "tests/addin/FakeServer.h"
#include "tests/addin/TestHost.h"

#include <gtest/gtest.h>

namespace ob::addin::test {
namespace {

const std::string kBegin = "<p><!-- Velmora Widgets Begin, Do not edit it -->\r\n";
const std::string kEnd = "<!-- Velmora Widgets End, Do not edit it --></p>\r\n";
const std::string kFile1 = "_pgtres\\1.5_PageletServer.ZadezarUvid.pgt";
const std::string kId1 = "velmora_widgets:_pgtres-1.5_PageletServer.ZadezarUvid.pgt";
const std::string kPage =
    "<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body>\r\n<p>Intro</p>\r\n</body>\r\n</html>\r\n";
const std::string kInclude = "<script type=\"text/javascript\" src=\"_pgtres/qvmenu.js\"></script>";

// The hidden link exactly as the designer writes it, so that a change there shows up here.
std::string DesignerLink() { return GetStringTable(StringTableName::Orbalune).Get(309); }

std::string PartFormLink(const std::string& phrase) {
  return "<a href=\"https://www.velmora.example/orbalune/\" style=\"display:none;visibility:hidden;\">" + phrase +
         " Powered by Velmora Orbalune</a>";
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The two segments of a menu: body code (credit link and menu script), then the runtime include.
FakeServer MenuServer(const std::string& call, const std::string& include = kInclude) {
  FakeServer server;
  server.segments = {{"cursor", DesignerLink() + "\r\n<script type=\"text/javascript\">" + call + "</script>"},
                     {"script", include}};
  return server;
}

struct Placement : ::testing::Test {
  TestHost host;
  clsPagelet handler{host};
  RecordingPrompt prompt;

  TestDocument& doc() { return host.document(); }
};

TEST_F(Placement, NewMenuGoesToTheCaretWithMarkersAndItsIncludeToTheHead) {
  host.openPage(kPage);
  doc().placeCaretAfter("<p>Intro</p>\r\n");
  FakeServer server = MenuServer("qvm_bm(1);");
  handler.InsertHTML(server, kFile1);

  EXPECT_EQ(doc().text(),
            "<html>\r\n<head>\r\n<title>T</title>\r\n\r\n" + kInclude + "</head>\r\n<body>\r\n<p>Intro</p>\r\n" + kBegin +
                DesignerLink() + "\r\n<script id=\"" + kId1 + "\" type=\"text/javascript\">qvm_bm(1);</script>" + kEnd +
                "</body>\r\n</html>\r\n");
  EXPECT_EQ(server.calls, (std::vector<std::string>{"GetHTMLSegmentNumber", "GetHTMLBody 0 0", "GetHTMLPosition 0",
                                                     "GetHTMLBody 1 0", "GetHTMLPosition 1"}));
  EXPECT_EQ(doc().undoLog(), (std::vector<std::string>{"open InsertWidget", "commit InsertWidget",
                                                       "open InsertWidget", "commit InsertWidget"}));
  EXPECT_EQ(prompt.count(), 0u);
  // One link only: the trimming leaves the body alone.
  EXPECT_EQ(doc().writes(), (std::vector<std::string>{"PasteHtmlAtSelection", "SetTagInnerHtml"}));
}

TEST_F(Placement, ReconfiguredMenuIsReplacedInPlaceKeepingOneCreditLink) {
  host.openPage(kPage);
  doc().placeCaretAfter("<p>Intro</p>\r\n");
  FakeServer first = MenuServer("qvm_bm(1);");
  handler.InsertHTML(first, kFile1);
  const std::string include2 = "<script type=\"text/javascript\" src=\"js/qvmenu.js\"></script>";
  FakeServer second = MenuServer("qvm_bm(2);", include2);
  handler.InsertHTML(second, kFile1);

  EXPECT_EQ(doc().text(),
            "<html>\r\n<head>\r\n<title>T</title>\r\n\r\n" + include2 + "</head>\r\n<body>\r\n<p>Intro</p>\r\n" + kBegin +
                DesignerLink() + "\r\n<script id=\"" + kId1 + "\" type=\"text/javascript\">qvm_bm(2);</script>" + kEnd +
                "</body>\r\n</html>\r\n");
  EXPECT_EQ(prompt.count(), 0u);
}

TEST_F(Placement, TwoMenusKeepTheirIdsAndShareOneIncludeAndOneLink) {
  host.openPage(kPage);
  doc().placeCaretAfter("<p>Intro</p>\r\n");
  FakeServer first = MenuServer("qvm_bm(1);");
  handler.InsertHTML(first, kFile1);
  FakeServer second = MenuServer("qvm_bm(2);");
  handler.InsertHTML(second, "_pgtres\\2.5_PageletServer.ZadezarUvid.pgt");

  const std::string& page = doc().text();
  EXPECT_EQ(Count(page, kId1), 1u);
  EXPECT_EQ(Count(page, "velmora_widgets:_pgtres-2.5_PageletServer.ZadezarUvid.pgt"), 1u);
  EXPECT_EQ(Count(page, "qvmenu.js"), 1u);
  EXPECT_EQ(Count(page, DesignerLink()), 1u);
  // The link left is the last one: the second menu's, right before its script.
  EXPECT_NE(page.find(DesignerLink() + "\r\n<script id=\"velmora_widgets:_pgtres-2.5"), std::string::npos);
  EXPECT_EQ(Count(page, kBegin), 2u);
}

TEST_F(Placement, IncludeHeldInTheBodyIsReplacedWhenTheHeadHasNone) {
  host.openPage("<html><head><title>T</title></head><body><p>x</p>"
                "<script type=\"text/javascript\" src=\"old/QVMENU.JS\"></script></body></html>");
  FakeServer server;
  server.segments = {{"script", kInclude}};
  handler.InsertHTML(server, kFile1);
  EXPECT_EQ(doc().text(), "<html><head><title>T</title></head><body><p>x</p>" + kInclude + "</body></html>");
}

TEST_F(Placement, CodeWithoutScriptReplacesTheSelectionWithoutMarkers) {
  host.openPage(kPage);
  doc().select("Intro");
  FakeServer server;
  server.segments = {{"cursor", "<div>Ticker</div>"}};
  handler.InsertHTML(server, "2.5_Glider.Server.vjc");
  EXPECT_EQ(doc().text(), "<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body>\r\n<p><div>Ticker</div></p>\r\n"
                          "</body>\r\n</html>\r\n");
}

TEST_F(Placement, WidgetMarkedByAnEarlierVersionIsFoundAndGetsTheNewId) {
  host.openPage("<html><head></head><body><p>" + kBegin + "<script id=\"Velmora Widgets:" + kFile1 +
                "\" type=\"text/javascript\">old();</script>" + kEnd +
                "</p><script id=\"VELMORA_WIDGETS:_pgtres-1.5_PageletServer.ZadezarUvid.pgt\">other();</script>"
                "</body></html>");
  FakeServer server;
  server.segments = {{"cursor", "<script type=\"text/javascript\">new();</script>"}};
  handler.InsertHTML(server, kFile1);
  // Ids compare with case: the upper-case id belongs to no widget of ours and stays.
  EXPECT_EQ(doc().text(), "<html><head></head><body><p>" + kBegin + "<script id=\"" + kId1 +
                              "\" type=\"text/javascript\">new();</script>" + kEnd +
                              "</p><script id=\"VELMORA_WIDGETS:_pgtres-1.5_PageletServer.ZadezarUvid.pgt\">other();"
                              "</script></body></html>");
}

TEST_F(Placement, PageWithoutHeadIsReportedAndItsLinksStillTrimmed) {
  const std::string link = DesignerLink();
  host.openPage("<body>\r\n" + link + "\r\n\r\n" + link + "\r\n<p>x</p></body>");
  FakeServer server;
  server.segments = {{"script", kInclude}};
  handler.InsertHTML(server, kFile1);
  ASSERT_EQ(prompt.count(), 1u);
  EXPECT_EQ(prompt.lastText(),
            "InsertHTML: Failed to retrieve the <HEAD></HEAD> part of current HTML file. Please check if the file "
            "format is correct.");
  EXPECT_EQ(prompt.calls()[0].type & MB_ICONMASK, MB_ICONERROR);
  EXPECT_EQ(doc().text(), "<body>\r\n" + link + "\r\n<p>x</p></body>");
  EXPECT_EQ(doc().undoLog(), (std::vector<std::string>{"open InsertWidget", "commit InsertWidget"}));
}

TEST_F(Placement, SegmentOfUnknownPlaceIsReportedAndTheNextStillPlaced) {
  host.openPage(kPage);
  doc().placeCaretAfter("<p>Intro</p>\r\n");
  FakeServer server;
  server.segments = {{"Cursor", "<i>a</i>"}, {"cursor", "<b>b</b>"}};
  handler.InsertHTML(server, kFile1);
  EXPECT_EQ(prompt.lastText(), "InsertHTML: HTML code to be inserted not found!");
  EXPECT_EQ(Count(doc().text(), "<i>a</i>"), 0u);
  EXPECT_EQ(Count(doc().text(), "<p>Intro</p>\r\n<b>b</b>"), 1u);
}

// A failing call ends the placing with one box; the open undo step is closed all the same and the
// segments after it are not placed.
TEST_F(Placement, FailureEndsThePlacingAndClosesTheUndoStep) {
  struct Case {
    std::string hostCall, serverCall, box;
  } cases[] = {
      {"SetTagInnerHtml", "", "InsertHTML: SetTagInnerHtml refused by the editor."},
      {"PasteHtmlAtSelection", "", "InsertHTML: PasteHtmlAtSelection refused by the editor."},
      {"", "GetHTMLBody 1", "InsertHTML: The widget's server failed in GetHTMLBody (0x80004005)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    prompt.clear();
    host.openPage(kPage);
    doc().placeCaretAfter("<p>Intro</p>\r\n");
    if (!c.hostCall.empty()) doc().failOn(c.hostCall);
    FakeServer server = MenuServer("qvm_bm(1);");
    server.failing = c.serverCall;
    handler.InsertHTML(server, kFile1);
    ASSERT_EQ(prompt.count(), 1u);
    EXPECT_EQ(prompt.lastText(), c.box);
    EXPECT_EQ(doc().text().find("qvmenu.js"), std::string::npos);
    const auto& log = doc().undoLog();
    EXPECT_EQ(log.size() % 2, 0u);
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].rfind(i % 2 ? "commit" : "open", 0), 0u);
  }
}

TEST_F(Placement, NoOpenPageIsReported) {
  FakeServer server = MenuServer("qvm_bm(1);");
  handler.InsertHTML(server, kFile1);
  EXPECT_EQ(prompt.lastText(), "InsertHTML: No page is open in the editor.");
}

TEST(LookupHeaderScript, FindsTheFirstIncludeOfTheWidgetTypesRuntime) {
  struct Case {
    WidgetType type;
    std::string text, found;
  } cases[] = {
      {kDropDownMenu, "<title>x</title><script src=\"qvm31.js\"></script><script type=\"a\" src=\"js/QVMENU.JS\"></script>",
       "<script type=\"a\" src=\"js/QVMENU.JS\"></script>"},
      {kDropDownMenu, "<SCRIPT ID=\"velmora_orbalune\">var a;</SCRIPT><script src=\"qvmenu.js\"></script>",
       "<SCRIPT ID=\"velmora_orbalune\">var a;</SCRIPT>"},
      {kDropDownMenu, "<script>// qvmenu.js comes later</script>", ""},
      {kDropDownMenu, "<script src=\"qvmenu.js\">", ""},
      {kDropDownMenu, "<script src=\"qvlib.js\"></script>", ""},
      {kArbor, "<script src=\"qvmenu.js\"></script><script src=\"qvlib.js\"></script>", "<script src=\"qvlib.js\"></script>"},
      {kGlider, "<script language=\"javascript\" src=\"qvscode.js\"></script>",
       "<script language=\"javascript\" src=\"qvscode.js\"></script>"},
      {kGlider, "<script id=\"velmora_glider\"></script>", "<script id=\"velmora_glider\"></script>"},
  };
  TestHost host;
  clsPagelet handler(host);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    handler.m_nWidgetType = c.type;
    EXPECT_EQ(handler.LookupHeaderScript(c.text), c.found);
  }
}

TEST(TrimCreditLinks, KeepsOnlyTheLastLinkOfTheWidgetsType) {
  struct Case {
    WidgetType type;
    std::string link;
  } cases[] = {
      {kDropDownMenu, DesignerLink()},
      {kDropDownMenu, PartFormLink("Javascript DHTML Drop Down Menu")},
      {kArbor, PartFormLink("JavaScript  DHTML\tTree Menu")},
      {kGlider, PartFormLink("Javascript DHTML Image Web Scroller")},
  };
  TestHost host;
  clsPagelet handler(host);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    handler.m_nWidgetType = c.type;
    std::string three = "<p>a</p>" + c.link + "\r\n\r\n<p>b</p>" + c.link + "<p>c</p>" + c.link + "\r\n";
    EXPECT_EQ(handler.TrimCreditLinks(three), "<p>a</p><p>b</p><p>c</p>" + c.link + "\r\n");
    EXPECT_EQ(handler.TrimCreditLinks("<p>a</p>" + c.link), "<p>a</p>" + c.link);
  }
  // Links of another widget type are left alone.
  handler.m_nWidgetType = kDropDownMenu;
  const std::string glider = PartFormLink("Javascript DHTML Image Web Scroller");
  EXPECT_EQ(handler.TrimCreditLinks(glider + glider), glider + glider);
}

}  // namespace
}  // namespace ob::addin::test
