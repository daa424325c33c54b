#include "library/ui/CDlgTemplateManagement.h"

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
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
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

namespace ob {
namespace {

constexpr unsigned kNameMissing = 117, kNameInvalid = 106, kDeleteAsk = 2006, kPreviewFailed = 51018,
                   kReadFailed = 51019, kRenameFailed = 234, kCloseText = 51028;

QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }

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
    KeepMenuFolder keep;
    previewDocument_ = std::make_unique<MenuPagelet>();
  }
  runRename = [](CDlgTMRename& dialog) { return dialog.exec(); };

  tree_ = new QTreeWidget(this);
  tree_->setObjectName("templateTree");
  tree_->setHeaderHidden(true);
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
  layout->addLayout(buttons);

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
    ok_->hide();
    cancel_->hide();
    rename_->hide();
    delete_->hide();
    page_ = new CDlgGCMenuTemplate(this);
    page_->Setup(root, settings);
    layout->insertWidget(1, page_, 2);
    connect(page_, &CDlgGCMenuTemplate::accepted, this, &CDlgTemplateManagement::accept);
    connect(page_, &CDlgGCMenuTemplate::rejected, this, &CDlgTemplateManagement::reject);
  }
  rename_->setEnabled(false);
  delete_->setEnabled(false);
  if (page_) page_->okButton()->setEnabled(false);

  previewCheck_->setChecked(GetProfileInt(Section(), "Preview Button", 1) != 0);
  resize(mode_ == kApply ? 720 : 640, mode_ == kApply ? 640 : 440);
  RestoreWindowPlacement(nullptr, this, std::string_view(Section()).substr(8));

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &CDlgTemplateManagement::UpdatePreview);
  connect(tree_, &QTreeWidget::currentItemChanged, this, &CDlgTemplateManagement::OnSelectionChanged);
  connect(previewCheck_, &QCheckBox::toggled, this, [this] { timer_->start(0); });
  connect(rename_, &QPushButton::clicked, this, &CDlgTemplateManagement::OnRename);
  connect(delete_, &QPushButton::clicked, this, &CDlgTemplateManagement::OnDelete);
  connect(ok_, &QPushButton::clicked, this, &CDlgTemplateManagement::accept);
  connect(cancel_, &QPushButton::clicked, this, &CDlgTemplateManagement::reject);

  FillTemplateTree(tree_, category_, entries_);
  OnSelectionChanged();
}

CDlgTemplateManagement::~CDlgTemplateManagement() {
  KeepMenuFolder keep;
  if (previewDocument_) DeletePreviewFile(*previewDocument_);
  previewDocument_.reset();
}

const char* CDlgTemplateManagement::Section() const {
  return mode_ == kSaveAs ? "Windows\\Save as Template" : mode_ == kManage ? "Windows\\Manage Templates"
                                                                            : "Windows\\Change Template";
}

TemplateEntry* CDlgTemplateManagement::SelectedEntry() const { return EntryOf(tree_->currentItem()); }

void CDlgTemplateManagement::OnSelectionChanged() {
  const TemplateEntry* entry = SelectedEntry();
  // Only the user's own templates can be renamed or deleted: the installed and shared ones are a
  // library every user reads.
  const bool own = entry && entry->userOwned;
  rename_->setEnabled(own);
  delete_->setEnabled(own);
  if (page_) page_->okButton()->setEnabled(entry != nullptr);
  name_->setText(entry ? QString::fromStdString(entry->title) : QString());
  description_->setText(entry ? QString::fromStdString(entry->description) : QString());
  descriptionText_->setText(entry ? QString::fromStdString(entry->description) : QString());
  timer_->start(500);
}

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
    if (!page_ || !page_->hasResult()) return;
    applied_ = page_->Commit();
    QDialog::accept();
    return;
  }
  const std::string typed = name_->text().toStdString();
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
  resultCategory = category_->currentIndex() < 0 ? kMyTemplatesCategory : category_->currentIndex();
  QDialog::accept();
}

TemplateStyleApplier::Result CDlgTemplateManagement::TakeAppliedMenu() { return std::move(applied_); }

void CDlgTemplateManagement::done(int result) {
  if (!closed_) {
    closed_ = true;
    WriteProfileInt(Section(), "Preview Button", previewCheck_->isChecked() ? 1 : 0);
    SaveWindowPlacement(this, std::string_view(Section()).substr(8));
  }
  QDialog::done(result);
}

void CDlgTemplateManagement::OnRename() {
  QTreeWidgetItem* item = tree_->currentItem();
  TemplateEntry* entry = EntryOf(item);
  if (!entry || !entry->userOwned) return;
  {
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
  const RenameTemplateResult result =
      RenameTemplate(*entry, dialog.name.toStdString(), dialog.description.toStdString(), dialog.category);
  switch (result) {
    case RenameTemplateResult::ReadFailed: MessageBoxResource(MB_OK, kReadFailed); return;
    case RenameTemplateResult::OpenFailed: return;
    case RenameTemplateResult::InvalidName: MessageBoxResource(MB_OK | MB_ICONWARNING, kNameInvalid); return;
    case RenameTemplateResult::Failed: MessageBoxResource(MB_OK, kRenameFailed); return;
    case RenameTemplateResult::OldFolderLeft: MessageBoxResource(MB_OK, kRenameFailed); break;
    case RenameTemplateResult::Ok: break;
  }
  QTreeWidgetItem* category = tree_->topLevelItem(entry->category);
  delete item;
  if (!category) return;
  AddTemplateItem(category, entry);
  category->setExpanded(true);
  tree_->setCurrentItem(category);
}

void CDlgTemplateManagement::OnDelete() {
  if (MessageBoxResource(MB_YESNO | MB_ICONQUESTION, kDeleteAsk) != IDYES) return;
  QTreeWidgetItem* item = tree_->currentItem();
  TemplateEntry* entry = EntryOf(item);
  if (!entry || !entry->userOwned) return;
  errno = 0;
  if (!DeleteTemplateFolder(entry->path)) {
    MessageBoxLastError();
    return;
  }
  QTreeWidgetItem* parent = item->parent();
  const int at = parent->indexOfChild(item);
  QTreeWidgetItem* next = at + 1 < parent->childCount() ? parent->child(at + 1) : at > 0 ? parent->child(at - 1) : parent;
  tree_->setCurrentItem(next);
  delete item;
}

bool CDlgTemplateManagement::eventFilter(QObject* watched, QEvent* event) {
  // A right click on the tree changes nothing.
  if (watched == tree_->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
    return true;
  return QDialog::eventFilter(watched, event);
}


}  // namespace ob
