#pragma once

#include "app/TaskPanelRules.h"
#include "controls/NotifierChannels.h"
#include "controls/ui/CXPSmartPanel.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace ob {

class COrbaluneDoc;
class MenuNode;

// A task group that remembers whether it was expanded (profile "Tasks", key: its caption).
class CTaskGroup : public CXPSmartPanelGroup {
 public:
  CTaskGroup(TaskGroup group, unsigned stringId);
  ~CTaskGroup() override;
  TaskGroup kind() const { return kind_; }

 private:
  TaskGroup kind_;
};

// A task item: the settings page it stands for.
class CTaskItem : public CXPSmartPanelItem {
 public:
  CTaskItem(TaskPage page, unsigned stringId) : CXPSmartPanelItem(stringId), page_(page) {}
  TaskPage page() const { return page_; }

 private:
  TaskPage page_;
};

// The task panel: five groups of task items, each item standing for one settings page. After every
// selection change it refills the document's selection from the menu tree, shows the groups and
// items the selection calls for, and picks the page to show, preferring the one the user looked at
// most recently (the task history). Clicking an item shows its page.
class COBSlidingPanel : public CXPSmartPanel {
  Q_OBJECT
 public:
  // `treeSelection` gives the menu tree's selected nodes; `showPropertiesBar` opens the Properties
  // bar when a double click or Edit Item Content asks for the item's page.
  COBSlidingPanel(COrbaluneDoc& document, std::function<std::vector<MenuNode*>()> treeSelection,
                  std::function<void()> showPropertiesBar, QWidget* parent = nullptr);
  ~COBSlidingPanel() override;

  CTaskGroup* group(TaskGroup group) const { return groups_[static_cast<std::size_t>(group)].get(); }
  CTaskItem* item(TaskPage page) const { return items_[static_cast<std::size_t>(page)].get(); }
  const std::vector<TaskPage>& TaskHistory() const { return history_; }
  // The page shown last (None: no page).
  TaskPage shownPage() const { return shown_; }

  void OnItemClick(CXPSmartPanelGroup* group, CXPSmartPanelItem* item) override;
  // Shows the item's page (null: no page) and puts it at the front of the history.
  void ShowTask(CTaskItem* item);
  void ShowFirstNodeTask();
  void OnSelectionChanged(ChangeArg argument);
  void OnItemContentTypeChanged(ChangeArg type);
  void OnScrollingChanged();
  void OnMenuReset();
  // Wide enough to show every task item and group caption whole in the panel's two columns.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  struct Listener : ChangeListener, SignalListener {
    COBSlidingPanel* panel;
    int kind;
    void OnChange(ChangeArg value) override;
    void OnSignal() override;
  };
  bool IsTab() const;
  void SetShown(TaskPage page);
  void RebuildGroupItems(TaskGroup group, const std::vector<TaskPage>& pages);
  void Repaint();

  COrbaluneDoc& document_;
  std::function<std::vector<MenuNode*>()> treeSelection_;
  std::function<void()> showPropertiesBar_;
  std::array<std::unique_ptr<CTaskGroup>, static_cast<std::size_t>(TaskGroup::Count)> groups_;
  std::array<std::unique_ptr<CTaskItem>, static_cast<std::size_t>(TaskPage::Count)> items_;
  std::vector<TaskPage> history_;
  TaskPage shown_ = TaskPage::None;
  std::array<Listener, 4> listeners_;
};

}  // namespace ob
