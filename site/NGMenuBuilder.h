#pragma once

#include "site/NGSiteScanner.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace ob {

class MenuModel;
class MenuNode;

// The menu nodes made for the links of one level; entry i belongs to the link whose Index is i.
struct NGLevel {
  std::vector<MenuNode*> nodes;
};

// What a window showing the scan learns, in the order it happens. All calls come from the thread
// that runs the scan.
class NGBuildListener {
 public:
  virtual ~NGBuildListener() = default;
  // A new item: its record (Level, Index, ParentLevel, ParentIndex set; parent level 0 means a
  // top-level item) and the item text it got.
  virtual void ItemAdded(const NGLink& record, const std::string& text) = 0;
  // The page of that level and index has been read.
  virtual void PageScanned(int level, int index) {}
  virtual void Progress(const NGScanProgress& progress) {}
};

// Turns every link the scan finds into a menu item under the wizard's root node: the links of the
// start page become the top-level items, the links of each page the items of its popup.
class NGMenuBuilder : public NGSiteScanner {
 public:
  NGMenuBuilder();
  ~NGMenuBuilder() override;

  // The items go under the root of `model` (not owned; a menu nobody else edits meanwhile, as the
  // scan may run on a worker thread); listener may be null.
  void Prepare(const NGParameters& params, const NGTypeFilterMap& filters, MenuModel* model,
               NGBuildListener* listener);
  // Sets the text and link of the node's item from the record.
  void MakeItemText(const NGLink& record, MenuNode* node);

  int itemsCreated() const { return ItemsCreated; }
  // The records of the items made, in the order they were made (Node set).
  const std::deque<NGLink>& linkCopies() const { return LinkCopies; }
  // The node of a link; null when there is none.
  MenuNode* NodeAt(int level, int index) const;
  // Removes the items for which `ticked` (level, index) is false, with everything under them;
  // the items below a removed item are not asked. Breadth-first, as the tree shows them.
  void PruneUnticked(const std::function<bool(int level, int index)>& ticked);

 protected:
  void LinkAdded(NGLink& record) override;
  void BeginLevel(NGLink& first) override;
  void InsertLink(NGLink& record) override;
  void DropPages(std::vector<NGLink>& pages) override;
  void PageScanned(NGLink page) override;
  void AdoptStartPage(NGLink& start) override;
  void ProgressChanged(const NGScanProgress& progress) override;

 private:
  MenuModel* Model = nullptr;
  MenuNode* RootNode = nullptr;
  int ItemsCreated = 0;
  // One copy per item, kept in place (the deque moves none of them as it grows) and taken in blocks.
  std::deque<NGLink> LinkCopies;
  std::vector<NGLevel> Levels;
  NGBuildListener* listener_ = nullptr;
  int NumberCounter = 0;
};

}  // namespace ob
