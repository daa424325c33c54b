#pragma once

#include "model/ColorValue.h"
#include "model/NodeList.h"
#include "model/PathValue.h"
#include "model/PropertyValue.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ob {

class MenuNode;
class TintImage;

// Groups of CopyStyle.
enum PopupStyleGroup : unsigned {
  kPopupStyleDisplay = 0x001,
  kPopupStyleDirection = 0x002,
  kPopupStylePosition = 0x004,
  kPopupStyleBackground = 0x008,
  kPopupStyleBorder = 0x010,
  kPopupStyleEffects = 0x020,
  kPopupStyleShadow = 0x040,
  kPopupStyleSpacing = 0x080,
  kPopupStyleDecorations = 0x100,
  // What a popup shows apart from where and which way it opens.
  kPopupStyleLook = kPopupStyleBackground | kPopupStyleBorder | kPopupStyleEffects | kPopupStyleShadow |
                    kPopupStyleSpacing,
  kPopupStyleAllButDecorations = kPopupStyleDisplay | kPopupStyleDirection | kPopupStylePosition | kPopupStyleLook,
  kPopupStyleAll = kPopupStyleAllButDecorations | kPopupStyleDecorations,
};

// Decoration positions, clockwise from the top-left corner: corner c is 2c, edge e is 2e+1.
constexpr int kDecorationCount = 8;
constexpr int CornerPosition(int corner) { return 2 * corner; }
constexpr int EdgePosition(int edge) { return 2 * edge + 1; }

// One edge of the ring around a popup: a picture drawn over the edge strip, and the strip.
struct EdgeDecoration {
  PathValue img_path;
  IntValue img_width{-1, 2048, -1};
  IntValue img_height{-1, 2048, -1};
  GatedPercentValue edge_percent{0};  // not stored in menu files
  ColorValue bg_color{"#FFFFF7"};
  ByteBoolValue bg_transparent;
  TileModeValue bg_tile{3};
};

// One popup of the menu (the root's popup is the menu bar). Owns its child nodes.
class PopupSettings {
 public:
  PopupSettings();
  PopupSettings(const PopupSettings&) = delete;
  PopupSettings& operator=(const PopupSettings&) = delete;
  // Deletes every node of nodes with its subtree.
  virtual ~PopupSettings();

  void CopyStyle(unsigned groups, const PopupSettings& other);
  // Recomputes maxIconWidth and maxArrowWidth from the items of nodes (-1: a size is unknown).
  void MeasureItemImages();
  std::string ToParamString() const;

  // The work object in which the tinted copy of decoration position k is made (made on first use,
  // never copied, deleted with the popup).
  TintImage& TintedPicture(int position);

  // List operations (the tree operations of MenuNode work on these).
  int GetChildCount() const { return static_cast<int>(nodes.size()); }
  MenuNode* GetChild(int index) const;
  int IndexOfChild(const MenuNode* child) const;  // searched from the end; -1 when absent

  int maxIconWidth = 0;
  int maxArrowWidth = 0;
  ArrangementValue display{1};  // 0 horizontal, 1 vertical
  IntValue spacing{0, 100, 2};
  IntValue padding{0, 100, 3};
  InvertedPercentValue transparency{0};
  IntValue corner_x{-1000, 1000, 0};
  IntValue corner_y{-1000, 1000, 0};
  PopupDirectionValue direction{0};
  ShadowTypeValue shadow_type{0};
  IntValue shadow_size{0, 100, 3};
  ColorValue shadow_color{"#999999"};
  EffectValue effect_show{0};
  EffectValue effect_hide{0};
  EffectSpeedValue effect_speed{50};
  BorderStyleValue border_style{1};
  GatedPercentValue border_width{1};
  ByteBoolValue border_synchronize{true};
  BorderColorValue border_color{"#000000"};
  ColorValue bg_color{"#E6EFF9"};
  ByteBoolValue bg_transparent;
  PathValue bg_image;
  TileModeValue bg_tile{3};
  ByteBoolValue enable_decoration;
  // Edges 0 top, 1 right, 2 bottom, 3 left.
  std::array<EdgeDecoration, 4> edges;
  // By position: the decoration picture (path text: the picture shown; library text: the picture
  // as chosen, which a tint is made from), its tint colour (empty: no tint), blend 0..100 and light.
  std::array<PathValue, kDecorationCount> decorationImage;
  std::array<ColorValue, kDecorationCount> decorationColor;
  std::array<IntValue, kDecorationCount> decorationBlend;
  std::array<IntValue, kDecorationCount> decorationLight;
  std::uint8_t decorationChanged = 0;  // not saved
  // Per position: its tint is still to be made. Not saved, not copied.
  std::array<std::uint8_t, kDecorationCount> positionFlags;
  // Entries 0..3 the widths, 4..7 the heights of the corners left top, right top, right bottom,
  // left bottom.
  std::array<IntValue, kDecorationCount> cornerSizes;
  ByteBoolValue mc_enable;
  IntValue mc_number{1, 256, 2};
  ColorValue sepa_color{"#000000"};
  ByteBoolValue sepa_transparent;
  IntValue sepa_thickness{0, 512, 1};
  PathValue sepa_img;
  TileModeValue sepa_img_tile{3};
  // The popup's children in menu order; owned. Changed only by the tree operations.
  NodeList nodes;

 private:
  std::array<std::unique_ptr<TintImage>, kDecorationCount> tintedPictures_;
};

}  // namespace ob
