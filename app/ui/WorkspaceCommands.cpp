/*
 * Registers the frame's commands for options, update check, help pages and About, and runs the
 * options sheet. The help pages come from one table that gives each its command id, menu text and
 * address string.
 */
#include "app/ui/WorkspaceCommands.h"

#include "app/COrbaluneDoc.h"
#include "app/ProductInfoInstance.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptionsSheet.h"
#include "app/ui/UpdateCheckWindows.h"
#include "controls/DesktopServices.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

namespace ob {

const std::vector<HelpWebLink>& HelpWebLinks() {
  static const std::vector<HelpWebLink> links = {
      {268, "&Troubleshooter", 0},
      {32968, "Velmora Home &Page", 179},
      {32969, "Support &Forum", 180},
      {32991, "Online Te&mplates", 197},
      {33012, "Velmora A&rbor", 221},
      {33013, "Velmora &Glider", 331},
      {33026, "Online Tutoria&ls", 235},
  };
  return links;
}

std::string HelpWebAddress(const HelpWebLink& link) {
  // Address 0 marks the one link whose address is not in the string table.
  return link.address ? LoadString(link.address) : std::string("https://www.velmora.example/orbalune/troubleshooter/");
}

void RunOptionsSheet(CMainFrame& frame, bool previewSetup) {
  // Ends a label edit still open in the tree before the modal sheet covers it.
  frame.document().views().EndLabelEdit(true);
  COptionsSheet sheet(previewSetup ? OptionsOrigin::PreviewSetup : OptionsOrigin::Options, &frame.document(), &frame);
  if (sheet.exec() != QDialog::Accepted) return;
  // Pages that show option values (the site root's links, the item's page) follow at once.
  emit frame.optionsApplied();
  // Comes last, so listeners have taken over the new options before the frame closes.
  if (sheet.restartRequested()) frame.close();
}

void AddWorkspaceCommands(CMainFrame& frame) {
  CommandTable& commands = frame.commands();
  commands.Add(cmd::kOptions, kRouteFrame, [&frame] { RunOptionsSheet(frame, false); });
  commands.Add(cmd::kPreviewSetup, kRouteFrame, [&frame] { RunOptionsSheet(frame, true); });
  // The false makes it a manual check, so its window is shown.
  commands.Add(cmd::kCheckForUpdates, kRouteFrame, [] { StartUpdateCheck(GetProductInfo(), false); });
  commands.Add(cmd::kUpdateSettings, kRouteFrame, [&frame] { ShowUpdateSettings(Profile::Get(), &frame); });
  for (const HelpWebLink& link : HelpWebLinks()) {
    // The address is looked up once, at registration, and copied into the closure; a string table
    // selected later does not change it.
    commands.Add(link.id, kRouteFrame, [address = HelpWebAddress(link)] {
      if (DesktopServices* desktop = CurrentDesktopServices()) desktop->OpenUrl(address);
    });
  }
  commands.Add(cmd::kAbout, kRouteApp, [&frame] {
    CAboutDlg dialog(&frame);
    dialog.exec();
  });
}

}  // namespace ob
