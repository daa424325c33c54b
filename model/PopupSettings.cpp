/*
 * Carries out the work on one popup's settings: copying chosen groups of style fields, finding
 * children, measuring item pictures and writing the basic fields as one record. Measuring goes
 * from the child nodes through BlockWidth, which prices one picture, to Fold, which keeps the
 * running maximum. The results stay in maxIconWidth and maxArrowWidth until MeasureItemImages is
 * called again, so they must be measured anew after items change.
 */
#include "model/PopupSettings.h"

#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PictureSize.h"
#include "model/ValueText.h"
#include "controls/FileFunctions.h"
#include "platform/PathUtil.h"
#include "platform/TintImage.h"

#include <algorithm>
#include <utility>

namespace ob {

namespace {

template <std::size_t... I>
std::array<IntValue, sizeof...(I)> FilledImpl(const IntValue& v, std::index_sequence<I...>) {
  return {((void)I, v)...};
}

std::array<IntValue, kDecorationCount> Filled(const IntValue& v) {
  return FilledImpl(v, std::make_index_sequence<kDecorationCount>{});
}

// Width of one state's picture of an image block as the popup lays it out: -1 when the picture's
// own size is wanted and cannot be read.
int BlockWidth(const ImageSettings& block, int state) {
  // Stays 0 when no width is set and the state has no picture; the border is then not counted
  // either.
  int w = 0;
  const int border = block.border.Get();
  if (block.width.Get() == -1 || block.height.Get() == -1) {
    const std::string& path = (state ? block.over : block.out).GetPath();
    if (!path.empty()) {
      w = -1;
      int pw = 0, ph = 0;
      // Only a full path names a picture: a relative or drive path must not be looked up in the
      // process's working folder.
      if (IsValidFolderPath(path) && IsNativeAbsolutePath(path) && ReadPictureSize(path, pw, ph))
        w = pw + 2 * border;
    }
  }
  // A set width wins even over an unreadable picture: width 16, height -1 and border 2 give 20.
  if (block.width.Get() >= 0) w = block.width.Get() + 2 * border;
  return w;
}

void Fold(int& max, int w) {
  // Once unknown, the maximum stays unknown: folding 20, -1 and 30 gives -1, not 30.
  if (max == -1) return;
  max = w == -1 ? -1 : std::max(max, w);
}

}  // namespace

PopupSettings::PopupSettings()
    : decorationBlend(Filled(IntValue(0, 100, 0))),
      decorationLight(Filled(IntValue(-255, 255, 0))),
      cornerSizes(Filled(IntValue(1, 60, 20))) {
  // A new popup starts with the tint of every position still to be made.
  positionFlags.fill(1);
}

// Defined here, where TintImage is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
PopupSettings::~PopupSettings() = default;

TintImage& PopupSettings::TintedPicture(int position) {
  // A position outside 0..7 throws std::out_of_range; a negative one becomes a huge index and
  // throws as well.
  auto& slot = tintedPictures_.at(static_cast<std::size_t>(position));
  if (!slot) slot = std::make_unique<TintImage>();
  return *slot;
}

MenuNode* PopupSettings::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(nodes.size())) return nullptr;
  return nodes[static_cast<std::size_t>(index)];
}

int PopupSettings::IndexOfChild(const MenuNode* child) const {
  // The size is made signed before 1 is taken off, so an empty list starts at -1 and skips the
  // loop.
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i)
    if (nodes[static_cast<std::size_t>(i)] == child) return i;
  return -1;
}

// Groups are bits and may be combined. The children, measured widths, tinted pictures,
// positionFlags and decorationChanged of this popup stay as they were, whatever the groups.
void PopupSettings::CopyStyle(unsigned groups, const PopupSettings& other) {
  if (groups & kPopupStyleDisplay) display = other.display;
  if (groups & kPopupStyleDirection) direction = other.direction;
  if (groups & kPopupStylePosition) {
    corner_x = other.corner_x;
    corner_y = other.corner_y;
  }
  if (groups & kPopupStyleBackground) {
    bg_color = other.bg_color;
    bg_transparent = other.bg_transparent;
    bg_tile = other.bg_tile;
    bg_image = other.bg_image;
  }
  if (groups & kPopupStyleBorder) {
    border_style = other.border_style;
    border_width = other.border_width;
    border_synchronize = other.border_synchronize;
    border_color = other.border_color;
  }
  if (groups & kPopupStyleEffects) {
    effect_hide = other.effect_hide;
    effect_show = other.effect_show;
    effect_speed = other.effect_speed;
  }
  if (groups & kPopupStyleShadow) {
    shadow_color = other.shadow_color;
    shadow_size = other.shadow_size;
    shadow_type = other.shadow_type;
  }
  if (groups & kPopupStyleSpacing) {
    padding = other.padding;
    spacing = other.spacing;
    transparency = other.transparency;
  }
  // This group also carries the corner sizes and the mc_ and sepa_ fields, which kPopupStyleLook
  // therefore leaves alone.
  if (groups & kPopupStyleDecorations) {
    enable_decoration = other.enable_decoration;
    edges = other.edges;
    decorationImage = other.decorationImage;
    decorationColor = other.decorationColor;
    decorationBlend = other.decorationBlend;
    decorationLight = other.decorationLight;
    cornerSizes = other.cornerSizes;
    mc_enable = other.mc_enable;
    mc_number = other.mc_number;
    sepa_color = other.sepa_color;
    sepa_transparent = other.sepa_transparent;
    sepa_thickness = other.sepa_thickness;
    sepa_img = other.sepa_img;
    sepa_img_tile = other.sepa_img_tile;
  }
}

void PopupSettings::MeasureItemImages() {
  maxIconWidth = 0;
  maxArrowWidth = 0;
  for (const MenuNode* node : nodes) {
    if (!node || node->separator || !node->item) continue;
    for (int state = 0; state < 2; ++state) Fold(maxIconWidth, BlockWidth(node->item->icon, state));
    // An arrow counts only for an item that has a popup of its own.
    if (node->popup)
      for (int state = 0; state < 2; ++state) Fold(maxArrowWidth, BlockWidth(node->item->arrow, state));
  }
}

std::string PopupSettings::ToParamString() const {
  // The fields carry no names, so their order is the format. Colours and the background image go
  // in their legacy form, the rest as stored text; decoration and separator fields are not part of
  // the record.
  const std::string fields[] = {
      display.ToText(),      spacing.ToText(),      padding.ToText(),      transparency.ToText(),
      corner_x.ToText(),     corner_y.ToText(),     direction.ToText(),    shadow_type.ToText(),
      shadow_size.ToText(),  shadow_color.ToLegacy(), effect_show.ToText(), effect_hide.ToText(),
      effect_speed.ToText(), border_style.ToText(), border_width.ToText(), border_synchronize.ToText(),
      border_color.ToLegacy(), bg_color.ToLegacy(), bg_transparent.ToText(), bg_image.ToLegacy(),
      bg_tile.ToText(),
  };
  return JoinRecord(fields);
}

}  // namespace ob
