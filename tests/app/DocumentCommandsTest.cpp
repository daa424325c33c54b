#include "app/COrbaluneDoc.h"
#include "app/FastPublishJs.h"
#include "app/LoadStringFormat.h"
#include "app/Options.h"
#include "app/ProductInfo.h"
#include "app/QtHttpFetcher.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CDlgReport.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DocumentCommands.h"
#include "app/ui/UpdateCheckWindows.h"
#include "app/ui/WorkspaceCommands.h"
#include "controls/DesktopServices.h"
#include "controls/ui/StaticControls.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "script/ScriptGenerator.h"
#include "script/SizeReport.h"
#include "tests/app/DesignerDriver.h"
#include "tests/app/WindowWaiter.h"
#include "tests/app_update/LoopbackHttpServer.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(DocumentServices, LoadStringFormatFillsTheStringsFormat) {
  std::string out = "old";
  // The argument itself contains "%s". It must appear unchanged in the result, so inserted text is
  // not treated as a format again.
  LoadStringFormat(out, 51004, "a%sb.htm");
  EXPECT_EQ(out, "Failed to open 'a%sb.htm'. The file does not exist, or its format is invalid.");
  // An unknown string id empties the output; the text from the previous call must not survive.
  LoadStringFormat(out, 1);  // no such string
  EXPECT_EQ(out, "");
}

class FastPublishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests start with publishing switched on and a target inside a fresh folder; image and
    // script folders are set only by the tests that need them.
    menu.GetGlobalSettings()->fast_js_enable.Set(true);
    menu.GetGlobalSettings()->fast_js_path.SetPath((dir / "menu.js").string());
  }
  test::TestAppContext context;
  std::filesystem::path dir = test::FreshDir("fast-js");
  MenuPagelet menu;
};

TEST_F(FastPublishTest, AsksWritesInItsEncodingAndReports) {
  GlobalSettings& g = *menu.GetGlobalSettings();
  RecordingPrompt prompt;
  prompt.script({IDNO});
  // The second argument is the quiet flag: false asks before writing and reports success at the
  // end.
  EXPECT_FALSE(FastPublishJs(menu, false));
  EXPECT_FALSE(std::filesystem::exists(dir / "menu.js")) << "No ends the command";
  EXPECT_EQ(prompt.lastText(), "Fast create a js include file, continue? \r\n\r\n  Created file path:  " +
                                   (dir / "menu.js").string() + "\r\n  Encode:     Default");

  g.fast_js_type.Set(1);
  g.fast_js_img_path.SetPath((dir / "img").string());
  g.fast_js_script_path.SetPath((dir / "js").string());
  std::filesystem::create_directories(dir / "img");
  std::filesystem::create_directories(dir / "js");
  prompt.clear();
  prompt.script({IDYES});
  EXPECT_TRUE(FastPublishJs(menu, false));
  // Two prompts are expected: the question at index 0, which lists encoding and folders, and then
  // the success message.
  ASSERT_EQ(prompt.count(), 2u);
  EXPECT_NE(prompt.calls()[0].text.find("Encode:     UTF-8\r\n  JavaScript folder:  " + (dir / "js").string() +
                                        "\r\n  Image folder:  " + (dir / "img").string()),
            std::string::npos);
  EXPECT_EQ(prompt.lastText(), "Fast Publish JS was finished successfully.");
  EXPECT_EQ(test::ReadBytes(dir / "menu.js").rfind("\xEF\xBB\xBF", 0), 0u) << "UTF-8 with a byte-order mark";
  EXPECT_TRUE(std::filesystem::exists(dir / "img" / "blank.gif"));
  EXPECT_FALSE(std::filesystem::is_empty(dir / "js"));
}

// "Default" means what it means to Publish JS and to the script element that loads the file: UTF-8,
// so that a text beyond ASCII reads the same on the page; "UTF-8" puts a byte-order mark first.
TEST_F(FastPublishTest, WritesTheBytesPublishJsWritesInEitherEncoding) {
  RecordingPrompt prompt;
  // The two bytes C3 AB are one letter in UTF-8, so the test notices a conversion to another
  // encoding.
  menu.GetRootNode()->popup->nodes[0]->item->a.text.SetValue("W\xC3\xABlcome");
  for (const int type : {0, 1}) {
    menu.GetGlobalSettings()->fast_js_type.Set(type);
    ASSERT_TRUE(FastPublishJs(menu, true));
    const std::string bytes = test::ReadBytes(dir / "menu.js");
    // Type 0 must give exactly the generator's bytes, and type 1 the same bytes after the three of
    // the byte-order mark.
    EXPECT_EQ(bytes, std::string(type == 1 ? "\xEF\xBB\xBF" : "") + GenerateScript(menu, kPublishedPage)) << type;
    EXPECT_NE(bytes.find("W\xC3\xABlcome"), std::string::npos) << type;
  }
}

TEST_F(FastPublishTest, QuietRunsNeitherAskNorTellButFailuresAreReported) {
  GlobalSettings& g = *menu.GetGlobalSettings();
  RecordingPrompt prompt;
  EXPECT_TRUE(FastPublishJs(menu, true));
  EXPECT_EQ(prompt.count(), 0u);
  // Searching backwards from position 0 can match only at the very start, so npos means that the
  // file does not begin with a byte-order mark.
  EXPECT_EQ(test::ReadBytes(dir / "menu.js").rfind("\xEF\xBB\xBF", 0), std::string::npos) << "default encoding";

  // An image folder alone: the scripts are not copied into an empty folder name.
  g.fast_js_img_path.SetPath((dir / "pictures").string());
  std::filesystem::create_directories(dir / "pictures");
  EXPECT_TRUE(FastPublishJs(menu, true));
  EXPECT_EQ(prompt.count(), 0u);

  // A copy that fails is told, quiet or not.
  g.fast_js_img_path.SetPath((dir / "menu.js" / "folder").string());  // below a file: never a folder
  EXPECT_FALSE(FastPublishJs(menu, true));
  EXPECT_EQ(prompt.lastText(), "Failed to publish fast js.");

  g.fast_js_path.SetPath((dir / "no" / "such" / "menu.js").string());
  // The message expected next is the same as the last one, so the record is cleared to prove that
  // this run reported its own failure.
  prompt.clear();
  EXPECT_FALSE(FastPublishJs(menu, true));
  EXPECT_EQ(prompt.lastText(), "Failed to publish fast js.");
}

TEST(DocumentCommands, ReportAboutAndFastPublishFromTheFrame) {
  const auto dir = test::FreshDir("doc-commands");
  RecordingPrompt prompt;
  // Any prompt without a scripted answer gets No, so an unexpected question cannot stop the run.
  prompt.setFallback(IDNO);
  test::RecordingDesktop desktop;
  // With the section gone, the later check for "Browser" shows that closing the report wrote it
  // and that it was not left from before.
  Profile::Get().DeleteSection("Report");
  test::DesignerDriver driver;
  // The first argument selects the stand-alone mode, with the file as command line. The quotes
  // keep a path with spaces together as one argument.
  driver.Run(1, nullptr, "\"" + test::FixturePath("pgt/menu.pgt").string() + "\"", [&](CMainFrame& frame) {
    MenuPagelet& menu = *frame.document().menu();
    // Must be set up before runCommand below, which does not return until this handler accepts the
    // dialog.
    test::WhenShown<CDlgReport>([&](CDlgReport& report) {
      const auto texts = ComputeSizeReport(menu).FieldTexts();
      for (int i = 0; i < 9; ++i) EXPECT_EQ(report.fieldText(i).toStdString(), texts[i]) << "field " << i;
      EXPECT_TRUE(report.fieldText(0).endsWith(" KB"));
      EXPECT_TRUE(report.fieldText(4).endsWith(" Seconds"));
      EXPECT_TRUE(test::DesignerDriver::Screenshot(report, "report"));
      report.accept();
    });
    ASSERT_TRUE(frame.runCommand(cmd::kReport));
    EXPECT_TRUE(Profile::Get().Has("Report", "Browser")) << "Close keeps the browser choice";

    test::WhenShown<CAboutDlg>([&](CAboutDlg& about) {
      const int dpi = about.titleLabel()->logicalDpiY();
      // A point is 1/72 inch, so 12 points at 96 dpi are 16 pixels. The tolerance of one pixel
      // covers rounding.
      EXPECT_NEAR(about.titleLabel()->font().pixelSize(), 12 * dpi / 72.0, 1.0) << "12 points";
      EXPECT_TRUE(about.titleLabel()->font().bold());
      EXPECT_TRUE(about.titleLabel()->text().startsWith("Velmora Orbalune"));
      // Clicks close to the left edge, where the link's text begins, and not in the middle of a
      // label that may be wider than its text.
      QTest::mouseClick(about.webLink(), Qt::LeftButton, {}, QPoint(4, about.webLink()->height() / 2));
      QTest::mouseClick(about.supportLink(), Qt::LeftButton, {}, QPoint(4, about.supportLink()->height() / 2));
      EXPECT_TRUE(test::DesignerDriver::Screenshot(about, "about"));
      about.accept();
    });
    ASSERT_TRUE(frame.runCommand(cmd::kAbout));
    // The addresses must arrive in the order of the clicks, the web page first and then support.
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{AboutWebAddress(), AboutSupportAddress()}));
    EXPECT_EQ(AboutSupportAddress().rfind("mailto:", 0), 0u);

    // The product information beside the library names no update server: the check is off.
    prompt.clear();
    // The command still counts as run when checking is off: it explains why and leaves no check
    // window behind.
    ASSERT_TRUE(frame.runCommand(cmd::kCheckForUpdates));
    EXPECT_EQ(prompt.lastText(),
              "Checking for updates is turned off: no update server address is set in the product information file.");
    EXPECT_EQ(RunningUpdateCheckWindow(), nullptr);

    // Fast Publish JS is there only while the menu has it switched on.
    EXPECT_FALSE(frame.isCommandEnabled(cmd::kFastPublishJs));
    GlobalSettings& g = *menu.GetGlobalSettings();
    g.fast_js_enable.Set(true);
    g.fast_js_path.SetPath((dir / "fast.js").string());
    // The command's state follows the menu's settings at once, without reloading the document.
    EXPECT_TRUE(frame.isCommandEnabled(cmd::kFastPublishJs));
    // With the tip switched off, the frame's command publishes without the question and the
    // success message, so no prompt is counted. The option is global and is put back below.
    GetOptionsGeneral().noShowFastTip = 1;
    prompt.clear();
    ASSERT_TRUE(frame.runCommand(cmd::kFastPublishJs));
    EXPECT_EQ(prompt.count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir / "fast.js"));
    GetOptionsGeneral().noShowFastTip = 0;
    g.fast_js_enable.Set(false);
    // Closing the window ends the modal loop, and with it the driver's Run.
    frame.close();
  });
}

// Builds a successful update reply: a byte-order mark, error code 0, the given version and build,
// and the address that accepting the offer must open.
std::string Reply(const std::string& version, const std::string& build) {
  return "\xEF\xBB\xBF<update><error>0</error><id>OB-9</id><version>" + version + "</version><build>" + build +
         "</build><url>http://127.0.0.1/get</url></update>";
}

struct UpdateWindowsTest : ::testing::Test {
  // The installed product is version 9.60, build 1200; each reply in these tests is compared with
  // it.
  ProductIdentity Identity(const std::string& server) {
    ProductIdentity id;
    id.title = "Velmora Orbalune";
    id.productId = "OB-9";
    id.templateId = "T1";
    id.version = "9.60";
    id.build = "1200";
    id.languageId = "en";
    id.updateServer = server;
    return id;
  }
  std::filesystem::path dir = test::FreshDir("update-windows");
  // A profile in a file of its own keeps the check's stored settings away from the shared profile.
  Profile profile{(dir / "profile.ini").string()};
  // The clock handed to ProductInfo reads this field, so a test can let days pass by adding
  // seconds.
  std::int64_t now = 1700000000;
  test::LoopbackHttpServer server;
};

TEST_F(UpdateWindowsTest, ManualCheckShowsItsWindowAndTellsTheOutcome) {
  ProductInfo info(Identity(server.base()), "machine", std::make_shared<QtHttpFetcher>(5000), profile,
                   [this] { return now; });
  RecordingPrompt prompt;
  test::RecordingDesktop desktop;
  // The reply names the installed version and build, so nothing newer is offered. It is held back
  // so that the progress window can be seen and pictured first.
  server.Reply(200, Reply("9.60", "1200"), 300);
  StartUpdateCheck(info, false);
  ASSERT_NE(RunningUpdateCheckWindow(), nullptr);
  EXPECT_TRUE(RunningUpdateCheckWindow()->isVisible());
  EXPECT_TRUE(test::DesignerDriver::Screenshot(*RunningUpdateCheckWindow(), "update-progress"));
  // Waits for both conditions: the outcome has been told and the check's window is gone.
  ASSERT_TRUE(test::WaitFor([&] { return prompt.count() > 0 && !RunningUpdateCheckWindow(); }));
  EXPECT_EQ(prompt.lastText(),
            "You are using the most recent version of Velmora Orbalune. There is no new version available at this time.");

  // A newer build is offered; Yes opens the reply's address.
  prompt.clear();
  prompt.script({IDYES});
  // The version is unchanged, so the build alone, 1300 against 1200, makes this reply newer.
  server.Reply(200, Reply("9.60", "1300"));
  StartUpdateCheck(info, false);
  ASSERT_TRUE(test::WaitFor([&] { return prompt.count() > 0 && !RunningUpdateCheckWindow(); }));
  EXPECT_EQ(prompt.lastText().rfind("There is a new version of Velmora Orbalune available.", 0), 0u);
  EXPECT_EQ(desktop.opened, std::vector<std::string>{"http://127.0.0.1/get"});
}

TEST_F(UpdateWindowsTest, AutomaticCheckRunsUnseenUntilAskedForAndCanBeCancelled) {
  ProductInfo info(Identity(server.base()), "machine", std::make_shared<QtHttpFetcher>(5000), profile,
                   [this] { return now; });
  RecordingPrompt prompt;
  server.Reply(404, "", 600);
  StartUpdateCheck(info, true);
  ASSERT_NE(RunningUpdateCheckWindow(), nullptr);
  EXPECT_FALSE(RunningUpdateCheckWindow()->isVisible()) << "an automatic check runs unseen";
  // The second request starts no second check. It takes over the running one, shows its window,
  // and makes it report like a manual check.
  StartUpdateCheck(info, false);
  EXPECT_TRUE(RunningUpdateCheckWindow()->isVisible()) << "the manual request shows the running check";
  ASSERT_TRUE(test::WaitFor([&] { return !RunningUpdateCheckWindow(); }));
  EXPECT_EQ(prompt.lastText().rfind("A connection to the update server could not be established", 0), 0u)
      << "the check is manual now, so its failure is told";

  // An automatic check that fails tells nothing; one still running at the end is stopped silently.
  prompt.clear();
  // Moves the clock 30 days, or 2,592,000 seconds, so that the next automatic check is due again.
  now += 30 * 86400;
  StartUpdateCheck(info, true);
  ASSERT_TRUE(test::WaitFor([&] { return !RunningUpdateCheckWindow(); }));
  EXPECT_EQ(prompt.count(), 0u);
  now += 30 * 86400;
  // This reply would offer a newer version, but it is held back long enough for the cancel to come
  // first. No prompt may appear, and the window must be gone as soon as CancelUpdateCheck returns.
  server.Reply(200, Reply("9.70", "1"), 2000);
  StartUpdateCheck(info, true);
  ASSERT_NE(RunningUpdateCheckWindow(), nullptr);
  CancelUpdateCheck(info);
  EXPECT_FALSE(info.running());
  EXPECT_EQ(RunningUpdateCheckWindow(), nullptr);
  EXPECT_EQ(prompt.count(), 0u);
}

TEST_F(UpdateWindowsTest, SettingsDialogShowsAndStoresTheInterval) {
  SetCheckInterval(profile, 0);
  CDlgCheckForUpdatesSettings dialog(profile);
  dialog.show();
  EXPECT_EQ(dialog.intervalEdit()->text(), "1") << "a stored 0 reads as one day";
  EXPECT_TRUE(dialog.autoBox()->isChecked());
  // Clicks on the box at the left edge of the control. The first click turns automatic checks off
  // and disables the interval; the second turns both on again.
  QTest::mouseClick(dialog.autoBox(), Qt::LeftButton, {}, QPoint(8, dialog.autoBox()->height() / 2));
  EXPECT_FALSE(dialog.intervalEdit()->isEnabled());
  QTest::mouseClick(dialog.autoBox(), Qt::LeftButton, {}, QPoint(8, dialog.autoBox()->height() / 2));
  // Selects the shown "1" so that typing replaces it; otherwise the new digits would be added to
  // the old one.
  dialog.intervalEdit()->selectAll();
  QTest::keyClicks(dialog.intervalEdit(), "99");
  EXPECT_TRUE(test::DesignerDriver::Screenshot(dialog, "update-settings"));
  dialog.accept();
  EXPECT_EQ(GetCheckInterval(profile), 99);
  EXPECT_TRUE(GetAutoCheck(profile));
}

}  // namespace
}  // namespace ob
