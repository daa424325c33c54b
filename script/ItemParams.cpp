// Argument lists of the item and separator calls.
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "model/ValueText.h"
#include "script/ScriptGenerator.h"
#include "script/ScriptText.h"

namespace ob {

namespace {

// Width or height of the icon: natural (-1) only counts when there is a picture to measure.
int IconSize(const ImageSettings& icon, const IntValue& size) {
  // With no picture, a stored -1 is written as 0, while a size the user set, say 16, still goes
  // out as 16.
  if (!icon.out.GetPath().empty() || !icon.over.GetPath().empty()) return size.Get();
  return size.Get() < 0 ? 0 : size.Get();
}

}  // namespace

// With the encode switch off the text comes back untouched, so the result is no finished argument:
// quoting and securing are left to the caller, which BuildItemParams does through AddQuoted.
std::string ConvertLink(const GlobalSettings& settings, std::string_view text, int mode) {
  if (settings.encode.Get()) return EscapeScriptLink(text, mode);
  return std::string(text);
}

// In edit mode even a popup without children counts. Otherwise one child that is not disabled is
// enough, and a popup whose children are all disabled is treated like no popup at all.
bool IsPopupWritten(const MenuPagelet& document, const MenuNode& node) {
  if (!node.popup) return false;
  if (document.editMode) return true;
  for (const MenuNode* child : node.popup->nodes)
    if (!child->advanced_disable) return true;
  return false;
}

// Works out the popup question from the node itself; the overload below takes the answer from a
// caller that has already settled it.
bool BuildItemParams(MenuPagelet& document, ParamList& list, const MenuNode& node, int type) {
  return BuildItemParams(document, list, node, type, IsPopupWritten(document, node));
}

// Arguments are positional: an item gives 48 and a separator 7, so each branch has to add the same
// number whatever the settings are. On false the list is left empty, because it is cleared before
// the first test.
bool BuildItemParams(MenuPagelet& document, ParamList& list, const MenuNode& node, int type, bool popupWritten) {
  list.clear();
  document.GetRootNode();
  GlobalSettings* g = document.GetGlobalSettings();
  if (!g) return false;
  const bool encode = g->encode.Get();

  if (const ItemSettings* it = node.item.get()) {
    const int contentType = it->general.type.Get();
    const bool imageItem = contentType == 2;
    list.AddInt(contentType);
    list.Add(it->a.text.ToParam(encode, contentType));
    if (imageItem) {
      list.Add(PathParam(document, it->image.out, type));
      list.Add(PathParam(document, it->image.over, type));
      list.AddInt(it->image.width.Get());
      list.AddInt(it->image.height.Get());
      list.AddInt(it->image.border.Get());
    } else {
      list.Add("\"\"");
      list.Add("\"\"");
      list.Add("-1");
      list.Add("-1");
      list.Add("0");
    }
    // Conversion depends on the encode switch, but AddQuoted secures the text in both cases, so a
    // quote in an unencoded link cannot end the string early.
    list.AddQuoted(ConvertLink(*g, it->a.href.Value(), kLinkMode));
    list.Add(it->a.target.ToParam(encode));
    list.Add(it->general.status.ToParam(encode, it->general.status_default.Get()));
    list.Add(it->general.tip_text.ToParam(encode));
    list.Add(PathParam(document, it->icon.out, type));
    list.Add(PathParam(document, it->icon.over, type));
    list.AddInt(IconSize(it->icon, it->icon.width));
    list.AddInt(IconSize(it->icon, it->icon.height));
    list.AddInt(it->icon.border.Get());
    if (popupWritten) {
      list.Add(PathParam(document, it->arrow.out, type));
      list.Add(PathParam(document, it->arrow.over, type));
      list.AddInt(it->arrow.width.Get());
      list.AddInt(it->arrow.height.Get());
      list.AddInt(it->arrow.border.Get());
    } else {
      // Again five places are filled, here with sizes of 0 rather than -1, so an item whose popup
      // is not written gets no arrow even when one is set.
      list.Add("\"\"");
      list.Add("\"\"");
      list.Add("0");
      list.Add("0");
      list.Add("0");
    }
    list.Add(it->general.align_h.ToParam());
    list.Add(it->general.align_v.ToParam());
    const auto& bg = it->background;
    list.Add(bg.out_color.ToQuoted());
    list.Add(bg.out_transparent.ToParam());
    list.Add(bg.over_color.ToQuoted());
    list.Add(bg.over_transparent.ToParam());
    list.Add(PathParam(document, bg.out_image, type));
    list.Add(PathParam(document, bg.over_image, type));
    list.Add(bg.out_tile.ToParam());
    list.Add(bg.over_tile.ToParam());
    list.Add(it->border.style.ToParam(it->border.width.Get()));
    list.Add(it->border.width.ToParam(it->border.style.Get()));
    list.Add(it->border.out_color.ToQuoted());
    list.Add(it->border.over_color.ToQuoted());
    list.Add(it->font.out_color.ToQuoted());
    list.Add(it->font.over_color.ToQuoted());
    list.Add(it->font.CssFont(0));
    list.Add(it->font.CssFont(1));
    list.Add(it->font.ScriptDecoration(0));
    list.Add(it->font.ScriptDecoration(1));
    list.Add(PathParam(document, bg.out_image_left, type));
    list.Add(PathParam(document, bg.over_image_left, type));
    list.Add(PathParam(document, bg.out_image_right, type));
    list.Add(PathParam(document, bg.over_image_right, type));
    list.AddInt(bg.left_image_max_with.Get());
    list.AddInt(bg.right_image_max_with.Get());
    list.AddInt(bg.image_max_height.Get());
    return true;
  }

  if (const SeparatorSettings* sep = node.separator.get()) {
    // The 6 stands where an item has its content type, so the first argument marks the call as a
    // separator.
    list.Add("6");
    list.AddInt(sep->size);
    list.Add(sep->bg_color.ToParam(sep->bg_transparent.Get()));
    list.Add(PathParam(document, sep->line_img.out, type));
    list.AddInt(sep->line_img.width.Get());
    list.AddInt(sep->line_img.height.Get());
    list.AddInt(sep->line_img.border.Get());
    return true;
  }
  // Reached by a node with neither item nor separator. A node holding both was already written as
  // an item, since that test comes first.
  return false;
}

}  // namespace ob
