/*
 * Converts menu-wide settings between the forms other code needs: legacy text, one record of
 * positional fields, and folder paths with a trailing slash. Building GlobalSettings from a
 * resource folder also reads picture sizes from disk for the four scroll arrows. Cross-frame
 * defaults come from the profile, and fitting their direction to the top popup is a separate step.
 */
#include "model/GlobalSettings.h"

#include "model/MenuNode.h"
#include "model/PictureSize.h"
#include "model/PopupSettings.h"
#include "model/ValueText.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"

#include <cstdio>

namespace ob {

void MenuTypeValue::FromLegacy(std::string_view in) {
  // Types 3 and 4 have no word here, so legacy text can give only 0, 1 or 2.
  if (EqualsNoCase(in, "absolute") || EqualsNoCase(in, "custom")) value_ = 2;
  else if (EqualsNoCase(in, "float")) value_ = 1;
  else value_ = 0;
}

// The word is printed as signed, so one with bit 31 set comes out negative; bits 5 and 26 together
// give 67108896. FromText casts back through the same signed type to recover the bits.
std::string HighlightValue::ToText() const { return FormatInt(static_cast<std::int32_t>(word)); }

void HighlightValue::FromText(std::string_view in) {
  word = static_cast<std::uint32_t>(static_cast<std::int32_t>(ReadInt(in)));
}

// bit must be 0 to 31, since a wider shift of a 32-bit value is undefined; the other bits keep
// their state.
void HighlightValue::SetBit(int bit, bool on) {
  if (on) word |= (1u << bit);
  else word &= ~(1u << bit);
}

CrossFrameSettings::CrossFrameSettings() : content_frame(LoadString(ids::kDefaultContentFrame)), navigate_frame(LoadString(ids::kDefaultNavigationFrame)) {}

void CrossFrameSettings::LoadDefaults() {
  const char* section = "Cross-Frame Wizard";
  created = 0;
  direction = GetProfileInt(section, "Direction", 0);
  coor_x = GetProfileInt(section, "Adjust X", 0);
  coor_y = GetProfileInt(section, "Adjust Y", 0);
  content_frame = GetProfileString(section, "Target Frame", LoadString(ids::kDefaultContentFrame));
  navigate_frame = GetProfileString(section, "Navigate Frame", LoadString(ids::kDefaultNavigationFrame));
  show_in_navigation = GetProfileInt(section, "Popup in Navigation Frame", 1) != 0 ? 1 : 0;
  iframe = GetProfileInt(section, "IFrame", 0) != 0 ? 1 : 0;
}

namespace {

void SetScrollArrow(ImageSettings& arrow, const std::string& resource, const char* outName, const char* overName) {
  const std::string out = JoinPath(resource, outName);
  arrow.out.SetPath(out);
  arrow.over.SetPath(JoinPath(resource, overName));
  int w = 0, h = 0;
  // Both dimensions come from the out picture alone. If it can't be read, they keep their values,
  // by default -1 for the natural size.
  if (ReadPictureSize(out, w, h)) {
    arrow.width.Set(arrow.width.Clamp(w));
    arrow.height.Set(arrow.height.Clamp(h));
  }
}

}  // namespace

std::string MenuNameFromNumber(unsigned number) {
  char buf[16];
  // The mask keeps the low 16 bits, so there are exactly four digits: 5 gives menu0005 and 0x1A2B3
  // gives menua2b3.
  std::snprintf(buf, sizeof buf, "menu%04x", number & 0xFFFFu);
  return buf;
}

std::string RandomMenuName() { return MenuNameFromNumber(static_cast<unsigned>(App().Random())); }

GlobalSettings::GlobalSettings() = default;

GlobalSettings::GlobalSettings(const std::string& resource) {
  SetScrollArrow(scroll_h.arrow_lu, resource, "left_disabled.gif", "left_enabled.gif");
  SetScrollArrow(scroll_h.arrow_rd, resource, "right_disabled.gif", "right_enabled.gif");
  SetScrollArrow(scroll_v.arrow_lu, resource, "up_disabled.gif", "up_enabled.gif");
  SetScrollArrow(scroll_v.arrow_rd, resource, "down_disabled.gif", "down_enabled.gif");
}

std::string GlobalSettings::ToParamString() const {
  // Fields are known by position, so a new one in the middle would shift those after it. Both
  // relative flags precede both offsets, and the vertical delay precedes the horizontal one.
  const std::string fields[] = {
      FormatInt(version),
      name.ToLegacy(),
      type.ToText(),
      coor_x.RelativeToText(),
      coor_y.RelativeToText(),
      coor_x.OffsetToText(),
      coor_y.OffsetToText(),
      align.ToText(),
      click_show.ToText(),
      delay_hide.ToText(),
      delay_show_v.ToText(),
      delay_show_h.ToText(),
      image_path.ToLegacy(),
      hide_select.ToText(),
      hide_object.ToText(),
      hide_iframe.ToText(),
      link_prefix.ToLegacy(),
      encode.ToText(),
      stretch_width.ToText(),
      width.width.ToText(),
      width.unit.ToText(),
      script_path.ToLegacy(),
      highlight.ToText(),
      EscapeLegacyText(js_path_name),
      right_to_left.ToText(),
      hide_sub.ToText(),
      highlight.level.ToText(),
      cursor_nolink.ToLegacy(),
      cursor_link.ToLegacy(),
      // Field 30, which readers skip, keeps the tab-menu choices run together.
      tab_menu_select_method.ToText() + tab_highlight.ToText() + tab_highlight.level.ToText(),
  };
  return JoinRecord(fields);
}

std::string GlobalSettings::GetSiteRootFolder() const { return AddTrailingSlash(site_root.Value(), encode.Get()); }
std::string GlobalSettings::GetScriptFolder() const {
  // Below a site root the empty folder is the root itself, where the runtime is copied; without
  // one it is the page's own folder, which the empty text already names.
  if (script_path.Value().empty() && !site_root.Value().empty()) return "/";
  return AddTrailingSlash(script_path.Value(), encode.Get());
}
std::string GlobalSettings::GetLinkPrefixFolder() const {
  return AddTrailingSlash(link_prefix.Value(), encode.Get());
}

void GlobalSettings::NormalizeCrossFrameDirection(CrossFrameSettings& block, const MenuNode& root) {
  // The null test comes first, so display is read only when the root has a popup.
  block.direction = FittedCrossFrameDirection(block.direction, !root.popup || root.popup->display.Get() != 0);
}

// A direction that already fits is kept, otherwise the first of the pair is used: 3 stays 3 for a
// vertical bar but becomes 0 for a horizontal one.
int GlobalSettings::FittedCrossFrameDirection(int direction, bool verticalBar) {
  if (verticalBar) return direction == 2 || direction == 3 ? direction : 2;
  return direction == 0 || direction == 1 ? direction : 0;
}

}  // namespace ob
