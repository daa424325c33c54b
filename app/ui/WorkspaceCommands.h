#pragma once

namespace ob {

class CMainFrame;

namespace cmd {
inline constexpr int kOptions = 266, kPreviewSetup = 253, kCheckForUpdates = 168, kUpdateSettings = 313,
                     kAbout = 57664;
}  // namespace cmd

// Registers the frame's commands of the options sheet, the update check and the About box.
void AddWorkspaceCommands(CMainFrame& frame);
// The options sheet over the frame, as Options (266) and Preview Setup (253) open it.
void RunOptionsSheet(CMainFrame& frame, bool previewSetup);

}  // namespace ob
