#pragma once

#include "controls/NotifierChannels.h"

#include <functional>
#include <string_view>

namespace ob {

class COBSettingsPage;

// The 34 settings pages the task panel offers, one per task item, in the panel's table order.
enum class TaskPage {
  None = -1,
  MenuItemGeneral, MenuItemFont, MenuItemImage, MenuItemIcon, MenuItemBackground, MenuItemBorder,
  MenuItemCondition, MenuItemStyles, MenuItemAdvanced,
  SeparatorGeneral, SeparatorImage, SeparatorCondition, SeparatorAdvanced,
  PopupMenuGeneral, PopupMenuPopupDirection, PopupMenuBackground, PopupMenuBorder, PopupMenuArrow,
  PopupMenuEffects, PopupMenuDecoration, PopupMenuMultiColumn,
  GlobalGeneral, GlobalGeneralTab, GlobalMenuType, GlobalCursor, GlobalHighlight, GlobalCrossFrame,
  GlobalAdvanced, GlobalLinkPrefix, GlobalResourceFolder,
  AutoScrollingGeneral, AutoScrollingArrow, AutoScrollingBackground, AutoScrollingBorder,
  Count
};

// The page class name without "COBSettingsPage" ("MenuItemFont" ...); empty for None.
std::string_view TaskPageName(TaskPage page);

// How the designer reaches a page: its lazy getter (makes the page object on first call and keeps
// it) and what deletes that object again (the getter then makes a new one).
struct TaskPageEntry {
  std::function<COBSettingsPage*()> get;
  std::function<void()> release;
};

// The settings pages register here (once per process; a second registration replaces the first).
// A page not registered yet is simply not shown: its task item opens nothing.
void RegisterTaskPage(TaskPage page, TaskPageEntry entry);
bool IsTaskPageRegistered(TaskPage page);
// The page object through its getter; null when the page is not registered.
COBSettingsPage* GetTaskPage(TaskPage page);
// Deletes every page object made so far (the task panel does it when it goes away).
void ReleaseTaskPages();

// The show-settings-page channel passes the chosen task item (its address, or 0 for no page); this
// gives the page that item stands for (None for 0 or an unknown argument).
TaskPage TaskPageOfItem(ChangeArg item);
// The task panel tells which item stands for which page.
void SetTaskItemPage(ChangeArg item, TaskPage page);
void ForgetTaskItem(ChangeArg item);

}  // namespace ob
