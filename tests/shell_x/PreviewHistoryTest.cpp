#include "app/preview/ui/CBrowserView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/QtDesignerUi.h"
#include "tests/app/DesignerDriver.h"
#include "tests/shell_x/ShellWindows.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/PreviewTestSupport.h"

#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// Refreshing the preview writes a new page and deletes the old one: Back must never lead to it.
namespace ob {
namespace {

namespace fs = std::filesystem;
namespace x = test::x;
using test::DesignerDriver;
using test::WaitFor;

// Refresh chosen from the Preview menu; true once the new page is shown.
bool Refresh(CMainFrame& frame, CBrowserView& view) {
  bool shown = false;
  const auto connection = QObject::connect(&view, &CBrowserView::previewShown, [&] { shown = true; });
  const bool chosen = test::ChooseCommand(frame, cmd::kPreviewRefresh) && WaitFor([&] { return shown; }, 30000);
  QObject::disconnect(connection);
  return chosen;
}

// Whether Back is offered in the Preview menu, read with the menu open.
bool BackOffered(CMainFrame& frame) {
  QAction* back = test::OpenMenuOf(frame, cmd::kBrowserBack);
  const bool enabled = back && back->isEnabled();
  x::Keys("Escape");
  return enabled;
}

TEST(PreviewHistory, BackAfterARefreshNeverLeadsToAPageThatIsGone) {
  ASSERT_TRUE(test::g_previewEngineReady);
  const fs::path linked = test::FreshDir("preview-history") / "linked.htm";
  test::WriteBytes(linked, "<html><head><title>Linked</title></head><body>A page the menu links to</body></html>");
  DesignerDriver driver;
  int failedLoads = 0;
  QUrl last;
  bool backAfterRefresh = true;
  bool standIn = false;
  driver.Run(1, nullptr, "", [&](CMainFrame& frame) {
    auto* view = frame.findChild<CBrowserView*>();
    ASSERT_TRUE(view && view->browser()) << "the test program can run the browser engine";
    ASSERT_TRUE(WaitFor([&] { return view->PreviewLoaded(); }, 30000));
    QObject::connect(view->browser(), &QWebEngineView::loadFinished, [&, view](bool ok) {
      failedLoads += ok ? 0 : 1;
      last = view->browser()->url();
    });
    ASSERT_TRUE(x::ShowActive(frame));
    ASSERT_TRUE(Refresh(frame, *view));
    ASSERT_TRUE(Refresh(frame, *view));
    backAfterRefresh = BackOffered(frame);

    // A link in the page followed, then the menu refreshed twice while that page is shown. Preview
    // files are named after the second they are made in: the new ones come a second later, so none
    // takes the name of the one left in the history.
    const std::string left = view->previewFile();
    QTest::qWait(2100);
    const QUrl page = QUrl::fromLocalFile(QString::fromStdString(linked.string()));
    view->NavigateTo(page.toString());
    ASSERT_TRUE(WaitFor([&] { return last == page; }, 30000));
    ASSERT_TRUE(Refresh(frame, *view));
    ASSERT_TRUE(Refresh(frame, *view));
    ASSERT_NE(view->previewFile(), left);
    ASSERT_FALSE(fs::exists(left));
    ASSERT_TRUE(BackOffered(frame));
    ASSERT_TRUE(test::ChooseCommand(frame, cmd::kBrowserBack));
    ASSERT_TRUE(WaitFor([&] { return last == page; }, 30000)) << last.toString().toStdString();
    ASSERT_TRUE(test::ChooseCommand(frame, cmd::kBrowserBack));
    ASSERT_TRUE(WaitFor([&] { return last != page; }, 30000));
    // The preview shown before the link, now under its old name with the menu as it is.
    standIn = last == QUrl::fromLocalFile(QString::fromStdString(left)) && fs::exists(left);
    auto text = std::make_shared<QString>();
    view->browser()->page()->runJavaScript("document.body ? document.body.innerText : ''",
                                           [text](const QVariant& v) { *text = v.toString(); });
    EXPECT_TRUE(WaitFor([&] { return text->contains("Menu Item 1"); }, 10000)) << text->toStdString();
    DesignerDriver::Screenshot(frame, "shell/preview-back");
    frame.EndModal(0);
  });
  EXPECT_FALSE(backAfterRefresh) << "a refresh adds nothing to go back to";
  EXPECT_EQ(failedLoads, 0) << "a page that could not be loaded was shown: " << last.toString().toStdString();
  EXPECT_TRUE(standIn) << last.toString().toStdString();
}

}  // namespace
}  // namespace ob
