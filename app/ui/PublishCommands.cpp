/*
 * Connects the publishing command ids to their dialogs on the open document. Each handler first
 * makes sure the document has a model and a menu, then builds a fresh modal dialog on that menu
 * and destroys it when it closes. Registration also installs the two prompts used by copy runs.
 */
#include "app/ui/PublishCommands.h"

#include "app/COrbaluneDoc.h"
#include "app/CommandTable.h"
#include "model/MenuPagelet.h"
#include "site/ui/CDialogPublish.h"
#include "site/ui/CDialogPublishJS.h"
#include "site/ui/CDialogPublishRecource.h"
#include "site/ui/CDialogPublishViewCode.h"
#include "site/ui/CDlgCopyExist.h"
#include "site/ui/CDlgCopySupportFiles.h"

#include <QWidget>

namespace ob {
namespace {

// Each dialog is made for its command and shown only when it did not refuse to open.
template <typename Dialog>
void RunPublishingDialog(QWidget* frame, COrbaluneDoc& document) {
  // The menu is checked again after EnsureModel because the dialog takes it by reference.
  if (!document.EnsureModel() || !document.menu()) return;
  Dialog dialog(*document.menu(), frame);
  if (dialog.okFlag()) dialog.exec();
}

}  // namespace

void AddPublishCommands(CommandTable& commands, QWidget* frame, COrbaluneDoc& document) {
  InstallCopyExistQuestion(frame);
  InstallCopySupportFilesDialog(frame);
  // Handlers hold the frame pointer and a reference to the document, so both must outlive the
  // command table's use of them.
  commands.Add(cmd::kPublish, kRouteDocument, [frame, &document] { RunPublishingDialog<CDialogPublish>(frame, document); });
  commands.Add(cmd::kPublishJs, kRouteDocument,
               [frame, &document] { RunPublishingDialog<CDialogPublishJS>(frame, document); });
  commands.Add(cmd::kViewCopyCode, kRouteDocument,
               [frame, &document] { RunPublishingDialog<CDialogPublishViewCode>(frame, document); });
  commands.Add(cmd::kViewCopyResource, kRouteDocument, [frame, &document] {
    if (!document.EnsureModel() || !document.menu()) return;
    CDialogPublishRecource dialog(*document.menu(), frame);
    dialog.exec();
  });
}

}  // namespace ob
