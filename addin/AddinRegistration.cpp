/*
 * Enters an add-in in the host's list or takes it out, and builds its version text and update
 * address. Both directions get the file and section from the same two helpers, so they address the
 * same entry.
 */
#include "addin/AddinRegistration.h"

#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "platform/ProductVersion.h"

#include <cstdlib>
#include <filesystem>

namespace ob::addin {

std::string HostAddinRegistryPath() { return UserConfigFolder() + "/Quarnetix/Host Add-ins.ini"; }

std::string HostAddinSection(const AddinEdition& edition) {
  return edition.hostAddinKey + "\\Addins\\" + edition.libraryName + ".Connect";
}

bool RegisterAddin(const AddinEdition& edition, const std::string& libraryPath) {
  const std::string file = HostAddinRegistryPath();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  const std::string section = HostAddinSection(edition);
  // The chain stops at the first write that fails, so a false result can leave the earlier values
  // in the section.
  return WriteIniString(file, section, "FriendlyName", edition.displayName) &&
         WriteIniString(file, section, "Description", edition.description) &&
         WriteIniInt(file, section, "LoadBehavior", edition.loadBehaviour) &&
         WriteIniString(file, section, "Library", libraryPath);
}

bool UnregisterAddin(const AddinEdition& edition) {
  IniFile file(HostAddinRegistryPath());
  // A list that cannot be loaded counts as having no entry to remove.
  if (!file.Load()) return true;
  file.RemoveSection(HostAddinSection(edition));
  return file.Save();
}

std::string VersionText() {
  // The add-in is released with the designer and carries its version; it has no revisions of its own.
  return std::string(kProductVersionText) + ".0";
}

std::string UpdatePageAddress(const AddinEdition& edition, const std::string& server) {
  // updatePath begins with a slash, so those ending the server address are dropped: "host//"
  // becomes "host".
  std::string base = server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + edition.updatePath + "?version=" + VersionText();
}

}  // namespace ob::addin
