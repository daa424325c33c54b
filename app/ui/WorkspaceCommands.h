#pragma once

#include <string>
#include <vector>

namespace ob {

class CMainFrame;

namespace cmd {
inline constexpr int kOptions = 266, kPreviewSetup = 253, kCheckForUpdates = 168, kUpdateSettings = 313,
                     kAbout = 57664;
}  // namespace cmd

// A web page of the Help menu: its command, menu text, and the string holding its address (0: the
// troubleshooter, whose address is fixed).
struct HelpWebLink {
  int id;
  const char* text;
  unsigned address;
};
const std::vector<HelpWebLink>& HelpWebLinks();
// The address a web link opens.
std::string HelpWebAddress(const HelpWebLink& link);

// Registers the frame's commands of the options sheet, the update check, the web pages of the Help
// menu and the About box.
void AddWorkspaceCommands(CMainFrame& frame);
// The options sheet over the frame, as Options (266) and Preview Setup (253) open it.
void RunOptionsSheet(CMainFrame& frame, bool previewSetup);

}  // namespace ob
