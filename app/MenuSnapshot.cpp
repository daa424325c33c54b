/*
 * Passes snapshot calls on to the document's model.
 */
#include "app/MenuSnapshot.h"

#include "model/MenuPagelet.h"

namespace ob {

MenuSnapshot TakeMenuSnapshot(MenuPagelet& document) { return document.model().TakeSnapshot(); }

void RestoreMenuSnapshot(MenuPagelet& document, const MenuSnapshot& snapshot) {
  // The resourcesCollected flag is cleared only when Restore reports true.
  if (document.model().Restore(snapshot)) document.resourcesCollected = false;
}

}  // namespace ob
