#pragma once

#include <vector>

namespace ob {

class ItemSettings;
class MenuNode;

// Appends the nodes that a menu file or the clipboard describes, in file order, to a tree being
// built. Each new node is made as the tree's AddNewChild makes it (a new item or separator that
// takes the style of the nearest like node and the size of its first item sibling), but the
// nearest like nodes are kept track of as the tree grows instead of being searched for in the whole
// tree for every node, so a file of any size reads in time proportional to its size. This holds
// because readers add nodes in depth-first order: every node already in the tree comes before the
// new one in that order, so the nearest like node is always the one added last.
class NodeAppender {
 public:
  // tabMenu: the menu being built is a tab menu (heights rather than widths are shared).
  explicit NodeAppender(bool tabMenu) : tabMenu_(tabMenu) {}

  // Appends a new item or separator to the parent's popup, which the caller has made. Null when
  // the parent is a separator or has no popup.
  MenuNode* Append(MenuNode* parent, bool separator);

  // The like node a new node of the parent takes its style from (null: none); the parent has a
  // popup.
  const MenuNode* StyleSourceFor(const MenuNode* parent, bool separator) const;
  // Which size the items of the parent's popup share: 1 heights, 0 widths.
  int SharedSizeOf(const MenuNode* parent) const;
  // Appends an item whose record has a new text and link and shares styleOf's style block: what
  // Append and then sharing the block give when the new item's style comes out equal to styleOf's,
  // without making a style of its own first. Null where Append gives null.
  MenuNode* AppendSharing(MenuNode* parent, const ItemSettings& styleOf);

 private:
  struct Track {
    std::vector<MenuNode*> lastAtDepth;  // by the depth of the node
    MenuNode* last = nullptr;
  };
  MenuNode* StyleSource(const MenuNode* parent, int depth, bool separator) const;
  void Remember(MenuNode* node, int depth, bool separator);

  bool tabMenu_;
  Track items_;
  Track separators_;
};

}  // namespace ob
