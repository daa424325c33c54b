/*
 * Builds the menu while the base class walks the site, through the hooks the scan calls. For each
 * level BeginLevel opens a node list, then each link found passes through InsertLink, which makes
 * its node, and LinkAdded, which fills in the text and reports it. Nodes are addressed by level
 * and index, and a link finds its parent by the position of the page it was found on. Prepare must
 * come before the scan, PruneUnticked after it.
 */
#include "site/NGMenuBuilder.h"

#include "model/ItemSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "platform/PathUtil.h"

#include <deque>
#include <map>

namespace ob {

NGMenuBuilder::NGMenuBuilder() = default;
NGMenuBuilder::~NGMenuBuilder() = default;

void NGMenuBuilder::Prepare(const NGParameters& params, const NGTypeFilterMap& filters, MenuModel* model,
                            NGBuildListener* listener) {
  SetParameters(params, filters);
  Model = model;
  RootNode = model ? model->root() : nullptr;
  listener_ = listener;
}

MenuNode* NGMenuBuilder::NodeAt(int level, int index) const {
  if (level < 0 || level >= static_cast<int>(Levels.size())) return nullptr;
  const NGLevel& l = Levels[static_cast<std::size_t>(level)];
  if (index < 0 || index >= static_cast<int>(l.nodes.size())) return nullptr;
  return l.nodes[static_cast<std::size_t>(index)];
}

void NGMenuBuilder::BeginLevel(NGLink& first) {
  ++CurrentLevel;
  if (CurrentLevel == 0) {
    ParentLevel = 0;
    ParentIndex = 0;
  } else {
    // Starts at the first page of the level; ScanPage moves ParentIndex on by one after each page,
    // so the parent keeps pace with the page being read.
    ParentLevel = first.Level;
    ParentIndex = first.Index;
  }
  Levels.emplace_back();
}

void NGMenuBuilder::InsertLink(NGLink& record) {
  record.ParentLevel = ParentLevel;
  record.ParentIndex = ParentIndex;
  MenuNode* parent = CurrentLevel == 0 ? RootNode : NodeAt(ParentLevel, ParentIndex);
  MenuNode* node = parent && Model ? Model->AppendNew(MenuNode::kItem, parent) : nullptr;
  NGLevel& level = Levels[static_cast<std::size_t>(CurrentLevel)];
  // A null node is stored too: positions in this list must equal the links' Index, or later links
  // would hang under the wrong parent.
  level.nodes.push_back(node);
  record.Level = CurrentLevel;
  record.Index = static_cast<int>(level.nodes.size()) - 1;
}

void NGMenuBuilder::AdoptStartPage(NGLink& start) {
  // The start page makes no item: its links become the top-level items.
  MenuNode*& slot = Levels[0].nodes[0];
  if (slot && Model) Model->Remove(slot);
  // NodeAt(0, 0) now gives the root, so links whose parent is the start page land directly under
  // it.
  slot = RootNode;
}

void NGMenuBuilder::LinkAdded(NGLink& record) {
  MenuNode* node = NodeAt(record.Level, record.Index);
  // Without a node the link is neither counted, copied nor reported.
  if (!node) return;
  MakeItemText(record, node);
  ++ItemsCreated;
  LinkCopies.emplace_back(record).Node = node;
  if (listener_) listener_->ItemAdded(record, node->item ? node->item->a.text.Value() : std::string());
}

void NGMenuBuilder::MakeItemText(const NGLink& record, MenuNode* node) {
  if (!node || !node->item) return;
  node->item->a.href.SetValue(record.WebPath);
  // The preferred text wins, then the other one, then the file name or the default. With
  // DefaultText "Page" and both additions on, the first such item, at level 1 and index 2, becomes
  // "Page-1-1,2". The counter advances only for default texts that are numbered.
  const std::string& first = Params.LinkTextFirst ? record.LinkText : record.Title;
  const std::string& second = Params.LinkTextFirst ? record.Title : record.LinkText;
  std::string text;
  if (!first.empty()) {
    text = first;
  } else if (!second.empty()) {
    text = second;
  } else if (Params.UseFileName) {
    text = std::string(PathFileNamePart(Params.LinkTextFirst ? record.Path : record.WebPath));
  } else {
    text = Params.DefaultText;
    if (Params.AddNumber) text += "-" + std::to_string(++NumberCounter);
    if (Params.AddItemPosition) text += "-" + std::to_string(record.Level) + "," + std::to_string(record.Index);
  }
  node->item->a.text.SetValue(text);
}

void NGMenuBuilder::PageScanned(NGLink page) {
  if (listener_) listener_->PageScanned(page.Level, page.Index);
}

void NGMenuBuilder::DropPages(std::vector<NGLink>& pages) { pages.clear(); }

void NGMenuBuilder::ProgressChanged(const NGScanProgress& progress) {
  if (listener_) listener_->Progress(progress);
}

void NGMenuBuilder::PruneUnticked(const std::function<bool(int, int)>& ticked) {
  std::map<std::pair<int, int>, std::vector<const NGLink*>> children;
  // Groups the copies by the position of their parent. The start page has no copy, so the
  // top-level items are found under {0, 0}. The pointers hold because LinkCopies is not changed in
  // size here.
  for (const NGLink& copy : LinkCopies) children[{copy.ParentLevel, copy.ParentIndex}].push_back(&copy);
  auto forget = [&](const NGLink* gone) {
    // The node is deleted with its subtree: no pointer to any of them may stay.
    std::deque<const NGLink*> below{gone};
    while (!below.empty()) {
      const NGLink* r = below.front();
      below.pop_front();
      Levels[static_cast<std::size_t>(r->Level)].nodes[static_cast<std::size_t>(r->Index)] = nullptr;
      for (const NGLink* c : children[{r->Level, r->Index}]) below.push_back(c);
    }
  };
  std::deque<const NGLink*> queue;
  for (const NGLink* top : children[{0, 0}]) queue.push_back(top);
  while (!queue.empty()) {
    const NGLink* r = queue.front();
    queue.pop_front();
    MenuNode* node = NodeAt(r->Level, r->Index);
    // An item removed by an earlier call has no node; neither it nor anything below it is asked
    // about again.
    if (!node) continue;
    if (!ticked(r->Level, r->Index)) {
      forget(r);
      Model->Remove(node);
      continue;
    }
    for (const NGLink* c : children[{r->Level, r->Index}]) queue.push_back(c);
  }
  // Copies of removed items stay in the list, with a null Node.
  for (NGLink& copy : LinkCopies) copy.Node = NodeAt(copy.Level, copy.Index);
}

}  // namespace ob
