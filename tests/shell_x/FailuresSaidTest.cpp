/*
 * Drives the whole main window with real keys and clicks through saves and opens that go wrong,
 * and checks the words of the message and the state of the menu afterwards. Each test registers
 * handlers for the coming dialogs, chooses the menu command, notes what the window shows and ends
 * the run with EndModal. Handlers are nested in the order the dialogs appear: the file dialog
 * first, then the message that entering the path brings up. Texts are captured into variables
 * outside the run and mostly checked after it.
 */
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
#include <memory>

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
  // Selecting everything first makes the typed path replace any name the dialog proposes.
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
  // Each round hangs a popup inside the one before, so together with the root's own popup the
  // nesting goes well past the 256 levels named in the expected message. The item appended after
  // the loop keeps the deepest popup from being empty.
  for (int level = 0; level < 258; ++level) {
    MenuNode* item = appender.Append(owner, false);
    item->GetOrCreatePopup();
    owner = item;
  }
  appender.Append(owner, false);
  // The model takes over the root, so `root` must not be used after this. The global settings are
  // copied because the document's own set belongs to the model being replaced.
  document.menu()->ReplaceModel(std::move(root), std::make_unique<GlobalSettings>(*document.menu()->GetGlobalSettings()));
  document.ModelRestored();
  // Marks the document as modified by hand, since swapping the model is not an ordinary edit; the
  // test later looks for the star in the title.
  document.SetModified(true, false);
}

// An item added after the first top-level item, chosen with a click in the tree.
void AddAnItem(CMainFrame& frame) {
  CMenuTreeCtrl* tree = frame.menuTree();
  QAbstractItemModel* model = tree->model();
  // The inner index is the tree's top row, and the outer one is its first child, the first
  // top-level item.
  const QModelIndex first = model->index(0, 0, model->index(0, 0));
  // The command works on the selected item, so the click has to come first. A failed ASSERT here
  // leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(x::Click(*tree->viewport(), tree->visualRect(first).center()));
  ASSERT_TRUE(frame.runCommand(189));  // Insert Item After
}

TEST(FailuresSaid, SaveAsThatFailsSaysWhyAndTheMenuStaysModified) {
  const fs::path dir = test::FreshDir("save-fails");
  const fs::path locked = dir / "locked.pgt";
  // The content must be written before the mode is changed to read-only. It is compared again at
  // the end to show that the failed save did not touch it.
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
      // Registered before the command is chosen, because the title is read as soon as the command
      // returns and the dialogs must be dealt with by then.
      x::OnModal(IsFileDialog, [&](QWidget&) {
        // Only the read-only case meets this question, as deep.pgt does not exist yet. Matching on
        // the text keeps this handler from answering the failure message in the other case.
        x::OnModal(
            [](QWidget& w) {
              auto* box = qobject_cast<QMessageBox*>(&w);
              return box && box->text().contains("already exists");
            },
            [](QWidget&) { x::Keys("alt+y"); });
        WhenMessage("Failed to save", &said);
        EnterPath(c.target);
      });
      // True here means that the command was carried out, not that the save worked.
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
  // A menu refused for its depth must not leave a partly written file behind.
  EXPECT_FALSE(fs::exists(dir / "deep.pgt"));
}

// The message boxes that show while it is on, each answered with Return, their texts in order.
struct MessageLog {
  QStringList texts;
  // Turned off once the command is over. The handler still waiting then accepts whatever window
  // comes next, does nothing and does not register itself again.
  bool on = true;
};

// One registration serves one box, so the handler registers itself anew after each answer. It
// holds the log by shared pointer because the last registration can outlast the code that started
// it.
void AnswerEveryMessage(const std::shared_ptr<MessageLog>& log) {
  x::OnModal(
      [log](QWidget& w) { return !log->on || qobject_cast<QMessageBox*>(&w) != nullptr; },
      [log](QWidget& w) {
        if (!log->on) return;
        log->texts.append(static_cast<QMessageBox&>(w).text());
        x::Keys("Return");
        AnswerEveryMessage(log);
      },
      60000);
}

TEST(FailuresSaid, SaveAsWhoseRuntimeCannotBeCopiedSaysSoOnce) {
  // The runtime script's name is taken by a folder where the menu is saved.
  const fs::path dir = test::FreshDir("save-resources-fail");
  // Makes the target folder as well. A folder under the script's name cannot be overwritten by a
  // file, so copying the runtime fails while the folder itself stays writable.
  fs::create_directories(dir / "qvmenu.js");
  DesignerDriver driver;
  auto log = std::make_shared<MessageLog>();
  // Starts as true so that a run that stops early fails the check below instead of passing it.
  bool saved = true;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    ASSERT_TRUE(x::ShowActive(frame));
    AddAnItem(frame);
    x::OnModal(IsFileDialog, [&](QWidget&) {
      AnswerEveryMessage(log);
      EnterPath(dir / "menu.pgt");
    });
    EXPECT_TRUE(test::ChooseCommand(frame, cmd::kFileSaveAs));
    log->on = false;
    saved = !frame.document().pathName().empty();
    frame.EndModal(0);
  });
  const QStringList& said = log->texts;
  // Exactly one message is wanted: a second box about the same failure would make this 2. It is an
  // ASSERT because the lines below read the first entry.
  ASSERT_EQ(said.size(), 1) << said.join("\n---\n").toStdString();
  EXPECT_TRUE(said[0].startsWith("Failed to copy file ")) << said[0].toStdString();
  EXPECT_TRUE(said[0].contains(QString::fromStdString((dir / "qvmenu.js").string()))) << said[0].toStdString();
  EXPECT_FALSE(saved);
  // The menu is not left on disk without its runtime, although the menu file itself could have
  // been written.
  EXPECT_FALSE(fs::exists(dir / "menu.pgt"));
}

TEST(FailuresSaid, AFileThatCannotBeReadSaysWhereAndWhy) {
  const fs::path dir = test::FreshDir("open-fails");
  const std::string menu = test::ReadBytes(test::FixturePath("pgt/menu.pgt"));
  std::string deep;
  // Each round opens an item and a nested list, and the second loop closes the lists again, so the
  // text stays balanced and depth is the only thing wrong with it.
  for (int level = 0; level < 5000; ++level) deep += "<li type=\"text\" class=\"pop_item\"><a>x</a></li><ul>";
  for (int level = 0; level < 5000; ++level) deep += "</ul>";
  const struct Case {
    const char* name;
    std::string bytes;
    QStringList reasons;
  } cases[] = {
      {"broken.pgt",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<velmora_menu>\r\n  <description>\r\n</velmora_menu>\r\n",
       {"line 4, column ", "mismatch"}},
      {"deep.pgt", menu.substr(0, menu.find("<ul>") + 4) + deep + menu.substr(menu.find("\r\n  </ul>")),
       {"nested more than 256 levels"}},
  };
  DesignerDriver driver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    test::WriteBytes(file, c.bytes);
    QString said, before, after;
    driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
      ASSERT_TRUE(x::ShowActive(frame));
      before = frame.windowTitle();
      x::OnModal(IsFileDialog, [&](QWidget&) {
        WhenMessage("Failed to open", &said);
        EnterPath(file);
      });
      EXPECT_TRUE(test::ChooseCommand(frame, cmd::kFileOpen));
      after = frame.windowTitle();
      frame.EndModal(0);
    });
    EXPECT_TRUE(said.startsWith("Failed to open '" + QString::fromStdString(file.string()) + "'.")) << said.toStdString();
    // Letter case is ignored so that the parser's wording may start with a capital.
    for (const QString& reason : c.reasons) EXPECT_TRUE(said.contains(reason, Qt::CaseInsensitive)) << said.toStdString();
    EXPECT_EQ(after, before) << "the menu open before stays";
  }
}

// A menu file that says it is UTF-8 and holds other bytes opens with a warning that says how it was
// read. Where it plainly is Windows-1252 it is read as that, and a save keeps what its texts meant.
TEST(FailuresSaid, AFileThatIsNotTheUtf8ItSaysOpensWithAWarning) {
  const fs::path dir = test::FreshDir("open-encoding");
  const std::string menu = test::ReadBytes(test::FixturePath("pgt/menu.pgt"));
  // In Windows-1252 the bytes E9 and 80 are é and €, and neither is valid UTF-8 where it stands.
  // The mixed text has a proper UTF-8 é (C3 A9) followed by a lone E9, so one byte is bad: it
  // shows as U+FFFD and is saved as EF BF BD.
  const struct Case {
    const char* name;
    std::string text;  // the first item's text, as bytes in the file
    QString warning;
    QString shown;
    std::string saved;  // as bytes in the file saved
  } cases[] = {
      {"latin.pgt", "Caf\xE9 \x80 Home", "its texts are Windows-1252", QString::fromUtf8("Café € Home"),
       "Caf\xC3\xA9 \xE2\x82\xAC Home"},
      {"mixed.pgt", "Caf\xC3\xA9 \xE9 Home", "1 of its bytes are not", QString::fromUtf8("Café \uFFFD Home"),
       "Caf\xC3\xA9 \xEF\xBF\xBD Home"},
  };
  DesignerDriver driver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    std::string bytes = menu;
    // The + 1 steps over the bracket, so just the four letters of Home are replaced. The fixture
    // must contain this text for the position to mean anything.
    bytes.replace(bytes.find(">Home<") + 1, 4, c.text);
    test::WriteBytes(file, bytes);
    QString said, shown;
    driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
      ASSERT_TRUE(x::ShowActive(frame));
      x::OnModal(IsFileDialog, [&](QWidget&) {
        WhenMessage("says it is written in UTF-8", &said);
        EnterPath(file);
      });
      EXPECT_TRUE(test::ChooseCommand(frame, cmd::kFileOpen));
      shown = DesignerDriver::TopLevelText(frame, 0);
      // The document already has a path, so this save goes back to the same file, and the bytes
      // read below are what was written rather than what was opened.
      EXPECT_TRUE(test::ChooseCommand(frame, cmd::kFileSave));
      frame.EndModal(0);
    });
    EXPECT_TRUE(said.startsWith("'" + QString::fromStdString(file.string()) + "' says it is written in UTF-8"))
        << said.toStdString();
    EXPECT_TRUE(said.contains(c.warning)) << said.toStdString();
    EXPECT_EQ(shown, c.shown);
    EXPECT_NE(test::ReadBytes(file).find(">" + c.saved + "<"), std::string::npos);
  }
}

}  // namespace
}  // namespace ob
