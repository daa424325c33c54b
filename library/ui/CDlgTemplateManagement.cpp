/*
 * Runs one dialog in three modes fixed at construction: naming a template to save, managing the
 * existing ones, or applying one to a menu through an embedded page. A change of selection updates
 * the buttons and texts at once and starts a timer; when that fires, the template is loaded into a
 * private document and shown as a preview page. Renaming and deleting work on the entry behind the
 * current tree item, and also look after the open menu if it uses that template's file or
 * pictures. The caller reads the outcome after OK, from the result fields or from TakeAppliedMenu.
 */
#include "library/ui/CDlgTemplateManagement.h"

#include "app/COrbaluneDoc.h"
#include "app/DocumentViews.h"
#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/WindowHelp.h"
#include "controls/ui/WindowPlacementUi.h"
#include "library/TemplateStore.h"
#include "library/ui/CDlgGCMenuTemplate.h"
#include "library/ui/CDlgTMRename.h"
#include "library/ui/TemplatePreview.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFile.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "script/PreviewPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace ob {
namespace {

constexpr unsigned kNameMissing = 117, kNameInvalid = 106, kDeleteAsk = 2006, kPreviewFailed = 51018,
                   kReadFailed = 51019, kRenameFailed = 234, kCloseText = 51028;

QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }

// The folder of the open menu's own file, unless it has none or its file lies in `leaving`.
std::string OwnFileFolder(const COrbaluneDoc& document, const std::string& leaving) {
  const std::string folder = GetPathFolderNoSlash(document.pathName());
  // The empty result covers two cases, a menu without a file and one whose file lies in the folder
  // about to go. KeepOpenMenu handles both by having the menu saved elsewhere.
  return folder.empty() || IsSameFile(folder, leaving) ? std::string() : folder;
}

// The open menu follows a renamed template's pictures to their new folder.
void FollowRenamedTemplate(const std::map<std::string, std::string>& moved) {
  COrbaluneDoc* document = CurrentDocument();
  if (!document || !document->menu() || moved.empty()) return;
  // The menu is marked modified only when the repointing returns true, so renaming a template it
  // does not use leaves it unmodified.
  if (RepointMenuPictures(*document->menu(), moved)) document->SetModified(true, true);
}

}  // namespace

CDlgTemplateManagement::CDlgTemplateManagement(int mode, QWidget* parent, const MenuNode* root,
                                               const GlobalSettings* settings)
    : QDialog(parent), mode_(mode) {
  setObjectName("CDlgTemplateManagement");
  // Saving and managing templates have pages of their own; choosing one is window 200 of the table.
  if (mode_ == kSaveAs) SetWindowHelpPage(this, "dialogs/saveastemplate.htm");
  else if (mode_ == kManage) SetWindowHelpPage(this, "dialogs/managetemplate.htm");
  else SetWindowHelpId(this, 200);
  setSizeGripEnabled(true);
  {
    // The preview document is created, loaded and destroyed under this guard, and so is the
    // scratch document in OnRename. Keep any new use of a MenuPagelet in this dialog under one
    // too.
    KeepMenuFolder keep;
    previewDocument_ = std::make_unique<MenuPagelet>();
  }
  // OnRename opens its dialog through this function, so replacing it answers the rename without a
  // modal loop.
  runRename = [](CDlgTMRename& dialog) { return dialog.exec(); };

  tree_ = new QTreeWidget(this);
  tree_->setObjectName("templateTree");
  tree_->setHeaderHidden(true);
  // Mouse events for an item view arrive at its viewport, so a filter on the tree itself would not
  // see the clicks.
  tree_->viewport()->installEventFilter(this);
  preview_ = new TemplatePreview(this);
  previewCheck_ = new QCheckBox(tr("&Preview"), this);
  previewCheck_->setObjectName("previewCheck");
  name_ = new QLineEdit(this);
  name_->setObjectName("name");
  name_->setMaxLength(int(kTemplateNameMaxChars));
  description_ = new QLineEdit(this);
  description_->setObjectName("description");
  description_->setMaxLength(int(kTemplateDescriptionMaxChars));
  category_ = new QComboBox(this);
  category_->setObjectName("category");
  descriptionText_ = new QLabel(this);
  descriptionText_->setObjectName("descriptionText");
  descriptionText_->setWordWrap(true);
  // Why a template cannot be renamed or deleted, shown while such a template is selected.
  lockedReason_ = new QLabel(this);
  lockedReason_->setObjectName("lockedReason");
  lockedReason_->setWordWrap(true);
  lockedReason_->setTextFormat(Qt::PlainText);
  lockedReason_->hide();
  rename_ = new QPushButton(tr("&Rename"), this);
  rename_->setObjectName("rename");
  delete_ = new QPushButton(tr("&Delete"), this);
  delete_->setObjectName("delete");
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName("ok");
  ok_->setDefault(true);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("cancel");

  auto* nameLabel = new QLabel(tr("Name:"), this);
  auto* descriptionLabel = new QLabel(tr("Description:"), this);
  auto* typeLabel = new QLabel(tr("Type:  "), this);
  auto* group = new QGroupBox(tr("Description:"), this);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(descriptionText_);

  auto* top = new QGridLayout;
  top->addWidget(tree_, 0, 0);
  top->addWidget(preview_, 0, 1);
  top->addWidget(group, 1, 0, 1, 2);
  top->setColumnStretch(1, 2);
  top->setColumnStretch(0, 1);
  top->setRowStretch(0, 1);

  auto* fields = new QGridLayout;
  fields->addWidget(nameLabel, 0, 0);
  fields->addWidget(name_, 0, 1);
  fields->addWidget(descriptionLabel, 1, 0);
  fields->addWidget(description_, 1, 1);
  fields->addWidget(typeLabel, 2, 0);
  fields->addWidget(category_, 2, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(previewCheck_);
  buttons->addStretch(1);
  buttons->addWidget(rename_);
  buttons->addWidget(delete_);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(fields);
  layout->addWidget(lockedReason_);
  layout->addLayout(buttons);

  // The fields are hidden rather than left out in the other modes, because OnSelectionChanged and
  // FillTemplateTree use them whatever the mode.
  const bool asking = mode_ == kSaveAs;
  for (QWidget* w : std::initializer_list<QWidget*>{nameLabel, name_, descriptionLabel, description_, typeLabel, category_})
    w->setVisible(asking);
  if (mode_ == kSaveAs) {
    setWindowTitle(Text(2003));
    rename_->hide();
    delete_->hide();
  } else if (mode_ == kManage) {
    setWindowTitle(Text(2005));
    ok_->hide();
    cancel_->setText(Text(kCloseText));
  } else {
    setWindowTitle(Text(2008));
    // The embedded page brings its own OK and Cancel, whose signals are connected below to this
    // dialog's accept and reject.
    ok_->hide();
    cancel_->hide();
    rename_->hide();
    delete_->hide();
    page_ = new CDlgGCMenuTemplate(this);
    page_->Setup(root, settings);
    // Index 1 puts the page between the tree with its preview and the name fields. Its stretch of
    // 2 against 1 gives it the larger share of spare height.
    layout->insertWidget(1, page_, 2);
    connect(page_, &CDlgGCMenuTemplate::accepted, this, &CDlgTemplateManagement::accept);
    connect(page_, &CDlgGCMenuTemplate::rejected, this, &CDlgTemplateManagement::reject);
  }
  rename_->setEnabled(false);
  delete_->setEnabled(false);
  if (page_) page_->okButton()->setEnabled(false);

  previewCheck_->setChecked(GetProfileInt(Section(), "Preview Button", 1) != 0);
  resize(mode_ == kApply ? 720 : 640, mode_ == kApply ? 640 : 440);
  // Dropping 8 characters removes the leading "Windows\", so "Windows\Manage Templates" becomes
  // "Manage Templates". Each name returned by Section must keep that prefix, and done must cut it
  // the same way to save under the same name.
  RestoreWindowPlacement(nullptr, this, std::string_view(Section()).substr(8));

  timer_ = new QTimer(this);
  // Starting a running timer restarts it, so stepping quickly through the tree builds one preview,
  // for the template where the user stops.
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &CDlgTemplateManagement::UpdatePreview);
  connect(tree_, &QTreeWidget::currentItemChanged, this, &CDlgTemplateManagement::OnSelectionChanged);
  connect(previewCheck_, &QCheckBox::toggled, this, [this] { timer_->start(0); });
  connect(rename_, &QPushButton::clicked, this, &CDlgTemplateManagement::OnRename);
  connect(delete_, &QPushButton::clicked, this, &CDlgTemplateManagement::OnDelete);
  connect(ok_, &QPushButton::clicked, this, &CDlgTemplateManagement::accept);
  connect(cancel_, &QPushButton::clicked, this, &CDlgTemplateManagement::reject);

  FillTemplateTree(tree_, category_, entries_);
  // The direct call gives the buttons, texts and timer their first state even if filling the tree
  // made no item current.
  OnSelectionChanged();
}

// The preview file is deleted first because that call needs the document. The document is then
// reset by hand so that it dies while the guard is still held; left to the member's own
// destructor, it would go after the guard.
CDlgTemplateManagement::~CDlgTemplateManagement() {
  KeepMenuFolder keep;
  if (previewDocument_) DeletePreviewFile(*previewDocument_);
  previewDocument_.reset();
}

// The section differs by mode, so each mode remembers its own preview check box and window
// placement.
const char* CDlgTemplateManagement::Section() const {
  return mode_ == kSaveAs ? "Windows\\Save as Template" : mode_ == kManage ? "Windows\\Manage Templates"
                                                                            : "Windows\\Change Template";
}

TemplateEntry* CDlgTemplateManagement::SelectedEntry() const { return EntryOf(tree_->currentItem()); }

void CDlgTemplateManagement::OnSelectionChanged() {
  const TemplateEntry* entry = SelectedEntry();
  // Any template the user may write can be renamed or deleted, in whichever root it lies; for one
  // that cannot, the window says why.
  const bool changeable = entry && entry->changeable;
  rename_->setEnabled(changeable);
  delete_->setEnabled(changeable);
  // The reason is worked out only for managing, the one mode that shows Rename and Delete. An
  // empty text means there is nothing to explain: it hides the label and clears both tooltips.
  const QString locked =
      entry && !changeable && mode_ == kManage ? QString::fromStdString(TemplateLockedReason(entry->path)) : QString();
  lockedReason_->setText(locked);
  lockedReason_->setVisible(!locked.isEmpty());
  rename_->setToolTip(locked);
  delete_->setToolTip(locked);
  if (page_) page_->okButton()->setEnabled(entry != nullptr);
  // When saving, picking a template offers its name and description as a start and replaces
  // whatever was typed. A row without an entry empties the fields.
  name_->setText(entry ? QString::fromStdString(entry->title) : QString());
  description_->setText(entry ? QString::fromStdString(entry->description) : QString());
  descriptionText_->setText(entry ? QString::fromStdString(entry->description) : QString());
  timer_->start(500);
}

// Turns the selected template into a preview page, or blanks the preview when nothing is selected,
// the check box is off or the template does not open. In apply mode the embedded page follows
// along: it is given the path only after the template has opened and its page was made, and is
// cleared whenever the preview goes blank.
void CDlgTemplateManagement::UpdatePreview() {
  timer_->stop();
  const TemplateEntry* entry = SelectedEntry();
  if (entry && previewCheck_->isChecked()) {
    selectedPath_ = entry->path;
    KeepMenuFolder keep;
    // A template that does not open shows nothing rather than the one shown before.
    std::string page;
    if (OpenTemplateFile(*previewDocument_, selectedPath_)) {
      page = MakePreviewFile(*previewDocument_, {}, true);
      if (page.empty()) {
        MessageBoxResource(MB_OK, kPreviewFailed);
        return;
      }
    }
    if (page.empty()) {
      preview_->ShowBlank();
      if (page_) page_->Clear();
      return;
    }
    preview_->ShowFile(page);
    if (page_) {
      // The path has to be set before the refresh, which would otherwise work from the template
      // chosen before.
      page_->SetTemplatePath(selectedPath_);
      page_->RefreshPreview();
    }
    return;
  }
  preview_->ShowBlank();
  if (page_) {
    selectedPath_.clear();
    page_->Clear();
  }
}

void CDlgTemplateManagement::accept() {
  if (mode_ == kApply) {
    // Without a result from the page there is nothing to apply, so the dialog stays open.
    if (!page_ || !page_->hasResult()) return;
    applied_ = page_->Commit();
    QDialog::accept();
    return;
  }
  const std::string typed = name_->text().toStdString();
  // An empty field and a name of which cleaning leaves nothing get different messages; both keep
  // the dialog open with the result fields unset.
  if (typed.empty()) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, kNameMissing);
    return;
  }
  const std::string clean = CleanTemplateName(typed);
  if (clean.empty()) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, kNameInvalid);
    return;
  }
  resultName = clean;
  resultDescription = description_->text().toStdString();
  // A combo box without a selection reports -1, which must not reach the caller as a category.
  resultCategory = category_->currentIndex() < 0 ? kMyTemplatesCategory : category_->currentIndex();
  QDialog::accept();
}

// Moves the result out, so call it once, after OK in apply mode.
TemplateStyleApplier::Result CDlgTemplateManagement::TakeAppliedMenu() { return std::move(applied_); }

// QDialog's accept and reject both end here, which makes it the one place to save settings. The
// flag keeps a second call from writing them again.
void CDlgTemplateManagement::done(int result) {
  if (!closed_) {
    closed_ = true;
    WriteProfileInt(Section(), "Preview Button", previewCheck_->isChecked() ? 1 : 0);
    SaveWindowPlacement(this, std::string_view(Section()).substr(8));
  }
  QDialog::done(result);
}

// Returns true when the template may be deleted. An open menu that neither is the template's file
// nor uses its folder needs just the plain question. Otherwise the pictures must first be copied
// somewhere that stays, and a No, a cancelled file dialog or a failed copy or save returns false,
// so the template is kept.
bool CDlgTemplateManagement::KeepOpenMenu(const std::string& templatePath) {
  COrbaluneDoc* document = CurrentDocument();
  const std::string folder = GetPathFolderNoSlash(templatePath);
  const bool open = document && document->menu();
  // A new menu has no path yet, so the empty case is ruled out before the files are compared.
  const bool isTemplateFile = open && !document->pathName().empty() && IsSameFile(document->pathName(), templatePath);
  const bool usesPictures = open && MenuUsesFolder(*document->menu(), folder);
  if (!isTemplateFile && !usesPictures) return MessageBoxResource(MB_YESNO | MB_ICONQUESTION, kDeleteAsk) == IDYES;

  // A picture counts as the template's when the folder it lies in is the template's folder.
  const auto inTemplate = [&folder](const std::string& path) { return IsSameFile(GetPathFolderNoSlash(path), folder); };
  const auto keepBeside = [&](const std::string& keep) {
    std::string why;
    if (!CopyMenuPictures(*document->menu(), keep, inTemplate, &why)) {
      MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", why);
      return false;
    }
    return true;
  };
  // The pictures go beside the menu's own file, where they last. A menu without a file of its own
  // outside the template is saved first: a folder of this run would go with it.
  if (std::string keep = OwnFileFolder(*document, folder); !keep.empty()) {
    if (MessageBoxResource(MB_YESNO | MB_ICONQUESTION, ids::kOpenMenuUsesTemplate, keep) != IDYES) return false;
    if (!keepBeside(keep)) return false;
    // The menu shows the copies from now on; the next save writes where they are.
    document->SetModified(true, true);
    return true;
  }
  if (MessageBoxResource(MB_YESNO | MB_ICONQUESTION, isTemplateFile ? ids::kOpenMenuIsTemplate : ids::kOpenMenuUnsaved) !=
      IDYES)
    return false;
  // When the menu is the template's own file, its path is not passed along, since that file is
  // about to be deleted.
  const std::string file = document->views().AskSaveFileName(isTemplateFile ? std::string() : document->pathName(), true);
  if (file.empty()) return false;
  const std::string keep = GetPathFolderNoSlash(file);
  // A menu saved into the template's folder would be deleted along with it.
  if (IsSameFile(keep, folder)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kOpenMenuSavedInTemplate, keep);
    return false;
  }
  // Copying comes first so that the saved file refers to the copies. If it fails, nothing is saved
  // and the template stays.
  return keepBeside(keep) && document->DoSave(file, true);
}

void CDlgTemplateManagement::OnRename() {
  QTreeWidgetItem* item = tree_->currentItem();
  TemplateEntry* entry = EntryOf(item);
  if (!entry || !entry->changeable) return;
  {
    // A trial read reports an unreadable template before the user types a new name. The block ends
    // the scratch document and then the guard before the modal dialog opens.
    KeepMenuFolder keep;
    MenuPagelet scratch;
    if (!ReadDescription(scratch, entry->path)) {
      MessageBoxResource(MB_OK, kReadFailed);
      return;
    }
  }
  CDlgTMRename dialog(this);
  dialog.name = QString::fromStdString(entry->title);
  dialog.description = QString::fromStdString(entry->description);
  if (runRename(dialog) != QDialog::Accepted) return;
  // Copied beforehand because RenameTemplate changes the entry: afterwards entry->path is the new
  // location, and the old one is still needed to recognise the open menu's file.
  const std::string oldPath = entry->path;
  std::string why;
  std::map<std::string, std::string> moved;
  const RenameTemplateResult result =
      RenameTemplate(*entry, dialog.name.toStdString(), dialog.description.toStdString(), dialog.category, &why, &moved);
  const auto failed = [&why] { MessageBoxFormat(MB_OK | MB_ICONERROR, "%s\r\n\r\n%s", LoadString(kRenameFailed), why); };
  switch (result) {
    case RenameTemplateResult::ReadFailed: MessageBoxResource(MB_OK, kReadFailed); return;
    case RenameTemplateResult::OpenFailed: return;
    case RenameTemplateResult::InvalidName: MessageBoxResource(MB_OK | MB_ICONWARNING, kNameInvalid); return;
    case RenameTemplateResult::Failed: failed(); return;
    // Here the template has already moved and only its old folder remains, so the problem is
    // reported but the menu and the tree are still updated. The cases that return leave both
    // alone.
    case RenameTemplateResult::OldFolderLeft: failed(); break;
    case RenameTemplateResult::Ok: break;
  }
  // The open menu shows the template's pictures where they are now; when it was this template's
  // file, it is the moved file.
  FollowRenamedTemplate(moved);
  if (COrbaluneDoc* document = CurrentDocument(); document && !document->pathName().empty() && document->pathName() == oldPath) {
    document->SetPathName(entry->path);
    document->views().UpdateFrameTitle();
  }
  QTreeWidgetItem* category = tree_->topLevelItem(entry->category);
  // The tree item goes but its entry stays, and is used again for the new item under the category
  // chosen in the dialog. Entries must therefore outlive their items, and the category number must
  // match the order of the top-level rows.
  delete item;
  if (!category) return;
  AddTemplateItem(category, entry);
  category->setExpanded(true);
  tree_->setCurrentItem(category);
}

// KeepOpenMenu both asks the question and rescues the open menu's pictures, so it has to succeed
// before any file is removed.
void CDlgTemplateManagement::OnDelete() {
  QTreeWidgetItem* item = tree_->currentItem();
  TemplateEntry* entry = EntryOf(item);
  if (!entry || !entry->changeable) return;
  if (!KeepOpenMenu(entry->path)) return;
  std::string why;
  if (!DeleteTemplateFolder(entry->path, &why)) {
    MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", why);
    // Only what was left behind is reported once the template's own file is gone.
    if (FileExists(entry->path)) return;
  }
  QTreeWidgetItem* parent = item->parent();
  const int at = parent->indexOfChild(item);
  // Selects the following sibling, else the previous one, else the category row. Of three
  // templates, deleting index 1 selects index 2, deleting index 2 selects index 1, and deleting an
  // only child selects the parent.
  QTreeWidgetItem* next = at + 1 < parent->childCount() ? parent->child(at + 1) : at > 0 ? parent->child(at - 1) : parent;
  // Moving the selection before the delete means that OnSelectionChanged runs while the old item
  // still exists.
  tree_->setCurrentItem(next);
  delete item;
}

// Returning true swallows the event before the tree can change its current item. The event type is
// tested before the cast, which is valid only for mouse events.
bool CDlgTemplateManagement::eventFilter(QObject* watched, QEvent* event) {
  // A right click on the tree changes nothing.
  if (watched == tree_->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
    return true;
  return QDialog::eventFilter(watched, event);
}


}  // namespace ob
