/*
 * Runs the navigation generator from inside the designer and checks that its menu replaces the
 * open one. The command blocks while the wizard is open, so a timer queued beforehand walks
 * through the pages from within the wizard's event loop. Control then returns to the test, which
 * checks the frame's menu, undo history and title before closing it.
 */
#include "app/ui/CMainFrame.h"
#include "app/ui/SiteToolCommands.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "site/ui/CNGAnalyseStep.h"
#include "site/ui/CNGBeginPathStep.h"
#include "site/ui/CNGSheet.h"
#include "tests/app/DesignerDriver.h"
#include "tests/site/SiteFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace ob {
namespace {

// The generator run from the designer's Advanced menu puts the built menu in place of the open one,
// untitled, with a new undo history that starts with it.
TEST(SiteToolCommands, NavigationGeneratorReplacesTheOpenMenu) {
  Profile::Get().DeleteSection("Site Navigation");
  // Works on a copy of the fixture site, whose index page becomes the start file.
  const std::filesystem::path site = test::CopyFixtureSite("designer-navigation");
  RecordingPrompt prompt;
  prompt.setFallback(IDNO);  // "Save changes?" when the window closes
  test::DesignerDriver driver;
  const int result = driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    ASSERT_TRUE(frame.isCommandEnabled(cmd::kSiteNavigation));
    QTimer::singleShot(0, [&] {
      auto* sheet = qobject_cast<CNGSheet*>(QApplication::activeModalWidget());
      ASSERT_NE(sheet, nullptr);
      sheet->next();
      auto* path = qobject_cast<CNGBeginPathStep*>(sheet->currentPage());
      ASSERT_NE(path, nullptr);
      // The start file has to be chosen before the wizard moves on from this page.
      path->StartFileChosen(QString::fromStdString((site / "root" / "index.htm").string()));
      for (int page = 0; page < 4; ++page) sheet->next();
      QSignalSpy finished(sheet->analyseStep(), &CNGAnalyseStep::scanFinished);
      // The scan may already be over, in which case its signal would not come again, so the wait
      // of up to ten seconds is made only while items are missing.
      if (!sheet->analyseStep()->itemsCreated()) finished.wait(10000);
      sheet->button(QWizard::FinishButton)->click();
      // If Finish did not close the wizard, it is closed here, so that runCommand returns and the
      // checks below can fail.
      if (sheet->isVisible()) static_cast<QDialog*>(sheet)->done(QDialog::Rejected);
    });
    ASSERT_TRUE(frame.runCommand(cmd::kSiteNavigation));
    EXPECT_EQ(test::DesignerDriver::TopLevelCount(frame), 8);
    EXPECT_EQ(test::DesignerDriver::TopLevelText(frame, 1), "Products");
    EXPECT_EQ(frame.undoHistory().size(), 1);
    EXPECT_TRUE(frame.windowTitle().contains("Untitled"));
    test::DesignerDriver::Screenshot(frame, "site-navigation-menu");
    frame.close();
  });
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace ob
