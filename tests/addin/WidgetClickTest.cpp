#include "addin/AddinContext.h"
#include "addin/clsPagelet.h"

#include "platform/RecordingPrompt.h"
#include "tests/addin/ScriptedServer.h"
#include "tests/addin/TestHost.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ob::addin::test {
namespace {

namespace fs = std::filesystem;

const std::string kProgId = "PageletServer.ZadezarUvid";
const std::string kPage =
    "<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body>\r\n<p>Intro</p>\r\n</body>\r\n</html>\r\n";
constexpr double kNow = 39817.6342476852;
const std::string kRelative = "_pgtres\\39817.6342476852_PageletServer.ZadezarUvid.pgt";

struct Click : ::testing::Test {
  fs::path site = ob::test::FreshDir("addin click/site");
  TestHost host;
  RecordingPrompt prompt;
  ScriptedServer server;
  ScriptedWindows windows;
  AddinContext context{EditionEW2()};
  clsPagelet handler{host, &context};
  TestControl button;

  std::string folder() const { return site.string() + "/"; }

  void SetUp() override {
    context.windows = &windows;
    context.ServerProgIDs = {kProgId};
    context.ServerFolders = {"/opt/server/"};
    context.createServer = [this](const std::string& id) { return id == kProgId ? ServerPtr(&server) : ServerPtr(); };
    context.now = [] { return kNow; };
    context.settings.Set("Main", "Show Prompt After Insert", "1");
    host.openPage(kPage);
    // The address as a browser writes it: a blank in the folder name is percent-encoded.
    const std::string address = "file://" + ob::test::FreshDir("addin click/site").string();
    host.page->address = address.substr(0, address.find("addin click")) + "addin%20click/site/page.htm";
    host.document().setLocation(host.page->address);
    host.document().placeCaretAfter("<p>Intro</p>\r\n");
    button.caption = "Menu";
    button.tag = "0";
    server.segments = {{"cursor", "<script type=\"text/javascript\">qvm_bm(1);</script>"},
                       {"script", "<script type=\"text/javascript\" src=\"_pgtres/qvmenu.js\"></script>"}};
  }
};

TEST_F(Click, NewWidgetIsDescribedConfiguredSavedAndPlaced) {
  handler.cbButton_Click(button);

  const std::string saved = folder() + "_pgtres/39817.6342476852_PageletServer.ZadezarUvid.pgt";
  EXPECT_EQ(server.calls, (std::vector<std::string>{
                              "SetShowNewDlg True", "PreviewPath = _pgtres/", "Title = FP39817.6342476852",
                              "ProgID = " + kProgId, server.calls[4], "Description = ",
                              "TargetHTMLFile = " + folder(), "SetSavePath " + saved, "Config",
                              "WriteConfigFileEx " + saved + " False", "GetHTMLSegmentNumber", "GetHTMLBody 0 0",
                              "GetHTMLPosition 0", "GetHTMLBody 1 0", "GetHTMLPosition 1"}));
  EXPECT_EQ(server.calls[4].rfind("LastUpdateTime = ", 0), 0u);
  EXPECT_TRUE(fs::is_directory(site / "_pgtres"));
  EXPECT_NE(host.document().text().find("id=\"velmora_widgets:_pgtres-39817.6342476852_PageletServer.ZadezarUvid.pgt\""),
            std::string::npos);
  EXPECT_NE(host.document().text().find("src=\"_pgtres/qvmenu.js\"></script></head>"), std::string::npos);
  EXPECT_EQ(windows.tips, 1);

  // With the tip switched off, the next insertion shows none.
  context.settings.Set("Main", "Show Prompt After Insert", "0");
  handler.cbButton_Click(button);
  EXPECT_EQ(windows.tips, 1);
}

TEST_F(Click, CancelledDesignerOrFailedSaveLeavesThePageAlone) {
  server.configAnswer = false;
  handler.cbButton_Click(button);
  EXPECT_EQ(host.document().text(), kPage);
  EXPECT_TRUE(server.callsOf("WriteConfigFileEx").empty());
  EXPECT_EQ(prompt.count(), 0u);

  server.configAnswer = true;
  server.writeAnswer = false;
  handler.cbButton_Click(button);
  EXPECT_EQ(host.document().text(), kPage);
  EXPECT_EQ(prompt.lastText(), "InsertWidget: Failed to save the relevant resource files of this widget.");
  EXPECT_EQ(windows.tips, 0);
}

TEST_F(Click, SelectedWidgetIsReconfiguredInPlace) {
  const std::string file = folder() + "_pgtres/123.5_PageletServer.ZadezarUvid.pgt";
  const std::string id = "velmora_widgets:_pgtres-123.5_PageletServer.ZadezarUvid.pgt";
  server.files[file] = {kProgId, "Main menu"};
  const std::string address = host.page->address;
  host.openPage("<html>\r\n<head>\r\n</head>\r\n<body>\r\n<p><!-- Velmora Widgets Begin, Do not edit it -->\r\n"
                "<script id=\"" + id + "\" type=\"text/javascript\">old();</script>"
                "<!-- Velmora Widgets End, Do not edit it --></p>\r\n</body>\r\n</html>\r\n");
  host.page->address = address;
  host.document().setLocation(address);
  // Clicking the widget's marker selects it; an earlier version's id names the same file.
  host.document().select("old();");
  host.document().setActiveElementId("Velmora Widgets:_pgtres\\123.5_PageletServer.ZadezarUvid.pgt");
  handler.cbButton_Click(button);

  EXPECT_EQ(server.callsOf("ReadConfigFile"), (std::vector<std::string>{"ReadConfigFile " + file}));
  EXPECT_EQ(server.properties["TargetHTMLFile"], folder() + "page.htm");
  EXPECT_EQ(server.callsOf("SetShowNewDlg"), (std::vector<std::string>{"SetShowNewDlg False"}));
  EXPECT_EQ(server.callsOf("WriteConfigFile "), (std::vector<std::string>{"WriteConfigFile " + file}));
  const std::string& text = host.document().text();
  EXPECT_EQ(text.find("old();"), std::string::npos);
  EXPECT_NE(text.find("qvm_bm(1);"), std::string::npos);
  EXPECT_EQ(text.find(id), text.rfind(id));
  EXPECT_EQ(windows.tips, 0);

  // A widget of another server is refused with the file warning.
  server.calls.clear();
  server.files[file] = {"Other.Server", "Scroller"};
  host.document().select("qvm_bm(1);");
  host.document().setActiveElementId(id);
  handler.cbButton_Click(button);
  EXPECT_EQ(prompt.lastText(),
            "Failed to read from configuration file (*.pgt /*.stm /*.vjc).\r\nThe file is missing or corrupt.");
  EXPECT_TRUE(server.callsOf("Config").empty());
}

TEST_F(Click, PageChecksComeFirst) {
  struct Case {
    std::string address;
    int viewMode;
    int answer;
    std::string message;
    bool proceeds;
  } cases[] = {
      {"unsaved://1", 1, IDOK, "Please save this file before using Velmora Widgets.", false},
      {"", 2, IDNO, "Please switch to 'Normal' view before using Velmora Widgets.\r\nSwitch to 'Normal' view now?", false},
      {"", 2, IDYES, "Please switch to 'Normal' view before using Velmora Widgets.\r\nSwitch to 'Normal' view now?", true},
  };
  const std::string saved = host.page->address;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " " + std::to_string(c.answer));
    host.page->address = c.address.empty() ? saved : c.address;
    host.page->viewMode = c.viewMode;
    prompt.script({c.answer});
    EXPECT_EQ(handler.IsInsertable(), c.proceeds);
    EXPECT_EQ(prompt.lastText(), c.message);
    if (c.proceeds) {
      EXPECT_EQ(host.page->viewMode, 1);
    }
  }

  // A page served from a web server is not a file the add-in can write beside.
  host.document().setLocation("http://example.test/page.htm");
  EXPECT_EQ(GetCurrentFileFullPath(host), "");
  EXPECT_NE(prompt.lastText().find("http://example.test/page.htm"), std::string::npos);
}

TEST_F(Click, OlderServerGoesThroughTheNewWidgetDialog) {
  server.hasNewDialogMember = false;
  button.caption = "Arbor";
  const std::string chosen = "/opt/server/templates/base/blue.stm";
  server.files[chosen] = {kProgId, "Blue"};
  windows.newWidgetChoice = chosen;
  handler.cbButton_Click(button);

  EXPECT_EQ(windows.lastRequest.sPageletPath, "/opt/server/templates/base/");
  EXPECT_TRUE(windows.lastRequest.bArbor);
  EXPECT_EQ(windows.lastRequest.sHTMLFilePath, folder());
  EXPECT_EQ(server.callsOf("ReadConfigFile"), (std::vector<std::string>{"ReadConfigFile " + chosen}));
  EXPECT_TRUE(server.callsOf("SetSavePath").empty());
  EXPECT_EQ(server.callsOf("WriteConfigFileEx"),
            (std::vector<std::string>{"WriteConfigFileEx " + folder() +
                                      "_pgtres/39817.6342476852_PageletServer.ZadezarUvid.stm False"}));

  // Cancelling the dialog ends the click without a call to the designer.
  server.calls.clear();
  windows.newWidgetOk = false;
  handler.cbButton_Click(button);
  EXPECT_TRUE(server.callsOf("Config").empty());
}

TEST_F(Click, ScrollerFileLiesInThePageFolderWithoutSupportFolder) {
  button.caption = "Glider";
  handler.cbButton_Click(button);
  EXPECT_FALSE(fs::exists(site / "_pgtres"));
  EXPECT_TRUE(server.callsOf("PreviewPath").empty());
  EXPECT_EQ(server.callsOf("WriteConfigFileEx"),
            (std::vector<std::string>{"WriteConfigFileEx " + folder() + "39817.6342476852_PageletServer.ZadezarUvid.vjc False"}));
}

}  // namespace
}  // namespace ob::addin::test
