#include "app/MenuSnapshot.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"

#include <deque>

namespace ob {

namespace {
std::unique_ptr<MenuNode> CopyNode(const MenuNode& source) {
  auto copy = std::make_unique<MenuNode>();
  if (source.item) copy->item = std::make_unique<ItemSettings>(*source.item);
  if (source.separator) copy->separator = std::make_unique<SeparatorSettings>(*source.separator);
  copy->selected = source.selected;
  copy->expanded = source.expanded;
  copy->condition_prefix = source.condition_prefix;
  copy->condition_suffix = source.condition_suffix;
  copy->condition_invisible = source.condition_invisible;
  copy->advanced_disable = source.advanced_disable;
  return copy;
}

// The tree exactly as it is: no rule of new nodes (sizes, styles) touches a snapshot.
std::unique_ptr<MenuNode> CopyTree(const MenuNode& root) {
  std::unique_ptr<MenuNode> top = CopyNode(root);
  std::deque<std::pair<const MenuNode*, MenuNode*>> work{{&root, top.get()}};
  while (!work.empty()) {
    auto [source, copy] = work.front();
    work.pop_front();
    if (!source->popup) continue;
    copy->GetOrCreatePopup().CopyStyle(kPopupStyleAll, *source->popup);
    for (int i = 0; i < source->GetChildCount(); ++i) {
      const MenuNode* child = source->GetChild(i);
      MenuNode* placed = copy->AdoptChild(CopyNode(*child));
      work.emplace_back(child, placed);
    }
  }
  return top;
}
}  // namespace

DocumentSnapshot::DocumentSnapshot() = default;
DocumentSnapshot::DocumentSnapshot(DocumentSnapshot&&) noexcept = default;
DocumentSnapshot& DocumentSnapshot::operator=(DocumentSnapshot&&) noexcept = default;
DocumentSnapshot::~DocumentSnapshot() = default;

DocumentSnapshot TakeMenuSnapshot(MenuPagelet& document) {
  DocumentSnapshot snapshot;
  snapshot.settings = std::make_unique<GlobalSettings>(*document.GetGlobalSettings());
  snapshot.root = CopyTree(*document.GetRootNode());
  return snapshot;
}

void RestoreMenuSnapshot(MenuPagelet& document, const DocumentSnapshot& snapshot) {
  if (!snapshot.root || !snapshot.settings) return;
  document.ReplaceModel(CopyTree(*snapshot.root), std::make_unique<GlobalSettings>(*snapshot.settings));
}

}  // namespace ob
