#pragma once

#include <string>

namespace ob {

// What headless code needs of the desktop: opening an address in the user's browser and the
// folder picker. The program installs the Qt implementation at start-up; tests install their own.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Opens the address in the default browser; false when no browser could be started.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Shows the folder picker with that title, limited to `root` when it is not empty and starting
  // at `initial` when that is not empty; the chosen folder, or empty when the user cancelled.
  virtual std::string BrowseForFolder(const std::string& root, const std::string& title,
                                      const std::string& initial) = 0;
};

// The process's desktop services; null when none are installed (then nothing opens).
DesktopServices* CurrentDesktopServices();
// Installs the services (not owned); null removes them. Returns the ones replaced.
DesktopServices* SetDesktopServices(DesktopServices* services);

}  // namespace ob
