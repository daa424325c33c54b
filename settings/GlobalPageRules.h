#pragma once

// Rules of the Global pages (menu type, highlight, cross-frame) and of the Multi-Column page that
// the pages share with their tests.
namespace ob {

class GlobalSettings;
class HighlightValue;
class MenuNode;

// Menu type: Tab is offered when it is the type already or the menu has at most two levels.
bool IsTabMenuAllowed(int currentType, const MenuNode* root);
// Switching to Tab menu: the items of the top level, and those of every top-level item's popup,
// take equal heights. Every item written goes through its node.
void PrepareTabMenu(MenuNode& root);

// Highlight: the word a record shows, and the word a bit is written to. A Tab menu keeps the
// auto-highlight, clear-link and case bits (0, 24, 25) and its level in tab_highlight.
const HighlightValue& ShownHighlight(const GlobalSettings& g);
HighlightValue& HighlightWordFor(GlobalSettings& g, int bit);

// Cross-frame: the direction shown for a stored one. A vertical top-level popup opens its popups
// left to right (2) unless the stored direction is 2 or 3; a horizontal one top to bottom (0)
// unless it is 0 or 1. The stored value is left as it is.
int ShownCrossFrameDirection(int stored, bool topPopupVertical);

// Multi-Column labels by display (0 horizontal, 1 vertical): the number label and the separator
// group (string ids).
unsigned ColumnNumberLabelId(int display);
unsigned ColumnSeparatorLabelId(int display);

}  // namespace ob
