/*
 * Saves the menu's generated script to a file the user names and shows the head and body code for
 * loading it. The script and the head code are generated once in the constructor, while
 * BuildBodyCode makes the body code anew whenever the file or the attach box changes. OnOk checks
 * the path, prepares the copy folders, writes the script, copies the files if asked and stores the
 * choices in the menu's settings. jsFile_ is the last accepted path, and ChooseFile empties it
 * when the text is no valid one.
 */
#include "site/ui/CDialogPublishJS.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/WindowPlacementUi.h"
#include "model/GlobalSettings.h"
#include "model/MenuModel.h"
#include "model/MenuPagelet.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "script/IncludeHeader.h"
#include "script/ScriptGenerator.h"
#include "site/PublishJsInclude.h"
#include "site/ResourceCopyRun.h"
#include "site/SiteFiles.h"
#include "site/ui/CDialogResourceView.h"
#include "site/ui/PublishDialogParts.h"
#include "site/ui/SiteFileDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob {

namespace {

constexpr const char* kScriptFilter =
    "JavaScript Files (*.js)|*.js|PHP Files (*.php)|*.php|ASP Files (*.asp)|*.asp|All Files (*.*)|*.*||";

}  // namespace

// Without global settings, or when the site root check fails, ok_ is false and no widget exists.
// The caller has to ask okFlag() before using the dialog.
CDialogPublishJS::CDialogPublishJS(MenuPagelet& menu, QWidget* parent) : QDialog(parent), menu_(menu) {
  setObjectName("publishJs");
  setWindowTitle(tr("Publish JS"));
  setSizeGripEnabled(true);
  GlobalSettings* g = menu.GetGlobalSettings();
  if (!g) {
    ok_ = false;
    return;
  }
  siteRoot_ = g->site_root.Value();
  ok_ = CheckSiteRootBeforeOpening(siteRoot_);
  if (!ok_) return;
  head_ = ScriptIncludeHeader(menu, kPublishedPage);
  script_ = GenerateScript(menu, kPublishedPage);
  advanced_ = g->advanced.Get();
  jsWeb_ = g->script_path.Value();
  imageWeb_ = g->image_path.Value();
  mode_ = ChooseFolderMode(siteRoot_, jsWeb_, imageWeb_);

  fileCombo_ = new CHistoryComboBox2;
  fileCombo_->setObjectName("fileCombo");
  fileCombo_->setEditable(true);
  fileCombo_->setInsertPolicy(QComboBox::NoInsert);
  fileCombo_->SetHistorySection("Publish\\JS_Files", 16);
  fileCombo_->LoadHistory();
  fileCombo_->setCurrentText({});
  auto* browse = new QPushButton(tr("B&rowse"));
  browse->setObjectName("fileBrowse");
  browse->setToolTip(tr("Browse"));
  encoding_ = new QComboBox;
  encoding_->setObjectName("encoding");
  // The position of an entry is what counts: the index is stored in fast_js_type and passed to
  // WriteScriptFile. Reordering the string would change the meaning of saved settings.
  for (const QString& entry : Q(LoadString(ids::kDefaultCharsets)).split(';', Qt::SkipEmptyParts)) encoding_->addItem(entry);
  auto* fileRow = new QGridLayout;
  fileRow->addWidget(new QLabel(tr("Save as *.js to:")), 0, 0);
  fileRow->addWidget(fileCombo_, 0, 1);
  fileRow->addWidget(browse, 0, 2);
  fileRow->addWidget(new QLabel(tr("Encoding:")), 1, 0);
  fileRow->addWidget(encoding_, 1, 1);

  headBox_ = MakeCodeBox("headCode", head_);
  auto* copyHead = new QPushButton(tr("&Copy All"));
  copyHead->setObjectName("copyHead");
  attach_ = new QCheckBox(tr("&Attach site root setting to JS file path"));
  attach_->setObjectName("attachFolder");
  attach_->setChecked(true);
  warning_ = new QLabel;
  warning_->setObjectName("warning");
  warning_->setWordWrap(true);
  warning_->setStyleSheet("color: #b00000");
  warning_->hide();
  bodyBox_ = MakeCodeBox("bodyCode", {});
  auto* copyBody = new QPushButton(tr("Co&py All"));
  copyBody->setObjectName("copyBody");

  resources_ = new ResourceGroup(mode_, true, siteRoot_, jsWeb_, imageWeb_);
  resources_->copyBox()->setChecked(false);
  // ResourceFolder mode always replaces the caption, WebPaths mode only with the advanced setting.
  // BuildBodyCode may replace it again.
  if (mode_ == FolderMode::WebPaths && advanced_) attach_->setText(Q(LoadString(ids::kApplyJavaScriptPath)));
  if (mode_ == FolderMode::ResourceFolder)
    attach_->setText(Q(LoadString(advanced_ ? ids::kApplyJavaScriptPath : ids::kAddFileDirectory)));

  okButton_ = new QPushButton(tr("&OK"));
  okButton_->setObjectName("ok");
  auto* cancel = new QPushButton(tr("&Cancel"));
  cancel->setObjectName("cancel");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(okButton_);
  bottom->addWidget(cancel);

  auto* headRow = new QHBoxLayout;
  headRow->addWidget(new QLabel(tr("Copy and paste this code within <HEAD> tag of your web page")), 1);
  headRow->addWidget(copyHead);
  auto* bodyRow = new QHBoxLayout;
  bodyRow->addWidget(new QLabel(tr("Copy and paste this code within <BODY> tag of your web page")), 1);
  bodyRow->addWidget(copyBody);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fileRow);
  layout->addLayout(headRow);
  layout->addWidget(headBox_, 1);
  layout->addWidget(attach_);
  layout->addWidget(warning_);
  layout->addLayout(bodyRow);
  layout->addWidget(bodyBox_, 2);
  layout->addWidget(resources_);
  layout->addLayout(bottom);

  // The file remembered by the last run; shown even when it is no valid path, used only when it is.
  const std::string stored = g->fast_js_path.GetPath();
  if (!stored.empty()) {
    fileCombo_->setCurrentText(Q(stored));
    fileCombo_->AddCurrentText(false);
    if (IsValidFilePath(stored)) jsFile_ = stored;
  }
  // Brings a stored index into the list's range: with three entries, 7 becomes 2 and -1 becomes 0.
  // The list must have at least one entry, or the upper bound would lie below the lower.
  encoding_->setCurrentIndex(std::clamp(g->fast_js_type.Get(), 0, encoding_->count() - 1));

  connect(browse, &QPushButton::clicked, this, [this] {
    const SaveChoice choice =
        ChooseSaveFile(this, tr("Save As"), kScriptFilter, "js", fileCombo_->currentText(), encoding_->currentIndex());
    if (choice.path.isEmpty()) return;
    // Any answer but 1 selects the first encoding.
    encoding_->setCurrentIndex(choice.encoding == 1 ? 1 : 0);
    ChooseFile(S(choice.path), true);
  });
  connect(fileCombo_, &CHistoryComboBox2::enterPressed, this, [this] { ChooseFile(S(fileCombo_->currentText().trimmed()), false); });
  connect(fileCombo_, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChooseFile(S(fileCombo_->itemText(i)), false); });
  connect(attach_, &QCheckBox::clicked, this, &CDialogPublishJS::BuildBodyCode);
  connect(copyHead, &QPushButton::clicked, this, [this] { CopyAllToClipboard(headBox_); });
  connect(copyBody, &QPushButton::clicked, this, [this] { CopyAllToClipboard(bodyBox_); });
  // The clicked signal comes from the user and not from setChecked, so taking the check back here
  // does not run this handler again.
  connect(resources_->copyBox(), &QCheckBox::clicked, this, [this](bool checked) {
    if (checked && !resources_->CheckTypedFolders()) resources_->copyBox()->setChecked(false);
  });
  connect(resources_->listButton(), &QPushButton::clicked, this, [this] { CDialogResourceView(menu_, this).exec(); });
  connect(okButton_, &QPushButton::clicked, this, &CDialogPublishJS::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  InstallHelpPage(this, "publish/publishjs.htm");

  resize(700, 640);
  RestoreWindowPlacement(nullptr, this, "PUBLISHJS");
  // Comes last because it reads the attach box and jsFile_ and fills the warning and the body box,
  // which must all be set up by then.
  BuildBodyCode();
}

// An invalid path stays visible in the combo but empties jsFile_, so the body code is built
// without a file. Only the Browse button asks to remember the path here; a typed one enters the
// history once OnOk has written the file.
void CDialogPublishJS::ChooseFile(const std::string& path, bool remember) {
  fileCombo_->setCurrentText(Q(path));
  jsFile_ = IsValidFilePath(path) ? path : std::string();
  if (remember && !jsFile_.empty()) fileCombo_->AddCurrentText(false);
  BuildBodyCode();
}

// Gathers the dialog's state for BuildJsInclude and shows its answer. The site root is passed on
// only in SiteRoot mode; in the other modes it is left empty.
void CDialogPublishJS::BuildBodyCode() {
  JsIncludeInput in;
  in.jsFile = jsFile_;
  in.attachFolder = attach_->isChecked();
  in.siteRoot = mode_ == FolderMode::SiteRoot ? siteRoot_ : std::string();
  in.advanced = advanced_;
  in.jsWebPath = jsWeb_;
  const JsInclude out = BuildJsInclude(in);
  // A caption id of zero means that the present caption stays.
  if (out.checkCaption) attach_->setText(Q(LoadString(out.checkCaption)));
  warning_->setText(Q(out.warning));
  warning_->setVisible(!out.warning.empty());
  // Without an include line the box is emptied; otherwise the credit line goes above it.
  bodyBox_->setPlainText(out.include.empty() ? QString() : Q(LoadString(ids::kHiddenCreditLink) + "\r\n" + out.include));
}

void CDialogPublishJS::OnOk() {
  // Read from the combo and not from jsFile_, because the user may have typed a path without
  // pressing Enter.
  const std::string typed = S(fileCombo_->currentText().trimmed());
  if (typed.empty()) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kEnterFileName);
    fileCombo_->setFocus();
    return;
  }
  if (!IsValidFilePath(typed)) {
    // Only a drive path's name has characters it may not hold.
    if (IsDrivePath(typed)) MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kInvalidNameChars);
    else MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kNotAFilePath, typed);
    return;
  }
  jsFile_ = typed;
  // The folders are made ready before the file is written, so that a folder that is not there (and
  // is not to be made) leaves everything as it was.
  std::string js, image;
  const bool copy = resources_->copyBox()->isChecked();
  // TargetFolders fills both strings before PrepareCopyFolders uses them, so the order of the two
  // calls matters. Without copying neither runs and the strings stay empty.
  if (copy && (!resources_->TargetFolders({}, js, image) || !PrepareCopyFolders(js, image))) return;
  // Used below without a null check, because the constructor refuses a menu that has no global
  // settings.
  GlobalSettings* g = menu_.GetGlobalSettings();
  bool write = true;
  // Answering No keeps the existing file but does not cancel: the stored file, encoding and enable
  // settings stay as they are, while the copying below still runs and the dialog closes.
  if (FileExists(typed)) write = MessageBoxResource(MB_YESNO | MB_ICONQUESTION, ids::kOverwriteFile, typed) != IDNO;
  if (write) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int index = encoding_->currentIndex();
    std::string error;
    const bool written = WriteScriptFile(typed, index, script_, &error);
    // The normal cursor comes back before the message box for a failed write can appear. On
    // failure the dialog stays open and no setting has been changed.
    QApplication::restoreOverrideCursor();
    if (!written) {
      MessageBoxResource(MB_OK | MB_ICONERROR, ids::kWriteFailed, typed, error);
      return;
    }
    fileCombo_->AddCurrentText(false);
    g->fast_js_path.SetPath(typed);
    g->fast_js_type.Set(index);
    g->fast_js_enable.Set(true);
    menu_.model().NotifyChanged(MenuChange::kSettingsChanged, nullptr);
  }
  CopyRunEnd end = CopyRunEnd::Completed;
  if (copy) {
    end = CopyIntoFolders(menu_, js, image);
    js = WithOneTrailingSeparator(js);
    image = WithOneTrailingSeparator(image);
    // The rows receive the folders as used, with their trailing separator, before accept() leads
    // to done(), which saves the histories. SiteRoot mode has no row to update here.
    if (mode_ == FolderMode::WebPaths) {
      resources_->jsRow()->SetFolder(js);
      resources_->imageRow()->SetFolder(image);
    } else if (mode_ == FolderMode::ResourceFolder) {
      resources_->resourceRow()->SetFolder(js);
    }
  }
  // These are the folders used for copying, or empty strings when no copying was asked for. They
  // are stored even if the user kept the existing script file, hence the second notification.
  g->fast_js_script_path.SetPath(js);
  g->fast_js_img_path.SetPath(image);
  menu_.model().NotifyChanged(MenuChange::kSettingsChanged, nullptr);
  ReportCopyRunEnd(end, false);
  accept();
}

// Runs for Cancel as well as OK, so the histories and the window's place are kept either way. The
// test of ok_ guards against widgets that were never created.
void CDialogPublishJS::done(int result) {
  if (ok_) {
    fileCombo_->SaveHistory();
    resources_->SaveHistories();
    SaveWindowPlacement(this, "PUBLISHJS");
  }
  QDialog::done(result);
}

}  // namespace ob
