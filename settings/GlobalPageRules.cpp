/*
 * Decides what the Global pages may offer and which stored value they show or write; the code
 * keeps no state, and only PrepareTabMenu changes the menu.
 */
#include "settings/GlobalPageRules.h"

#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"

namespace ob {

bool IsTabMenuAllowed(int currentType, const MenuNode* root) {
  // With no root, Tab passes only if it is already the type.
  return currentType == kMenuTab || (root && root->IsAtMostTwoLevels());
}

void PrepareTabMenu(MenuNode& root) {
  if (!root.popup) return;
  root.EqualizeItemHeights();
  for (MenuNode* top : root.popup->nodes)
    if (top->item && top->popup) top->EqualizeItemHeights();
}

const HighlightValue& ShownHighlight(const GlobalSettings& g) {
  return g.type.Get() == kMenuTab ? g.tab_highlight : g.highlight;
}

HighlightValue& HighlightWordFor(GlobalSettings& g, int bit) {
  // In a Tab menu, bit 24 is written to tab_highlight but bit 3 to highlight, even though
  // ShownHighlight returns tab_highlight there.
  const bool tabBit = bit == 0 || bit == 24 || bit == 25;
  return tabBit && g.type.Get() == kMenuTab ? g.tab_highlight : g.highlight;
}

int ShownCrossFrameDirection(int stored, bool topPopupVertical) {
  if (topPopupVertical) return (stored == 2 || stored == 3) ? stored : 2;
  return (stored == 0 || stored == 1) ? stored : 0;
}

unsigned ColumnNumberLabelId(int display) { return display == 1 ? 241 : 240; }
unsigned ColumnSeparatorLabelId(int display) { return display == 1 ? 242 : 244; }

}  // namespace ob
