#include "app/Options.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/LibraryCommands.h"
#include "app/ui/PublishCommands.h"
#include "platform/Profile.h"
#include "tests/app/DesignerDriver.h"
#include "tests/shell_x/ShellWindows.h"
#include "tests/support/TestPaths.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

// What the designer keeps between runs comes back usable: windows on the screen, and a profile that
// cannot be written is said once instead of failing silently.
namespace ob {
namespace {

namespace x = test::x;
using test::DesignerDriver;

TEST(StoredState, TheMainWindowComesBackOnTheScreen) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    int left, top, right, bottom;
    QRect expected;
  } cases[] = {
      // Saved on a larger screen: moved in, size kept.
      {"beyond the screen", 5000, 4000, 5980, 4600, QRect(screen.right() + 1 - 980, screen.bottom() + 1 - 600, 980, 600)},
      // Values no window can have: the first start's size (most of the screen), at its corner.
      {"extreme values", kMin, kMin, kMax, kMax,
       QRect(screen.topLeft(), QSize(screen.width() * 9 / 10, screen.height() * 9 / 10))},
      {"larger than the screen", -100, -100, screen.width() + 500, screen.height() + 500, screen},
  };
  DesignerDriver driver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto [key, value] : {std::pair{"showCmd", 1}, {"Left", c.left}, {"Top", c.top}, {"Right", c.right}, {"Bottom", c.bottom}})
      WriteProfileInt("Windows\\Main 8", key, value);
    QRect shown;
    driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, 10000));
      shown = frame.frameGeometry();
      DesignerDriver::Screenshot(frame, std::string("shell/placement-") + c.name);
      frame.EndModal(0);
    });
    EXPECT_EQ(shown, c.expected);
    EXPECT_TRUE(screen.contains(shown));
  }
}

// A dialog with no place of its own yet opens centred over the main window, wherever that stands:
// the startup dialog, the Background Library and View/Copy Resource Files.
TEST(StoredState, DialogsWithoutAStoredPlaceOpenOverTheMainWindow) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect main(screen.left() + screen.width() / 3, screen.top() + screen.height() / 4, 1100, 700);
  for (auto [key, value] : {std::pair{"showCmd", 1}, {"Left", main.left()}, {"Top", main.top()},
                            {"Right", main.left() + main.width()}, {"Bottom", main.top() + main.height()}})
    WriteProfileInt("Windows\\Main 8", key, value);
  for (const char* section : {"Windows\\StartUp", "Windows\\Image lib", "Windows\\PUBLISHRESOURCE", "Recent Files"})
    Profile::Get().DeleteSection(section);
  DesignerDriver driver;
  WriteProfileInt("Windows\\StartUp", "ShowAtStart", 1);
  std::vector<std::pair<QString, QRect>> opened;
  auto record = [&] {
    x::OnNextModal([&](QWidget& dialog) {
      opened.emplace_back(dialog.metaObject()->className(), dialog.frameGeometry());
      static_cast<QDialog&>(dialog).reject();
    });
  };
  record();
  QRect frameAt;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    frameAt = frame.frameGeometry();
    for (int command : {cmd::kBackgroundLibrary, cmd::kViewCopyResource}) {
      record();
      frame.commands().Run(command);
    }
    frame.EndModal(0);
  });
  WriteProfileInt("Windows\\StartUp", "ShowAtStart", 0);
  ASSERT_EQ(opened.size(), 3u);
  for (const auto& [name, rect] : opened) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_LE((rect.center() - frameAt.center()).manhattanLength(), 4)
        << "at " << rect.x() << "," << rect.y() << " over a window at " << frameAt.x() << "," << frameAt.y();
  }
}

TEST(StoredState, SettingsThatCannotBeWrittenAreSaidOnce) {
  const std::string saved = std::getenv("ORBALUNE_PROFILE");
  DesignerDriver driver;  // its settings go to the working profile
  const auto folder = test::FreshDir("profile-is-a-folder");
  ::setenv("ORBALUNE_PROFILE", folder.c_str(), 1);
  DeleteOptions();
  int settingsMessages = 0, firstStartSheets = 0;
  QString said;
  auto watch = [&] {
    x::OnModal(
        [](QWidget& w) {
          auto* box = qobject_cast<QMessageBox*>(&w);
          return box && box->text().contains("Settings cannot be written");
        },
        [&](QWidget& w) {
          ++settingsMessages;
          said = static_cast<QMessageBox&>(w).text();
          x::Keys("Return");
        },
        15000);
    x::OnModal([](QWidget& w) { return w.inherits("ob::COptionsSheet"); },
              [&](QWidget&) {
                ++firstStartSheets;
                x::Keys("Escape");
              },
              15000);
  };
  // A menu to open, so the start page (shown while its setting cannot be stored) stays away.
  const std::string menu = test::FixturePath("pgt/menu.pgt").string();
  for (int run = 0; run < 2; ++run) {
    watch();
    driver.Run(1, nullptr, menu, [&](CMainFrame& frame) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame, 10000));
      frame.EndModal(0);
    });
  }
  ::setenv("ORBALUNE_PROFILE", saved.c_str(), 1);
  DeleteOptions();
  EXPECT_EQ(settingsMessages, 1);
  EXPECT_TRUE(said.contains(QString::fromStdString(folder.string()))) << said.toStdString();
  EXPECT_EQ(firstStartSheets, 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace ob
