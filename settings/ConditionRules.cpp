/*
 * Edits two run-time properties of a group of nodes: their condition code and their disabled flag.
 * The readers merge the group into one state for the page, and the writers change the nodes in
 * place. Each write to a node is followed by ForgetSnapshot(false), and a new writer has to keep
 * that pairing.
 */
#include "settings/ConditionRules.h"

#include "model/MenuNode.h"

namespace ob {

namespace {
bool HasCode(const MenuNode& n) { return !n.condition_prefix.empty() || !n.condition_suffix.empty(); }
}  // namespace

ConditionView ReadConditions(const std::vector<MenuNode*>& nodes) {
  ConditionView view;
  if (nodes.empty()) return view;
  const MenuNode& first = *nodes.front();
  view.prefix = first.condition_prefix;
  view.suffix = first.condition_suffix;
  view.invisible = first.condition_invisible ? 1 : 0;
  // Comparing with the first node is enough: if none differs from it, none differ from each other.
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const MenuNode& n = *nodes[i];
    if (n.condition_prefix != first.condition_prefix) view.mixedPrefix = true;
    if (n.condition_suffix != first.condition_suffix) view.mixedSuffix = true;
    if (n.condition_invisible != first.condition_invisible) view.invisible = 2;
  }
  if (view.mixedPrefix) view.prefix.clear();
  if (view.mixedSuffix) view.suffix.clear();
  return view;
}

ConditionTyping TypeConditionCode(const std::vector<MenuNode*>& nodes, bool prefix, const std::string& text,
                                  bool invisibleChecked) {
  ConditionTyping result;
  if (!invisibleChecked) {
    // This test has to run before the loop below stores the text, because afterwards the nodes
    // could already count as having code.
    bool any = false;
    for (const MenuNode* n : nodes) any = any || HasCode(*n);
    if (!any) {
      SetConditionInvisible(nodes, true);
      result.autoInvisible = true;
      invisibleChecked = true;
    }
  }
  for (MenuNode* n : nodes) {
    (prefix ? n->condition_prefix : n->condition_suffix) = text;
    // Typing only ever sets the flag; an unchecked box leaves each node's flag as it is.
    if (invisibleChecked) n->condition_invisible = true;
    n->ForgetSnapshot(false);
  }
  return result;
}

void SetConditionInvisible(const std::vector<MenuNode*>& nodes, bool on) {
  for (MenuNode* n : nodes) {
    n->condition_invisible = on;
    n->ForgetSnapshot(false);
  }
}

std::vector<MenuNode*> ClearConditions(const std::vector<MenuNode*>& nodes) {
  std::vector<MenuNode*> changed;
  for (MenuNode* n : nodes) {
    // A node with the flag but no code still counts as changed.
    if (!HasCode(*n) && !n->condition_invisible) continue;
    n->condition_prefix.clear();
    n->condition_suffix.clear();
    n->condition_invisible = false;
    n->ForgetSnapshot(false);
    changed.push_back(n);
  }
  return changed;
}

}  // namespace ob

#include "model/PopupSettings.h"

namespace ob {

namespace {
void Set(MenuNode* n, bool disabled, std::vector<MenuNode*>& changed) {
  // Skipping nodes already in the wanted state also keeps the list free of duplicates when a node
  // is reached twice, as when a popup's owner and its child are both selected.
  if (n->advanced_disable == disabled) return;
  n->advanced_disable = disabled;
  n->ForgetSnapshot(false);
  changed.push_back(n);
}
}  // namespace

std::vector<MenuNode*> SetNodesDisabled(const std::vector<MenuNode*>& nodes, bool disabled) {
  std::vector<MenuNode*> changed;
  for (MenuNode* node : nodes) {
    Set(node, disabled, changed);
    if (disabled) {
      std::vector<MenuNode*> stack;
      if (node->popup)
        for (MenuNode* c : node->popup->nodes) stack.push_back(c);
      while (!stack.empty()) {
        MenuNode* n = stack.back();
        stack.pop_back();
        // The walk goes on below a node that was already disabled, since its children may still be
        // enabled.
        Set(n, true, changed);
        if (n->popup)
          for (MenuNode* c : n->popup->nodes) stack.push_back(c);
      }
    } else {
      // The root is no node of the menu: its flag stays.
      for (MenuNode* up = node->parent; up && up->parent; up = up->parent) Set(up, false, changed);
    }
  }
  return changed;
}

int DisabledState(const std::vector<MenuNode*>& nodes) {
  if (nodes.empty()) return 0;
  const bool first = nodes.front()->advanced_disable;
  for (const MenuNode* n : nodes)
    if (n->advanced_disable != first) return 2;
  return first ? 1 : 0;
}

}  // namespace ob
