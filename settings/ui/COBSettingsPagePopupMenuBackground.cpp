#include "settings/ui/COBSettingsPagePopupMenuBackground.h"

#include "controls/ui/HoverButtons.h"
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

const BindingRow kRows[] = {
    {"1282", Collection::PopupOwners, OB_BIND(P, "popup", "bg_color", bg_color), 60084, kTab | kBindCaseless, 0, "4048",
     OB_BIND(G, "global", "tab_bg_color", tab_bg_color)},
    {"4362", Collection::PopupOwners, OB_BIND(P, "popup", "bg_transparent", bg_transparent), 60084,
     kTab | kBindRefreshAfter, 0, nullptr, OB_BIND(G, "global", "tab_bg_transparent", tab_bg_transparent)},
    {"4196", Collection::PopupOwners, OB_BIND(P, "popup", "bg_image", bg_image), 60085,
     kTab | kBindTrimBlanks | kBindCaseless | kBindRefreshAfter, 0, nullptr,
     OB_BIND(G, "global", "tab_bg_image", tab_bg_image)},
    {"1335", Collection::PopupOwners, OB_BIND_BIT(P, "popup", "bg_tile", bg_tile, 1), 60085, kTab, 0, nullptr,
     OB_BIND_BIT(G, "global", "tab_bg_tile", tab_bg_tile, 1)},
    {"1336", Collection::PopupOwners, OB_BIND_BIT(P, "popup", "bg_tile", bg_tile, 0), 60085, kTab, 0, nullptr,
     OB_BIND_BIT(G, "global", "tab_bg_tile", tab_bg_tile, 0)},
};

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

void COBSettingsPagePopupMenuBackground::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  auto* colour = new CColorDropButton(this);
  colour->setObjectName("4048");
  colour->setText(tr("Background Color"));
  colour->setAlphaEnabled(false);
  auto* colourText = new QLineEdit(this);
  colourText->setObjectName("1282");
  auto* transparent = new CTriStateCheck(tr("&Transparent"), this);
  transparent->setObjectName("4362");
  auto* colourLabel = MakeLabel(this, tr("Bg &color:"), colourText);
  colourLabel->setObjectName("1314");
  grid->addWidget(colourLabel, 0, 0);
  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(colour);
  colourRow->addWidget(colourText, 1);
  colourRow->addWidget(transparent);
  colourRow->addStretch(4);
  grid->addLayout(colourRow, 0, 1);
  auto* image = new QLineEdit(this);
  image->setObjectName("4196");
  CImageButton* library = Button(this, "4059", tr("Image Library"), 339);
  CImageButton* browse = Button(this, "4050", tr("Browse"), 4113);
  auto* imageLabel = MakeLabel(this, tr("Bg &image:"), image);
  imageLabel->setObjectName("1315");
  grid->addWidget(imageLabel, 1, 0);
  auto* imageRow = new QHBoxLayout;
  imageRow->addWidget(image, 1);
  imageRow->addWidget(library);
  imageRow->addWidget(browse);
  grid->addLayout(imageRow, 1, 1);
  auto* tileRow = new QHBoxLayout;
  auto* vertical = new CTriStateCheck(tr("Tile &vertically"), this);
  vertical->setObjectName("1335");
  auto* horizontal = new CTriStateCheck(tr("Tile &horizontally"), this);
  horizontal->setObjectName("1336");
  tileRow->addWidget(vertical);
  tileRow->addWidget(horizontal);
  tileRow->addStretch(1);
  grid->addLayout(tileRow, 2, 1);
  grid->setRowStretch(3, 1);
  for (QWidget* w : {static_cast<QWidget*>(colour), static_cast<QWidget*>(browse), static_cast<QWidget*>(library)})
    AddToolTip(0, w);
  connect(library, &CImageButton::clicked, this,
          [this, image] { ChooseFromImageLibrary(nullptr, image, kImageLibraryBackground, nullptr); });
  connect(browse, &CImageButton::clicked, this, [this, image] { BrowseImageFile(image, nullptr, nullptr); });
  SetBindings(kRows);
}

void COBSettingsPagePopupMenuBackground::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Nodes(Collection::PopupOwners).empty()) return;
  RefreshRows();
  const bool transparent = static_cast<QCheckBox*>(control("4362"))->checkState() == Qt::Checked;
  control("4048")->setEnabled(!transparent);
  control("1282")->setEnabled(!transparent);
}

COBSettingsPagePopupMenuBackground* GetSettingsPagePopupMenuBackground() {
  static QPointer<COBSettingsPagePopupMenuBackground> page;
  if (!page) page = new COBSettingsPagePopupMenuBackground;
  return page;
}

}  // namespace ob
