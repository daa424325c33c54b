/*
 * Builds the widgets the publishing dialogs have in common and carries the folder choice from them
 * to the copy run. A ResourceGroup creates just the controls of its folder mode, leaves the
 * pointers of the others null, and its later methods branch on that same mode. TargetFolders turns
 * the mode and the typed text into a script and an image folder, and PrepareAndCopy prepares both
 * before copying. TargetFolders tests for empty text but not for valid paths, so CheckTypedFolders
 * has to be called for that.
 */
#include "site/ui/PublishDialogParts.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/StaticControls.h"
#include "controls/ui/WindowHelp.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "site/ResourceCopyRun.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace ob {

// An empty root passes without a question. With the error_code overload a path that can't be
// examined doesn't throw but counts as no directory, so the user is asked about it too. The root
// is cleared only after Yes; a refusal leaves it as it was.
bool CheckSiteRootBeforeOpening(std::string& siteRoot) {
  std::error_code ec;
  if (siteRoot.empty() || std::filesystem::is_directory(siteRoot, ec)) return true;
  if (MessageBoxResource(MB_YESNO | MB_ICONQUESTION, 247, siteRoot) != IDYES) return false;
  siteRoot.clear();
  return true;
}

// The box is created without a parent, so the caller has to put it into a layout or own it.
QPlainTextEdit* MakeCodeBox(const QString& objectName, const std::string& code) {
  auto* box = new QPlainTextEdit;
  box->setObjectName(objectName);
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  box->setPlainText(Q(code));
  return box;
}

void CopyAllToClipboard(QPlainTextEdit* box) {
  QString text = box->toPlainText();
  // toPlainText separates lines with a bare line feed, so no CR can be doubled here: "a\nb"
  // becomes "a\r\nb".
  text.replace("\n", "\r\n");
  QGuiApplication::clipboard()->setText(text);
  // Also drops any selection and scrolls back to the top.
  box->moveCursor(QTextCursor::Start);
}

FolderRow::FolderRow(const QString& objectName, const QString& label, const std::string& historySection, QWidget* parent,
                     const QString& browseText)
    : QWidget(parent) {
  setObjectName(objectName);
  label_ = new PlainLabel(label);
  combo_ = new CHistoryComboBox;
  combo_->setObjectName(objectName + "Combo");
  combo_->setEditable(true);
  // Enter in the edit field adds no entry by itself; folders get into the list through Remember.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->SetHistorySection(historySection, 16);
  combo_->LoadHistory();
  // Has to follow LoadHistory: the row starts empty whatever entry loading made current.
  combo_->setCurrentText({});
  label_->setBuddy(combo_);
  // A group with two rows passes its own texts, so that each button gets a different mnemonic
  // (Bro&wse, Brow&se).
  browse_ = new QPushButton(browseText.isEmpty() ? tr("B&rowse") : browseText);
  browse_->setObjectName(objectName + "Browse");
  browse_->setToolTip(tr("Browse"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(label_);
  row->addWidget(combo_, 1);
  row->addWidget(browse_);
  connect(browse_, &QPushButton::clicked, this, &FolderRow::Browse);
}

// Blanks around the typed path are dropped here, so text of blanks alone counts as empty in the
// checks of ResourceGroup.
std::string FolderRow::text() const { return S(combo_->currentText().trimmed()); }

// The text has to be set first, because Remember takes whatever the combo shows.
void FolderRow::SetFolder(const std::string& folder) {
  combo_->setCurrentText(Q(folder));
  Remember();
}

void FolderRow::Remember() { combo_->AddCurrentText(false); }
void FolderRow::SaveHistory() { combo_->SaveHistory(); }

void FolderRow::Browse() {
  std::string start = text();
  std::error_code ec;
  // A folder that isn't there, such as a half-typed one, gives the picker an empty start.
  if (!std::filesystem::is_directory(start, ec)) start.clear();
  const std::string chosen = BrowseForFolder({}, LoadString(ids::kSelectFolderTitle), start);
  // Nothing chosen: the row keeps its text and no signal goes out.
  if (chosen.empty()) return;
  SetFolder(WithOneTrailingSeparator(chosen));
  // Sent after the row is updated, so a slot that calls text() reads the new folder. Typing in the
  // combo or calling SetFolder directly doesn't send it.
  emit folderChosen();
}

QString WebPathTip(const std::string& jsWebPath, const std::string& imageWebPath) {
  std::string tip = LoadString(ids::kTipWebPaths) + LoadString(ids::kTipJavaScriptPath) + jsWebPath + "\r\n" +
                    LoadString(ids::kTipImagePath) + imageWebPath;
  // Each CR LF, whether added above or contained in a loaded string, becomes one line feed for the
  // label.
  return Q(tip).replace("\r\n", "\n");
}

ResourceGroup::ResourceGroup(FolderMode mode, bool resourceCombo, const std::string& siteRoot,
                             const std::string& jsWebPath, const std::string& imageWebPath, QWidget* parent)
    : QGroupBox(tr("Resource"), parent), mode_(mode), siteRoot_(siteRoot), jsWeb_(jsWebPath), imageWeb_(imageWebPath) {
  setObjectName("resourceGroup");
  copy_ = new QCheckBox(tr("Cop&y the resource files"));
  copy_->setObjectName("copyResources");
  list_ = new QPushButton(tr("Resource fi&les"));
  list_->setObjectName("resourceFiles");
  auto* top = new QHBoxLayout;
  top->addWidget(copy_);
  top->addStretch();
  top->addWidget(list_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  switch (mode) {
    case FolderMode::SiteRoot:
      // TargetFolders makes the same FolderBelowRoot calls on the stored copies, so the folders
      // shown here are the ones it returns.
      jsLabel_ = new PlainLabel(Q(LoadString(ids::kJavaScriptFolderLabel) + FolderBelowRoot(siteRoot, jsWebPath)));
      imageLabel_ = new PlainLabel(Q(LoadString(ids::kImageFolderLabel) + FolderBelowRoot(siteRoot, imageWebPath)));
      jsLabel_->setObjectName("jsFolderLabel");
      imageLabel_->setObjectName("imageFolderLabel");
      layout->addWidget(jsLabel_);
      layout->addWidget(imageLabel_);
      break;
    case FolderMode::WebPaths: {
      js_ = new FolderRow("jsFolder", tr("&JavaScript folder:"), "Publish\\JS_PATH", nullptr, tr("Bro&wse"));
      image_ = new FolderRow("imageFolder", tr("I&mage folder:"), "Publish\\IMAGE_PATH", nullptr, tr("Brow&se"));
      layout->addWidget(js_);
      layout->addWidget(image_);
      auto* tip = new CStaticTip(nullptr, true);
      tip->setObjectName("webPathTip");
      tip->setText(WebPathTip(jsWebPath, imageWebPath));
      // Without this the Window colour set below would not be painted behind the tip.
      tip->setAutoFillBackground(true);
      QPalette palette = tip->palette();
      palette.setColor(QPalette::Window, QColor(238, 245, 254));
      tip->setPalette(palette);
      layout->addWidget(tip);
      break;
    }
    case FolderMode::ResourceFolder:
      if (resourceCombo) {
        resource_ = new FolderRow("resourceFolder", Q(LoadString(ids::kResourceFolderLabel)), "Publish\\RESOURCE_PATH");
        layout->addWidget(resource_);
        auto* note = new PlainLabel(tr("The source files and the HTML page should be put in a same directory."));
        note->setObjectName("resourceNote");
        note->setWordWrap(true);
        layout->addWidget(note);
      } else {
        // The label gets just its caption here; the dialog reaches it through jsLabel(). With
        // resource_ left null, TargetFolders falls back to the caller's base folder.
        jsLabel_ = new PlainLabel(Q(LoadString(ids::kResourceFolderLabel)));
        jsLabel_->setObjectName("resourceFolderLabel");
        layout->addWidget(jsLabel_);
      }
      break;
  }
}

bool ResourceGroup::CheckTypedFolders() const {
  auto check = [](const std::string& folder) {
    if (folder.empty()) {
      MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kPathIsEmpty);
      return false;
    }
    // The separator is added for the test alone; the row keeps the text as typed.
    if (!IsValidFolderPath(WithOneTrailingSeparator(folder))) {
      MessageBoxResource(MB_OK | MB_ICONERROR, ids::kInvalidDirectoryName, folder);
      return false;
    }
    return true;
  };
  switch (mode_) {
    case FolderMode::WebPaths:
      // && stops at the first bad folder, so the user gets one message at a time, the script
      // folder's first.
      return check(js_->text()) && check(image_->text());
    case FolderMode::ResourceFolder:
      // Without a combo nothing was typed, so there is nothing to check.
      return !resource_ || check(resource_->text());
    case FolderMode::SiteRoot:
      break;
  }
  return true;
}

bool ResourceGroup::TargetFolders(const std::string& base, std::string& js, std::string& image, bool quiet) const {
  switch (mode_) {
    case FolderMode::SiteRoot:
      js = FolderBelowRoot(siteRoot_, jsWeb_);
      image = FolderBelowRoot(siteRoot_, imageWeb_);
      // Leaves before the empty test below, which is for the two modes that depend on typed text
      // or on base.
      return true;
    case FolderMode::WebPaths:
      js = js_->text();
      image = image_->text();
      break;
    case FolderMode::ResourceFolder:
      // Without web paths both kinds of file go into the one folder.
      js = image = resource_ ? resource_->text() : base;
      break;
  }
  // One missing folder is enough to fail. The outputs keep what was read: with js "a" and image
  // empty, the result is false and js still holds "a".
  if (js.empty() || image.empty()) {
    if (!quiet) MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kPathIsEmpty);
    return false;
  }
  return true;
}

// Saves the rows the mode created: none for SiteRoot, two for WebPaths, and for ResourceFolder one
// if it has a combo.
void ResourceGroup::SaveHistories() {
  for (FolderRow* row : {js_, image_, resource_})
    if (row) row->SaveHistory();
}

// Both texts go in by reference, so preparing may change them. When the script folder fails, the
// image folder isn't touched.
bool PrepareCopyFolders(std::string& js, std::string& image) { return PrepareCopyFolder(js) && PrepareCopyFolder(image); }

CopyRunEnd CopyIntoFolders(MenuPagelet& menu, const std::string& js, const std::string& image) {
  CopyRunTargets targets;
  targets.scriptFolder = js;
  targets.imageFolder = image;
  return CopyMenuResources(menu, targets);
}

// The folders are taken by value, so changes made while preparing reach the copy run but not the
// caller. completed must not be null; it is written only when both folders were ready, so read it
// only after a true result.
bool PrepareAndCopy(MenuPagelet& menu, std::string js, std::string image, bool* completed) {
  if (!PrepareCopyFolders(js, image)) return false;
  *completed = CopyIntoFolders(menu, js, image) == CopyRunEnd::Completed;
  return true;
}

void InstallHelpPage(QWidget* dialog, const char* page) { SetWindowHelpPage(dialog, page); }

}  // namespace ob
