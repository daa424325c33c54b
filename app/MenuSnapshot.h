#pragma once

#include <memory>

namespace ob {

class GlobalSettings;
class MenuNode;
class MenuPagelet;

// A frozen copy of the menu model (global settings and node tree with the tree's selected and
// expanded marks). Undo keeps its history as snapshots; taking and restoring one goes through the
// two functions below only, so a cheaper copy of the model changes nothing else.
struct DocumentSnapshot {
  DocumentSnapshot();
  DocumentSnapshot(DocumentSnapshot&&) noexcept;
  DocumentSnapshot& operator=(DocumentSnapshot&&) noexcept;
  ~DocumentSnapshot();

  std::unique_ptr<MenuNode> root;
  std::unique_ptr<GlobalSettings> settings;
};

// Copies the document's model; an empty snapshot when the document has no model.
DocumentSnapshot TakeMenuSnapshot(MenuPagelet& document);
// Puts a copy of the snapshot in place of the document's model (the snapshot stays usable).
void RestoreMenuSnapshot(MenuPagelet& document, const DocumentSnapshot& snapshot);

}  // namespace ob
