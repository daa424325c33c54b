#pragma once

#include <string>

namespace ob {

class MenuPagelet;

// Copies the menu's resource files into a folder (ending in a separator) before the menu file is
// saved there; false stops the save. Script generation, which knows the resource files, installs it;
// without it a save copies nothing.
using SaveResourcesFunction = bool (*)(MenuPagelet& document, const std::string& folder);
void SetSaveResourcesHook(SaveResourcesFunction hook);
SaveResourcesFunction GetSaveResourcesHook();

}  // namespace ob
