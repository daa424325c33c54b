/*
 * Builds the page for a menu's general options and keeps it in step with the document's global
 * record, in two variants chosen at construction: the full page and a shorter one for Tab menus. A
 * static table for each variant ties control ids to fields of the record, and edits pass through
 * BeforeWrite and AfterWrite on their way. RefreshFromSelection goes the other way: it fills the
 * controls, then shows those that suit the menu type, and last greys those that other controls
 * rule out. The encoding has a second path, a notification channel that moves the combo without a
 * full refresh. Both variants use the same ids for the controls they share, so the helpers work on
 * either.
 */
#include "settings/ui/COBSettingsPageGlobalGeneral.h"

#include "app/preview/PreviewLayout.h"
#include "controls/MessageBoxResource.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/HoverButtons.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "resources/ControlIds.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>

namespace ob {

namespace {
using G = GlobalSettings;
constexpr unsigned kOne = kBindNoMixed;  // the global collections hold one record

// The click method of click_show: 0 none, 1 once (bit 0), 2 every time (bit 2).
FieldAccess ClickMethodField() {
  // Three controls of the full page share this field: the click box and the two radio buttons. The
  // getter tests bit 0 first, so a record with both bits set reads as "1". A missing record reads
  // as empty text, which differs from the "0" of a record with no click method.
  return FieldAccess{"global", "click_show",
                     [](const RecordRef& r) -> std::string {
                       if (!r.global) return {};
                       const FlagSetValue& v = r.global->click_show;
                       return v.GetBit(0) ? "1" : v.GetBit(2) ? "2" : "0";
                     },
                     [](const RecordRef& r, std::string_view text) {
                       if (!r.global) return false;
                       const int method = ReadInt(text);
                       // Both bits are written each time, so choosing one method clears the other:
                       // "2" clears bit 0 and sets bit 2, and "0" clears both. Bit 1 of the same
                       // word is left alone because it belongs to the highlight-over row.
                       r.global->click_show.SetBit(0, method == 1);
                       r.global->click_show.SetBit(2, method == 2);
                       return true;
                     }};
}

// The encoding: the combo's row of the document's charset keyword.
FieldAccess EncodingField() {
  return FieldAccess{"global", "ie_encode",
                     [](const RecordRef& r) -> std::string {
                       // The record holds a charset keyword but the combo works with row numbers,
                       // so the field translates in both directions. A keyword that is not in the
                       // table reads as "-1".
                       return r.global ? FormatInt(EncodingChoiceOf(r.global->ie_encode)) : std::string();
                     },
                     [](const RecordRef& r, std::string_view text) {
                       const int row = ReadInt(text);
                       // The range check guards the table index below. A row of -1, or one equal
                       // to kEncodingCount, returns false and leaves the stored keyword as it was.
                       if (!r.global || row < 0 || row >= kEncodingCount) return false;
                       r.global->ie_encode = PageEncodings()[static_cast<std::size_t>(row)].charset;
                       return true;
                     }};
}

// Several rows may bind one field, with the last number giving the value a button stands for: the
// three alignment buttons all write align, as 0, 1 or 2. The click box has no such value, so
// BeforeWrite decides what it stores. Rows for controls that the current menu type hides are bound
// all the same.
const BindingRow kGeneralRows[] = {
    {ctl::kGlobalGeneralAlignLeft, Collection::GlobalSettings, OB_BIND(G, "global", "align", align), 60024, kOne, 0},
    {ctl::kGlobalGeneralAlignCenter, Collection::GlobalSettings, OB_BIND(G, "global", "align", align), 60024, kOne, 1},
    {ctl::kGlobalGeneralAlignRight, Collection::GlobalSettings, OB_BIND(G, "global", "align", align), 60024, kOne, 2},
    {ctl::kGlobalGeneralStretch, Collection::GlobalSettings, OB_BIND(G, "global", "stretch_width", stretch_width),
     60025, kBindRefreshAfter},
    {ctl::kGlobalGeneralWidth, Collection::GlobalSettings, OB_BIND(G, "global", "width", width.width), 60025,
     kBindEmptyIfNotPositive | kBindRefreshAfter},
    {ctl::kGlobalGeneralWidthUnit, Collection::GlobalSettings, OB_BIND(G, "global", "width_unit", width.unit), 60025},
    {ctl::kGlobalGeneralX, Collection::GlobalSettings, OB_BIND(G, "global", "coor_x", coor_x.offset), 60023},
    {ctl::kGlobalGeneralXScroll, Collection::GlobalSettings, OB_BIND(G, "global", "coor_x_scroll", coor_x.relative),
     60023},
    {ctl::kGlobalGeneralY, Collection::GlobalSettings, OB_BIND(G, "global", "coor_y", coor_y.offset), 60023},
    {ctl::kGlobalGeneralYScroll, Collection::GlobalSettings, OB_BIND(G, "global", "coor_y_scroll", coor_y.relative),
     60023},
    {ctl::kGlobalGeneralName, Collection::GlobalSettings, OB_BIND(G, "global", "name", name), 60021,
     kBindTrimBlanks | kBindCaseless},
    {ctl::kGlobalGeneralEncoding, Collection::GlobalSettings, EncodingField(), 60030, kOne | kBindNoText},
    {ctl::kGlobalGeneralClick, Collection::GlobalSettings, ClickMethodField(), 60030},
    {ctl::kGlobalGeneralClickOnce, Collection::GlobalSettings, ClickMethodField(), 60030, kOne, 1},
    {ctl::kGlobalGeneralClickEveryTime, Collection::GlobalSettings, ClickMethodField(), 60030, kOne, 2},
    {ctl::kGlobalGeneralHighlightOver, Collection::GlobalSettings,
     OB_BIND_BIT(G, "global", "click_show", click_show, 1), 60030},
    {ctl::kGlobalGeneralExchangeIconArrow, Collection::GlobalSettings,
     OB_BIND_BIT(G, "global", "right_to_left", right_to_left, 0), 60030, kOne},
    {ctl::kGlobalGeneralHideSub, Collection::GlobalSettings, OB_BIND(G, "global", "hide_sub", hide_sub), 60030, kOne},
    {ctl::kGlobalGeneralHideDelay, Collection::GlobalSettings, OB_BIND(G, "global", "delay_hide", delay_hide), 60030},
    {ctl::kGlobalGeneralDelayVertical, Collection::GlobalSettings, OB_BIND(G, "global", "delay_show_v", delay_show_v),
     60030},
    {ctl::kGlobalGeneralDelayHorizontal, Collection::GlobalSettings, OB_BIND(G, "global", "delay_show_h", delay_show_h),
     60030},
};

// The alignment, width, encoding and exchange rows reuse the ids of the full page, so
// AlignAndWidth, EncodingCombo and ShowEncoding need no special case. The selecting method is
// stored as 1 for clicking and 2 for mouse over; there is no button for 0.
const BindingRow kTabRows[] = {
    {ctl::kGlobalGeneralAlignLeft, Collection::GlobalSettings, OB_BIND(G, "global", "align", align), 60024, kOne, 0},
    {ctl::kGlobalGeneralAlignCenter, Collection::GlobalSettings, OB_BIND(G, "global", "align", align), 60024, kOne, 1},
    {ctl::kGlobalGeneralAlignRight, Collection::GlobalSettings, OB_BIND(G, "global", "align", align), 60024, kOne, 2},
    {ctl::kGlobalGeneralWidth, Collection::GlobalSettings, OB_BIND(G, "global", "width", width.width), 60025,
     kOne | kBindEmptyIfNotPositive | kBindRefreshAfter},
    {ctl::kGlobalGeneralWidthUnit, Collection::GlobalSettings, OB_BIND(G, "global", "width_unit", width.unit), 60025,
     kOne},
    {ctl::kGlobalTabHeight, Collection::GlobalSettings,
     OB_BIND(G, "global", "tab_menu_popup_height", tab_menu_popup_height), 332,
     kOne | kBindEmptyIfNotPositive | kBindRefreshAfter},
    // The label of the selecting method is the alignment's, as the designer has always named it.
    {ctl::kGlobalTabSelectByClick, Collection::GlobalSettings,
     OB_BIND(G, "global", "tab_menu_select_method", tab_menu_select_method), 60024, kOne, 1},
    {ctl::kGlobalTabSelectByMouseOver, Collection::GlobalSettings,
     OB_BIND(G, "global", "tab_menu_select_method", tab_menu_select_method), 60024, kOne, 2},
    {ctl::kGlobalGeneralEncoding, Collection::GlobalSettings, EncodingField(), 60030, kOne | kBindNoText},
    {ctl::kGlobalGeneralExchangeIconArrow, Collection::GlobalSettings,
     OB_BIND_BIT(G, "global", "right_to_left", right_to_left, 0), 60030, kOne},
};

// The flag expression drops Flat and adds Transparent and NoFrame, while the button's other style
// flags stay as its constructor set them.
CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  button->setStyleFlags((button->styleFlags() & ~CHoverButton::Flat) | CHoverButton::Transparent | CHoverButton::NoFrame);
  return button;
}

// Hands back the same pointer with its own type, so a widget can be created, named and added to a
// layout in one expression. The name must be the id used in the binding rows and in the control()
// calls.
template <class W>
W* Named(W* w, const char* id) {
  w->setObjectName(QString::fromLatin1(id));
  return w;
}

// A display value of 0 counts as horizontal. A missing context, menu, root or popup gives false,
// so UpdateEnabling greys the stretch and width controls when there is no menu to judge by.
bool TopPopupHorizontal(SettingsContext* ctx) {
  MenuPagelet* menu = ctx ? ctx->Menu() : nullptr;
  const MenuNode* root = menu ? menu->GetRootNode() : nullptr;
  return root && root->popup && root->popup->display.Get() == 0;
}
}  // namespace

// The index found here is also the combo row, because EncodingCombo adds its items in the order of
// the same table. The comparison takes case into account, so a keyword that differs from the table
// only in case gives -1.
int EncodingChoiceOf(std::string_view charset) {
  const auto& table = PageEncodings();
  for (int i = 0; i < kEncodingCount; ++i)
    if (charset == table[i].charset) return i;
  return -1;
}

// Listening starts here, before any control has been built, so a notification can come in ahead of
// OnInitDialog. That is why OnChange asks created() first.
COBSettingsPageGlobalGeneral::COBSettingsPageGlobalGeneral(bool tabMenu, QWidget* parent)
    : COBSettingsPage(tabMenu ? 4200 : 4199, tr("Global - General"), parent), tab_(tabMenu) {
  GetEncodingChangedSubject()->Register(this);
}

// Static, so the rows can be had without creating a page. The arrays have static storage and
// outlast any page that binds them.
BindingTable COBSettingsPageGlobalGeneral::Table(bool tabMenu) {
  if (tabMenu) return kTabRows;
  return kGeneralRows;
}

// The controls are built first because the rows passed to SetBindings name them by id.
void COBSettingsPageGlobalGeneral::OnInitDialog() {
  if (tab_) BuildTab();
  else BuildGeneral();
  SetBindings(Table(tab_));
}

namespace {
// Alignment buttons, width and unit: the row both pages share.
QHBoxLayout* AlignAndWidth(COBSettingsPage* page) {
  // The layout returned has no parent yet, so the caller must add it to another layout, which then
  // takes ownership. The widgets in it belong to the page from the start.
  auto* row = new QHBoxLayout;
  row->addWidget(Named(MakeLabel(page, QObject::tr("Align:")), ctl::kGlobalGeneralAlignLabel));
  const struct {
    const char* id;
    const char* caption;
    int bitmap;
  } aligns[] = {{ctl::kGlobalGeneralAlignLeft, "Left", 299},
                {ctl::kGlobalGeneralAlignCenter, "Center", 298},
                {ctl::kGlobalGeneralAlignRight, "Right", 300}};
  for (const auto& a : aligns) {
    CImageButton* b = Button(page, a.id, QObject::tr(a.caption), a.bitmap);
    row->addWidget(b);
    page->AddToolTip(0, b);
  }
  row->addSpacing(10);
  // The edit is created ahead of its label and arrows because both are handed the pointer. The 100
  // is a starting value; a refresh replaces it with the record's width.
  CNumberEdit* width = MakeNumberEdit(page, ctl::kGlobalGeneralWidth, 1, 2000, 100);
  row->addWidget(Named(MakeLabel(page, QObject::tr("&Width:"), width), ctl::kGlobalGeneralWidthLabel));
  row->addLayout(NumberWithArrows(width, MakeUpDown(page, width, 1, 2000, ctl::kGlobalGeneralWidthSpin)));
  row->addWidget(MakeDropList(page, ctl::kGlobalGeneralWidthUnit, 510));
  row->addStretch(1);
  return row;
}

QComboBox* EncodingCombo(QWidget* page) {
  auto* combo = new CComboBoxFitLong(page);
  combo->setObjectName(ctl::kGlobalGeneralEncoding);
  for (const PageEncoding& choice : PageEncodings()) combo->addItem(QString::fromLatin1(choice.menuText));
  // Row 4 is what the combo shows until ShowEncoding selects the document's row. It also stays in
  // place when the document's first charset is not in the table.
  combo->setCurrentIndex(4);
  return combo;
}
}  // namespace

// Controls for the different menu types are all created here, and RefreshFromSelection shows or
// hides them, so changing the type needs no rebuild. The type-dependent rows and the encoding take
// the two left columns, and the sub-menu group takes the third.
void COBSettingsPageGlobalGeneral::BuildGeneral() {
  auto* grid = new QGridLayout(this);
  grid->addLayout(AlignAndWidth(this), 0, 0, 1, 2);
  grid->addWidget(Named(new CTriStateCheck(tr("S&tretch whole menu width\n(Horizontal menu only)"), this),
                        ctl::kGlobalGeneralStretch),
                  1, 0);

  auto* coordinates = new QHBoxLayout;
  // Axis 0 is X and axis 1 is Y. Both get the same range of 0 to 2048 and an auto-scroll box of
  // their own.
  for (int axis = 0; axis < 2; ++axis) {
    CNumberEdit* edit = MakeNumberEdit(this, axis ? ctl::kGlobalGeneralY : ctl::kGlobalGeneralX, 0, 2048, 0);
    coordinates->addWidget(Named(MakeLabel(this, axis ? tr("Coor-&Y:") : tr("Coor-&X:"), edit),
                                 axis ? ctl::kGlobalGeneralYLabel : ctl::kGlobalGeneralXLabel));
    coordinates->addLayout(
        NumberWithArrows(edit, MakeUpDown(this, edit, 0, 2048, axis ? ctl::kGlobalGeneralYSpin : ctl::kGlobalGeneralXSpin)));
    coordinates->addWidget(Named(new CTriStateCheck(axis ? tr("Auto-scr&oll") : tr("Auto-sc&roll"), this),
                                 axis ? ctl::kGlobalGeneralYScroll : ctl::kGlobalGeneralXScroll));
  }
  coordinates->addStretch(1);
  grid->addLayout(coordinates, 2, 0, 1, 2);
  auto* nameRow = new QHBoxLayout;
  auto* name = Named(new QLineEdit(this), ctl::kGlobalGeneralName);
  nameRow->addWidget(Named(MakeLabel(this, tr("Menu &name:"), name), ctl::kGlobalGeneralNameLabel));
  nameRow->addWidget(name, 1);
  grid->addLayout(nameRow, 3, 0, 1, 2);
  // editingFinished comes when the user presses Enter or leaves the box, not at each key. The box
  // can therefore be empty for a moment while a name is being retyped, without an error message.
  connect(name, &QLineEdit::editingFinished, this, [this] { NameLeft(); });

  auto* encodingRow = new QHBoxLayout;
  QComboBox* encoding = EncodingCombo(this);
  encodingRow->addWidget(MakeLabel(this, tr("&Encoding:"), encoding));
  encodingRow->addWidget(encoding, 1);
  grid->addLayout(encodingRow, 4, 0, 1, 2);

  auto* show = new QGroupBox(tr("Sub menus"), this);
  auto* g = new QGridLayout(show);
  g->addWidget(
      Named(new CTriStateCheck(tr("&Click to show sub menu, clicking method:"), show), ctl::kGlobalGeneralClick), 0, 0,
      1, 2);
  // Qt makes radio buttons with the same parent exclusive, so both must be children of this group
  // box for one to release the other.
  g->addWidget(Named(new QRadioButton(tr("&Once"), show), ctl::kGlobalGeneralClickOnce), 1, 0);
  g->addWidget(Named(new QRadioButton(tr("&Every time"), show), ctl::kGlobalGeneralClickEveryTime), 1, 1);
  g->addWidget(
      Named(new CTriStateCheck(tr("&Highlight item when mouse is over "), show), ctl::kGlobalGeneralHighlightOver), 2,
      0, 1, 2);
  g->addWidget(
      Named(new QCheckBox(tr("Exchange the &positions of icon and arrow"), show), ctl::kGlobalGeneralExchangeIconArrow),
      3, 0, 1, 2);
  auto* hideRow = new QHBoxLayout;
  hideRow->addWidget(
      Named(new QCheckBox(tr("Hide &all sub menus since mouse out after"), show), ctl::kGlobalGeneralHideSub));
  CNumberEdit* hide = MakeNumberEdit(show, ctl::kGlobalGeneralHideDelay, 0, 2147483647, 1000);
  // Nine digits come to 999999999 at most, which fits an int; a tenth digit could pass the limit
  // of 2147483647. The delay boxes below are limited in the same way.
  hide->setMaxLength(9);
  hideRow->addLayout(NumberWithArrows(hide, MakeUpDown(show, hide, 0, 2147483647, ctl::kGlobalGeneralHideDelaySpin)));
  hideRow->addStretch(1);
  g->addLayout(hideRow, 4, 0, 1, 2);
  const struct {
    const char *edit, *spin;
    QString label;
    int initial;
  } delays[] = {{ctl::kGlobalGeneralDelayVertical, ctl::kGlobalGeneralDelayVerticalSpin,
                 tr("Delay of vertical sub menus (ms):"), 250},
                {ctl::kGlobalGeneralDelayHorizontal, ctl::kGlobalGeneralDelayHorizontalSpin,
                 tr("Delay of horizontal sub menus (ms):"), 0}};
  // Grid rows 0 to 4 of the group are taken by the controls above, so the two delays go to rows 5
  // and 6.
  for (int i = 0; i < 2; ++i) {
    auto* row = new QHBoxLayout;
    CNumberEdit* edit = MakeNumberEdit(show, delays[i].edit, 0, 2147483647, delays[i].initial);
    edit->setMaxLength(9);
    row->addWidget(MakeLabel(show, delays[i].label, edit));
    row->addLayout(NumberWithArrows(edit, MakeUpDown(show, edit, 0, 2147483647, delays[i].spin)));
    row->addStretch(1);
    g->addLayout(row, 5 + i, 0, 1, 2);
  }
  // The group spans grid rows 0 to 5. Row 5 holds nothing on the left and takes the spare height,
  // which keeps the left-hand controls together at the top.
  grid->addWidget(show, 0, 2, 6, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(5, 1);
}

// Stacks its controls in one column and creates none of the stretch, coordinate, name or sub-menu
// controls. Code that asks for those ids must test tab_ first, as RefreshFromSelection and
// UpdateEnabling do.
void COBSettingsPageGlobalGeneral::BuildTab() {
  auto* grid = new QGridLayout(this);
  grid->addLayout(AlignAndWidth(this), 0, 0);
  auto* heightRow = new QHBoxLayout;
  CNumberEdit* height = MakeNumberEdit(this, ctl::kGlobalTabHeight, 1, 2999, 25);
  heightRow->addWidget(Named(MakeLabel(this, tr("&Sub-item height:"), height), ctl::kGlobalTabHeightLabel));
  heightRow->addLayout(NumberWithArrows(height, MakeUpDown(this, height, 1, 2999, ctl::kGlobalTabHeightSpin)));
  heightRow->addStretch(1);
  grid->addLayout(heightRow, 1, 0);
  auto* method = new QGroupBox(tr("The method of selecting item:"), this);
  auto* m = new QHBoxLayout(method);
  m->addWidget(Named(new QRadioButton(tr("Clicking"), method), ctl::kGlobalTabSelectByClick));
  m->addWidget(Named(new QRadioButton(tr("Mouse over"), method), ctl::kGlobalTabSelectByMouseOver));
  m->addStretch(1);
  grid->addWidget(method, 2, 0);
  auto* encodingRow = new QHBoxLayout;
  QComboBox* encoding = EncodingCombo(this);
  encodingRow->addWidget(MakeLabel(this, tr("&Encoding:"), encoding));
  encodingRow->addWidget(encoding, 1);
  grid->addLayout(encodingRow, 3, 0);
  grid->addWidget(
      Named(new QCheckBox(tr("Exchange the &positions of icon and arrow"), this), ctl::kGlobalGeneralExchangeIconArrow),
      4, 0);
  grid->setRowStretch(5, 1);
}

// Serves both the refresh and the encoding channel. It does nothing without settings or without
// the combo.
void COBSettingsPageGlobalGeneral::ShowEncoding() {
  SettingsContext* ctx = context();
  const GlobalSettings* settings = ctx ? ctx->Settings() : nullptr;
  auto* combo = static_cast<QComboBox*>(control(ctl::kGlobalGeneralEncoding));
  if (!settings || !combo) return;
  // A charset the list does not hold leaves the list as it is.
  const int row = EncodingChoiceOf(settings->ie_encode);
  if (row < 0) return;
  // Changing the index would otherwise emit the combo's change signals, and a slot bound to them
  // would treat this display update as a choice by the user.
  const QSignalBlocker block(combo);
  combo->setCurrentIndex(row);
}

void COBSettingsPageGlobalGeneral::OnChange(ChangeArg value) {
  // A notification with value 0 is ignored, and so is one that comes before the controls exist.
  if (value != 0 && created()) ShowEncoding();
}

// The order matters. Registering comes before the early return, so the page follows the current
// channel even when there is no record to show. RefreshRows then sets the check states that the
// click default and UpdateEnabling read, so these have to come after it.
void COBSettingsPageGlobalGeneral::RefreshFromSelection() {
  // The channels are made afresh with each document: follow the current one.
  GetEncodingChangedSubject()->Register(this);
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::GlobalSettings).empty()) return;
  RefreshRows();
  ShowEncoding();
  if (!tab_) {
    // With no click method the radio pair shows "Every time".
    auto* once = static_cast<QRadioButton*>(control(ctl::kGlobalGeneralClickOnce));
    auto* every = static_cast<QRadioButton*>(control(ctl::kGlobalGeneralClickEveryTime));
    // A stored method of 0 matches neither button, so both are off after RefreshRows. Only the
    // display changes here: signals are blocked and the record keeps 0. If the user then ticks the
    // click box, BeforeWrite finds "Once" unchecked and stores 2.
    if (!once->isChecked() && !every->isChecked()) {
      const QSignalBlocker block(every);
      every->setChecked(true);
    }
    // Alignment, stretch and width show for a static menu, the coordinates for a floating one, and
    // the name for custom and context menus. A type outside these hides all three sets.
    const int type = ctx->Settings() ? ctx->Settings()->type.Get() : 0;
    for (const char* id : {ctl::kGlobalGeneralAlignLabel, ctl::kGlobalGeneralAlignLeft, ctl::kGlobalGeneralAlignCenter,
                           ctl::kGlobalGeneralAlignRight, ctl::kGlobalGeneralStretch, ctl::kGlobalGeneralWidthLabel,
                           ctl::kGlobalGeneralWidth, ctl::kGlobalGeneralWidthSpin, ctl::kGlobalGeneralWidthUnit})
      control(id)->setVisible(type == kMenuStatic);
    for (const char* id :
         {ctl::kGlobalGeneralXLabel, ctl::kGlobalGeneralYLabel, ctl::kGlobalGeneralX, ctl::kGlobalGeneralY,
          ctl::kGlobalGeneralXSpin, ctl::kGlobalGeneralYSpin, ctl::kGlobalGeneralXScroll, ctl::kGlobalGeneralYScroll})
      control(id)->setVisible(type == kMenuFloat);
    for (const char* id : {ctl::kGlobalGeneralNameLabel, ctl::kGlobalGeneralName})
      control(id)->setVisible(type == kMenuCustom || type == kMenuContext);
  }
  UpdateEnabling();
}

void COBSettingsPageGlobalGeneral::UpdateEnabling() {
  // The Tab variant has no stretch, click or hide controls, and the pointers below are used
  // without a null test.
  if (tab_) return;
  const bool horizontal = TopPopupHorizontal(context());
  // A mixed stretch box counts as not stretched. Width needs both conditions: with a vertical top
  // level it stays grey even if the stretch box is still ticked.
  const bool stretched = static_cast<QCheckBox*>(control(ctl::kGlobalGeneralStretch))->checkState() == Qt::Checked;
  control(ctl::kGlobalGeneralStretch)->setEnabled(horizontal);
  for (const char* id : {ctl::kGlobalGeneralWidthLabel, ctl::kGlobalGeneralWidth, ctl::kGlobalGeneralWidthSpin,
                         ctl::kGlobalGeneralWidthUnit})
    control(id)->setEnabled(horizontal && stretched);
  // Here a mixed box counts as on, unlike the stretch box, so the method buttons stay usable.
  // Highlight-over needs the click box and "Once" together; choosing "Every time" greys it.
  const bool click = static_cast<QCheckBox*>(control(ctl::kGlobalGeneralClick))->checkState() != Qt::Unchecked;
  const bool once = static_cast<QRadioButton*>(control(ctl::kGlobalGeneralClickOnce))->isChecked();
  control(ctl::kGlobalGeneralClickOnce)->setEnabled(click);
  control(ctl::kGlobalGeneralClickEveryTime)->setEnabled(click);
  control(ctl::kGlobalGeneralHighlightOver)->setEnabled(click && once);
  const bool hide = static_cast<QCheckBox*>(control(ctl::kGlobalGeneralHideSub))->isChecked();
  control(ctl::kGlobalGeneralHideDelay)->setEnabled(hide);
  control(ctl::kGlobalGeneralHideDelaySpin)->setEnabled(hide);
}

// Returning false refuses the write, and a changed value is what gets stored. With "Every time"
// shown, ticking the click box turns its "1" into "2", while unticking passes "0" through and
// clears both method bits. The name is tested in the form StoredText gives it, not as typed.
bool COBSettingsPageGlobalGeneral::BeforeWrite(const BindingRow& row, std::string& value) {
  const std::string_view id = row.control;
  if (id == ctl::kGlobalGeneralClick && value != "0") {
    // The click box writes the method the radio pair shows.
    value = static_cast<QRadioButton*>(control(ctl::kGlobalGeneralClickOnce))->isChecked() ? "1" : "2";
  } else if (id == ctl::kGlobalGeneralName && SettingsEdit::StoredText(row, value).empty()) {
    // An empty name is never stored; leaving the box empty brings the stored name back.
    return false;
  }
  return true;
}

// Completes the rule in BeforeWrite, which refuses an empty name silently while the user types.
// Once editing ends with a blank box, this reports the error, refills the box from the record and
// puts the focus back in it. Without a record there is no name to restore, so nothing is reported.
void COBSettingsPageGlobalGeneral::NameLeft() {
  auto* name = static_cast<QLineEdit*>(control(ctl::kGlobalGeneralName));
  if (!name->text().trimmed().isEmpty() || !context() || context()->Globals(Collection::GlobalSettings).empty()) return;
  MessageBoxResource(MB_OK | MB_ICONERROR, 109);
  RefreshFromSelection();
  name->setFocus(Qt::OtherFocusReason);
}

// Runs after a write to any row without asking which one. UpdateEnabling derives everything from
// the present control states, so an extra call gives the same result.
void COBSettingsPageGlobalGeneral::AfterWrite(const BindingRow& row) { UpdateEnabling(); }

// The page is created on first use and has no parent. QPointer becomes null when the page is
// deleted, for instance along with a parent it was given later, and the next call then makes a new
// one.
COBSettingsPageGlobalGeneral* GetSettingsPageGlobalGeneral() {
  static QPointer<COBSettingsPageGlobalGeneral> page;
  if (!page) page = new COBSettingsPageGlobalGeneral(false);
  return page;
}

// Has its own static pointer, so the Tab variant and the full page can exist side by side. Each
// registers itself with the encoding channel.
COBSettingsPageGlobalGeneral* GetSettingsPageGlobalGeneralTab() {
  static QPointer<COBSettingsPageGlobalGeneral> page;
  if (!page) page = new COBSettingsPageGlobalGeneral(true);
  return page;
}

}  // namespace ob
