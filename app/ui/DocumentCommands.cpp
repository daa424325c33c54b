/*
 * Registers the document's import, new vertical menu, report and Fast Publish commands as lambdas
 * in the command table. The lambdas hold the frame pointer and a reference to the document, so
 * both must outlive the table's use of them. Commands that replace the menu first pass a shared
 * check that may ask to save.
 */
#include "app/ui/DocumentCommands.h"

#include "app/COrbaluneDoc.h"
#include "app/CommandTable.h"
#include "app/FastPublishJs.h"
#include "app/Options.h"
#include "app/ui/CDlgReport.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/FileDialogs.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"

namespace ob {

void AddDocumentCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document,
                         std::function<bool()> saveModified) {
  // The mode is read once, at registration, and the check below keeps that value.
  const bool standalone = document.mode() != 2;
  // The automation client's menu is the one being edited: nothing to save before it is replaced.
  auto mayReplace = [standalone, saveModified] { return !standalone || !saveModified || saveModified(); };

  commands.Add(cmd::kImportArbor, kRouteDocument, [frame, &document, mayReplace] {
    FileDialogRequest request;
    request.save = false;
    request.filter = kArborFilter;
    const std::string path = AskFile(frame, request).path;
    // The file is chosen first, so cancelling the file dialog brings no save prompt.
    if (path.empty() || !mayReplace()) return;
    // An imported file never shows the notice about files of older versions.
    const int notice = document.noShowNotice;
    document.noShowNotice = 1;
    document.OnOpenDocument(path);
    // The user's own setting comes back once the file has been opened.
    document.noShowNotice = notice;
  });

  commands.Add(cmd::kNewVertical, kRouteDocument, [&document, mayReplace] {
    if (mayReplace()) document.NewMenu(false);
  });

  commands.Add(cmd::kReport, kRouteDocument, [frame, &document] {
    document.EnsureModel();
    CDlgReport dialog(document.menu(), frame);
    dialog.exec();
  });

  commands.Add(cmd::kFastPublishJs, kRouteDocument,
               [&document] {
                 if (!document.EnsureModel()) return;
                 // Text still being typed into a label is ended first, so that the published menu
                 // includes it.
                 document.views().EndLabelEdit(true);
                 FastPublishJs(*document.menu(), GetOptionsGeneral().noShowFastTip != 0);
               },
               [&document](CommandState& s) {
                 MenuPagelet* menu = document.menu();
                 s.enabled = menu && menu->GetGlobalSettings() && menu->GetGlobalSettings()->fast_js_enable.Get();
               });
}

}  // namespace ob
