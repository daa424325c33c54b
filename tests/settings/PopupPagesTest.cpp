// The popup pages beyond their binding tables: the Tab rule, display changes, the border editor.

#include "controls/ui/CSmartEdit.h"
#include "controls/ui/HoverButtons.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "resources/ControlIds.h"
#include "settings/ui/COBSettingsPageBorder.h"
#include "settings/ui/COBSettingsPagePopupMenuBackground.h"
#include "settings/ui/COBSettingsPagePopupMenuGeneral.h"
#include "settings/ui/COBSettingsPagePopupMenuPopupDirection.h"
#include "tests/settings/PageTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace ob::test {
namespace {

// The path lists child indices from the root: {0, 1} is the second item of the first popup and {}
// is the root, which owns the top-level popup. This accessor goes through MutablePopup and serves
// for preparing values.
PopupSettings& Popup(SettingsFixture& fx, std::vector<int> path) { return fx.Node(path)->MutablePopup(); }
// Reads through the node's popup pointer without a null check, so the path must name a node that
// already owns a popup.
const PopupSettings& ReadPopup(SettingsFixture& fx, std::vector<int> path) { return *fx.Node(path)->popup; }
GlobalSettings& Settings(SettingsFixture& fx) { return *fx.menu.GetGlobalSettings(); }

// In a Tab menu the value typed for any popup below the top level goes to the shared tab_ fields
// of the settings, and only the top-level popup stores its own. Each case types a spacing of 7 and
// looks in all three places where it could land.
TEST(PopupGeneralPageTest, TabMenusKeepTheLowerPopupsValuesInTheSettings) {
  struct Case {
    std::vector<std::vector<int>> selection;
    // Which of the three stores must hold the typed 7: the root's popup, popup {0}, or tab_spacing
    // in the settings.
    bool rootChanges, popupChanges, settingsChange;
  } cases[] = {
      {{{0}}, false, false, true},       // a second-level popup: only tab_spacing
      {{{}}, true, false, false},        // the top-level popup alone: its own spacing
      {{{}, {0}}, true, false, true},    // both: the settings and the top-level popup
  };
  for (const Case& c : cases) {
    SettingsFixture fx;
    // The type is set before ShowPage because the page takes its state from the model when it
    // refreshes there; the display box's index and disabled state follow from it.
    Settings(fx).type.Set(kMenuTab);
    fx.Select(c.selection);
    auto& page = ShowPage(GetSettingsPagePopupMenuGeneral(), fx);
    auto* display = Find<QComboBox>(page, ctl::kPopupGeneralDisplay);
    EXPECT_EQ(display->currentIndex(), 0) << "Tab menus run horizontally";
    EXPECT_FALSE(display->isEnabled());
    Type(page.control(ctl::kPopupGeneralSpacing), "7");
    // Comparing "is 7" with the flag checks both directions: a store that should change must hold
    // 7, and one that should not must hold something else.
    EXPECT_EQ(ReadPopup(fx, {}).spacing.Get() == 7, c.rootChanges);
    EXPECT_EQ(ReadPopup(fx, {0}).spacing.Get() == 7, c.popupChanges);
    EXPECT_EQ(Settings(fx).tab_spacing.Get() == 7, c.settingsChange);
    EXPECT_EQ(fx.announced.back(), 60081);
    // The page was given the address of fx, which ends with this iteration, and the test does not
    // delete the page. Clearing the context keeps it from holding a dangling pointer.
    page.SetContext(nullptr);
  }
}

// With the root and a lower popup selected, the values compared are the root's own and the
// settings' tab_ value. Padding 9 against tab_padding 3 differs, so the box is empty; the spacings
// agree, so their common 2 is shown.
TEST(PopupGeneralPageTest, TabMenuMixedStateComparesTheTopLevelPopup) {
  SettingsFixture fx;
  Settings(fx).type.Set(kMenuTab);
  Settings(fx).tab_padding.Set(3);
  Popup(fx, {}).padding.Set(9);
  fx.Select({{}, {0}});
  auto& page = ShowPage(GetSettingsPagePopupMenuGeneral(), fx);
  EXPECT_TRUE(Find<QLineEdit>(page, ctl::kPopupGeneralPadding)->text().isEmpty());
  EXPECT_EQ(Find<QLineEdit>(page, ctl::kPopupGeneralSpacing)->text(), "2");
  page.SetContext(nullptr);
}

// Turning a popup horizontal gives its items one common height, the largest among them, except
// where the popup uses columns. Popup {0} has no columns and popup {1} does, so one key press
// covers both outcomes.
TEST(PopupGeneralPageTest, DisplayChangesEqualizeSizesUnlessColumns) {
  SettingsFixture fx;
  fx.Select({{0}, {1}});
  fx.Node({0, 0})->MutableItem().general.height.Set(20);
  fx.Node({0, 1})->MutableItem().general.height.Set(30);
  fx.Node({1, 0})->MutableItem().general.height.Set(11);
  Popup(fx, {1}).mc_enable.Set(true);
  auto& page = ShowPage(GetSettingsPagePopupMenuGeneral(), fx);
  auto* display = Find<QComboBox>(page, ctl::kPopupGeneralDisplay);
  display->setFocus();
  QTest::keyClick(display, Qt::Key_Up);  // Horizontally
  EXPECT_EQ(ReadPopup(fx, {0}).display.Get(), 0);
  // Heights 20 and 30 and the third item's untouched height all become 30.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(fx.Node({0, i})->item->general.height.Get(), 30);
  EXPECT_EQ(fx.Node({1, 1})->item->general.height.Get(), 0) << "a popup with columns keeps its sizes";
  // Compared as a whole list, so the change of two popups must be announced exactly once. This has
  // to come before the typing below, which may announce more.
  EXPECT_EQ(fx.announced, std::vector<int>{60080});
  Type(page.control(ctl::kPopupGeneralPadding), "");
  EXPECT_EQ(ReadPopup(fx, {1}).padding.Get(), 3) << "an empty padding is the default";
  Type(page.control(ctl::kPopupGeneralTransparency), "250");
  // The stored transparency is capped at 100, so typing 250 ends at 100.
  EXPECT_EQ(ReadPopup(fx, {0}).transparency.Get(), 100);
  page.SetContext(nullptr);
}

TEST(PopupDirectionPageTest, SignedOffsets) {
  SettingsFixture fx;
  // The root is selected along with two lower popups to show that an offset typed for all of them
  // passes it by.
  fx.Select({{0}, {1}, {}});
  auto& page = ShowPage(GetSettingsPagePopupMenuPopupDirection(), fx);
  Type(page.control(ctl::kDirectionCornerX), "-25");
  EXPECT_EQ(ReadPopup(fx, {1}).corner_x.Get(), -25);
  EXPECT_EQ(ReadPopup(fx, {}).corner_x.Get(), 0) << "the top-level popup has no direction";
  Type(page.control(ctl::kDirectionCornerX), "-");
  EXPECT_EQ(ReadPopup(fx, {0}).corner_x.Get(), 0) << "a lone minus is 0";
  EXPECT_EQ(fx.undo.StepCount(), 2) << "all keystrokes of the box: one step";
  page.SetContext(nullptr);
}

// bg_tile is a pair of bits: 1 tiles horizontally, 2 vertically. Starting from 2, the horizontal
// box adds its bit to give 3, then the vertical box removes its own and leaves 1.
TEST(PopupBackgroundPageTest, TileBitsAndTheTabRule) {
  SettingsFixture fx;
  fx.Select({{0}});
  Popup(fx, {0}).bg_tile.Set(2);
  auto& page = ShowPage(GetSettingsPagePopupMenuBackground(), fx);
  ClickIndicator(page.control(ctl::kPopupBackgroundTileHorizontally));
  EXPECT_EQ(ReadPopup(fx, {0}).bg_tile.Get(), 3);
  ClickIndicator(page.control(ctl::kPopupBackgroundTileVertically));
  EXPECT_EQ(ReadPopup(fx, {0}).bg_tile.Get(), 1);

  // Typing a path with blanks: the refresh after each keystroke leaves the edit alone.
  Type(page.control(ctl::kPopupBackgroundImage), "my pic.gif");
  EXPECT_EQ(Find<QLineEdit>(page, ctl::kPopupBackgroundImage)->text(), "my pic.gif");
  EXPECT_EQ(ReadPopup(fx, {0}).bg_image.GetPath(), "my pic.gif");

  Settings(fx).type.Set(kMenuTab);
  // The type was changed directly in the model, so the page is refreshed before typing. From here
  // edits go to the tab_ fields, and the popup keeps the path stored earlier.
  page.RefreshFromSelection();
  Type(page.control(ctl::kPopupBackgroundImage), "tab.gif");
  EXPECT_EQ(Settings(fx).tab_bg_image.GetPath(), "tab.gif");
  EXPECT_EQ(ReadPopup(fx, {0}).bg_image.GetPath(), "my pic.gif");
  Type(page.control(ctl::kPopupBackgroundColor), "red");
  EXPECT_EQ(Settings(fx).tab_bg_color.Value(), "red");
  EXPECT_EQ(Find<CColorDropButton>(page, ctl::kPopupBackgroundColorButton)->color(), MakeColorRef(255, 0, 0));
  page.SetContext(nullptr);
}

TEST(PopupBackgroundPageTest, TransparentDisablesTheColour) {
  SettingsFixture fx;
  fx.Select({{0}, {1}});
  Popup(fx, {0}).bg_transparent.Set(true);
  auto& page = ShowPage(GetSettingsPagePopupMenuBackground(), fx);
  // One popup is transparent and the other is not, which gives the partial check. The colour stays
  // usable in this mixed state; the first click clears the flag and the second sets it, and only
  // then is the colour disabled.
  EXPECT_EQ(Find<QCheckBox>(page, ctl::kPopupBackgroundTransparent)->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(page.control(ctl::kPopupBackgroundColor)->isEnabled());
  ClickIndicator(page.control(ctl::kPopupBackgroundTransparent));
  EXPECT_FALSE(ReadPopup(fx, {0}).bg_transparent.Get());
  ClickIndicator(page.control(ctl::kPopupBackgroundTransparent));
  EXPECT_FALSE(page.control(ctl::kPopupBackgroundColor)->isEnabled());
  EXPECT_FALSE(page.control(ctl::kPopupBackgroundColorButton)->isEnabled());
  page.SetContext(nullptr);
}

// ---- borders ----

TEST(BorderPagesTest, StylesBringTheirWidthAndNoneDisables) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  fx.Node({0, 0})->MutableItem().border.width.Set(0);
  fx.Node({0, 1})->MutableItem().border.width.Set(5);
  auto& page = ShowPage(GetSettingsPageMenuItemBorder(), fx);
  auto* style = Find<QComboBox>(page, ctl::kBorderStyle);
  style->setFocus();
  // Puts the box on a known entry so that a single Down key lands on index 2, as a user's choice
  // would.
  style->setCurrentIndex(1);
  QTest::keyClick(style, Qt::Key_Down);  // Double
  // A width of 0 is replaced by the chosen style's default, 3 for style 2, while the width of 5
  // already set on the other item is kept.
  EXPECT_EQ(fx.Node({0, 0})->item->border.width.Get(), 3);
  EXPECT_EQ(fx.Node({0, 1})->item->border.width.Get(), 5);
  EXPECT_TRUE(page.control(ctl::kBorderColorOut)->isEnabled());
  // One selected item with style 0 is enough to disable the other controls, though the first item
  // still has style 2. The style box stays enabled so that a border can be chosen again.
  fx.Node({0, 1})->MutableItem().border.style.Set(0);
  page.RefreshFromSelection();
  for (const char* id : {ctl::kBorderWidth, ctl::kBorderSidesOut, ctl::kBorderSidesOver, ctl::kBorderColorOut,
                         ctl::kBorderColorOver, ctl::kBorderSynchronizeOut, ctl::kBorderSynchronizeOver})
    EXPECT_FALSE(page.control(id)->isEnabled()) << id;
  EXPECT_TRUE(style->isEnabled());
  page.SetContext(nullptr);
}

TEST(BorderPagesTest, SidesSynchronizeAndShorthands) {
  SettingsFixture fx;
  fx.Select({{0, 0}});
  ItemSettings& item = fx.Node({0, 0})->MutableItem();
  item.border.out_color.SetValue("#FF0000");
  item.border.out_synchronize.Set(false);
  auto& page = ShowPage(GetSettingsPageMenuItemBorder(), fx);
  auto* sides = Find<CFourFocusButton>(page, ctl::kBorderSidesOut);
  // Left side blue without synchronize: the four-value form.
  sides->SetSideColor(2, MakeColorRef(0, 0, 255));
  page.SidePicked(0);
  EXPECT_EQ(fx.Node({0, 0})->item->border.out_color.Value(), "#FF0000 #FF0000 #FF0000 #0000FF");
  // Synchronize on: the top colour alone.
  ClickIndicator(page.control(ctl::kBorderSynchronizeOut));
  EXPECT_EQ(fx.Node({0, 0})->item->border.out_color.Value(), "#FF0000");
  // Typing a two-value text shows it on the button.
  Type(page.control(ctl::kBorderColorOut), "#FF0000 #00FF00");
  // In a two-value text the first colour is for top and bottom and the second for left and right,
  // so side 0 turns red and side 2 green.
  EXPECT_EQ(sides->sideColor(0), MakeColorRef(255, 0, 0));
  EXPECT_EQ(sides->sideColor(2), MakeColorRef(0, 255, 0));
  // A text with an unreadable side is stored; the button keeps its colours (the text is pasted:
  // typed, its "#FF0000 " on the way would show on the button by itself).
  page.PutUserText(page.control(ctl::kBorderColorOut), "#FF0000 nonsense");
  EXPECT_EQ(fx.Node({0, 0})->item->border.out_color.Value(), "#FF0000 nonsense");
  // The green comes from the two-value text typed above, so this check depends on that step.
  EXPECT_EQ(sides->sideColor(2), MakeColorRef(0, 255, 0));
  page.SetContext(nullptr);
}

TEST(BorderPagesTest, PopupBorderWidthIsNotComparedAndTabMenusUseTheSettings) {
  SettingsFixture fx;
  fx.Select({{0}, {1}});
  Popup(fx, {0}).border_width.Set(2);
  Popup(fx, {1}).border_width.Set(4);
  auto& page = ShowPage(GetSettingsPagePopupMenuBorder(), fx);
  // The widths 2 and 4 differ, yet the box shows the first selected popup's 2 instead of going
  // empty as the padding box does for mixed values.
  EXPECT_EQ(Find<QLineEdit>(page, ctl::kBorderWidth)->text(), "2");
  Type(page.control(ctl::kBorderWidth), "3");
  EXPECT_EQ(ReadPopup(fx, {1}).border_width.Get(), 3);

  Settings(fx).type.Set(kMenuTab);
  // A width of 0 lets the style's default take effect below; a width already set would be expected
  // to stay, as in the item border test.
  Settings(fx).tab_border_width.Set(0);
  fx.Select({{0}});
  page.RefreshFromSelection();
  auto* style = Find<QComboBox>(page, ctl::kBorderStyle);
  style->setFocus();
  style->setCurrentIndex(1);
  QTest::keyClick(style, Qt::Key_Down);  // Double
  EXPECT_EQ(Settings(fx).tab_border_style.Get(), 2);
  EXPECT_EQ(Settings(fx).tab_border_width.Get(), 3) << "the default width, for the settings too";
  EXPECT_EQ(ReadPopup(fx, {0}).border_style.Get(), 1) << "the popup's own border stays";
  page.SetContext(nullptr);
}

}  // namespace
}  // namespace ob::test
