/*
 * Collects the start file and the site's root folder, the two paths the scan depends on. Browsing
 * for a start file also proposes its folder as the root, until rootChosen_ records that the user
 * chose one. Both paths stay in the edit fields until validatePage has checked them and copied
 * them to the sheet's parameters.
 */
#include "site/ui/CNGBeginPathStep.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/PlainLabel.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "site/NGWizardSettings.h"
#include "site/ui/CNGSheet.h"
#include "site/ui/SiteFileDialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace ob {

CNGBeginPathStep::CNGBeginPathStep(CNGSheet* sheet) : sheet_(sheet) {
  setTitle(QString::fromStdString(LoadString(1013)));
  start_ = new QLineEdit;
  start_->setObjectName("startFile");
  root_ = new QLineEdit;
  root_->setObjectName("siteRoot");
  auto* browseStart = new QPushButton(tr("..."));
  browseStart->setObjectName("browseStart");
  auto* browseRoot = new QPushButton(tr("..."));
  browseRoot->setObjectName("browseRoot");
  auto* grid = new QGridLayout(this);
  grid->addWidget(new PlainLabel(tr("Start file (the page whose links become the top-level items):")), 0, 0, 1, 2);
  grid->addWidget(start_, 1, 0);
  grid->addWidget(browseStart, 1, 1);
  grid->addWidget(new PlainLabel(tr("Root folder of the site (links are made relative to it):")), 2, 0, 1, 2);
  grid->addWidget(root_, 3, 0);
  grid->addWidget(browseRoot, 3, 1);
  grid->setRowStretch(4, 1);
  // Only the user's own typing counts as choosing a root; the page's own fill does not.
  connect(root_, &QLineEdit::textEdited, this, [this] { rootChosen_ = true; });
  connect(browseStart, &QPushButton::clicked, this, [this] {
    const QString path = ChooseOpenFile(this, title(), LoadString(1018), start_->text());
    // An empty path means the dialog was cancelled, and both fields stay as they are.
    if (!path.isEmpty()) StartFileChosen(path);
  });
  connect(browseRoot, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, title(), root_->text());
    if (!folder.isEmpty()) RootFolderChosen(folder);
  });
  // A new run starts from fresh parameters; the later pages load their stored options.
  NGWizardSettings::ResetParameters(sheet_->parameters());
}

// setText does not emit textEdited, so this fill leaves rootChosen_ unchanged.
void CNGBeginPathStep::initializePage() {
  start_->setText(QString::fromStdString(sheet_->parameters().StartFile));
  root_->setText(QString::fromStdString(sheet_->parameters().SiteRoot));
}

// For /home/site/index.html the proposed root is /home/site/, with the slash added here. A path
// typed into the start field does not come this way and leaves the root alone.
void CNGBeginPathStep::StartFileChosen(const QString& path) {
  start_->setText(path);
  if (!rootChosen_) root_->setText(QString::fromStdString(GetPathFolderNoSlash(path.toStdString())) + "/");
}

void CNGBeginPathStep::RootFolderChosen(const QString& folder) {
  // The flag has to be set by hand because setText emits no textEdited. It is never cleared again,
  // so a start file picked later keeps this folder.
  rootChosen_ = true;
  root_->setText(folder);
}

bool CNGBeginPathStep::validatePage() {
  const std::string start = start_->text().toStdString();
  const std::string root = root_->text().toStdString();
  // With an error code the file system checks return false instead of throwing, so a missing or
  // unreadable path ends in the message box.
  std::error_code ec;
  // The scan needs a page to read: a folder is no start file.
  if (start.empty() || !std::filesystem::is_regular_file(start, ec)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 1010);
    return false;
  }
  if (root.empty() || !std::filesystem::is_directory(root, ec)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 1011);
    return false;
  }
  // Both paths are stored together, only after both checks have passed; a refused page leaves the
  // parameters as they were.
  sheet_->parameters().StartFile = start;
  sheet_->parameters().SiteRoot = root;
  return true;
}

}  // namespace ob
