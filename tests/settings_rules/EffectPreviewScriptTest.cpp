/*
 * Checks the script text that plays popup effects and shadows in a preview page. Single filters
 * are formatted first, then joined into scripts for one list choice, for the whole sample and for
 * a refresh. The values come from defaults or from a popup's settings, and the finished script
 * goes to a runner that may refuse it. The texts are compared exactly, so a change in spacing or
 * number format fails here.
 */
#include "settings/EffectPreviewScript.h"

#include "model/PopupSettings.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(EffectPreviewScript, EffectFiltersCarryTheirDurationInsideTheFiltersParentheses) {
  // The duration falls as the speed rises and fits (110 - speed) / 100: speed 50 gives 0.60, 10
  // gives 1.00 and 100 gives 0.10. Index 0 still yields a call, with an empty filter, whereas an
  // index outside the list yields no script.
  struct Case {
    int speed, index;
    const char* expected;
  } cases[] = {
      {50, 1, "setFilter(\"progid:DXImageTransform.Microsoft.Fade(overlap=.5,enabled=0,Duration=0.60)\",-2,50,0);"},
      {10, 1, "setFilter(\"progid:DXImageTransform.Microsoft.Fade(overlap=.5,enabled=0,Duration=1.00)\",-2,10,0);"},
      {100, 1, "setFilter(\"progid:DXImageTransform.Microsoft.Fade(overlap=.5,enabled=0,Duration=0.10)\",-2,100,0);"},
      {50, 2, "setFilter(\"progid:DXImageTransform.Microsoft.Iris(irisStyle=SQUARE,motion=in,enabled=0,Duration=0.60)\",0,50,0);"},
      {50, 51, "setFilter(\"revealTrans(Transition=23,enabled=0,Duration=0.60)\",23,50,0);"},
      {50, 0, "setFilter(\"\",-2,50,0);"},
      {50, 49, "setFilter(\"qvEffect(\\\"slip\\\")\",\"_qvDirection:2\",50,0);"},
      {50, 50, "setFilter(\"qvEffect(\\\"rect\\\")\",\"border-style:solid;border-width:1px;border-color:#999999\",50,0);"},
      {50, 52, ""},
      {50, -1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatEffectFilter(c.speed, c.index, 0, 2), c.expected) << c.index;
  // The third argument comes out as the last number of the call and tells the two effects apart.
  EXPECT_EQ(FormatEffectFilter(50, 0, 1, 2), "setFilter(\"\",-2,50,1);");
}

TEST(EffectPreviewScript, ShadowFiltersByTypeAndAColourCannotLeaveItsString) {
  EXPECT_EQ(FormatShadowFilter(2, 0, 3, "#999999"), "setFilter(\"\",-2,-2,2);");
  EXPECT_EQ(FormatShadowFilter(2, 1, 4, "#123456"),
            "setFilter(\"progid:DXImageTransform.Microsoft.dropshadow(OffX=4, OffY=4, Color=#123456, "
            "Positive=1)\",-2,-2,2);");
  EXPECT_EQ(FormatShadowFilter(2, 2, 5, "#ABCDEF"),
            "setFilter(\"progid:DXImageTransform.Microsoft.Shadow(color=#ABCDEF, direction=135, Strength=5)\",-2,-2,2);");
  // Type 3 is past the last shadow type, so no script is made, unlike type 0, which sends an empty
  // filter.
  EXPECT_EQ(FormatShadowFilter(2, 3, 5, "#ABCDEF"), "");
  // A colour text as a user may type it: the quote and backslash stay inside the string.
  const std::string s = FormatShadowFilter(2, 1, 3, "red\");alert(1);//\\");
  // In the script the quote is preceded by a backslash and the typed backslash is doubled. Without
  // that, the quote would end the string and the rest of the colour would run as script.
  EXPECT_NE(s.find("Color=red\\\");alert(1);//\\\\,"), std::string::npos) << s;
}

TEST(EffectPreviewScript, ListPreviewsAndTheWholeSample) {
  EffectPreviewValues values = DefaultPreviewValues(true);
  EXPECT_EQ(values.direction, 2);
  EXPECT_EQ(DefaultPreviewValues(false).direction, 4);
  // The first argument picks the kind of list, 0 for an effect and 2 for the shadow, and returns
  // as the argument of execEffect.
  EXPECT_EQ(BuildListPreviewScript(0, 49, values),
            "setFilter(\"qvEffect(\\\"slip\\\")\",\"_qvDirection:2\",50,0);execEffect(0);");
  EXPECT_EQ(BuildListPreviewScript(2, 1, values),
            "setFilter(\"progid:DXImageTransform.Microsoft.dropshadow(OffX=3, OffY=3, Color=#999999, "
            "Positive=1)\",-2,-2,2);execEffect(2);");
  EXPECT_EQ(BuildListPreviewScript(-1, 1, values), "");  // a list whose kind was never set

  // Replay with no effect and no shadow still plays.
  EXPECT_EQ(BuildFullPreviewScript(values),
            "setFilter(\"\",-2,50,1);setFilter(\"\",-2,50,0);setFilter(\"\",-2,-2,2);execEffect(2);");

  PopupSettings popup;
  popup.shadow_type.Set(1);
  popup.shadow_size.Set(6);
  popup.shadow_color.FromText("#FF0000");
  popup.effect_show.Set(1);
  popup.effect_hide.Set(49);
  popup.effect_speed.Set(60);
  const EffectPreviewValues p = PopupPreviewValues(popup, false);
  EXPECT_EQ(p.direction, 4);  // automatic, held by a horizontal popup
  EXPECT_EQ(PopupPreviewValues(popup, true).direction, 2);
  popup.direction.Set(3);
  // A direction set in the popup wins over the automatic one, which was 2 for the same call
  // before.
  EXPECT_EQ(PopupPreviewValues(popup, true).direction, 3);

  // After a refresh of two popups: the first one's look without playing, then a neutral sample.
  const auto scripts = BuildRefreshPreviewScripts(p, 1);
  // ASSERT stops the test here if the count is wrong, as the lines below index both entries.
  ASSERT_EQ(scripts.size(), 2u);
  // The popup holds effects 1 and 49 at speed 60, but a refresh sends empty effects with speed -1
  // and no execEffect. Its shadow is kept.
  EXPECT_EQ(scripts[0],
            "setFilter(\"\",-2,-1,1);setFilter(\"\",-2,-1,0);setFilter(\"progid:DXImageTransform.Microsoft."
            "dropshadow(OffX=6, OffY=6, Color=#FF0000, Positive=1)\",-2,-2,2);");
  EXPECT_EQ(scripts[1], "setFilter(\"\",-2,-1,1);setFilter(\"\",-2,-1,0);setFilter(\"\",-2,-2,2);");
}

TEST(EffectPreviewScript, ListsFromTheStringTable) {
  // The closing semicolon ends the last entry and does not add an empty one.
  EXPECT_EQ(SplitListText("None;Simple;Complex;"), (std::vector<std::string>{"None", "Simple", "Complex"}));
  EXPECT_EQ(SplitListText(LoadString(504)), (std::vector<std::string>{"None", "Simple", "Complex"}));
  const auto effects = SplitListText(LoadString(505));
  // 52 names give the indices 0 to 51, the same range for which FormatEffectFilter makes a script.
  // Inserting a name would shift the filters against their labels.
  ASSERT_EQ(effects.size(), 52u);
  EXPECT_EQ(effects[0], "Normal");
  EXPECT_EQ(effects[49], "Slip");
  EXPECT_EQ(effects[51], "Random filter");
}

// Stands in for the preview page: the test sets whether it is busy and reads back the scripts it
// was given, in order.
class FakeRunner : public IEffectScriptRunner {
 public:
  bool busy = false;
  std::vector<std::string> ran;
  bool IsBusy() const override { return busy; }
  void RunScript(const std::string& script) override { ran.push_back(script); }
};

TEST(EffectPreviewScript, NothingRunsWhileThePageLoadsOrWithoutAScript) {
  FakeRunner runner;
  runner.busy = true;
  EXPECT_FALSE(RunPreviewScript(&runner, "execEffect(0);"));
  runner.busy = false;
  EXPECT_FALSE(RunPreviewScript(&runner, ""));
  EXPECT_FALSE(RunPreviewScript(nullptr, "execEffect(0);"));
  EXPECT_TRUE(RunPreviewScript(&runner, "execEffect(0);"));
  // A single entry proves that the three refused calls did not reach the runner.
  EXPECT_EQ(runner.ran, std::vector<std::string>{"execEffect(0);"});
}

}  // namespace
}  // namespace ob
