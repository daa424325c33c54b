/*
 * Drives Connect through its connection and disconnection calls against a test host, then reads
 * back the toolbar, the prompts and the windows that result. A test writes Pagelet.ini first,
 * because the connection call is what reads it and turns its sections into buttons. The installed
 * set decides which of those servers can be created. Settings stored on disk carry the bar's place
 * from one connection to the next, so SetUp removes them before each test.
 */
#include "addin/Connect.h"

#include "platform/RecordingPrompt.h"
#include "tests/addin/ScriptedServer.h"
#include "tests/addin/TestHost.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace ob::addin::test {
namespace {

// The Connect objects are locals of the tests, so they are destroyed before the fixture members
// they point to.
struct Connection : ::testing::Test {
  std::filesystem::path folder = ob::test::FreshDir("addin-connect");
  TestHost host;
  RecordingPrompt prompt;
  ScriptedServer server;
  ScriptedWindows windows;
  std::set<std::string> installed{"PageletServer.ZadezarUvid", "Arbor.Server"};

  std::unique_ptr<Connect> Make(const AddinEdition& edition = EditionEW2()) {
    auto connect = std::make_unique<Connect>(edition, folder.string() + "/", &windows);
    // An id outside the installed set gives an empty pointer, which stands for a server that can't
    // be created. All installed ids share the one scripted server.
    connect->context().createServer = [this](const std::string& id) {
      return installed.count(id) ? ServerPtr(&server) : ServerPtr();
    };
    connect->context().serverLibrary = [](const std::string& id) { return "/opt/servers/" + id + "/server.so"; };
    return connect;
  }

  void WriteIni(const std::string& text) { ob::test::WriteBytes(folder / "Pagelet.ini", text); }

  TestBar* Bar() {
    // Bars are counted from 1, hence the <= in the loop.
    for (std::size_t i = 1; i <= host.bars.Count(); ++i)
      if (host.bars.Item(i)->Name() == "Velmora Widgets") return static_cast<TestBar*>(host.bars.Item(i));
    return nullptr;
  }
  // Positions count from 1 as well. Bar() isn't tested for null here, so a test has to be sure
  // that the bar exists before it asks for a button.
  TestControl* Button(std::size_t position) { return static_cast<TestControl*>(Bar()->Control(position)); }

  void SetUp() override {
    std::filesystem::remove_all(AddinSettings(EditionEW2().settingsName).path());
    std::filesystem::remove_all(AddinSettings(EditionFP().settingsName).path());
  }
};

// The middle section names a server that isn't installed. It gets no button and uses up no number:
// the third section becomes button 2 with tag 1.
TEST_F(Connection, OneButtonPerCreatableServerThenAbout) {
  WriteIni("[PageletServer.ZadezarUvid]\r\nname=Menu\r\ndes=Drop-down menu\r\n"
           "[Missing.Server]\r\nname=Gone\r\n"
           "[Arbor.Server]\r\nname=Arbor\r\ndes=Tree\r\n");
  auto connect = Make();
  connect->AddinInstance_OnConnection(&host, 0);

  ASSERT_NE(Bar(), nullptr);
  ASSERT_EQ(Bar()->ControlCount(), 3u);
  EXPECT_EQ(Button(1)->caption, "Menu");
  EXPECT_EQ(Button(1)->tooltip, "Drop-down menu");
  EXPECT_EQ(Button(1)->tag, "0");
  EXPECT_EQ(Button(1)->style, kButtonIconAndCaption);
  EXPECT_EQ(Button(1)->iconFile, "/opt/servers/PageletServer.ZadezarUvid/server.so");
  EXPECT_EQ(Button(2)->caption, "Arbor");
  EXPECT_EQ(Button(2)->tag, "1");
  EXPECT_EQ(Button(3)->caption, "About");
  EXPECT_EQ(Button(3)->tag, "-1");
  EXPECT_EQ(Button(3)->faceId, 274);
  EXPECT_TRUE(Button(3)->beginGroup);
  EXPECT_EQ(connect->context().ServerProgIDs, (std::vector<std::string>{"PageletServer.ZadezarUvid", "Arbor.Server"}));
  // The library path up to and including its last slash.
  EXPECT_EQ(connect->context().ServerFolders[1], "/opt/servers/Arbor.Server/");
  // One per button, About included, while ServerProgIDs above holds just the two servers.
  EXPECT_EQ(connect->pagelets().size(), 3u);
  EXPECT_EQ(prompt.count(), 0u);

  // First start: visible and floating, the stored zeros handed over as they are.
  EXPECT_TRUE(Bar()->visible);
  EXPECT_EQ(Bar()->position, kBarFloating);
  EXPECT_EQ(Bar()->width, 0);

  // The About button's click reaches the About window through its handler.
  Button(3)->click();
  EXPECT_EQ(windows.abouts, 1);
}

TEST_F(Connection, NoServerNoBarAndAMissingFileIsReported) {
  WriteIni("[Missing.Server]\r\nname=Gone\r\n");
  auto connect = Make();
  connect->AddinInstance_OnConnection(&host, 0);
  // Even the About button doesn't keep a bar alive when no server could be created.
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_EQ(connect->widgetBar(), nullptr);

  std::filesystem::remove(folder / "Pagelet.ini");
  auto again = Make();
  again->AddinInstance_OnConnection(&host, 0);
  EXPECT_EQ(prompt.lastText(), "AddCommandBar: Failed to read from file: " + (folder / "Pagelet.ini").string() +
                                   ". Please reinstall Velmora Widgets Add-in.");

  // Pagelet.ini is still missing at this point, yet the last message has to be the one about the
  // toolbar.
  TestHost refusing;
  refusing.bars.refuseAdd = true;
  auto third = Make();
  third->AddinInstance_OnConnection(&refusing, 0);
  EXPECT_EQ(prompt.lastText(), "AddCommandBar: Failed to create ToolBar.");
}

TEST_F(Connection, BarLeftBehindIsReusedAndItsPlaceSurvivesARestart) {
  WriteIni("[PageletServer.ZadezarUvid]\r\nname=Menu\r\n");
  {
    auto connect = Make();
    connect->AddinInstance_OnConnection(&host, 0);
    TestBar* bar = Bar();
    bar->visible = false;
    bar->position = 1;
    bar->left = 40;
    bar->top = 7;
    bar->rowIndex = 2;
    // Disconnecting has to store the bar's place as well as delete the bar; the second connection
    // below depends on it.
    connect->AddinInstance_OnDisconnection(0);
    EXPECT_TRUE(bar->deleted);
  }
  // An earlier run's bar that was never deleted: emptied and filled again, not a second one.
  TestBar* stale = static_cast<TestBar*>(host.bars.Add("Velmora Widgets"));
  // This leftover makes reuse without emptying visible: the bar would end up with three controls
  // instead of Menu and About.
  static_cast<TestControl*>(stale->AddButton())->caption = "Old";
  auto connect = Make();
  connect->AddinInstance_OnConnection(&host, 0);
  EXPECT_EQ(Bar(), stale);
  EXPECT_EQ(host.bars.Count(), 1u);
  ASSERT_EQ(stale->ControlCount(), 2u);
  EXPECT_EQ(Button(1)->caption, "Menu");
  // None of these values is what a first start gives, so they can only have come from the stored
  // settings.
  EXPECT_FALSE(stale->visible);
  EXPECT_EQ(stale->position, 1);
  EXPECT_EQ(stale->left, 40);
  EXPECT_EQ(stale->top, 7);
  EXPECT_EQ(stale->rowIndex, 2);
  EXPECT_EQ(AddinSettings("VelmoraWidgetEW").Get("Bar", "Visible", ""), "False");
}

TEST_F(Connection, ExternalConnectionShowsTheHelperForm) {
  WriteIni("[PageletServer.ZadezarUvid]\r\nname=Menu\r\n");
  auto connect = Make();
  // The server is installed and listed, so the missing bar is due to the connection mode alone.
  connect->AddinInstance_OnConnection(&host, Connect::kExternalConnection);
  EXPECT_EQ(windows.forms, 1);
  EXPECT_EQ(Bar(), nullptr);
}

}  // namespace
}  // namespace ob::addin::test
