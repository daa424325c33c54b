// The main job done with the keyboard alone: pick a template, rename an item, add a sub item,
// change a value on a page, save under a name, publish into a page; the focus is always somewhere
// a person can see it, and lands where the work goes on after each command; F1 opens the help of
// the place the keys are in.

#include "app/COrbaluneDoc.h"
#include "app/TaskPageRegistry.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/COBSlidingPanel.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "settings/ui/COBSettingsBar.h"
#include "controls/HelpTopics.h"
#include "resources/ControlIds.h"
#include "settings/ui/COBSettingsPage.h"
#include "tests/designer_x/DesignerX.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/TestPaths.h"

#include <QTreeWidget>

#include <QMessageBox>
#include <gtest/gtest.h>

#include <memory>

namespace ob::test::designer {
namespace {

// A widget as a failure message names it: its class and object name, and those of its window.
std::string Describe(const QWidget* w) {
  if (!w) return "nothing";
  std::string text = std::string(w->metaObject()->className()) + " \"" + w->objectName().toStdString() + "\"";
  if (w->window() != w) text += " of " + std::string(w->window()->metaObject()->className());
  return text;
}

std::string TextOf(const MenuNode* node) { return node && node->item ? node->item->a.text.Value() : std::string(); }

// The focus is in a shown control of the active window, and where a control marks its current
// place itself (the tree's row, the task panel's item) there is such a place.
void ExpectFocusShown(CMainFrame& frame, const std::string& step) {
  // A window that becomes active hears it from the X server a moment later.
  WaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << step << ": nothing has the focus";
  EXPECT_TRUE(focus->isVisible()) << step;
  EXPECT_TRUE(focus->window()->isActiveWindow()) << step;
  if (focus == frame.menuTree()) EXPECT_NE(frame.menuTree()->focusNode(), nullptr) << step << ": no row shows the focus";
  if (focus == frame.taskPanel()) EXPECT_NE(frame.taskPanel()->focusItem(), nullptr) << step << ": no task shows the focus";
}

// Answers every message box that opens with Enter (its default button) until `stop` is set; the
// dialog they came from is left to the test.
void AnswerModalsWithEnter(std::shared_ptr<bool> stop, std::shared_ptr<QStringList> seen) {
  x::OnNextModal([stop, seen](QWidget& modal) {
    if (*stop) return;
    AnswerModalsWithEnter(stop, seen);
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (!box) return;
    *seen << box->text();
    x::Keys("Return");
  }, 5000);
}

TEST(Keyboard, TheMainJobIsDoneWithTheKeyboardAloneAndTheFocusAlwaysShows) {
  const std::filesystem::path site = FreshDir("keyboard-site");
  const std::filesystem::path page = site / "index.html";
  WriteBytes(page, "<html>\n<head><title>Shop</title></head>\n<body>\n<p>Welcome</p>\n</body>\n</html>\n");
  const std::filesystem::path saved = site / "shop.pgt";
  bool picked = false;
  // The start dialog: "New from templates", down the template list to the first template, Enter.
  x::OnNextModal([&](QWidget& dialog) {
    auto* templates = dialog.findChild<QTreeWidget*>("templateTree");
    if (!templates || !WaitFor([&] { return templates->topLevelItemCount() > 0; }, 10000)) return;
    x::Keys("alt+t Tab");
    EXPECT_EQ(QApplication::focusWidget(), templates);
    for (int i = 0; i < 20; ++i) {
      x::Keys("Down");
      QTreeWidgetItem* item = templates->currentItem();
      if (item && item->childCount() == 0 && item->parent()) break;
      if (item && item->childCount() > 0 && !item->isExpanded()) x::Keys("Right");
    }
    Shot(dialog, "keyboard-start-dialog");
    picked = templates->currentItem() && templates->currentItem()->childCount() == 0;
    x::Keys("Return");
  });
  RunOnce({1, {1280, 900}, {}, true}, [&](CMainFrame& frame) {
    ASSERT_TRUE(picked) << "no template was picked";
    ASSERT_TRUE(WaitFor([&] { return TopLevel(frame, 0) != nullptr; }, 10000));
    ExpectFocusShown(frame, "after the start dialog");
    EXPECT_EQ(QApplication::focusWidget(), frame.menuTree());
    Shot(frame, "keyboard-after-start");

    // Rename the selected item: F2, the name, Enter.
    MenuNode* first = frame.menuTree()->SelectedNodes().empty() ? nullptr : frame.menuTree()->SelectedNodes().front();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(x::Keys("F2"));
    ASSERT_NE(frame.menuTree()->labelEditor(), nullptr) << "F2 opened no rename box";
    ExpectFocusShown(frame, "renaming");
    ASSERT_TRUE(x::Type("Start"));
    ASSERT_TRUE(x::Keys("Return"));
    EXPECT_EQ(TextOf(first), "Start");
    ExpectFocusShown(frame, "after the rename");

    // Add a sub item: Ctrl+I, then down the tree to it.
    const int children = first->GetChildCount();
    ASSERT_TRUE(x::Keys("ctrl+i"));
    ASSERT_EQ(first->GetChildCount(), children + 1);
    MenuNode* sub = first->GetChild(children);
    ExpectFocusShown(frame, "after Append Sub Menu Item");
    for (int i = 0; i <= children && frame.menuTree()->SelectedNodes() != std::vector<MenuNode*>{sub}; ++i)
      ASSERT_TRUE(x::Keys("Down"));
    ASSERT_EQ(frame.menuTree()->SelectedNodes(), std::vector<MenuNode*>{sub});

    // Change a value on its page: Tab on until the focus is in the Properties bar, then its text.
    ASSERT_EQ(ShownPage(frame), "Menu Item - General");
    QWidget* bar = GetSettingsBar();
    for (int i = 0; i < 12 && !bar->isAncestorOf(QApplication::focusWidget()); ++i) {
      ASSERT_TRUE(x::Keys("Tab"));
      ExpectFocusShown(frame, "tabbing to the page, " + std::to_string(i + 1));
    }
    ASSERT_TRUE(bar->isAncestorOf(QApplication::focusWidget())) << "Tab never reached the Properties bar";
    QWidget* text = CurrentPage()->findChild<QWidget*>("4078");
    for (int i = 0; i < 6 && QApplication::focusWidget() != text; ++i) ASSERT_TRUE(x::Keys("Tab"));
    ASSERT_EQ(QApplication::focusWidget(), text);
    ASSERT_TRUE(x::Keys("ctrl+a"));
    ASSERT_TRUE(x::Type("Sale"));
    EXPECT_EQ(TextOf(sub), "Sale");
    ExpectFocusShown(frame, "after the page's change");
    Shot(frame, "keyboard-page-changed");

    // Save under a name: File > Save As, the name, Enter.
    x::OnNextModal([&](QWidget&) {
      x::Keys("ctrl+a");
      x::Type(QString::fromStdString(saved.string()));
      x::Keys("Return");
    });
    ASSERT_TRUE(x::Keys("alt+f"));
    ASSERT_TRUE(x::Keys("a"));
    ASSERT_TRUE(WaitFor([&] { return frame.document().pathName() == saved.string(); }, 10000));
    EXPECT_FALSE(frame.isDocumentModified());
    EXPECT_NE(ReadBytes(saved).find("Sale"), std::string::npos);
    ExpectFocusShown(frame, "after Save As");

    // Publish: Ctrl+H, the page's path and Enter, Tab to the page's text, down to where the menu
    // goes, Insert Code, OK; what the publishing asks is answered with its default.
    auto stop = std::make_shared<bool>(false);
    auto asked = std::make_shared<QStringList>();
    bool published = false;
    x::OnNextModal([&](QWidget& dialog) {
      ExpectFocusShown(frame, "the Publish dialog");
      EXPECT_TRUE(dialog.findChild<QWidget*>("pageCombo")->isAncestorOf(QApplication::focusWidget()))
          << "the page's box does not have the keys: " << Describe(QApplication::focusWidget()) << " has them, in "
          << Describe(QApplication::activeWindow());
      x::Type(QString::fromStdString(page.string()));
      x::Keys("Return");
      x::Keys("Tab Tab");
      ExpectFocusShown(frame, "the page's text");
      x::Keys("ctrl+Home Down Down Down");
      x::Keys("alt+i");
      Shot(dialog, "keyboard-publish-dialog");
      AnswerModalsWithEnter(stop, asked);
      x::Keys("alt+o");
      published = WaitFor([&] { return !dialog.isVisible(); }, 10000);
    });
    ASSERT_TRUE(x::Keys("ctrl+h"));
    *stop = true;
    EXPECT_TRUE(published) << "told: " << asked->join(" / ").toStdString();
    const std::string html = ReadBytes(page);
    EXPECT_NE(html.find("qvmenu.js"), std::string::npos) << html;
    EXPECT_NE(html.find("Start"), std::string::npos) << html;
    EXPECT_LT(html.find("qvmenu.js"), html.find("</head>"));
    ExpectFocusShown(frame, "after publishing");
    CloseDiscarding(frame);
  });
}

// The help page the last address opened ("dialogs/options.htm#workspace").
std::string LastTopic(const RecordingDesktop& desktop) {
  if (desktop.opened.empty()) return "<nothing opened>";
  const std::string& url = desktop.opened.back();
  const std::size_t at = url.rfind("/help/");
  return at == std::string::npos ? url : url.substr(at + 6);
}

TEST(Keyboard, AfterEachCommandTheKeysAreWhereTheWorkGoesOn) {
  RecordingDesktop desktop;
  RunOnce({1, {1280, 900}, FreshMenuFile("pgt/menu.pgt", "keys-land")}, [&](CMainFrame& frame) {
    CMenuTreeCtrl* tree = frame.menuTree();
    ASSERT_EQ(QApplication::focusWidget(), tree);
    MenuNode* first = tree->SelectedNodes().front();
    const std::string firstText = TextOf(first);

    // Insert Item After, then F2: the new item is the one renamed.
    ASSERT_TRUE(x::Keys("ctrl+m"));
    ASSERT_EQ(tree->SelectedNodes().size(), 1u);
    MenuNode* fresh = tree->SelectedNodes().front();
    ASSERT_NE(fresh, first) << "the old item stays selected";
    EXPECT_EQ(tree->focusNode(), fresh);
    ASSERT_TRUE(x::Keys("F2"));
    ASSERT_TRUE(x::Type("Fresh"));
    ASSERT_TRUE(x::Keys("Return"));
    EXPECT_EQ(TextOf(fresh), "Fresh");
    EXPECT_EQ(TextOf(first), firstText);
    // ... and Insert Item Before.
    ASSERT_TRUE(x::Keys("ctrl+t"));
    ASSERT_EQ(tree->SelectedNodes().size(), 1u);
    EXPECT_NE(tree->SelectedNodes().front(), fresh);
    EXPECT_EQ(fresh->parent->IndexOfChild(tree->SelectedNodes().front()) + 1, fresh->parent->IndexOfChild(fresh));

    // Edit Item Content from the Edit menu: the keys are in the item's text box.
    ASSERT_TRUE(x::Keys("alt+e"));
    ASSERT_TRUE(x::Keys("e"));
    ASSERT_TRUE(WaitFor([] { return CurrentPage() && CurrentPage()->isVisible(); }, 5000));
    EXPECT_EQ(ShownPage(frame), "Menu Item - General");
    EXPECT_EQ(QApplication::focusWidget(), CurrentPage()->findChild<QWidget*>(ctl::kItemGeneralText))
        << "the focus is not in the content box";
    ExpectFocusShown(frame, "after Edit Item Content");

    // View/Copy Code closed with Escape: the keys are back in the tree.
    tree->setFocus(Qt::OtherFocusReason);
    bool shown = false;
    x::OnNextModal([&](QWidget& dialog) {
      shown = true;
      Shot(dialog, "keys-view-code");
      x::Keys("Escape");
    });
    ASSERT_TRUE(x::Keys("ctrl+d"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == tree; }, 5000))
        << "the focus went to " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");

    // A page chosen in the task panel with the keys: F1 opens that page's help.
    for (int i = 0; i < 6 && QApplication::focusWidget() != frame.taskPanel(); ++i) ASSERT_TRUE(x::Keys("Tab"));
    ASSERT_EQ(QApplication::focusWidget(), frame.taskPanel()) << "Tab never reached the task panel";
    ASSERT_TRUE(x::Keys("Down"));
    const TaskPage chosen = frame.taskPanel()->shownPage();
    ASSERT_NE(chosen, TaskPage::None);
    ASSERT_TRUE(x::Keys("F1"));
    EXPECT_EQ(LastTopic(desktop), HelpPageForId(GetTaskPage(chosen)->dialogId())) << TaskPageName(chosen);
    CloseDiscarding(frame);
  });
}

TEST(Keyboard, F1OpensTheHelpOfTheFirstStartsOptions) {
  RecordingDesktop desktop;
  std::string topic = "<no sheet>";
  x::OnNextModal([&](QWidget& sheet) {
    topic = "<nothing opened>";
    if (WaitFor([&] { return sheet.isAncestorOf(QApplication::focusWidget()); }, 10000) && x::Keys("F1"))
      topic = LastTopic(desktop);
    x::Keys("Escape");
  });
  RunOnce({1, {1280, 900}, {}, false, true}, [&](CMainFrame& frame) { CloseDiscarding(frame); });
  EXPECT_EQ(topic, "dialogs/options.htm#workspace");
}

}  // namespace
}  // namespace ob::test::designer
