#pragma once

#include "model/ColorValue.h"
#include "model/ImageSettings.h"
#include "model/PathValue.h"
#include "model/PropertyValue.h"
#include "platform/ProductVersion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ob {

class MenuNode;

// 0 static, 1 float, 2 custom, 3 context menu, 4 tab menu.
class MenuTypeValue : public IntValue {
 public:
  explicit MenuTypeValue(int initial = 0) : IntValue(0, 4, initial) {}
  // "absolute" or "custom" give 2, "float" 1, anything else 0.
  void FromLegacy(std::string_view in) override;
};

enum MenuType { kMenuStatic = 0, kMenuFloat = 1, kMenuCustom = 2, kMenuContext = 3, kMenuTab = 4 };

// A word of highlight option bits (passed to the runtime unchanged) and the number of levels.
class HighlightValue : public IValueText {
 public:
  HighlightValue(std::uint32_t word, int level) : word(word), level(1, 100, level) {}
  std::string ToText() const override;  // "%d" of the word
  void FromText(std::string_view in) override;
  std::string ToParam() const { return ToText(); }
  bool GetBit(int bit) const { return ((word >> bit) & 1u) != 0; }
  void SetBit(int bit, bool on);

  std::uint32_t word;
  IntValue level;
};

constexpr std::uint32_t kDefaultHighlight = (1u << 5) | (1u << 26);
constexpr std::uint32_t kDefaultTabHighlight = 0xFFu | (1u << 26);

// Scrolling of the popups of one orientation.
class ScrollSettings {
 public:
  ScrollSettings() = default;
  ScrollSettings(const ScrollSettings&) = default;
  ScrollSettings& operator=(const ScrollSettings&) = default;
  virtual ~ScrollSettings() = default;
  void Assign(const ScrollSettings& other) { *this = other; }

  ByteBoolValue enable_scroll;
  ColorValue bg_out_color{"#FFFFF7"};
  ColorValue bg_over_color{"#B5BED6"};
  ByteBoolValue bg_out_transparent{true};
  ByteBoolValue bg_over_transparent{true};
  PathValue bg_out_image;
  PathValue bg_over_image;
  TileModeValue bg_out_tile{3};
  TileModeValue bg_over_tile{3};
  BorderStyleValue border_style{0};
  GatedPercentValue border_width{1};
  ByteBoolValue border_out_synchronize{true};
  ByteBoolValue border_over_synchronize{true};
  BorderColorValue border_out_color{"#FFFFF7"};
  BorderColorValue border_over_color{"#000000"};
  FlagSetValue enable_custom;
  IntValue custom_size{1, 2048, 200};
  // out arrow_lu_enable, over arrow_lu_disable, width/height/border arrow_lu_*.
  ImageSettings arrow_lu;
  // out arrow_rd_enable, over arrow_rd_disable, width/height/border arrow_rd_*.
  ImageSettings arrow_rd;
};

// A menu shown across frames.
class CrossFrameSettings {
 public:
  CrossFrameSettings();
  CrossFrameSettings(const CrossFrameSettings&) = default;
  CrossFrameSettings& operator=(const CrossFrameSettings&) = default;
  virtual ~CrossFrameSettings() = default;
  void Assign(const CrossFrameSettings& other) { *this = other; }

  // Fills the block from the profile section "Cross-Frame Wizard".
  void LoadDefaults();

  int created = 0;
  int direction = 0;  // 0 top to bottom, 1 bottom to top, 2 left to right, 3 right to left
  int coor_x = 0;
  int coor_y = 0;
  std::string content_frame;   // string 162
  std::string navigate_frame;  // string 164
  int show_in_navigation = 1;
  int iframe = 0;
};

// The name of a new menu: "menu" and four hex digits of number.
std::string MenuNameFromNumber(unsigned number);
// A new menu's name from the process's random sequence.
std::string RandomMenuName();

// What applies to the whole menu.
class GlobalSettings {
 public:
  // Defaults that need nothing outside the record: no menu name, no scroll arrow pictures. A scratch
  // copy for a settings page is made by copying, which draws nothing either.
  GlobalSettings();
  // The defaults of a menu being made or read: the scroll arrow pictures of that resource folder.
  explicit GlobalSettings(const std::string& resourceFolder);
  GlobalSettings(const GlobalSettings&) = default;
  GlobalSettings& operator=(const GlobalSettings&) = default;
  virtual ~GlobalSettings() = default;

  void Assign(const GlobalSettings& other) { *this = other; }
  std::string ToParamString() const;
  // site_root, script_path, link_prefix in folder form (AddTrailingSlash with encode); an empty
  // script_path is the site root's top ("/") when there is a site root.
  std::string GetSiteRootFolder() const;
  std::string GetScriptFolder() const;
  std::string GetLinkPrefixFolder() const;

  // Makes a cross-frame direction fit the orientation of the menu's top popup (root's popup; a
  // root without one counts as vertical).
  static void NormalizeCrossFrameDirection(CrossFrameSettings& block, const MenuNode& root);
  // The direction that fits: across a vertical bar 2 or 3, below a horizontal one 0 or 1.
  static int FittedCrossFrameDirection(int direction, bool verticalBar);

  int version = kProductVersion;
  std::string preview_bg_color = "#FFFFFF";
  TextValue name;
  MenuTypeValue type{0};
  PositionOffsetValue coor_x{true, 0};  // coor_x is .offset, coor_x_scroll is .relative
  PositionOffsetValue coor_y{true, 0};  // coor_y is .offset, coor_y_scroll is .relative
  AlignValue align{0};
  ByteBoolValue encode{true};
  FlagSetValue click_show{0};
  IntValue delay_hide{0, kUnbounded, 1000};
  BitGatedIntValue delay_show_h{1, 0};
  BitGatedIntValue delay_show_v{0, 250};
  LinkValue image_path;
  LinkValue script_path;
  LinkValue link_prefix;
  std::string js_path_name;
  ByteBoolValue hide_select{true};
  ByteBoolValue hide_object;
  ByteBoolValue hide_iframe;
  ByteBoolValue stretch_width;
  MenuWidthValue width{100, 0};  // width_unit is width.unit
  HighlightValue highlight{kDefaultHighlight, 2};  // highlight_level is highlight.level
  ScrollSettings scroll_h;
  ScrollSettings scroll_v;
  CrossFrameSettings cross_frame;
  FlagSetValue right_to_left{0};
  ByteBoolValue hide_sub{true};
  PathValue cursor_nolink{"default"};
  PathValue cursor_link{"hand"};
  PathValue publish_file;
  PathValue fast_js_script_path;
  PathValue fast_js_img_path;
  PathValue fast_js_path;
  IntValue fast_js_type{0, 1, 0};
  ByteBoolValue fast_js_enable;
  LinkValue site_root;
  std::string ie_encode = "auto-select";
  ByteBoolValue advanced;
  SelectMethodValue tab_menu_select_method{1};
  IntValue tab_menu_popup_height{1, 2999, 25};
  HighlightValue tab_highlight{kDefaultTabHighlight, 2};
  IntValue tab_spacing{0, 100, 2};
  IntValue tab_padding{0, 100, 3};
  InvertedPercentValue tab_transparency{0};
  BorderStyleValue tab_border_style{1};
  GatedPercentValue tab_border_width{1};
  ByteBoolValue tab_border_synchronize{true};
  BorderColorValue tab_border_color{"#000000"};
  ColorValue tab_bg_color{"#E6EFF9"};
  ByteBoolValue tab_bg_transparent;
  PathValue tab_bg_image;
  TileModeValue tab_bg_tile{3};
};

}  // namespace ob
