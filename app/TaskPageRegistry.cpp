/*
 * Keeps two tables for the task panel: how to reach each settings page, and which page a task item
 * stands for. Pages register a getter and a releaser; the panel records its items, so an item from
 * the notifier channel leads to a TaskPage and from there through the getter to the page object.
 * The tables own no pages and only call the registered functions.
 */
#include "app/TaskPageRegistry.h"

#include <array>
#include <map>

namespace ob {

namespace {
// Indexed by the enum's value, so the order must match TaskPage exactly; a name left out would
// shift those after it and leave the last one empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(TaskPage::Count)> kNames = {
    "MenuItemGeneral", "MenuItemFont", "MenuItemImage", "MenuItemIcon", "MenuItemBackground", "MenuItemBorder",
    "MenuItemCondition", "MenuItemStyles", "MenuItemAdvanced",
    "SeparatorGeneral", "SeparatorImage", "SeparatorCondition", "SeparatorAdvanced",
    "PopupMenuGeneral", "PopupMenuPopupDirection", "PopupMenuBackground", "PopupMenuBorder", "PopupMenuArrow",
    "PopupMenuEffects", "PopupMenuDecoration", "PopupMenuMultiColumn",
    "GlobalGeneral", "GlobalGeneralTab", "GlobalMenuType", "GlobalCursor", "GlobalHighlight", "GlobalCrossFrame",
    "GlobalAdvanced", "GlobalLinkPrefix", "GlobalResourceFolder",
    "AutoScrollingGeneral", "AutoScrollingArrow", "AutoScrollingBackground", "AutoScrollingBorder"};

// A static inside the function is built on first call, so registration also works while other
// files' globals are being initialised.
std::array<TaskPageEntry, static_cast<std::size_t>(TaskPage::Count)>& Entries() {
  static std::array<TaskPageEntry, static_cast<std::size_t>(TaskPage::Count)> entries;
  return entries;
}

std::map<ChangeArg, TaskPage>& Items() {
  static std::map<ChangeArg, TaskPage> items;
  return items;
}

// Keeps None (-1) from being cast to a huge array index, and Count from reading one past the end.
bool Valid(TaskPage page) { return page > TaskPage::None && page < TaskPage::Count; }
}  // namespace

std::string_view TaskPageName(TaskPage page) { return Valid(page) ? kNames[static_cast<std::size_t>(page)] : std::string_view(); }

void RegisterTaskPage(TaskPage page, TaskPageEntry entry) {
  if (Valid(page)) Entries()[static_cast<std::size_t>(page)] = std::move(entry);
}

bool IsTaskPageRegistered(TaskPage page) { return Valid(page) && Entries()[static_cast<std::size_t>(page)].get != nullptr; }

COBSettingsPage* GetTaskPage(TaskPage page) {
  return IsTaskPageRegistered(page) ? Entries()[static_cast<std::size_t>(page)].get() : nullptr;
}

// The entries stay registered, so a later GetTaskPage calls the getter again.
void ReleaseTaskPages() {
  for (TaskPageEntry& entry : Entries())
    if (entry.release) entry.release();
}

TaskPage TaskPageOfItem(ChangeArg item) {
  // Uses find because operator[] would add an entry for each unknown item asked about.
  auto it = Items().find(item);
  return it == Items().end() ? TaskPage::None : it->second;
}

void SetTaskItemPage(ChangeArg item, TaskPage page) {
  // 0 means "no page" on the channel, so it never becomes a key.
  if (item) Items()[item] = page;
}

// Keys are item addresses: an entry left behind could give its old page to a new item at the same
// address.
void ForgetTaskItem(ChangeArg item) { Items().erase(item); }

}  // namespace ob
