// Argument lists of the multi-column, cross-frame and scrolling calls.
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/ValueText.h"
#include "script/ScriptGenerator.h"

namespace ob {

bool BuildColumnParams(MenuPagelet& document, const PopupSettings* popup, ParamList& list, int type) {
  list.clear();
  document.GetRootNode();
  if (!popup) return false;
  list.AddInt(popup->mc_number.Get());
  list.Add(popup->sepa_color.ToQuoted());
  list.Add(popup->sepa_transparent.ToParam());
  list.AddInt(popup->sepa_thickness.Get());
  list.Add(PathParam(document, popup->sepa_img, type));
  list.Add(popup->sepa_img_tile.ToParam());
  return true;
}

void BuildCrossFrameParams(MenuPagelet& document, ParamList& list) {
  list.clear();
  MenuNode* root = document.GetRootNode();
  GlobalSettings* g = document.GetGlobalSettings();
  if (!g) return;
  const CrossFrameSettings& cf = g->cross_frame;
  // The direction written follows the orientation of this menu's bar (the menu being generated,
  // which need not be the one open in the designer). The menu itself keeps what the user set:
  // writing the script must never change the file a later save writes.
  const int direction = root && root->popup
                            ? GlobalSettings::FittedCrossFrameDirection(cf.direction, root->popup->display.Get() == 1)
                            : cf.direction;
  list.AddInt(direction);
  list.AddInt(cf.coor_x);
  list.AddInt(cf.coor_y);
  list.AddQuoted(EscapeText(cf.content_frame, false));
  list.AddQuoted(EscapeText(cf.navigate_frame, false));
  list.AddInt(cf.show_in_navigation ? 1 : 0);
}

void BuildScrollParams(MenuPagelet& document, int direction, ParamList& list, int type) {
  list.clear();
  document.GetRootNode();
  GlobalSettings* g = document.GetGlobalSettings();
  if (!g || g->type.Get() == kMenuTab) return;
  const ScrollSettings& s = direction == 0 ? g->scroll_h : g->scroll_v;
  if (!s.enable_scroll.Get()) return;
  list.Add(s.bg_out_color.ToParam(s.bg_out_transparent.Get()));
  list.Add(s.bg_over_color.ToParam(s.bg_over_transparent.Get()));
  list.Add(PathParam(document, s.bg_out_image, type));
  list.Add(PathParam(document, s.bg_over_image, type));
  list.Add(s.bg_out_tile.ToParam());
  list.Add(s.bg_over_tile.ToParam());
  list.Add(s.border_style.ToParam(s.border_width.Get()));
  list.Add(s.border_width.ToParam(s.border_style.Get()));
  list.Add(s.border_out_color.ToQuoted());
  list.Add(s.border_over_color.ToQuoted());
  for (const ImageSettings* arrow : {&s.arrow_lu, &s.arrow_rd}) {
    list.Add(PathParam(document, arrow->out, type));
    list.Add(PathParam(document, arrow->over, type));
    list.AddInt(arrow->width.Get());
    list.AddInt(arrow->height.Get());
    list.AddInt(arrow->border.Get());
  }
  list.Add(s.enable_custom.ToParam());
  list.AddInt(s.custom_size.Get());
}

}  // namespace ob
