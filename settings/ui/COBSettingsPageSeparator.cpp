/*
 * Edits the selected separators on two pages, one for thickness and colour, one for the line
 * picture. Both pages build named controls and let a static table of binding rows connect them to
 * the separator settings. The general page also greys its colour controls according to the
 * Transparent box, after each refresh and each write. The image page adds buttons that fill in a
 * path and a size, and its size reset writes to the settings directly instead of through the rows.
 */
#include "settings/ui/COBSettingsPageSeparator.h"

#include "controls/ui/HoverButtons.h"
#include "controls/ui/PlainLabel.h"
#include "model/MenuNode.h"
#include "model/SeparatorSettings.h"
#include "pgt/ImageSize.h"
#include "platform/PathUtil.h"
#include "resources/ControlIds.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace ob {

namespace {
using S = SeparatorSettings;
// Labels for the changes: the colour and the transparent flag share one, and so do the path, the
// width and the height of the picture.
constexpr int kChangeSize = 60070;
constexpr int kChangeColour = 60071;
constexpr int kChangeImage = 60072;
constexpr int kSeparatorLibrary = 3;

const BindingRow kGeneralRows[] = {
    {ctl::kSeparatorSize, Collection::Separators, OB_BIND(S, "separator", "size", size), kChangeSize},
    {ctl::kSeparatorColor, Collection::Separators, OB_BIND(S, "separator", "bg_color", bg_color), kChangeColour,
     kBindCaseless, 0, ctl::kSeparatorColorButton},
    {ctl::kSeparatorTransparent, Collection::Separators, OB_BIND(S, "separator", "bg_transparent", bg_transparent),
     kChangeColour, kBindRefreshAfter},
};

// The two size rows carry kBindEmptyIfNegative to fit their edits, which allow an empty text and
// have -1, a value outside 0 to 2048, as default.
const BindingRow kImageRows[] = {
    {ctl::kSeparatorImage, Collection::Separators, OB_BIND(S, "separator", "line_img", line_img.out), kChangeImage,
     kBindTrimWhite | kBindCaseless},
    {ctl::kSeparatorImageWidth, Collection::Separators, OB_BIND(S, "separator", "line_img_width", line_img.width),
     kChangeImage, kBindEmptyIfNegative},
    {ctl::kSeparatorImageHeight, Collection::Separators, OB_BIND(S, "separator", "line_img_height", line_img.height),
     kChangeImage, kBindEmptyIfNegative},
};

// The 4 has to agree with the strip PageBitmap returns, which by default holds four frames side by
// side. A bitmap number that PageBitmap does not draw gives a button with no glyph.
CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  return button;
}
}  // namespace

COBSettingsPageSeparatorGeneral::COBSettingsPageSeparatorGeneral(QWidget* parent)
    : COBSettingsPage(4149, tr("Separator - General"), parent) {}

BindingTable COBSettingsPageSeparatorGeneral::Table() { return kGeneralRows; }

void COBSettingsPageSeparatorGeneral::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  auto* sizeGroup = new QGroupBox(tr("Separator size"), this);
  auto* sg = new QGridLayout(sizeGroup);
  // The range starts at 1 and an empty text is not allowed, unlike the picture sizes on the other
  // page, so a separator cannot get a thickness of 0 from here.
  CNumberEdit* size = MakeNumberEdit(sizeGroup, ctl::kSeparatorSize, 1, 2048, 1);
  sg->addWidget(new PlainLabel(tr("Specify separator thickness in pixel."), sizeGroup), 0, 0, 1, 3);
  sg->addWidget(MakeLabel(sizeGroup, tr("&Size:"), size), 1, 0);
  sg->addLayout(NumberWithArrows(size, MakeUpDown(sizeGroup, size, 1, 2048, ctl::kSeparatorSizeSpin)), 1, 1);
  auto* colourGroup = new QGroupBox(tr("Separator color"), this);
  auto* cg = new QGridLayout(colourGroup);
  auto* colour = new CColorDropButton(colourGroup);
  colour->setObjectName(ctl::kSeparatorColorButton);
  colour->setText(tr("Background Color"));
  AddToolTip(0, colour);
  auto* text = new QLineEdit(colourGroup);
  text->setObjectName(ctl::kSeparatorColor);
  auto* transparent = new CTriStateCheck(tr("&Transparent"), colourGroup);
  transparent->setObjectName(ctl::kSeparatorTransparent);
  cg->addWidget(MakeLabel(colourGroup, tr("&Color:"), text), 0, 0);
  cg->addWidget(colour, 0, 1);
  cg->addWidget(text, 0, 2);
  cg->addWidget(transparent, 1, 0, 1, 3);
  grid->addWidget(sizeGroup, 0, 0);
  grid->addWidget(colourGroup, 0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(1, 1);
  SetBindings(kGeneralRows);
}

// Only a fully checked box greys the colour edit and its button. When the selected separators
// differ and the box is partly checked, both stay enabled, so a colour can still be entered for
// them. A box that is not found counts as not transparent.
void COBSettingsPageSeparatorGeneral::EnableColour() {
  auto* transparent = findChild<QCheckBox*>(ctl::kSeparatorTransparent);
  const bool on = !transparent || transparent->checkState() != Qt::Checked;
  for (const char* id : {ctl::kSeparatorColorButton, ctl::kSeparatorColor})
    if (QWidget* w = findChild<QWidget*>(id)) w->setEnabled(on);
}

// Without a context or a selected separator the page keeps what it shows. The rows go first,
// because EnableColour reads the check state they have just set.
void COBSettingsPageSeparatorGeneral::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Nodes(Collection::Separators).empty()) return;
  RefreshRows();
  EnableColour();
}

// The written row does not matter here: the enabled state is worked out afresh from the check box.
void COBSettingsPageSeparatorGeneral::AfterWrite(const BindingRow&) { EnableColour(); }

COBSettingsPageSeparatorImage::COBSettingsPageSeparatorImage(QWidget* parent)
    : COBSettingsPage(4150, tr("Separator - Image"), parent) {}

BindingTable COBSettingsPageSeparatorImage::Table() { return kImageRows; }

void COBSettingsPageSeparatorImage::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  auto* group = new QGroupBox(tr("Line image"), this);
  auto* g = new QGridLayout(group);
  auto* path = new QLineEdit(group);
  path->setObjectName(ctl::kSeparatorImage);
  CImageButton* library = Button(group, ctl::kSeparatorImageLibrary, tr("Image Library"), 339);
  CImageButton* browse = Button(group, ctl::kSeparatorImageBrowse, tr("Browse"), 4113);
  CImageButton* reset = Button(group, ctl::kSeparatorImageReset, tr("Reset Image Size"), 4120);
  for (CImageButton* b : {library, browse, reset}) AddToolTip(0, b);
  CNumberEdit* width = MakeNumberEdit(group, ctl::kSeparatorImageWidth, 0, 2048, -1, true);
  CNumberEdit* height = MakeNumberEdit(group, ctl::kSeparatorImageHeight, 0, 2048, -1, true);
  g->addWidget(MakeLabel(group, tr("&Image:"), path), 0, 0);
  g->addWidget(path, 0, 1, 1, 4);
  g->addWidget(library, 0, 5);
  g->addWidget(browse, 0, 6);
  g->addWidget(reset, 0, 7);
  g->addWidget(MakeLabel(group, tr("&Width:"), width), 1, 0);
  g->addLayout(NumberWithArrows(width, MakeUpDown(group, width, 0, 2048, ctl::kSeparatorImageWidthSpin)), 1, 1, 1, 2);
  g->addWidget(MakeLabel(group, tr("&Height:"), height), 1, 3);
  g->addLayout(NumberWithArrows(height, MakeUpDown(group, height, 0, 2048, ctl::kSeparatorImageHeightSpin)), 1, 4, 1, 2);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(4, 1);
  grid->addWidget(group, 0, 0);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);
  // The two helpers take the same edits in a different order: width, path, section, height here,
  // but path, width, height for browsing. With `this` as the context object, the connections end
  // together with the page that owns the captured edits.
  connect(library, &CImageButton::clicked, this,
          [this, path, width, height] { ChooseFromImageLibrary(width, path, kSeparatorLibrary, height); });
  connect(browse, &CImageButton::clicked, this, [this, path, width, height] { BrowseImageFile(path, width, height); });
  connect(reset, &CImageButton::clicked, this, [this] { ResetImageSize(); });
  SetBindings(kImageRows);
}

// Gives each selected separator the measured size of its own picture, so separators with different
// pictures end up with different sizes. With three selected, one whose 100 x 4 picture is set to
// 50 x 4, one already at 100 x 4 and one without a picture, only the first is written and
// reported.
void COBSettingsPageSeparatorImage::ResetImageSize() {
  SettingsContext* ctx = context();
  if (!ctx) return;
  std::vector<RecordRef> changed;
  for (MenuNode* node : ctx->Nodes(Collection::Separators)) {
    if (!node->separator) continue;
    const std::string path = node->separator->line_img.out.GetPath();
    int width = 0, height = 0;
    // The order counts: the file is opened for measuring only if there is a path and the file
    // exists, and width and height mean something only after GetImageSize has succeeded.
    if (path.empty() || !FileExists(path) || !GetImageSize(path, width, height)) continue;
    const ImageSettings& block = node->separator->line_img;
    if (block.width.Get() == width && block.height.Get() == height) continue;
    // Write access is requested only after a difference was found, so matching separators stay
    // untouched. `block` is not read after this call, so it does not matter if the writable
    // settings are a different object.
    ImageSettings& target = node->MutableSeparator().line_img;
    target.width.Set(target.width.Clamp(width));
    target.height.Set(target.height.Clamp(height));
    changed.push_back({node, nullptr});
  }
  // Comes before the check for changes, so the edits show the stored sizes again even when no
  // separator was written.
  RefreshFromSelection();
  // Nothing to change: no step.
  if (changed.empty()) return;
  // The rows did not make this change, so it is reported by hand: first the written records, then
  // the label that the image rows use as well.
  SettingsEdit::NotifyWritten(changed, *ctx);
  Announce(kChangeImage);
}

COBSettingsPageSeparatorGeneral* GetSettingsPageSeparatorGeneral() {
  static QPointer<COBSettingsPageSeparatorGeneral> page;
  if (!page) page = new COBSettingsPageSeparatorGeneral;
  return page;
}

COBSettingsPageSeparatorImage* GetSettingsPageSeparatorImage() {
  // Each page has a pointer of its own, so deleting one page leaves the other in place.
  static QPointer<COBSettingsPageSeparatorImage> page;
  if (!page) page = new COBSettingsPageSeparatorImage;
  return page;
}

}  // namespace ob
