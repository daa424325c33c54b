/*
 * Takes COrbaluneApp through start, run and exit with a fake window layer, and checks what it did
 * from the log of calls, the files left on disk and the values returned. FakeUi adds a word to its
 * log for each call, so one string comparison covers both which calls came and their order.
 * Settings live in a profile shared by the tests, and options once read are kept until
 * DeleteOptions, so tests that change their source drop them. Tests that redirect an environment
 * variable set it back before they end.
 */
#include "app/Options.h"
#include "app/COrbaluneApp.h"
#include "app/COrbaluneDoc.h"
#include "model/MenuPagelet.h"
#include "platform/Profile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ob {
namespace {

// The window layer of a run, reduced to a log.
class FakeUi : public DesignerUi {
 public:
  // Each entry ends with a space, so the expected strings do too.
  std::string log;
  int result = 0;
  bool failFrame = false;
  MenuPagelet* seenMenu = nullptr;
  // Holds plain pointers to the fake and the document, owning neither. CreateFrame fills both in
  // before it hands the frame over, and RunModal relies on them.
  struct Frame : DesignerFrame {
    FakeUi* ui;
    COrbaluneDoc* doc;
    int RunModal() override {
      ui->log += "modal ";
      // Noted while the modal loop runs, since the document is gone by the time Run returns.
      ui->seenMenu = doc->menu();
      return ui->result;
    }
  };
  void ShowFirstLoadSheet() override { log += "firstLoad "; }
  void ShowSplash() override { log += "splash "; }
  std::unique_ptr<DesignerFrame> CreateFrame(COrbaluneDoc& doc) override {
    log += "frame ";
    if (failFrame) return nullptr;
    auto f = std::make_unique<Frame>();
    f->ui = this;
    f->doc = &doc;
    return f;
  }
  void StartProgram(const std::string& program, const std::vector<std::string>& args) override {
    // Logs the name after the last slash, so a path ending in "/orbalune" gives "start(orbalune)
    // ". With no slash, npos + 1 wraps to 0 and the whole name is kept.
    log += "start(" + program.substr(program.rfind('/') + 1) + ") ";
  }
  void Message(unsigned id, const std::string&) override { log += "msg" + std::to_string(id) + " "; }
};

TEST(AppRun, RunSequenceInBothModes) {
  COrbaluneApp app;
  app.InitInstance();
  Profile::Get().WriteInt("Workspace", "FirstLoad", 1);
  FakeUi ui;
  app.mode = 1;
  EXPECT_EQ(app.Run(nullptr, ui), 0);
  EXPECT_EQ(ui.log, "firstLoad splash frame modal ");
  EXPECT_EQ(CurrentDocument(), nullptr) << "the document goes with its run";

  // Stays 0 to the end of the test, which is why the last run, in mode 1 again, logs the splash
  // but no first-load sheet.
  Profile::Get().WriteInt("Workspace", "FirstLoad", 0);
  MenuPagelet hosted;
  ui.log.clear();
  ui.result = 1;
  app.mode = 2;
  EXPECT_EQ(app.Run(&hosted, ui), 1);
  EXPECT_EQ(ui.log, "frame modal ");
  EXPECT_EQ(ui.seenMenu, &hosted) << "pagelet mode edits the host's menu";

  ui.log.clear();
  ui.failFrame = true;
  // ui.result is still 1 from the run before, so the 0 shows that a run without a frame never
  // reaches the modal result.
  EXPECT_EQ(app.Run(&hosted, ui), 0);
  EXPECT_EQ(ui.log, "frame ");

  ui.log.clear();
  ui.failFrame = false;
  ui.result = 0;
  app.mode = 1;
  // Makes Run start the program once the modal loop is over, hence "start" after "modal" in the
  // log.
  app.restart = 1;
  app.installFolderOverride = "/opt/x";
  app.Run(nullptr, ui);
  EXPECT_EQ(ui.log, "splash frame modal start(orbalune) ");
  app.ExitInstance();
}

TEST(AppRun, SettingsThatCannotBeKeptAreSaidOnceAndTheFirstStartSheetIsLeftOut) {
  const std::string saved = std::getenv("ORBALUNE_PROFILE");
  const auto folder = test::FreshDir("profile-is-a-folder");
  COrbaluneApp app;
  app.InitInstance();
  app.mode = 1;
  FakeUi ui;
  setenv("ORBALUNE_PROFILE", folder.c_str(), 1);
  // Without this the run would go on with options read from the former profile and not notice the
  // folder.
  DeleteOptions();
  app.Run(nullptr, ui);
  // The second run adds only its splash, frame and modal; the message is not repeated.
  app.Run(nullptr, ui);
  setenv("ORBALUNE_PROFILE", saved.c_str(), 1);
  DeleteOptions();
  EXPECT_EQ(ui.log, "msg61772 splash frame modal splash frame modal ");
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the folder is left as it was";
}

TEST(AppRun, FoldersAndPrivateWorkFolderCleanUp) {
  COrbaluneApp app;
  app.InitInstance();
  FakeUi ui;
  app.MakeDataFolders(ui);
  EXPECT_TRUE(std::filesystem::is_directory(app.userDataFolder));
  // "Velmora/Orbalune" is 16 characters long: 7, the slash and 8.
  EXPECT_EQ(app.userDataFolder.substr(app.userDataFolder.size() - 16), "Velmora/Orbalune");
  // An empty first argument falls back to .local/share under the home folder. A given one wins
  // even with no home at all, and loses its trailing slash.
  EXPECT_EQ(UserDataFolderFor("", "/home/u"), "/home/u/.local/share");
  EXPECT_EQ(UserDataFolderFor("/x/", nullptr), "/x");

  ASSERT_TRUE(app.privateWorkFolder);
  const std::string work = app.GetWorkFolder();
  // Nested folders with a file inside, so the clean-up has to remove a whole tree and not just an
  // empty folder.
  std::filesystem::create_directories(work + "/tmp/image");
  std::ofstream(work + "/tmp/~qvd1.htm") << "x";
  // A stranger's file in the shared temporary folder stays.
  const std::string shared = std::filesystem::path(work).parent_path().string() + "/other.htm";
  std::ofstream(shared) << "y";
  const std::string pending = (test::FreshDir("pending") / "left.htm").string();
  std::ofstream(pending) << "z";
  // This file lies outside the work folder, so its going shows that ExitInstance works through the
  // list as well.
  app.pendingDeletions.push_back(pending);
  app.ExitInstance();
  EXPECT_FALSE(std::filesystem::exists(work));
  EXPECT_FALSE(std::filesystem::exists(pending));
  EXPECT_TRUE(std::filesystem::exists(shared));
  std::filesystem::remove(shared);
}

TEST(AppRun, WithoutAPrivateFolderTheTempFolderServesAndNothingThereIsDeleted) {
  const auto dir = test::FreshDir("sharedtmp");
  std::ofstream(dir / "blocker") << "x";
  const std::string saved = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  // A temporary folder in which no folder can be made.
  setenv("TMPDIR", (dir / "blocker").c_str(), 1);
  COrbaluneApp app;
  app.InitInstance();
  // Can be put back at once: the work folder was settled in InitInstance, and GetWorkFolder still
  // names the blocker below.
  setenv("TMPDIR", saved.c_str(), 1);
  EXPECT_FALSE(app.privateWorkFolder);
  EXPECT_EQ(app.GetWorkFolder(), (dir / "blocker").string());
  app.ExitInstance();
  EXPECT_TRUE(std::filesystem::exists(dir / "blocker"));
}

TEST(AppRun, StartFileFromCommandLineOrLastMenu) {
  COrbaluneApp app;
  app.mode = 1;
  const auto dir = test::FreshDir("startfile");
  const std::string file = (dir / "my menu.pgt").string();
  std::ofstream(file) << "x";
  bool startDialog = false;
  // Quoted, as a path with a space is on a command line; the quotes must be gone from the result.
  app.fileToOpen = "\"" + file + "\"";
  EXPECT_EQ(app.TakeStartFile(false, startDialog), file);
  EXPECT_FALSE(startDialog);
  EXPECT_TRUE(app.fileToOpen.empty());

  app.fileToOpen = (dir / "missing.pgt").string();
  EXPECT_EQ(app.TakeStartFile(false, startDialog), "");
  EXPECT_FALSE(startDialog) << "a named file, even a missing one, skips the start dialog";

  DeleteOptions();  // the next run reads the options afresh
  Profile::Get().WriteInt("Options", "Reload Last Menu", 1);
  Profile::Get().WriteInt("Windows\\StartUp", "ShowAtStart", 1);
  Profile::Get().WriteString("Recent Files", "File1", file);
  // No file is named by now, so the first recent file is taken.
  EXPECT_EQ(app.TakeStartFile(false, startDialog), file);
  // The same settings with Shift held: no file comes back, and ShowAtStart then asks for the start
  // dialog.
  EXPECT_EQ(app.TakeStartFile(true, startDialog), "") << "Shift skips the last menu";
  EXPECT_TRUE(startDialog);
  DeleteOptions();
  Profile::Get().DeleteSection("Options");
}

}  // namespace
}  // namespace ob
