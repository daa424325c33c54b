// The Copy Support Files dialog as the copying of a menu's files shows it, worked with input through
// the window system.

#include "model/PathValue.h"
#include "platform/RecordingPrompt.h"
#include "script/CopySupportFiles.h"
#include "site/ui/CDlgCopySupportFiles.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace ob {
namespace {

namespace fs = std::filesystem;
namespace x = test::x;

// A runtime script is loaded by its name from every page of the folder: Rename All gives only the
// pictures new names, Rename and F2 leave the script's name alone, and OK puts the new runtime in
// place of the stale one.
TEST(CopySupportFilesDialog, RuntimeScriptsReplaceTheirNamesakesAndAreNeverRenamed) {
  const fs::path dir = test::FreshDir("copy-support-files-x");
  const fs::path dest = dir / "site";
  fs::create_directories(dest);
  fs::create_directories(dir / "install");
  test::WriteBytes(dir / "install/qvmenu.js", "fresh runtime");
  test::WriteBytes(dir / "install/logo.gif", "new logo");
  test::WriteBytes(dest / "qvmenu.js", "stale runtime");
  fs::permissions(dest / "qvmenu.js", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  test::WriteBytes(dest / "logo.gif", "old logo");
  PathValue logo;
  logo.SetPath((dir / "install/logo.gif").string());
  CopySupportFiles files(dest.string());
  files.AddConflict((dir / "install/qvmenu.js").string());
  files.AddConflict(&logo);

  RecordingPrompt prompt;
  QWidget owner;
  ASSERT_TRUE(x::ShowActive(owner));
  InstallCopySupportFilesDialog(&owner);
  struct Seen {
    QString scriptAfterRenameAll, logoAfterRenameAll;
    bool editorOpened = false;
  };
  auto seen = std::make_shared<Seen>();
  x::OnNextModal([seen](QWidget& w) {
    auto* dialog = qobject_cast<CDlgCopySupportFiles*>(&w);
    if (!dialog) return;
    QTreeWidget* list = dialog->list();
    QTreeWidgetItem* script = list->topLevelItem(0);
    // the script's row chosen, then Rename, then F2 on it: no editor opens
    (void)x::Click(*list->viewport(), list->visualItemRect(script).center());
    (void)x::Click(*dialog->findChild<QPushButton*>("rename"));
    (void)x::Click(*list->viewport(), list->visualItemRect(script).center());
    (void)x::Keys("F2");
    QTest::qWait(200);
    for (QLineEdit* edit : list->findChildren<QLineEdit*>()) seen->editorOpened = seen->editorOpened || edit->isVisible();
    if (seen->editorOpened) (void)x::Keys("Escape");
    (void)x::Click(*dialog->findChild<QPushButton*>("renameAll"));
    seen->scriptAfterRenameAll = list->topLevelItem(0)->text(0);
    seen->logoAfterRenameAll = list->topLevelItem(1)->text(0);
    test::SaveScreenshot(*dialog, "copy-support-files", "runtime-script-row");
    (void)x::Click(*dialog->findChild<QPushButton*>("ok"));
  });
  EXPECT_EQ(files.DoModal(), IDOK);
  CopySupportFiles::SetPresenter({});

  EXPECT_FALSE(seen->editorOpened);
  EXPECT_EQ(seen->scriptAfterRenameAll, "qvmenu.js");
  EXPECT_TRUE(seen->logoAfterRenameAll.startsWith("logo") && seen->logoAfterRenameAll != "logo.gif")
      << seen->logoAfterRenameAll.toStdString();
  ASSERT_GE(prompt.count(), 1u);
  EXPECT_NE(prompt.calls()[0].text.find("qvmenu.js is a runtime script"), std::string::npos) << prompt.calls()[0].text;
  // The pages of the folder load the new runtime; the picture went beside its namesake.
  EXPECT_EQ(test::ReadBytes(dest / "qvmenu.js"), "fresh runtime");
  int scripts = 0;
  for (const auto& entry : fs::directory_iterator(dest)) scripts += entry.path().extension() == ".js";
  EXPECT_EQ(scripts, 1);
  EXPECT_EQ(test::ReadBytes(dest / "logo.gif"), "old logo");
  EXPECT_EQ(test::ReadBytes(dest / seen->logoAfterRenameAll.toStdString()), "new logo");
  EXPECT_EQ(logo.GetPath(), (dest / seen->logoAfterRenameAll.toStdString()).string());
}

}  // namespace
}  // namespace ob
