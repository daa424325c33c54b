/*
 * Asks for confirmation before settings are cleared, and can remember that the user no longer
 * wants to be asked. Confirm() is the entry for settings pages: it looks up the stored choice for
 * the mode and builds the dialog only if that choice does not already answer. The mode selects
 * both the message and the profile section, so the two modes are remembered separately.
 */
#include "site/ui/CDialogSiteRootNull.h"

#include "controls/ui/PlainLabel.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ob {

CDialogSiteRootNull::CDialogSiteRootNull(QWidget* parent) : QDialog(parent) {
  setObjectName("siteRootNull");
  setWindowTitle(tr("Orbalune"));
  auto* icon = new PlainLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  text_ = new PlainLabel(tr("The current settings in \"Global > Resource Folder\" will be removed. Do you wish to continue?"));
  text_->setObjectName("text");
  text_->setWordWrap(true);
  text_->setMinimumWidth(300);
  check_ = new QCheckBox(tr("&Do not show this dialog again."));
  check_->setObjectName("doNotShow");
  auto* yes = new QPushButton(tr("&Yes"));
  yes->setObjectName("yes");
  yes->setDefault(true);
  auto* no = new QPushButton(tr("&No"));
  no->setObjectName("no");
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(text_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(check_);
  buttons->addStretch();
  buttons->addWidget(yes);
  buttons->addWidget(no);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  connect(yes, &QPushButton::clicked, this, &CDialogSiteRootNull::OnYes);
  connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

const char* CDialogSiteRootNull::ProfileSection(int mode) {
  if (mode == 0) return "Windows\\ResFolder_Advanced";
  if (mode == 1) return "Windows\\Surround_Advanced";
  // An empty section means that nothing is remembered: Confirm() then skips the lookup and OnYes()
  // skips the write, so such a mode asks each time.
  return "";
}

bool CDialogSiteRootNull::Confirm(QWidget* parent, int mode) {
  const std::string section = ProfileSection(mode);
  // Only a stored 1 skips the question. A missing entry reads as 0 and the dialog is shown.
  if (!section.empty() && GetProfileInt(section, "No Show Notice", 0) == 1) return true;
  CDialogSiteRootNull dialog(parent);
  dialog.SetMode(mode);
  return dialog.exec() == 1;
}

int CDialogSiteRootNull::exec() {
  // The text is chosen here and not in the constructor because the mode is set in between.
  // SetMode() must therefore come before exec().
  if (mode_ == 1) text_->setText(QString::fromStdString(LoadString(ids::kClearSurroundSettingsAsk)));
  return QDialog::exec();
}

void CDialogSiteRootNull::OnYes() {
  doNotShow_ = check_->isChecked() ? 1 : 0;
  const std::string section = ProfileSection(mode_);
  // The choice is written only on Yes, and an unticked box stores 0. Answering No leaves the
  // profile as it was, even with the box ticked.
  if (!section.empty()) WriteProfileInt(section, "No Show Notice", doNotShow_);
  done(1);
}

}  // namespace ob
