/*
 * Decides which task groups and pages the panel offers for a selection and which page opens.
 * Regroup asks ItemsOfGroup for each group and keeps those with pages; ChooseTaskPage then picks
 * from that list, either by the most recently used page or by position in the menu item group. The
 * functions keep no state: the caller holds the history and passes in the groups, which must come
 * from the same selection. Much of the logic relies on the order of the TaskPage values.
 */
#include "app/TaskPanelRules.h"

#include "app/TaskPanelSelection.h"
#include "controls/NotifierChannels.h"

#include <algorithm>

namespace ob {

namespace {
using P = TaskPage;
}  // namespace

// Each test takes the upper end of a group's range, so the tests must stay in enum order and a new
// page must be placed inside its group's range. None falls into MenuItem.
TaskGroup GroupOfPage(TaskPage page) {
  if (page <= P::MenuItemAdvanced) return TaskGroup::MenuItem;
  if (page <= P::SeparatorAdvanced) return TaskGroup::Separator;
  if (page <= P::PopupMenuMultiColumn) return TaskGroup::PopupMenu;
  if (page <= P::GlobalResourceFolder) return TaskGroup::Global;
  return TaskGroup::AutoScrolling;
}

// Pages are added in display order, which ChooseTaskPage also relies on by index. The tab flag
// drops or swaps the pages that differ for a tab menu.
std::vector<TaskPage> ItemsOfGroup(TaskGroup group, const TaskPanelSelection& s, bool tab) {
  std::vector<TaskPage> out;
  switch (group) {
    case TaskGroup::MenuItem:
      // One selected item with neither text nor image gives seven pages; text adds MenuItemFont
      // and an image adds MenuItemImage, both right after MenuItemGeneral.
      if (!s.SelectedItems().empty()) out.push_back(P::MenuItemGeneral);
      if (!s.SelectedTextItems().empty()) out.push_back(P::MenuItemFont);
      if (!s.SelectedImageItems().empty()) out.push_back(P::MenuItemImage);
      if (!s.SelectedItems().empty())
        for (P p : {P::MenuItemIcon, P::MenuItemBackground, P::MenuItemBorder, P::MenuItemCondition, P::MenuItemStyles, P::MenuItemAdvanced})
          out.push_back(p);
      break;
    case TaskGroup::Separator:
      if (!s.SelectedSeparators().empty())
        out = {P::SeparatorGeneral, P::SeparatorImage, P::SeparatorCondition, P::SeparatorAdvanced};
      break;
    case TaskGroup::PopupMenu: {
      const bool owners = !s.SelectedPopupOwners().empty();
      if (owners) out.push_back(P::PopupMenuGeneral);
      // Depends on its own list of owners, apart from the general one, yet has to come second,
      // hence the split tests on owners.
      if (!tab && !s.SelectedSubPopupOwners().empty()) out.push_back(P::PopupMenuPopupDirection);
      if (owners) {
        out.push_back(P::PopupMenuBackground);
        out.push_back(P::PopupMenuBorder);
      }
      if (!s.SelectedArrowOwners().empty()) out.push_back(P::PopupMenuArrow);
      if (!tab && owners)
        for (P p : {P::PopupMenuEffects, P::PopupMenuDecoration, P::PopupMenuMultiColumn}) out.push_back(p);
      break;
    }
    case TaskGroup::Global:
      if (!s.SelectedGlobalSettings().empty()) {
        // Exactly one of the two general pages is offered: eight pages in all for a normal menu,
        // seven for a tab menu, which also lacks GlobalCrossFrame.
        out.push_back(tab ? P::GlobalGeneralTab : P::GlobalGeneral);
        for (P p : {P::GlobalMenuType, P::GlobalCursor, P::GlobalHighlight}) out.push_back(p);
        if (!tab) out.push_back(P::GlobalCrossFrame);
        for (P p : {P::GlobalAdvanced, P::GlobalLinkPrefix, P::GlobalResourceFolder}) out.push_back(p);
      }
      break;
    case TaskGroup::AutoScrolling:
      if (!s.SelectedScrollGeneral().empty()) out.push_back(P::AutoScrollingGeneral);
      // Either scroll direction is enough for these three pages, and they do not depend on the
      // general one.
      if (!s.SelectedHorizontalScroll().empty() || !s.SelectedVerticalScroll().empty())
        for (P p : {P::AutoScrollingArrow, P::AutoScrollingBackground, P::AutoScrollingBorder}) out.push_back(p);
      break;
    default:
      break;
  }
  return out;
}

std::vector<TaskGroupShown> Regroup(const TaskPanelSelection& selection, bool tab) {
  std::vector<TaskGroupShown> shown;
  for (int g = 0; g < static_cast<int>(TaskGroup::Count); ++g) {
    const auto group = static_cast<TaskGroup>(g);
    if (group == TaskGroup::AutoScrolling && tab) continue;
    std::vector<TaskPage> items = ItemsOfGroup(group, selection, tab);
    // A group without pages is left out, so each group in the result has at least one.
    if (!items.empty()) shown.push_back({group, std::move(items)});
  }
  return shown;
}

std::vector<TaskPage> DefaultTaskHistory(bool tab) {
  std::vector<TaskPage> history;
  for (int p = static_cast<int>(P::MenuItemGeneral); p <= static_cast<int>(P::PopupMenuMultiColumn); ++p)
    history.push_back(static_cast<P>(p));
  // Stands between the two loops so that just one of the two general pages enters the history: 21
  // pages before it and 11 after make 33 of the 34.
  history.push_back(tab ? P::GlobalGeneralTab : P::GlobalGeneral);
  for (int p = static_cast<int>(P::GlobalMenuType); p < static_cast<int>(P::Count); ++p) history.push_back(static_cast<P>(p));
  return history;
}

void MoveToFront(std::vector<TaskPage>& history, TaskPage page) {
  if (page == P::None) return;
  // Removing the page first keeps it in the history once; a page not yet there is simply added.
  std::erase(history, page);
  history.insert(history.begin(), page);
}

TaskPageChoice ChooseTaskPage(long argument, const TaskPanelSelection& selection, const std::vector<TaskPage>& history,
                              const std::vector<TaskGroupShown>& shown) {
  TaskPageChoice choice;
  // History decides on a rebuild, when no menu item is selected, or on a double click with exactly
  // one popup owner selected. Other cases go by position in the menu item group.
  const bool historyCase = argument == kChangeRebuild || selection.SelectedItems().empty() ||
                           (argument == kSelectionDoubleClick && selection.SelectedPopupOwners().size() == 1);
  if (historyCase) {
    // History is the outer loop, so recency beats panel order: with MenuItemFont before
    // GlobalGeneral and only the global group shown, GlobalGeneral is chosen.
    for (TaskPage page : history)
      for (const TaskGroupShown& group : shown)
        if (std::find(group.items.begin(), group.items.end(), page) != group.items.end()) {
          choice.page = page;
          return choice;
        }
    return choice;
  }
  choice.showPropertiesBar = true;
  // Index 0 is MenuItemGeneral, the first page whenever an item is selected.
  std::size_t index = 0;
  if (argument == kSelectionEditContent && selection.SelectedItems().size() == 1) {
    choice.editContentHint = 1;
    if (selection.SelectedImageItems().size() == 1) {
      choice.editContentHint = 2;
      // The page after MenuItemGeneral: MenuItemImage for an image item without text, MenuItemFont
      // when it has text as well.
      index = 1;
    }
  }
  // The bounds test leaves the page at its default if the group is shorter than the index.
  for (const TaskGroupShown& group : shown)
    if (group.group == TaskGroup::MenuItem && index < group.items.size()) choice.page = group.items[index];
  return choice;
}

}  // namespace ob
