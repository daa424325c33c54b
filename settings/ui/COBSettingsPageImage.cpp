/*
 * Runs a settings page over one picture block of the selected records; a variant says which
 * records, which block and which library section the page works on. OnInitDialog builds the
 * controls and binds them to the variant's rows, and RefreshFromSelection fills them from the
 * records. BeforeWrite and AfterWrite bracket the write of a path and share withPicture_, so that
 * a block losing its last picture is noticed. ResetImageSize bypasses the rows: it writes the
 * records itself, then notifies and announces. Three thin subclasses each pick a variant, and an
 * accessor per subclass hands out its page.
 */
#include "settings/ui/COBSettingsPageImage.h"

#include "controls/ui/HoverButtons.h"
#include "model/MenuNode.h"
#include "pgt/ImageSize.h"
#include "platform/PathUtil.h"
#include "resources/ControlIds.h"
#include "settings/LibraryDialogs.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace ob {

namespace {
using I = ItemSettings;

// The rows of one block: the two paths (trimmed, compared without letter case), the size (empty
// for the picture's own size) and the border.
#define OB_IMAGE_ROWS(name, block, collection, label)                                                                 \
  const BindingRow name[] = {                                                                                         \
      {ctl::kImagePathOut, collection, OB_BIND(I, #block, "out", block.out), label, kBindTrimBlanks | kBindCaseless}, \
      {ctl::kImagePathOver, collection, OB_BIND(I, #block, "over", block.over), label,                                \
       kBindTrimBlanks | kBindCaseless},                                                                              \
      {ctl::kImageWidth, collection, OB_BIND(I, #block, "width", block.width), label, kBindEmptyIfNegative},          \
      {ctl::kImageHeight, collection, OB_BIND(I, #block, "height", block.height), label, kBindEmptyIfNegative},       \
      {ctl::kImageBorder, collection, OB_BIND(I, #block, "border", block.border), label},                             \
  }

// The label in each table repeats the one in the matching variant below (60058, 60057, 60059).
// Bound rows carry their own copy while ResetImageSize announces the variant's, so a change has to
// be made in both places.
OB_IMAGE_ROWS(kImageRows, image, Collection::ImageItems, 60058);
OB_IMAGE_ROWS(kIconRows, icon, Collection::Items, 60057);
OB_IMAGE_ROWS(kArrowRows, arrow, Collection::ArrowOwners, 60059);
#undef OB_IMAGE_ROWS

// Pages hold their variant by reference, so these objects must outlive them; namespace scope gives
// them that lifetime.
const COBSettingsPageImage::Variant kImage = {4143, "Menu Item - Image", Collection::ImageItems, kImageLibraryBackground,
                                              kStateImage, 60058, true, kImageRows,
                                              [](ItemSettings& i) -> ImageSettings& { return i.image; }};
// The trailing true is sizeGoesWithPicture, which the other two variants leave at false: emptying
// both icon paths resets the icon's size, while an image or arrow block keeps the size it had.
const COBSettingsPageImage::Variant kIcon = {4165, "Menu Item - Icon", Collection::Items, kImageLibraryIcon, kStateIcon,
                                             60057, false, kIconRows,
                                             [](ItemSettings& i) -> ImageSettings& { return i.icon; }, true};
const COBSettingsPageImage::Variant kArrow = {4166, "Popup Menu - Arrow", Collection::ArrowOwners, kImageLibraryArrow,
                                              kStateArrow, 60059, false, kArrowRows,
                                              [](ItemSettings& i) -> ImageSettings& { return i.arrow; }};

CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  return button;
}
}  // namespace

COBSettingsPageImage::COBSettingsPageImage(const Variant& variant, QWidget* parent)
    : COBSettingsPage(variant.dialogId, tr(variant.caption), parent), variant_(variant) {}

void COBSettingsPageImage::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  const char* editIds[2] = {ctl::kImagePathOut, ctl::kImagePathOver};
  const char* groupIds[2] = {ctl::kImageOutGroup, ctl::kImageOverGroup};
  const char* libraryIds[2] = {ctl::kImageLibraryOut, ctl::kImageLibraryOver};
  const char* browseIds[2] = {ctl::kImageBrowseOut, ctl::kImageBrowseOver};
  const char* resetIds[2] = {ctl::kImageResetOut, ctl::kImageResetOver};
  const QString imageLabels[2] = {tr("&Image:"), tr("Imag&e:")};
  // The limits here (0 to 2048 for the size, 0 to 100 for the border) are given again to the spin
  // arrows further down; change both together. The boxes are made before the loop because its
  // lambdas capture the width and height pointers.
  CNumberEdit* width = MakeNumberEdit(this, ctl::kImageWidth, 0, 2048, -1, true);
  CNumberEdit* height = MakeNumberEdit(this, ctl::kImageHeight, 0, 2048, -1, true);
  CNumberEdit* border = MakeNumberEdit(this, ctl::kImageBorder, 0, 100, 0);
  // State 0 is mouse out and 1 is mouse over, the index into the id arrays above. The groups go to
  // grid columns 0 and 2, which leaves column 1 for the two apply buttons.
  for (int state = 0; state < 2; ++state) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(groupIds[state]));
    auto* row = new QHBoxLayout(group);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QString::fromLatin1(editIds[state]));
    row->addWidget(MakeLabel(group, imageLabels[state], edit));
    row->addWidget(edit, 1);
    CImageButton* library = Button(group, libraryIds[state], tr("Image Library"), 339);
    CImageButton* browse = Button(group, browseIds[state], tr("Browse"), 4113);
    CImageButton* reset = Button(group, resetIds[state], tr("Reset Image Size"), 4120);
    for (CImageButton* b : {library, browse, reset}) {
      row->addWidget(b);
      AddToolTip(0, b);
    }
    // The pointers and the state are captured by value, since the loop's locals are gone when a
    // click arrives. Both states pass the same width and height boxes because a block has one size
    // for its two pictures.
    connect(library, &CImageButton::clicked, this,
            [this, edit, width, height] { ChooseFromImageLibrary(width, edit, variant_.librarySection, height); });
    connect(browse, &CImageButton::clicked, this, [this, edit, width, height] { BrowseImageFile(edit, width, height); });
    connect(reset, &CImageButton::clicked, this, [this, state] { ResetImageSize(state); });
    grid->addWidget(group, 0, state == 0 ? 0 : 2);
  }
  auto* applies = new QVBoxLayout;
  CImageButton* toOver = Button(this, ctl::kImageApplyToOver, tr("Apply to Mouse Over"), 290);
  CImageButton* toOut = Button(this, ctl::kImageApplyToOut, tr("Apply to Mouse Out"), 291);
  applies->addWidget(toOver);
  applies->addWidget(toOut);
  AddToolTip(0, toOver);
  AddToolTip(0, toOut);
  // The number is the state that receives the copy: 1 writes mouse out's values over mouse over, 0
  // the reverse.
  connect(toOver, &CImageButton::clicked, this, [this] { ApplyItemState(variant_.collection, 1, variant_.copyGroup); });
  connect(toOut, &CImageButton::clicked, this, [this] { ApplyItemState(variant_.collection, 0, variant_.copyGroup); });
  grid->addLayout(applies, 0, 1);

  auto* sizes = new QHBoxLayout;
  sizes->addWidget(MakeLabel(this, tr("&Width:"), width));
  sizes->addLayout(NumberWithArrows(width, MakeUpDown(this, width, 0, 2048, ctl::kImageWidthSpin)));
  sizes->addWidget(MakeLabel(this, tr("&Height:"), height));
  sizes->addLayout(NumberWithArrows(height, MakeUpDown(this, height, 0, 2048, ctl::kImageHeightSpin)));
  sizes->addWidget(MakeLabel(this, tr("&Border:"), border));
  sizes->addLayout(NumberWithArrows(border, MakeUpDown(this, border, 0, 100, ctl::kImageBorderSpin)));
  sizes->addStretch(1);
  grid->addLayout(sizes, 1, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);
  // Bound last, when the controls named by the rows have all been created.
  SetBindings(variant_.rows);
}

// Without a context or with no matching records the page is left as it was, not emptied.
void COBSettingsPageImage::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Nodes(variant_.collection).empty()) return;
  RefreshRows();
  SetStateCaptions(control(ctl::kImageOutGroup), control(ctl::kImageOverGroup));
  // The variant's flag is tested first, so the icon and arrow pages do not even ask for the hint.
  if (variant_.focusOnImageHint && ctx->EditContentHint() == 2)
    control(ctl::kImagePathOut)->setFocus(Qt::OtherFocusReason);
}

// Answers false for all rows of a variant without sizeGoesWithPicture, which switches off the work
// of both BeforeWrite and AfterWrite there. Going through string_view compares the ids by their
// characters, not by address.
bool COBSettingsPageImage::IsPathRow(const BindingRow& row) const {
  const std::string_view id = row.control;
  return variant_.sizeGoesWithPicture && (id == ctl::kImagePathOut || id == ctl::kImagePathOver);
}

// Remembers which blocks hold a picture while the old paths are still in place; afterwards a block
// that just lost its last picture would look like one that never had any, whose typed size must
// stay. The list is emptied first, for every row, so nothing is carried over from an earlier
// write. The value is left alone and the answer is true on each path.
bool COBSettingsPageImage::BeforeWrite(const BindingRow& row, std::string&) {
  withPicture_.clear();
  SettingsContext* ctx = context();
  if (!IsPathRow(row) || !ctx) return true;
  for (MenuNode* node : ctx->Nodes(variant_.collection)) {
    if (!node->item) continue;
    const ImageSettings& block = variant_.block(*node->item);
    if (!block.out.GetPath().empty() || !block.over.GetPath().empty()) withPicture_.push_back(node);
  }
  return true;
}

void COBSettingsPageImage::AfterWrite(const BindingRow& row) {
  if (!IsPathRow(row)) return;
  bool forgotten = false;
  // With out "a.gif", over empty and a size of 16 by 16, emptying out leaves no picture and both
  // sizes become -1. Had over held "b.gif", the block would be skipped and keep 16 by 16.
  for (MenuNode* node : withPicture_) {
    ImageSettings& block = variant_.block(node->MutableItem());
    if (!block.out.GetPath().empty() || !block.over.GetPath().empty()) continue;
    // A negative size is what the width and height rows show as an empty box
    // (kBindEmptyIfNegative).
    block.width.Set(-1);
    block.height.Set(-1);
    forgotten = true;
  }
  withPicture_.clear();
  if (!forgotten) return;
  // The size boxes show it at once; the path box being typed in keeps its text.
  for (const BindingRow& r : variant_.rows)
    if (std::string_view(r.control) == ctl::kImageWidth || std::string_view(r.control) == ctl::kImageHeight) ShowRow(r);
}

// Works record by record: one with no path, a missing file or a picture whose size cannot be read
// is passed over and the rest are still done. The state chooses which picture is measured, but the
// result goes into the size both states share, so a 40 by 20 mouse-over picture also sets the
// mouse-out size.
void COBSettingsPageImage::ResetImageSize(int state) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  std::vector<RecordRef> changed;
  for (MenuNode* node : ctx->Nodes(variant_.collection)) {
    if (!node->item) continue;
    const ImageSettings& block = variant_.block(*node->item);
    const std::string path = (state ? block.over : block.out).GetPath();
    int width = 0, height = 0;
    if (path.empty() || !FileExists(path) || !GetImageSize(path, width, height)) continue;
    // A record already at the picture's size is not opened through MutableItem and not listed as
    // changed.
    if (block.width.Get() == width && block.height.Get() == height) continue;
    ImageSettings& target = variant_.block(node->MutableItem());
    target.width.Set(target.width.Clamp(width));
    target.height.Set(target.height.Clamp(height));
    changed.push_back({node, nullptr});
  }
  // Runs even when no record changed, so the boxes show the stored values again.
  RefreshFromSelection();
  // A reset that finds nothing to change records no step.
  if (changed.empty()) return;
  SettingsEdit::NotifyWritten(changed, *ctx);
  Announce(variant_.label);
}

COBSettingsPageMenuItemImage::COBSettingsPageMenuItemImage(QWidget* parent) : COBSettingsPageImage(kImage, parent) {}
// Static, so the rows can be had without making a page.
BindingTable COBSettingsPageMenuItemImage::Table() { return kImageRows; }
COBSettingsPageMenuItemIcon::COBSettingsPageMenuItemIcon(QWidget* parent) : COBSettingsPageImage(kIcon, parent) {}
BindingTable COBSettingsPageMenuItemIcon::Table() { return kIconRows; }
COBSettingsPagePopupMenuArrow::COBSettingsPagePopupMenuArrow(QWidget* parent) : COBSettingsPageImage(kArrow, parent) {}
BindingTable COBSettingsPagePopupMenuArrow::Table() { return kArrowRows; }

// QPointer turns null when Qt deletes the page, for instance along with a parent window, so the
// next call makes a new one instead of returning a dangling pointer. The page is made without a
// parent. The two accessors below work the same way.
COBSettingsPageMenuItemImage* GetSettingsPageMenuItemImage() {
  static QPointer<COBSettingsPageMenuItemImage> page;
  if (!page) page = new COBSettingsPageMenuItemImage;
  return page;
}

COBSettingsPageMenuItemIcon* GetSettingsPageMenuItemIcon() {
  static QPointer<COBSettingsPageMenuItemIcon> page;
  if (!page) page = new COBSettingsPageMenuItemIcon;
  return page;
}

COBSettingsPagePopupMenuArrow* GetSettingsPagePopupMenuArrow() {
  static QPointer<COBSettingsPagePopupMenuArrow> page;
  if (!page) page = new COBSettingsPagePopupMenuArrow;
  return page;
}

}  // namespace ob
