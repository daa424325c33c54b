/*
 * Shows the background library on two tabs of thumbnails and hands the chosen item's pictures and
 * tiling flags to the caller. The constructor loads both lists, and the first show selects the
 * tab, so currentTab can be set in between. Every change of tab or entry ends in RefreshSelection,
 * which reloads the preview; tint changes then redraw it through a short timer. The lists own
 * their items, and additions, removals, edits and tiling changes apply at once, so Cancel
 * withholds the results but does not undo them. Both ways of closing empty the lists, after which
 * currentList gives null.
 */
#include "library/ui/TintControls.h"
#include "library/ui/CDlgBackgroundImageLib.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/FileDialogs.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/StaticControls.h"
#include "controls/ui/WindowPlacementUi.h"
#include "library/BackgroundLibItem.h"
#include "library/LibraryFolders.h"
#include "library/TintedBackgroundCopy.h"
#include "library/UsageNameList.h"
#include "library/ui/CDlgBackgroundLibEdit.h"
#include "library/ui/CFolderLinkStatic.h"
#include "library/ui/CThumbnailListCtrl.h"
#include "library/ui/LibraryItemList.h"
#include "library/ui/LibraryPreviews.h"
#include "model/ColorValue.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace ob {
namespace {

// The window's place is restored and saved under this one key.
constexpr const char* kPlacement = "Windows\\Image lib";
constexpr int kNormal = 0, kCorner = 1;

QString SizeText(int value) { return QString("%1 %2").arg(value).arg(QString::fromStdString(LoadString(217))); }

}  // namespace

CDlgBackgroundImageLib::CDlgBackgroundImageLib(QWidget* parent) : QDialog(parent) {
  setObjectName("CDlgBackgroundImageLib");
  setWindowTitle(tr("Background Library"));
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabs");
  stack_ = new QStackedWidget(this);
  path_ = new CFolderLinkStatic(this);
  path_->setObjectName("pathLink");
  add_ = new QPushButton(tr("&Add"), this);
  add_->setObjectName("add");
  remove_ = new QPushButton(tr("&Remove"), this);
  remove_->setObjectName("remove");
  edit_ = new QPushButton(tr("&Edit"), this);
  edit_->setObjectName("edit");
  // text() returns a copy, so taking out the ampersand changes the tip and leaves the button's
  // shortcut alone.
  for (QPushButton* b : {add_, remove_, edit_}) b->setToolTip(b->text().remove('&'));
  connect(add_, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(remove_, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(edit_, &QPushButton::clicked, this, [this] { OnEdit(); });

  preview_ = new CImagePreviewStatic(this);
  preview_->setObjectName("preview");
  preview_->setMinimumSize(120, 80);
  tint_ = new TintControls(this);
  tint_->brightnessBar()->setTickPosition(QSlider::TicksBelow);
  tint_->brightnessBar()->setTickInterval(255);
  addToLibrary_ = new QPushButton(tr("Add to Library"), this);
  addToLibrary_->setObjectName("addToLibrary");
  connect(addToLibrary_, &QPushButton::clicked, this, [this] { OnAddToLibrary(); });
  width_ = new QLabel(this);
  width_->setObjectName("widthLabel");
  height_ = new QLabel(this);
  height_->setObjectName("heightLabel");
  // Reserves room for four digits and the unit, so the row keeps its layout as sizes of different
  // length are shown.
  for (QLabel* label : {width_, height_}) label->setMinimumWidth(label->fontMetrics().horizontalAdvance("0000 pixels"));
  vertical_ = new QCheckBox(tr("Tile &vertically"), this);
  vertical_->setObjectName("tileVertically");
  horizontal_ = new QCheckBox(tr("Tile &horizontally"), this);
  horizontal_->setObjectName("tileHorizontally");
  // The boxes change the selected item at once; it writes itself when its list goes.
  connect(vertical_, &QCheckBox::clicked, this, [this](bool on) {
    if (LibraryItem* item = currentList() ? currentList()->selectedObject() : nullptr) item->SetRepeatVert(on ? 1 : 0);
  });
  // clicked is emitted for the user's click and not for setChecked, so showing another item's
  // flags does not write them back. With no list or no selection the click changes nothing.
  connect(horizontal_, &QCheckBox::clicked, this, [this](bool on) {
    if (LibraryItem* item = currentList() ? currentList()->selectedObject() : nullptr) item->SetRepeatHorz(on ? 1 : 0);
  });

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(200);
  connect(timer_, &QTimer::timeout, this, [this] { RenderNow(); });
  connect(tint_, &TintControls::changed, this, [this] { ScheduleRender(); });
  // Adding the first tab already emits currentChanged, at a moment when no list exists and SetTab
  // would have nothing to index. The flag holds such signals off until the first show is done.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
    if (initialised_) SetTab(tab);
  });

  auto* tint = new QGridLayout;
  tint->addWidget(preview_, 0, 0, 1, 3);
  tint->addWidget(tint_->colorButton(), 1, 0);
  tint->addWidget(tint_->colorText(), 1, 1, 1, 2);
  tint->addWidget(new QLabel(tr("Percent:"), this), 2, 0);
  tint->addWidget(tint_->percent(), 2, 1, 1, 2);
  tint->addWidget(new QLabel(tr("Brightness:"), this), 3, 0);
  tint->addWidget(tint_->brightness(), 3, 1, 1, 2);
  tint->addWidget(tint_->brightnessBar(), 4, 0, 1, 3);
  tint->addWidget(addToLibrary_, 5, 0, 1, 3);
  tint->setRowStretch(6, 1);
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(tabs_);
  left->addWidget(stack_, 1);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(new QLabel(tr("Path:"), this));
  pathRow->addWidget(path_, 1);
  left->addLayout(pathRow);
  auto* buttonsRow = new QHBoxLayout;
  buttonsRow->addWidget(add_);
  buttonsRow->addWidget(remove_);
  buttonsRow->addWidget(edit_);
  buttonsRow->addStretch();
  left->addLayout(buttonsRow);
  top->addLayout(left, 1);
  top->addLayout(tint);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(vertical_);
  bottom->addWidget(horizontal_);
  bottom->addStretch();
  widthCaption_ = new QLabel(tr("Width:"), this);
  heightCaption_ = new QLabel(tr("Height:"), this);
  bottom->addWidget(widthCaption_);
  bottom->addWidget(width_);
  bottom->addWidget(heightCaption_);
  bottom->addWidget(height_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgBackgroundImageLib::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgBackgroundImageLib::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  layout->addWidget(buttons);
  resize(640, 460);
  // Must stay last: it fills the tabs, the stack and the tint controls made above, and restores
  // the window's placement over the default size just set.
  Initialise();
}

// Covers a dialog deleted without being closed; after OK or Cancel the lists are already gone and
// this does nothing.
CDlgBackgroundImageLib::~CDlgBackgroundImageLib() { DestroyLists(); }

// Prepares the folders and fills both tabs. The constructor does not look at the result: a failure
// is carried by failed_, which makes the first show close the dialog again.
bool CDlgBackgroundImageLib::Initialise() {
  tint_->Reset("#E6EFF9");
  const std::string installImages = LibraryInstallFolder("images"), userImages = LibraryUserFolder("images");
  // The library opens with whichever of the two folders can be used, and names the one that cannot.
  const bool installImagesOk = CreateFolderTree(installImages), userImagesOk = CreateFolderTree(userImages);
  if (!installImagesOk && !userImagesOk) {
    MessageBoxResource(MB_OK | MB_ICONERROR, 104, installImages);
    failed_ = true;
    return false;
  }
  // Reached with at least one usable folder, so a single message is enough and names the other
  // one.
  if (!installImagesOk || !userImagesOk) MessageBoxResource(MB_OK | MB_ICONERROR, 104, installImagesOk ? userImages : installImages);
  // The tab titles come one to a line; a missing line falls back on the folder's own name.
  const std::vector<std::string> names = SplitAtLineFeeds(LoadString(291));
  const char* folders[] = {"Normal", "Corner"};
  // Each turn adds one entry to the tab bar, folderNames_, targets_ and lists_, so one index means
  // the same tab in all four. Skipping a turn on failure would shift the later ones.
  for (int i = 0; i < 2; ++i) {
    const std::string sub = std::string("images/") + folders[i];
    const std::string install = LibraryInstallFolder(sub), user = LibraryUserFolder(sub);
    // The tab stays with what the other folder holds, so that each tab keeps its index.
    const bool installOk = CreateFolderTree(install), userOk = CreateFolderTree(user);
    if (!installOk || !userOk) MessageBoxResource(MB_OK | MB_ICONERROR, 104, installOk ? user : install);
    tabs_->addTab(QString::fromStdString(i < int(names.size()) ? names[i] : folders[i]));
    folderNames_.push_back(folders[i]);
    // New items are written to the user folder, even on a tab that also lists installed ones.
    targets_.push_back(user);
    LoadTab(static_cast<int>(lists_.size()), sub);
  }
  if (lists_.empty()) {
    MessageBoxResource(MB_OK | MB_ICONERROR, 214);
    failed_ = true;
    return false;
  }
  RestoreWindowPlacement(nullptr, this, kPlacement);
  return true;
}

// Does its work on the first show only, when the caller's currentTab is known.
void CDlgBackgroundImageLib::showEvent(QShowEvent* event) {
  if (!started_) {
    started_ = true;
    if (failed_) {
      // Queued, so that the dialog is rejected from the event loop and not in the middle of being
      // shown.
      QTimer::singleShot(0, this, &CDlgBackgroundImageLib::reject);
    } else {
      // A caller's 5 becomes 1, the last tab, and a negative number becomes 0.
      currentTab = std::clamp(currentTab, 0, tabCount() - 1);
      {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(currentTab);
      }
      // Called directly because setCurrentIndex is silent here, both through the blocker and when
      // the index was 0 already. initialised_ follows it, so resetting the tint amounts on the way
      // does not start the render timer.
      SetTab(currentTab);
      initialised_ = true;
    }
  }
  QDialog::showEvent(event);
}

// Builds one tab's list, owned by the stack, and fills it before connecting its signals, so that
// filling does not refresh a selection that is not set up yet. The tab number serves for the
// object name, list1024 for the first tab; the list's index comes from the order of the calls.
void CDlgBackgroundImageLib::LoadTab(int tab, const std::string& folderName) {
  auto* list = new CThumbnailListCtrl(true, false, stack_);
  list->setObjectName(QString("list%1").arg(1024 + tab));
  stack_->addWidget(list);
  lists_.push_back(list);
  FillLibraryItemList(*list, LibraryFolders(folderName));
  connect(list, &CThumbnailListCtrl::selectionChangedByUser, this, [this] { RefreshSelection(); });
  connect(list, &CThumbnailListCtrl::entryDoubleClicked, this, [this] { accept(); });
}

int CDlgBackgroundImageLib::tabCount() const { return static_cast<int>(lists_.size()); }

// An index out of range gives null, which is also the answer for every tab once the lists are
// gone.
CThumbnailListCtrl* CDlgBackgroundImageLib::list(int tab) const {
  return tab >= 0 && tab < tabCount() ? lists_[tab] : nullptr;
}

CThumbnailListCtrl* CDlgBackgroundImageLib::currentList() const { return list(currentTab); }

// Makes a tab current; at least one list must exist. Tiling and size are shown for the "Normal"
// tab and hidden for the other.
void CDlgBackgroundImageLib::SetTab(int tab) {
  currentTab = std::clamp(tab, 0, tabCount() - 1);
  const bool normal = folderNames_[currentTab] == "Normal";
  for (QWidget* w : std::initializer_list<QWidget*>{vertical_, horizontal_, widthCaption_, width_, heightCaption_, height_})
    w->setVisible(normal);
  ShowCurrentTab();
}

// Stops the loaders of the hidden tabs and lets the current list start its own when it is next
// painted, so an unseen tab does not go on loading.
void CDlgBackgroundImageLib::ShowCurrentTab() {
  for (int i = 0; i < tabCount(); ++i)
    if (i != currentTab) lists_[i]->StopLoader();
  CThumbnailListCtrl* list = currentList();
  stack_->setCurrentWidget(list);
  const bool any = list->count() > 0;
  const bool corner = folderNames_[currentTab] == "Corner";
  if (any) list->StartOnNextPaint();
  remove_->setEnabled(any);
  ok_->setEnabled(any);
  edit_->setEnabled(any && corner);
  // A list without a selection reports a negative index and gets its first entry; a tab visited
  // before keeps the entry it had.
  if (any) list->SelectEntry(std::max(0, list->SelectedIndex()));
  RefreshSelection();
}

// Shows the selected entry's size, tiling and folder, then its picture. Without an item both boxes
// are ticked, and an empty list clears the folder link.
void CDlgBackgroundImageLib::RefreshSelection() {
  CThumbnailListCtrl* list = currentList();
  LibraryItem* item = list ? list->selectedObject() : nullptr;
  width_->setText(SizeText(list ? list->selectedWidth() : 0));
  height_->setText(SizeText(list ? list->selectedHeight() : 0));
  {
    const QSignalBlocker a(vertical_), b(horizontal_);
    vertical_->setChecked(item ? item->GetRepeatVert() != 0 : true);
    horizontal_->setChecked(item ? item->GetRepeatHorz() != 0 : true);
  }
  path_->SetFolder(list && list->count() > 0 ? GetPathFolderNoSlash(list->GetSelectedPath()) : std::string());
  RefreshPreview();
}

// Loads the selected picture afresh with the tint amounts reset. kept_ holds the picture as loaded
// and displayed_ the one on show. Both are cleared first, so a file that fails to load leaves an
// empty preview and not the previous entry's picture.
void CDlgBackgroundImageLib::RefreshPreview() {
  tint_->ResetAmounts();
  kept_.Clear();
  displayed_.Clear();
  CThumbnailListCtrl* list = currentList();
  if (list && list->count() > 0 && !list->GetSelectedPath().empty()) {
    Image picture;
    if (picture.Load(list->GetSelectedPath())) {
      kept_ = picture;
      displayed_ = std::move(picture);
    }
  }
  preview_->SetImage(ToQImage(displayed_));
}

// start() on a running timer begins the 200 ms again, so dragging the brightness bar gives one
// render after the last move and not one for each step.
void CDlgBackgroundImageLib::ScheduleRender() {
  if (initialised_) timer_->start();
}

QLineEdit* CDlgBackgroundImageLib::colorEdit() const { return tint_->colorText(); }

QSpinBox* CDlgBackgroundImageLib::percentEdit() const { return tint_->percent(); }

QLineEdit* CDlgBackgroundImageLib::brightnessEdit() const { return tint_->brightness(); }

void CDlgBackgroundImageLib::RenderNow() {
  // A direct call makes a pending render needless, so it is cancelled.
  timer_->stop();
  if (!kept_.IsValid()) return;
  // Tints from kept_ each time, so amounts do not add up: 10 percent followed by 20 gives 20
  // percent of the original, not 20 on top of 10.
  displayed_ = TintPicture(kept_, tint_->Color(), tint_->Brightness(), tint_->Percent());
  preview_->SetImage(ToQImage(displayed_));
}

// Takes ownership of a new item and lists it on the current tab. An item whose view picture is not
// on disk is dropped here and does not appear.
void CDlgBackgroundImageLib::AppendAndSelect(std::unique_ptr<LibraryItem> item) {
  CThumbnailListCtrl* list = currentList();
  const std::string view = item->GetViewImage();
  if (view.empty() || !FileExists(view)) return;
  // View and title are copied out before the call below, which moves the item away and would
  // otherwise risk reading them from an empty pointer.
  const std::string title = item->GetTitle();
  const int index = list->AppendThumbnail(view, title, std::move(item));
  list->StartLoader();
  // The tab may have been empty until now, with these buttons disabled.
  remove_->setEnabled(true);
  ok_->setEnabled(true);
  edit_->setEnabled(folderNames_[currentTab] == "Corner");
  list->SelectEntry(index);
  RefreshSelection();
}

// Makes one item per picture, each serving as its own view and background, without side pictures
// and tiled both ways. Choosing sky.gif and sky.png together asks for sky.ini twice, which is why
// the name is made unique.
void CDlgBackgroundImageLib::AddPictures(const QStringList& files) {
  for (const QString& file : files) {
    const std::string picture = file.toStdString();
    const std::string path =
        MakeUniqueFileName(JoinPath(targets_[currentTab], GetPathFileTitle(picture) + ".ini"), nullptr, false);
    auto item = std::make_unique<BackgroundLibItem>(path);
    item->SetBackground(picture, picture, {}, {}, 1, 1);
    AppendAndSelect(std::move(item));
  }
}

// Makes an item from the pictures of the rounded background dialog. False means that the view
// picture could not be saved and nothing was added.
bool CDlgBackgroundImageLib::AddRoundedItem(const std::string& name, const QImage& view, const std::string& middle,
                                            const std::string& left, const std::string& right, int tileHorz,
                                            int tileVert) {
  const std::string temp = JoinPath(LibraryTempFolder(), name + "view.png");
  if (!SavePreviewPng(view, temp)) return false;
  auto item = std::make_unique<BackgroundLibItem>(JoinPath(targets_[currentTab], name + ".ini"));
  item->SetBackground(temp, middle, left, right, tileHorz, tileVert);
  // The temporary view must last until SetBackground has used it. AppendAndSelect then looks for
  // the item's view file on disk, so that has to be a different file from this one.
  RemoveFileQuietly(temp);
  AppendAndSelect(std::move(item));
  return true;
}

// The "Normal" tab asks for picture files, several at a time if wanted; the other tab opens the
// item dialog and hands its fields to AddRoundedItem. Cancelling either adds nothing.
void CDlgBackgroundImageLib::OnAdd() {
  if (folderNames_[currentTab] == "Normal") {
    CCustomDialog dialog(true, "gif", {}, FilterListFromText(LoadString(222)), this);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) return;
    AddPictures(dialog.selectedFiles());
    return;
  }
  CDlgBackgroundLibEdit dialog(this);
  dialog.mode = CDlgBackgroundLibEdit::kAdd;
  dialog.libraryFolder = targets_[currentTab];
  if (dialog.exec() != QDialog::Accepted) return;
  AddRoundedItem(dialog.name, dialog.preview(), dialog.middleImage, dialog.leftImage, dialog.rightImage,
                 dialog.tileHorizontally, dialog.tileVertically);
}

// Edits the selected item in place, keeping its position in the list. The item is saved before its
// values are read into the dialog, and a failed save ends the edit there.
void CDlgBackgroundImageLib::OnEdit() {
  CThumbnailListCtrl* list = currentList();
  const int index = list->SelectedIndex();
  LibraryItem* item = list->userObject(index);
  if (!item || !item->Save()) return;
  CDlgBackgroundLibEdit dialog(this);
  dialog.mode = CDlgBackgroundLibEdit::kEdit;
  dialog.name = item->GetFileTitle();
  dialog.middleImage = item->GetBackgroundImage();
  dialog.leftImage = item->GetLeftImage();
  dialog.rightImage = item->GetRightImage();
  dialog.tileHorizontally = item->GetRepeatHorz();
  dialog.tileVertically = item->GetRepeatVert();
  if (dialog.exec() != QDialog::Accepted) return;
  const std::string temp = JoinPath(LibraryTempFolder(), dialog.name + "view.png");
  if (!SavePreviewPng(dialog.preview(), temp)) return;
  // The tiling flags and the thumbnail follow only when the pictures were replaced, so a failure
  // does not leave new flags with old pictures. The temporary view is deleted either way.
  if (item->ReplaceBackgroundImages(temp, dialog.middleImage, dialog.leftImage, dialog.rightImage)) {
    item->SetRepeatHorz(dialog.tileHorizontally);
    item->SetRepeatVert(dialog.tileVertically);
    ThumbnailItem record;
    record.index = index;
    record.path = item->GetViewImage();
    record.label = item->GetTitle();
    record.userObject.reset(item);  // the same object: the list keeps it
    list->UpdateThumbnail(std::move(record));
    list->SelectEntry(index);
    list->StartLoader();
  }
  RemoveFileQuietly(temp);
  RefreshSelection();
}

// Removes the selected item from disk, its use count and its thumbnail, in that order.
void CDlgBackgroundImageLib::OnRemove() {
  CThumbnailListCtrl* list = currentList();
  const int index = list->SelectedIndex();
  LibraryItem* item = list->userObject(index);
  if (!item) return;
  // Copied now, because the path is still needed once the item has been removed.
  const std::string ini = item->GetFilePath();
  // The use count goes only with the item: answering No keeps both.
  if (!item->Remove(true)) return;
  ForgetUsage(ini);
  list->DeleteThumbnail(index);
  if (list->count() > 0) {
    // The entry that moves up into the gap is selected, or the new last one: deleting index 4 of
    // five selects 3, deleting index 1 selects 1 again.
    list->SelectEntry(std::min(index, list->count() - 1));
  } else {
    remove_->setEnabled(false);
    ok_->setEnabled(false);
    edit_->setEnabled(false);
  }
  RefreshSelection();
}

// Adds a tinted copy of the selected item to the user folder. The copy is made from the item and
// the current amounts, not from displayed_, so a render still waiting on the timer makes no
// difference. displayed_ is tested merely to know that a picture was loaded.
void CDlgBackgroundImageLib::OnAddToLibrary() {
  CThumbnailListCtrl* list = currentList();
  LibraryItem* item = list->selectedObject();
  if (!item || !displayed_.IsValid()) return;
  const TintAmounts tint{static_cast<std::uint32_t>(tint_->Color()), tint_->Brightness(), tint_->Percent()};
  if (auto added = AddTintedBackgroundCopy(*item, targets_[currentTab], folderNames_[currentTab] == "Corner", tint,
                                           LibraryTempFolder()))
    AppendAndSelect(std::move(added));
}

void CDlgBackgroundImageLib::DestroyLists() {
  // The entries go now (their loaders stopped, their items written); the lists themselves once
  // the event that closes the window is over, which may be a double-click on one of them.
  for (CThumbnailListCtrl* list : lists_) list->Retire();
  // Emptying the vector makes a second call harmless, as when the destructor follows accept or
  // reject.
  lists_.clear();
}

// Hands over the selected item's values and closes. With no item selected the dialog still ends
// with OK and the result fields keep what they held.
void CDlgBackgroundImageLib::accept() {
  if (failed_) return reject();
  CThumbnailListCtrl* list = currentList();
  LibraryItem* item = list ? list->selectedObject() : nullptr;
  if (item) {
    if (!FileExists(item->GetViewImage())) {
      // Reported and the dialog stays open: ending with OK would hand the page empty pictures.
      MessageBoxResource(MB_OK | MB_ICONERROR, 51021, item->GetViewImage());
      return;
    }
    // Everything needed from the item is copied here, since DestroyLists below ends its life.
    viewImage = item->GetViewImage();
    backgroundImage = item->GetBackgroundImage();
    rightImage = item->GetRightImage();
    leftImage = item->GetLeftImage();
    tileVertically = item->GetRepeatVert();
    tileHorizontally = item->GetRepeatHorz();
    CountUsage(item->GetFilePath());
  }
  SaveWindowPlacement(this, kPlacement);
  DestroyLists();
  QDialog::accept();
}

// Also the way out after a failed start. The stored placement was not restored in that case, so
// saving now would overwrite it with the default size.
void CDlgBackgroundImageLib::reject() {
  if (!failed_) SaveWindowPlacement(this, kPlacement);
  DestroyLists();
  QDialog::reject();
}

}  // namespace ob
