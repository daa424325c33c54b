#include "addin/host/HostApplication.h"
#include "platform/Automation.h"
#include "platform/IniFile.h"
#include "platform/Profile.h"
#include "tests/addin/TestHost.h"
#include "tests/support/MainRoadPages.h"
#include "tests/support/TestPaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QDialog>
#include <QTimer>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

namespace ob {
namespace {

// The library as a host loads it; registered once for the whole program.
void* Library() {
  static void* handle = [] {
    void* h = dlopen(OB_DESIGNER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (h) {
      auto reg = reinterpret_cast<HRESULT (*)()>(dlsym(h, "DllRegisterServer"));
      if (reg) {
        EXPECT_EQ(reg(), S_OK);
      }
    }
    return h;
  }();
  return handle;
}

QWidget* VisibleTopLevel(const char* objectName) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == objectName) return w;
  return nullptr;
}

bool RunCommand(QWidget* frame, int id) {
  bool done = false;
  QMetaObject::invokeMethod(frame, "runCommand", Qt::DirectConnection, Q_RETURN_ARG(bool, done), Q_ARG(int, id));
  return done;
}

// A person at the designer: waits for its main window, then does what the script says.
void WhenDesignerShows(std::function<void(QWidget* frame)> script) {
  auto* poll = new QTimer();
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, script] {
    // A new widget opens on the start page: the person closes it and goes on with the new menu.
    if (QWidget* start = VisibleTopLevel("CDlgStart")) {
      QMetaObject::invokeMethod(start, "reject");
      return;
    }
    QWidget* frame = VisibleTopLevel("VelmoraFrameWnd");
    if (!frame) return;
    poll->stop();
    poll->deleteLater();
    script(frame);
  });
  poll->start();
}

// Answers the next message box with that button.
void AnswerNextBox(QMessageBox::StandardButton answer, QString* seen) {
  auto* poll = new QTimer();
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, answer, seen] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      poll->stop();
      poll->deleteLater();
      if (seen) *seen = box->text();
      box->button(answer)->click();
      return;
    }
  });
  poll->start();
}

void RenameFirstItem(QWidget* frame, const QString& text) {
  // As a user does: a click on the first item under "< Top-level Menu >", F2, the new text, Enter.
  auto* tree = frame->findChild<QTreeView*>("menuTree");
  ASSERT_NE(tree, nullptr);
  const QModelIndex row = tree->model()->index(0, 0, tree->model()->index(0, 0));
  ASSERT_TRUE(row.isValid());
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
  QTest::keyClick(tree, Qt::Key_F2);
  auto* editor = tree->findChild<QLineEdit*>("treeLabelEdit");
  ASSERT_NE(editor, nullptr);
  editor->setText(text);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Library(), nullptr) << dlerror();
    WriteProfileInt("Workspace", "FirstLoad", 0);
    WriteProfileInt("Windows\\StartUp", "ShowAtStart", 0);
    WriteProfileInt("Options", "No Save PGT resource", 1);
    server = CreateObject("PageletServer.ZadezarUvid");
    ASSERT_NE(server, nullptr);
  }
  void TearDown() override {
    if (server) server->Release();
  }
  Dispatch* server = nullptr;
};

TEST_F(EndToEnd, ConfigSaveAndCloseReturnsTheEditedMenuTwiceInOneProcess) {
  const auto dir = test::FreshDir("e2e");
  ASSERT_EQ(server->Call("ReadConfigFile", {Variant::Text(test::FixturePath("pgt/menu.pgt").string())}), Variant::Bool(true));
  server->Call("SetShowNewDlg", {Variant::Bool(false)});
  for (const char* name : {"First", "Second"}) {
    bool undoWorked = false;
    WhenDesignerShows([&, name](QWidget* frame) {
      RenameFirstItem(frame, "Temp");
      ASSERT_TRUE(RunCommand(frame, 57643));  // Undo
      ASSERT_TRUE(RunCommand(frame, 57644));  // Redo
      RenameFirstItem(frame, name);
      undoWorked = true;
      RunCommand(frame, 32781);  // Save and Close
    });
    EXPECT_EQ(server->Call("Config"), Variant::Bool(true)) << name;
    EXPECT_TRUE(undoWorked);
    const std::string out = (dir / (std::string(name) + ".pgt")).string();
    ASSERT_EQ(server->Call("WriteConfigFileEx", {Variant::Text(out), Variant::I2(0)}), Variant::Bool(true));
    EXPECT_NE(test::ReadBytes(out).find(std::string(">") + name + "<"), std::string::npos) << name;
  }
  EXPECT_EQ(server->Call("GetHTMLSegmentNumber"), Variant::I2(2));
  EXPECT_EQ(server->Call("GetHTMLPosition", {Variant::I2(1)}), Variant::Text("script"));
  const std::string header = server->Call("GetHTMLBody", {Variant::I2(1), Variant::I2(0)}).ToText();
  const std::string code = server->Call("GetHTMLBody", {Variant::I2(2), Variant::I2(0)}).ToText();
  EXPECT_NE(header.find("<script"), std::string::npos);
  EXPECT_NE(code.find("Second"), std::string::npos);
}

TEST_F(EndToEnd, HostWindowIsDisabledWhileTheDesignerRunsAndTheLibraryStaysWhileObjectsLive) {
  QWidget host;
  host.setObjectName("host");
  host.show();
  QApplication::setActiveWindow(&host);
  bool disabledMeanwhile = false;
  WhenDesignerShows([&](QWidget* frame) {
    disabledMeanwhile = !host.isEnabled();
    RunCommand(frame, 32782);  // nothing changed: closes without asking
  });
  EXPECT_EQ(server->Call("Config"), Variant::Bool(false));
  EXPECT_TRUE(disabledMeanwhile);
  EXPECT_TRUE(host.isEnabled());

  auto canUnload = reinterpret_cast<HRESULT (*)()>(dlsym(Library(), "DllCanUnloadNow"));
  ASSERT_NE(canUnload, nullptr);
  EXPECT_EQ(canUnload(), S_FALSE);
  server->Release();
  server = nullptr;
  EXPECT_EQ(canUnload(), S_OK);
}

TEST_F(EndToEnd, CancelAfterTheDiscardQuestionKeepsTheEditsInTheObject) {
  const auto dir = test::FreshDir("e2e-cancel");
  ASSERT_EQ(server->Call("ReadConfigFile", {Variant::Text(test::FixturePath("pgt/menu.pgt").string())}), Variant::Bool(true));
  QString question;
  WhenDesignerShows([&](QWidget* frame) {
    RenameFirstItem(frame, "Kept");
    AnswerNextBox(QMessageBox::Yes, &question);
    RunCommand(frame, 32782);  // Cancel and Close
  });
  EXPECT_EQ(server->Call("Config"), Variant::Bool(false));
  EXPECT_EQ(question, "The menu has been modified. Are you sure to quit and discard all changes?");
  const std::string out = (dir / "kept.pgt").string();
  ASSERT_EQ(server->Call("WriteConfigFile", {Variant::Text(out)}), Variant::Bool(true));
  EXPECT_NE(test::ReadBytes(out).find(">Kept<"), std::string::npos);
}

TEST_F(EndToEnd, StandaloneLaunchWritesRecentFilesAndPlacement) {
  Profile::Get().DeleteSection("Recent Files");
  Profile::Get().DeleteSection("Windows\\Main 8");
  auto launch = reinterpret_cast<int (*)(void*, void*, const char*, int)>(dlsym(Library(), "LaunchPageletServer"));
  ASSERT_NE(launch, nullptr);
  const std::string fixture = test::FixturePath("pgt/menu.pgt").string();
  WhenDesignerShows([](QWidget* frame) { frame->close(); });
  EXPECT_EQ(launch(nullptr, nullptr, ("\"" + fixture + "\"").c_str(), 1), 0);
  EXPECT_EQ(GetProfileString("Recent Files", "File1"), fixture);
  EXPECT_TRUE(Profile::Get().Has("Windows\\Main 8", "showCmd"));
  EXPECT_TRUE(Profile::Get().Has("Windows\\Main 8", "Right"));
}


// The add-in's plug-in as a host loads it.
struct AddinPlugin {
  AddinPlugin() {
    void* plugin = dlopen(OB_ADDIN_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    if (!plugin) return;
    create = reinterpret_cast<void* (*)()>(dlsym(plugin, "VelmoraAddinCreate"));
    connect = reinterpret_cast<void (*)(void*, addin::HostApplication*, int)>(dlsym(plugin, "VelmoraAddinConnect"));
    disconnect = reinterpret_cast<void (*)(void*, int)>(dlsym(plugin, "VelmoraAddinDisconnect"));
    destroy = reinterpret_cast<void (*)(void*)>(dlsym(plugin, "VelmoraAddinDestroy"));
  }
  bool loaded() const { return create && connect && disconnect && destroy; }
  // Its per-user settings file.
  static std::string Settings() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    return std::string(config ? config : "") + "/Quarnetix/Add-ins/VelmoraWidgetEW.ini";
  }
  void* (*create)() = nullptr;
  void (*connect)(void*, addin::HostApplication*, int) = nullptr;
  void (*disconnect)(void*, int) = nullptr;
  void (*destroy)(void*) = nullptr;
};

// The web-editor add-in as a host loads it: its bar, then a click on the menu button that runs the
// real designer, saves the widget beside the page and places its code; a second click on the
// selected widget re-configures it in place.
TEST_F(EndToEnd, AddinInsertsAndReconfiguresAWidgetThroughTheDesigner) {
  const AddinPlugin plugin;
  ASSERT_TRUE(plugin.loaded()) << dlerror();
  auto create = plugin.create;
  auto connect = plugin.connect;
  auto disconnect = plugin.disconnect;
  auto destroy = plugin.destroy;
  const std::string settings = AddinPlugin::Settings();
  std::filesystem::remove(settings);

  const auto site = test::FreshDir("addin-site");
  addin::test::TestHost host;
  host.openPage("<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body>\r\n<p>Intro</p>\r\n</body>\r\n</html>\r\n");
  host.page->address = "file://" + (site / "page.htm").string();
  host.document().setLocation(host.page->address);
  host.document().placeCaretAfter("<p>Intro</p>\r\n");

  void* addin = create();
  connect(addin, &host, 0);
  ASSERT_EQ(host.bars.Count(), 1u);
  addin::CommandBar* bar = host.bars.Item(1);
  ASSERT_EQ(bar->ControlCount(), 2u);
  auto* menuButton = static_cast<addin::test::TestControl*>(bar->Control(1));
  EXPECT_EQ(menuButton->caption, "Menu");

  WhenDesignerShows([](QWidget* frame) { RunCommand(frame, 32781); });  // Save and Close
  // The tip after the insertion, closed with its box left as it opened (clear): the tip comes again.
  auto* tipPoll = new QTimer();
  tipPoll->setInterval(20);
  QObject::connect(tipPoll, &QTimer::timeout, [tipPoll] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (!dialog || !dialog->isVisible() || dialog->windowTitle() != "Tip") continue;
      tipPoll->stop();
      tipPoll->deleteLater();
      dialog->accept();
      return;
    }
  });
  tipPoll->start();
  menuButton->click();
  const std::string page = host.document().text();
  const std::size_t idAt = page.find("id=\"velmora_widgets:_pgtres-");
  ASSERT_NE(idAt, std::string::npos) << page;
  EXPECT_NE(page.find("qvmenu.js"), std::string::npos);
  const std::size_t nameStart = idAt + std::string("id=\"velmora_widgets:_pgtres-").size();
  const std::string fileName = page.substr(nameStart, page.find('"', nameStart) - nameStart);
  EXPECT_TRUE(std::filesystem::exists(site / "_pgtres" / fileName)) << fileName;
  EXPECT_EQ(GetIniString(settings, "Main", "Show Prompt After Insert"), "1");

  // The widget selected in the page: the same button re-configures it, and its code is replaced.
  host.document().select("Intro");
  host.document().setActiveElementId("velmora_widgets:_pgtres-" + fileName);
  WhenDesignerShows([](QWidget* frame) { RunCommand(frame, 32781); });
  menuButton->click();
  const std::string again = host.document().text();
  EXPECT_EQ(again.find("velmora_widgets:_pgtres-" + fileName), again.rfind("velmora_widgets:_pgtres-" + fileName));
  EXPECT_NE(again.find("<p>Intro</p>"), std::string::npos);

  disconnect(addin, 0);
  EXPECT_EQ(host.bars.Count(), 0u);
  destroy(addin);
}

// The work folders of runs under a temporary folder.
std::vector<std::filesystem::path> WorkFolders(const std::filesystem::path& tmp) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(tmp))
    if (entry.path().filename().string().rfind("Orbalune-", 0) == 0) found.push_back(entry.path());
  return found;
}

// A death test's child runs its test again up to its own statement: the temporary folder the
// parent made is handed down, not made afresh.
std::filesystem::path DeathTestFolder(const std::string& name) {
  if (const char* made = std::getenv("OB_DEATH_TEST_TMP")) return made;
  const auto dir = test::FreshDir(name);
  ::setenv("OB_DEATH_TEST_TMP", dir.c_str(), 1);
  return dir;
}

// In a death test's child: the library loaded as a host loads it, its work folder under `tmp`.
void LoadAsAHost(const std::filesystem::path& tmp) {
  ::setenv("TMPDIR", tmp.c_str(), 1);
  if (!Library()) std::exit(3);
}

// A host that loads the library for the automation object never unloads it: the library's clean-up
// runs as the host process ends. The host here is a process of its own (a death test's child).
TEST(HostProcessDeathTest, AHostExitsCleanlyAndItsRunsLeaveNoWorkFolder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto tmp = DeathTestFolder("host-exit");
  EXPECT_EXIT(
      {
        LoadAsAHost(tmp);
        WriteProfileInt("Workspace", "FirstLoad", 0);
        Dispatch* server = CreateObject("PageletServer.ZadezarUvid");
        if (!server) std::exit(4);
        server->Call("ReadConfigFile", {Variant::Text(test::FixturePath("pgt/menu.pgt").string())});
        server->Call("SetShowNewDlg", {Variant::Bool(false)});
        WhenDesignerShows([](QWidget* frame) { RunCommand(frame, 32781); });
        if (server->Call("Config") != Variant::Bool(true)) std::exit(5);
        // The preview page the menu still holds cannot be deleted when the object goes (a folder has
        // taken its name): its deletion is left for the end of the process.
        int pages = 0;
        for (const auto& work : WorkFolders(tmp)) {
          for (const auto& entry : std::filesystem::directory_iterator(work / "tmp")) {
            if (entry.path().extension() != ".htm") continue;
            std::filesystem::remove(entry.path());
            std::filesystem::create_directories(entry.path() / "in the way");
            ++pages;
          }
        }
        if (pages == 0) std::exit(6);
        server->Release();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("OB_DEATH_TEST_TMP");
  EXPECT_TRUE(WorkFolders(tmp).empty());
}

TEST(HostProcessDeathTest, AKilledRunsWorkFolderGoesWhenTheNextRunStarts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto tmp = DeathTestFolder("host-killed");
  EXPECT_EXIT(
      {
        LoadAsAHost(tmp);
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  ASSERT_EQ(WorkFolders(tmp).size(), 1u) << "a killed run cannot clean up";
  EXPECT_EXIT(
      {
        LoadAsAHost(tmp);
        std::exit(WorkFolders(tmp).size() == 1 ? 0 : 7);  // its own, and no other
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("OB_DEATH_TEST_TMP");
  EXPECT_TRUE(WorkFolders(tmp).empty());
}

// The add-in's main road into pages one folder below their site's first page, with the defaults
// of a new menu and the resource files saved beside the widget, as they are unless the user turns
// that off (mainroad.test.js opens the pages): a new widget inserted, and a widget of an older
// add-in (its file beside the page, its include naming the runtime beside it) re-configured. In
// the designer the person renames the first item and adds a sub item under it.
TEST_F(EndToEnd, AddinMainRoadPages) {
  const AddinPlugin plugin;
  ASSERT_TRUE(plugin.loaded()) << dlerror();
  WriteIniString(AddinPlugin::Settings(), "Main", "Show Prompt After Insert", "0");
  auto designAndSave = [] {
    WhenDesignerShows([](QWidget* frame) {
      RenameFirstItem(frame, "Start");
      ASSERT_TRUE(RunCommand(frame, 32787));  // Append Sub Item
      RunCommand(frame, 32781);               // Save and Close
    });
  };
  auto openPage = [](addin::test::TestHost& host, const std::filesystem::path& page) {
    host.openPage(test::ReadBytes(page));
    host.page->address = "file://" + page.string();
    host.document().setLocation(host.page->address);
    host.document().placeCaretAfter("<body style=\"background:#ffffff\">\r\n");
  };

  const std::filesystem::path insertCase = test::MainRoadCase("addin-insert");
  const std::filesystem::path older = test::MainRoadCase("addin-reconfigure");
  // The older add-in's widget: a new menu's file beside the page, and its code in the page as that
  // add-in placed it (the include naming the runtime beside the page, the old id form).
  WriteProfileInt("Options", "No Save PGT resource", 1);
  Dispatch* old = CreateObject("PageletServer.ZadezarUvid");
  ASSERT_NE(old, nullptr);
  const std::filesystem::path oldFile = older / "site" / "sub" / "widget.pgt";
  ASSERT_EQ(old->Call("WriteConfigFileEx", {Variant::Text(oldFile.string()), Variant::I2(0)}), Variant::Bool(true));
  std::string oldBody = old->Call("GetHTMLBody", {Variant::I2(2), Variant::I2(0)}).ToText();
  old->Release();
  oldBody.replace(oldBody.find("<script"), 7, "<script id=\"Velmora Widgets:widget.pgt\"");
  std::string oldPage = test::ReadBytes(test::MainRoadPage(older));
  oldPage.insert(oldPage.find("<h1>"), "<p><!-- Velmora Widgets Begin, Do not edit it -->\r\n" + oldBody +
                                           "<!-- Velmora Widgets End, Do not edit it --></p>\r\n");
  oldPage.insert(oldPage.find("</head>"), "<script type=\"text/javascript\" src=\"qvmenu.js\"></script>\r\n");
  test::WriteBytes(test::MainRoadPage(older), oldPage);
  test::WriteBytes(older / "site" / "sub" / "qvmenu.js", "/* the runtime of an older version */");
  WriteProfileInt("Options", "No Save PGT resource", 0);

  addin::test::TestHost host;
  openPage(host, test::MainRoadPage(insertCase));
  void* addin = plugin.create();
  plugin.connect(addin, &host, 0);
  auto* menuButton = static_cast<addin::test::TestControl*>(host.bars.Item(1)->Control(1));
  designAndSave();
  menuButton->click();
  test::WriteBytes(test::MainRoadPage(insertCase), host.document().text());
  EXPECT_NE(host.document().text().find("src=\"_pgtres/qvmenu.js\""), std::string::npos) << host.document().text();
  EXPECT_TRUE(std::filesystem::exists(insertCase / "site" / "sub" / "_pgtres" / "qvmenu.js"));
  test::WriteMainRoadExpect(insertCase, "Start");

  openPage(host, test::MainRoadPage(older));
  host.document().select("Welcome");
  host.document().setActiveElementId("Velmora Widgets:widget.pgt");
  designAndSave();
  menuButton->click();
  const std::string again = host.document().text();
  test::WriteBytes(test::MainRoadPage(older), again);
  EXPECT_NE(again.find("src=\"qvmenu.js\""), std::string::npos) << again;
  EXPECT_EQ(again.find("Velmora Widgets:widget.pgt"), std::string::npos) << again;
  EXPECT_NE(again.find("velmora_widgets:widget.pgt"), std::string::npos) << again;
  test::WriteMainRoadExpect(older, "Start");

  plugin.disconnect(addin, 0);
  plugin.destroy(addin);
}

}  // namespace
}  // namespace ob
