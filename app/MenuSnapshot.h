#pragma once

#include "model/MenuModel.h"

namespace ob {

class MenuPagelet;

// Undo keeps its history as snapshots of the document's model (global settings and node tree with
// the tree's selected and expanded marks); the model shares unchanged records between them.
// An empty snapshot when the document has no model.
MenuSnapshot TakeMenuSnapshot(MenuPagelet& document);
// Makes the document's model exactly the snapshot (the snapshot stays usable).
void RestoreMenuSnapshot(MenuPagelet& document, const MenuSnapshot& snapshot);

}  // namespace ob
