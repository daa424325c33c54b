/*
 * Publishes the menu into an existing page: the user picks a page, the generated code goes in at
 * the cursor, and OK writes the page before it copies the menu's files. ChoosePage clears the old
 * state and loads the new page, OnInsertCode is the step that enables OK, and OnOk does the
 * writing. The page is held as decoded text, as the editor's text and, for some encodings, as raw
 * bytes; the editor's revision numbers tell whether these still agree. A preview is a temporary
 * file beside the page, removed when the dialog ends.
 */
#include "site/ui/CDialogPublish.h"

#include "controls/DesktopServices.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowPlacementUi.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "platform/PathUtil.h"
#include "resources/OrbaluneStringIds.h"
#include "script/IncludeHeader.h"
#include "script/ScriptGenerator.h"
#include "site/PageFile.h"
#include "site/PageInsertion.h"
#include "site/ResourceCopyRun.h"
#include "platform/StringTable.h"
#include "site/ui/CDialogFind.h"
#include "site/ui/CDialogResourceView.h"
#include "site/ui/PageTextEdit.h"
#include "site/ui/PublishDialogParts.h"
#include "site/ui/SiteFileDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace ob {

namespace {

// Captions and pattern lists alternate, separated by bars, and two bars close the list.
constexpr const char* kPageFilter =
    "HTML Files (*.htm;*.html;*.asp;*.aspx;*.pl;*.jsp;*.cfm;*.ph?)|*.htm;*.html;*.asp;*.aspx;*.pl;*.jsp;*.cfm;*.ph?|All "
    "Files (*.*)|*.*||";

// The search resumes behind each replacement, so text brought in by `to` is not searched again:
// "a" to "aa" in "aba" gives "aabaa" and stops. An empty `from` would match at every position, so
// it returns the text unchanged.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The number is padded to eight hex digits, so 255 gives "~preview000000ff.htm". That is 20
// characters and a terminator, which fits the buffer for any 32-bit value.
std::string PreviewName(std::uint32_t seconds) {
  char name[32];
  std::snprintf(name, sizeof name, "~preview%08x.htm", seconds);
  return name;
}

}  // namespace

// When the site root check fails, the constructor returns before it creates a widget, and the
// widget pointers stay null. The caller has to ask okFlag() before it shows or uses the dialog.
CDialogPublish::CDialogPublish(MenuPagelet& menu, QWidget* parent) : QDialog(parent), menu_(menu) {
  setObjectName("publish");
  setWindowTitle(tr("Publish"));
  setSizeGripEnabled(true);
  GlobalSettings* g = menu.GetGlobalSettings();
  if (g) {
    siteRoot_ = g->site_root.Value();
    jsWeb_ = g->script_path.Value();
    imageWeb_ = g->image_path.Value();
  }
  ok_ = CheckSiteRootBeforeOpening(siteRoot_);
  if (!ok_) return;
  // Both pieces are generated once and kept, because OnPreview later searches the editor's text
  // for exactly this code.
  head_ = ScriptIncludeHeader(menu, kPublishedPage);
  body_ = WrapScript(menu, kPublishedPage);
  // The mode holds for the dialog's whole life. It shapes the ResourceGroup below, and the other
  // methods touch the script and image rows only in WebPaths mode and the folder label only in
  // ResourceFolder mode.
  mode_ = ChooseFolderMode(siteRoot_, jsWeb_, imageWeb_);

  pageCombo_ = new CHistoryComboBox2;
  pageCombo_->setObjectName("pageCombo");
  pageCombo_->setEditable(true);
  pageCombo_->setInsertPolicy(QComboBox::NoInsert);
  pageCombo_->SetHistorySection("Publish\\HTML_Files", 16);
  pageCombo_->LoadHistory();
  // The history serves as a list to pick from; the box itself starts empty, as no page is loaded
  // yet.
  pageCombo_->setCurrentText({});
  auto* browse = new QPushButton(tr("B&rowse"));
  browse->setObjectName("pageBrowse");
  browse->setToolTip(tr("Browse"));
  auto* top = new QHBoxLayout;
  auto* pageLabel = new PlainLabel(tr("&HTML file:"));
  pageLabel->setBuddy(pageCombo_);
  top->addWidget(pageLabel);
  top->addWidget(pageCombo_, 1);
  top->addWidget(browse);

  editor_ = new PageTextEdit;
  insert_ = new QPushButton(tr("&Insert Code"));
  insert_->setObjectName("insertCode");
  preview_ = new QPushButton(tr("Pre&view"));
  preview_->setObjectName("preview");
  findButton_ = new QPushButton(tr("&Find"));
  findButton_->setObjectName("findButton");
  reset_ = new QPushButton(tr("R&eset"));
  reset_->setObjectName("reset");
  auto* pageButtons = new QHBoxLayout;
  pageButtons->addWidget(new PlainLabel(tr("Move the cursor to where the menu goes, then press Insert Code.")), 1);
  for (QPushButton* b : {insert_, preview_, findButton_, reset_}) pageButtons->addWidget(b);

  resources_ = new ResourceGroup(mode_, false, siteRoot_, jsWeb_, imageWeb_);
  resources_->copyBox()->setChecked(true);

  ok_button_ = new QPushButton(tr("&OK"));
  ok_button_->setObjectName("ok");
  auto* cancel = new QPushButton(tr("Ca&ncel"));
  cancel->setObjectName("cancel");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(ok_button_);
  bottom->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(editor_, 1);
  layout->addLayout(pageButtons);
  layout->addWidget(resources_);
  layout->addLayout(bottom);

  connect(browse, &QPushButton::clicked, this, [this] {
    const QString path = ChooseOpenFile(this, tr("Open"), kPageFilter, pageCombo_->currentText());
    if (!path.isEmpty()) ChoosePage(S(path), Chosen::Browsed);
  });
  connect(pageCombo_, &CHistoryComboBox2::enterPressed, this,
          [this] { ChoosePage(S(pageCombo_->currentText().trimmed()), Chosen::Typed); });
  // The activated signal comes from the user's choice and not from setCurrentText, so ChoosePage
  // can set the combo's text without being called again.
  connect(pageCombo_, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { ChoosePage(S(pageCombo_->itemText(index)), Chosen::Picked); });
  connect(insert_, &QPushButton::clicked, this, &CDialogPublish::OnInsertCode);
  connect(preview_, &QPushButton::clicked, this, &CDialogPublish::OnPreview);
  connect(findButton_, &QPushButton::clicked, this, &CDialogPublish::OnFind);
  connect(reset_, &QPushButton::clicked, this, &CDialogPublish::OnReset);
  connect(resources_->listButton(), &QPushButton::clicked, this, [this] { CDialogResourceView(menu_, this).exec(); });
  connect(ok_button_, &QPushButton::clicked, this, &CDialogPublish::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  InstallHelpPage(this, "publish/publish.htm");

  SetPageButtons(false);
  resize(760, 620);
  RestoreWindowPlacement(nullptr, this, "PUBLISH");
  // The page is what the user gives first: its box has the keys, so Enter loads the page typed
  // there, never the Browse button's file chooser.
  pageCombo_->setFocus();
}

// Covers a dialog destroyed without passing through done(). After done() the preview path is
// already empty and DeletePreview does nothing; find_ is a QPointer, so it is null if the Find
// window is already gone.
CDialogPublish::~CDialogPublish() {
  DeletePreview();
  if (find_) find_->close();
}

// OK goes off in both cases: a freshly loaded page has nothing to write until OnInsertCode turns
// the button on.
void CDialogPublish::SetPageButtons(bool enabled) {
  for (QPushButton* b : {insert_, preview_, findButton_, reset_}) b->setEnabled(enabled);
  ok_button_->setEnabled(false);
}

// The page is read into locals and moved into the members only on success, so a failed read leaves
// the members as they were.
bool CDialogPublish::LoadPage(const std::string& path) {
  PageContent page;
  std::string bytes;
  if (!ReadPageFileReporting(path, page, &bytes)) return false;
  page_ = std::move(page);
  // The raw bytes are kept only when the codec can splice into them; otherwise OK always encodes
  // the whole text.
  bytesAsLoaded_ = page_.codec.splicesBytes();
  pageBytes_ = bytesAsLoaded_ ? std::move(bytes) : std::string();
  spliced_.reset();
  pagePath_ = path;
  loaded_ = true;
  editor_->SetPageText(page_.text);
  // Taken after the text is set, so that an equal revision later means the editor still holds the
  // page as loaded.
  loadedRevision_ = editor_->pageRevision();
  return true;
}

// The old page is dropped before the new path is checked. A path that fails then leaves an empty
// editor and disabled buttons, not the earlier page under a new name.
void CDialogPublish::ChoosePage(const std::string& path, Chosen how) {
  pageCombo_->setCurrentText(Q(path));
  loaded_ = false;
  pagePath_.clear();
  editor_->SetPageText({});
  SetPageButtons(false);
  // A typed page clears both folders at once, so a page that fails to load does not keep folders
  // worked out for another one. On success they are filled again below.
  if (how == Chosen::Typed && mode_ == FolderMode::WebPaths) {
    resources_->jsRow()->combo()->setCurrentText({});
    resources_->imageRow()->combo()->setCurrentText({});
  }
  if (!IsValidFilePath(path)) {
    pageCombo_->setFocus();
    return;
  }
  if (how == Chosen::Browsed) pageCombo_->AddCurrentText(false);
  if (!CheckPageFileReporting(path) || !LoadPage(path)) {
    pageCombo_->setFocus();
    return;
  }
  SetPageButtons(true);
  if (how == Chosen::Typed) pageCombo_->AddCurrentText(false);
  // An empty folder is taken to be the root and shown as "/". In WebPaths mode the target folders
  // are worked out from the page's folder and the web paths of the settings.
  const std::string folder = GetPathFolderNoSlash(path);
  if (mode_ == FolderMode::ResourceFolder) {
    resources_->jsLabel()->setText(Q(LoadString(ids::kResourceFolderLabel) + WithOneTrailingSeparator(folder.empty() ? "/" : folder)));
  } else if (mode_ == FolderMode::WebPaths) {
    resources_->jsRow()->SetFolder(FolderFromPage(folder, jsWeb_));
    resources_->imageRow()->SetFolder(FolderFromPage(folder, imageWeb_));
  }
}

void CDialogPublish::OnInsertCode() {
  if (!loaded_) return;
  // Characters that the page's encoding lacks become HTML references in the head code but script
  // escapes in the body code, since browsers do not decode HTML references inside a script
  // element. OnPreview has to encode both pieces the same way to find them again.
  const std::string head = page_.codec.Generated(head_, Unrepresentable::HtmlReference);
  const std::string body = page_.codec.Generated(body_, Unrepresentable::ScriptEscape);
  const std::size_t start = editor_->selectionStartOffset(), end = editor_->selectionEndOffset();
  // Into the page as loaded, the same insertion is made on its bytes for OK.
  spliced_.reset();
  // The text offsets can be turned into byte offsets only while the editor's text is what the
  // bytes decode to. After an edit or a first insertion spliced_ stays empty, and OK encodes the
  // text.
  if (bytesAsLoaded_ && editor_->pageRevision() == loadedRevision_) {
    // A byte offset is the length of the byte order mark plus the encoded size of the text before
    // the position. Ten ASCII characters after a three-byte UTF-8 mark would give 13.
    const std::size_t bom = page_.codec.bomLength();
    const std::string_view view(editor_->pageText());
    spliced_ = InsertMenuCodeIntoBytes(pageBytes_, page_.codec, bom + page_.codec.ReadPieceSize(view.substr(0, start)),
                                       bom + page_.codec.ReadPieceSize(view.substr(0, end)), head, body);
  }
  // The editor's text becomes the new one in place: a big page is not copied.
  InsertedPage out = InsertMenuCodeTakingText(editor_->TakePageText(), start, end, head, body);
  insertNotes_ = out.notes;
  editor_->SetPageText(std::move(out.text));
  editor_->SelectOffsets(out.bodyStart, out.bodyEnd);
  // Read after the new text is in place. OnOk uses spliced_ only while the revision still equals
  // this one.
  insertedRevision_ = editor_->pageRevision();
  ok_button_->setEnabled(true);
}

// Puts back page_.text and takes a new loaded revision, so the next insertion can again be made on
// the bytes if they are still held. OK goes off because the inserted code is gone.
void CDialogPublish::OnReset() {
  if (!loaded_) return;
  editor_->SetPageText(page_.text);
  loadedRevision_ = editor_->pageRevision();
  spliced_.reset();
  ok_button_->setEnabled(false);
}

void CDialogPublish::OnFind() {
  if (find_) {
    find_->raise();
    find_->activateWindow();
    return;
  }
  find_ = new CDialogFind(this);
  connect(find_, &CDialogFind::find, this, &CDialogPublish::FindText);
  find_->show();
}

void CDialogPublish::FindText(const QString& text, bool up, bool matchCase) {
  QTextDocument::FindFlags flags;
  if (matchCase) flags |= QTextDocument::FindCaseSensitively;
  const int start = editor_->textCursor().selectionStart();
  QTextCursor hit;
  if (up) {
    flags |= QTextDocument::FindBackward;
    // Towards the start: a match that begins before the current one.
    if (start > 0) hit = editor_->document()->find(text, start, flags);
    // A hit that begins at or after the selection is passed over, and the search resumes from that
    // hit's start until one begins earlier or none is left.
    while (!hit.isNull() && hit.selectionStart() >= start) {
      const int from = hit.selectionStart();
      hit = from > 0 ? editor_->document()->find(text, from, flags) : QTextCursor();
    }
  } else {
    hit = editor_->document()->find(text, start + 1, flags);
  }
  if (hit.isNull()) {
    MessageBoxResource(MB_OK | MB_ICONINFORMATION, ids::kFindFinished);
    return;
  }
  editor_->setTextCursor(hit);
}

// The error_code overload does not throw on a failed removal, which matters because the destructor
// calls this too. The path is forgotten either way, so a second call does nothing.
void CDialogPublish::DeletePreview() {
  if (previewPath_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(previewPath_, ec);
  previewPath_.clear();
}

void CDialogPublish::OnPreview() {
  if (!loaded_ || editor_->document()->isEmpty()) return;
  const PageCodec& codec = page_.codec;
  std::string text = editor_->pageText();
  // The preview lies beside the page, so that the page's relative links work.
  const std::string folder = GetPathFolderNoSlash(pagePath_);
  // The page as OK writes it. Only code whose addresses lead to where OK copies the files may take
  // them from where they lie now; any other address shows what the published page will show.
  const PreviewSources sources = PreviewSourcesOf(folder);
  // The search needs the code exactly as OnInsertCode encoded it. If the user has edited it in the
  // page, nothing matches and the preview keeps the published addresses.
  if (sources.runtime)
    text = ReplaceAll(text, codec.Generated(head_, Unrepresentable::HtmlReference),
                      codec.Generated(ScriptIncludeHeader(menu_, kPreview), Unrepresentable::HtmlReference));
  if (sources.images)
    text = ReplaceAll(text, codec.Generated(body_, Unrepresentable::ScriptEscape),
                      codec.Generated(WrapScript(menu_, kPreview), Unrepresentable::ScriptEscape));
  // Previews of pages in one folder reuse one file. A page in another folder needs a new file
  // there, and the old one is deleted first.
  if (previewPath_.empty() || GetPathFolderNoSlash(previewPath_) != folder) {
    DeletePreview();
    auto seconds = static_cast<std::uint32_t>(std::time(nullptr));
    // While a name is taken the number goes up by one, for example from ~preview0000000f.htm to
    // ~preview00000010.htm, so that an existing file is not chosen.
    std::string path = JoinPath(folder.empty() ? "/" : folder, PreviewName(seconds));
    while (FileExists(path)) path = JoinPath(folder.empty() ? "/" : folder, PreviewName(++seconds));
    previewPath_ = path;
  }
  if (!WritePageFileReporting(previewPath_, codec, text)) {
    previewPath_.clear();
    return;
  }
  if (DesktopServices* desktop = CurrentDesktopServices())
    desktop->OpenUrl(QUrl::fromLocalFile(Q(previewPath_)).toString().toStdString());
}

// Describes the page as OK would publish it now, from the settings, the copy box and the target
// folders, and lets ChoosePreviewSources decide from that.
PreviewSources CDialogPublish::PreviewSourcesOf(const std::string& pageFolder) const {
  PublishedPage page;
  page.pageFolder = pageFolder.empty() ? "/" : pageFolder;
  if (const GlobalSettings* g = menu_.GetGlobalSettings()) {
    page.siteRoot = g->site_root.Value();
    page.imageFolder = g->image_path.Value();
  }
  page.runtimeAddress = RuntimeScriptPath(menu_, kPublishedPage);
  // Counts as copying only if the box is checked and the target folders can be worked out; with
  // the box unchecked the folders are not asked for and stay empty.
  page.copying = resources_->copyBox()->isChecked() &&
                 resources_->TargetFolders(WithOneTrailingSeparator(page.pageFolder), page.scriptTarget,
                                           page.imageTarget, true);
  return ChoosePreviewSources(page);
}

// The method is public, so it tests the button's state itself: without inserted code there is
// nothing to publish.
void CDialogPublish::OnOk() {
  if (!loaded_ || !ok_button_->isEnabled()) return;
  // The folders are made ready before the page is written: a folder that is not there (and is not
  // to be made) leaves everything as it was, never a page that uses files that were not copied.
  std::string js, image;
  if (resources_->copyBox()->isChecked()) {
    const std::string folder = GetPathFolderNoSlash(pagePath_);
    if (!resources_->TargetFolders(WithOneTrailingSeparator(folder.empty() ? "/" : folder), js, image)) return;
    if (!PrepareCopyFolders(js, image)) return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string& text = editor_->pageText();
  // The spliced bytes are written only if the editor has not changed since the insertion. A single
  // typed character gives another revision, and the whole text is then encoded.
  const bool written = spliced_ && editor_->pageRevision() == insertedRevision_
                           ? WriteSplicedPageReporting(pagePath_, pageBytes_, *spliced_)
                           : WritePageFileReporting(pagePath_, page_.codec, text);
  QApplication::restoreOverrideCursor();
  // A failed write keeps the dialog open with the inserted code in the editor, and no files are
  // copied.
  if (!written) return;
  page_.text = text;
  // The file now holds the new text; what Reset puts back is no longer the loaded bytes.
  bytesAsLoaded_ = false;
  pageBytes_ = std::string();
  spliced_.reset();
  const CopyRunEnd end = resources_->copyBox()->isChecked() ? CopyIntoFolders(menu_, js, image) : CopyRunEnd::Completed;
  // What the insertion did that the user did not choose is said where the publishing ends.
  std::string notes;
  if (insertNotes_.replacedCode > 0) notes = LoadString(ids::kPublishReplacedCode);
  if (insertNotes_.movedIntoBody) notes += (notes.empty() ? "" : "\r\n") + LoadString(ids::kPublishCodeIntoBody);
  ReportCopyRunEnd(end, true, notes);
  accept();
}

// OK, Cancel and closing the window all end here. Without ok_ the widgets were never created, so
// nothing may be saved from them.
void CDialogPublish::done(int result) {
  if (ok_) {
    pageCombo_->SaveHistory();
    if (mode_ == FolderMode::WebPaths) resources_->SaveHistories();
    SaveWindowPlacement(this, "PUBLISH");
    DeletePreview();
    if (find_) find_->close();
  }
  QDialog::done(result);
}

}  // namespace ob
