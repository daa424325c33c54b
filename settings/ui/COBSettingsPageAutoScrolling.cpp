/*
 * Builds four settings pages that edit the horizontal and vertical scrolling blocks of
 * GlobalSettings: one switches scrolling on and limits the size, the others style the arrows,
 * background and border. Controls and stored fields meet in constant row tables, matched by object
 * name, so most edits are written by the base class without code here. The three style pages keep
 * a horizontal and a vertical table over one set of controls, and the scroll type list decides
 * which one is bound. Their refresh therefore settles the shown type first, then swaps the table,
 * shows the values and last enables controls or sets titles. Buttons that change several fields at
 * once write the records directly and then notify, refresh and announce by themselves.
 */
#include "settings/ui/COBSettingsPageAutoScrolling.h"

#include "controls/NotifierChannels.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/PlainLabel.h"
#include "model/GlobalSettings.h"
#include "pgt/ImageSize.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "resources/ControlIds.h"
#include "settings/BorderColors.h"
#include "settings/BorderRules.h"
#include "settings/LibraryDialogs.h"
#include "settings/ScrollTypeList.h"
#include "settings/ui/CAutoScrollingTypeListCtrl.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ob {

namespace {
using G = GlobalSettings;
// One label serves every row of the General table, so switching scrolling on, choosing fit or max
// and typing a size are all announced alike.
constexpr int kEnableScrolling = 60239;
// Shared by the Background and Border pages and by both copy directions, so the announced text
// does not tell which of them ran.
constexpr int kApplyScrollingStyle = 60240;

// The lambda captures nothing and returns a reference to the member, so it can be a template
// argument and the field can both read and write through it. The name passed in is the same for
// scroll_h and scroll_v; the row's collection and the block inside the lambda tell the two
// directions apart.
#define OB_SCROLL(block, name, member) ::ob::MakeField<G, [](G& g) -> auto& { return g.block.member; }>("scroll", name)
// Binds a check box to a single bit of a member, so two boxes can share one stored number. With
// bit 0 for horizontal and bit 1 for vertical tiling, both boxes checked give 3 and vertical alone
// gives 2.
#define OB_SCROLL_BIT(block, name, member, bit) \
  ::ob::MakeBitField<G, [](G& g) -> auto& { return g.block.member; }, bit>("scroll", name)

// The fit and max radio buttons are two rows over the same enable_custom field, told apart by the
// last number: 0 belongs to fit and 1 to max. The size itself lives in custom_size, so choosing
// fit does not overwrite the number typed earlier.
const BindingRow kGeneralRows[] = {
    {ctl::kScrollGeneralEnableHorizontal, Collection::ScrollGeneral,
     OB_SCROLL(scroll_h, "enable_scroll", enable_scroll), kEnableScrolling},
    {ctl::kScrollGeneralFitWidth, Collection::ScrollGeneral, OB_SCROLL(scroll_h, "enable_custom", enable_custom),
     kEnableScrolling, kBindNoMixed, 0},
    {ctl::kScrollGeneralMaxWidth, Collection::ScrollGeneral, OB_SCROLL(scroll_h, "enable_custom", enable_custom),
     kEnableScrolling, kBindNoMixed, 1},
    {ctl::kScrollGeneralWidth, Collection::ScrollGeneral, OB_SCROLL(scroll_h, "custom_size", custom_size),
     kEnableScrolling, kBindNoMixed},
    {ctl::kScrollGeneralEnableVertical, Collection::ScrollGeneral, OB_SCROLL(scroll_v, "enable_scroll", enable_scroll),
     kEnableScrolling},
    {ctl::kScrollGeneralFitHeight, Collection::ScrollGeneral, OB_SCROLL(scroll_v, "enable_custom", enable_custom),
     kEnableScrolling, kBindNoMixed, 0},
    {ctl::kScrollGeneralMaxHeight, Collection::ScrollGeneral, OB_SCROLL(scroll_v, "enable_custom", enable_custom),
     kEnableScrolling, kBindNoMixed, 1},
    {ctl::kScrollGeneralHeight, Collection::ScrollGeneral, OB_SCROLL(scroll_v, "custom_size", custom_size),
     kEnableScrolling, kBindNoMixed},
};

// Makes the same ten rows for either direction, with the same controls in the same order; the page
// depends on this when it swaps tables. The arrow's `out` picture is the enabled one and its
// `over` picture the disabled one, although the field names speak of mouse states. A negative
// width or height is shown as an empty edit, while the border has no such empty state.
#define OB_ARROW_ROWS(name, block, collection, label)                                                              \
  const BindingRow name[] = {                                                                                      \
      {ctl::kScrollArrowLeftUpEnabled, collection, OB_SCROLL(block, "arrow_lu_enable", arrow_lu.out), label,       \
       kBindTrimBlanks | kBindCaseless},                                                                           \
      {ctl::kScrollArrowLeftUpDisabled, collection, OB_SCROLL(block, "arrow_lu_disable", arrow_lu.over), label,    \
       kBindTrimBlanks | kBindCaseless},                                                                           \
      {ctl::kScrollArrowRightDownEnabled, collection, OB_SCROLL(block, "arrow_rd_enable", arrow_rd.out), label,    \
       kBindTrimBlanks | kBindCaseless},                                                                           \
      {ctl::kScrollArrowRightDownDisabled, collection, OB_SCROLL(block, "arrow_rd_disable", arrow_rd.over), label, \
       kBindTrimBlanks | kBindCaseless},                                                                           \
      {ctl::kScrollArrowLeftUpWidth, collection, OB_SCROLL(block, "arrow_lu_width", arrow_lu.width), label,        \
       kBindEmptyIfNegative},                                                                                      \
      {ctl::kScrollArrowLeftUpHeight, collection, OB_SCROLL(block, "arrow_lu_height", arrow_lu.height), label,     \
       kBindEmptyIfNegative},                                                                                      \
      {ctl::kScrollArrowLeftUpBorder, collection, OB_SCROLL(block, "arrow_lu_border", arrow_lu.border), label},    \
      {ctl::kScrollArrowRightDownWidth, collection, OB_SCROLL(block, "arrow_rd_width", arrow_rd.width), label,     \
       kBindEmptyIfNegative},                                                                                      \
      {ctl::kScrollArrowRightDownHeight, collection, OB_SCROLL(block, "arrow_rd_height", arrow_rd.height), label,  \
       kBindEmptyIfNegative},                                                                                      \
      {ctl::kScrollArrowRightDownBorder, collection, OB_SCROLL(block, "arrow_rd_border", arrow_rd.border), label}, \
  }
OB_ARROW_ROWS(kArrowH, scroll_h, Collection::HorizontalScroll, 60220);
OB_ARROW_ROWS(kArrowV, scroll_v, Collection::VerticalScroll, 60230);
#undef OB_ARROW_ROWS

// The colour rows name the drop button as a second control beside the edit, so both stand for one
// value. The transparent rows ask for a refresh after the write, because the colour controls must
// be enabled or disabled to match. Colour and transparency share one undo label, image and tiling
// the other.
#define OB_BACKGROUND_ROWS(name, block, collection, colourLabel, imageLabel)                                          \
  const BindingRow name[] = {                                                                                         \
      {ctl::kScrollBackgroundColorOut, collection, OB_SCROLL(block, "bg_out_color", bg_out_color), colourLabel,       \
       kBindCaseless, 0, ctl::kScrollBackgroundColorButtonOut},                                                       \
      {ctl::kScrollBackgroundColorOver, collection, OB_SCROLL(block, "bg_over_color", bg_over_color), colourLabel,    \
       kBindCaseless, 0, ctl::kScrollBackgroundColorButtonOver},                                                      \
      {ctl::kScrollBackgroundTransparentOut, collection, OB_SCROLL(block, "bg_out_transparent", bg_out_transparent),  \
       colourLabel, kBindRefreshAfter},                                                                               \
      {ctl::kScrollBackgroundTransparentOver, collection,                                                             \
       OB_SCROLL(block, "bg_over_transparent", bg_over_transparent), colourLabel, kBindRefreshAfter},                 \
      {ctl::kScrollBackgroundImageOut, collection, OB_SCROLL(block, "bg_out_image", bg_out_image), imageLabel,        \
       kBindTrimBlanks | kBindCaseless},                                                                              \
      {ctl::kScrollBackgroundImageOver, collection, OB_SCROLL(block, "bg_over_image", bg_over_image), imageLabel,     \
       kBindTrimBlanks | kBindCaseless},                                                                              \
      {ctl::kScrollBackgroundTileHorizontallyOut, collection, OB_SCROLL_BIT(block, "bg_out_tile", bg_out_tile, 0),    \
       imageLabel},                                                                                                   \
      {ctl::kScrollBackgroundTileVerticallyOut, collection, OB_SCROLL_BIT(block, "bg_out_tile", bg_out_tile, 1),      \
       imageLabel},                                                                                                   \
      {ctl::kScrollBackgroundTileHorizontallyOver, collection, OB_SCROLL_BIT(block, "bg_over_tile", bg_over_tile, 0), \
       imageLabel},                                                                                                   \
      {ctl::kScrollBackgroundTileVerticallyOver, collection, OB_SCROLL_BIT(block, "bg_over_tile", bg_over_tile, 1),   \
       imageLabel},                                                                                                   \
  }
OB_BACKGROUND_ROWS(kBackgroundH, scroll_h, Collection::HorizontalScroll, 60221, 60222);
OB_BACKGROUND_ROWS(kBackgroundV, scroll_v, Collection::VerticalScroll, 60231, 60232);
#undef OB_BACKGROUND_ROWS

// Each state has one colour field that stands for all four sides, shown by the edit and by the
// four-sided button named as its companion. A change of style or of a synchronize box has side
// effects on width or colour, which the Border page's AfterWrite adds.
#define OB_BORDER_ROWS(name, block, collection, label)                                                                \
  const BindingRow name[] = {                                                                                         \
      {ctl::kBorderStyle, collection, OB_SCROLL(block, "border_style", border_style), label},                         \
      {ctl::kBorderWidth, collection, OB_SCROLL(block, "border_width", border_width), label},                         \
      {ctl::kBorderColorOut, collection, OB_SCROLL(block, "border_out_color", border_out_color), label,               \
       kBindTrimWhite | kBindCaseless, 0, ctl::kBorderSidesOut},                                                      \
      {ctl::kBorderColorOver, collection, OB_SCROLL(block, "border_over_color", border_over_color), label,            \
       kBindTrimWhite | kBindCaseless, 0, ctl::kBorderSidesOver},                                                     \
      {ctl::kBorderSynchronizeOut, collection, OB_SCROLL(block, "border_out_synchronize", border_out_synchronize),    \
       label},                                                                                                        \
      {ctl::kBorderSynchronizeOver, collection, OB_SCROLL(block, "border_over_synchronize", border_over_synchronize), \
       label},                                                                                                        \
  }
OB_BORDER_ROWS(kBorderH, scroll_h, Collection::HorizontalScroll, 60223);
OB_BORDER_ROWS(kBorderV, scroll_v, Collection::VerticalScroll, 60233);
#undef OB_BORDER_ROWS

// The object name must be the row's or lookup id, as the pages find their controls by it. The
// caption matters even on a picture button: AddToolTip with id 0 takes the tooltip from it.
CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  return button;
}

// A check box with a third state, so that a row whose records differ can be shown as mixed instead
// of as on or off.
CTriStateCheck* Check(QWidget* parent, const char* id, const QString& text) {
  auto* check = new CTriStateCheck(text, parent);
  check->setObjectName(QString::fromLatin1(id));
  return check;
}

// The object name is what ties the edit to its row; without it the base could not find the control
// to show or to write.
QLineEdit* Edit(QWidget* parent, const char* id) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(id));
  return edit;
}

// The search goes through the whole tree below the page, so controls inside group boxes are found
// too. An id without a control is skipped silently.
void Enable(QWidget* page, std::initializer_list<const char*> ids, bool on) {
  for (const char* id : ids)
    if (QWidget* w = page->findChild<QWidget*>(id)) w->setEnabled(on);
}

// A mixed box counts as on. If one selected record has scrolling on and another off, the dependent
// controls stay usable, so the records that do scroll can still be edited. A missing control
// counts as off.
bool IsOn(QWidget* page, const char* id) {
  if (auto* check = page->findChild<QCheckBox*>(id)) return check->checkState() != Qt::Unchecked;
  return false;
}

// Stricter than IsOn: a mixed check box gives false here. Radio buttons are not QCheckBox objects,
// so they fall through to the second lookup, which asks for any abstract button.
bool IsChecked(QWidget* page, const char* id) {
  if (auto* check = page->findChild<QCheckBox*>(id)) return check->checkState() == Qt::Checked;
  auto* b = page->findChild<QAbstractButton*>(id);
  return b && b->isChecked();
}

// Type 0 is horizontal and every other number vertical, the same split that ShownCollection and
// the table choice use; the three must stay in step. The result points into the record, so a write
// through it changes the record itself.
ScrollSettings* Block(GlobalSettings* g, int type) { return g ? (type == 0 ? &g->scroll_h : &g->scroll_v) : nullptr; }
}  // namespace

// ---- General ----

COBSettingsPageAutoScrollingGeneral::COBSettingsPageAutoScrollingGeneral(QWidget* parent)
    : COBSettingsPage(4161, tr("Auto Scrolling - General"), parent) {}

BindingTable COBSettingsPageAutoScrollingGeneral::Table() { return kGeneralRows; }

// Builds both directions from one array of ids and texts, index 0 horizontal and index 1 vertical,
// so the two boxes cannot drift apart in layout. A new control needs an entry in both array
// elements.
void COBSettingsPageAutoScrollingGeneral::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  const struct {
    const char *picture, *box, *fit, *max, *edit, *spin, *pixels;
    QString boxText, fitText, maxText;
  } blocks[2] = {
      {ctl::kScrollGeneralHorizontalPicture, ctl::kScrollGeneralEnableHorizontal, ctl::kScrollGeneralFitWidth,
       ctl::kScrollGeneralMaxWidth, ctl::kScrollGeneralWidth, ctl::kScrollGeneralWidthSpin,
       ctl::kScrollGeneralWidthPixels, tr("Enable &horizontal popup menu scrolling"), tr("Fit &window width"),
       tr("The max value of &width:")},
      {ctl::kScrollGeneralVerticalPicture, ctl::kScrollGeneralEnableVertical, ctl::kScrollGeneralFitHeight,
       ctl::kScrollGeneralMaxHeight, ctl::kScrollGeneralHeight, ctl::kScrollGeneralHeightSpin,
       ctl::kScrollGeneralHeightPixels, tr("Enable &vertical popup menu scrolling"), tr("&Fit window height."),
       tr("The max value of &height:")}};
  for (int b = 0; b < 2; ++b) {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    auto* picture = new QLabel(box);
    picture->setObjectName(QString::fromLatin1(blocks[b].picture));
    picture->setPixmap(ScrollingPicture(b == 1));
    picture->setAlignment(Qt::AlignCenter);
    // The picture spans all three rows in the last column. Column 3 stays free of narrow controls
    // and takes the spare width, which keeps the picture at the right edge of the box.
    g->addWidget(picture, 0, 4, 3, 1);
    g->addWidget(Check(box, blocks[b].box, blocks[b].boxText), 0, 0, 1, 4);
    // Radio buttons with the same parent exclude each other. As each pair has its own box as
    // parent, choosing fit for the width leaves the choice for the height alone.
    auto* fit = new QRadioButton(blocks[b].fitText, box);
    fit->setObjectName(QString::fromLatin1(blocks[b].fit));
    auto* max = new QRadioButton(blocks[b].maxText, box);
    max->setObjectName(QString::fromLatin1(blocks[b].max));
    // The edit and its arrows are given the same limits, 1 to 2048, so typing and stepping reach
    // the same values. Zero is outside the range. Change both lines together.
    CNumberEdit* size = MakeNumberEdit(box, blocks[b].edit, 1, 2048, 200);
    CUpDown* spin = MakeUpDown(box, size, 1, 2048, blocks[b].spin);
    auto* pixels = new PlainLabel(tr("pixels"), box);
    pixels->setObjectName(QString::fromLatin1(blocks[b].pixels));
    g->addWidget(fit, 1, 0, 1, 4);
    g->addWidget(max, 2, 0);
    g->addLayout(NumberWithArrows(size, spin), 2, 1);
    g->addWidget(pixels, 2, 2);
    g->setColumnStretch(3, 1);
    grid->addWidget(box, 0, b);
  }
  grid->setRowStretch(1, 1);
  // Set last, when every control has its object name: Create binds the table right after this
  // method returns and looks the controls up by those names.
  SetBindings(kGeneralRows);
}

// Works from the controls and not from the records, so it must run after they show the current
// values. With horizontal scrolling on and fit chosen, the two radio buttons are usable but the
// number and its arrows are not; choosing max enables them as well. With scrolling off, all four
// are disabled whichever radio button is set.
void COBSettingsPageAutoScrollingGeneral::EnableRule() {
  const bool h = IsOn(this, ctl::kScrollGeneralEnableHorizontal), v = IsOn(this, ctl::kScrollGeneralEnableVertical);
  Enable(this, {ctl::kScrollGeneralFitWidth, ctl::kScrollGeneralMaxWidth}, h);
  Enable(this, {ctl::kScrollGeneralWidth, ctl::kScrollGeneralWidthSpin},
         h && IsChecked(this, ctl::kScrollGeneralMaxWidth));
  Enable(this, {ctl::kScrollGeneralFitHeight, ctl::kScrollGeneralMaxHeight}, v);
  Enable(this, {ctl::kScrollGeneralHeight, ctl::kScrollGeneralHeightSpin},
         v && IsChecked(this, ctl::kScrollGeneralMaxHeight));
}

// Without a context or records the page is left as it was. Otherwise the rows come first, because
// EnableRule reads the check boxes and radio buttons that RefreshRows has just set.
void COBSettingsPageAutoScrollingGeneral::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::ScrollGeneral).empty()) return;
  RefreshRows();
  EnableRule();
}

// Runs after a write to any row of the page, so a new size notifies the listeners just as a switch
// does. EnableRule can be called without a refresh because the user's change is already in the
// control.
void COBSettingsPageAutoScrollingGeneral::AfterWrite(const BindingRow&) {
  EnableRule();
  // The task panel shows the style pages of the scrolling types switched on.
  GetScrollingChangedSubject()->Notify();
}

// ---- style base ----

COBSettingsPageAutoScrollingStyle::COBSettingsPageAutoScrollingStyle(int dialogId, const QString& caption,
                                                                     BindingTable horizontal, BindingTable vertical,
                                                                     QWidget* parent)
    : COBSettingsPage(dialogId, caption, parent), tables_{horizontal, vertical} {}

// Each style page must call this in OnInitDialog. Until then typeList_ is null, and
// RefreshFromSelection returns without doing anything.
CAutoScrollingTypeListCtrl* COBSettingsPageAutoScrollingStyle::MakeTypeList() {
  typeList_ = new CAutoScrollingTypeListCtrl(this);
  connect(typeList_, &CAutoScrollingTypeListCtrl::currentRowChanged, this, [this](int row) { OnScrollTypeChanged(row); });
  return typeList_;
}

// The collection that the page's own buttons read and write. It follows shownType_, so it is
// current only after RefreshScrollType has taken over the list's type.
Collection COBSettingsPageAutoScrollingStyle::ShownCollection() const {
  return shownType_ == 0 ? Collection::HorizontalScroll : Collection::VerticalScroll;
}

// Compares the text of the names, not their addresses. An unknown id gives the first row of the
// horizontal table, so the caller gets a valid reference but no sign that the search failed.
const BindingRow& COBSettingsPageAutoScrollingStyle::Row(const char* id) const {
  for (const BindingRow& row : tables_[shownType_ == 0 ? 0 : 1])
    if (std::string_view(row.control) == id) return row;
  return tables_[0].front();
}

// The list is rebuilt first, from which directions have records in the selection, because that
// decides which type is current. RefreshScrollType is overridden by the style pages, so the call
// also runs their own titles or enabling rules.
void COBSettingsPageAutoScrollingStyle::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || !typeList_) return;
  typeList_->Rebuild(!ctx->Globals(Collection::HorizontalScroll).empty(), !ctx->Globals(Collection::VerticalScroll).empty());
  RefreshScrollType();
}

// A negative row means that no entry is current, and the page then keeps what it shows. The new
// type is stored with SetCurrentScrollType before the refresh, since RefreshScrollType takes no
// argument and asks the list's rows for the type.
void COBSettingsPageAutoScrollingStyle::OnScrollTypeChanged(int row) {
  if (!typeList_ || row < 0) return;
  SetCurrentScrollType(typeList_->rows().RowType(row));
  RefreshScrollType();
}

// The common part of showing a direction. Overrides call it first and do their own work after it,
// because shownType_ and the control values are settled only when it returns.
void COBSettingsPageAutoScrollingStyle::RefreshScrollType() {
  if (typeList_) {
    const int type = typeList_->rows().CurrentType();
    // A negative type means the list has no current one; the type shown last is kept, so the table
    // and the collection below still agree.
    if (type >= 0) shownType_ = type;
  }
  // Both tables name the same controls, so no control is rebuilt when the type changes: the same
  // edits now stand for the other block's fields.
  SetBindings(tables_[shownType_ == 0 ? 0 : 1]);
  SettingsContext* ctx = context();
  // With no records for the direction the table is still swapped, but the controls keep the values
  // they had.
  if (ctx && !ctx->Globals(ShownCollection()).empty()) RefreshRows();
}

// ---- Arrow ----

COBSettingsPageAutoScrollingArrow::COBSettingsPageAutoScrollingArrow(QWidget* parent)
    : COBSettingsPageAutoScrollingStyle(4162, tr("Auto Scrolling - Arrow"), kArrowH, kArrowV, parent) {}

// Gives the vertical rows. The horizontal table names the same controls in the same order and
// differs only in block, collection and label.
BindingTable COBSettingsPageAutoScrollingArrow::Table() { return kArrowV; }

// Builds two groups, left or up at index 0 and right or down at index 1, each with an enabled and
// a disabled picture above one line of sizes. The index is also the `arrow` argument of
// ResetImageSize. The type list in column 0 spans both groups.
void COBSettingsPageAutoScrollingArrow::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  grid->addWidget(MakeTypeList(), 0, 0, 2, 1);
  const struct {
    const char *group, *enabledEdit, *enabledLib, *enabledBrowse, *enabledReset;
    const char *disabledEdit, *disabledLib, *disabledBrowse, *disabledReset;
    const char *width, *widthSpin, *height, *heightSpin, *border, *borderSpin;
    QString enabledText, disabledText;
  } arrows[2] = {
      {ctl::kScrollArrowLeftUpGroup, ctl::kScrollArrowLeftUpEnabled, ctl::kScrollArrowLeftUpEnabledLibrary,
       ctl::kScrollArrowLeftUpEnabledBrowse, ctl::kScrollArrowLeftUpEnabledReset, ctl::kScrollArrowLeftUpDisabled,
       ctl::kScrollArrowLeftUpDisabledLibrary, ctl::kScrollArrowLeftUpDisabledBrowse,
       ctl::kScrollArrowLeftUpDisabledReset, ctl::kScrollArrowLeftUpWidth, ctl::kScrollArrowLeftUpWidthSpin,
       ctl::kScrollArrowLeftUpHeight, ctl::kScrollArrowLeftUpHeightSpin, ctl::kScrollArrowLeftUpBorder,
       ctl::kScrollArrowLeftUpBorderSpin, tr("&Enabled:"), tr("&Disabled:")},
      {ctl::kScrollArrowRightDownGroup, ctl::kScrollArrowRightDownEnabled, ctl::kScrollArrowRightDownEnabledLibrary,
       ctl::kScrollArrowRightDownEnabledBrowse, ctl::kScrollArrowRightDownEnabledReset,
       ctl::kScrollArrowRightDownDisabled, ctl::kScrollArrowRightDownDisabledLibrary,
       ctl::kScrollArrowRightDownDisabledBrowse, ctl::kScrollArrowRightDownDisabledReset,
       ctl::kScrollArrowRightDownWidth, ctl::kScrollArrowRightDownWidthSpin, ctl::kScrollArrowRightDownHeight,
       ctl::kScrollArrowRightDownHeightSpin, ctl::kScrollArrowRightDownBorder, ctl::kScrollArrowRightDownBorderSpin,
       tr("E&nabled:"), tr("Di&sabled:")}};
  for (int a = 0; a < 2; ++a) {
    const auto& ids = arrows[a];
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(ids.group));
    auto* g = new QGridLayout(group);
    // Width, height and border exist once for each arrow and are made before the picture loop,
    // because the buttons of both pictures use them. Choosing a disabled picture thus replaces the
    // size that the enabled picture uses too.
    CNumberEdit* width = MakeNumberEdit(group, ids.width, 0, 2048, -1, true);
    CNumberEdit* height = MakeNumberEdit(group, ids.height, 0, 2048, -1, true);
    CNumberEdit* border = MakeNumberEdit(group, ids.border, 0, 100, 0);
    const struct {
      const char *edit, *lib, *browse, *reset;
      QString label;
      bool enabledPicture;
    } pictures[2] = {{ids.enabledEdit, ids.enabledLib, ids.enabledBrowse, ids.enabledReset, ids.enabledText, true},
                     {ids.disabledEdit, ids.disabledLib, ids.disabledBrowse, ids.disabledReset, ids.disabledText,
                      false}};
    for (int p = 0; p < 2; ++p) {
      QLineEdit* edit = Edit(group, pictures[p].edit);
      CImageButton* lib = Button(group, pictures[p].lib, tr("Image Library"), 339);
      CImageButton* browse = Button(group, pictures[p].browse, tr("Browse"), 4113);
      CImageButton* reset = Button(group, pictures[p].reset, tr("Reset Image Size"), 4120);
      for (CImageButton* b : {lib, browse, reset}) AddToolTip(0, b);
      g->addWidget(MakeLabel(group, pictures[p].label, edit), p, 0);
      g->addWidget(edit, p, 1, 1, 4);
      g->addWidget(lib, p, 5);
      g->addWidget(browse, p, 6);
      g->addWidget(reset, p, 7);
      // The button and the edits it captures share the group as parent, so they live equally long.
      // The chosen path and size go in through the edits' own handlers and are written like typed
      // values.
      connect(lib, &CImageButton::clicked, this,
              [this, edit, width, height] { ChooseFromImageLibrary(width, edit, kImageLibraryArrow, height); });
      connect(browse, &CImageButton::clicked, this, [this, edit, width, height] { BrowseImageFile(edit, width, height); });
      // Copied into a local because the pictures array ends with this pass of the loop, while the
      // lambda lives as long as the button.
      const bool enabledPicture = pictures[p].enabledPicture;
      connect(reset, &CImageButton::clicked, this, [this, a, enabledPicture] { ResetImageSize(a, enabledPicture); });
    }
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(MakeLabel(group, tr("W:"), width));
    sizes->addLayout(NumberWithArrows(width, MakeUpDown(group, width, 0, 2048, ids.widthSpin)));
    sizes->addWidget(MakeLabel(group, tr("H:"), height));
    sizes->addLayout(NumberWithArrows(height, MakeUpDown(group, height, 0, 2048, ids.heightSpin)));
    sizes->addWidget(MakeLabel(group, tr("Border:"), border));
    sizes->addLayout(NumberWithArrows(border, MakeUpDown(group, border, 0, 100, ids.borderSpin)));
    sizes->addStretch(1);
    g->addLayout(sizes, 2, 0, 1, 8);
    g->setColumnStretch(1, 1);
    grid->addWidget(group, a, 1);
  }
  grid->setColumnStretch(1, 1);
  // Only a starting table, needed so that Create has rows to bind. The first RefreshScrollType
  // replaces it with the table of the type the list shows.
  SetBindings(kArrowV);
}

// The groups are built without titles, since the same group stands for the left arrow in one
// direction and the up arrow in the other. The base call comes first because it may change
// shownType_, on which the titles depend.
void COBSettingsPageAutoScrollingArrow::RefreshScrollType() {
  COBSettingsPageAutoScrollingStyle::RefreshScrollType();
  const bool horizontal = shownType_ == 0;
  if (auto* lu = findChild<QGroupBox*>(ctl::kScrollArrowLeftUpGroup))
    lu->setTitle(QString::fromStdString(LoadString(horizontal ? 51031 : 51032)));
  if (auto* rd = findChild<QGroupBox*>(ctl::kScrollArrowRightDownGroup))
    rd->setTitle(QString::fromStdString(LoadString(horizontal ? 51035 : 51036)));
}

// Sets the stored width and height of one arrow to the size of its enabled or disabled picture,
// separately for every selected record. If a record holds 20 by 20 and its picture is 16 by 12, it
// gets 16 by 12, provided the fields' ranges allow it. Does nothing until the page is initialized.
void COBSettingsPageAutoScrollingArrow::ResetImageSize(int arrow, bool enabledPicture) {
  SettingsContext* ctx = context();
  if (!ctx || !initialized()) return;
  std::vector<RecordRef> changed;
  for (GlobalSettings* g : ctx->Globals(ShownCollection())) {
    ImageSettings& block = arrow == 0 ? Block(g, shownType_)->arrow_lu : Block(g, shownType_)->arrow_rd;
    const std::string path = (enabledPicture ? block.out : block.over).GetPath();
    int width = 0, height = 0;
    // The tests run from left to right, so the file is opened only when a path is set and the file
    // exists. A record that fails one is passed over and the others are still handled.
    if (path.empty() || !FileExists(path) || !GetImageSize(path, width, height)) continue;
    // A record that already has the picture's size is not listed as changed, so pressing the
    // button a second time does not add another undo step.
    if (block.width.Get() == width && block.height.Get() == height) continue;
    block.width.Set(block.width.Clamp(width));
    block.height.Set(block.height.Clamp(height));
    changed.push_back({nullptr, g});
  }
  // Runs even when no record changed, so that the edits show the stored sizes in any case.
  RefreshFromSelection();
  // A picture that cannot be read changes nothing and records no step.
  if (changed.empty()) return;
  SettingsEdit::NotifyWritten(changed, *ctx);
  Announce(ScrollArrowLabel(shownType_));
}

// ---- Background ----

COBSettingsPageAutoScrollingBackground::COBSettingsPageAutoScrollingBackground(QWidget* parent)
    : COBSettingsPageAutoScrollingStyle(4163, tr("Auto Scrolling - Background"), kBackgroundH, kBackgroundV, parent) {}

BindingTable COBSettingsPageAutoScrollingBackground::Table() { return kBackgroundV; }

// The columns read list, mouse out, copy buttons, mouse over, which puts the two copy buttons
// between the groups they work on. Both groups come from one array, index 0 for out and 1 for
// over; their shortcut letters differ because they are on the page together.
void COBSettingsPageAutoScrollingBackground::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  grid->addWidget(MakeTypeList(), 0, 0);
  const struct {
    const char *group, *colourLabelId, *button, *edit, *transparent, *image, *lib, *browse, *tileV, *tileH;
    QString colourText, transparentText, imageText, tileVText, tileHText;
  } states[2] = {
      {ctl::kScrollBackgroundOutGroup, ctl::kScrollBackgroundColorLabelOut, ctl::kScrollBackgroundColorButtonOut,
       ctl::kScrollBackgroundColorOut, ctl::kScrollBackgroundTransparentOut, ctl::kScrollBackgroundImageOut,
       ctl::kScrollBackgroundLibraryOut, ctl::kScrollBackgroundBrowseOut, ctl::kScrollBackgroundTileVerticallyOut,
       ctl::kScrollBackgroundTileHorizontallyOut, tr("Bg &color:"), tr("&Transparent"), tr("Bg &image:"),
       tr("Tile &vertically"), tr("Tile &horizontally")},
      {ctl::kScrollBackgroundOverGroup, ctl::kScrollBackgroundColorLabelOver, ctl::kScrollBackgroundColorButtonOver,
       ctl::kScrollBackgroundColorOver, ctl::kScrollBackgroundTransparentOver, ctl::kScrollBackgroundImageOver,
       ctl::kScrollBackgroundLibraryOver, ctl::kScrollBackgroundBrowseOver, ctl::kScrollBackgroundTileVerticallyOver,
       ctl::kScrollBackgroundTileHorizontallyOver, tr("Bg co&lor:"), tr("Trans&parent"), tr("Bg i&mage:"),
       tr("Tile v&ertically"), tr("Tile h&orizontally")}};
  for (int s = 0; s < 2; ++s) {
    const auto& ids = states[s];
    auto* group = new QGroupBox(s == 0 ? tr("Mouse out") : tr("Mouse over"), this);
    group->setObjectName(QString::fromLatin1(ids.group));
    auto* g = new QGridLayout(group);
    auto* colour = new CColorDropButton(group);
    colour->setObjectName(QString::fromLatin1(ids.button));
    colour->setText(tr("Background Color"));
    QLineEdit* edit = Edit(group, ids.edit);
    QLineEdit* image = Edit(group, ids.image);
    CImageButton* lib = Button(group, ids.lib, tr("Image Library"), 339);
    CImageButton* browse = Button(group, ids.browse, tr("Browse"), 4113);
    // The casts give the braced list one element type; without them the compiler could not deduce
    // it from a colour button and two image buttons.
    for (QWidget* b : {static_cast<QWidget*>(colour), static_cast<QWidget*>(lib), static_cast<QWidget*>(browse)})
      AddToolTip(0, b);
    g->addWidget(MakeLabel(group, ids.colourText, edit), 0, 0);
    g->addWidget(colour, 0, 1);
    g->addWidget(edit, 0, 2);
    g->addWidget(Check(group, ids.transparent, ids.transparentText), 0, 3, 1, 2);
    g->addWidget(MakeLabel(group, ids.imageText, image), 1, 0);
    g->addWidget(image, 1, 1, 1, 2);
    g->addWidget(lib, 1, 3);
    g->addWidget(browse, 1, 4);
    g->addWidget(Check(group, ids.tileV, ids.tileVText), 2, 0, 1, 2);
    g->addWidget(Check(group, ids.tileH, ids.tileHText), 2, 2, 1, 3);
    g->setColumnStretch(2, 1);
    // No width or height control is passed, as a scroll background has no size fields here; only
    // the path is filled in.
    connect(lib, &CImageButton::clicked, this,
            [this, image] { ChooseFromImageLibrary(nullptr, image, kImageLibraryBackground, nullptr); });
    connect(browse, &CImageButton::clicked, this, [this, image] { BrowseImageFile(image, nullptr, nullptr); });
    grid->addWidget(group, 0, s == 0 ? 1 : 3);
  }
  auto* applies = new QVBoxLayout;
  CImageButton* toOver = Button(this, ctl::kScrollBackgroundApplyToOver, tr("Apply to Mouse Over"), 290);
  CImageButton* toOut = Button(this, ctl::kScrollBackgroundApplyToOut, tr("Apply to Mouse Out"), 291);
  applies->addWidget(toOver);
  applies->addWidget(toOut);
  AddToolTip(0, toOver);
  AddToolTip(0, toOut);
  // The argument names the state that is written, not the one read: 1 copies out to over and 0
  // copies over to out.
  connect(toOver, &CImageButton::clicked, this, [this] { ApplyState(1); });
  connect(toOut, &CImageButton::clicked, this, [this] { ApplyState(0); });
  grid->addLayout(applies, 0, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  SetBindings(kBackgroundV);
}

// A colour is meaningless while its background is transparent, so its edit and button are disabled
// then. IsChecked is false for a mixed box, so the colour stays editable when only some records
// are transparent. The boxes are read after the base call, which has just set them.
void COBSettingsPageAutoScrollingBackground::RefreshScrollType() {
  COBSettingsPageAutoScrollingStyle::RefreshScrollType();
  Enable(this, {ctl::kScrollBackgroundColorButtonOut, ctl::kScrollBackgroundColorOut},
         !IsChecked(this, ctl::kScrollBackgroundTransparentOut));
  Enable(this, {ctl::kScrollBackgroundColorButtonOver, ctl::kScrollBackgroundColorOver},
         !IsChecked(this, ctl::kScrollBackgroundTransparentOver));
}

// Nothing to add after a write: the transparent rows carry the flag that asks for a refresh, and
// RefreshScrollType then sets the colour controls.
void COBSettingsPageAutoScrollingBackground::AfterWrite(const BindingRow&) {}

// Copies one mouse state's background over the other within each selected record, so records that
// differ from each other keep their differences. Every record is reported as written, also one
// whose two states were equal before.
void COBSettingsPageAutoScrollingBackground::ApplyState(int toState) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  std::vector<RecordRef> written;
  for (GlobalSettings* g : ctx->Globals(ShownCollection())) {
    CopyScrollBackgroundState(*Block(g, shownType_), toState);
    written.push_back({nullptr, g});
  }
  // An empty collection ends here, before anything is notified or announced, so no undo step
  // arises.
  if (written.empty()) return;
  SettingsEdit::NotifyWritten(written, *ctx);
  RefreshFromSelection();
  Announce(kApplyScrollingStyle);
}

// ---- Border ----

COBSettingsPageAutoScrollingBorder::COBSettingsPageAutoScrollingBorder(QWidget* parent)
    : COBSettingsPageAutoScrollingStyle(4164, tr("Auto Scrolling - Border"), kBorderH, kBorderV, parent) {}

BindingTable COBSettingsPageAutoScrollingBorder::Table() { return kBorderV; }

// Row 0 holds style and width, which apply to both mouse states; row 1 holds the two state groups
// with the copy buttons between them. Row 2 is empty and takes the spare height, which keeps the
// controls at the top.
void COBSettingsPageAutoScrollingBorder::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  // The list runs down the page's whole height, the room below the boxes included.
  grid->addWidget(MakeTypeList(), 0, 0, 3, 1);
  auto* top = new QHBoxLayout;
  QComboBox* style = MakeDropList(this, ctl::kBorderStyle, 502);
  CNumberEdit* width = MakeNumberEdit(this, ctl::kBorderWidth, 0, 100, 0);
  top->addWidget(MakeLabel(this, tr("Border &style:"), style));
  top->addWidget(style);
  top->addWidget(MakeLabel(this, tr("Border &width:"), width));
  top->addLayout(NumberWithArrows(width, MakeUpDown(this, width, 0, 100, ctl::kBorderWidthSpin)));
  top->addStretch(1);
  grid->addLayout(top, 0, 1, 1, 3);
  const struct {
    const char *group, *button, *edit, *sync;
    QString label, syncText;
  } states[2] = {{ctl::kBorderOutGroup, ctl::kBorderSidesOut, ctl::kBorderColorOut, ctl::kBorderSynchronizeOut,
                  tr("Border &color:"), tr("Synchronize &all")},
                 {ctl::kBorderOverGroup, ctl::kBorderSidesOver, ctl::kBorderColorOver, ctl::kBorderSynchronizeOver,
                  tr("Border co&lor:"), tr("Sy&nchronize all")}};
  for (int s = 0; s < 2; ++s) {
    auto* group = new QGroupBox(s == 0 ? tr("Mouse out") : tr("Mouse over"), this);
    group->setObjectName(QString::fromLatin1(states[s].group));
    auto* row = new QHBoxLayout(group);
    CFourFocusButton* sides = MakeSidesButton(group, states[s].button, tr("Border Color"));
    AddToolTip(0, sides);
    QLineEdit* edit = Edit(group, states[s].edit);
    row->addWidget(MakeLabel(group, states[s].label, edit));
    row->addWidget(sides);
    row->addWidget(edit, 1);
    row->addWidget(Check(group, states[s].sync, states[s].syncText));
    // The index is captured by value and passed as the state, 0 for out and 1 for over. The button
    // changes a text made of side colours, so the page handles its signal itself in SidePicked.
    connect(sides, &CFourFocusButton::colorChanged, this, [this, s] { SidePicked(s); });
    grid->addWidget(group, 1, s == 0 ? 1 : 3);
  }
  auto* applies = new QVBoxLayout;
  CImageButton* toOver = Button(this, ctl::kBorderApplyToOver, tr("Apply to Mouse Over"), 290);
  CImageButton* toOut = Button(this, ctl::kBorderApplyToOut, tr("Apply to Mouse Out"), 291);
  applies->addWidget(toOver);
  applies->addWidget(toOut);
  AddToolTip(0, toOver);
  AddToolTip(0, toOut);
  connect(toOver, &CImageButton::clicked, this, [this] { ApplyState(1); });
  connect(toOut, &CImageButton::clicked, this, [this] { ApplyState(0); });
  grid->addLayout(applies, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(2, 1);
  SetBindings(kBorderV);
}

void COBSettingsPageAutoScrollingBorder::RefreshScrollType() {
  COBSettingsPageAutoScrollingStyle::RefreshScrollType();
  SettingsContext* ctx = context();
  // Stays true only if every record has a style other than 0. With styles 0 and 3 selected it
  // becomes false, and the colours, width edit and synchronize boxes are disabled for both
  // records. With no records it remains true.
  bool styled = true;
  if (ctx)
    for (GlobalSettings* g : ctx->Globals(ShownCollection())) styled = styled && Block(g, shownType_)->border_style.Get() != 0;
  // The style list and the spin stay usable, so that a style can be chosen again.
  Enable(this,
         {ctl::kBorderSidesOut, ctl::kBorderSidesOver, ctl::kBorderColorOut, ctl::kBorderColorOver, ctl::kBorderWidth,
          ctl::kBorderSynchronizeOut, ctl::kBorderSynchronizeOver},
         styled);
}

// Adds the changes that follow from a style or synchronize edit. The base calls it after the row
// is written and before the label is announced, so the extra values are in the records by the time
// of the announcement.
void COBSettingsPageAutoScrollingBorder::AfterWrite(const BindingRow& row) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  const std::string_view id = row.control;
  for (GlobalSettings* g : ctx->Globals(ShownCollection())) {
    ScrollSettings& b = *Block(g, shownType_);
    // Only a width of 0 is replaced, by the default for the style just written, so that choosing a
    // style does not leave a border without width. A width of 5 stays 5.
    if (id == ctl::kBorderStyle && b.border_width.Get() == 0)
      b.border_width.Set(BorderStyleDefaultWidth(b.border_style.Get()));
    if (id == ctl::kBorderSynchronizeOut || id == ctl::kBorderSynchronizeOver) {
      const bool over = id == ctl::kBorderSynchronizeOver;
      auto* sides = findChild<CFourFocusButton*>(over ? ctl::kBorderSidesOver : ctl::kBorderSidesOut);
      // Only switching synchronize on changes the colour: side 0 of the button becomes the colour
      // of the whole border. Switching it off leaves the stored text alone. The button is read
      // before the refresh below, while it still shows the sides as they were.
      if (sides && (over ? b.border_over_synchronize : b.border_out_synchronize).Get())
        (over ? b.border_over_color : b.border_out_color).SetValue(ColorRefToHex(sides->sideColor(0)));
    }
  }
  // The width and colours above went straight into the records, so the controls have to be shown
  // again; a new style also changes what is enabled. The other rows alter nothing beyond their own
  // value.
  if (id == ctl::kBorderStyle || id == ctl::kBorderSynchronizeOut || id == ctl::kBorderSynchronizeOver)
    RefreshFromSelection();
}

// Handles a colour picked on the four-sided button, with state 0 for out and any other value for
// over. Signals that come before the page is initialized are ignored, so building the page writes
// nothing.
void COBSettingsPageAutoScrollingBorder::SidePicked(int state) {
  SettingsContext* ctx = context();
  auto* sides = findChild<CFourFocusButton*>(state ? ctl::kBorderSidesOver : ctl::kBorderSidesOut);
  if (!ctx || !sides || !initialized()) return;
  long colours[4];
  // All four colours are taken from the button before any record is written. Every selected record
  // is then set from these shown colours, even where its own sides differed before the pick.
  for (int side = 0; side < 4; ++side) colours[side] = sides->sideColor(side);
  std::vector<RecordRef> written;
  for (GlobalSettings* g : ctx->Globals(ShownCollection())) {
    ScrollSettings& b = *Block(g, shownType_);
    // Read for each record, because the selection may mix both settings: the same pick is then
    // turned into a colour text by each record's own flag.
    const bool synchronize = (state ? b.border_over_synchronize : b.border_out_synchronize).Get();
    (state ? b.border_over_color : b.border_out_color).SetValue(PickedBorderColor(synchronize, colours, sides->currentSide()));
    written.push_back({nullptr, g});
  }
  if (written.empty()) return;
  SettingsEdit::NotifyWritten(written, *ctx);
  RefreshFromSelection();
  Announce(ScrollBorderLabel(shownType_));
}

// Copies the border state inside each record and takes the target state, as its Background
// counterpart does. The refresh comes before the announcement, so the controls already show the
// copied colours when the label goes out.
void COBSettingsPageAutoScrollingBorder::ApplyState(int toState) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  std::vector<RecordRef> written;
  for (GlobalSettings* g : ctx->Globals(ShownCollection())) {
    CopyScrollBorderState(*Block(g, shownType_), toState);
    written.push_back({nullptr, g});
  }
  if (written.empty()) return;
  SettingsEdit::NotifyWritten(written, *ctx);
  RefreshFromSelection();
  Announce(kApplyScrollingStyle);
}

// The QPointer becomes null when the page is deleted, so the next call makes a new page where a
// plain static pointer would dangle. The page is made without a parent and without controls; those
// appear when Create is called. The getters below work the same way, each with its own static, so
// callers should ask again instead of keeping the pointer across a deletion.
COBSettingsPageAutoScrollingGeneral* GetSettingsPageAutoScrollingGeneral() {
  static QPointer<COBSettingsPageAutoScrollingGeneral> page;
  if (!page) page = new COBSettingsPageAutoScrollingGeneral;
  return page;
}
COBSettingsPageAutoScrollingArrow* GetSettingsPageAutoScrollingArrow() {
  static QPointer<COBSettingsPageAutoScrollingArrow> page;
  if (!page) page = new COBSettingsPageAutoScrollingArrow;
  return page;
}
COBSettingsPageAutoScrollingBackground* GetSettingsPageAutoScrollingBackground() {
  static QPointer<COBSettingsPageAutoScrollingBackground> page;
  if (!page) page = new COBSettingsPageAutoScrollingBackground;
  return page;
}
COBSettingsPageAutoScrollingBorder* GetSettingsPageAutoScrollingBorder() {
  static QPointer<COBSettingsPageAutoScrollingBorder> page;
  if (!page) page = new COBSettingsPageAutoScrollingBorder;
  return page;
}

}  // namespace ob
