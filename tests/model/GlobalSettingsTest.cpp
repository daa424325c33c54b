/*
 * Checks the menu-wide settings record: its defaults, its folder and older keyword forms, the
 * cross-frame block and the joined text. A record built with a resource folder gets its scroll
 * arrow pictures from there, while one built without leaves those paths empty and needs no
 * application context. Tests that touch the install folder or the profile create a TestAppContext
 * first. The cross-frame block is tested by itself, since its direction depends on the root popup
 * and its defaults come from the profile.
 */
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"

#include "platform/Profile.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <regex>

namespace ob {
namespace {

TEST(GlobalSettings, NewRecordHasTheDefaults) {
  test::TestAppContext ctx;
  // The context has to exist before this line, because ResourceFolder gives a path below its
  // install folder, as the arrow paths further down show.
  GlobalSettings g(ResourceFolder());
  // Only the low 16 bits count, written as four lowercase hex digits: 0x1ABCD loses its leading 1
  // and 0x1A is padded to 001a.
  EXPECT_EQ(MenuNameFromNumber(0x1ABCD), "menuabcd");
  EXPECT_EQ(MenuNameFromNumber(0x1A), "menu001a");
  EXPECT_EQ(g.version, 960);
  EXPECT_EQ(g.preview_bg_color, "#FFFFFF");
  EXPECT_EQ(g.type.Get(), 0);
  EXPECT_TRUE(g.coor_x.relative && g.coor_y.relative);
  EXPECT_TRUE(g.encode.Get());
  EXPECT_EQ(g.delay_hide.Get(), 1000);
  EXPECT_EQ(g.delay_show_h.Get(), 0);
  EXPECT_EQ(g.delay_show_v.Get(), 250);
  EXPECT_TRUE(g.hide_select.Get());
  EXPECT_EQ(g.width.width.Get(), 100);
  EXPECT_EQ(g.width.unit.Get(), 0);
  EXPECT_EQ(g.highlight.ToText(), "67108896");
  EXPECT_EQ(g.highlight.level.Get(), 2);
  EXPECT_EQ(g.tab_highlight.ToText(), "67109119");
  EXPECT_TRUE(g.hide_sub.Get());
  EXPECT_EQ(g.cursor_nolink.GetPath(), "default");
  EXPECT_EQ(g.cursor_link.GetPath(), "hand");
  EXPECT_EQ(g.ie_encode, "auto-select");
  EXPECT_EQ(g.tab_menu_popup_height.Get(), 25);
  EXPECT_EQ(g.tab_bg_color.GetTextRef(), "#E6EFF9");
  for (const ScrollSettings* s : {&g.scroll_h, &g.scroll_v}) {
    EXPECT_FALSE(s->enable_scroll.Get());
    EXPECT_TRUE(s->bg_out_transparent.Get() && s->bg_over_transparent.Get());
    EXPECT_EQ(s->border_style.Get(), 0);
    EXPECT_EQ(s->custom_size.Get(), 200);
    EXPECT_EQ(s->bg_over_color.GetTextRef(), "#B5BED6");
  }
  EXPECT_EQ(g.scroll_h.arrow_lu.out.GetPath(), ctx.installFolder + "/Resource/left_disabled.gif");
  EXPECT_EQ(g.scroll_v.arrow_rd.over.GetPath(), ctx.installFolder + "/Resource/down_enabled.gif");
  EXPECT_EQ(g.cross_frame.content_frame, "Main_frame");
  EXPECT_EQ(g.cross_frame.navigate_frame, "Navigation_frame");
  EXPECT_EQ(g.cross_frame.show_in_navigation, 1);
}

// A settings page's scratch copy is made with no application around it and draws nothing.
TEST(GlobalSettings, MadeAndCopiedWithoutAnApplicationContext) {
  GlobalSettings g;
  GlobalSettings copy(g);
  EXPECT_TRUE(copy.name.Value().empty());
  EXPECT_TRUE(copy.scroll_h.arrow_lu.out.GetPath().empty());
  EXPECT_EQ(copy.cross_frame.content_frame, "Main_frame");
}

TEST(GlobalSettings, FolderForms) {
  test::TestAppContext ctx;
  GlobalSettings g;
  // With encode on, which is the default, backslashes become slashes and a closing slash is added
  // unless there is one. With encode off the path comes back as typed.
  g.script_path.SetValue("js\\menu");
  EXPECT_EQ(g.GetScriptFolder(), "js/menu/");
  g.script_path.SetValue("js/menu/");
  EXPECT_EQ(g.GetScriptFolder(), "js/menu/");
  g.encode.Set(false);
  g.script_path.SetValue("js\\menu");
  EXPECT_EQ(g.GetScriptFolder(), "js\\menu");
}

TEST(GlobalSettings, OlderMenuTypeKeywords) {
  struct Case {
    const char* word;
    int type;
  } cases[] = {{"ABSOLUTE", 2}, {"custom", 2}, {"FLOAT", 1}, {"relative", 0}, {"", 0}};
  for (const Case& c : cases) {
    // Starting from 3, a value that no case expects, shows that an unmatched or empty word really
    // writes 0 and does not just leave the old type.
    MenuTypeValue t(3);
    t.FromLegacy(c.word);
    EXPECT_EQ(t.Get(), c.type) << c.word;
  }
}

TEST(GlobalSettings, CrossFrameDirectionFollowsTheTopPopup) {
  test::TestAppContext ctx;
  CrossFrameSettings block;
  MenuPagelet menu;
  MenuNode& root = *menu.GetRootNode();
  // Directions 0 and 1 belong to a horizontal top popup, 2 and 3 to a vertical one. A direction
  // that fits is kept; one of the other pair is replaced by the first of the right pair, so 0
  // becomes 2 here and 3 becomes 0 once display is 0.
  block.direction = 0;
  GlobalSettings::NormalizeCrossFrameDirection(block, root);
  EXPECT_EQ(block.direction, 2);
  block.direction = 3;
  GlobalSettings::NormalizeCrossFrameDirection(block, root);
  EXPECT_EQ(block.direction, 3);
  root.popup->display.Set(0);
  GlobalSettings::NormalizeCrossFrameDirection(block, root);
  EXPECT_EQ(block.direction, 0);
  block.direction = 1;
  GlobalSettings::NormalizeCrossFrameDirection(block, root);
  EXPECT_EQ(block.direction, 1);
  // A root without a popup counts as vertical.
  MenuNode bare;
  GlobalSettings::NormalizeCrossFrameDirection(block, bare);
  EXPECT_EQ(block.direction, 2);
}

TEST(GlobalSettings, CrossFrameDefaultsFromTheProfile) {
  test::TestAppContext ctx;
  WriteProfileString("Cross-Frame Wizard", "Direction", "3");
  WriteProfileString("Cross-Frame Wizard", "Target Frame", "content");
  WriteProfileString("Cross-Frame Wizard", "IFrame", "7");
  WriteProfileString("Cross-Frame Wizard", "Popup in Navigation Frame", "0");
  CrossFrameSettings block;
  // A mark left from earlier use, which LoadDefaults has to clear.
  block.created = 1;
  block.LoadDefaults();
  EXPECT_EQ(block.created, 0);
  EXPECT_EQ(block.direction, 3);
  EXPECT_EQ(block.content_frame, "content");
  // The profile has no entry for this frame, so the built-in name stays.
  EXPECT_EQ(block.navigate_frame, "Navigation_frame");
  // The stored 7 is brought down to 1.
  EXPECT_EQ(block.iframe, 1);
  EXPECT_EQ(block.show_in_navigation, 0);
  // Takes the four entries out again so that later readers of this section get the built-in
  // defaults.
  Profile::Get().DeleteSection("Cross-Frame Wizard");
}

TEST(GlobalSettings, JoinedFormAndCopies) {
  test::TestAppContext ctx;
  GlobalSettings g;
  g.name.SetValue("m;1");
  const std::string joined = g.ToParamString();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // semicolon in the name appears as \s and adds no field.
  EXPECT_EQ(joined.rfind("960;m\\s1;0;1;1;0;0;0;0;1000;250;0;;1;0;0;;1;0;100;0;;67108896;;0;1;2;default;hand;", 0), 0u)
      << joined;
  EXPECT_EQ(joined.substr(joined.rfind(';') + 1), "1671091192");
  GlobalSettings copy;
  copy.Assign(g);
  EXPECT_EQ(copy.name.Value(), "m;1");
  // Equal joined texts compare every field that form carries in one step, without listing the
  // members.
  EXPECT_EQ(copy.ToParamString(), joined);
}

}  // namespace
}  // namespace ob
