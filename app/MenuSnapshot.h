#pragma once

#include "model/MenuModel.h"

namespace ob {

class MenuPagelet;

// Undo keeps its history as snapshots of the menu's model; taking and restoring one goes through
// these two functions only.
MenuSnapshot TakeMenuSnapshot(MenuPagelet& document);
// Puts the snapshot's menu in place of the document's (the snapshot stays usable).
void RestoreMenuSnapshot(MenuPagelet& document, const MenuSnapshot& snapshot);

}  // namespace ob
