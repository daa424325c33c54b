/*
 * Grows a menu tree node by node. Append and AppendSharing work out the new node's depth, hand the
 * node to its parent and then call Remember, which files it in the track for items or the one for
 * separators. StyleSource reads those tracks to choose whose style the next like node takes. The
 * tracks hold plain pointers, so a remembered node must stay alive while the appender is in use.
 */
#include "pgt/NodeAppender.h"

#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"

#include <memory>

namespace ob {

namespace {

// Copies the size that items of one popup share: heights in a horizontal popup or a tab menu,
// widths otherwise.
void CopySharedSize(ItemSettings& to, const ItemSettings& from, const PopupSettings& popup, bool tabMenu) {
  if (popup.display.Get() == 0 || tabMenu) {
    to.general.height.Set(from.general.height.Get());
  } else {
    to.general.width.Set(from.general.width.Get());
  }
}

// Counts the parents above the node: one without a parent has depth 0, so the nodes in its popup
// are at depth 1.
int DepthOf(const MenuNode* node) {
  int depth = 0;
  for (const MenuNode* n = node->parent; n; n = n->parent) ++depth;
  return depth;
}

}  // namespace

MenuNode* NodeAppender::StyleSource(const MenuNode* parent, int depth, bool separator) const {
  const Track& track = separator ? separators_ : items_;
  // A sibling first: the last like child of the parent.
  const auto& nodes = parent->popup->nodes;
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (separator ? MenuNode::IsSeparator(*it) : MenuNode::IsItem(*it)) return *it;
  }
  // Without a like sibling, the last like node at this depth wins over one added later at another
  // depth. After items at depths 1 and 2 the list has three slots, so a first item at depth 3
  // fails the bound check and takes track.last.
  if (depth < static_cast<int>(track.lastAtDepth.size()) && track.lastAtDepth[depth]) return track.lastAtDepth[depth];
  return track.last;
}

const MenuNode* NodeAppender::StyleSourceFor(const MenuNode* parent, bool separator) const {
  if (!parent || !parent->popup) return nullptr;
  return StyleSource(parent, DepthOf(parent) + 1, separator);
}

int NodeAppender::SharedSizeOf(const MenuNode* parent) const {
  // The same test as in CopySharedSize; the two must change together.
  return parent && parent->popup && (parent->popup->display.Get() == 0 || tabMenu_) ? 1 : 0;
}

MenuNode* NodeAppender::AppendSharing(MenuNode* parent, const ItemSettings& styleOf) {
  if (!parent || parent->separator || !parent->popup) return nullptr;
  const int depth = DepthOf(parent) + 1;
  auto made = std::make_unique<MenuNode>();
  made->item = ItemSettings::WithSharedStyle(ItemSettings::A{}, styleOf);
  MenuNode* node = parent->AdoptChild(std::move(made));
  Remember(node, depth, false);
  return node;
}

void NodeAppender::Remember(MenuNode* node, int depth, bool separator) {
  Track& track = separator ? separators_ : items_;
  // Slots skipped by the resize stay null, which StyleSource checks for.
  if (static_cast<int>(track.lastAtDepth.size()) <= depth) track.lastAtDepth.resize(depth + 1, nullptr);
  track.lastAtDepth[depth] = node;
  track.last = node;
}

MenuNode* NodeAppender::Append(MenuNode* parent, bool separator) {
  if (!parent || parent->separator || !parent->popup) return nullptr;
  PopupSettings& popup = *parent->popup;
  const int depth = DepthOf(parent) + 1;
  // Looked up before the node is adopted; afterwards the new node would itself be the last like
  // sibling and be chosen as its own source.
  MenuNode* source = StyleSource(parent, depth, separator);

  auto made = std::make_unique<MenuNode>(separator ? MenuNode::kSeparator : MenuNode::kItem);
  MenuNode* node = made.get();
  if (!separator && !popup.mc_enable.Get()) {
    for (MenuNode* sibling : popup.nodes) {
      if (MenuNode::IsItem(sibling)) {
        CopySharedSize(*node->item, *sibling->item, popup, tabMenu_);
        break;
      }
    }
  }
  parent->AdoptChild(std::move(made));

  if (source) {
    if (separator) {
      node->separator->CopyStyle(*source->separator);
    } else {
      node->item->CopyStyle(*source->item, kItemStyleAlignFont | kItemStyleBackground | kItemStyleBorder |
                                               kItemStyleIcon);
      // The source may sit in another popup, but the new item's own popup decides whether height
      // or width is copied.
      CopySharedSize(*node->item, *source->item, popup, tabMenu_);
    }
  }
  Remember(node, depth, separator);
  return node;
}

}  // namespace ob
