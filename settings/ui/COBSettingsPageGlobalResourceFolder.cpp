/*
 * Runs a settings page for a local site root and the script and image folders below it, or, in
 * web-path mode, for two typed paths without a root. The advanced flag of the settings record
 * picks the mode, and ModeLayout turns it into enabled, visible and captioned controls. A root
 * arrives by list choice, Enter, leaving the box or the browse button, and each route ends in
 * CommitSiteRoot, which compares it with shownRoot_, updates the global records and has
 * ApplySiteRoot rewrite the menu links. OnInitDialog has to run before the refresh and commit
 * methods, because they use the combo box it creates.
 */
#include "settings/ui/COBSettingsPageGlobalResourceFolder.h"

#include "app/Options.h"
#include "app/ui/CMainFrame.h"
#include "controls/DesktopServices.h"
#include "controls/HelpTopics.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/PlainLabel.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "platform/StringTable.h"
#include "resources/ControlIds.h"
#include "settings/ResourceFolderRules.h"
#include "settings/ui/COBSettingsPageMenuItemGeneral.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"
#include "site/ui/CDialogSiteRootNull.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace ob {

namespace {
using G = GlobalSettings;
// These numbers are the change ids handed to Announce or stored in the binding rows, so listeners
// elsewhere may depend on their values.
constexpr int kChangeSiteRoot = 60020;
constexpr int kChangeScriptFolder = 255;
constexpr int kChangeImageFolder = 256;
constexpr int kChangeAdvanced = 272;
constexpr unsigned kSelectFolder = 238;
constexpr unsigned kSelectSubFolder = 239;

// The order matters: ChooseSubFolder takes index 0 for the script folder and index 1 for the image
// folder. The control ids must equal the object names given to the two edits in OnInitDialog.
const BindingRow kRows[] = {
    {ctl::kResourceFolderScript, Collection::GlobalSettings, OB_BIND(G, "global", "script_path", script_path),
     kChangeScriptFolder, kBindCaseless},
    {ctl::kResourceFolderImages, Collection::GlobalSettings, OB_BIND(G, "global", "image_path", image_path),
     kChangeImageFolder, kBindCaseless},
};

// The QPointer turns null by itself when the page is destroyed, so the accessors at the end of the
// file don't hand out a dangling pointer.
QPointer<COBSettingsPageGlobalResourceFolder>& Instance() {
  static QPointer<COBSettingsPageGlobalResourceFolder> page;
  return page;
}

// The object name is what lets ModeLayout and RefreshFromSelection find the button again through
// findChild, so no member pointer is kept for it.
CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  return button;
}
}  // namespace

COBSettingsPageGlobalResourceFolder::COBSettingsPageGlobalResourceFolder(QWidget* parent)
    : COBSettingsPage(4187, tr("Global - Resource Folder"), parent) {}

COBSettingsPageGlobalResourceFolder::~COBSettingsPageGlobalResourceFolder() {
  // The combo box exists only once OnInitDialog has run, hence the check. As a child widget it is
  // still alive here, because Qt deletes children in the base class destructor, after this body.
  if (siteRoot_) {
    siteRoot_->AddCurrentText(false);
    siteRoot_->SaveHistory();
  }
}

BindingTable COBSettingsPageGlobalResourceFolder::Table() { return kRows; }

// Returns a reference to one shared function object, so a caller can assign a replacement and
// ToggleWebPath will then ask that instead of showing the dialog.
std::function<bool(QWidget*, int)>& COBSettingsPageGlobalResourceFolder::ConfirmNotice() {
  static std::function<bool(QWidget*, int)> confirm = [](QWidget* parent, int mode) {
    return CDialogSiteRootNull::Confirm(parent, mode);
  };
  return confirm;
}

void COBSettingsPageGlobalResourceFolder::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  siteRoot_ = new CHistoryComboBox2(this);
  siteRoot_->setObjectName(ctl::kResourceFolderSiteRoot);
  siteRoot_->SetHistorySection("ResourceFolder\\SiteRoot", 16);
  // Keeps Qt from adding typed text to the list on Enter; entries come from the explicit
  // AddCurrentText and LoadHistory calls.
  siteRoot_->setInsertPolicy(QComboBox::NoInsert);
  siteRoot_->LoadHistory();
  auto* rootLabel = MakeLabel(this, tr("Site &Root: (The root directory of your web server on your local system)"),
                              siteRoot_);
  rootLabel->setObjectName(ctl::kResourceFolderSiteRootLabel);
  CImageButton* browse = Button(this, ctl::kResourceFolderBrowse, tr("&Browse..."), 4113);
  CImageButton* help = Button(this, ctl::kResourceFolderHelp, tr("&Help"), 4376);
  grid->addWidget(rootLabel, 0, 0, 1, 4);
  grid->addWidget(siteRoot_, 1, 0, 1, 2);
  grid->addWidget(browse, 1, 2);
  grid->addWidget(help, 1, 3);

  auto* group = new QGroupBox(QString::fromStdString(LoadString(263)), this);
  group->setObjectName(ctl::kResourceFolderGroup);
  auto* g = new QGridLayout(group);
  auto* hint = new PlainLabel(QString::fromStdString(LoadString(271)), group);
  hint->setObjectName(ctl::kResourceFolderHint);
  hint->setWordWrap(true);
  // This edit and the one for images carry the ids used in kRows, and they are created before
  // SetBindings is called with those rows.
  auto* script = new QLineEdit(group);
  script->setObjectName(ctl::kResourceFolderScript);
  auto* images = new QLineEdit(group);
  images->setObjectName(ctl::kResourceFolderImages);
  CImageButton* scriptSub = Button(group, ctl::kResourceFolderScriptSubFolder, tr("&Select Sub Folder..."), 4113);
  CImageButton* scriptHelp = Button(group, ctl::kResourceFolderScriptHelp, tr("&Help"), 4376);
  CImageButton* imageSub = Button(group, ctl::kResourceFolderImagesSubFolder, tr("Select Sub &Folder..."), 4113);
  CImageButton* imageHelp = Button(group, ctl::kResourceFolderImagesHelp, tr("&Help"), 4376);
  g->addWidget(hint, 0, 0, 1, 4);
  g->addWidget(MakeLabel(group, tr("&JavaScript:"), script), 1, 0);
  g->addWidget(script, 1, 1);
  g->addWidget(scriptSub, 1, 2);
  g->addWidget(scriptHelp, 1, 3);
  g->addWidget(MakeLabel(group, tr("&Images:"), images), 2, 0);
  g->addWidget(images, 2, 1);
  g->addWidget(imageSub, 2, 2);
  g->addWidget(imageHelp, 2, 3);
  g->setColumnStretch(1, 1);
  grid->addWidget(group, 2, 0, 1, 4);
  CImageButton* advanced = Button(this, ctl::kResourceFolderAdvanced, tr("&Advanced"), 415);
  grid->addWidget(advanced, 3, 3);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(4, 1);
  for (CImageButton* b : {scriptSub, imageSub, browse, help, scriptHelp, imageHelp}) AddToolTip(0, b);
  advanced->setToolTip(QString::fromStdString(LoadString(284)));

  connect(help, &CImageButton::clicked, this, [] { ShowHelpTopic("interface/global/webpath.htm"); });
  connect(scriptHelp, &CImageButton::clicked, this, [] { ShowHelpTopic("howto/webpath.htm#JavaScript"); });
  connect(imageHelp, &CImageButton::clicked, this, [] { ShowHelpTopic("howto/webpath.htm#Images"); });
  connect(browse, &CImageButton::clicked, this, [this] {
    DesktopServices* desktop = CurrentDesktopServices();
    if (!desktop) return;
    const std::string current = NormalizeSiteRoot(siteRoot_->currentText().toStdString());
    // The current root is offered as the starting folder only if it is usable, otherwise an empty
    // string is passed. An empty result leaves the page unchanged.
    const std::string chosen =
        desktop->BrowseForFolder({}, LoadString(kSelectFolder), IsUsableSiteRoot(current) ? current : std::string());
    if (!chosen.empty()) CommitSiteRoot(QString::fromStdString(chosen));
  });
  // Shared by both sub folder buttons and captured by value in their handlers, since this local is
  // gone when they run. Without a usable site root no dialog opens, because there is nothing to
  // choose a folder below.
  auto pickSub = [this](bool forScript) {
    DesktopServices* desktop = CurrentDesktopServices();
    const std::string root = NormalizeSiteRoot(siteRoot_->currentText().toStdString());
    if (!desktop || !IsUsableSiteRoot(root)) return;
    const std::string chosen = desktop->BrowseForFolder(root, LoadString(kSelectSubFolder), root);
    if (!chosen.empty()) ChooseSubFolder(forScript, chosen);
  };
  connect(scriptSub, &CImageButton::clicked, this, [pickSub] { pickSub(true); });
  connect(imageSub, &CImageButton::clicked, this, [pickSub] { pickSub(false); });
  connect(advanced, &CImageButton::clicked, this, [this] { ToggleWebPath(); });
  // The site root is applied when the user commits it, never on each keystroke: "/" on the way to
  // "/srv/web" is a folder too, and applying it would rewrite links against the wrong root.
  connect(siteRoot_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int index) { CommitSiteRoot(siteRoot_->itemText(index)); });
  if (siteRoot_->lineEdit()) {
    connect(siteRoot_, &CAutoCompletionComboBox::enterPressed, this,
            [this] { CommitSiteRoot(siteRoot_->currentText()); });
    // The page watches the combo box's events so that eventFilter can commit a typed root when the
    // user leaves without pressing Enter.
    siteRoot_->installEventFilter(this);
  }
  SetBindings(kRows);
  // Registers the page even if it was constructed directly and not through
  // GetSettingsPageGlobalResourceFolder, so that the accessors return this one.
  Instance() = this;
  // After the option dialogs the links follow the site root when the option asks for it.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* frame = qobject_cast<CMainFrame*>(top))
      connect(frame, &CMainFrame::optionsApplied, this, [this] { ApplySiteRoot(); });
}

bool COBSettingsPageGlobalResourceFolder::eventFilter(QObject* watched, QEvent* event) {
  // The event is passed on to the base class whether or not a root was committed. Leaving after
  // Enter commits the same text a second time, which CommitSiteRoot drops when it finds no change.
  if (LeftAfterTyping(siteRoot_, watched, event)) CommitSiteRoot(siteRoot_->currentText());
  return COBSettingsPage::eventFilter(watched, event);
}

// Without a context or a settings record the answer is false, so the page then behaves as in
// site-root mode.
bool COBSettingsPageGlobalResourceFolder::WebPathMode() const {
  SettingsContext* ctx = context();
  const GlobalSettings* g = ctx ? ctx->Settings() : nullptr;
  return g && g->advanced.Get();
}

// Sets up the controls for the current mode and returns whether folders can be given: true in
// web-path mode, otherwise whether the site root is usable. It reads the root from the combo box,
// so the text there must be up to date before the call.
bool COBSettingsPageGlobalResourceFolder::ModeLayout() {
  // A negative visible value leaves visibility as it is; 0 hides and other values show. Ids
  // without a matching widget are skipped.
  auto set = [this](std::initializer_list<const char*> ids, bool enabled, int visible) {
    for (const char* id : ids) {
      if (QWidget* w = findChild<QWidget*>(id)) {
        w->setEnabled(enabled);
        if (visible >= 0) w->setVisible(visible != 0);
      }
    }
  };
  auto* group = findChild<QGroupBox*>(ctl::kResourceFolderGroup);
  auto* hint = findChild<QLabel*>(ctl::kResourceFolderHint);
  if (WebPathMode()) {
    set({ctl::kResourceFolderSiteRootLabel, ctl::kResourceFolderHelp, ctl::kResourceFolderSiteRoot,
         ctl::kResourceFolderBrowse},
        false, -1);
    set({ctl::kResourceFolderScriptSubFolder, ctl::kResourceFolderImagesSubFolder}, false, 0);
    set({ctl::kResourceFolderScriptHelp, ctl::kResourceFolderImagesHelp}, true, 1);
    set({ctl::kResourceFolderScript, ctl::kResourceFolderImages}, true, -1);
    if (group) group->setTitle(QString::fromStdString(LoadString(262)));
    if (hint) hint->setText(QString::fromStdString(LoadString(264)));
    return true;
  }
  const std::string root = NormalizeSiteRoot(siteRoot_->currentText().toStdString());
  // Decides only whether the sub folder buttons are enabled. With an unusable root they stay
  // visible but disabled, while the root itself remains editable so that it can be corrected.
  const bool exists = IsUsableSiteRoot(root);
  set({ctl::kResourceFolderSiteRootLabel, ctl::kResourceFolderHelp, ctl::kResourceFolderSiteRoot,
       ctl::kResourceFolderBrowse},
      true, -1);
  set({ctl::kResourceFolderScriptSubFolder, ctl::kResourceFolderImagesSubFolder}, exists, 1);
  set({ctl::kResourceFolderScriptHelp, ctl::kResourceFolderImagesHelp}, true, 0);
  // Below a site root the folders are only chosen with the buttons.
  set({ctl::kResourceFolderScript, ctl::kResourceFolderImages}, false, -1);
  if (group) group->setTitle(QString::fromStdString(LoadString(263)));
  if (hint) hint->setText(QString::fromStdString(LoadString(271)));
  return exists;
}

void COBSettingsPageGlobalResourceFolder::RefreshFromSelection() {
  SettingsContext* ctx = context();
  GlobalSettings* g = ctx ? ctx->Settings() : nullptr;
  if (!g) return;
  // Has to happen before the edit text is replaced below, or the root shown until now would be
  // missing from the history.
  if (!siteRoot_->currentText().isEmpty()) siteRoot_->AddCurrentText(false);
  RefreshRows();
  // Converts the text already in the two edits in place, so it must follow RefreshRows.
  if (!g->advanced.Get()) ShowSubFoldersNatively();
  // Sets the baseline against which CommitSiteRoot later judges whether a root has changed.
  shownRoot_ = g->site_root.Value();
  {
    // Filling the box from the record is not user input, so its signals are held back while the
    // text is set.
    const QSignalBlocker block(siteRoot_);
    siteRoot_->setEditText(QString::fromStdString(shownRoot_));
  }
  if (auto* toggle = findChild<CHoverButton*>(ctl::kResourceFolderAdvanced)) {
    toggle->SetCheck(g->advanced.Get());
    toggle->setToolTip(QString::fromStdString(LoadString(g->advanced.Get() ? 285 : 284)));
  }
  // Comes last because it reads the root just put into the combo box.
  ModeLayout();
}

bool COBSettingsPageGlobalResourceFolder::BeforeWrite(const BindingRow&, std::string& value) {
  // A web path never climbs out with "..".
  return IsAcceptableWebPath(value);
}

// Stores a new root and resets both sub folders, which belonged to the old one. Going from
// "/srv/a" to a usable "/srv/b" stores "/srv/b" and sets both folders to a single backslash. If
// "/srv/b" is not usable it is stored all the same, but both folders become empty and the links
// are left alone.
void COBSettingsPageGlobalResourceFolder::CommitSiteRoot(const QString& text) {
  SettingsContext* ctx = context();
  // Web-path mode has no site root, and before initialization there is no user input to commit.
  if (!ctx || !initialized() || WebPathMode()) return;
  const std::string root = NormalizeSiteRoot(text.toStdString());
  {
    const QSignalBlocker block(siteRoot_);
    // The normalized text must be in the box before ApplySiteRoot and ModeLayout run, since both
    // read the root from there and not from a parameter.
    siteRoot_->setEditText(QString::fromStdString(root));
  }
  // Stopping here for an unchanged root also protects the chosen sub folders, which the code below
  // would reset.
  if (!IsSiteRootChange(shownRoot_, root)) return;
  shownRoot_ = root;
  // A root with ".." is refused like a missing folder: nothing below it is used.
  const bool usable = IsUsableSiteRoot(root);
  if (usable) ApplySiteRoot();
  const std::string sub = usable ? "\\" : "";
  std::vector<RecordRef> written;
  for (GlobalSettings* g : ctx->Globals(Collection::GlobalSettings)) {
    g->site_root.SetValue(root);
    g->script_path.SetValue(sub);
    g->image_path.SetValue(sub);
    // In a RecordRef the first slot takes a menu node and the second a settings record; the unused
    // one is null. ApplySiteRoot fills the first slot instead.
    written.push_back({nullptr, g});
  }
  for (const char* id : {ctl::kResourceFolderScript, ctl::kResourceFolderImages})
    if (auto* edit = findChild<QLineEdit*>(id)) edit->setText(QString::fromStdString(SubFolderShown(sub)));
  SettingsEdit::NotifyWritten(written, *ctx);
  Announce(kChangeSiteRoot);
  ModeLayout();
}

void COBSettingsPageGlobalResourceFolder::ChooseSubFolder(bool script, const std::string& chosen) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  // The result is empty when the chosen folder can't be expressed relative to the root. Otherwise
  // the edit shows the form SubFolderShown returns, while the unconverted value goes to WriteRow.
  const auto value = SubFolderOf(NormalizeSiteRoot(siteRoot_->currentText().toStdString()), chosen);
  if (!value) return;  // outside the site root: refused
  if (auto* edit = findChild<QLineEdit*>(script ? ctl::kResourceFolderScript : ctl::kResourceFolderImages))
    edit->setText(QString::fromStdString(SubFolderShown(*value)));
  WriteRow(kRows[script ? 0 : 1], *value);
}

void COBSettingsPageGlobalResourceFolder::ShowSubFoldersNatively() {
  // Below a site root the folders are local ones, shown as this system writes folders (the web
  // paths of web-path mode are shown as typed).
  for (const char* id : {ctl::kResourceFolderScript, ctl::kResourceFolderImages})
    if (auto* edit = findChild<QLineEdit*>(id)) edit->setText(QString::fromStdString(SubFolderShown(edit->text().toStdString())));
}

// Switches between the two modes and empties the root and both folders, as values of one mode have
// no meaning in the other. The confirmation is asked only if the displayed record holds at least
// one of the three; declining leaves everything untouched.
void COBSettingsPageGlobalResourceFolder::ToggleWebPath() {
  SettingsContext* ctx = context();
  GlobalSettings* g = ctx ? ctx->Settings() : nullptr;
  if (!g) return;
  const bool anySet = !g->site_root.Value().empty() || !g->script_path.Value().empty() || !g->image_path.Value().empty();
  if (anySet && !ConfirmNotice()(this, 0)) return;
  // Taken once from the displayed record and written to each record in the loop, so records that
  // differed before end up in the same mode. If the displayed one is false, they are all set to
  // true.
  const bool webPath = !g->advanced.Get();
  std::vector<RecordRef> written;
  for (GlobalSettings* r : ctx->Globals(Collection::GlobalSettings)) {
    r->site_root.SetValue("");
    r->script_path.SetValue("");
    r->image_path.SetValue("");
    r->advanced.Set(webPath);
    written.push_back({nullptr, r});
  }
  shownRoot_.clear();
  SettingsEdit::NotifyWritten(written, *ctx);
  // The combo box still holds the old root at this point, so the refresh adds it to the history
  // before showing the emptied value.
  RefreshFromSelection();
  Announce(kChangeAdvanced);
}

// Rewrites the menu's links for the current root and returns how many changed. The result is 0 if
// the root is unusable, the linkSiteRoot option is off or there is no menu. Besides
// CommitSiteRoot, the main frame's optionsApplied signal triggers it, so turning the option on
// takes effect without entering the root again.
int COBSettingsPageGlobalResourceFolder::ApplySiteRoot() {
  // Falls back to shownRoot_ while the combo box has not been created.
  const std::string root = NormalizeSiteRoot(siteRoot_ ? siteRoot_->currentText().toStdString() : shownRoot_);
  if (!IsUsableSiteRoot(root)) return 0;
  // Done before the option is checked, so the remembered link file is cleared for a usable root
  // even when links are not rewritten.
  if (auto* general = GetSettingsPageMenuItemGeneral()) general->SetLastLinkFile("");
  if (!GetOptionsGeneral().linkSiteRoot) return 0;
  SettingsContext* ctx = context();
  MenuNode* tree = ctx && ctx->Menu() ? ctx->Menu()->GetRootNode() : nullptr;
  if (!tree) return 0;
  std::vector<MenuNode*> nodes;
  const int changed = ApplySiteRootToLinks(*tree, root, &nodes);
  // Rewritten links are a change of the menu like any other: marked and undoable.
  if (changed > 0) {
    std::vector<RecordRef> refs;
    for (MenuNode* n : nodes) refs.push_back({n, nullptr});
    SettingsEdit::NotifyWritten(refs, *ctx);
    Announce(kChangeSiteRoot);
  }
  return changed;
}

// Creates the page on first use, without a parent, and again if the earlier one has been
// destroyed.
COBSettingsPageGlobalResourceFolder* GetSettingsPageGlobalResourceFolder() {
  if (!Instance()) Instance() = new COBSettingsPageGlobalResourceFolder;
  return Instance();
}

// Never creates a page, so callers must expect null.
COBSettingsPageGlobalResourceFolder* FindSettingsPageGlobalResourceFolder() { return Instance(); }

}  // namespace ob
