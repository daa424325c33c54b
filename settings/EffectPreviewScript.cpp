/*
 * Builds the script text that sets up and plays the sample popup, and hands it to a runner. Popup
 * settings or defaults are first gathered into an EffectPreviewValues; the Build functions turn
 * that into setFilter calls, with execEffect last where the sample is to play. The Format
 * functions return an empty string for an unknown effect or shadow, so a caller can append the
 * result without a test.
 */
#include "settings/EffectPreviewScript.h"

#include "model/PopupSettings.h"
#include "model/PropertyValue.h"
#include "model/ValueText.h"

namespace ob {

namespace {

// A script string literal of the text, quotes included.
std::string Literal(std::string_view text) { return "\"" + EscapeScriptString(text, false) + "\""; }

// Formats hundredths as a decimal: 60 gives "0.60" and 105 gives "1.05". The sign is taken off
// first because -5 / 100 is 0 and would lose it; -5 gives "-0.05".
std::string Hundredths(long long value) {
  const bool negative = value < 0;
  if (negative) value = -value;
  std::string frac = FormatInt(value % 100);
  if (frac.size() < 2) frac.insert(0, "0");
  return (negative ? "-" : "") + FormatInt(value / 100) + "." + frac;
}

// Both texts must already be script source: the second is either a quoted literal or a bare
// number, so no quotes are added here.
std::string Call(const std::string& filter, const std::string& second, int speed, int kind) {
  return "setFilter(" + filter + "," + second + "," + FormatInt(speed) + "," + FormatInt(kind) + ");";
}

}  // namespace

std::string FormatEffectFilter(int speed, int index, int kind, int slipDirection) {
  if (index == 0) return Call(Literal(""), "-2", speed, kind);
  // Slip and rectangle are handled before the range check and the table lookup, so neither depends
  // on a table row. Their second argument is a quoted style text where table effects pass a
  // transition number.
  if (index == kEffectSlip)
    return Call(Literal("qvEffect(\"slip\")"), Literal("_qvDirection:" + FormatInt(slipDirection)), speed, kind);
  if (index == kEffectRectangle)
    return Call(Literal("qvEffect(\"rect\")"), Literal("border-style:solid;border-width:1px;border-color:#999999"),
                speed, kind);
  if (index < 1 || index >= kEffectCount) return {};
  const EffectRow& row = EffectTableRow(index);
  // The duration and the switch join the filter's own parameter list, inside its parentheses.
  std::string filter = row.filter;
  if (!filter.empty() && filter.back() == ')') filter.pop_back();
  // A higher speed gives a shorter duration: speed 50 gives 110 - 50 = 60, written "0.60", and
  // speed -1 gives "1.11".
  filter += ",enabled=0,Duration=" + Hundredths(110LL - speed) + ")";
  return Call(Literal(filter), FormatInt(row.transition), speed, kind);
}

std::string FormatShadowFilter(int kind, int shadowType, int size, std::string_view colour) {
  const std::string c(colour);
  switch (shadowType) {
    case 0:
      // Shadows pass a fixed -2 as speed, so the popup's effect speed has no influence on them.
      return Call(Literal(""), "-2", -2, kind);
    case 1:
      return Call(Literal("progid:DXImageTransform.Microsoft.dropshadow(OffX=" + FormatInt(size) + ", OffY=" +
                          FormatInt(size) + ", Color=" + c + ", Positive=1)"),
                  "-2", -2, kind);
    case 2:
      return Call(Literal("progid:DXImageTransform.Microsoft.Shadow(color=" + c +
                          ", direction=135, Strength=" + FormatInt(size) + ")"),
                  "-2", -2, kind);
    default:
      return {};
  }
}

EffectPreviewValues DefaultPreviewValues(bool topPopupVertical) {
  EffectPreviewValues v;
  v.direction = topPopupVertical ? 2 : 4;
  return v;
}

EffectPreviewValues PopupPreviewValues(const PopupSettings& popup, bool holderVertical) {
  EffectPreviewValues v;
  v.shadowType = popup.shadow_type.Get();
  v.shadowSize = popup.shadow_size.Get();
  v.shadowColor = popup.shadow_color.ToText();
  v.speed = popup.effect_speed.Get();
  v.showEffect = popup.effect_show.Get();
  v.hideEffect = popup.effect_hide.Get();
  v.direction = popup.direction.GetEffective(holderVertical ? 1 : 0);
  return v;
}

// The index is the entry under the mouse, not the popup's own choice; only speed, direction, size
// and colour come from the values.
std::string BuildListPreviewScript(int kind, int index, const EffectPreviewValues& values) {
  std::string script;
  if (kind == kEffectShowing || kind == kEffectHiding)
    script = FormatEffectFilter(values.speed, index, kind, values.direction);
  else if (kind == kEffectShadow)
    script = FormatShadowFilter(kEffectShadow, index, values.shadowSize, values.shadowColor);
  else
    return {};
  return script + "execEffect(" + FormatInt(kind) + ");";
}

std::string BuildFullPreviewScript(const EffectPreviewValues& values) {
  std::string script = FormatEffectFilter(values.speed, values.hideEffect, kEffectHiding, values.direction);
  script += FormatEffectFilter(values.speed, values.showEffect, kEffectShowing, values.direction);
  script += FormatShadowFilter(kEffectShadow, values.shadowType, values.shadowSize, values.shadowColor);
  if (values.speed >= 0) script += "execEffect(2);";
  return script;
}

std::vector<std::string> BuildRefreshPreviewScripts(const EffectPreviewValues& first, int furtherPopups) {
  std::vector<std::string> scripts;
  EffectPreviewValues v = first;
  v.speed = -1;
  // The shadow settings stay, so the first script still shows the popup's shadow while both
  // effects are cleared.
  v.showEffect = v.hideEffect = 0;
  scripts.push_back(BuildFullPreviewScript(v));
  EffectPreviewValues neutral;
  neutral.direction = first.direction;
  neutral.speed = -1;
  // With two further popups the result is three scripts. They are to run in order, as the last one
  // decides what the sample shows.
  for (int i = 0; i < furtherPopups; ++i) scripts.push_back(BuildFullPreviewScript(neutral));
  return scripts;
}

std::vector<std::string> SplitListText(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // For "a;;b" the pieces start at 0, 2 and 3; the middle one is empty and is dropped. After the
  // last piece start becomes size + 1, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) out.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

bool RunPreviewScript(IEffectScriptRunner* runner, const std::string& script) {
  // A script that arrives while the page is busy is dropped, not queued; the caller learns this
  // only from the false result.
  if (!runner || script.empty() || runner->IsBusy()) return false;
  runner->RunScript(script);
  return true;
}

}  // namespace ob
