/*
 * Points hook slots of lower layers at script functions, reading the current hooks first so other
 * members survive.
 */
#include "script/ScriptHooks.h"

#include "model/MenuPagelet.h"
#include "pgt/SaveResourcesHook.h"
#include "script/PreviewPage.h"
#include "script/ResourceFiles.h"

namespace ob {

void InstallScriptHooks() {
  MenuPageletHooks hooks = GetMenuPageletHooks();
  hooks.findMarker = &FindMarker;
  SetMenuPageletHooks(hooks);
  SetSaveResourcesHook(&SaveResources);
}

}  // namespace ob
