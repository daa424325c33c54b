// The Global General pages beyond their binding tables: what each menu type shows, the enabling
// rules, the click method, the menu name and the encoding.

#include "controls/NotifierChannels.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "platform/RecordingPrompt.h"
#include "resources/ControlIds.h"
#include "settings/ui/COBSettingsPageGlobalGeneral.h"
#include "tests/settings/PageTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace ob::test {
namespace {

// Gives the live settings of the fixture's menu, so a test can set a value before the page shows
// it and read back what the page wrote. The pointer is dereferenced unchecked: the fixture's menu
// must have global settings.
GlobalSettings& Settings(SettingsFixture& fx) { return *fx.menu.GetGlobalSettings(); }

// Each row names the one group that a menu type leaves visible: alignment and width, coordinates,
// or the name. Two controls stand for each of the first two groups, so a group shown only in part
// fails the row.
TEST(GlobalGeneralPageTest, TheMenuTypeDecidesWhatShows) {
  struct Case {
    int type;
    bool align, coordinates, name;
  } cases[] = {
      {kMenuStatic, true, false, false},
      {kMenuFloat, false, true, false},
      {kMenuCustom, false, false, true},
      {kMenuContext, false, false, true},
  };
  for (const Case& c : cases) {
    SettingsFixture fx;
    // The type goes in before the page is shown, because the page gets no refresh later in the
    // loop.
    Settings(fx).type.Set(c.type);
    auto& page = ShowPage(GetSettingsPageGlobalGeneral(), fx);
    EXPECT_EQ(page.control(ctl::kGlobalGeneralAlignCenter)->isVisible(), c.align) << c.type;
    EXPECT_EQ(page.control(ctl::kGlobalGeneralWidth)->isVisible(), c.align) << c.type;
    EXPECT_EQ(page.control(ctl::kGlobalGeneralX)->isVisible(), c.coordinates) << c.type;
    EXPECT_EQ(page.control(ctl::kGlobalGeneralYScroll)->isVisible(), c.coordinates) << c.type;
    EXPECT_EQ(page.control(ctl::kGlobalGeneralName)->isVisible(), c.name) << c.type;
    // The page comes from a getter that takes no fixture, so it is detached before fx is destroyed
    // at the end of this pass.
    page.SetContext(nullptr);
  }
}

TEST(GlobalGeneralPageTest, EnablingFollowsTheTopPopupStretchClickAndHide) {
  SettingsFixture fx;
  // Width 0 and a vertical top popup (display 1) are the starting point for the first two checks.
  // Display 0 below is the other direction, which allows stretching.
  Settings(fx).width.width.Set(0);
  fx.root()->MutablePopup().display.Set(1);
  auto& page = ShowPage(GetSettingsPageGlobalGeneral(), fx);
  EXPECT_FALSE(page.control(ctl::kGlobalGeneralStretch)->isEnabled()) << "a vertical top popup cannot stretch";
  EXPECT_TRUE(Find<QLineEdit>(page, ctl::kGlobalGeneralWidth)->text().isEmpty()) << "a width of 0 shows empty";
  fx.root()->MutablePopup().display.Set(0);
  // The popup was changed directly in the model, so the page has to be told to read it again.
  page.RefreshFromSelection();
  EXPECT_TRUE(page.control(ctl::kGlobalGeneralStretch)->isEnabled());
  EXPECT_FALSE(page.control(ctl::kGlobalGeneralWidth)->isEnabled()) << "stretch off: no width";
  ClickIndicator(page.control(ctl::kGlobalGeneralStretch));
  EXPECT_TRUE(Settings(fx).stretch_width.Get());
  EXPECT_TRUE(page.control(ctl::kGlobalGeneralWidth)->isEnabled());

  // Click to show: once or every time, the highlight only with once.
  ClickIndicator(page.control(ctl::kGlobalGeneralClick));
  // In click_show, bit 0 stands for once and bit 2 for every time. Switching the click method on
  // with neither bit set must store the choice that the radio pair already shows.
  EXPECT_TRUE(Settings(fx).click_show.GetBit(2)) << "the radio pair shows Every time when no method is set";
  EXPECT_FALSE(page.control(ctl::kGlobalGeneralHighlightOver)->isEnabled());
  ClickIndicator(page.control(ctl::kGlobalGeneralClickOnce));
  EXPECT_TRUE(Settings(fx).click_show.GetBit(0));
  EXPECT_FALSE(Settings(fx).click_show.GetBit(2));
  EXPECT_TRUE(page.control(ctl::kGlobalGeneralHighlightOver)->isEnabled());
  ClickIndicator(page.control(ctl::kGlobalGeneralClick));
  // The mask 5 is 1 + 4, bits 0 and 2 together: switching off must clear both methods. Bit 1, the
  // highlight, is left out of this check.
  EXPECT_EQ(Settings(fx).click_show.Get() & 5, 0);
  EXPECT_FALSE(page.control(ctl::kGlobalGeneralClickOnce)->isEnabled());

  ClickIndicator(page.control(ctl::kGlobalGeneralHideSub));
  EXPECT_FALSE(Settings(fx).hide_sub.Get());
  EXPECT_FALSE(page.control(ctl::kGlobalGeneralHideDelay)->isEnabled());
  page.SetContext(nullptr);
}

TEST(GlobalGeneralPageTest, AnEmptyNameIsNeverStored) {
  SettingsFixture fx;
  Settings(fx).type.Set(kMenuCustom);
  Settings(fx).name.SetValue("menu1");
  auto& page = ShowPage(GetSettingsPageGlobalGeneral(), fx);
  auto* name = Find<QLineEdit>(page, ctl::kGlobalGeneralName);
  // Has to exist before editing ends, so that the message is recorded here.
  RecordingPrompt prompt;
  // Two blanks trim to nothing. While typing, the page just refrains from storing; neither the
  // model nor the announcements change.
  Type(name, "  ");
  EXPECT_EQ(Settings(fx).name.Value(), "menu1");
  EXPECT_TRUE(fx.announced.empty());
  // The message and the return of the old name belong to the end of editing, which is signalled
  // here by hand.
  emit name->editingFinished();
  ASSERT_EQ(prompt.count(), 1u);
  EXPECT_EQ(prompt.lastText(), "Please enter a name.");
  EXPECT_EQ(name->text(), "menu1") << "the stored name returns";
  Type(name, " nav ");
  // The blanks around the name are trimmed before it is stored.
  EXPECT_EQ(Settings(fx).name.Value(), "nav");
  EXPECT_EQ(fx.announced.back(), 60021);
  page.SetContext(nullptr);
}

TEST(GlobalGeneralPageTest, EncodingFollowsTheDocument) {
  SettingsFixture fx;
  Settings(fx).ie_encode = "utf-8";
  auto& page = ShowPage(GetSettingsPageGlobalGeneral(), fx);
  auto* encoding = Find<QComboBox>(page, ctl::kGlobalGeneralEncoding);
  EXPECT_EQ(encoding->currentText(), "Unicode (UTF-8)");
  Settings(fx).ie_encode = "koi8-r";
  // The model was changed from outside the page; this notification is what makes the list follow.
  GetEncodingChangedSubject()->Notify(1);
  EXPECT_EQ(encoding->currentText(), "Cyrillic (KOI8-R)");
  Settings(fx).ie_encode = "UTF-8";  // compared with case: no entry, no change
  GetEncodingChangedSubject()->Notify(1);
  EXPECT_EQ(encoding->currentText(), "Cyrillic (KOI8-R)");
  encoding->setFocus();
  // One step down from the entry shown, KOI8-R, gives koi8-u, although the model held the
  // unmatched "UTF-8" until now.
  QTest::keyClick(encoding, Qt::Key_Down);
  EXPECT_EQ(Settings(fx).ie_encode, "koi8-u");
  // One entry for the whole test: the two notifications moved or kept the list without announcing
  // an edit, and only the key press counted as one.
  EXPECT_EQ(fx.announced, std::vector<int>{60030});
  page.SetContext(nullptr);
}

TEST(GlobalGeneralPageTest, TabPageWritesTheSelectingMethodAndSubItemHeight) {
  SettingsFixture fx;
  Settings(fx).type.Set(kMenuTab);
  auto& page = ShowPage(GetSettingsPageGlobalGeneralTab(), fx);
  // Nothing was set beforehand, so this is the method a new menu starts with.
  EXPECT_TRUE(Find<QRadioButton>(page, ctl::kGlobalTabSelectByClick)->isChecked());
  ClickIndicator(page.control(ctl::kGlobalTabSelectByMouseOver));
  EXPECT_EQ(Settings(fx).tab_menu_select_method.Get(), 2);
  EXPECT_EQ(fx.announced.back(), 60024);
  Type(page.control(ctl::kGlobalTabHeight), "4000");
  // 4000 is above the limit and is stored as 2999 instead of being refused.
  EXPECT_EQ(Settings(fx).tab_menu_popup_height.Get(), 2999);
  EXPECT_EQ(fx.announced.back(), 332);
  page.SetContext(nullptr);
}

}  // namespace
}  // namespace ob::test
