#pragma once

#include <string>

namespace ob::addin {

// What sets the three builds of the add-in apart: the host they register with, the name under
// which they keep their settings, and the few texts and steps in which the older host differs.
struct AddinEdition {
  std::string libraryName;      // the plug-in's file name without "lib" and ".so"
  std::string hostAddinKey;     // the host's add-in registry location
  std::string displayName;
  std::string description;
  int loadBehaviour = 3;        // loaded at the host's start
  std::string settingsName;     // application name of the per-user settings store
  std::string aboutTitle;
  std::string updatePath;       // path of the update page on the maker's web server
  // The older host: restores the bar's row right after its position, writes the preview page
  // without the "saved from" line and keeps the About browser's designed left edge and width.
  bool olderHost = false;
};

const AddinEdition& EditionEW2();
const AddinEdition& EditionEW();
const AddinEdition& EditionFP();

}  // namespace ob::addin
