#pragma once

#include "app/TaskPageRegistry.h"

#include <vector>

namespace ob {

class TaskPanelSelection;

// The task panel's five groups, in their order.
enum class TaskGroup { MenuItem, Separator, PopupMenu, Global, AutoScrolling, Count };

// The group a page's item belongs to.
TaskGroup GroupOfPage(TaskPage page);

// One group as the panel shows it: its items in order.
struct TaskGroupShown {
  TaskGroup group;
  std::vector<TaskPage> items;
};

// The items a group offers for the selection ("tab": the menu is a Tab menu).
std::vector<TaskPage> ItemsOfGroup(TaskGroup group, const TaskPanelSelection& selection, bool tab);
// The groups with at least one item, in group order (never Auto Scrolling in a Tab menu).
std::vector<TaskGroupShown> Regroup(const TaskPanelSelection& selection, bool tab);

// The history's order before the user chose anything: the item, separator and popup pages, the
// Global General page that fits the menu type, the other Global pages, the Auto Scrolling pages.
std::vector<TaskPage> DefaultTaskHistory(bool tab);

// Which page to show after a selection change with the channel's argument.
struct TaskPageChoice {
  TaskPage page = TaskPage::None;
  int editContentHint = 0;
  // The Properties bar is opened (a double click or Edit Item Content on items).
  bool showPropertiesBar = false;
};
// History case (a refresh, no item selected, or a double click on the only popup owner): the first
// page of the history that a shown group offers. Item case (a double click or Edit Item Content with
// items selected): the Menu Item group's General page, or its Image page for Edit Item Content on
// one image item.
TaskPageChoice ChooseTaskPage(long argument, const TaskPanelSelection& selection, const std::vector<TaskPage>& history,
                              const std::vector<TaskGroupShown>& shown);

// Moves the page to the front of the history (adding it when missing).
void MoveToFront(std::vector<TaskPage>& history, TaskPage page);

}  // namespace ob
