#pragma once

#include "library/TemplateStore.h"

#include <memory>
#include <vector>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace ob {

// The template tree of the template windows: one top-level item per category, the templates below
// it sorted by title, each item carrying its entry. The entries live as long as the owner keeps
// the returned list.
using TemplateEntries = std::vector<std::unique_ptr<TemplateEntry>>;

// Fills the tree (and the category box, when given) from the template roots. False when no root
// exists; the category box is filled all the same, so a template can still be saved.
bool FillTemplateTree(QTreeWidget* tree, QComboBox* categories, TemplateEntries& entries);
// The entry of a template item; null for a category item or none.
TemplateEntry* EntryOf(const QTreeWidgetItem* item);
// A template item for the entry, sorted into the category item.
QTreeWidgetItem* AddTemplateItem(QTreeWidgetItem* category, TemplateEntry* entry);

}  // namespace ob
