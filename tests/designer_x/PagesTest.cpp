// Settings pages in the running designer: names typed into combo boxes are kept when the user
// clicks elsewhere, and a page's letters never take the menu bar's.

#include "app/COrbaluneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "resources/ControlIds.h"
#include "script/ScriptGenerator.h"
#include "settings/ui/COBSettingsPage.h"
#include "tests/designer_x/DesignerX.h"
#include "tests/support/TestPaths.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace ob::test::designer {
namespace {

GlobalSettings& Global(CMainFrame& frame) { return *frame.document().menu()->GetGlobalSettings(); }

// Clicks into the combo's text, replaces it by typing, and leaves the box by clicking on the tree.
void TypeAndLeave(CMainFrame& frame, QComboBox* combo, const QString& text) {
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(combo->isEnabled());
  ASSERT_TRUE(x::Click(*combo, QPoint(10, combo->height() / 2)));
  ASSERT_TRUE(x::Keys("ctrl+a"));
  ASSERT_TRUE(x::Type(text));
  EXPECT_EQ(combo->currentText(), text);
  ASSERT_TRUE(x::Click(*frame.menuTree()->viewport(), QPoint(5, frame.menuTree()->viewport()->height() - 5)));
  EXPECT_TRUE(frame.menuTree()->hasFocus());
}

TEST(Pages, NamesTypedIntoComboBoxesAreKeptWhenTheUserClicksElsewhere) {
  const std::string site = FreshDir("site-root").string();
  RunOnce({1, {1280, 900}}, [&](CMainFrame& frame) {
    // A new menu shows its Resource Folder page: the site root is typed there.
    ASSERT_EQ(ShownPage(frame), "Global - Resource Folder");
    ASSERT_FALSE(Global(frame).advanced.Get()) << "the site root is the new menu's way";
    TypeAndLeave(frame, CurrentPage()->findChild<QComboBox*>("1488"), QString::fromStdString(site));
    EXPECT_EQ(Global(frame).site_root.Value(), site);
    EXPECT_EQ(frame.undoHistory().back(), "Change Site Root");
    // The folders below it are the site root itself, shown as this system writes folders; the file
    // keeps the form every version reads.
    EXPECT_EQ(CurrentPage()->findChild<QLineEdit*>("1502")->text(), "/");
    EXPECT_EQ(CurrentPage()->findChild<QLineEdit*>("1503")->text(), "/");
    EXPECT_EQ(Global(frame).script_path.Value(), "\\");
    Shot(frame, "pages-site-root");

    // The frame names of the Cross-Frame page.
    ASSERT_TRUE(ClickTask(frame, "Global", "Cross-Frame"));
    ASSERT_EQ(ShownPage(frame), "Global - Cross-Frame");
    QWidget* create = CurrentPage()->findChild<QWidget*>("1175");
    ASSERT_TRUE(x::Click(*create, QPoint(8, create->height() / 2)));
    ASSERT_TRUE(Global(frame).cross_frame.created != 0);
    TypeAndLeave(frame, CurrentPage()->findChild<QComboBox*>("1157"), "contentFrame");
    EXPECT_EQ(Global(frame).cross_frame.content_frame, "contentFrame");
    TypeAndLeave(frame, CurrentPage()->findChild<QComboBox*>("1158"), "navigationFrame");
    EXPECT_EQ(Global(frame).cross_frame.navigate_frame, "navigationFrame");
    EXPECT_EQ(frame.undoHistory().back(), "Modify Cross-Frame");
    Shot(frame, "pages-frame-names");
    CloseDiscarding(frame);
  });
}

TEST(Pages, AltAndALetterOpensTheMenuBarsMenuWhileThePageKeepsItsOwnLettersForItself) {
  RunOnce({1, {1280, 900}, FreshMenuFile("pgt/menu.pgt", "mnemonics")}, [&](CMainFrame& frame) {
    // The item's page has "Item h&eight"; the menu bar has "&Edit".
    ASSERT_EQ(ShownPage(frame), "Menu Item - General");
    ASSERT_TRUE(frame.menuTree()->hasFocus());
    ASSERT_TRUE(x::Keys("alt+e"));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << "Alt+E opened no menu";
    EXPECT_EQ(popup->menuAction()->text(), "&Edit");
    Shot(*popup, "pages-alt-e");
    ASSERT_TRUE(x::Keys("Escape Escape"));
    EXPECT_FALSE(frame.isDocumentModified());
    // With the focus inside the page, its own letter moves the focus there.
    ASSERT_TRUE(x::Click(*CurrentPage()->findChild<QWidget*>("4078")));
    ASSERT_TRUE(x::Keys("alt+e"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(CurrentPage()->isAncestorOf(focus));
    CloseDiscarding(frame);
  });
}

TEST(Pages, ConditionCodeTypedOnSeveralLinesKeepsThePagesLineEnds) {
  RunOnce({1, {1280, 900}, FreshMenuFile("pgt/menu.pgt", "condition")}, [&](CMainFrame& frame) {
    ASSERT_EQ(ShownPage(frame), "Menu Item - General");
    ASSERT_TRUE(ClickTask(frame, "Menu Item", "Condition"));
    ASSERT_EQ(ShownPage(frame), "Menu Item - Condition");
    auto* prefix = CurrentPage()->findChild<QPlainTextEdit*>(ctl::kConditionPrefix);
    ASSERT_NE(prefix, nullptr);
    ASSERT_TRUE(x::Click(*prefix));
    ASSERT_TRUE(x::Type("if (on) {"));
    ASSERT_TRUE(x::Keys("Return"));
    ASSERT_TRUE(x::Type("// shown"));
    MenuNode* item = TopLevel(frame, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->condition_prefix, "if (on) {\r\n// shown");
    // In the page's code its lines end as the page's own do.
    const std::string code = GenerateScript(*frame.document().menu(), 1);
    EXPECT_NE(code.find("\r\nif (on) {\r\n// shown\r\n"), std::string::npos) << code;
    // The box shows the lines as typed, and shows them so again when the item is chosen anew.
    EXPECT_EQ(prefix->toPlainText(), "if (on) {\n// shown");
    ASSERT_TRUE(ClickRow(frame, TopLevel(frame, 1)));
    ASSERT_TRUE(ClickRow(frame, item));
    if (ShownPage(frame) != "Menu Item - Condition") ASSERT_TRUE(ClickTask(frame, "Menu Item", "Condition"));
    prefix = CurrentPage()->findChild<QPlainTextEdit*>(ctl::kConditionPrefix);
    ASSERT_NE(prefix, nullptr);
    EXPECT_EQ(prefix->toPlainText(), "if (on) {\n// shown");
    EXPECT_EQ(item->condition_prefix, "if (on) {\r\n// shown") << "showing it again changed nothing";
    CloseDiscarding(frame);
  });
}

}  // namespace
}  // namespace ob::test::designer
