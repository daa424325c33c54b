#include "app/COrbaluneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/NodeAppender.h"
#include "tests/app/DesignerDriver.h"
#include "tests/shell_x/ShellWindows.h"
#include "tests/support/TestPaths.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

// Saving and opening that fail say so and why, and the menu being edited is left as it was.
namespace ob {
namespace {

namespace fs = std::filesystem;
namespace x = test::x;
using test::DesignerDriver;
using test::WhenMessage;

bool IsFileDialog(QWidget& w) { return qobject_cast<QFileDialog*>(&w) != nullptr; }

// Types the path into the file dialog's name box and presses Return.
void EnterPath(const fs::path& path) {
  x::Keys("ctrl+a");
  x::Type(QString::fromStdString(path.string()));
  x::Keys("Return");
}

// A menu whose popups nest one level deeper than a menu file holds.
void MakeTooDeep(CMainFrame& frame) {
  COrbaluneDoc& document = frame.document();
  auto root = std::make_unique<MenuNode>();
  root->GetOrCreatePopup();
  NodeAppender appender(false);
  MenuNode* owner = root.get();
  for (int level = 0; level < 258; ++level) {
    MenuNode* item = appender.Append(owner, false);
    item->GetOrCreatePopup();
    owner = item;
  }
  appender.Append(owner, false);
  document.menu()->ReplaceModel(std::move(root), std::make_unique<GlobalSettings>(*document.menu()->GetGlobalSettings()));
  document.ModelRestored();
  document.SetModified(true, false);
}

// An item added after the first top-level item, chosen with a click in the tree.
void AddAnItem(CMainFrame& frame) {
  CMenuTreeCtrl* tree = frame.menuTree();
  QAbstractItemModel* model = tree->model();
  const QModelIndex first = model->index(0, 0, model->index(0, 0));
  ASSERT_TRUE(x::Click(*tree->viewport(), tree->visualRect(first).center()));
  ASSERT_TRUE(frame.runCommand(189));  // Insert Item After
}

TEST(FailuresSaid, SaveAsThatFailsSaysWhyAndTheMenuStaysModified) {
  const fs::path dir = test::FreshDir("save-fails");
  const fs::path locked = dir / "locked.pgt";
  test::WriteBytes(locked, "kept");
  ::chmod(locked.c_str(), 0444);
  struct Case {
    const char* name;
    fs::path target;
    std::function<void(CMainFrame&)> change;
    QString reason;
  } cases[] = {
      {"over a read-only file", locked, AddAnItem, "Permission denied"},
      {"a menu deeper than a file holds", dir / "deep.pgt", MakeTooDeep, "nested more than 256 levels"},
  };
  DesignerDriver driver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString said, title;
    bool stillUntitled = false;
    driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
      ASSERT_TRUE(x::ShowActive(frame));
      c.change(frame);
      x::OnModal(IsFileDialog, [&](QWidget&) {
        x::OnModal(
            [](QWidget& w) {
              auto* box = qobject_cast<QMessageBox*>(&w);
              return box && box->text().contains("already exists");
            },
            [](QWidget&) { x::Keys("alt+y"); });
        WhenMessage("Failed to save", &said);
        EnterPath(c.target);
      });
      EXPECT_TRUE(test::ChooseCommand(frame, cmd::kFileSaveAs));
      title = frame.windowTitle();
      stillUntitled = frame.document().pathName().empty();
      DesignerDriver::Screenshot(frame, "shell/save-failed");
      frame.EndModal(0);
    });
    EXPECT_TRUE(said.startsWith("Failed to save '" + QString::fromStdString(c.target.string()) + "'.")) << said.toStdString();
    EXPECT_TRUE(said.contains(c.reason)) << said.toStdString();
    EXPECT_TRUE(title.endsWith("*")) << title.toStdString();
    EXPECT_TRUE(stillUntitled) << "a failed Save As keeps the document's name";
  }
  EXPECT_EQ(test::ReadBytes(locked), "kept");
  EXPECT_FALSE(fs::exists(dir / "deep.pgt"));
}

TEST(FailuresSaid, ABrokenFileSaysWhereAndWhyItCannotBeRead) {
  const fs::path broken = test::FreshDir("open-fails") / "broken.pgt";
  test::WriteBytes(broken, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<velmora_menu>\r\n  <description>\r\n</velmora_menu>\r\n");
  DesignerDriver driver;
  QString said, before, after;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    ASSERT_TRUE(x::ShowActive(frame));
    before = frame.windowTitle();
    x::OnModal(IsFileDialog, [&](QWidget&) {
      WhenMessage("Failed to open", &said);
      EnterPath(broken);
    });
    EXPECT_TRUE(test::ChooseCommand(frame, cmd::kFileOpen));
    after = frame.windowTitle();
    frame.EndModal(0);
  });
  EXPECT_TRUE(said.startsWith("Failed to open '" + QString::fromStdString(broken.string()) + "'.")) << said.toStdString();
  EXPECT_TRUE(said.contains("line 4, column ")) << said.toStdString();
  EXPECT_TRUE(said.contains("mismatch", Qt::CaseInsensitive)) << said.toStdString();
  EXPECT_EQ(after, before) << "the menu open before stays";
}

}  // namespace
}  // namespace ob
