#include "app/MenuSnapshot.h"

#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"

namespace ob {

MenuSnapshot::MenuSnapshot() = default;
MenuSnapshot::MenuSnapshot(MenuSnapshot&&) noexcept = default;
MenuSnapshot& MenuSnapshot::operator=(MenuSnapshot&&) noexcept = default;
MenuSnapshot::~MenuSnapshot() = default;

MenuSnapshot TakeMenuSnapshot(MenuPagelet& document) {
  MenuSnapshot snapshot;
  // The raw fields: the caller has already built the model when it could be built.
  if (document.globalSettings) {
    snapshot.settings = std::make_unique<GlobalSettings>();
    snapshot.settings->Assign(*document.globalSettings);
  }
  if (document.rootNode) snapshot.root.reset(MenuNode::Clone(document.rootNode, true));
  return snapshot;
}

void RestoreMenuSnapshot(MenuPagelet& document, const MenuSnapshot& snapshot) {
  GlobalSettings* settings = nullptr;
  if (snapshot.settings) {
    settings = new GlobalSettings();
    settings->Assign(*snapshot.settings);
  }
  MenuNode* root = snapshot.root ? MenuNode::Clone(snapshot.root.get(), true) : nullptr;
  document.ReplaceModel(root, settings);
}

}  // namespace ob
