/*
 * Shows the cautions about older menu files with a box for not showing them again. The box starts
 * from the document's flag, and accept() writes it back to both the document and the profile. The
 * dialog holds a reference to the document, which must therefore outlive it.
 */
#include "app/ui/CDlgOldVersionMsg.h"

#include "app/COrbaluneDoc.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"
#include "platform/Profile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace ob {

CDlgOldVersionMsg::CDlgOldVersionMsg(COrbaluneDoc& document, QWidget* parent) : QDialog(parent), document_(document) {
  setObjectName("oldVersionNotice");
  SetWindowHelpId(this, 4178);
  setWindowTitle(tr("Cautions"));
  auto* layout = new QVBoxLayout(this);
  // Adds one wrapped paragraph; the minimum width keeps the long texts from being wrapped into a
  // narrow column.
  auto add = [&](const QString& text) {
    auto* label = new PlainLabel(text, this);
    label->setWordWrap(true);
    label->setMinimumWidth(420);
    layout->addWidget(label);
  };
  add(tr("You're trying to open a *.pgt file created by an earlier version. To avoid problems, please read the "
         "following instruction carefully:"));
  add(tr("1. The cross-frame wizard has been removed in this version. To create cross-frame menus, please use "
         "Global Settings > Cross-Frame in the Task panel instead."));
  add(tr("2. Check the Script Path settings in Global Settings > Resource Folder > Web Path because qvm31.js has "
         "been divided into multiple *.js files to improve the loading speed of the menu."));
  add(tr("3. If you have written condition code which used the internal functions/variables of the old qvm31.js "
         "file, please modify them or else the condition code may not work properly."));
  box_ = new QCheckBox(tr("&Do not show this dialog again."), this);
  box_->setChecked(document_.noShowNotice != 0);
  layout->addWidget(box_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgOldVersionMsg::accept);
  layout->addWidget(buttons);
}

// Reached through OK only. Closing the dialog by Escape goes through reject() and leaves flag and
// profile as they were. An unchecked box is stored too, as 0.
void CDlgOldVersionMsg::accept() {
  document_.noShowNotice = box_->isChecked() ? 1 : 0;
  WriteProfileInt("Windows\\Open file", "No Show Notice", document_.noShowNotice);
  QDialog::accept();
}

}  // namespace ob
