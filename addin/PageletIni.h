#pragma once

#include <string>
#include <vector>

namespace ob::addin {

// Widget types, chosen by a server button's caption.
enum WidgetType : short { kDropDownMenu = 0, kArbor = 1, kGlider = 2 };
// "Arbor" and "Glider" (exact case) select their types; every other caption is a drop-down menu.
WidgetType WidgetTypeFromCaption(const std::string& caption);

// One server listed in Pagelet.ini: its ProgID (the section name), its button caption ("name") and
// tooltip ("des").
struct PageletServerEntry {
  std::string progId;
  std::string caption;
  std::string tooltip;
};

// The servers of Pagelet.ini in file order. `ok` is false when the file is missing, unreadable or
// lists no section.
struct PageletServerList {
  bool ok = false;
  std::vector<PageletServerEntry> servers;
};

// Pagelet.ini lies in the add-in library's folder.
std::string PageletIniPath(const std::string& addinFolder);
PageletServerList ReadPageletIni(const std::string& path);

}  // namespace ob::addin
