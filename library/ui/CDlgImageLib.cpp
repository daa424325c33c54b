/*
 * Shows four tabbed picture lists and a list of custom pictures, one of them active at a time, and
 * returns the path of the picture chosen there. The selected file is loaded into source_, which
 * turns and flips change in place; each render derives work_ afresh from source_, so tint changes
 * do not pile up. The preview scales work_ to the typed width and height. The constructor builds
 * controls and lists, but the first selection waits for showEvent, which sets initialised_.
 * Closing retires the lists, so what is needed from them has to be read first.
 */
#include "library/ui/CDlgImageLib.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/FileDialogs.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/StaticControls.h"
#include "controls/ui/WindowHelp.h"
#include "controls/ui/WindowPlacementUi.h"
#include "library/ImageSizeRules.h"
#include "library/LibraryFolders.h"
#include "library/UsageNameList.h"
#include "library/ui/CFolderLinkStatic.h"
#include "library/ui/CThumbnailListCtrl.h"
#include "library/ui/LibraryItemList.h"
#include "library/ui/LibraryPreviews.h"
#include "library/ui/TintControls.h"
#include "model/ColorValue.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "site/ResourceCopyRun.h"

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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ob {
namespace {

// The constructor restores the window with this key, and accept and reject save with it, so the
// uses have to stay the same.
constexpr const char* kPlacement = "Windows\\Image lib";
// The order is that of the Tab enum. An entry names the subfolder under images/ and stands in as
// caption when the string table has too few lines.
const char* const kTabFolders[] = {"Icon", "Arrow", "Background", "Separator"};

QString SizeText(int value) { return QString("%1 %2").arg(value).arg(QString::fromStdString(LoadString(217))); }

// A pattern string without lines falls back to the built-in set; with no patterns at all there
// would be nothing to collect files by.
std::vector<std::string> Patterns() {
  std::vector<std::string> patterns = SplitAtLineFeeds(LoadString(215));
  if (patterns.empty()) patterns = {"*.gif", "*.jpg", "*.jpeg", "*.png", "*.bmp"};
  return patterns;
}

}  // namespace

// The tab is set before exec because showEvent reads initialTab once, at the first show.
std::string ChooseLibraryImage(QWidget* parent, int tab) {
  CDlgImageLib dialog(parent);
  dialog.initialTab = tab;
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.resultPath;
}

// Controls come first, then folders, then lists. If neither image folder is usable it returns
// early with failed_ set, no tab lists and custom_ still null, so the methods that use the lists
// must cope with null.
CDlgImageLib::CDlgImageLib(QWidget* parent) : QDialog(parent) {
  setObjectName("CDlgImageLib");
  setWindowTitle(tr("Image Library"));
  SetWindowHelpId(this, 4183);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabs");
  stack_ = new QStackedWidget(this);
  tabPath_ = new CFolderLinkStatic(this);
  tabPath_->setObjectName("tabPath");
  customPath_ = new CFolderLinkStatic(this);
  customPath_->setObjectName("customPath");
  widthLabel_ = new QLabel(this);
  widthLabel_->setObjectName("widthLabel");
  heightLabel_ = new QLabel(this);
  heightLabel_->setObjectName("heightLabel");
  add_ = new QPushButton(tr("&Add"), this);
  add_->setObjectName("add");
  remove_ = new QPushButton(tr("&Remove"), this);
  remove_->setObjectName("remove");
  connect(add_, &QPushButton::clicked, this, [this] {
    CCustomDialog dialog(true, "gif", {}, FilterListFromText(LoadString(222)), this);
    // Several files can be picked at once; AddFiles handles them as one run with a shared
    // overwrite answer.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() == QDialog::Accepted) AddFiles(dialog.selectedFiles());
  });
  connect(remove_, &QPushButton::clicked, this, [this] { OnRemove(); });
  preview_ = new CImagePreviewStatic(this);
  preview_->setObjectName("preview");
  preview_->setFixedSize(106, 106);
  tint_ = new TintControls(this);
  width_ = new QLineEdit(this);
  width_->setObjectName("width");
  height_ = new QLineEdit(this);
  height_->setObjectName("height");
  const QString degree = QString::fromUtf8("\u00B0");
  // The two placeholders together stand for one degree sign, so "90%c%cCW" becomes "90°CW". The
  // fallback is used when the string table gives an empty text.
  auto formatRotate = [&](unsigned id, const char* fallback) {
    std::string text = LoadString(id);
    if (text.empty()) text = fallback;
    QString q = QString::fromStdString(text);
    q.replace("%c%c", degree);
    return q;
  };
  auto* cw = new QPushButton(formatRotate(5220, "90%c%cCW"), this);
  auto* ccw = new QPushButton(formatRotate(5221, "90%c%cCCW"), this);
  auto* r180 = new QPushButton(formatRotate(5222, "180%c%c"), this);
  auto* flipH = new QPushButton(tr("Flip horizontal"), this);
  auto* flipV = new QPushButton(tr("Flip vertical"), this);
  constrain_ = new QPushButton(tr("Constrain Proportions"), this);
  constrain_->setObjectName("constrain");
  constrain_->setCheckable(true);
  auto* reset = new QPushButton(tr("Reset image size"), this);
  addCustom_ = new QPushButton(tr("Add to custom images"), this);
  addCustom_->setObjectName("addToCustom");
  deleteCustom_ = new QPushButton(tr("Delete from custom images"), this);
  deleteCustom_->setObjectName("deleteCustom");
  // The tooltip is the caption without its shortcut mark: "&Add" gives "Add".
  for (QPushButton* b : {cw, ccw, r180, flipH, flipV, constrain_, reset, add_, remove_}) b->setToolTip(b->text().remove('&'));
  cw->setObjectName("rotateCw");
  connect(cw, &QPushButton::clicked, this, [this] { RotateClockwise(); });
  connect(ccw, &QPushButton::clicked, this, [this] { RotateCounterClockwise(); });
  connect(r180, &QPushButton::clicked, this, [this] { Rotate180(); });
  connect(flipH, &QPushButton::clicked, this, [this] { FlipHorizontal(); });
  connect(flipV, &QPushButton::clicked, this, [this] { FlipVertical(); });
  connect(reset, &QPushButton::clicked, this, [this] { ResetSize(); });
  // This listens to clicked rather than toggled: SetConstrain calls setChecked itself, which
  // raises toggled but not clicked, so it does not call itself again.
  connect(constrain_, &QPushButton::clicked, this, [this](bool on) { SetConstrain(on); });
  connect(addCustom_, &QPushButton::clicked, this, [this] { OnAddToCustom(); });
  connect(deleteCustom_, &QPushButton::clicked, this, [this] { OnDeleteCustom(); });
  // These controls need a picture to work on. LoadSelectedImage switches them on or off together.
  editing_ = {tint_->colorButton(), tint_->colorText(), tint_->percent(), tint_->brightness(), tint_->brightnessBar(),
              width_, height_, cw, ccw, r180, flipH, flipV, constrain_, reset, addCustom_};

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  // Each change restarts the 200 ms wait, so dragging the brightness bar renders once it rests and
  // not at each step.
  timer_->setInterval(200);
  connect(timer_, &QTimer::timeout, this, [this] { RenderNow(); });
  connect(tint_, &TintControls::changed, this, [this] { ScheduleRender(); });
  KeepEnterInBox(width_);
  KeepEnterInBox(height_);
  // editingFinished comes on Enter or when the field loses focus, so a half-typed number such as
  // the 1 of 120 is not corrected while typing.
  connect(width_, &QLineEdit::editingFinished, this, [this] { OnSizeEdited(true); });
  connect(height_, &QLineEdit::editingFinished, this, [this] { OnSizeEdited(false); });
  // QTabBar raises this signal as soon as the first tab is added, before that tab has a list. The
  // flag keeps SetTab out until showEvent has set things up.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
    if (initialised_) SetTab(tab);
  });

  auto* left = new QVBoxLayout;
  left->addWidget(tabs_);
  left->addWidget(stack_, 2);
  // Each "Path:" link has its row to itself, as wide as the list above it; the buttons go below.
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(new QLabel(tr("Path:"), this));
  pathRow->addWidget(tabPath_, 1);
  left->addLayout(pathRow);
  auto* tabButtons = new QHBoxLayout;
  tabButtons->addWidget(add_);
  tabButtons->addWidget(remove_);
  tabButtons->addStretch(1);
  left->addLayout(tabButtons);
  // The custom list can be made only after its folder is known, so this holder keeps its place in
  // the layout until then.
  auto* customHolder = new QWidget(this);
  customHolder->setObjectName("customHolder");
  auto* customLayout = new QVBoxLayout(customHolder);
  customLayout->setContentsMargins(0, 0, 0, 0);
  left->addWidget(new QLabel(tr("Custom Images"), this));
  left->addWidget(customHolder, 1);
  auto* customRow = new QHBoxLayout;
  customRow->addWidget(new QLabel(tr("Path:"), this));
  customRow->addWidget(customPath_, 1);
  left->addLayout(customRow);
  auto* customButtons = new QHBoxLayout;
  customButtons->addWidget(deleteCustom_);
  customButtons->addStretch(1);
  left->addLayout(customButtons);
  auto* right = new QGridLayout;
  right->addWidget(preview_, 0, 0, 1, 3, Qt::AlignHCenter);
  right->addWidget(new QLabel(tr("Width:"), this), 1, 0);
  right->addWidget(widthLabel_, 1, 1, 1, 2);
  right->addWidget(new QLabel(tr("Height:"), this), 2, 0);
  right->addWidget(heightLabel_, 2, 1, 1, 2);
  right->addWidget(tint_->colorButton(), 3, 0);
  right->addWidget(tint_->colorText(), 3, 1, 1, 2);
  right->addWidget(new QLabel(tr("Percent:"), this), 4, 0);
  right->addWidget(tint_->percent(), 4, 1, 1, 2);
  right->addWidget(new QLabel(tr("Brightness:"), this), 5, 0);
  right->addWidget(tint_->brightness(), 5, 1, 1, 2);
  right->addWidget(tint_->brightnessBar(), 6, 0, 1, 3);
  auto* turns = new QHBoxLayout;
  for (QPushButton* b : {cw, ccw, r180, flipH, flipV}) turns->addWidget(b);
  right->addLayout(turns, 7, 0, 1, 3);
  right->addWidget(new QLabel(tr("New width:"), this), 8, 0);
  right->addWidget(width_, 8, 1);
  right->addWidget(new QLabel(tr("New height:"), this), 9, 0);
  right->addWidget(height_, 9, 1);
  right->addWidget(constrain_, 8, 2);
  right->addWidget(reset, 9, 2);
  right->addWidget(addCustom_, 10, 0, 1, 3);
  right->setRowStretch(11, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgImageLib::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgImageLib::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(buttons);
  resize(720, 560);

  // The folders and the lists.
  const std::string installImages = LibraryInstallFolder("images"), userImages = LibraryUserFolder("images");
  // The library opens with whichever of the two folders can be used, and names the one that cannot.
  const bool installImagesOk = CreateFolderTree(installImages), userImagesOk = CreateFolderTree(userImages);
  // Returning here skips the lists and the placement. A dialog cannot be closed before it is
  // shown, so showEvent does that when it sees failed_.
  if (!installImagesOk && !userImagesOk) {
    MessageBoxResource(MB_OK, 214);
    failed_ = true;
    return;
  }
  // Exactly one folder can have failed at this point: if the install folder is usable, the user
  // folder is the one to name.
  if (!installImagesOk || !userImagesOk) MessageBoxResource(MB_OK | MB_ICONERROR, 104, installImagesOk ? userImages : installImages);
  const std::vector<std::string> captions = SplitAtLineFeeds(LoadString(216));
  // Tabs, userFolders_ and lists_ grow together, so one index serves all three; AddFiles relies on
  // it to find the folder of the current tab.
  for (int i = 0; i < 4; ++i) {
    const std::string sub = std::string("images/") + kTabFolders[i];
    const std::string install = LibraryInstallFolder(sub), user = LibraryUserFolder(sub);
    const bool installOk = CreateFolderTree(install), userOk = CreateFolderTree(user);
    // The tab stays with what the other folder holds: a tab left out would move every later one
    // to another index (a caller asking for the Arrow tab would be shown Background).
    if (!installOk || !userOk) MessageBoxResource(MB_OK | MB_ICONERROR, 104, installOk ? user : install);
    tabs_->addTab(QString::fromStdString(i < int(captions.size()) ? captions[i] : kTabFolders[i]));
    userFolders_.push_back(user);
    // The object names run from "list1024" to "list1027", so the Background tab, index 2, has
    // "list1026".
    CThumbnailListCtrl* list = MakeList(LibraryFolders(sub), QString("list%1").arg(1024 + i));
    stack_->addWidget(list);
    lists_.push_back(list);
  }
  customFolder_ = LibraryUserFolder("images/Custom Images");
  // Without its folder the dialog goes on without custom pictures.
  if (!CreateFolderTree(customFolder_)) MessageBoxResource(MB_OK | MB_ICONERROR, 104, customFolder_);
  // The name is more than a label: MakeList compares it to decide whether clicks make the custom
  // side active.
  custom_ = MakeList({customFolder_}, "list1574");
  customLayout->addWidget(custom_);
  // The field is set directly and not through SetConstrain, which would go on to recompute a size
  // while no picture is loaded.
  constrainOn_ = GetProfileInt("Custom Images", "Constrain", 1) != 0;
  constrain_->setChecked(constrainOn_);
  tint_->Reset("#E6EFF9");
  RestoreWindowPlacement(nullptr, this, kPlacement);
}

// After accept or reject this finds no lists left and does nothing; it matters when the dialog is
// destroyed without having been closed.
CDlgImageLib::~CDlgImageLib() { DestroyLists(); }

// Collects the matching files of the given folders, adds an entry for each and connects the list.
// Loading thumbnails is not started here but when the list is first shown.
CThumbnailListCtrl* CDlgImageLib::MakeList(const std::vector<std::string>& folders, const QString& name) {
  auto* list = new CThumbnailListCtrl(true, false, this);
  list->setObjectName(name);
  for (const std::string& path : CollectLibraryFiles(folders, Patterns(), LibrarySortByUse()))
    list->AppendThumbnail(path, GetPathFileName(path));
  const bool custom = name == "list1574";
  connect(list, &CThumbnailListCtrl::selectionChangedByUser, this, [this, custom] {
    // The side has to change first, because the labels and the picture are both taken from
    // activeList().
    MakeActive(custom);
    UpdateLabels();
    LoadSelectedImage();
  });
  connect(list, &CThumbnailListCtrl::entryDoubleClicked, this, [this, custom] {
    // accept takes its path from the active list, so the double-clicked list must be the active
    // one before the call.
    MakeActive(custom);
    accept();
  });
  return list;
}

void CDlgImageLib::showEvent(QShowEvent* event) {
  // Qt sends a show event each time the window appears, for instance after being hidden; the setup
  // must run once.
  if (!started_) {
    started_ = true;
    if (failed_) {
      // The zero timer puts the reject after the show, when exec has its event loop running and
      // can be ended by it.
      QTimer::singleShot(0, this, &CDlgImageLib::reject);
    } else {
      if (tabCount() > 0) {
        // An index outside the tabs falls back to the first: with four tabs, both -1 and 4 give 0.
        current_ = initialTab >= 0 && initialTab < tabCount() ? initialTab : 0;
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(current_);
        // SetTab is called directly because setCurrentIndex raises nothing when the tab is already
        // current, as tab 0 is after the constructor.
        SetTab(current_);
      }
      if (custom_->count() > 0) custom_->StartOnNextPaint();
      customPath_->SetFolder(custom_->count() > 0 ? customFolder_ : std::string());
      // SetTab above has already loaded a picture, but ScheduleRender ignored it. With the flag
      // set first, this second load starts the render that fills the preview.
      initialised_ = true;
      LoadSelectedImage();
    }
  }
  QDialog::showEvent(event);
}

// Gives null for an index without a list, which includes every index once DestroyLists has emptied
// lists_.
CThumbnailListCtrl* CDlgImageLib::tabList(int tab) const { return tab >= 0 && tab < tabCount() ? lists_[tab] : nullptr; }

// Can be null when setup failed or the lists are retired, so callers test it before use.
CThumbnailListCtrl* CDlgImageLib::activeList() const { return customActive_ ? custom_ : tabList(current_); }

// Switches between the tab side and the custom side and clears the selection on the side left
// behind, so that one picture at most is highlighted. It does not touch the labels or the loaded
// picture; callers refresh those afterwards.
void CDlgImageLib::MakeActive(bool custom) {
  if (custom == customActive_) return;
  customActive_ = custom;
  CThumbnailListCtrl* other = custom ? tabList(current_) : custom_;
  if (other) {
    // Signals are held so that clearing cannot reach that list's selection handler, which would
    // make it the active side again.
    const QSignalBlocker block(other);
    other->clearSelection();
  }
  UpdateEnabling();
}

void CDlgImageLib::SetTab(int tab) {
  // Needs at least one list: with none the upper bound would be -1, below the lower one, which
  // std::clamp does not allow. showEvent checks this before its call.
  current_ = std::clamp(tab, 0, tabCount() - 1);
  // The loaders of the other tabs stop, so they do not compete with the one whose pictures are on
  // view.
  for (int i = 0; i < tabCount(); ++i)
    if (i != current_) lists_[i]->StopLoader();
  CThumbnailListCtrl* list = lists_[current_];
  stack_->setCurrentWidget(list);
  if (list->count() > 0) {
    list->StartOnNextPaint();
    // A tab keeps its earlier selection; one without any (-1) gets its first picture.
    list->SelectEntry(std::max(0, list->SelectedIndex()));
  }
  // While a custom picture is active, changing tabs is mere browsing. The selection just made is
  // taken back, and the load below is skipped so that the tint and sizes being edited survive.
  if (customActive_) {
    const QSignalBlocker block(list);
    list->clearSelection();
  }
  UpdateLabels();
  UpdateEnabling();
  if (!customActive_) LoadSelectedImage();
}

// Remove belongs to the tab lists and Delete to the custom list, so at most one of them is
// enabled; OK needs a selected entry on the active side.
void CDlgImageLib::UpdateEnabling() {
  CThumbnailListCtrl* list = tabList(current_);
  const bool tabAny = list && list->count() > 0;
  remove_->setEnabled(!customActive_ && tabAny);
  deleteCustom_->setEnabled(customActive_ && custom_ && custom_->count() > 0);
  CThumbnailListCtrl* active = activeList();
  ok_->setEnabled(active && active->count() > 0 && active->SelectedIndex() >= 0);
}

// Shows the size the list reports for the selected entry, not the typed one, and the folder it
// lies in. Only the active side's path is written, so the other keeps its last folder.
void CDlgImageLib::UpdateLabels() {
  CThumbnailListCtrl* active = activeList();
  const bool any = active && active->count() > 0 && active->SelectedIndex() >= 0;
  widthLabel_->setText(SizeText(any ? active->selectedWidth() : 0));
  heightLabel_->setText(SizeText(any ? active->selectedHeight() : 0));
  CFolderLinkStatic* label = customActive_ ? customPath_ : tabPath_;
  label->SetFolder(any ? GetPathFolderNoSlash(active->GetSelectedPath()) : std::string());
}

// Starts editing afresh for the selected entry: tint amounts are reset, both images replaced and
// the size fields set to the picture's own size. Changes not yet added to the custom pictures are
// dropped.
void CDlgImageLib::LoadSelectedImage() {
  UpdateEnabling();
  {
    tint_->ResetAmounts();
  }
  CThumbnailListCtrl* active = activeList();
  const bool any = active && active->count() > 0 && active->SelectedIndex() >= 0;
  // Without a selection both images are emptied and the sizes set to 0, which makes UpdatePreview
  // show nothing.
  if (!any) {
    source_.Clear();
    work_.Clear();
    updating_ = true;
    width_->setText("0");
    height_->setText("0");
    updating_ = false;
    for (QWidget* w : editing_) w->setEnabled(false);
    ok_->setEnabled(false);
    UpdatePreview();
    return;
  }
  for (QWidget* w : editing_) w->setEnabled(true);
  Image picture;
  // Both are cleared before loading, so an unreadable file leaves them empty instead of showing
  // the previous picture under the new selection.
  source_.Clear();
  work_.Clear();
  if (picture.Load(active->GetSelectedPath())) {
    // Until the first render work_ is a plain copy of source_, so it is usable at once.
    source_ = picture;
    work_ = std::move(picture);
  }
  updating_ = true;
  width_->setText(QString::number(source_.width()));
  height_->setText(QString::number(source_.height()));
  updating_ = false;
  ScheduleRender();
}

void CDlgImageLib::ScheduleRender() {
  // Starting a running timer begins its wait again, which merges a burst of changes into one
  // render.
  if (initialised_) timer_->start();
}

void CDlgImageLib::RenderNow() {
  // A pending timer would only repeat the render done here.
  timer_->stop();
  if (!source_.IsValid()) {
    UpdatePreview();
    return;
  }
  work_ = TintPicture(source_, tint_->Color(), tint_->Brightness(), tint_->Percent());
  // The format is carried over from source_, because OnAddToCustom saves in the format work_
  // names.
  work_.setType(source_.type());
  UpdatePreview();
}

void CDlgImageLib::UpdatePreview() {
  CThumbnailListCtrl* active = activeList();
  if (!work_.IsValid() || !active || active->count() == 0) {
    preview_->SetImage({});
    return;
  }
  // Empty or non-numeric text reads as 0 and so blanks the preview.
  int w = width_->text().toInt(), h = height_->text().toInt();
  if (w <= 0 || h <= 0) {
    preview_->SetImage({});
    return;
  }
  // The limit of 104 leaves one pixel on each side of the 106-pixel control. The proportions are
  // those of the typed sizes, so a 100 by 50 picture set to 50 by 50 appears squeezed; hence the
  // aspect ratio is ignored when scaling.
  FitInto(w, h, 104, 104);
  preview_->SetImage(ToQImage(work_).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Corrects the typed size. The edited field leads, and the picture's own size gives the proportion
// while the constraint is on.
void CDlgImageLib::OnSizeEdited(bool widthField) {
  // updating_ is set while code writes the fields, so those changes are not taken for typing.
  if (!initialised_ || updating_) return;
  QLineEdit* own = widthField ? width_ : height_;
  QLineEdit* other = widthField ? height_ : width_;
  const SizeEdit r = EditDerivedSize(widthField, own->text().toInt(), other->text().toInt(), source_.width(),
                                     source_.height(), constrainOn_);
  updating_ = true;
  // Both fields are written back, since the other side can follow the edited one and a limit can
  // change the number just typed.
  width_->setText(QString::number(r.width));
  height_->setText(QString::number(r.height));
  updating_ = false;
  // The fields already hold the corrected numbers when the warning opens, so an editingFinished
  // caused by the focus moving away reads valid sizes.
  if (r.clamped) MessageBoxResource(MB_OK | MB_ICONWARNING, 143, double(kDerivedSizeMin), double(kDerivedSizeMax));
  UpdatePreview();
}

QLineEdit* CDlgImageLib::brightnessEdit() const { return tint_->brightness(); }

QSpinBox* CDlgImageLib::percentEdit() const { return tint_->percent(); }

void CDlgImageLib::RotateClockwise() {
  // The turn is made on source_, so later tint changes keep it. The typed sizes turn with the
  // picture: 40 by 20 becomes 20 by 40.
  if (!source_.Rotate90Clockwise()) return;
  updating_ = true;
  const QString w = width_->text();
  width_->setText(height_->text());
  height_->setText(w);
  updating_ = false;
  RenderNow();
}

void CDlgImageLib::RotateCounterClockwise() {
  // Width and height swap for this direction too, so a turn each way brings back the typed sizes.
  if (!source_.Rotate90CounterClockwise()) return;
  updating_ = true;
  const QString w = width_->text();
  width_->setText(height_->text());
  height_->setText(w);
  updating_ = false;
  RenderNow();
}

void CDlgImageLib::Rotate180() {
  // A half turn keeps width and height, so the fields stay as they are; the same goes for both
  // flips.
  if (source_.Rotate180()) RenderNow();
}
void CDlgImageLib::FlipHorizontal() {
  if (source_.Mirror()) RenderNow();
}
void CDlgImageLib::FlipVertical() {
  if (source_.Flip()) RenderNow();
}

// Goes back to the size of source_ as it now stands: a 40 by 20 picture turned once resets to 20
// by 40. The turn and the tint remain.
void CDlgImageLib::ResetSize() {
  updating_ = true;
  width_->setText(QString::number(source_.width()));
  height_->setText(QString::number(source_.height()));
  updating_ = false;
  RenderNow();
}

void CDlgImageLib::SetConstrain(bool on) {
  constrainOn_ = on;
  constrain_->setChecked(on);
  // Turning the constraint on lets the width lead and recomputes the height at once; turning it
  // off changes neither.
  if (on) OnSizeEdited(true);
}

// Saves work_ at the typed size as a new custom picture, then continues editing from that file.
void CDlgImageLib::OnAddToCustom() {
  const int w = width_->text().toInt(), h = height_->text().toInt();
  CThumbnailListCtrl* active = activeList();
  if (w <= 0 || h <= 0 || !work_.IsValid() || !active || active->SelectedIndex() < 0) return;
  // Resampling is done on a copy, so work_ keeps its full size if a later step fails.
  Image picture = work_;
  // A picture without a known format is written as PNG.
  picture.setType(work_.type() == kImageUnknown ? kImagePng : work_.type());
  if ((w != picture.width() || h != picture.height()) && !picture.Resample(w, h)) return;
  // Tried again here because the folder may have been missing or removed since the dialog opened.
  if (!CreateFolderTree(customFolder_)) return;
  // An existing suffix is taken off before a unique name is made, so deriving from a derived
  // picture does not stack suffixes.
  const std::string name = RemoveUniqueSuffix(GetPathFileName(active->GetSelectedPath()));
  const std::string target = MakeUniqueFileName(JoinPath(customFolder_, name), nullptr, true);
  if (!picture.Save(target, picture.type())) return;
  // The entry is added after the file is safely written, so a failed save leaves no entry without
  // a file.
  const int index = custom_->AppendThumbnail(target, GetPathFileName(target));
  custom_->StartLoader();
  custom_->SelectEntry(index);
  MakeActive(true);
  customPath_->SetFolder(customFolder_);
  UpdateLabels();
  // Loading the saved file resets the tint amounts; its pixels already carry the tint, which would
  // otherwise be applied a second time.
  LoadSelectedImage();
}

void CDlgImageLib::AddFiles(const QStringList& files) {
  CThumbnailListCtrl* list = tabList(current_);
  if (!list) return;
  // "Yes to all" turns this off for the remaining files of this call; the next Add asks again.
  bool ask = true;
  for (const QString& file : files) {
    const std::string source = file.toStdString();
    const std::string target = JoinPath(userFolders_[current_], GetPathFileName(source));
    // A picture chosen from the folder itself is already there.
    if (IsSameFile(source, target)) continue;
    // Noted before copying, since afterwards the file exists in either case and the two branches
    // below could not be told apart.
    const bool exists = FileExists(target);
    if (exists && ask) {
      const int answer = AskOverwrite(FormatText(LoadString(212), target));
      // Cancel ends the run but keeps what was copied so far; No skips just this file.
      if (answer == kCopyExistCancel) break;
      if (answer == kCopyExistNo) continue;
      if (answer == kCopyExistYesToAll) ask = false;
    }
    if (!CopyFileRetry(true, target, source, false)) {
      // A failed copy is reported and the remaining files still get their turn.
      MessageBoxResource(MB_OK | MB_ICONERROR, 50003, source, target, GetLastErrorText());
      continue;
    }
    if (exists) {
      // A replaced picture keeps its entry and has its thumbnail reset, so it is not listed twice.
      // An index below 0 means the file had no entry.
      const int index = list->FindPath(target);
      if (index >= 0) list->ResetThumbnail(index);
    } else {
      list->AppendThumbnail(target, GetPathFileName(target));
    }
  }
  list->StartLoader();
  // New entries are appended, so the last one is the most recent addition.
  if (list->count() > 0) list->SelectEntry(list->count() - 1);
  MakeActive(false);
  UpdateLabels();
  list->setFocus();
  LoadSelectedImage();
}

// Shared by both delete buttons. The entry leaves the list only once its file is gone, so a
// refused deletion keeps the two in step.
void CDlgImageLib::RemoveFrom(CThumbnailListCtrl* list, bool forgetUsage) {
  const int index = list ? list->SelectedIndex() : -1;
  if (index < 0) return;
  if (MessageBoxResource(MB_YESNO | MB_ICONQUESTION, 213) != IDYES) return;
  // Copied out because the record goes away with DeleteThumbnail, while the path is needed for the
  // messages and the usage list.
  const std::string path = list->record(index)->path;
  struct stat st {};
  // Adds the owner's write permission. Links are left out because chmod follows them and would
  // change the file they point to, whereas unlink removes the link itself.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) ::chmod(path.c_str(), st.st_mode | S_IWUSR);
  // A file that has already vanished counts as deleted, so its stale entry can still be removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    MessageBoxResource(MB_OK | MB_ICONERROR, 218, path, GetLastErrorText());
    return;
  }
  if (forgetUsage) ForgetUsage(path);
  list->DeleteThumbnail(index);
  if (list->count() > 0) {
    // The selection moves to the entry that took the deleted one's place, or to the new last one:
    // of five entries, deleting index 1 selects 1, deleting index 4 selects 3.
    list->SelectEntry(std::min(index, list->count() - 1));
  } else if (list == custom_) {
    customPath_->SetFolder({});
  } else {
    tabPath_->SetFolder({});
  }
  UpdateLabels();
  list->viewport()->update();
  LoadSelectedImage();
}

void CDlgImageLib::OnRemove() { RemoveFrom(tabList(current_), true); }

void CDlgImageLib::OnDeleteCustom() { RemoveFrom(custom_, false); }

// Can be called repeatedly: the pointers are dropped here, so a second call has nothing to retire
// and activeList() answers null.
void CDlgImageLib::DestroyLists() {
  // The entries go now (their loaders stopped, their items written); the lists themselves once
  // the event that closes the window is over, which may be a double-click on one of them.
  for (CThumbnailListCtrl* list : lists_) list->Retire();
  lists_.clear();
  if (custom_) custom_->Retire();
  custom_ = nullptr;
}

void CDlgImageLib::accept() {
  // Without its folders the dialog has nothing to return, so even an OK ends as a cancel.
  if (failed_) return reject();
  CThumbnailListCtrl* active = activeList();
  // Nothing selected keeps the dialog open; this covers calls that do not come through the OK
  // button.
  if (!active || active->SelectedIndex() < 0) return;
  const std::string path = active->record(active->SelectedIndex())->path;
  // The file may have been deleted outside the dialog since the list was filled.
  if (!FileExists(path)) {
    // Reported and the dialog stays open: ending with OK would clear the page's picture field.
    MessageBoxResource(MB_OK | MB_ICONERROR, 51021, path);
    return;
  }
  // path is a copy, so it outlives the lists retired below. The constraint setting is stored here
  // alone, so cancelling leaves the saved one.
  resultPath = path;
  CountUsage(path);
  WriteProfileInt("Custom Images", "Constrain", constrainOn_ ? 1 : 0);
  SaveWindowPlacement(this, kPlacement);
  DestroyLists();
  QDialog::accept();
}

void CDlgImageLib::reject() {
  // After a failed setup the saved placement was not restored, so storing the default size would
  // overwrite the user's own.
  if (!failed_) SaveWindowPlacement(this, kPlacement);
  DestroyLists();
  QDialog::reject();
}

}  // namespace ob
