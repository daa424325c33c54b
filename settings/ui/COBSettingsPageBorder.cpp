/*
 * Builds two border settings pages, one for menu items with separate mouse out and mouse over
 * colours and one for popups, and ties their controls to record fields through static binding
 * tables. OnInitDialog makes controls named after the ids in the table and then hands the table to
 * the base page. RefreshFromSelection fills the controls from the selected records and greys most
 * of them while a shown record has style 0. AfterWrite follows up a written style or synchronize
 * row by changing the width or colour that depends on it. A pick on the four-sided button takes
 * its own path through SidePicked, which writes the colours, refreshes the page and announces the
 * change.
 */
#include "settings/ui/COBSettingsPageBorder.h"

#include "controls/ui/HoverButtons.h"
#include "model/MenuNode.h"
#include "resources/ControlIds.h"
#include "settings/BorderColors.h"
#include "settings/BorderRules.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace ob {

namespace {
using I = ItemSettings;
using P = PopupSettings;
using G = GlobalSettings;

// The style and synchronize rows carry kBindRefreshAfter, and they are the same rows for which
// AfterWrite changes a second field, so the page has to show that field again. A colour row also
// names its sides button, because the text box and the button show the same colour string.
const BindingRow kItemRows[] = {
    {ctl::kBorderStyle, Collection::Items, OB_BIND(I, "border", "style", border.style), 60056, kBindRefreshAfter},
    {ctl::kBorderWidth, Collection::Items, OB_BIND(I, "border", "width", border.width), 60056},
    {ctl::kBorderColorOut, Collection::Items, OB_BIND(I, "border", "out_color", border.out_color), 60056,
     kBindTrimWhite | kBindCaseless, 0, ctl::kBorderSidesOut},
    {ctl::kBorderSynchronizeOut, Collection::Items, OB_BIND(I, "border", "out_synchronize", border.out_synchronize),
     60056, kBindRefreshAfter},
    {ctl::kBorderColorOver, Collection::Items, OB_BIND(I, "border", "over_color", border.over_color), 60056,
     kBindTrimWhite | kBindCaseless, 0, ctl::kBorderSidesOver},
    {ctl::kBorderSynchronizeOver, Collection::Items, OB_BIND(I, "border", "over_synchronize", border.over_synchronize),
     60056, kBindRefreshAfter},
};

constexpr unsigned kTab = kBindTabRule;
// In each row the popup field comes with kTab and a second binding to the matching tab_border_
// field of GlobalSettings; the flag and that binding go together.
const BindingRow kPopupRows[] = {
    {ctl::kBorderStyle, Collection::PopupOwners, OB_BIND(P, "popup", "border_style", border_style), 60086,
     kTab | kBindRefreshAfter, 0, nullptr, OB_BIND(G, "global", "tab_border_style", tab_border_style)},
    // The width shows the first record's and is not compared.
    {ctl::kBorderWidth, Collection::PopupOwners, OB_BIND(P, "popup", "border_width", border_width), 60086,
     kTab | kBindNoMixed, 0, nullptr, OB_BIND(G, "global", "tab_border_width", tab_border_width)},
    {ctl::kBorderColor, Collection::PopupOwners, OB_BIND(P, "popup", "border_color", border_color), 60086,
     kTab | kBindCaseless, 0, ctl::kBorderSides, OB_BIND(G, "global", "tab_border_color", tab_border_color)},
    {ctl::kBorderSynchronize, Collection::PopupOwners, OB_BIND(P, "popup", "border_synchronize", border_synchronize),
     60086, kTab | kBindRefreshAfter, 0, nullptr,
     OB_BIND(G, "global", "tab_border_synchronize", tab_border_synchronize)},
};

CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  return button;
}

QLineEdit* Edit(QWidget* parent, const char* id) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(id));
  return edit;
}

// Style list and width box with its spin, on one row.
void StyleAndWidth(QWidget* page, QGridLayout* grid) {
  QComboBox* style = MakeDropList(page, ctl::kBorderStyle, 502);
  // The number box and its spin each get the range 0 to 100, so a change of the limits has to be
  // made in both calls.
  CNumberEdit* width = MakeNumberEdit(page, ctl::kBorderWidth, 0, 100, 0);
  CUpDown* spin = MakeUpDown(page, width, 0, 100, ctl::kBorderWidthSpin);
  auto* row = new QHBoxLayout;
  // This is a free function, so its texts are translated in the QObject context and not in that of
  // the page class, where the pages' own tr calls look.
  row->addWidget(MakeLabel(page, QObject::tr("Border &style:"), style));
  row->addWidget(style);
  row->addSpacing(12);
  row->addWidget(MakeLabel(page, QObject::tr("Border &width:"), width));
  row->addLayout(NumberWithArrows(width, spin));
  row->addStretch(1);
  grid->addLayout(row, 0, 0, 1, 3);
}

// Compares the text of the ids, not their pointers. An id that is not in the table yields the
// first row, so a misspelt id would quietly work on the style row; the table must not be empty.
const BindingRow& RowNamed(BindingTable rows, std::string_view id) {
  for (const BindingRow& row : rows)
    if (id == row.control) return row;
  return rows.front();
}

// A style change gives a border without width the style's own width.
void DefaultWidths(const BindingRow& widthRow, SettingsContext& ctx, const BindingRow& styleRow) {
  // Entry i of both lists is taken as the same record, so the two rows must give their targets in
  // the same order; the loop ends with the shorter list. The style is read back from the record,
  // which is why this has to run after the new style was stored.
  const std::vector<FieldTarget> styles = SettingsEdit::Targets(styleRow, ctx);
  const std::vector<FieldTarget> widths = SettingsEdit::Targets(widthRow, ctx);
  for (std::size_t i = 0; i < styles.size() && i < widths.size(); ++i) {
    // Only a width of 0 is replaced. With two records of widths 0 and 3, the first gets the
    // default of its style and the second keeps 3.
    if (ReadInt(widths[i].field->get(widths[i].record)) != 0) continue;
    widths[i].field->set(widths[i].record, FormatInt(BorderStyleDefaultWidth(ReadInt(styles[i].field->get(styles[i].record)))));
  }
}

// Synchronize turned on: the colour becomes the button's top colour alone.
void SynchronizeColours(const BindingRow& syncRow, const BindingRow& colourRow, SettingsContext& ctx,
                        const CFourFocusButton& button) {
  // The switches are read from the records, so they must be stored before this runs. Records whose
  // switch is off keep their colour, while all those switched on get the same one, taken from the
  // button and not from their own old value.
  const std::vector<FieldTarget> syncs = SettingsEdit::Targets(syncRow, ctx);
  const std::vector<FieldTarget> colours = SettingsEdit::Targets(colourRow, ctx);
  for (std::size_t i = 0; i < syncs.size() && i < colours.size(); ++i)
    if (ReadInt(syncs[i].field->get(syncs[i].record)) != 0)
      colours[i].field->set(colours[i].record, ColorRefToHex(button.sideColor(0)));
}

// A side picked on the button: each record's colour by its own synchronize switch.
void WritePickedSides(const BindingRow& syncRow, const BindingRow& colourRow, SettingsContext& ctx,
                      const CFourFocusButton& button) {
  // The button's state is copied once before any record changes, so each record is written from
  // the same four colours.
  long sides[4];
  ButtonSides(button, sides);
  const std::vector<FieldTarget> syncs = SettingsEdit::Targets(syncRow, ctx);
  const std::vector<FieldTarget> colours = SettingsEdit::Targets(colourRow, ctx);
  std::vector<RecordRef> written;
  for (std::size_t i = 0; i < syncs.size() && i < colours.size(); ++i) {
    // The switch is looked up per record because a selection can mix both kinds: from one pick, a
    // synchronized record and an unsynchronized one can get different colour strings.
    const bool synchronize = ReadInt(syncs[i].field->get(syncs[i].record)) != 0;
    if (colours[i].field->set(colours[i].record, PickedBorderColor(synchronize, sides, button.currentSide())))
      written.push_back(colours[i].record);
  }
  // Only records for which set returned true are passed on, in one call after the loop, so
  // listeners never see a half-written selection.
  SettingsEdit::NotifyWritten(written, ctx);
}
}  // namespace

// The caller's array must hold four entries, since the compiler does not check the size in the
// parameter. Entry 0 is the top side, the one SynchronizeColours uses.
void ButtonSides(const CFourFocusButton& button, long sides[4]) {
  for (int side = 0; side < 4; ++side) sides[side] = button.sideColor(side);
}

// ---- item border ----

COBSettingsPageMenuItemBorder::COBSettingsPageMenuItemBorder(QWidget* parent)
    : COBSettingsPage(4146, tr("Menu Item - Border"), parent) {}

BindingTable COBSettingsPageMenuItemBorder::Table() { return kItemRows; }

void COBSettingsPageMenuItemBorder::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  StyleAndWidth(this, grid);
  // Index 0 is mouse out and 1 is mouse over, as in SidePicked. The labels differ only in their
  // Alt letters, because both groups sit on one page and a shared letter would be ambiguous.
  const struct {
    const char *group, *button, *edit, *check;
    QString label, sync;
  } columns[2] = {{ctl::kBorderOutGroup, ctl::kBorderSidesOut, ctl::kBorderColorOut, ctl::kBorderSynchronizeOut,
                   tr("Border &color:"), tr("Synchronize &all")},
                  {ctl::kBorderOverGroup, ctl::kBorderSidesOver, ctl::kBorderColorOver, ctl::kBorderSynchronizeOver,
                   tr("Border co&lor:"), tr("Sy&nchronize all")}};
  for (int state = 0; state < 2; ++state) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(columns[state].group));
    auto* row = new QHBoxLayout(group);
    CFourFocusButton* sides = MakeSidesButton(group, columns[state].button, columns[state].label);
    QLineEdit* edit = Edit(group, columns[state].edit);
    auto* sync = new CTriStateCheck(columns[state].sync, group);
    sync->setObjectName(QString::fromLatin1(columns[state].check));
    row->addWidget(MakeLabel(group, columns[state].label, edit));
    row->addWidget(sides);
    row->addWidget(edit, 1);
    row->addWidget(sync);
    AddToolTip(0, sides);
    // The state is captured by value, since the loop variable is gone by the time the signal
    // arrives.
    connect(sides, &CFourFocusButton::colorChanged, this, [this, state] { SidePicked(state); });
    grid->addWidget(group, 1, state == 0 ? 0 : 2);
  }
  auto* applies = new QVBoxLayout;
  CImageButton* toOver = Button(this, ctl::kBorderApplyToOver, tr("Apply to Mouse Over"), 290);
  CImageButton* toOut = Button(this, ctl::kBorderApplyToOut, tr("Apply to Mouse Out"), 291);
  applies->addWidget(toOver);
  applies->addWidget(toOut);
  AddToolTip(0, toOver);
  AddToolTip(0, toOut);
  // The number is the state that receives the border: 1 for mouse over, 0 for mouse out.
  connect(toOver, &CImageButton::clicked, this, [this] { ApplyItemState(Collection::Items, 1, kStateBorder); });
  connect(toOut, &CImageButton::clicked, this, [this] { ApplyItemState(Collection::Items, 0, kStateBorder); });
  // The buttons take the narrow middle column between the two groups; columns 0 and 2 share the
  // spare width, and the empty row 2 takes the spare height.
  grid->addLayout(applies, 1, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(2, 1);
  // Comes last, when the controls that the rows name exist.
  SetBindings(kItemRows);
}

void COBSettingsPageMenuItemBorder::RefreshFromSelection() {
  SettingsContext* ctx = context();
  const std::vector<MenuNode*> items = ctx ? ctx->Nodes(Collection::Items) : std::vector<MenuNode*>{};
  // With nothing selected the controls keep what they showed before.
  if (items.empty()) return;
  RefreshRows();
  // One item with style 0 is enough to grey the controls: styles 0 and 2 selected together give
  // false. Nodes without an item are passed over. The style list is left out of the ids below, so
  // a border can still be switched on.
  bool styled = true;
  for (const MenuNode* node : items)
    if (node->item && node->item->border.style.Get() == 0) styled = false;
  for (const char* id :
       {ctl::kBorderWidth, ctl::kBorderWidthSpin, ctl::kBorderSidesOut, ctl::kBorderSidesOver, ctl::kBorderColorOut,
        ctl::kBorderColorOver, ctl::kBorderSynchronizeOut, ctl::kBorderSynchronizeOver})
    control(id)->setEnabled(styled);
  SetStateCaptions(control(ctl::kBorderOutGroup), control(ctl::kBorderOverGroup));
}

void COBSettingsPageMenuItemBorder::AfterWrite(const BindingRow& row) {
  SettingsContext* ctx = context();
  const std::string_view id = row.control;
  if (!ctx) return;
  if (id == ctl::kBorderStyle) {
    DefaultWidths(RowNamed(kItemRows, ctl::kBorderWidth), *ctx, row);
  } else if (id == ctl::kBorderSynchronizeOut || id == ctl::kBorderSynchronizeOver) {
    const int state = id == ctl::kBorderSynchronizeOut ? 0 : 1;
    // The cast is unchecked, so these ids must belong to the buttons made by MakeSidesButton.
    SynchronizeColours(row, RowNamed(kItemRows, state ? ctl::kBorderColorOver : ctl::kBorderColorOut), *ctx,
                       *static_cast<CFourFocusButton*>(control(state ? ctl::kBorderSidesOver : ctl::kBorderSidesOut)));
  }
}

void COBSettingsPageMenuItemBorder::SidePicked(int state) {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Nodes(Collection::Items).empty()) return;
  WritePickedSides(RowNamed(kItemRows, state ? ctl::kBorderSynchronizeOver : ctl::kBorderSynchronizeOut),
                   RowNamed(kItemRows, state ? ctl::kBorderColorOver : ctl::kBorderColorOut), *ctx,
                   *static_cast<CFourFocusButton*>(control(state ? ctl::kBorderSidesOver : ctl::kBorderSidesOut)));
  // The pick is read from the button before the page is filled from the records again; the other
  // order could replace it with the stored colour.
  RefreshFromSelection();
  Announce(60056);
}

// ---- popup border ----

COBSettingsPagePopupMenuBorder::COBSettingsPagePopupMenuBorder(QWidget* parent)
    : COBSettingsPage(4155, tr("Popup Menu - Border"), parent) {}

BindingTable COBSettingsPagePopupMenuBorder::Table() { return kPopupRows; }

void COBSettingsPagePopupMenuBorder::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  StyleAndWidth(this, grid);
  auto* row = new QHBoxLayout;
  CFourFocusButton* sides = MakeSidesButton(this, ctl::kBorderSides, tr("Border Color"));
  QLineEdit* edit = Edit(this, ctl::kBorderColor);
  auto* sync = new CTriStateCheck(tr("Synchronize &all"), this);
  sync->setObjectName(ctl::kBorderSynchronize);
  row->addWidget(MakeLabel(this, tr("Border &color:"), edit));
  row->addWidget(sides);
  row->addWidget(edit, 1);
  row->addWidget(sync);
  grid->addLayout(row, 1, 0, 1, 3);
  grid->setRowStretch(2, 1);
  AddToolTip(0, sides);
  connect(sides, &CFourFocusButton::colorChanged, this, [this] { SidePicked(); });
  SetBindings(kPopupRows);
}

void COBSettingsPagePopupMenuBorder::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Nodes(Collection::PopupOwners).empty()) return;
  RefreshRows();
  // The controls work only while no shown record is without a border.
  int styleless = 0;
  // Counts through the style row's bindings and not over the selected nodes, because that row also
  // binds a global tab field which the nodes would not show.
  for (const FieldTarget& t : SettingsEdit::Sources(RowNamed(kPopupRows, ctl::kBorderStyle), *ctx))
    if (ReadInt(t.field->get(t.record)) == 0) ++styleless;
  for (const char* id :
       {ctl::kBorderWidth, ctl::kBorderWidthSpin, ctl::kBorderSynchronize, ctl::kBorderSides, ctl::kBorderColor})
    control(id)->setEnabled(styleless == 0);
}

// Works like the item page, but with one colour and one switch, so no state has to be chosen.
void COBSettingsPagePopupMenuBorder::AfterWrite(const BindingRow& row) {
  SettingsContext* ctx = context();
  const std::string_view id = row.control;
  if (!ctx) return;
  if (id == ctl::kBorderStyle) {
    DefaultWidths(RowNamed(kPopupRows, ctl::kBorderWidth), *ctx, row);
  } else if (id == ctl::kBorderSynchronize) {
    SynchronizeColours(row, RowNamed(kPopupRows, ctl::kBorderColor), *ctx,
                       *static_cast<CFourFocusButton*>(control(ctl::kBorderSides)));
  }
}

void COBSettingsPagePopupMenuBorder::SidePicked() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Nodes(Collection::PopupOwners).empty()) return;
  WritePickedSides(RowNamed(kPopupRows, ctl::kBorderSynchronize), RowNamed(kPopupRows, ctl::kBorderColor), *ctx,
                   *static_cast<CFourFocusButton*>(control(ctl::kBorderSides)));
  RefreshFromSelection();
  Announce(60086);
}

// The page is made on first use, without a parent. QPointer does not own it and turns null when
// the page is destroyed, so the next call makes a new page instead of returning a dangling
// pointer.
COBSettingsPageMenuItemBorder* GetSettingsPageMenuItemBorder() {
  static QPointer<COBSettingsPageMenuItemBorder> page;
  if (!page) page = new COBSettingsPageMenuItemBorder;
  return page;
}

COBSettingsPagePopupMenuBorder* GetSettingsPagePopupMenuBorder() {
  static QPointer<COBSettingsPagePopupMenuBorder> page;
  if (!page) page = new COBSettingsPagePopupMenuBorder;
  return page;
}

}  // namespace ob
