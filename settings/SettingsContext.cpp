/*
 * Derives the non-virtual answers of a settings context from what its Menu, Nodes and Globals
 * overrides return, and holds the process-wide pointer to the current context.
 */
#include "settings/SettingsContext.h"

#include "controls/NotifierChannels.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"

namespace ob {

namespace {
// A plain pointer that SetSettingsContext overwrites without deleting the old object, so whoever
// sets a context must clear it before destroying that object.
SettingsContext* g_context = nullptr;
}

void SettingsContext::Announce(int labelId) { GetModelChangedSubject()->Notify(labelId); }

MenuModel* SettingsContext::Model() const {
  MenuPagelet* menu = Menu();
  return menu ? &menu->model() : nullptr;
}

GlobalSettings* SettingsContext::Settings() const {
  MenuPagelet* menu = Menu();
  return menu ? menu->GetGlobalSettings() : nullptr;
}

bool SettingsContext::IsTabMenu() const {
  const GlobalSettings* settings = Settings();
  return settings && settings->type.Get() == kMenuTab;
}

std::vector<RecordRef> SettingsContext::Records(Collection collection) const {
  std::vector<RecordRef> records;
  for (MenuNode* node : Nodes(collection)) records.push_back({node, nullptr});
  for (GlobalSettings* global : Globals(collection)) records.push_back({nullptr, global});
  return records;
}

SettingsContext* GetSettingsContext() { return g_context; }
void SetSettingsContext(SettingsContext* context) { g_context = context; }

}  // namespace ob
