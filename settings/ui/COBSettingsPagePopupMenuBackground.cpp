/*
 * Edits the background of the selected popups: colour, transparency, image and tiling. All five
 * values are bound through kRows, so this code mainly builds the controls under the ids of the
 * rows and hands the rows over. The colour button works as a partner of the colour text, named in
 * that row. RefreshFromSelection then adds the one dependency between the controls: a transparent
 * background closes the colour.
 */
#include "settings/ui/COBSettingsPagePopupMenuBackground.h"

#include "controls/ui/HoverButtons.h"
#include "resources/ControlIds.h"
#include "settings/LibraryDialogs.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace ob {

namespace {
using P = PopupSettings;
using G = GlobalSettings;
constexpr unsigned kTab = kBindTabRule;

// Each row names two places for its value, a popup field and the matching tab_ field of the global
// settings, with kTab set in the flags. The two tiling rows share bg_tile: bit 1 is vertical and
// bit 0 horizontal, so 2 tiles vertically only and 3 both ways. A new row needs its second binding
// as well as the first.
const BindingRow kRows[] = {
    {ctl::kPopupBackgroundColor, Collection::PopupOwners, OB_BIND(P, "popup", "bg_color", bg_color), 60084,
     kTab | kBindCaseless, 0, ctl::kPopupBackgroundColorButton, OB_BIND(G, "global", "tab_bg_color", tab_bg_color)},
    {ctl::kPopupBackgroundTransparent, Collection::PopupOwners, OB_BIND(P, "popup", "bg_transparent", bg_transparent),
     60084, kTab | kBindRefreshAfter, 0, nullptr, OB_BIND(G, "global", "tab_bg_transparent", tab_bg_transparent)},
    {ctl::kPopupBackgroundImage, Collection::PopupOwners, OB_BIND(P, "popup", "bg_image", bg_image), 60085,
     kTab | kBindTrimBlanks | kBindCaseless | kBindRefreshAfter, 0, nullptr,
     OB_BIND(G, "global", "tab_bg_image", tab_bg_image)},
    {ctl::kPopupBackgroundTileVertically, Collection::PopupOwners, OB_BIND_BIT(P, "popup", "bg_tile", bg_tile, 1),
     60085, kTab, 0, nullptr, OB_BIND_BIT(G, "global", "tab_bg_tile", tab_bg_tile, 1)},
    {ctl::kPopupBackgroundTileHorizontally, Collection::PopupOwners, OB_BIND_BIT(P, "popup", "bg_tile", bg_tile, 0),
     60085, kTab, 0, nullptr, OB_BIND_BIT(G, "global", "tab_bg_tile", tab_bg_tile, 0)},
};

// The id becomes the object name by which the page finds the button again.
CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  return button;
}
}  // namespace

COBSettingsPagePopupMenuBackground::COBSettingsPagePopupMenuBackground(QWidget* parent)
    : COBSettingsPage(4154, tr("Popup Menu - Background"), parent) {}

BindingTable COBSettingsPagePopupMenuBackground::Table() { return kRows; }

// Creates the controls row by row, colour, image and tiling. The colour button and the colour text
// are two separate controls with ids of their own, joined by the first row of kRows.
void COBSettingsPagePopupMenuBackground::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  auto* colour = new CColorDropButton(this);
  colour->setObjectName(ctl::kPopupBackgroundColorButton);
  colour->setText(tr("Background Color"));
  // The colours chosen here have no opacity; see-through backgrounds are the business of the check
  // box beside it.
  colour->setAlphaEnabled(false);
  auto* colourText = new QLineEdit(this);
  colourText->setObjectName(ctl::kPopupBackgroundColor);
  auto* transparent = new CTriStateCheck(tr("&Transparent"), this);
  transparent->setObjectName(ctl::kPopupBackgroundTransparent);
  auto* colourLabel = MakeLabel(this, tr("Bg &color:"), colourText);
  colourLabel->setObjectName(ctl::kPopupBackgroundColorLabel);
  grid->addWidget(colourLabel, 0, 0);
  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(colour);
  colourRow->addWidget(colourText, 1);
  colourRow->addWidget(transparent);
  colourRow->addStretch(4);
  grid->addLayout(colourRow, 0, 1);
  auto* image = new QLineEdit(this);
  image->setObjectName(ctl::kPopupBackgroundImage);
  CImageButton* library = Button(this, ctl::kPopupBackgroundLibrary, tr("Image Library"), 339);
  CImageButton* browse = Button(this, ctl::kPopupBackgroundBrowse, tr("Browse"), 4113);
  auto* imageLabel = MakeLabel(this, tr("Bg &image:"), image);
  imageLabel->setObjectName(ctl::kPopupBackgroundImageLabel);
  grid->addWidget(imageLabel, 1, 0);
  auto* imageRow = new QHBoxLayout;
  imageRow->addWidget(image, 1);
  imageRow->addWidget(library);
  imageRow->addWidget(browse);
  grid->addLayout(imageRow, 1, 1);
  auto* tileRow = new QHBoxLayout;
  auto* vertical = new CTriStateCheck(tr("Tile &vertically"), this);
  vertical->setObjectName(ctl::kPopupBackgroundTileVertically);
  auto* horizontal = new CTriStateCheck(tr("Tile &horizontally"), this);
  horizontal->setObjectName(ctl::kPopupBackgroundTileHorizontally);
  tileRow->addWidget(vertical);
  tileRow->addWidget(horizontal);
  tileRow->addStretch(1);
  grid->addLayout(tileRow, 2, 1);
  // An empty last row takes the spare height and keeps the controls together at the top.
  grid->setRowStretch(3, 1);
  for (QWidget* w : {static_cast<QWidget*>(colour), static_cast<QWidget*>(browse), static_cast<QWidget*>(library)})
    AddToolTip(0, w);
  // The edit is captured as a plain pointer. That holds because it and the button are children of
  // the page and live as long as it does.
  connect(library, &CImageButton::clicked, this,
          [this, image] { ChooseFromImageLibrary(nullptr, image, kImageLibraryBackground, nullptr); });
  connect(browse, &CImageButton::clicked, this, [this, image] { BrowseImageFile(image, nullptr, nullptr); });
  // Last, because the rows look for controls that must already exist.
  SetBindings(kRows);
}

// Also runs after a click on the transparent box, whose row carries kBindRefreshAfter; that is how
// the colour controls follow it at once. With no popup selected the page keeps what it showed.
void COBSettingsPagePopupMenuBackground::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Nodes(Collection::PopupOwners).empty()) return;
  RefreshRows();
  // Read after RefreshRows has set the box. Just a full check closes the colour: if one popup is
  // transparent and another isn't, the box is partially checked and the colour stays open for
  // editing.
  const bool transparent =
      static_cast<QCheckBox*>(control(ctl::kPopupBackgroundTransparent))->checkState() == Qt::Checked;
  control(ctl::kPopupBackgroundColorButton)->setEnabled(!transparent);
  control(ctl::kPopupBackgroundColor)->setEnabled(!transparent);
}

COBSettingsPagePopupMenuBackground* GetSettingsPagePopupMenuBackground() {
  // Turns null when the page is deleted, so the next call makes a new page rather than handing out
  // a dead one.
  static QPointer<COBSettingsPagePopupMenuBackground> page;
  if (!page) page = new COBSettingsPagePopupMenuBackground;
  return page;
}

}  // namespace ob
