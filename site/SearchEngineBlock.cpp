/*
 * Writes a menu as nested HTML lists by walking its nodes depth first. BuildNoscriptBlock wraps
 * the result, and BuildNoscriptList finds the start node's place among its siblings for the
 * recursive Build. The list tags hang on that place: the first sibling opens the list and the last
 * one closes it.
 */
#include "site/SearchEngineBlock.h"

#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "script/ScriptText.h"
#include "site/SiteLinks.h"

namespace ob {

std::string BuildNoscriptBlock(const MenuNode* root, const GlobalSettings& settings) {
  std::string out = "<noscript>";
  if (root) BuildNoscriptList(root, settings, out);
  out += "\r\n</noscript>";
  return out;
}

namespace {

void Build(const MenuNode* node, int index, int siblings, const GlobalSettings& settings, std::string& out) {
  const std::string indent(static_cast<std::size_t>(node->GetDepth()) * 8, ' ');
  const std::string itemIndent = indent + "    ";
  const bool hidden = node->advanced_disable;
  // Separators and hidden nodes get no list item, yet they still pass through Build: as first or
  // last sibling they must open or close the list.
  const bool isItem = node->parent && node->item && !node->separator;
  if (node->parent) {
    if (index == 0) out += "\r\n" + indent + "<ul>";
    if (isItem && !hidden) {
      const std::string label = EscapeItemText(ItemLabelText(*node), node->item->general.type.Get(), "<br>");
      const std::string href = MakeItemHref(*node, settings);
      const std::string target = HtmlAttribute(node->item->a.target.Value());
      if (!href.empty()) {
        out += "\r\n" + itemIndent + "<li><a title=\"" + href + "\" href=\"" + href + "\" target=\"" + target + "\">" +
               label + "</a>";
      } else {
        out += "\r\n" + itemIndent + "<li>" + label;
      }
    }
  }
  // A hidden node takes its whole subtree with it; when all children are hidden, no empty list is
  // written for them.
  if (!hidden && !node->AreAllChildrenHidden()) {
    const int count = node->GetChildCount();
    for (int i = 0; i < count; ++i) Build(node->GetChild(i), i, count, settings, out);
  }
  if (node->parent) {
    if (isItem && !hidden) out += node->GetChildCount() > 0 ? "\r\n" + indent + "    </li>" : std::string("</li>");
    if (index == siblings - 1) out += "\r\n" + indent + "</ul>";
  }
}

}  // namespace

void BuildNoscriptList(const MenuNode* node, const GlobalSettings& settings, std::string& out) {
  const MenuNode* parent = node->parent;
  Build(node, parent ? parent->IndexOfChild(node) : 0, parent ? parent->GetChildCount() : 1, settings, out);
}

}  // namespace ob
