/*
 * Gathers up to eight picture paths, a corner size and a name, and turns them into a surround item
 * with a preview picture. The caller fills the public fields, showEvent copies them into the boxes
 * once, and from then on each edit writes straight back to pictures or cornerSize and repaints, so
 * those two change even when the dialog is cancelled. The name is different: it is taken over when
 * accept has passed all its checks. StoreAsLibraryItem comes last, as it needs that name and the
 * preview composed by the latest repaint.
 */
#include "library/ui/CDlgAddBorder.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "controls/NumberEditRules.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/CUpDown.h"
#include "controls/ui/FileDialogs.h"
#include "controls/ui/StaticControls.h"
#include "library/LibraryNames.h"
#include "library/SurroundLibItem.h"
#include "library/ui/CDlgBackgroundLibEdit.h"
#include "library/ui/LibraryPreviews.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <algorithm>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ob {
namespace {

// The constructor reads the preview tick from this section and the destructor writes it back
// there.
constexpr const char* kProfileSection = "Border Lib\\Add";

}  // namespace

CDlgAddBorder::CDlgAddBorder(QWidget* parent) : QDialog(parent) {
  setObjectName("CDlgAddBorder");
  setWindowTitle(tr("Add Surround"));
  // A starting name that the caller may replace before exec(); showEvent passes whichever it finds
  // to ProposeItemName.
  name = LoadString(306);
  // The order must match the Row enum, because index i ties a label to its box, its picture and
  // its image.
  const char* labels[kRows] = {"L&efttop", "R&ighttop", "Ri&ghtbottom", "Le&ftbottom",
                               "&Left",    "&Top",      "&Right",       "&Bottom"};
  auto* grid = new QGridLayout;
  for (int i = 0; i < kRows; ++i) {
    paths_[i] = new QLineEdit(this);
    paths_[i]->setObjectName(QString("path%1").arg(i));
    auto* browse = new QPushButton(tr("Browse"), this);
    browse->setObjectName(QString("browse%1").arg(i));
    browse->setToolTip(browse->text());
    auto* label = new QLabel(tr(labels[i]), this);
    label->setBuddy(paths_[i]);
    grid->addWidget(label, i, 0);
    grid->addWidget(paths_[i], i, 1);
    grid->addWidget(browse, i, 2);
    connect(paths_[i], &QLineEdit::textChanged, this, [this, i] { OnPathChanged(i); });
    connect(browse, &QPushButton::clicked, this, [this, i] { BrowseImageToEdit(this, paths_[i]); });
  }
  size_ = new CNumberEdit(this);
  size_->setObjectName("cornerSize");
  size_->SetRange(1, 60, 20);
  // A negative size typed is seen, and clamped, rather than losing its sign.
  size_->AllowMinusSign();
  size_->setMaximumWidth(60);
  size_->SetText(QStringLiteral("20"));
  auto* sizeLabel = new QLabel(tr("&Size:"), this);
  sizeLabel->setBuddy(size_);
  grid->addWidget(sizeLabel, kRows, 0);
  grid->addLayout(NumberWithArrows(size_, MakeUpDown(this, size_, 1, 60)), kRows, 1);
  // Connected after the starting 20 is set, so that text does not run the handler while the
  // preview widgets below are still missing.
  connect(size_, &QLineEdit::textChanged, this, &CDlgAddBorder::OnSizeChanged);
  previewCheck_ = new QCheckBox(tr("&Preview"), this);
  previewCheck_->setObjectName("previewCheck");
  previewCheck_->setChecked(GetProfileInt(kProfileSection, "Preview", 1) != 0);
  connect(previewCheck_, &QCheckBox::toggled, this, [this] { PaintPreview(); });
  grid->addWidget(previewCheck_, kRows + 1, 0);
  previewArea_ = new CStaticBitmap(this);
  previewArea_->setObjectName("preview");
  previewArea_->setFixedSize(102, 82);
  grid->addWidget(previewArea_, kRows + 1, 1);
  name_ = new QLineEdit(this);
  name_->setObjectName("name");
  auto* nameLabel = new QLabel(tr("&Name:"), this);
  nameLabel->setBuddy(name_);
  grid->addWidget(nameLabel, kRows + 2, 0);
  grid->addWidget(name_, kRows + 2, 1, 1, 2);
  // textEdited reports typing but not setText, so the name filled in by showEvent is not checked
  // as if the user had typed it.
  connect(name_, &QLineEdit::textEdited, this, [this] { CheckNameEdit(name_, libraryFolder, lastName_); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgAddBorder::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDlgAddBorder::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

CDlgAddBorder::~CDlgAddBorder() { WriteProfileInt(kProfileSection, "Preview", previewCheck_->isChecked() ? 1 : 0); }

// Fills the boxes on the first show; later shows keep what the user has entered. While
// initialised_ is still false, loading a corner picture cannot replace the caller's cornerSize
// with its own width. A caller's size of 75 appears as 60, and 0 as 1.
void CDlgAddBorder::showEvent(QShowEvent* event) {
  if (!initialised_) {
    name = ProposeItemName(libraryFolder, name);
    name_->setText(QString::fromStdString(name));
    lastName_ = name_->text();
    size_->SetText(QString::number(std::clamp(cornerSize, 1, 60)));
    for (int i = 0; i < kRows; ++i) paths_[i]->setText(QString::fromStdString(pictures[i]));
    // Setting an empty text on an empty box emits no signal, so every row is run by hand;
    // otherwise OK would stay enabled with no picture at all.
    for (int i = 0; i < kRows; ++i) OnPathChanged(i);
    initialised_ = true;
    PaintPreview();
  }
  QDialog::showEvent(event);
}

// Takes over one row's path, reloads its image and lets OK be pressed once at least one of the
// eight boxes has text, whether or not that text names a real picture. After the first show, a
// corner 12 pixels wide also sets the size to 12, while one 80 wide leaves it alone; edge rows do
// not touch the size.
void CDlgAddBorder::OnPathChanged(int row) {
  pictures[row] = paths_[row]->text().toStdString();
  bool any = false;
  for (QLineEdit* e : paths_) any = any || !e->text().isEmpty();
  ok_->setEnabled(any);
  images_[row] = pictures[row].empty() ? QImage() : LoadPicture(pictures[row]);
  // A corner picture chosen by the user gives the corner size its width when it fits the range.
  if (initialised_ && row <= kLeftBottom && !images_[row].isNull() && images_[row].width() <= 60)
    size_->SetText(QString::number(std::max(1, images_[row].width())));
  // Needed even after a size change above, since a picture as wide as the current size leaves the
  // size text, and so the preview, unchanged.
  if (initialised_) PaintPreview();
}

// Stores the typed corner size. Text that is no number, such as an empty box, keeps the previous
// size.
void CDlgAddBorder::OnSizeChanged(const QString& text) {
  const auto typed = ParseIntegerText(text.toStdString());
  if (!typed) return;
  // Too large a size becomes 60 and a negative one 1, shown in the box; 0 is taken as it is.
  if (*typed > 60 || *typed < 0) {
    // Replacing the text brings this handler back with the corrected value: 75 becomes 60, and the
    // inner call stores 60 and repaints. The outer call must then return, or it would store 75.
    size_->SetText(*typed > 60 ? QStringLiteral("60") : QStringLiteral("1"));
    return;
  }
  cornerSize = static_cast<int>(*typed);
  if (initialised_) PaintPreview();
}

void CDlgAddBorder::PaintPreview() {
  // The rows run clockwise, with right bottom before left bottom, but the composer is handed left
  // bottom first. Passing images_ as it stands would swap the two lower corners.
  const std::array<QImage, 8> ordered = {images_[kLeftTop], images_[kRightTop], images_[kLeftBottom],
                                         images_[kRightBottom], images_[kLeft], images_[kTop],
                                         images_[kRight], images_[kBottom]};
  preview_ = ComposeSurroundPreview(ordered, cornerSize);
  if (previewCheck_->isChecked()) {
    previewArea_->setBitmap(QPixmap::fromImage(preview_));
  } else {
    QPixmap blank(100, 80);
    blank.fill(Qt::white);
    previewArea_->setBitmap(blank);
  }
}

// Checks the pictures, then the name, then whether the item exists already. The first problem is
// reported and leaves the dialog open. Empty rows are allowed.
void CDlgAddBorder::accept() {
  for (int i = 0; i < kRows; ++i) {
    const std::string path = paths_[i]->text().toStdString();
    pictures[i] = path;
    if (path.empty()) continue;
    if (!IsNativeAbsolutePath(path) || path.size() <= 2 || IsPathSeparator(path.back()) || !FileExists(path)) {
      MessageBoxResource(MB_OK | MB_ICONWARNING, 51004, path);
      return;
    }
  }
  const std::string typed = name_->text().toStdString();
  // Zero means the name is acceptable; any other value is the number of the message to show.
  if (const unsigned problem = CheckItemNameFinal(typed)) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, problem);
    return;
  }
  // The name "Blue" is refused when Blue.ini is already in the folder. Without a library folder
  // there is nothing to compare with, so the check is skipped.
  if (!libraryFolder.empty() && FileExists(JoinPath(libraryFolder, typed + ".ini"))) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, 305, typed);
    return;
  }
  name = typed;
  QDialog::accept();
}

std::string CDlgAddBorder::StoreAsLibraryItem() const {
  if (libraryFolder.empty() || name.empty() || !CreateFolderTree(libraryFolder)) return {};
  const std::string view = JoinPath(LibraryTempFolder(), name + "view.png");
  if (!SavePreviewPng(preview_, view)) return {};
  const std::string path = JoinPath(libraryFolder, name + ".ini");
  {
    // The block ends the item's life before the temporary view picture is deleted. The corners go
    // in the same order as in PaintPreview, left bottom before right bottom.
    SurroundLibItem item(path);
    item.SetSurround(view, pictures[kLeftTop], pictures[kRightTop], pictures[kLeftBottom], pictures[kRightBottom],
                     pictures[kLeft], pictures[kTop], pictures[kRight], pictures[kBottom], cornerSize);
  }
  RemoveFileQuietly(view);
  return path;
}

}  // namespace ob
