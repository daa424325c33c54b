/*
 * Lists the menu's resource files and copies its scripts and images, each kind to a folder of its
 * own. OnBoxClicked lets a box stay checked only with a valid folder name and keeps the OK button
 * in step with the boxes. OnOk prepares the folders, drops a kind whose folder fails and copies
 * the rest in one run.
 */
#include "site/ui/CDialogPublishRecource.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/WindowPlacementUi.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "resources/OrbaluneStringIds.h"
#include "site/PublishFolders.h"
#include "site/ResourceCopyRun.h"
#include "site/ui/CDialogResourceView.h"
#include "site/ui/PublishDialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ob {

CDialogPublishRecource::CDialogPublishRecource(MenuPagelet& menu, QWidget* parent) : QDialog(parent), menu_(menu) {
  setObjectName("viewResources");
  setWindowTitle(tr("View/Copy Resource Files"));
  setSizeGripEnabled(true);
  list_ = new QTreeWidget;
  list_->setObjectName("resourceList");
  FillResourceList(list_, menu, 100, 300);
  copyScripts_ = new QCheckBox(tr("Copy JavaScript files to:"));
  copyScripts_->setObjectName("copyScripts");
  js_ = new FolderRow("jsFolder", {}, "Publish\\JS_PATH");
  copyImages_ = new QCheckBox(tr("Copy image files to:"));
  copyImages_->setObjectName("copyImages");
  image_ = new FolderRow("imageFolder", {}, "Publish\\IMAGE_PATH");
  okButton_ = new QPushButton(tr("OK"));
  okButton_->setObjectName("ok");
  auto* cancel = new QPushButton(tr("Cancel"));
  cancel->setObjectName("cancel");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(okButton_);
  bottom->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(copyScripts_);
  layout->addWidget(js_);
  layout->addWidget(copyImages_);
  layout->addWidget(image_);
  layout->addLayout(bottom);

  // With a site root set, both folders are derived from it and both kinds start checked. Otherwise
  // the rows start without a folder and OK is disabled.
  if (GlobalSettings* g = menu.GetGlobalSettings(); g && !g->site_root.Value().empty()) {
    js_->SetFolder(FolderBelowRoot(g->site_root.Value(), g->script_path.Value()));
    image_->SetFolder(FolderBelowRoot(g->site_root.Value(), g->image_path.Value()));
    copyScripts_->setChecked(true);
    copyImages_->setChecked(true);
  }
  // Set directly, because setChecked above does not send the clicked signal that OnBoxClicked
  // waits for.
  okButton_->setEnabled(copyScripts_->isChecked() || copyImages_->isChecked());

  connect(copyScripts_, &QCheckBox::clicked, this, [this] { OnBoxClicked(copyScripts_, js_); });
  connect(copyImages_, &QCheckBox::clicked, this, [this] { OnBoxClicked(copyImages_, image_); });
  connect(okButton_, &QPushButton::clicked, this, &CDialogPublishRecource::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  InstallHelpPage(this, "publish/resource.htm");
  resize(520, 480);
  RestoreWindowPlacement(nullptr, this, "PUBLISHRESOURCE");
}

void CDialogPublishRecource::OnBoxClicked(QCheckBox* box, FolderRow* row) {
  if (box->isChecked() && row->text().empty()) {
    row->Browse();
    if (row->text().empty()) {
      // The box was unchecked before this click, so the OK button already matches the other box
      // and needs no change.
      box->setChecked(false);
      return;
    }
  }
  // The separator is added only for the check; the row keeps its text as it is.
  if (box->isChecked() && !IsValidFolderPath(WithOneTrailingSeparator(row->text()))) {
    box->setChecked(false);
    MessageBoxResource(MB_OK | MB_ICONERROR, ids::kInvalidDirectoryName, row->text());
  }
  // OK goes off only when both boxes are unchecked: clearing the images box while scripts is still
  // checked leaves it enabled.
  QCheckBox* other = box == copyScripts_ ? copyImages_ : copyScripts_;
  if (box->isChecked()) okButton_->setEnabled(true);
  else if (!other->isChecked()) okButton_->setEnabled(false);
}

void CDialogPublishRecource::OnOk() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CopyRunTargets targets;
  targets.scriptFolder = js_->text();
  targets.imageFolder = image_->text();
  // A folder that fails its check unchecks its box; the other kind is still copied.
  targets.copyImages = copyImages_->isChecked() && PrepareCopyFolder(targets.imageFolder);
  if (copyImages_->isChecked() && !targets.copyImages) copyImages_->setChecked(false);
  targets.copyScripts = copyScripts_->isChecked() && PrepareCopyFolder(targets.scriptFolder);
  if (copyScripts_->isChecked() && !targets.copyScripts) copyScripts_->setChecked(false);
  QApplication::restoreOverrideCursor();
  // If no kind is left, the dialog stays open so that the user can correct the folders.
  if (!targets.copyImages && !targets.copyScripts) return;
  // The rows get the prepared folders before accept(), since done() then saves their histories.
  if (targets.copyScripts) js_->SetFolder(targets.scriptFolder);
  if (targets.copyImages) image_->SetFolder(targets.imageFolder);
  const CopyRunEnd end = CopyMenuResources(menu_, targets);
  ReportCopyRunEnd(end, false);
  accept();
}

// Needs no test as to whether the widgets exist, because the constructor always creates them.
// Cancel comes through here too and saves the same things.
void CDialogPublishRecource::done(int result) {
  js_->SaveHistory();
  image_->SaveHistory();
  SaveWindowPlacement(this, "PUBLISHRESOURCE");
  QDialog::done(result);
}

}  // namespace ob
