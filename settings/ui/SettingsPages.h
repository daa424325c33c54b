#pragma once

#include "app/TaskPageRegistry.h"

namespace ob {

class COBSettingsPage;

// Every settings page of the designer: the task panel's page it is, its dialog number and its getter
// (made on first use; deleted with the Properties bar's window or by DeleteSettingsPage).
struct SettingsPageEntry {
  TaskPage page;
  int dialogId;
  COBSettingsPage* (*get)();
};
const SettingsPageEntry* SettingsPageEntries(int& count);

// Registers the pages with the task panel, makes the open document's selection the pages' context,
// and installs the library dialogs the pages open. Called once per run, where the Properties bar is
// made.
void RegisterSettingsPages();

}  // namespace ob
