#pragma once

#include "addin/AddinEdition.h"

#include <string>

namespace ob::addin {

// The host's list of add-ins: "<config>/Quarnetix/Host Add-ins.ini" ($XDG_CONFIG_HOME or
// ~/.config), one section per add-in under the host's add-in location.
std::string HostAddinRegistryPath();
// The section of one add-in: the host's location, "\Addins\" and "<library>.Connect".
std::string HostAddinSection(const AddinEdition& edition);
// Writes the add-in's display name, description, load behaviour and library path.
bool RegisterAddin(const AddinEdition& edition, const std::string& libraryPath);
bool UnregisterAddin(const AddinEdition& edition);

// The add-in's version as major.minor.revision, and the address of its update page.
std::string VersionText();
std::string UpdatePageAddress(const AddinEdition& edition, const std::string& server);

}  // namespace ob::addin
