#include "app/ui/WorkspaceCommands.h"

#include "app/COrbaluneDoc.h"
#include "app/ProductInfoInstance.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/COptionsSheet.h"
#include "app/ui/UpdateCheckWindows.h"
#include "platform/Profile.h"

namespace ob {

void RunOptionsSheet(CMainFrame& frame, bool previewSetup) {
  frame.document().views().EndLabelEdit(true);
  COptionsSheet sheet(previewSetup ? OptionsOrigin::PreviewSetup : OptionsOrigin::Options, &frame.document(), &frame);
  if (sheet.exec() != QDialog::Accepted) return;
  // Pages that show option values (the site root's links, the item's page) follow at once.
  emit frame.optionsApplied();
  if (sheet.restartRequested()) frame.close();
}

void AddWorkspaceCommands(CMainFrame& frame) {
  CommandTable& commands = frame.commands();
  commands.Add(cmd::kOptions, kRouteFrame, [&frame] { RunOptionsSheet(frame, false); });
  commands.Add(cmd::kPreviewSetup, kRouteFrame, [&frame] { RunOptionsSheet(frame, true); });
  commands.Add(cmd::kCheckForUpdates, kRouteFrame, [] { StartUpdateCheck(GetProductInfo(), false); });
  commands.Add(cmd::kUpdateSettings, kRouteFrame, [&frame] { ShowUpdateSettings(Profile::Get(), &frame); });
  commands.Add(cmd::kAbout, kRouteApp, [&frame] {
    CAboutDlg dialog(&frame);
    dialog.exec();
  });
}

}  // namespace ob
