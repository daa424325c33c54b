/*
 * Restyles a copy of a user's menu with the look of a template menu. Apply sorts the template's
 * records into lists per depth, then walks the user's tree in menu order, copies each node and
 * picks a template record of the same kind, by preference from the node's own depth. Cursors in
 * those lists pair the first user node with the first template record, the second with the second,
 * and stay on the last when a list runs out. The style copiers then transfer the setting groups
 * whose flags are on. Because picking moves shared cursors, the order of styling decides the
 * result.
 */
#include "library/TemplateStyleApplier.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "platform/PathUtil.h"

#include <algorithm>
#include <utility>

namespace ob {
namespace {

// The nearest level to `depth` whose list (chosen by `list`) is not empty: the search goes down to
// the root first and a deeper hit wins only when strictly nearer. -1 when no level has one.
template <typename ListOf>
int NearestLevel(const std::vector<TemplateLevel>& levels, int depth, ListOf list) {
  // `below` is the hit nearer the root and `above` the one deeper in the tree. The level `depth`
  // itself is not examined, since callers come here only after finding its list empty.
  int below = -1;
  for (int d = depth - 1; d >= 0; --d)
    if (!list(levels[std::size_t(d)]).empty()) {
      below = d;
      break;
    }
  int above = -1;
  for (int d = depth + 1; d < int(levels.size()); ++d)
    if (!list(levels[std::size_t(d)]).empty()) {
      above = d;
      break;
    }
  // Around depth 2, hits at 1 and 3 are equally near and 1 is returned; hits at 0 and 3 give 3,
  // one step away against two.
  if (above >= 0 && (below < 0 || above - depth < depth - below)) return above;
  return below;
}

// A cursor past the end yields the last entry. The empty test must come first, as size() - 1 would
// wrap around on an empty list.
template <typename T>
const T* AtCursor(const std::vector<const T*>& list, std::size_t cursor) {
  if (list.empty()) return nullptr;
  return list[std::min(cursor, list.size() - 1)];
}

// Stops at the last entry, so two template separators serve four user separators as first, second,
// second, second. With a count of 0 the cursor stays where it is.
void MoveOn(std::size_t& cursor, std::size_t count) {
  if (cursor + 1 < count) ++cursor;
}

}  // namespace

TemplateStyleFlags DefaultTemplateStyleFlags() {
  TemplateStyleFlags flags;
  flags.fill(1);
  // These three groups touch only the global settings, so by default CopyGlobalStyle changes
  // nothing but the tab fields that follow the popup groups.
  flags[kApplyGeneral] = flags[kApplyAdvanced] = flags[kApplyScrolling] = 0;
  return flags;
}

// The lists hold bare pointers into the template's records, so the template must outlive their
// use.
void TemplateStyleApplier::BuildLevels(const MenuNode& templateRoot) {
  levels_.clear();
  // Pre-order without recursion: a template may be as deep as any menu.
  std::vector<std::pair<const MenuNode*, int>> stack{{&templateRoot, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    // A depth is reached only through the one before it, so this adds at most one level at a time.
    // The resize may move the levels, hence the reference is taken after it.
    if (levels_.size() < std::size_t(depth) + 1) levels_.resize(std::size_t(depth) + 1);
    TemplateLevel& level = levels_[std::size_t(depth)];
    // A separator takes precedence over an item or popup on the same node, as it does in
    // StyleNode.
    if (node->separator) {
      level.separators.push_back(node->separator.get());
      continue;
    }
    // The root has no parent and is not counted as an item, though its popup is listed at depth 0.
    // StyleNode makes the same test on the user's side.
    if (node->parent && node->item) (node->popup ? level.ownerItems : level.leafItems).push_back(node->item.get());
    if (node->popup) {
      level.popups.push_back(node->popup.get());
      const NodeList& children = node->popup->nodes;
      // Pushed last to first so that they are popped in menu order; the cursors rely on the lists
      // having that order.
      for (std::size_t i = children.size(); i-- > 0;) stack.emplace_back(children[i], depth + 1);
    }
  }
}

// Takes the popup at the level's cursor and moves the cursor on. A level without popups borrows
// from the nearest one that has some, and null means that the template has none at all.
const PopupSettings* TemplateStyleApplier::PickPopup(int depth) {
  if (levels_.empty()) return nullptr;
  TemplateLevel& level = levels_[std::size_t(depth)];
  const PopupSettings* chosen = nullptr;
  if (!level.popups.empty()) {
    chosen = AtCursor(level.popups, level.popupCursor);
  } else {
    const int d = NearestLevel(levels_, depth, [](const TemplateLevel& l) -> const auto& { return l.popups; });
    if (d < 0) return nullptr;
    const auto& list = levels_[std::size_t(d)].popups;
    // A shallower level lends its first popup, a deeper one its last. The cursor of the lending
    // level is not moved, so nodes that belong there still get their full sequence.
    chosen = d < depth ? list.front() : list.back();
  }
  MoveOn(level.popupCursor, level.popups.size());
  return chosen;
}

// Works as PickPopup does but on a cursor of its own, so separators standing between items do not
// shift the pairing of items or popups.
const SeparatorSettings* TemplateStyleApplier::PickSeparator(int depth) {
  if (levels_.empty()) return nullptr;
  TemplateLevel& level = levels_[std::size_t(depth)];
  const SeparatorSettings* chosen = nullptr;
  if (!level.separators.empty()) {
    chosen = AtCursor(level.separators, level.separatorCursor);
  } else {
    const int d = NearestLevel(levels_, depth, [](const TemplateLevel& l) -> const auto& { return l.separators; });
    if (d < 0) return nullptr;
    const auto& list = levels_[std::size_t(d)].separators;
    chosen = d < depth ? list.front() : list.back();
  }
  MoveOn(level.separatorCursor, level.separators.size());
  return chosen;
}

// Items that own a popup and leaf items are matched separately, so a submenu title takes its look
// from a submenu title where the template has one. Leaf items advance leafCursor; owner items
// advance nothing here.
const ItemSettings* TemplateStyleApplier::PickItem(int depth, bool ownsPopup) {
  if (levels_.empty()) return nullptr;
  TemplateLevel& level = levels_[std::size_t(depth)];
  if (ownsPopup) {
    // The popup cursor is moved by the popup of the same node, styled right after its item.
    if (!level.ownerItems.empty()) return AtCursor(level.ownerItems, level.popupCursor);
    const int d = NearestLevel(levels_, depth, [](const TemplateLevel& l) -> const auto& { return l.ownerItems; });
    if (d >= 0) {
      const auto& list = levels_[std::size_t(d)].ownerItems;
      // The ends are the reverse of those in PickPopup: a shallower level lends its last owner
      // item, a deeper one its first.
      return d < depth ? list.back() : list.front();
    }
    // With no owner item on any level a leaf item of this depth stands in. Its cursor is left
    // alone, so the next leaf item still gets this same record.
    return AtCursor(level.leafItems, level.leafCursor);
  }
  if (!level.leafItems.empty()) {
    const ItemSettings* chosen = AtCursor(level.leafItems, level.leafCursor);
    MoveOn(level.leafCursor, level.leafItems.size());
    return chosen;
  }
  // Unlike the other picks, leaf items do not search other levels: without leaf items here an
  // owner item of the same depth is used, and without either the result is null.
  return AtCursor(level.ownerItems, level.leafCursor);
}

namespace {

// A copy of one node without its children: records, popup settings and flags as they are.
std::unique_ptr<MenuNode> CopyNode(const MenuNode& source) {
  // The records are duplicated, not shared, so styling the clone cannot reach the source menu.
  auto clone = std::make_unique<MenuNode>();
  if (source.separator) clone->separator = std::make_shared<SeparatorSettings>(*source.separator);
  else if (source.item) clone->item = std::make_shared<ItemSettings>(*source.item);
  clone->condition_invisible = source.condition_invisible;
  clone->condition_prefix = source.condition_prefix;
  clone->condition_suffix = source.condition_suffix;
  clone->advanced_disable = source.advanced_disable;
  clone->selected = source.selected;
  clone->expanded = source.expanded;
  if (source.popup) {
    // The popup is created even when the source popup has no nodes, so an empty submenu remains
    // one in the copy.
    PopupSettings& popup = clone->GetOrCreatePopup();
    popup.CopyStyle(kPopupStyleAll, *source.popup);
    popup.maxIconWidth = source.popup->maxIconWidth;
    popup.maxArrowWidth = source.popup->maxArrowWidth;
    popup.decorationChanged = source.popup->decorationChanged;
  }
  return clone;
}

}  // namespace

// Expects a node already adopted by its parent, since an item is styled only when the node has
// one. A pick of null leaves the node's own settings in place.
void TemplateStyleApplier::StyleNode(MenuNode& node, int depth) {
  if (node.separator) {
    if (const SeparatorSettings* from = PickSeparator(depth)) CopySeparatorStyle(node.MutableSeparator(), *from, flags_);
    return;
  }
  if (node.parent && node.item) {
    // An item the template has no item for keeps its own settings.
    if (const ItemSettings* from = PickItem(depth, node.popup != nullptr)) CopyItemStyle(node.MutableItem(), *from, flags_);
  }
  // The popup has to follow the item: PickPopup moves popupCursor, and with the order swapped an
  // item meant for entry 0 would take entry 1 while its popup took entry 0.
  if (node.popup) {
    if (const PopupSettings* from = PickPopup(depth)) CopyPopupStyle(node.MutablePopup(), *from, flags_);
  }
}

// Maps a user node to a template level. With three levels, a parent depth of -1 gives 0 and a
// parent depth of 2 gives 2 again, as 3 does not exist. Needs at least one level, because the last
// one is indexed.
int TemplateStyleApplier::EnterDepth(int parentDepth) {
  const int last = int(levels_.size()) - 1;
  const int depth = parentDepth + 1;
  if (depth <= last) return depth;
  // Below the template's last level every node starts that level's lists afresh.
  levels_[std::size_t(last)].ResetCursors();
  return last;
}

// Builds the styled menu as new objects, with the user's settings and tree as the starting point,
// so whatever no enabled group covers keeps the user's value.
TemplateStyleApplier::Result TemplateStyleApplier::Apply(const MenuNode& userRoot, const GlobalSettings& userSettings,
                                                         const MenuNode& templateRoot,
                                                         const GlobalSettings& templateSettings) {
  Result result;
  result.settings = std::make_unique<GlobalSettings>(userSettings);
  BuildLevels(templateRoot);
  CopyGlobalStyle(*result.settings, templateSettings, flags_);
  // Each node is styled as soon as it is copied, while its records are still at hand.
  result.root = CopyNode(userRoot);
  struct Step {
    const MenuNode* source;
    MenuNode* copy;
    int parentDepth;
  };
  // The parent depth of -1 puts the root at depth 0.
  std::vector<Step> stack{{&userRoot, result.root.get(), -1}};
  while (!stack.empty()) {
    // Taken by value because the entry is popped at once and later pushes may move the stack.
    const Step step = stack.back();
    stack.pop_back();
    int depth = -1;
    if (!levels_.empty()) {
      depth = EnterDepth(step.parentDepth);
      StyleNode(*step.copy, depth);
    }
    if (!step.source->popup) continue;
    const NodeList& children = step.source->popup->nodes;
    // Children are placed in order first, then styled in order (the stack takes them last first).
    const std::size_t first = stack.size();
    for (const MenuNode* child : children) {
      // Adopted before it is styled, so that the copy has its parent when StyleNode asks for one.
      // The depth pushed with it is the mapped one, which keeps all deeper descendants on the
      // template's last level.
      MenuNode* placed = step.copy->AdoptChild(CopyNode(*child));
      stack.push_back({child, placed, depth});
    }
    // Children A, B, C become C, B, A on the stack, so A is popped first and its whole subtree is
    // styled before B. This is the order in which BuildLevels filled the lists.
    std::reverse(stack.begin() + std::ptrdiff_t(first), stack.end());
  }
  // Drops the pointers into the template, which the caller may free after this returns.
  levels_.clear();
  return result;
}

// Copies by group; fields of a group that is off keep the value they had in `to`.
void CopyGlobalStyle(GlobalSettings& to, const GlobalSettings& from, const TemplateStyleFlags& flags) {
  if (flags[kApplyGeneral]) {
    to.name = from.name;
    to.type = from.type;
    to.align = from.align;
    to.stretch_width = from.stretch_width;
    to.width = from.width;  // with width_unit
    to.coor_x = from.coor_x;  // with coor_x_scroll
    to.coor_y = from.coor_y;
    to.highlight = from.highlight;  // with highlight_level
    to.tab_highlight = from.tab_highlight;
    to.cursor_nolink = from.cursor_nolink;
    to.cursor_link = from.cursor_link;
    to.tab_menu_select_method = from.tab_menu_select_method;
  }
  if (flags[kApplyAdvanced]) {
    to.click_show = from.click_show;
    to.delay_show_h = from.delay_show_h;
    to.delay_show_v = from.delay_show_v;
    to.delay_hide = from.delay_hide;
    to.hide_select = from.hide_select;
    to.hide_object = from.hide_object;
    to.hide_iframe = from.hide_iframe;
    to.right_to_left = from.right_to_left;
    to.hide_sub = from.hide_sub;
  }
  if (flags[kApplyScrolling]) {
    to.scroll_h.Assign(from.scroll_h);
    to.scroll_v.Assign(from.scroll_v);
  }
  // The top level of a Tab menu lives in the global settings and follows the popup groups.
  if (flags[kApplySpacing]) to.tab_spacing = from.tab_spacing;
  if (flags[kApplyPadding]) to.tab_padding = from.tab_padding;
  if (flags[kApplyTransparency]) to.tab_transparency = from.tab_transparency;
  if (flags[kApplyBorder]) {
    to.tab_border_style = from.tab_border_style;
    to.tab_border_width = from.tab_border_width;
    to.tab_border_synchronize = from.tab_border_synchronize;
    to.tab_border_color = from.tab_border_color;
  }
  if (flags[kApplyBackgroundColor]) {
    to.tab_bg_color = from.tab_bg_color;
    to.tab_bg_transparent = from.tab_bg_transparent;
  }
  if (flags[kApplyBackgroundImage]) {
    to.tab_bg_image = from.tab_bg_image;
    to.tab_bg_tile = from.tab_bg_tile;
  }
}

void CopyPopupStyle(PopupSettings& to, const PopupSettings& from, const TemplateStyleFlags& flags) {
  if (flags[kApplyArrangement]) {
    to.display = from.display;
    to.direction = from.direction;
    to.corner_x = from.corner_x;
    to.corner_y = from.corner_y;
  }
  if (flags[kApplyTransparency]) to.transparency = from.transparency;
  if (flags[kApplySpacing]) to.spacing = from.spacing;
  if (flags[kApplyPadding]) to.padding = from.padding;
  if (flags[kApplyBackgroundColor]) {
    to.bg_color = from.bg_color;
    to.bg_transparent = from.bg_transparent;
  }
  if (flags[kApplyBackgroundImage]) {
    to.bg_image = from.bg_image;
    to.bg_tile = from.bg_tile;
  }
  if (flags[kApplyBorder]) {
    to.border_style = from.border_style;
    to.border_width = from.border_width;
    to.border_synchronize = from.border_synchronize;
    to.border_color = from.border_color;
  }
  if (flags[kApplyEffect]) {
    to.effect_show = from.effect_show;
    to.effect_hide = from.effect_hide;
    to.effect_speed = from.effect_speed;
  }
  if (flags[kApplyShadow]) {
    to.shadow_type = from.shadow_type;
    to.shadow_size = from.shadow_size;
    to.shadow_color = from.shadow_color;
  }
  if (flags[kApplySurround]) {
    to.enable_decoration = from.enable_decoration;
    to.edges = from.edges;  // each side whole, its unsaved number too
    to.decorationImage = from.decorationImage;
    to.decorationColor = from.decorationColor;
    to.decorationBlend = from.decorationBlend;
    to.decorationLight = from.decorationLight;
    // The corners come with their sizes: corner pictures of one frame at the sizes of another
    // leave the frame thicker than its sides and the corners apart from them.
    to.cornerSizes = from.cornerSizes;
  }
  if (flags[kApplyMultiColumn]) {
    to.mc_enable = from.mc_enable;
    to.mc_number = from.mc_number;
    to.sepa_color = from.sepa_color;
    to.sepa_thickness = from.sepa_thickness;
    to.sepa_img = from.sepa_img;
    to.sepa_img_tile = from.sepa_img_tile;
  }
  // Runs whichever groups are on, so the decoration flags are worked out again even when the
  // surround was not copied.
  SettleDecorations(to);
}

// Brings each decoration's flag in line with the disk: 1 when its library picture exists,
// otherwise 0. Blend and light are kept in the first case.
void SettleDecorations(PopupSettings& popup) {
  for (int k = 0; k < kDecorationCount; ++k) {
    PathValue& image = popup.decorationImage[std::size_t(k)];
    if (FileExists(image.library.Value())) {
      popup.positionFlags[std::size_t(k)] = 1;
      continue;
    }
    // Without a library picture the picture's own path takes that place and blend and light go to
    // 0. A library path that is set but whose file is missing is kept, along with its blend and
    // light.
    if (image.library.Value().empty()) {
      image.library.SetValue(image.GetPath());
      popup.decorationBlend[std::size_t(k)].Set(0);
      popup.decorationLight[std::size_t(k)].Set(0);
    }
    popup.positionFlags[std::size_t(k)] = 0;
  }
}

// Font, icon and border are replaced whole, while arrow and background are copied member by
// member, so only the members named here change.
void CopyItemStyle(ItemSettings& to, const ItemSettings& from, const TemplateStyleFlags& flags) {
  if (flags[kApplyArrow]) {
    to.arrow.out = from.arrow.out;
    to.arrow.over = from.arrow.over;
    to.arrow.width = from.arrow.width;
    to.arrow.height = from.arrow.height;
  }
  if (flags[kApplyFont]) to.font = from.font;
  if (flags[kApplyIcon]) to.icon = from.icon;
  if (flags[kApplyItemBackground]) {
    auto& t = to.background;
    const auto& f = from.background;
    t.out_color = f.out_color;
    t.over_color = f.over_color;
    t.out_transparent = f.out_transparent;
    t.over_transparent = f.over_transparent;
    t.out_image = f.out_image;
    t.over_image = f.over_image;
    t.out_image_left = f.out_image_left;
    t.over_image_left = f.over_image_left;
    t.out_image_right = f.out_image_right;
    t.over_image_right = f.over_image_right;
    t.out_tile = f.out_tile;
    t.over_tile = f.over_tile;
  }
  if (flags[kApplyItemBorder]) to.border = from.border;
}

// With the group off the separator is left untouched, although the pick that led here has already
// moved the cursor.
void CopySeparatorStyle(SeparatorSettings& to, const SeparatorSettings& from, const TemplateStyleFlags& flags) {
  if (!flags[kApplySeparator]) return;
  to.size = from.size;
  to.bg_color = from.bg_color;
  to.bg_transparent = from.bg_transparent;
  to.line_img = from.line_img;
}

// Copies the whole tree without styling and without recursion, so depth is not limited by the call
// stack.
std::unique_ptr<MenuNode> CloneMenuTree(const MenuNode& root) {
  std::unique_ptr<MenuNode> top = CopyNode(root);
  std::vector<std::pair<const MenuNode*, MenuNode*>> work{{&root, top.get()}};
  while (!work.empty()) {
    auto [source, clone] = work.back();
    work.pop_back();
    if (!source->popup) continue;
    // All children of a node are adopted in one pass, which fixes their order. The order in which
    // subtrees are taken from the stack does not matter here, so no reversal is needed as in
    // Apply.
    for (const MenuNode* child : source->popup->nodes) {
      MenuNode* placed = clone->AdoptChild(CopyNode(*child));
      if (child->popup) work.emplace_back(child, placed);
    }
  }
  return top;
}

}  // namespace ob
