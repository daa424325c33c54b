#pragma once

#include "app/MenuTreeCommands.h"
#include "app/ui/CMutilTreeCtrl.h"
#include "controls/NotifierChannels.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace ob {

class ClipboardBuffer;
class COrbaluneDoc;
class MenuNode;

// The menu tree: the menu being edited, one row per node under "< Top-level Menu >". It is where the
// user selects nodes (the task panel and the preview follow its selection), renames items in place,
// drags them around, and where the structural commands run.
class CMenuTreeCtrl : public CMutilTreeCtrl, public TreeWindow {
  Q_OBJECT
 public:
  CMenuTreeCtrl(COrbaluneDoc& document, ClipboardBuffer& clipboard, QWidget* parent = nullptr);
  ~CMenuTreeCtrl() override;

  MenuTreeCommands& commands() { return commands_; }
  // The selected nodes in the order they were selected.
  std::vector<MenuNode*> SelectedNodes() const { return const_cast<CMenuTreeCtrl*>(this)->selection().list(); }

  // The document's tree operations.
  void Clear();
  void Fill();
  // Selects and expands the rows whose nodes carry the marks; without a marked node and with
  // `selectFirst`, the first top-level item is selected. With `announce` the selection made is
  // announced, so the task panel and its page follow it.
  void RestoreTreeState(bool selectFirst, bool announce = false);
  // Writes the rows' selected and expanded states into the nodes' marks.
  void SaveTreeState();
  bool SelectFirstTopLevelItem();

  // The context menu takes its entries from the frame's actions.
  // `refresh` brings their enabled states up to date before the menu shows.
  void SetActionSource(std::function<QAction*(int)> source, std::function<void()> refresh) {
    actionSource_ = std::move(source);
    refreshActions_ = std::move(refresh);
  }
  // Builds the context menu as it is shown (with or without Expand All and Collapse All).
  QMenu* BuildContextMenu(bool fromTree);

  // TreeWindow.
  bool IsExpanded(const MenuNode* node) const override;
  void SetExpanded(MenuNode* node, bool expanded) override;
  MenuNode* RowAbove(const MenuNode* node) const override;
  MenuNode* RowBelow(const MenuNode* node) const override;
  void ScrollTo(MenuNode* node) override;
  void CommitLabelEdit() override;

  void BeginLabelEdit(MenuNode* node) override;
  void EndLabelEdit(bool commit, MenuNode* node) override;

 protected:
  void OnSelectionChanged() override;
  bool CanDropOn(MenuNode* target, int position) override;
  bool Drop(MenuNode* target, int position) override;
  void OnDoubleClick() override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct TextListener : ChangeListener {
    CMenuTreeCtrl* tree;
    void OnChange(ChangeArg value) override;
  };
  struct ContentListener : ChangeListener {
    CMenuTreeCtrl* tree;
    void OnChange(ChangeArg value) override;
  };
  void RefreshSelectedRows();

  COrbaluneDoc& document_;
  MenuTreeCommands commands_;
  std::function<QAction*(int)> actionSource_;
  std::function<void()> refreshActions_;
  TextListener textListener_;
  ContentListener contentListener_;
};

}  // namespace ob
