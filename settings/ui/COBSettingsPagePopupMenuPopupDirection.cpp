/*
 * Ties a direction list and two signed corner offsets to the popup settings of the selected
 * sub-menu owners. The binding rows find the controls by object name, so OnInitDialog creates the
 * controls under those names first and passes the same rows to SetBindings last.
 */
#include "settings/ui/COBSettingsPagePopupMenuPopupDirection.h"

#include "resources/ControlIds.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPointer>

namespace ob {

namespace {
using P = PopupSettings;
// Shared by the three rows, so an edit of the direction and an edit of either offset carry the
// same label.
constexpr int kChangePopupType = 60087;

const BindingRow kRows[] = {
    {ctl::kDirectionDirection, Collection::SubPopupOwners, OB_BIND(P, "popup", "direction", direction),
     kChangePopupType},
    {ctl::kDirectionCornerX, Collection::SubPopupOwners, OB_BIND(P, "popup", "corner_x", corner_x), kChangePopupType},
    {ctl::kDirectionCornerY, Collection::SubPopupOwners, OB_BIND(P, "popup", "corner_y", corner_y), kChangePopupType},
};
}  // namespace

COBSettingsPagePopupMenuPopupDirection::COBSettingsPagePopupMenuPopupDirection(QWidget* parent)
    : COBSettingsPage(4169, tr("Popup Menu - Popup Direction"), parent) {}

BindingTable COBSettingsPagePopupMenuPopupDirection::Table() { return kRows; }

void COBSettingsPagePopupMenuPopupDirection::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  QComboBox* direction = MakeDropList(this, ctl::kDirectionDirection, 503);
  CNumberEdit* x = MakeNumberEdit(this, ctl::kDirectionCornerX, -1000, 1000, 0);
  CNumberEdit* y = MakeNumberEdit(this, ctl::kDirectionCornerY, -1000, 1000, 0);
  grid->addWidget(MakeLabel(this, tr("Popup &direction:"), direction), 0, 0);
  grid->addWidget(direction, 0, 1);
  grid->addWidget(MakeLabel(this, tr("The corner's &X-coordinate:"), x), 1, 0);
  // The arrows take their own range, which has to stay equal to the -1000 to 1000 of the edit.
  grid->addLayout(NumberWithArrows(x, MakeUpDown(this, x, -1000, 1000, ctl::kDirectionCornerXSpin)), 1, 1);
  grid->addWidget(MakeLabel(this, tr("The corner's &Y-coordinate:"), y), 2, 0);
  grid->addLayout(NumberWithArrows(y, MakeUpDown(this, y, -1000, 1000, ctl::kDirectionCornerYSpin)), 2, 1);
  // The empty column 2 and row 3 take the spare space and keep the controls together at the top
  // left.
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(3, 1);
  SetBindings(kRows);
}

COBSettingsPagePopupMenuPopupDirection* GetSettingsPagePopupMenuPopupDirection() {
  // The QPointer turns null when the page is deleted, so the next call builds a new page.
  static QPointer<COBSettingsPagePopupMenuPopupDirection> page;
  if (!page) page = new COBSettingsPagePopupMenuPopupDirection;
  return page;
}

}  // namespace ob
