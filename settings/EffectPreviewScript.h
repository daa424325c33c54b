#pragma once

#include <string>
#include <string_view>
#include <vector>

// The script calls through which the Effect page drives its sample popup: one filter call per
// effect or shadow (setFilter(filter, second, speed, kind) on the preview page) and the call that
// plays it (execEffect(kind)). Every text that reaches a script string is escaped for it.
namespace ob {

class PopupSettings;

enum EffectPreviewKind : int { kEffectShowing = 0, kEffectHiding = 1, kEffectShadow = 2 };

// Effect rows the page handles with call texts of its own.
inline constexpr int kEffectSlip = 49;
inline constexpr int kEffectRectangle = 50;

// The filter call of a showing or hiding effect of the effect list (row of the effect table); the
// slip effect takes the direction code (1 left, 2 right, 3 up, 4 down). Empty for any other index.
std::string FormatEffectFilter(int speed, int index, int kind, int slipDirection);
// The filter call of a shadow type (0 none, 1 simple, 2 complex); empty for any other type.
std::string FormatShadowFilter(int kind, int shadowType, int size, std::string_view colour);

// The values the sample plays with: a popup's, or the defaults when none is selected.
struct EffectPreviewValues {
  int shadowType = 0;
  int shadowSize = 3;
  std::string shadowColor = "#999999";
  int speed = 50;
  int showEffect = 0;
  int hideEffect = 0;
  int direction = 4;  // of the slip effect
};

// The defaults, with the slip direction of the menu's top-level popup (2 vertical, else 4).
EffectPreviewValues DefaultPreviewValues(bool topPopupVertical);
// The values of a selected popup; holderVertical: whether the popup holding its owning item (the
// popup itself for the top-level popup) is vertical, which settles an automatic direction.
EffectPreviewValues PopupPreviewValues(const PopupSettings& popup, bool holderVertical);

// The preview of one entry of an effect list of that kind while the user moves over it: its filter
// call with the popup's speed (or its shadow with the popup's size and colour), then the play call.
// Empty for a list whose kind was never set.
std::string BuildListPreviewScript(int kind, int index, const EffectPreviewValues& values);
// The whole sample: hiding effect, showing effect, shadow, and the play call of kind 2 unless the
// speed is negative (set up without playing).
std::string BuildFullPreviewScript(const EffectPreviewValues& values);
// After a refresh: the first popup's look without playing, then once for every further selected
// popup a neutral sample, so that a multiple selection leaves the sample plain.
std::vector<std::string> BuildRefreshPreviewScripts(const EffectPreviewValues& first, int furtherPopups);

// The ';'-separated entries of a list text; empty pieces are skipped.
std::vector<std::string> SplitListText(std::string_view text);

// Where a preview script runs: the page's browser, or a test's fake.
class IEffectScriptRunner {
 public:
  virtual ~IEffectScriptRunner() = default;
  // Still loading the preview page.
  virtual bool IsBusy() const = 0;
  virtual void RunScript(const std::string& script) = 0;
};

// Runs the script unless there is no runner, the script is empty or the page is still loading;
// true when it ran. Nothing is reported either way.
bool RunPreviewScript(IEffectScriptRunner* runner, const std::string& script);

}  // namespace ob
