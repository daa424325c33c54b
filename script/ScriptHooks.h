#pragma once

namespace ob {

// Installs what the layers below ask of script generation: the marker search of the menu document
// (its preview page from the profile) and the copying of resource files before a menu file is saved.
void InstallScriptHooks();

}  // namespace ob
