#pragma once

#include <string>
#include <vector>

// The condition code of menu nodes (Condition pages of items and separators): server-side script
// or page script put before and after a node's own code, and whether the node may be invisible at
// run time.
namespace ob {

class MenuNode;

struct ConditionView {
  std::string prefix;
  std::string suffix;
  bool mixedPrefix = false;  // the nodes differ (letter case counts)
  bool mixedSuffix = false;
  int invisible = 0;         // 0, 1, or 2 when the nodes differ
};
ConditionView ReadConditions(const std::vector<MenuNode*>& nodes);

// The user typed condition code into the prefix (or suffix) edit. When the invisible box is not
// checked and no node has any condition code yet, the user starts the first condition: every node
// becomes invisible-at-run-time first, and the result says so (the box is to be checked and that
// change announced on its own). Then every node takes the text; with the box checked its flag is
// set as well.
struct ConditionTyping {
  bool autoInvisible = false;
};
ConditionTyping TypeConditionCode(const std::vector<MenuNode*>& nodes, bool prefix, const std::string& text,
                                  bool invisibleChecked);

void SetConditionInvisible(const std::vector<MenuNode*>& nodes, bool on);

// Clears prefix, suffix and flag of every node that has any of them; the nodes changed (none: no
// undo step).
std::vector<MenuNode*> ClearConditions(const std::vector<MenuNode*>& nodes);

}  // namespace ob

namespace ob {

// Switches nodes off (or on) without deleting them. Disabling a node disables everything below it;
// enabling a node enables the nodes above it, so that a shown node is never inside a hidden one.
// Returns every node whose flag changed.
std::vector<MenuNode*> SetNodesDisabled(const std::vector<MenuNode*>& nodes, bool disabled);
// 0 all enabled, 1 all disabled, 2 mixed (nodes empty: 0).
int DisabledState(const std::vector<MenuNode*>& nodes);

}  // namespace ob
