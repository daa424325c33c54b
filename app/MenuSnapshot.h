#pragma once

#include "model/MenuModel.h"

namespace ob {

class MenuPagelet;

// Undo keeps its history as snapshots of the menu model (global settings and node tree with the
// tree's selected and expanded marks); taking and restoring one goes through these two functions
// only. A snapshot shares every node and record that did not change with the live menu and with the
// other snapshots, so a step costs what it changed.
MenuSnapshot TakeMenuSnapshot(MenuPagelet& document);
// Makes the document's model exactly the snapshot again (the snapshot stays usable).
void RestoreMenuSnapshot(MenuPagelet& document, const MenuSnapshot& snapshot);

}  // namespace ob
