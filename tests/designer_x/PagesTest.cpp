// Settings pages in the running designer: names typed into combo boxes are kept when the user
// clicks elsewhere, a box left shows what is stored, a command on a page is an undo step of its
// own, and a page's letters never take the menu bar's.

#include "app/COrbaluneDoc.h"
#include "app/preview/ui/CBrowserView.h"
#include "app/ui/CCustomToolBar.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "controls/ui/ComboBoxes.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "platform/Profile.h"
#include "resources/ControlIds.h"
#include "script/ScriptGenerator.h"
#include "settings/ui/COBSettingsPage.h"
#include "tests/designer_x/DesignerX.h"
#include "tests/support/TestPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>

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

TEST(Pages, ABoxLeftShowsWhatIsStored) {
  // A name used before, for the box's suggestions.
  WriteProfileString("Cross-Frame Wizard\\Frame Name", "#0", "mainFrame");
  WriteProfileInt("Cross-Frame Wizard\\Frame Name", "Count", 1);
  RunOnce({1, {1280, 900}, FreshMenuFile("pgt/menu.pgt", "boxes-left")}, [&](CMainFrame& frame) {
    // A font size past its unit's largest (pt: 144) is stored as the largest; the box shows it.
    MenuNode* item = frame.menuTree()->SelectedNodes().front();
    ASSERT_TRUE(ClickTask(frame, "Menu Item", "Font"));
    auto* size = CurrentPage()->findChild<QLineEdit*>(ctl::kFontSizeOut);
    ASSERT_NE(size, nullptr);
    ASSERT_TRUE(x::Click(*size));
    ASSERT_TRUE(x::Keys("ctrl+a"));
    ASSERT_TRUE(x::Type("300"));
    EXPECT_EQ(item->item->font.size(0).Value(), "144");
    ASSERT_TRUE(x::Click(*frame.menuTree()->viewport(), QPoint(5, frame.menuTree()->viewport()->height() - 5)));
    EXPECT_EQ(size->text(), "144");

    // A frame name with a reserved word is refused; the box left shows the stored name, and its
    // suggestion list goes with the focus.
    ASSERT_TRUE(ClickTask(frame, "Global", "Cross-Frame"));
    auto* create = CurrentPage()->findChild<QCheckBox*>(ctl::kCrossFrameCreate);
    if (create->checkState() != Qt::Checked) ASSERT_TRUE(x::Click(*create, QPoint(8, create->height() / 2)));
    auto* content = CurrentPage()->findChild<CHistoryComboBox2*>(ctl::kCrossFrameContent);
    ASSERT_NE(content, nullptr);
    const std::string stored = Global(frame).cross_frame.content_frame;
    ASSERT_FALSE(stored.empty());
    QString refusal;
    x::OnNextModal([&](QWidget& dialog) {
      refusal = dialog.windowTitle();
      x::Keys("Escape");
    });
    ASSERT_TRUE(x::Click(*content, QPoint(10, content->height() / 2)));
    ASSERT_TRUE(x::Keys("ctrl+a"));
    ASSERT_TRUE(x::Type("m"));
    EXPECT_TRUE(content->listDropped()) << "typing opens the suggestions";
    ASSERT_TRUE(x::Type("ain.frames"));
    ASSERT_TRUE(x::Keys("Tab"));
    EXPECT_FALSE(refusal.isEmpty()) << "the reserved word was not reported";
    EXPECT_EQ(Global(frame).cross_frame.content_frame, stored);
    EXPECT_EQ(content->currentText().toStdString(), stored);
    EXPECT_FALSE(content->typingList()->isVisible()) << "the suggestions float on after the box was left";
    Shot(frame, "pages-boxes-left");
    CloseDiscarding(frame);
  });
}

TEST(Pages, ACommandOnAPageIsAnUndoStepOfItsOwnAndUndoKeepsEditModeWithTheMenuType) {
  RunOnce({1, {1280, 900}}, [&](CMainFrame& frame) {
    QToolButton* undo = frame.mainToolBar()->ButtonOf(frame.action(cmd::kUndo));
    QToolButton* redo = frame.mainToolBar()->ButtonOf(frame.action(cmd::kRedo));
    // Code typed, then Clear Condition: Undo takes back the clearing alone.
    ASSERT_TRUE(ClickRow(frame, TopLevel(frame, 0)));
    MenuNode* item = frame.menuTree()->SelectedNodes().front();
    ASSERT_TRUE(ClickTask(frame, "Menu Item", "Condition"));
    auto* prefix = CurrentPage()->findChild<QPlainTextEdit*>(ctl::kConditionPrefix);
    ASSERT_NE(prefix, nullptr);
    ASSERT_TRUE(x::Click(*prefix));
    ASSERT_TRUE(x::Type("if (shop) {"));
    ASSERT_EQ(item->condition_prefix, "if (shop) {");
    ASSERT_TRUE(x::Click(*CurrentPage()->findChild<QWidget*>(ctl::kConditionClear)));
    ASSERT_EQ(item->condition_prefix, "");
    EXPECT_EQ(frame.undoHistory().mid(frame.undoHistory().size() - 2),
              (QStringList{"Change Item Condition", "Change Item Condition"}));
    ASSERT_TRUE(x::Click(*undo, QPoint(8, undo->height() / 2)));
    item = TopLevel(frame, 0);
    EXPECT_EQ(item->condition_prefix, "if (shop) {") << "Undo took the typed code with the clearing";

    // The menu made a Tab menu has no Edit Mode; Undo and Redo of that change bring it back and
    // take it away again.
    ASSERT_TRUE(frame.isCommandEnabled(cmd::kEditMode));
    ASSERT_TRUE(ClickTask(frame, "Global", "Menu Type"));
    QWidget* tab = CurrentPage()->findChild<QWidget*>(ctl::kMenuTypeTab);
    ASSERT_TRUE(x::Click(*tab, QPoint(8, tab->height() / 2)));
    ASSERT_EQ(Global(frame).type.Get(), 4);
    EXPECT_FALSE(frame.isCommandEnabled(cmd::kEditMode));
    ASSERT_TRUE(x::Click(*undo, QPoint(8, undo->height() / 2)));
    ASSERT_NE(Global(frame).type.Get(), 4);
    EXPECT_TRUE(frame.isCommandEnabled(cmd::kEditMode)) << "Undo left Edit Mode off on a static menu";
    ASSERT_TRUE(x::Click(*redo, QPoint(8, redo->height() / 2)));
    ASSERT_EQ(Global(frame).type.Get(), 4);
    EXPECT_FALSE(frame.isCommandEnabled(cmd::kEditMode)) << "Redo left Edit Mode on for a Tab menu";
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
