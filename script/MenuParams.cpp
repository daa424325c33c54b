// Argument lists of the menu call and of the popup calls.
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/ValueText.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "script/DecorationTint.h"
#include "script/ScriptGenerator.h"
#include "script/ScriptText.h"

namespace ob {

namespace {

// The cursor over items: a cursor file in the path form, else a cursor name, else the default.
std::string CursorParam(const MenuPagelet& document, const PathValue& cursor, int type, const char* fallback) {
  const std::string& text = cursor.GetPath();
  // Text that passes this test is written as a path in the form for the generation type; other
  // non-empty text is taken as a cursor name and quoted.
  if (NeedsTrailingBackslash(text)) return PathParam(document, cursor, type);
  if (!text.empty()) return QuoteText(text);
  return QuoteText(fallback);
}

// Bit 0 acts as the main switch: when it is off, 0 is written whatever the other bits hold; when
// it is on, the whole word goes out.
int HighlightParam(const HighlightValue& value) {
  return value.GetBit(0) ? static_cast<int>(value.word) : 0;
}

}  // namespace

// The flag is the encode setting in BuildGlobalParams. The result has no quotes yet, so callers
// wrap it with QuoteText when it becomes an argument.
std::string WebPathToScriptUrl(std::string_view text, bool flag) {
  if (!flag) return std::string(text);
  // The link rule: drive paths become file addresses, site paths stay as they are.
  return EscapeScriptLink(text, kLinkMode);
}

// Binds the path to this document's preview path, so that the list builders pass just the path and
// the generation type.
std::string PathParam(const MenuPagelet& document, const PathValue& path, int type) {
  return path.ToParam(0, type, "", document.GetPreviewPath());
}

// Gives 26 arguments in a fixed order, or an empty list when the document has no global settings.
// There is no separate failure result, so a caller has to test for the empty list.
ParamList BuildGlobalParams(MenuPagelet& document, int type) {
  ParamList list;
  MenuNode* root = document.GetRootNode();
  GlobalSettings* g = document.GetGlobalSettings();
  if (!g) return list;
  const bool encode = g->encode.Get();
  const int menuType = g->type.Get();
  const bool tab = menuType == kMenuTab;

  list.Add(g->name.ToParam(encode));
  list.Add(FormatInt(kProductVersion));
  if (type == kPreview)
    list.Add("\"\"");
  else
    list.Add(QuoteText(WebPathToScriptUrl(g->image_path.Value(), encode)));
  // An add-in page takes the picture from the preview path, a published page by its bare name,
  // other types from the program's resources. No separator is added after the preview path:
  // "menu/" gives "menu/blank.gif", but "menu" would give "menublank.gif".
  std::string blank;
  if (type == kAddinPage)
    blank = document.GetPreviewPath() + "blank.gif";
  else if (type == kPublishedPage)
    blank = "blank.gif";
  else
    blank = ResourcePath("blank.gif");
  // Escaped whatever the encode switch says, unlike the image path before it and the link prefix
  // further down.
  list.Add(QuoteText(EscapeScriptLink(blank, kPathMode)));
  list.AddInt(menuType);
  list.Add(g->coor_x.ToParam(menuType, true));
  list.Add(g->coor_y.ToParam(menuType, false));
  list.Add(g->align.ToParam());
  list.Add(g->click_show.ToParam());
  list.Add(g->delay_show_v.ToParam());
  list.Add(g->delay_show_h.ToParam());
  list.Add(g->delay_hide.ToParam());
  list.Add(g->hide_select.ToParam());
  list.Add(g->hide_object.ToParam());
  list.Add(g->hide_iframe.ToParam());
  list.Add(QuoteText(WebPathToScriptUrl(g->link_prefix.Value(), encode)));
  // A vertical top bar gets an empty width before anything else is asked, even in a tab menu.
  // Otherwise a tab menu writes its width regardless of the stretch switch, and other menus do so
  // just when stretching is on.
  const bool topVertical = root && root->popup && root->popup->display.Get() == 1;
  if (topVertical)
    list.Add("\"\"");
  else if (tab || g->stretch_width.Get())
    list.Add(g->width.ToParam(1));
  else
    list.Add("\"\"");
  // The word here and the level three arguments later have to come from the same highlight
  // setting, so both choose by the tab type.
  list.AddInt(HighlightParam(tab ? g->tab_highlight : g->highlight));
  list.Add(g->right_to_left.ToParam());
  list.Add(g->hide_sub.ToParam());
  list.AddInt((tab ? g->tab_highlight : g->highlight).level.Get());
  list.Add(CursorParam(document, g->cursor_nolink, type, "default"));
  list.Add(CursorParam(document, g->cursor_link, type, "hand"));
  list.Add(QuoteText(PathToScriptUrl(g->site_root.Value(), true)));
  list.Add(g->tab_menu_select_method.ToParam());
  list.Add(g->tab_menu_popup_height.ToParam());
  return list;
}

// Writes 23 arguments, or 63 when decorations are on outside a tab menu. Building the list is not
// read-only: measuring and tinting can change the popup and the document. Both false returns leave
// the list empty.
bool BuildPopupParams(MenuPagelet& document, ParamList& list, const MenuNode& node, int type) {
  list.clear();
  PopupSettings* p = node.popup.get();
  if (!p) return false;
  document.GetRootNode();
  GlobalSettings* g = document.GetGlobalSettings();
  if (!g) return false;
  const bool tab = g->type.Get() == kMenuTab;
  // In a tab menu the fixed layout values apply to the root popup as well, but spacing, padding,
  // transparency, background and border come from the tab settings just for popups below it.
  const bool tabChild = tab && node.parent != nullptr;
  const PopupSettings* parentPopup = node.parent ? node.parent->popup.get() : nullptr;
  const bool parentVertical = parentPopup && parentPopup->display.Get() == 1;

  // Has to run before maxIconWidth and maxArrowWidth are read below, or the list could carry
  // widths from before the measurement.
  p->MeasureItemImages();

  list.AddInt(tab ? 0 : p->display.Get());
  list.AddInt(tab ? 4 : p->direction.GetEffective(parentVertical ? 1 : 0));
  list.AddInt(tab ? 0 : p->corner_x.Get());
  list.AddInt(tab ? 0 : p->corner_y.Get());
  list.AddInt(tabChild ? g->tab_spacing.Get() : p->spacing.Get());
  list.AddInt(tabChild ? g->tab_padding.Get() : p->padding.Get());
  list.AddInt(p->maxIconWidth);
  list.AddInt(p->maxArrowWidth);
  list.Add(tabChild ? g->tab_transparency.ToParam() : p->transparency.ToParam());
  // Tab menus use this effect for both showing and hiding. It must stay a named local, because
  // show and hide are references to it; the speed still comes from the popup.
  const EffectValue normal{0};
  const EffectValue& show = tab ? normal : p->effect_show;
  const EffectValue& hide = tab ? normal : p->effect_hide;
  const int speed = p->effect_speed.Get();
  list.Add(show.ToFilterParam(speed));
  list.Add(show.ToTransitionParam());
  list.Add(hide.ToFilterParam(speed));
  list.Add(hide.ToTransitionParam());
  list.AddInt(speed);
  // Type and size are switched off together: type 2 with size 0 gives 0,0, and so does type 0 with
  // size 5, while type 2 with size 5 gives 2,5. The colour is written anyway to keep its place.
  const int shadowType = (tab || p->shadow_size.Get() <= 0) ? 0 : p->shadow_type.Get();
  list.AddInt(shadowType);
  list.AddInt(shadowType != 0 ? p->shadow_size.Get() : 0);
  list.Add(p->shadow_color.ToQuoted());
  if (tabChild) {
    list.Add(g->tab_bg_color.ToParam(g->tab_bg_transparent.Get()));
    list.Add(PathParam(document, g->tab_bg_image, type));
    list.Add(g->tab_bg_tile.ToParam());
    list.Add(g->tab_border_style.ToParam(g->tab_border_width.Get()));
    list.Add(g->tab_border_width.ToParam(g->tab_border_style.Get()));
    list.Add(g->tab_border_color.ToQuoted());
  } else {
    list.Add(p->bg_color.ToParam(p->bg_transparent.Get()));
    list.Add(PathParam(document, p->bg_image, type));
    list.Add(p->bg_tile.ToParam());
    list.Add(p->border_style.ToParam(p->border_width.Get()));
    list.Add(p->border_width.ToParam(p->border_style.Get()));
    list.Add(p->border_color.ToQuoted());
  }

  if (p->enable_decoration.Get() && !tab) {
    // Tinting points decorationImage at the new copies, so it has to come before the paths are
    // written; afterwards the list would still name the old pictures.
    TintDecorations(document, *p);
    for (int e = 0; e < 4; ++e) {
      const EdgeDecoration& edge = p->edges[e];
      list.Add(PathParam(document, edge.img_path, type));
      // Height goes before width here, the reverse of the order used for item pictures.
      list.AddInt(edge.img_height.Get());
      list.AddInt(edge.img_width.Get());
      list.AddInt(edge.edge_percent.Get());
      list.Add(edge.bg_color.ToParam(edge.bg_transparent.Get()));
      list.Add(PathParam(document, p->decorationImage[EdgePosition(e)], type));
      list.Add(edge.bg_tile.ToParam());
    }
    for (int c = 0; c < 4; ++c) list.Add(PathParam(document, p->decorationImage[CornerPosition(c)], type));
    // The sizes are stored as two groups of four but written in pairs: entries 0 and 4, then 1 and
    // 5, up to 3 and 7.
    for (int c = 0; c < 4; ++c) {
      list.AddInt(p->cornerSizes[c].Get());
      list.AddInt(p->cornerSizes[4 + c].Get());
    }
  }
  return true;
}

}  // namespace ob
