/*
 * Builds a tree whose template items hold bare pointers to entries owned by a separate list.
 * FillTemplateTree empties both, moves each loaded entry into the list and hands its address to
 * AddTemplateItem; EntryOf reads it back. An item's entry must therefore stay in the list for as
 * long as the item is used.
 */
#include "library/ui/TemplateTreeUi.h"

#include "platform/PathUtil.h"

#include <QComboBox>
#include <QStyle>
#include <QTreeWidget>

namespace ob {
namespace {
constexpr int kEntryRole = Qt::UserRole + 1;
}  // namespace

TemplateEntry* EntryOf(const QTreeWidgetItem* item) {
  return item ? static_cast<TemplateEntry*>(item->data(0, kEntryRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* AddTemplateItem(QTreeWidgetItem* category, TemplateEntry* entry) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(entry->title));
  // The category must already be in a tree, whose style supplies the icon.
  item->setIcon(0, category->treeWidget()->style()->standardIcon(QStyle::SP_FileIcon));
  item->setData(0, kEntryRole, QVariant::fromValue(static_cast<void*>(entry)));
  item->setToolTip(0, QString::fromStdString(entry->description));
  // Sorted position among the titles, letter case aside.
  int at = 0;
  // Equal titles are passed over, so a new item lands after those already there.
  while (at < category->childCount() &&
         QString::compare(category->child(at)->text(0), item->text(0), Qt::CaseInsensitive) <= 0)
    ++at;
  category->insertChild(at, item);
  return item;
}

bool FillTemplateTree(QTreeWidget* tree, QComboBox* categories, TemplateEntries& entries) {
  // Items go first, so none is left pointing at a deleted entry.
  tree->clear();
  entries.clear();
  if (categories) {
    categories->clear();
    for (const std::string& name : TemplateCategoryNames()) categories->addItem(QString::fromStdString(name));
    categories->setCurrentIndex(kMyTemplatesCategory);
  }
  std::vector<TemplateCategory> loaded;
  if (!LoadTemplateTree(loaded)) return false;
  const QIcon folder = tree->style()->standardIcon(QStyle::SP_DirIcon);
  for (TemplateCategory& category : loaded) {
    auto* top = new QTreeWidgetItem(tree, QStringList(QString::fromStdString(category.name)));
    top->setIcon(0, folder);
    for (TemplateEntry& entry : category.entries) {
      // Each entry has its own heap object, so its address survives the list's growth.
      entries.push_back(std::make_unique<TemplateEntry>(std::move(entry)));
      AddTemplateItem(top, entries.back().get());
    }
    top->setExpanded(true);
  }
  if (tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));
  return true;
}

}  // namespace ob
