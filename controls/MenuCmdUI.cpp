#include "controls/MenuCmdUI.h"

#include <algorithm>

namespace ob {

void UpdateMenuCmdUI(bool systemMenu, CmdUIMenu& popup, CmdUIOwner& owner) {
  if (systemMenu) return;
  int indexMax = popup.ItemCount();
  for (int index = 0; index < indexMax; ++index) {
    const int itemId = popup.ItemId(index);
    if (itemId == 0) continue;
    if (itemId == -1) {
      CmdUIMenu* sub = popup.SubMenu(index);
      if (!sub || sub->ItemCount() == 0) continue;
      const int id = sub->ItemId(0);
      if (id == 0 || id == -1) continue;
      // Popups are never disabled for want of a handler.
      CmdUI ui(popup, index, id);
      owner.UpdateCmdUI(ui);
    } else {
      CmdUI ui(popup, index, itemId);
      owner.UpdateCmdUI(ui);
      // The handler may have moved items: only the item it was asked about is switched.
      if (itemId < kFirstSystemCommand && !ui.enableChanged() && index < popup.ItemCount() &&
          popup.ItemId(index) == itemId) {
        ui.Enable(owner.HandlesCommand(itemId));
      }
    }
    const int count = popup.ItemCount();
    if (count < indexMax) {
      // The handler removed items: find the updated item where it now stands and go on after it;
      // when it removed itself, go on at the item that took its place.
      const int removed = indexMax - count;
      int resume = std::max(0, index - removed + 1);
      for (int p = std::min(index, count - 1); p >= std::max(0, index - removed); --p) {
        if (popup.ItemId(p) == itemId) {
          resume = p + 1;
          break;
        }
      }
      index = resume - 1;
    }
    indexMax = count;
  }
}

}  // namespace ob
