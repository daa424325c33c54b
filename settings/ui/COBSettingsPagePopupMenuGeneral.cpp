/*
 * Binds four popup fields to controls and adds what a plain binding does not cover: evening out
 * item sizes after a change of direction, and locking the direction in a Tab menu. OnInitDialog
 * builds the controls and registers the rows, and RefreshFromSelection loads them and then
 * overrides the display list for Tab menus. AfterWrite acts on the display row alone; it resizes
 * the items through EqualizeAfterDisplayChange and reports them as changed.
 */
#include "settings/ui/COBSettingsPagePopupMenuGeneral.h"

#include "controls/ui/CPopupSlider.h"
#include "controls/ui/PlainLabel.h"
#include "resources/ControlIds.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>

namespace ob {

namespace {
using P = PopupSettings;
using G = GlobalSettings;

// The rows flagged kBindTabRule name a second field, in the global settings, where a Tab menu
// keeps the value for popups below its top level. Display has no such second field.
const BindingRow kRows[] = {
    {ctl::kPopupGeneralDisplay, Collection::PopupOwners, OB_BIND(P, "popup", "display", display), 60080},
    {ctl::kPopupGeneralTransparency, Collection::PopupOwners, OB_BIND(P, "popup", "transparency", transparency), 60083,
     kBindTabRule, 0, nullptr, OB_BIND(G, "global", "tab_transparency", tab_transparency)},
    {ctl::kPopupGeneralSpacing, Collection::PopupOwners, OB_BIND(P, "popup", "spacing", spacing), 60081, kBindTabRule,
     0, nullptr, OB_BIND(G, "global", "tab_spacing", tab_spacing)},
    {ctl::kPopupGeneralPadding, Collection::PopupOwners, OB_BIND(P, "popup", "padding", padding), 60082, kBindTabRule,
     0, nullptr, OB_BIND(G, "global", "tab_padding", tab_padding)},
};

// The type of b decides the layout. If it is a CUpDown, its buddy is placed together with the
// arrows and a is not added separately, so a has to be that buddy. Otherwise a and b sit side by
// side; a null b also takes this branch, since qobject_cast returns null for it. The empty column
// 3 takes the spare width and keeps the controls to the left.
QGroupBox* Group(QWidget* parent, const char* id, const QString& title, const QString& note, QWidget* a,
                 QWidget* b = nullptr, QWidget* c = nullptr) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(QString::fromLatin1(id));
  auto* grid = new QGridLayout(box);
  auto* label = new PlainLabel(note, box);
  label->setWordWrap(true);
  grid->addWidget(label, 0, 0, 1, 3);
  if (auto* arrows = qobject_cast<CUpDown*>(b)) {
    grid->addLayout(NumberWithArrows(arrows->buddy(), arrows), 1, 0, 1, 2);
  } else {
    grid->addWidget(a, 1, 0);
    if (b) grid->addWidget(b, 1, 1);
  }
  if (c) grid->addWidget(c, 1, 2);
  grid->setColumnStretch(3, 1);
  return box;
}
}  // namespace

// Nodes without popup settings are ignored, so a caller need not filter them out. With display 1,
// items 80 and 120 wide both end up 120 wide.
void EqualizeAfterDisplayChange(MenuNode* owner) {
  if (!owner || !owner->popup || owner->popup->mc_enable.Get()) return;
  if (owner->popup->display.Get() == 1) owner->EqualizeItemWidths();
  else owner->EqualizeItemHeights();
}

COBSettingsPagePopupMenuGeneral::COBSettingsPagePopupMenuGeneral(QWidget* parent)
    : COBSettingsPage(4168, tr("Popup Menu - General"), parent) {}

BindingTable COBSettingsPagePopupMenuGeneral::Table() { return kRows; }

void COBSettingsPagePopupMenuGeneral::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  QComboBox* display = MakeDropList(this, ctl::kPopupGeneralDisplay, 501);
  CNumberEdit* transparency = MakeNumberEdit(this, ctl::kPopupGeneralTransparency, 0, 100, 0);
  auto* slider = new CPopupSliderButton(this);
  slider->setObjectName(ctl::kPopupGeneralTransparencySlider);
  slider->SetBuddy(transparency);
  slider->SetRange(0, 100);
  CNumberEdit* spacing = MakeNumberEdit(this, ctl::kPopupGeneralSpacing, 0, 100, 2);
  CNumberEdit* padding = MakeNumberEdit(this, ctl::kPopupGeneralPadding, 0, 100, 3);
  QGroupBox* displayBox = Group(this, ctl::kPopupGeneralDisplayGroup, tr("&Display"),
                                tr("Specify menu display vertically or horizontally."), display);
  // Group leaves its note unnamed. The name is given here because RefreshFromSelection looks the
  // text up by it to disable it along with the list.
  displayBox->findChild<QLabel*>()->setObjectName(ctl::kPopupGeneralDisplayText);
  grid->addWidget(displayBox, 0, 0);
  grid->addWidget(Group(this, ctl::kPopupGeneralTransparencyGroup, tr("&Transparency"),
                        tr("The transparency of the popup menu."), transparency, slider),
                  0, 1);
  grid->addWidget(Group(this, ctl::kPopupGeneralSpacingGroup, tr("&Spacing"), tr("The distance between menu items."),
                        spacing, MakeUpDown(this, spacing, 0, 100, ctl::kPopupGeneralSpacingSpin)),
                  1, 0);
  grid->addWidget(Group(this, ctl::kPopupGeneralPaddingGroup, tr("&Padding"),
                        tr("The space between the content of an item and its boundary."), padding,
                        MakeUpDown(this, padding, 0, 100, ctl::kPopupGeneralPaddingSpin)),
                  1, 1);
  grid->setRowStretch(2, 1);
  SetBindings(kRows);
}

void COBSettingsPagePopupMenuGeneral::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Nodes(Collection::PopupOwners).empty()) return;
  RefreshRows();
  const bool tab = IsTabMenu();
  // Has to follow RefreshRows, which would otherwise put the stored direction back. The blocker
  // keeps setting entry 0 from looking like a choice by the user, which could be written to the
  // selected popups.
  if (tab) {
    auto* display = static_cast<QComboBox*>(control(ctl::kPopupGeneralDisplay));
    const QSignalBlocker block(display);
    display->setCurrentIndex(0);
  }
  for (const char* id : {ctl::kPopupGeneralDisplayGroup, ctl::kPopupGeneralDisplayText, ctl::kPopupGeneralDisplay})
    EnableUnlessTabMenu(control(id));
}

void COBSettingsPagePopupMenuGeneral::AfterWrite(const BindingRow& row) {
  if (std::string_view(row.control) != ctl::kPopupGeneralDisplay) return;
  SettingsContext* ctx = context();
  if (!ctx) return;
  // The resizing touches the items, not just the popup that was written, so the items are reported
  // as well. They are gathered first and reported in one call: two popups with 3 and 4 items give
  // one notice with 7 records.
  std::vector<RecordRef> changed;
  for (MenuNode* owner : ctx->Nodes(Collection::PopupOwners)) {
    EqualizeAfterDisplayChange(owner);
    for (int i = 0; i < owner->GetChildCount(); ++i) changed.push_back({owner->GetChild(i), nullptr});
  }
  SettingsEdit::NotifyWritten(changed, *ctx);
}

COBSettingsPagePopupMenuGeneral* GetSettingsPagePopupMenuGeneral() {
  // Becomes null when the page is destroyed, so the next call creates a fresh page.
  static QPointer<COBSettingsPagePopupMenuGeneral> page;
  if (!page) page = new COBSettingsPagePopupMenuGeneral;
  return page;
}

}  // namespace ob
