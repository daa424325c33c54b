// The pages of the effect, multi-column, surround, separator, condition, advanced, style, global and
// scrolling settings: what their binding tables cannot say, driven as a user does, and a picture of
// every page.

#include "controls/NotifierChannels.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/HoverButtons.h"
#include "library/SurroundLibItem.h"
#include "library/ui/CDlgAddBorder.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "platform/Image.h"
#include "platform/PathUtil.h"
#include "platform/RecordingPrompt.h"
#include "settings/ScrollTypeList.h"
#include "settings/ui/CAutoScrollingTypeListCtrl.h"
#include "settings/ui/CDlgKeywordUsed.h"
#include "settings/ui/COBSettingsPageAutoScrolling.h"
#include "settings/ui/COBSettingsPageCondition.h"
#include "settings/ui/COBSettingsPageGlobalCrossFrame.h"
#include "settings/ui/COBSettingsPageGlobalCursor.h"
#include "settings/ui/COBSettingsPageGlobalMenuType.h"
#include "settings/ui/COBSettingsPageGlobalResourceFolder.h"
#include "library/ui/CThumbnailListCtrl.h"
#include "settings/ui/COBSettingsPagePopupMenuDecoration.h"
#include "settings/ui/COBSettingsPagePopupMenuEffects.h"
#include "settings/ui/COBSettingsPagePopupMenuMultiColumn.h"
#include "settings/ui/COBSettingsPageSeparator.h"
#include "settings/ui/SettingsPages.h"
#include "tests/settings/PageTestSupport.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/TestPaths.h"

#include "controls/ui/CSmartEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace ob::test {
namespace {

namespace fs = std::filesystem;

// Takes the place of the preview browser: it is never busy and keeps each script in order, so a
// test can compare what the page would have played.
class FakeRunner : public IEffectScriptRunner {
 public:
  std::vector<std::string> ran;
  bool IsBusy() const override { return false; }
  void RunScript(const std::string& script) override { ran.push_back(script); }
};

// A page goes the way the bar lets it go: its controls lose the focus first.
void Drop(QWidget* page) {
  // Losing the focus lets an edit box finish its input while the page is still whole. A focus
  // outside the page is left alone. The caller's pointer is dead after this call.
  if (QWidget* focus = QApplication::focusWidget(); focus && page->isAncestorOf(focus)) focus->clearFocus();
  delete page;
}

// Counts the notifications of a subject. The subject is given its address, so a test has to
// unregister it before it goes out of scope.
struct ScrollSignal : SignalListener {
  int count = 0;
  void OnSignal() override { ++count; }
};

TEST(EffectsPage, ShadowNoneDisablesItsControlsAndPreviewsWaitForChangesToRest) {
  SettingsFixture fx;
  fx.Select({{0}, {1}});
  // Only {1} gets a shadow, which makes the selection mixed: the first popup has none, the second
  // a simple one.
  fx.Node({1})->MutablePopup().shadow_type.Set(1);
  auto* page = new COBSettingsPagePopupMenuEffects;
  ShowPage(page, fx);
  FakeRunner runner;
  page->SetScriptRunner(&runner);
  // The runner was set after the page had been shown, so the selection is read again to queue
  // previews for it.
  page->RefreshFromSelection();
  // One selected popup without shadow: size and colour cannot be set for the selection.
  EXPECT_FALSE(Find<QWidget>(*page, "1060")->isEnabled());
  EXPECT_FALSE(Find<QWidget>(*page, "1351")->isEnabled());
  // Sends the waiting previews at once, so the test does not depend on the delay that normally
  // gathers quick changes.
  page->FlushPreviews();
  ASSERT_EQ(runner.ran.size(), 2u) << "the first popup's look, then a neutral sample for the second";
  EXPECT_EQ(runner.ran[1], "setFilter(\"\",-2,-1,1);setFilter(\"\",-2,-1,0);setFilter(\"\",-2,-2,2);");

  auto* list = Find<QComboBox>(*page, "1055");
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);  // from the mixed state to None
  // The mixed state has no current entry, so the first Down lands on None and the second on
  // Simple. Each choice is written to both selected popups, which is why {0} now has type 1.
  QTest::keyClick(list, Qt::Key_Down);  // Simple
  EXPECT_EQ(fx.Node({0})->popup->shadow_type.Get(), 1);
  EXPECT_TRUE(Find<QWidget>(*page, "1060")->isEnabled());
  // Drops the two scripts of the first flush. The preview for the list change is still waiting and
  // comes out with the next flush, ahead of the size preview.
  runner.ran.clear();
  auto* size = Find<CNumberEdit>(*page, "1060");
  // Every value reaches the model as it is typed, but the previews are merged: 5 and 6 are never
  // played, and the one size script carries 7.
  for (const char* typed : {"5", "6", "7"}) Type(size, typed);
  EXPECT_EQ(fx.Node({1})->popup->shadow_size.Get(), 7);
  page->FlushPreviews();
  ASSERT_EQ(runner.ran.size(), 2u) << "three quick changes: one shadow-list preview, one size preview";
  EXPECT_NE(runner.ran[1].find("OffX=7"), std::string::npos);
  EXPECT_NE(runner.ran[1].rfind("execEffect(2);"), std::string::npos);
  SaveScreenshot(*page, "popup-effect");
  Drop(page);
}

TEST(MultiColumnPage, VerticalOrderRelabelsAndAMixedSwitchDisablesEverything) {
  SettingsFixture fx;
  fx.Select({{0}, {1}});
  // One popup with columns and one without give the partially checked box expected below.
  fx.Node({0})->MutablePopup().mc_enable.Set(true);
  auto* page = new COBSettingsPagePopupMenuMultiColumn;
  ShowPage(page, fx);
  auto* enable = Find<QCheckBox>(*page, "1524");
  EXPECT_EQ(enable->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(Find<QWidget>(*page, "1091")->isEnabled());
  // A click on the mixed box switches it off first. It takes the second click to switch columns on
  // for both popups.
  ClickIndicator(enable);
  EXPECT_FALSE(fx.Node({1})->popup->mc_enable.Get());
  ClickIndicator(enable);
  EXPECT_TRUE(fx.Node({0})->popup->mc_enable.Get() && fx.Node({1})->popup->mc_enable.Get());
  EXPECT_TRUE(Find<QWidget>(*page, "1091")->isEnabled());
  // Choosing this order swaps the meaning of the page's texts: the number box now counts rows and
  // the separator group speaks of columns.
  ClickIndicator(Find<QWidget>(*page, "1526"));
  EXPECT_EQ(page->findChild<QLabel*>("1508")->text(), "&Row number:");
  EXPECT_EQ(page->findChild<QGroupBox*>("1511")->title(), "Column &separator:");
  ClickIndicator(Find<QWidget>(*page, "1515"));
  EXPECT_FALSE(Find<QWidget>(*page, "1513")->isEnabled());
  SaveScreenshot(*page, "popup-multi-column");
  Drop(page);
}

TEST(SeparatorPages, TransparentDisablesTheColourAndResetSkipsMissingPictures) {
  SettingsFixture fx;
  fx.Select({{3}});
  auto* general = new COBSettingsPageSeparatorGeneral;
  ShowPage(general, fx);
  ClickIndicator(Find<QWidget>(*general, "4362"));
  EXPECT_TRUE(fx.Node({3})->separator->bg_transparent.Get());
  EXPECT_FALSE(Find<QWidget>(*general, "1282")->isEnabled());
  // The value is limited as it is typed: 5000 is stored as 2048, the largest size.
  Type(Find<QWidget>(*general, "1090"), "5000");
  EXPECT_EQ(fx.Node({3})->separator->size, 2048);
  SaveScreenshot(*general, "separator-general");
  Drop(general);

  auto* image = new COBSettingsPageSeparatorImage;
  ShowPage(image, fx);
  // The blanks around the path are trimmed before it is stored. The file does not exist, which
  // sets up the reset below.
  Type(Find<QWidget>(*image, "4203"), "  /no/such/line.gif ");
  EXPECT_EQ(fx.Node({3})->separator->line_img.out.GetPath(), "/no/such/line.gif");
  const std::size_t before = fx.announced.size();
  // With no picture to measure, the reset leaves the size box empty and announces nothing, so the
  // user gets no empty undo step.
  image->ResetImageSize();
  EXPECT_EQ(fx.announced.size(), before) << "nothing to reset: no step";
  EXPECT_EQ(Find<QLineEdit>(*image, "4366")->text(), "");
  SaveScreenshot(*image, "separator-image");
  Drop(image);
}

// The bar can replace a page while a number box on it holds the focus and an uncommitted value:
// the page goes quietly, keeping what was typed and writing nothing more.
TEST(SeparatorPages, APageDeletedWhileANumberBoxHoldsTheFocusGoesQuietly) {
  SettingsFixture fx;
  fx.Select({{3}});
  // The page is tried as a window of its own and as a child of another widget, since focus moves
  // differently when each of them is deleted.
  for (bool topLevel : {true, false}) {
    QWidget holder;
    auto* general = new COBSettingsPageSeparatorGeneral;
    if (!topLevel) {
      general->setParent(&holder);
      holder.show();
    }
    ShowPage(general, fx);
    // The window has to be active, or the box would not become the application's focus widget and
    // the case would not arise.
    QApplication::setActiveWindow(general->window());
    QWidget* box = Find<QWidget>(*general, "1090");
    box->setFocus();
    // Selects the old number, so the typed digits replace it instead of being added to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "5000");  // over the largest size: the box corrects it on leaving
    ASSERT_EQ(QApplication::focusWidget(), box);
    ASSERT_EQ(fx.Node({3})->separator->size, 2048);
    // Counted after the typing, which announces steps itself. What remains to be seen is whether
    // the deletion adds one.
    const std::size_t steps = fx.announced.size();
    // Deleted directly and not through Drop, which would clear the focus first and so avoid the
    // very situation tested here.
    delete general;
    EXPECT_EQ(fx.Node({3})->separator->size, 2048) << (topLevel ? "a page window" : "a page in the bar");
    EXPECT_EQ(fx.announced.size(), steps);
  }
}

TEST(ConditionPages, TheFirstConditionMakesTheItemInvisibleAndClearingNothingRecordsNothing) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  auto* page = new COBSettingsPageMenuItemCondition;
  ShowPage(page, fx);
  // The undo history is counted here, not the announced labels, so a step recorded in any other
  // way would show too.
  const int steps = fx.undo.StepCount();
  QTest::mouseClick(page->findChild<QWidget*>("1352"), Qt::LeftButton);
  EXPECT_EQ(fx.undo.StepCount(), steps) << "Clear Condition without conditions";
  auto* prefix = page->findChild<QPlainTextEdit*>("1139");
  prefix->setFocus();
  // The prefix goes to both selected items while it is typed. Having a condition also turns on
  // their invisible flag, and the check box follows without a refresh.
  QTest::keyClicks(prefix, "<%");
  EXPECT_EQ(fx.Node({0, 1})->condition_prefix, "<%");
  EXPECT_TRUE(fx.Node({0, 0})->condition_invisible);
  EXPECT_EQ(page->findChild<QCheckBox*>("1143")->checkState(), Qt::Checked);
  EXPECT_EQ(fx.announced.back(), 60092);
  // Changed behind the page's back on one of the two items, so the suffixes differ. The refresh
  // then shows an empty box with a placeholder in place of either value.
  fx.Node({0, 1})->condition_suffix = "x";
  page->RefreshFromSelection();
  EXPECT_EQ(page->findChild<QPlainTextEdit*>("1140")->toPlainText(), "");
  EXPECT_EQ(page->findChild<QPlainTextEdit*>("1140")->placeholderText(), "// Multiple items with different suffixes");
  SaveScreenshot(*page, "item-condition");
  Drop(page);
  auto* separator = new COBSettingsPageSeparatorCondition;
  // The new selection has to be in place before the next page is shown, because the page reads it
  // from the fixture.
  fx.Select({{3}});
  ShowPage(separator, fx);
  SaveScreenshot(*separator, "separator-condition");
  Drop(separator);
}

TEST(AdvancedPages, DisablingPassesDownAndThePanelRebuilds) {
  SettingsFixture fx;
  fx.Select({{0}});
  auto* page = new COBSettingsPageMenuItemAdvanced;
  ShowPage(page, fx);
  // Disabling A reaches its children as well; A3 stands for them here.
  ClickIndicator(page->findChild<QWidget*>("1228"));
  EXPECT_TRUE(fx.Node({0})->advanced_disable);
  EXPECT_TRUE(fx.Node({0, 2})->advanced_disable);
  EXPECT_EQ(fx.announced.back(), 275);
  fx.Select({{0, 1}});
  // Select only stores the paths and tells no one, so the page has to be refreshed before the
  // click applies to A2.
  page->RefreshFromSelection();
  // Enabling A2 must enable its parent A too, or A2 would still not show. Its sibling A3 keeps its
  // own flag and stays disabled.
  ClickIndicator(page->findChild<QWidget*>("1228"));
  EXPECT_FALSE(fx.Node({0, 1})->advanced_disable);
  EXPECT_FALSE(fx.Node({0})->advanced_disable) << "showing passes up";
  EXPECT_TRUE(fx.Node({0, 2})->advanced_disable);
  SaveScreenshot(*page, "item-advanced");
  Drop(page);
  fx.Select({{3}});
  auto* separator = new COBSettingsPageSeparatorAdvanced;
  ShowPage(separator, fx);
  SaveScreenshot(*separator, "separator-advanced");
  Drop(separator);
}

TEST(GlobalPages, MenuTypeHighlightAdvancedAndLinkPrefix) {
  SettingsFixture fx;
  auto* type = new COBSettingsPageGlobalMenuType;
  ShowPage(type, fx);
  // Choosing the type that is already set must not add a step to the history.
  const int steps = fx.undo.StepCount();
  ClickIndicator(Find<QWidget>(*type, "1024"));  // Static already
  EXPECT_EQ(fx.undo.StepCount(), steps);
  // Gives A1 a height that differs from its siblings. The change to Tab then carries the 40 over
  // to A2.
  fx.Node({0, 0})->MutableItem().general.height.Set(40);
  ClickIndicator(Find<QWidget>(*type, "1542"));
  EXPECT_EQ(fx.menu.GetGlobalSettings()->type.Get(), kMenuTab);
  EXPECT_EQ(fx.Node({0, 1})->item->general.height.Get(), 40) << "Tab menus take equal heights";
  EXPECT_EQ(fx.announced.back(), 60022);
  SaveScreenshot(*type, "global-menu-type");
  Drop(type);

  // The menu is still of the Tab type from the block above, and the pages that follow depend on
  // it.
  auto* highlight = new COBSettingsPageGlobalHighlight;
  ShowPage(highlight, fx);
  // A Tab menu keeps its auto-highlight bit apart; the style boxes are off.
  const std::uint32_t word = fx.menu.GetGlobalSettings()->highlight.word;
  // The click clears bit 0 of the separate Tab word, while the ordinary highlight word keeps the
  // value saved before.
  ClickIndicator(Find<QWidget>(*highlight, "1287"));
  EXPECT_FALSE(fx.menu.GetGlobalSettings()->tab_highlight.GetBit(0));
  EXPECT_EQ(fx.menu.GetGlobalSettings()->highlight.word, word);
  EXPECT_FALSE(Find<QWidget>(*highlight, "1230")->isEnabled());
  SaveScreenshot(*highlight, "global-highlight");
  Drop(highlight);

  auto* advanced = new COBSettingsPageGlobalAdvanced;
  ShowPage(advanced, fx);
  // Which of these controls can be used depends on the menu type; these are the states for a Tab
  // menu.
  EXPECT_FALSE(Find<QWidget>(*advanced, "1064")->isEnabled());
  EXPECT_TRUE(Find<QWidget>(*advanced, "1174")->isEnabled());
  SaveScreenshot(*advanced, "global-advanced");
  Drop(advanced);

  auto* prefix = new COBSettingsPageGlobalLinkPrefix;
  ShowPage(prefix, fx);
  // The model gets the trimmed address, but the box keeps the blanks, so the text does not change
  // under the user's cursor.
  Type(Find<QWidget>(*prefix, "1035"), "  http://example.com/ ");
  EXPECT_EQ(fx.menu.GetGlobalSettings()->link_prefix.Value(), "http://example.com/");
  EXPECT_EQ(Find<QLineEdit>(*prefix, "1035")->text(), "  http://example.com/ ");
  SaveScreenshot(*prefix, "global-link-prefix");
  Drop(prefix);
}

TEST(CrossFramePage, FrameNamesAreCheckedWhenCommitted) {
  SettingsFixture fx;
  RecordingPrompt prompt;
  std::vector<std::string> keywords;
  auto saved = CDlgKeywordUsed::Show();
  // Show() hands out a replaceable function. The one put here collects the keywords instead of
  // opening a dialog, and it refers to a local list, so the saved function has to be put back at
  // the end.
  CDlgKeywordUsed::Show() = [&](const std::string& k, QWidget*) { keywords.push_back(k); };
  GlobalSettings& g = *fx.menu.GetGlobalSettings();
  g.cross_frame.created = 1;
  // With a frame created but no name stored, the page offers Main_frame as a suggestion. It must
  // not reach the model merely because the page was shown.
  g.cross_frame.content_frame.clear();
  auto* page = new COBSettingsPageGlobalCrossFrame;
  ShowPage(page, fx);
  EXPECT_EQ(page->contentCombo()->currentText(), "Main_frame");
  EXPECT_EQ(g.cross_frame.content_frame, "") << "showing the page writes nothing";
  // The top-level popup is horizontal: only the vertical directions.
  EXPECT_FALSE(Find<QWidget>(*page, "1151")->isEnabled());
  QLineEdit* edit = page->contentCombo()->lineEdit();
  edit->setFocus();
  edit->selectAll();
  // The name is checked in its parts between the dots: "main" passes, "frames" is reserved and is
  // the word reported.
  QTest::keyClicks(edit, "main.frames");
  EXPECT_TRUE(keywords.empty()) << "no check while typing";
  QTest::keyClick(edit, Qt::Key_Return);
  // Lets work queued by the commit run before the results are looked at.
  QCoreApplication::processEvents();
  EXPECT_EQ(keywords, std::vector<std::string>{"frames"});
  // A refused name is not stored, so the model still holds the empty one.
  EXPECT_EQ(g.cross_frame.content_frame, "");
  edit->selectAll();
  QTest::keyClicks(edit, "index");
  QTest::keyClick(edit, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.cross_frame.content_frame, "index");
  EXPECT_EQ(fx.announced.back(), 177);
  edit->selectAll();
  // An empty name is refused with a prompt, and the box goes back to "index", the last name that
  // was accepted.
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClick(edit, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(prompt.lastText(), "Please enter the name of the target frame.");
  EXPECT_EQ(page->contentCombo()->currentText(), "index");
  // This box gives up the navigation frame: its name is emptied and its list can no longer be
  // used.
  ClickIndicator(Find<QWidget>(*page, "1228"));
  EXPECT_EQ(g.cross_frame.navigate_frame, "");
  EXPECT_FALSE(page->navigationCombo()->isEnabled());
  SaveScreenshot(*page, "global-cross-frame");
  Drop(page);
  // The dialog opens with the given keyword already selected in its list of reserved words.
  CDlgKeywordUsed dialog("frames");
  dialog.resize(420, 260);
  SaveScreenshot(dialog, "reserved-keywords");
  EXPECT_EQ(dialog.list()->textCursor().selectedText(), "frames");
  CDlgKeywordUsed::Show() = saved;
}

TEST(ResourceFolderPage, TheSiteRootAppliesWhenCommittedAndPathsStayInside) {
  SettingsFixture fx;
  const fs::path dir = FreshDir("resource-folder");
  fs::create_directories(dir / "web" / "js");
  const QString root = QString::fromStdString((dir / "web").string());
  fx.Node({0, 0})->MutableItem().a.href.SetValue("file://" + (dir / "web" / "a.htm").string());
  auto* page = new COBSettingsPageGlobalResourceFolder;
  ShowPage(page, fx);
  QLineEdit* edit = page->siteRootCombo()->lineEdit();
  edit->setFocus();
  edit->selectAll();
  // The slash at the end is typed on purpose: the stored root comes without it.
  QTest::keyClicks(edit, root + "/");
  GlobalSettings& g = *fx.menu.GetGlobalSettings();
  EXPECT_EQ(g.site_root.Value(), "") << "nothing is applied while typing";
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(g.site_root.Value(), root.toStdString());
  // Folders are stored relative to the site root, with a backslash in front. The root itself is
  // therefore a single backslash, and web/js becomes \js.
  EXPECT_EQ(g.script_path.Value(), "\\");
  EXPECT_EQ(fx.announced.back(), 60020);
  EXPECT_TRUE(Find<QWidget>(*page, "1505")->isEnabled());
  page->ChooseSubFolder(true, (dir / "web" / "js").string());
  EXPECT_EQ(g.script_path.Value(), "\\js");
  // This folder lies beside web and not below it, so it cannot be written relative to the root and
  // the image path keeps its value.
  page->ChooseSubFolder(false, (dir / "elsewhere").string());
  EXPECT_EQ(g.image_path.Value(), "\\") << "a folder outside the site root is refused";
  SaveScreenshot(*page, "global-resource-folder");

  // Web paths: asked first, then typed; ".." is refused.
  int asked = 0;
  auto saved = COBSettingsPageGlobalResourceFolder::ConfirmNotice();
  // Answers No to the first question and Yes to the second, so both outcomes are covered by two
  // calls of ToggleWebPath.
  COBSettingsPageGlobalResourceFolder::ConfirmNotice() = [&](QWidget*, int) { return ++asked == 2; };
  page->ToggleWebPath();
  EXPECT_FALSE(g.advanced.Get()) << "No keeps everything";
  page->ToggleWebPath();
  EXPECT_TRUE(g.advanced.Get());
  // Going over to web paths drops the local site root, which has no meaning for them.
  EXPECT_EQ(g.site_root.Value(), "");
  Type(Find<QWidget>(*page, "1502"), "http://example.com/js");
  EXPECT_EQ(g.script_path.Value(), "http://example.com/js");
  Type(Find<QWidget>(*page, "1503"), "../img");
  EXPECT_EQ(g.image_path.Value(), "") << "a web path never climbs out";
  SaveScreenshot(*page, "global-resource-folder-web-path");
  COBSettingsPageGlobalResourceFolder::ConfirmNotice() = saved;
  Drop(page);
}

TEST(CursorPage, KeywordsAndCustomFiles) {
  SettingsFixture fx;
  GlobalSettings& g = *fx.menu.GetGlobalSettings();
  g.cursor_link.SetPath("");
  // list(true) edits cursor_link and list(false) edits cursor_nolink. The expectations below show
  // how stored values map to rows: an empty link cursor is row 1, and "pointer" without a link is
  // row 0.
  g.cursor_nolink.SetPath("pointer");
  auto* page = new COBSettingsPageGlobalCursor;
  ShowPage(page, fx);
  EXPECT_EQ(page->list(true)->currentRow(), 1);
  EXPECT_EQ(page->list(false)->currentRow(), 0);
  EXPECT_EQ(g.cursor_link.GetPath(), "") << "showing the page writes nothing";
  page->list(true)->setCurrentRow(2);
  EXPECT_EQ(g.cursor_link.GetPath(), "crosshair");
  EXPECT_EQ(fx.announced.back(), 176);
  // Custom without a file asks for one; cancelling returns to the item chosen before.
  int asked = 0;
  auto saved = COBSettingsPageGlobalCursor::CursorFileDialog();
  COBSettingsPageGlobalCursor::CursorFileDialog() = [&](const std::string&) {
    ++asked;
    // An empty file name is how the dialog reports that it was cancelled.
    return std::string();
  };
  page->list(true)->setCurrentRow(7);
  // The dialog is opened some time after the row has changed, not during the call, so the test
  // waits for it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, 2000));
  // The row chosen before comes back and the stored cursor is untouched, so a cancelled choice
  // leaves no trace.
  EXPECT_EQ(page->list(true)->currentRow(), 2);
  EXPECT_EQ(g.cursor_link.GetPath(), "crosshair");
  SaveScreenshot(*page, "global-cursor");
  COBSettingsPageGlobalCursor::CursorFileDialog() = saved;
  Drop(page);
}

TEST(ScrollingPages, GeneralSwitchesAndTheStylePagesFollowTheChosenType) {
  SettingsFixture fx;
  ScrollSignal signal;
  GetScrollingChangedSubject()->Register(&signal);
  auto* general = new COBSettingsPageAutoScrollingGeneral;
  ShowPage(general, fx);
  ClickIndicator(Find<QWidget>(*general, "1289"));
  GlobalSettings& g = *fx.menu.GetGlobalSettings();
  EXPECT_TRUE(g.scroll_v.enable_scroll.Get());
  // One click sends one signal. A second one would make the listeners refresh for nothing.
  EXPECT_EQ(signal.count, 1);
  EXPECT_EQ(fx.announced.back(), 60239);
  EXPECT_FALSE(Find<QWidget>(*general, "4073")->isEnabled()) << "horizontal scrolling is off";
  SaveScreenshot(*general, "scrolling-general");
  Drop(general);
  // The subject outlives this test, so the local listener must be taken off it.
  GetScrollingChangedSubject()->Unregister(&signal);

  // Horizontal is asked for while only vertical scrolling is on. The page falls back to the one
  // enabled type, which is why the group reads "Up arrow".
  SetCurrentScrollType(kScrollHorizontal);
  auto* arrow = new COBSettingsPageAutoScrollingArrow;
  ShowPage(arrow, fx);
  EXPECT_EQ(arrow->typeList()->rows().RowCount(), 1);
  EXPECT_EQ(arrow->findChild<QGroupBox*>("1290")->title(), "Up arrow");
  Type(Find<QWidget>(*arrow, "1216"), "5000");
  // The limit of 2048 applies here too, and the width goes to the vertical settings, the type
  // being shown.
  EXPECT_EQ(g.scroll_v.arrow_lu.width.Get(), 2048);
  EXPECT_EQ(fx.announced.back(), 60230);
  SaveScreenshot(*arrow, "scrolling-arrow");

  g.scroll_h.enable_scroll.Set(true);
  // The switch was set straight in the model, so the page learns of the second type through this
  // refresh.
  arrow->RefreshFromSelection();
  ASSERT_EQ(arrow->typeList()->rows().RowCount(), 2);
  // The list takes its mouse events on the viewport, so the click is sent there. Row 0 is the
  // horizontal type, and choosing it changes the current type that the other scrolling pages
  // share.
  QTest::mouseClick(arrow->typeList()->inner()->viewport(), Qt::LeftButton, {}, arrow->typeList()->GetRowRect(0).center());
  EXPECT_EQ(arrow->findChild<QGroupBox*>("1290")->title(), "Left arrow");
  EXPECT_EQ(CurrentScrollType(), kScrollHorizontal);
  Drop(arrow);

  g.scroll_h.bg_out_transparent.Set(false);
  auto* background = new COBSettingsPageAutoScrollingBackground;
  ShowPage(background, fx);
  EXPECT_EQ(background->shownType(), kScrollHorizontal) << "the pages keep showing the type chosen last";
  Type(Find<QWidget>(*background, "1268"), "#123456");
  EXPECT_EQ(g.scroll_h.bg_out_color.Value(), "#123456");
  EXPECT_EQ(fx.announced.back(), 60221);
  // Copies the background of the normal state to the over state, which is why the over colour
  // equals the one just typed. The copy has a label of its own.
  background->ApplyState(1);
  EXPECT_EQ(g.scroll_h.bg_over_color.Value(), "#123456");
  EXPECT_EQ(fx.announced.back(), 60240);
  SaveScreenshot(*background, "scrolling-background");
  Drop(background);

  auto* border = new COBSettingsPageAutoScrollingBorder;
  g.scroll_h.border_width.Set(0);
  // No style and no width: the colour box "1332" has nothing to apply to and is disabled.
  g.scroll_h.border_style.Set(0);
  ShowPage(border, fx);
  EXPECT_FALSE(Find<QWidget>(*border, "1332")->isEnabled());
  g.scroll_h.border_style.Set(1);
  border->RefreshFromSelection();
  auto* style = Find<QComboBox>(*border, "4041");
  style->setFocus();
  QTest::keyClick(style, Qt::Key_Down);  // Double, on a border without width
  EXPECT_EQ(g.scroll_h.border_style.Get(), 2);
  // A double line needs at least 3 pixels, one for each line and one for the gap, so choosing it
  // raises the width from 0 to 3. With a visible border the disabled box comes back.
  EXPECT_EQ(g.scroll_h.border_width.Get(), 3);
  EXPECT_TRUE(Find<QWidget>(*border, "1332")->isEnabled());
  SaveScreenshot(*border, "scrolling-border");
  Drop(border);
  // The chosen type is shared state that lasts beyond this test, so it is left at a known value.
  SetCurrentScrollType(kScrollHorizontal);
}

TEST(SurroundPage, AdvancedEditsAndLibrarySurrounds) {
  SettingsFixture fx;
  fx.Select({{0}, {1}});
  for (int i : {0, 1}) fx.Node({i})->MutablePopup().enable_decoration.Set(true);
  // A library item in the user's surround folder.
  const fs::path lib = fs::path(UserDataFolder()) / "images" / "surround";
  // Items left by an earlier run would change the counts and could make the file checks below pass
  // without cause.
  fs::remove_all(lib);
  fs::create_directories(lib / "src");
  Image grey;
  grey.Create(6, 6, Rgba{120, 120, 120, 255});
  std::string p[9];
  for (int i = 0; i < 9; ++i) {
    p[i] = (lib / "src" / ("p" + std::to_string(i) + ".png")).string();
    ASSERT_TRUE(grey.Save(p[i], kImagePng));
  }
  {
    SurroundLibItem item((lib / "Grey.ini").string());
    // The last argument is the size of the pictures. It comes back as the corner size once the
    // surround is applied.
    ASSERT_TRUE(item.SetSurround(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], 6));
  }
  auto* page = new COBSettingsPagePopupMenuDecoration;
  ShowPage(page, fx);
  // At least one, since the library may list other surrounds besides the one made here.
  ASSERT_GE(page->library()->count(), 1);
  // The list's loader makes the pictures once the list is painted.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    // The pictures are made by a loader outside this call, so the record is read under its lock.
    // The lock is released after each look, or the loader could not go on.
    std::lock_guard lock(ThumbnailLock());
    return page->library()->record(0)->thumbnail != nullptr;
  }, 5000));
  SaveScreenshot(*page, "popup-surround-library");
  EXPECT_FALSE(page->findChild<QWidget*>("1271")->isEnabled()) << "no tint yet";
  // A tint strength above zero is what makes the control "1271" usable.
  Type(page->findChild<QWidget*>("5219"), "30");
  EXPECT_TRUE(page->findChild<QWidget*>("1271")->isEnabled());
  ASSERT_TRUE(page->ApplySelected(true));
  // The tint is stored with the popup and not in the library item. Checking {1} shows that both
  // selected popups were written.
  EXPECT_EQ(fx.Node({1})->popup->decorationBlend[3].Get(), 30);
  EXPECT_EQ(fx.Node({1})->popup->cornerSizes[0].Get(), 6);
  EXPECT_EQ(fx.announced.back(), 209);

  page->ToggleMode();
  ASSERT_EQ(page->mode(), 1);
  page->findChild<QCheckBox*>("1229")->setChecked(true);
  page->ChoosePosition(1);
  // The bits stand for the eight positions around the popup. 0xAA is binary 10101010, so bits 1,
  // 3, 5 and 7 are pressed: the four edges.
  EXPECT_EQ(page->pressedPositions(), 0xAAu);
  // One entry reaches every pressed edge of both popups, which the loop below checks one by one.
  Type(page->findChild<QWidget*>("4203"), "/img/fg.gif");
  for (int i : {0, 1})
    for (const EdgeDecoration& e : fx.Node({i})->popup->edges) EXPECT_EQ(e.img_path.GetPath(), "/img/fg.gif");
  EXPECT_EQ(fx.announced.back(), 210);
  SaveScreenshot(*page, "popup-surround-edge");
  page->ChoosePosition(2);
  // 0x55 is binary 01010101, the other four bits: the corners. The box "1229" applies to edges and
  // is hidden for them.
  EXPECT_EQ(page->pressedPositions(), 0x55u);
  EXPECT_FALSE(page->findChild<QWidget*>("1229")->isVisible());
  Type(page->findChild<QWidget*>("4198"), "/no/such/corner.gif");
  // A corner picture that cannot be measured gives size 0, so the 6 taken from the library does
  // not linger.
  EXPECT_EQ(fx.Node({0})->popup->cornerSizes[1].Get(), 0);
  EXPECT_EQ(fx.Node({0})->popup->decorationBlend[2].Get(), 0);
  EXPECT_EQ(fx.announced.back(), 199);
  SaveScreenshot(*page, "popup-surround-corner");

  // Back in the library, applying over hand-made settings asks first; No changes nothing.
  page->ToggleMode();
  int asked = 0;
  auto saved = COBSettingsPagePopupMenuDecoration::ConfirmReplace();
  // Says No the first time and Yes from then on.
  COBSettingsPagePopupMenuDecoration::ConfirmReplace() = [&](QWidget*) { return ++asked > 1; };
  EXPECT_FALSE(page->ApplySelected(false));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(fx.Node({0})->popup->edges[0].img_path.GetPath(), "/img/fg.gif");
  EXPECT_TRUE(page->ApplySelected(false));
  // Once confirmed, the library surround replaces the edge pictures made by hand.
  EXPECT_EQ(fx.Node({0})->popup->edges[0].img_path.GetPath(), "");
  COBSettingsPagePopupMenuDecoration::ConfirmReplace() = saved;

  // A tinted copy under a name of the user's.
  RecordingPrompt prompt;
  auto ask = COBSettingsPagePopupMenuDecoration::AskItemName();
  COBSettingsPagePopupMenuDecoration::AskItemName() = [](QWidget*, const std::string& proposed) {
    EXPECT_EQ(proposed, "Surround");
    return std::string("Tinted");
  };
  Type(page->findChild<QWidget*>("5219"), "40");
  // Applies the waiting tint now, so the copy is made with 40 and not with the strength before it.
  page->FlushTint();
  EXPECT_TRUE(page->AddTintedCopy());
  EXPECT_TRUE(fs::exists(lib / "Tinted.ini"));
  COBSettingsPagePopupMenuDecoration::AskItemName() = ask;

  // Add: a surround of pictures picked in the Add Surround dialog joins the list, selected.
  auto run = COBSettingsPagePopupMenuDecoration::RunAddDialog();
  // Runs in place of the modal loop: it fills in the dialog, accepts it and reports the result. It
  // refers to the local pictures, so the saved function is restored below.
  COBSettingsPagePopupMenuDecoration::RunAddDialog() = [&](CDlgAddBorder& d) {
    d.show();  // the preview is drawn once the dialog is up
    // The rows take p[1] onwards and p[0] is left out, so the nine pictures serve at most eight
    // rows.
    for (int i = 0; i < CDlgAddBorder::kRows; ++i) d.pathEdit(i)->setText(QString::fromStdString(p[i + 1]));
    d.nameEdit()->setText("Made");
    d.accept();
    return d.result() == QDialog::Accepted;
  };
  // Counted after the tinted copy was made, so the difference of one comes from the new surround
  // alone.
  const int before = page->library()->count();
  EXPECT_TRUE(page->AddSurround());
  EXPECT_EQ(page->library()->count(), before + 1);
  // Stops the test here when nothing is selected, since the next line uses the pointer.
  ASSERT_NE(page->CurrentItem(), nullptr);
  EXPECT_EQ(page->CurrentItem()->GetFilePath(), (lib / "Made.ini").string());
  COBSettingsPagePopupMenuDecoration::RunAddDialog() = run;
  Drop(page);
}

TEST(AllPages, EveryPageOfTheSecondSetIsRegistered) {
  int count = 0;
  // The call returns the table and fills in count, so count is valid from here on.
  const SettingsPageEntry* entries = SettingsPageEntries(count);
  std::set<int> dialogs;
  for (int i = 0; i < count; ++i) dialogs.insert(entries[i].dialogId);
  // Each dialog is looked up by its number and a missing one is printed. Further entries in the
  // table do no harm, so pages can be added without touching this test.
  for (int dialog : {4153, 4188, 4182, 4149, 4150, 4170, 4171, 4196, 4197, 4147, 4157, 4159, 4176, 4177, 4160, 4186,
                     4187, 4161, 4162, 4163, 4164})
    EXPECT_TRUE(dialogs.count(dialog)) << dialog;
}

}  // namespace
}  // namespace ob::test
