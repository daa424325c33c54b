/*
 * Edits how a popup is split into columns and how the separator between them looks. OnInitDialog
 * builds the controls and binds them to the row table. RefreshFromSelection loads the rows, then
 * calls Relabel, which words the captions for the popup's direction, and EnableRule, which derives
 * the enabled controls from two check boxes. AfterWrite repeats just the step that the written row
 * affects. EnableRule reads the check boxes and not the settings, so it has to run after they have
 * been filled.
 */
#include "settings/ui/COBSettingsPagePopupMenuMultiColumn.h"

#include "controls/ui/HoverButtons.h"
#include "controls/ui/PlainLabel.h"
#include "platform/StringTable.h"
#include "resources/ControlIds.h"
#include "settings/GlobalPageRules.h"
#include "settings/LibraryDialogs.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

namespace ob {

namespace {
using P = PopupSettings;
constexpr int kChangeMultiColumn = 237;
constexpr int kChangeSeparator = 374;
constexpr int kSeparatorLibrary = 3;

// Two pairs of rows share a field. The radio buttons both stand for display, 0 for horizontally
// and 1 for vertically. The tile boxes each own one bit of sepa_img_tile, bit 1 for vertically and
// bit 0 for horizontally: vertically alone is stored as 2, both together as 3.
const BindingRow kRows[] = {
    {ctl::kMultiColumnEnable, Collection::PopupOwners, OB_BIND(P, "column", "mc_enable", mc_enable),
     kChangeMultiColumn},
    {ctl::kMultiColumnNumber, Collection::PopupOwners, OB_BIND(P, "column", "mc_number", mc_number),
     kChangeMultiColumn},
    {ctl::kMultiColumnHorizontally, Collection::PopupOwners, OB_BIND(P, "popup", "display", display),
     kChangeMultiColumn, kBindNoMixed, 0},
    {ctl::kMultiColumnVertically, Collection::PopupOwners, OB_BIND(P, "popup", "display", display), kChangeMultiColumn,
     kBindNoMixed, 1},
    {ctl::kMultiColumnColor, Collection::PopupOwners, OB_BIND(P, "column", "sepa_color", sepa_color), kChangeSeparator,
     kBindCaseless, 0, ctl::kMultiColumnColorButton},
    {ctl::kMultiColumnTransparent, Collection::PopupOwners, OB_BIND(P, "column", "sepa_transparent", sepa_transparent),
     kChangeSeparator},
    {ctl::kMultiColumnThickness, Collection::PopupOwners, OB_BIND(P, "column", "sepa_thickness", sepa_thickness),
     kChangeSeparator},
    {ctl::kMultiColumnImage, Collection::PopupOwners, OB_BIND(P, "column", "sepa_img", sepa_img), kChangeSeparator,
     kBindTrimWhite | kBindCaseless},
    {ctl::kMultiColumnTileVertically, Collection::PopupOwners,
     OB_BIND_BIT(P, "column", "sepa_img_tile", sepa_img_tile, 1), kChangeSeparator},
    {ctl::kMultiColumnTileHorizontally, Collection::PopupOwners,
     OB_BIND_BIT(P, "column", "sepa_img_tile", sepa_img_tile, 0), kChangeSeparator},
};
}  // namespace

COBSettingsPagePopupMenuMultiColumn::COBSettingsPagePopupMenuMultiColumn(QWidget* parent)
    : COBSettingsPage(4188, tr("Popup Menu - Multi-Column"), parent) {}

BindingTable COBSettingsPagePopupMenuMultiColumn::Table() { return kRows; }

void COBSettingsPagePopupMenuMultiColumn::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  auto* enable = new CTriStateCheck(tr("&Enable multi-column setting"), this);
  enable->setObjectName(ctl::kMultiColumnEnable);
  CNumberEdit* number = MakeNumberEdit(this, ctl::kMultiColumnNumber, 1, 256, 1);
  // Three characters are needed for 256 but would also let 999 be typed, so this does not replace
  // the range given above.
  number->setMaxLength(3);
  CUpDown* numberSpin = MakeUpDown(this, number, 1, 256, ctl::kMultiColumnNumberSpin);
  // This caption and the separator group's title are starting texts. Relabel finds both widgets by
  // their object names and rewords them, so the names must stay in step with the ones it uses.
  QLabel* numberLabel = MakeLabel(this, QString::fromStdString(LoadString(240)), number);
  numberLabel->setObjectName(ctl::kMultiColumnNumberLabel);
  auto* display = new QGroupBox(tr("&Popup menu display:"), this);
  auto* dl = new QHBoxLayout(display);
  // Both radio buttons have the group box as parent, which is what makes Qt treat them as
  // exclusive: checking one unchecks the other.
  auto* horizontally = new QRadioButton(tr("&Horizontally"), display);
  horizontally->setObjectName(ctl::kMultiColumnHorizontally);
  auto* vertically = new QRadioButton(tr("&Vertically"), display);
  vertically->setObjectName(ctl::kMultiColumnVertically);
  // Each choice shows the order in which it fills the columns or rows.
  const struct {
    QRadioButton* radio;
    const char* id;
  } orders[2] = {{horizontally, ctl::kMultiColumnOrderHorizontal}, {vertically, ctl::kMultiColumnOrderVertical}};
  // The index d doubles as the display value passed to ColumnOrderPicture, so the horizontal entry
  // must stay first and the vertical one second.
  for (int d = 0; d < 2; ++d) {
    auto* picture = new PlainLabel(display);
    picture->setObjectName(QString::fromLatin1(orders[d].id));
    picture->setPixmap(ColumnOrderPicture(d));
    dl->addWidget(orders[d].radio);
    dl->addWidget(picture);
    dl->addSpacing(8);
  }
  dl->addStretch(1);
  grid->addWidget(enable, 0, 0, 1, 3);
  grid->addWidget(numberLabel, 1, 0);
  grid->addLayout(NumberWithArrows(number, numberSpin), 1, 1, 1, 2);
  grid->addWidget(display, 2, 0, 1, 3);

  auto* separator = new QGroupBox(QString::fromStdString(LoadString(244)), this);
  separator->setObjectName(ctl::kMultiColumnSeparatorGroup);
  auto* sg = new QGridLayout(separator);
  auto* colour = new CColorDropButton(separator);
  colour->setObjectName(ctl::kMultiColumnColorButton);
  colour->setText(tr("Background Color"));
  auto* colourText = new QLineEdit(separator);
  colourText->setObjectName(ctl::kMultiColumnColor);
  auto* transparent = new CTriStateCheck(tr("Tr&ansparent"), separator);
  transparent->setObjectName(ctl::kMultiColumnTransparent);
  // The range 0 to 512 is repeated for the arrows further down, where they are created, and the
  // two have to match.
  CNumberEdit* thickness = MakeNumberEdit(separator, ctl::kMultiColumnThickness, 0, 512, 1);
  thickness->setMaxLength(3);
  auto* image = new QLineEdit(separator);
  image->setObjectName(ctl::kMultiColumnImage);
  auto* library = new CImageButton(separator);
  library->setObjectName(ctl::kMultiColumnLibrary);
  library->setText(tr("Image Library"));
  library->SetBitmap(4, PageBitmap(339));
  auto* browse = new CImageButton(separator);
  browse->setObjectName(ctl::kMultiColumnBrowse);
  browse->setText(tr("Browse"));
  browse->SetBitmap(4, PageBitmap(4113));
  AddToolTip(0, library);
  AddToolTip(0, browse);
  auto* tileV = new CTriStateCheck(tr("Tile v&ertically"), separator);
  tileV->setObjectName(ctl::kMultiColumnTileVertically);
  auto* tileH = new CTriStateCheck(tr("Tile h&orizontally"), separator);
  tileH->setObjectName(ctl::kMultiColumnTileHorizontally);
  sg->addWidget(MakeLabel(separator, tr("&Color:"), colourText), 0, 0);
  sg->addWidget(colour, 0, 1);
  sg->addWidget(colourText, 0, 2);
  sg->addWidget(transparent, 0, 3, 1, 2);
  sg->addWidget(MakeLabel(separator, tr("&Thickness:"), thickness), 1, 0);
  sg->addLayout(NumberWithArrows(thickness, MakeUpDown(separator, thickness, 0, 512, ctl::kMultiColumnThicknessSpin)),
                1, 1, 1, 2);
  sg->addWidget(MakeLabel(separator, tr("&Image:"), image), 2, 0);
  sg->addWidget(image, 2, 1, 1, 2);
  sg->addWidget(library, 2, 3);
  sg->addWidget(browse, 2, 4);
  sg->addWidget(tileV, 3, 1, 1, 2);
  sg->addWidget(tileH, 3, 3, 1, 2);
  grid->addWidget(separator, 0, 3, 4, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(3, 1);

  // The handlers keep a plain pointer to the image box. That holds because the box belongs to the
  // page, as do the buttons, and the connections end with it.
  connect(library, &CImageButton::clicked, this, [this, image] { ChooseFromImageLibrary(nullptr, image, kSeparatorLibrary, nullptr); });
  connect(browse, &CImageButton::clicked, this, [this, image] { BrowseImageFile(image, nullptr, nullptr); });
  // Leaving a number box shows the number it stands for.
  for (CNumberEdit* edit : {number, thickness})
    connect(edit, &QLineEdit::editingFinished, this, [edit] {
      // Setting the text would otherwise be signalled as a further edit. QString::number writes
      // the plain decimal form, so 007 is shown as 7 once the box is left.
      const QSignalBlocker block(edit);
      edit->setText(QString::number(NumberEditValue(edit)));
    });
  // Comes last, when the controls named in the rows exist.
  SetBindings(kRows);
}

// Expects the display value, 0 or 1, and fetches the texts anew by the ids that belong to it. A
// widget that is not found is passed over.
void COBSettingsPagePopupMenuMultiColumn::Relabel(int display) {
  if (auto* label = findChild<QLabel*>(ctl::kMultiColumnNumberLabel))
    label->setText(QString::fromStdString(LoadString(ColumnNumberLabelId(display))));
  if (auto* group = findChild<QGroupBox*>(ctl::kMultiColumnSeparatorGroup))
    group->setTitle(QString::fromStdString(LoadString(ColumnSeparatorLabelId(display))));
}

void COBSettingsPagePopupMenuMultiColumn::EnableRule() {
  auto* enable = findChild<QCheckBox*>(ctl::kMultiColumnEnable);
  auto* transparent = findChild<QCheckBox*>(ctl::kMultiColumnTransparent);
  // A partly checked box, as a mixed selection can show it, counts as off. The check box itself is
  // not in the list below, so multi-column can be switched on again from the disabled state.
  const bool on = enable && enable->checkState() == Qt::Checked;
  for (const char* id : {ctl::kMultiColumnNumber, ctl::kMultiColumnNumberSpin, ctl::kMultiColumnHorizontally,
                         ctl::kMultiColumnVertically, ctl::kMultiColumnTransparent, ctl::kMultiColumnThickness,
                         ctl::kMultiColumnThicknessSpin, ctl::kMultiColumnImage, ctl::kMultiColumnTileVertically,
                         ctl::kMultiColumnTileHorizontally, ctl::kMultiColumnLibrary, ctl::kMultiColumnBrowse})
    if (QWidget* w = findChild<QWidget*>(id)) w->setEnabled(on);
  // The colour controls need one condition more, as a fully transparent separator shows no colour.
  // Here the partly checked state falls the other way: with the feature on and Transparent partly
  // checked, the colour can still be edited.
  const bool colour = on && transparent && transparent->checkState() != Qt::Checked;
  for (const char* id : {ctl::kMultiColumnColorButton, ctl::kMultiColumnColor})
    if (QWidget* w = findChild<QWidget*>(id)) w->setEnabled(colour);
}

void COBSettingsPagePopupMenuMultiColumn::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx) return;
  const std::vector<MenuNode*> owners = ctx->Nodes(Collection::PopupOwners);
  if (owners.empty()) return;
  RefreshRows();
  // With several popups selected, the captions follow the first one. If it has no popup settings,
  // 1 is assumed, the value for vertically.
  Relabel(owners.front()->popup ? owners.front()->popup->display.Get() : 1);
  EnableRule();
}

void COBSettingsPagePopupMenuMultiColumn::AfterWrite(const BindingRow& row) {
  const std::string_view id = row.control;
  if (id == ctl::kMultiColumnEnable || id == ctl::kMultiColumnTransparent) EnableRule();
  // The two radio rows carry their direction as the row's value, so the captions can be set from
  // the row without looking at the popups again. Other rows leave the captions alone.
  if (id == ctl::kMultiColumnHorizontally || id == ctl::kMultiColumnVertically) Relabel(row.value);
}

COBSettingsPagePopupMenuMultiColumn* GetSettingsPagePopupMenuMultiColumn() {
  // The page is made on the first call and shared by later ones. Should it be destroyed, the
  // pointer turns null by itself and the next call makes another.
  static QPointer<COBSettingsPagePopupMenuMultiColumn> page;
  if (!page) page = new COBSettingsPagePopupMenuMultiColumn;
  return page;
}

}  // namespace ob
