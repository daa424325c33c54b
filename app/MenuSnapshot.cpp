#include "app/MenuSnapshot.h"

#include "model/MenuPagelet.h"

namespace ob {

MenuSnapshot TakeMenuSnapshot(MenuPagelet& document) {
  if (!document.GetRootNode() || !document.GetGlobalSettings()) return {};
  return document.model().TakeSnapshot();
}

void RestoreMenuSnapshot(MenuPagelet& document, const MenuSnapshot& snapshot) {
  if (!document.model().Restore(snapshot)) return;
  document.resourcesCollected = false;
}

}  // namespace ob
