// The settings bar and the page base: one page at a time, built once, refreshed on every show;
// focus memory; tooltips; screenshots of every page.

#include "controls/NotifierChannels.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "settings/ui/COBSettingsBar.h"
#include "settings/ui/COBSettingsPage.h"
#include "settings/ui/SettingsPages.h"
#include "tests/settings/PageTestSupport.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ob::test {
namespace {

// A page with one edit that counts its refreshes.
class CountingPage : public COBSettingsPage {
 public:
  // The dialog id is 1 for each instance, so the tests tell pages apart by pointer and caption
  // alone.
  explicit CountingPage(const QString& caption) : COBSettingsPage(1, caption) {}
  void RefreshFromSelection() override { ++refreshes; }
  int refreshes = 0;
  int builds = 0;

 protected:
  // Makes two edits. The first is named so that control("edit") can find it; the second stays
  // unnamed and is reached as the last QLineEdit child.
  void OnInitDialog() override {
    ++builds;
    auto* layout = new QVBoxLayout(this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName("edit");
    layout->addWidget(edit);
    layout->addWidget(new QLineEdit(this));
  }
};

// Members are initialised in the order they are declared, and each needs the one before: the dock
// takes the window as its parent, the bar is created for the dock. Qt's parent links then delete
// dock and bar with the window.
struct Frame {
  QMainWindow window;
  QDockWidget* dock = new QDockWidget(&window);
  COBSettingsBar* bar = CreateSettingsBar(dock);
  Frame() {
    dock->setWidget(bar);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.resize(800, 400);
    // A widget counts as visible only when its ancestors are shown, so without this the
    // isVisible() checks on hidden pages would pass whatever the bar did.
    window.show();
  }
};

TEST(SettingsBarTest, ShowsOnePageAtATime) {
  Frame frame;
  auto* first = new CountingPage("Global - Cursor ");
  auto* second = new CountingPage("Popup Menu - Border");
  frame.bar->ShowPage(first);
  frame.bar->ShowPage(first);
  EXPECT_EQ(first->builds, 1) << "built once";
  EXPECT_EQ(first->refreshes, 2) << "refreshed on every show";
  EXPECT_EQ(frame.dock->windowTitle(), "Global - Cursor ") << "the caption, trailing blank and all";
  EXPECT_EQ(frame.window.size(), QSize(800, 400)) << "a page never grows the window";
  EXPECT_GE(first->width(), first->initialSize().width()) << "it scrolls inside a narrower bar";

  frame.bar->ShowPage(second);
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(first->isEnabled()) << "a hidden page is disabled";
  EXPECT_EQ(frame.dock->windowTitle(), "Popup Menu - Border");
  frame.bar->ShowPage(first);
  EXPECT_TRUE(first->isEnabled());
  EXPECT_EQ(first->builds, 1);
  // Four calls to ShowPage so far, but only two distinct pages, so the count is 2.
  EXPECT_EQ(frame.bar->builtCount(), 2);

  frame.bar->ShowPage(nullptr);
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(frame.dock->windowTitle().isEmpty());
}

TEST(SettingsBarTest, FollowsTheShowPageChannel) {
  Frame frame;
  auto* page = new CountingPage("Menu Item - General");
  // Only the address of this local matters: it is a unique, nonzero channel argument that the
  // resolver compares and never dereferences.
  int item = 0;
  frame.bar->SetPageResolver([&](ChangeArg arg) { return arg == reinterpret_cast<ChangeArg>(&item) ? page : nullptr; });
  GetShowSettingsPageSubject()->Notify(reinterpret_cast<ChangeArg>(&item));
  EXPECT_EQ(frame.bar->currentPage(), page);
  GetShowSettingsPageSubject()->Notify(0);
  EXPECT_EQ(frame.bar->currentPage(), nullptr);
}

TEST(SettingsPageTest, FocusReturnsWhenThePageIsEnabledAgain) {
  CountingPage page("x");
  page.Create();
  page.show();
  page.activateWindow();
  // Qt gives keyboard focus only to widgets in the active window, so this must come before the
  // setFocus() calls.
  QApplication::setActiveWindow(&page);
  QWidget* edit = page.control("edit");
  auto* other = page.findChildren<QLineEdit*>().back();
  // Focus visits the other edit first, so a page that remembered the earliest focus instead of the
  // latest would fail the last check.
  other->setFocus();
  edit->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  page.setEnabled(false);
  EXPECT_NE(QApplication::focusWidget(), edit);
  page.setEnabled(true);
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST(SettingsPageTest, ScreenshotOfEveryPage) {
  int count = 0;
  const SettingsPageEntry* entries = SettingsPageEntries(count);
  for (int i = 0; i < count; ++i) {
    // A fresh fixture for each page keeps the type changes below from leaking into the next
    // screenshot.
    SettingsFixture fx;
    COBSettingsPage* page = entries[i].get();
    // A selection in every collection: two items, two sub-menus.
    fx.Select({{0, 0}, {0, 1}, {0}, {1}});
    if (entries[i].page == TaskPage::MenuItemImage) fx.Node({0, 0})->MutableItem().general.type.Set(2);
    if (entries[i].page == TaskPage::GlobalGeneralTab) fx.menu.GetGlobalSettings()->type.Set(kMenuTab);
    ShowPage(page, fx);
    const std::string name = std::to_string(page->dialogId()) + "_" + std::string(TaskPageName(entries[i].page));
    EXPECT_TRUE(SaveScreenshot(*page, name)) << name;
    page->hide();
    // The fixture dies at the end of this pass while the page lives on, so the page must let go of
    // it here.
    page->SetContext(nullptr);
  }
}

}  // namespace
}  // namespace ob::test
