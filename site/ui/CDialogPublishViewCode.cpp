/*
 * Shows the code a user pastes into a page by hand and can copy the menu's files alongside it. The
 * constructor takes the three paths from the global settings, checks the site root and derives a
 * folder mode from them, and this mode later decides which folder rows are updated. If the root
 * check fails it stops before any widget is made, so okFlag() has to be tested before the dialog
 * is run. OK only serves the file copy; the text itself leaves through the two Copy All buttons.
 */
#include "site/ui/CDialogPublishViewCode.h"

#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowPlacementUi.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "script/IncludeHeader.h"
#include "script/ScriptGenerator.h"
#include "site/ResourceCopyRun.h"
#include "site/ui/CDialogResourceView.h"
#include "site/ui/PublishDialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob {

CDialogPublishViewCode::CDialogPublishViewCode(MenuPagelet& menu, QWidget* parent) : QDialog(parent), menu_(menu) {
  setObjectName("viewCode");
  setWindowTitle(tr("View/Copy Code"));
  setSizeGripEnabled(true);
  // Without global settings the three paths stay empty, and the empty root still goes through the
  // check below.
  GlobalSettings* g = menu.GetGlobalSettings();
  if (g) {
    siteRoot_ = g->site_root.Value();
    jsWeb_ = g->script_path.Value();
    imageWeb_ = g->image_path.Value();
  }
  ok_ = CheckSiteRootBeforeOpening(siteRoot_);
  // From here on the widget pointers would still be null, which is why done() tests ok_ before it
  // touches resources_.
  if (!ok_) return;
  mode_ = ChooseFolderMode(siteRoot_, jsWeb_, imageWeb_);
  headBox_ = MakeCodeBox("headCode", ScriptIncludeHeader(menu, kPublishedPage));
  bodyBox_ = MakeCodeBox("bodyCode", WrapScript(menu, kPublishedPage));
  auto* copyHead = new QPushButton(tr("&Copy All"));
  copyHead->setObjectName("copyHead");
  auto* copyBody = new QPushButton(tr("&Copy All"));
  copyBody->setObjectName("copyBody");
  resources_ = new ResourceGroup(mode_, true, siteRoot_, jsWeb_, imageWeb_);
  okButton_ = new QPushButton(tr("OK"));
  okButton_->setObjectName("ok");
  okButton_->setEnabled(false);
  auto* cancel = new QPushButton(tr("Cancel"));
  cancel->setObjectName("cancel");

  auto* headRow = new QHBoxLayout;
  headRow->addWidget(new PlainLabel(tr("Copy and paste this code within <HEAD> tag of your web page")), 1);
  headRow->addWidget(copyHead);
  auto* bodyRow = new QHBoxLayout;
  bodyRow->addWidget(new PlainLabel(tr("Copy and paste this code within <BODY> tag of your web page")), 1);
  bodyRow->addWidget(copyBody);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(okButton_);
  bottom->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(headRow);
  layout->addWidget(headBox_, 1);
  layout->addLayout(bodyRow);
  layout->addWidget(bodyBox_, 2);
  layout->addWidget(resources_);
  layout->addLayout(bottom);

  connect(copyHead, &QPushButton::clicked, this, [this] { CopyAllToClipboard(headBox_); });
  connect(copyBody, &QPushButton::clicked, this, [this] { CopyAllToClipboard(bodyBox_); });
  // The clicked signal comes from the user's click and not from setChecked(), so unticking the box
  // here does not run this handler again. The early return leaves OK disabled, as it was before
  // the refused tick.
  connect(resources_->copyBox(), &QCheckBox::clicked, this, [this](bool checked) {
    if (checked && !resources_->CheckTypedFolders()) {
      resources_->copyBox()->setChecked(false);
      return;
    }
    okButton_->setEnabled(checked);
  });
  connect(resources_->listButton(), &QPushButton::clicked, this, [this] { CDialogResourceView(menu_, this).exec(); });
  connect(okButton_, &QPushButton::clicked, this, &CDialogPublishViewCode::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  InstallHelpPage(this, "publish/code.htm");
  resize(680, 600);
  RestoreWindowPlacement(nullptr, this, "PUBLISHVIEWCODE");
}

void CDialogPublishViewCode::OnOk() {
  if (!resources_->copyBox()->isChecked()) return;
  std::string js, image;
  // Returning without accept() keeps the dialog open, so the user can correct the folders and
  // press OK again.
  if (!resources_->TargetFolders({}, js, image)) return;
  bool completed = true;
  // Two outcomes are kept apart: a false return ends here with the dialog still open, while
  // completed only selects which end is reported below.
  if (!PrepareAndCopy(menu_, js, image, &completed)) return;
  // The rows are set before accept(), because accept() leads to done(), which saves the histories.
  // In ResourceFolder mode there is one row, filled from js alone.
  if (mode_ == FolderMode::WebPaths) {
    resources_->jsRow()->SetFolder(WithOneTrailingSeparator(js));
    resources_->imageRow()->SetFolder(WithOneTrailingSeparator(image));
  } else if (mode_ == FolderMode::ResourceFolder) {
    resources_->resourceRow()->SetFolder(WithOneTrailingSeparator(js));
  }
  ReportCopyRunEnd(completed ? CopyRunEnd::Completed : CopyRunEnd::Aborted, false);
  accept();
}

void CDialogPublishViewCode::done(int result) {
  if (ok_) {
    resources_->SaveHistories();
    SaveWindowPlacement(this, "PUBLISHVIEWCODE");
  }
  QDialog::done(result);
}

}  // namespace ob
