#pragma once

#include <array>
#include <memory>
#include <vector>

namespace ob {

class GlobalSettings;
class ItemSettings;
class MenuNode;
class PopupSettings;
class SeparatorSettings;

// The groups of settings that "Apply Template to Menu" can take from a template, in the order the
// group tree shows them. A flag of 1 takes the group from the template, 0 keeps the user's own.
enum TemplateStyleGroup {
  kApplyGeneral,
  kApplyAdvanced,
  kApplyScrolling,
  kApplyArrangement,
  kApplyTransparency,
  kApplySpacing,
  kApplyPadding,
  kApplyBackgroundColor,
  kApplyBackgroundImage,
  kApplyBorder,
  kApplyArrow,
  kApplyEffect,
  kApplyShadow,
  kApplySurround,
  kApplyMultiColumn,
  kApplyFont,
  kApplyIcon,
  kApplyItemBackground,
  kApplyItemBorder,
  kApplySeparator,
  kApplyGroupCount
};

using TemplateStyleFlags = std::array<int, kApplyGroupCount>;

// What the group tree starts with: everything but the global groups (General, Advanced, Scrolling).
TemplateStyleFlags DefaultTemplateStyleFlags();

// The template's nodes of one depth, each list in pre-order, with the cursors that walk them while
// the user's menu is styled. Popups and owner items of a depth come from the same nodes in the same
// order, so they share one cursor.
struct TemplateLevel {
  std::vector<const PopupSettings*> popups;
  std::vector<const SeparatorSettings*> separators;
  std::vector<const ItemSettings*> leafItems;   // items without a popup
  std::vector<const ItemSettings*> ownerItems;  // items with a popup
  std::size_t popupCursor = 0;
  std::size_t separatorCursor = 0;
  std::size_t leafCursor = 0;

  void ResetCursors() { popupCursor = separatorCursor = leafCursor = 0; }
};

// Restyles a copy of the user's menu after a template: the user's tree keeps its shape and content,
// and every node takes the ticked groups from the template node that corresponds to it (same depth,
// walked in order; a depth the template lacks borrows the nearest one it has).
class TemplateStyleApplier {
 public:
  explicit TemplateStyleApplier(const TemplateStyleFlags& flags) : flags_(flags) {}

  // One level per depth of the template tree (depth 0 holds the root's popup).
  void BuildLevels(const MenuNode& templateRoot);
  const std::vector<TemplateLevel>& levels() const { return levels_; }

  // The whole apply: an exact copy of the user's tree and settings, each node styled after the
  // template node the rules pick for it, in the order of the user's tree.
  struct Result {
    std::unique_ptr<MenuNode> root;
    std::unique_ptr<GlobalSettings> settings;
  };
  Result Apply(const MenuNode& userRoot, const GlobalSettings& userSettings, const MenuNode& templateRoot,
               const GlobalSettings& templateSettings);

  // The template's choices for a depth, as the rules pick them (null: nothing to take). They move
  // the cursors as an apply does.
  const PopupSettings* PickPopup(int depth);
  const SeparatorSettings* PickSeparator(int depth);
  const ItemSettings* PickItem(int depth, bool ownsPopup);

 private:
  // The depth a child of a node at parentDepth is styled at: the template's last level for every
  // node below it, whose cursors then start again.
  int EnterDepth(int parentDepth);
  void StyleNode(MenuNode& node, int depth);

  TemplateStyleFlags flags_;
  std::vector<TemplateLevel> levels_;
};

// Copies the ticked global groups from the template's settings into `result` (which starts as the
// user's). Paths, site root, link prefix, encodings, publishing and cross-frame settings are never
// taken from a template.
void CopyGlobalStyle(GlobalSettings& result, const GlobalSettings& templateSettings, const TemplateStyleFlags& flags);

// The style groups of one record, each copied when its flag is set.
void CopyPopupStyle(PopupSettings& to, const PopupSettings& from, const TemplateStyleFlags& flags);
void CopyItemStyle(ItemSettings& to, const ItemSettings& from, const TemplateStyleFlags& flags);
void CopySeparatorStyle(SeparatorSettings& to, const SeparatorSettings& from, const TemplateStyleFlags& flags);
// The decoration pictures of a popup after an apply: a part whose library picture is at hand keeps
// its tint and is marked for tinting; one without a library picture shows its picture untinted; a
// library picture named but missing keeps its name and tint settings, as a menu file read here does.
void SettleDecorations(PopupSettings& popup);

// An exact copy of a menu tree: every record and flag as it is (no sizing rules of a live menu).
std::unique_ptr<MenuNode> CloneMenuTree(const MenuNode& root);

}  // namespace ob
