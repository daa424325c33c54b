#pragma once

namespace ob {

class COBSettingsPage;

// The settings page of a task panel item, by the item's string id (4001 "General" of the Menu Item
// group, ...). The Global "General" item (4021) has a second page for Tab menus. Null for an item
// without a page. Pages are made on first use and live until their window is destroyed with the
// Properties bar; the next run makes them again.
COBSettingsPage* SettingsPageForTask(int taskItemId, bool tabMenu = false);

// Every page of the designer, for tests that walk them all.
struct SettingsPageEntry {
  int taskItemId;
  bool tabMenu;
  COBSettingsPage* (*get)();
};
const SettingsPageEntry* SettingsPageEntries(int& count);

}  // namespace ob
