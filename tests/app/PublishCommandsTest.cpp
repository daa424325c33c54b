/*
 * Runs the designer's main frame under DesignerDriver and checks that entries of its Publish menu
 * open the right modal windows. Triggering an entry does not return until its window is closed, so
 * each check is put on a timer first, looks at the active modal widget from inside that window's
 * event loop and then closes it. The overwrite question of AskOverwrite is answered in the same
 * way. Closing the frame ends the run, whose exit code is compared last.
 */
#include "app/ui/CMainFrame.h"
#include "app/ui/PublishCommands.h"
#include "platform/RecordingPrompt.h"
#include "site/ResourceCopyRun.h"
#include "site/ui/CDialogPublish.h"
#include "site/ui/CDialogPublishJS.h"
#include "site/ui/CDialogPublishRecource.h"
#include "site/ui/CDialogPublishViewCode.h"
#include "site/ui/CDlgCopyExist.h"
#include "tests/app/DesignerDriver.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace ob {
namespace {

// The action of the frame's menu bar with that text (menu, then entry).
QAction* MenuAction(CMainFrame& frame, const QString& menu, const QString& entry) {
  // Texts are compared with their & marks, so "P&ublish" matches and "Publish" does not. Null
  // comes back when the menu or the entry is not found.
  for (QAction* top : frame.menuBar()->actions()) {
    if (top->text() != menu || !top->menu()) continue;
    for (QAction* a : top->menu()->actions())
      if (a->text() == entry) return a;
  }
  return nullptr;
}

// Each publishing window opens from the designer's Publish menu, on the open menu.
TEST(PublishCommands, EveryPublishingWindowOpensFromThePublishMenu) {
  RecordingPrompt prompt;
  prompt.setFallback(IDNO);
  test::DesignerDriver driver;
  const int result = driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    struct Case {
      const char* entry;
      int id;
      std::function<bool(QWidget*)> isIt;
      const char* shot;
    } cases[] = {
        {"&Publish...", cmd::kPublish, [](QWidget* w) { return qobject_cast<CDialogPublish*>(w) != nullptr; }, "menu-publish"},
        {"Publish &JS...", cmd::kPublishJs, [](QWidget* w) { return qobject_cast<CDialogPublishJS*>(w) != nullptr; }, "menu-publish-js"},
        {"View/Copy &Code...", cmd::kViewCopyCode,
         [](QWidget* w) { return qobject_cast<CDialogPublishViewCode*>(w) != nullptr; }, "menu-view-copy-code"},
        {"View/Copy &Resource...", cmd::kViewCopyResource,
         [](QWidget* w) { return qobject_cast<CDialogPublishRecource*>(w) != nullptr; }, "menu-view-copy-resource"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.entry);
      QAction* action = MenuAction(frame, "P&ublish", c.entry);
      ASSERT_NE(action, nullptr);
      EXPECT_TRUE(frame.isCommandEnabled(c.id));
      bool seen = false;
      // Must be queued before trigger(), which blocks. The lambda borrows seen and c by reference;
      // both are still alive because this pass of the loop is waiting inside trigger().
      QTimer::singleShot(50, [&] {
        QWidget* w = QApplication::activeModalWidget();
        seen = w && c.isIt(w);
        // A window of the wrong type is closed too, so a mismatch fails the check on seen instead
        // of leaving trigger() waiting.
        if (w) {
          test::DesignerDriver::Screenshot(*w, c.shot);
          static_cast<QDialog*>(w)->reject();
        }
      });
      action->trigger();
      EXPECT_TRUE(seen);
    }
    // The copy runs of the designer ask through its own overwrite window.
    QTimer::singleShot(50, [] {
      auto* w = qobject_cast<CDlgCopyExist*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      // The code given to done() is what AskOverwrite returns below.
      w->done(kCopyExistYesToAll);
    });
    EXPECT_EQ(AskOverwrite("File 'a.gif' already exists"), kCopyExistYesToAll);
    frame.close();
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace ob
