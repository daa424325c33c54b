/*
 * Edits the font of the selected text items for each mouse state, with all values going through
 * bound rows. Size and unit depend on each other: the unit decides how far the size arrows may go,
 * and the text in the size box decides whether a unit can be chosen. RefreshFromSelection sets
 * both after filling the rows. AfterWrite covers an edited size, while a changed unit asks for a
 * full refresh through its row flag.
 */
#include "settings/ui/COBSettingsPageMenuItemFont.h"

#include "controls/ui/ComboBoxes.h"
#include "controls/ui/HoverButtons.h"
#include "model/ValueText.h"
#include "resources/ControlIds.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace ob {

namespace {
using I = ItemSettings;

// The unit of a state's size: written as an index, the size then clamped into the new unit.
template <int State>
FieldAccess UnitField(const char* name) {
  // A hand-made accessor pair, as the unit is one half of a FontSizeValue and not a field of its
  // own. The state is a template argument, so the two lambdas need no captures. A record without
  // an item reads as empty text and refuses the write.
  return FieldAccess{
      "font", name,
      [](const RecordRef& r) -> std::string {
        return r.node && r.node->item ? FormatInt(r.node->item->font.size(State).GetUnit()) : std::string();
      },
      [](const RecordRef& r, std::string_view text) {
        if (!r.node || !r.node->item) return false;
        const int unit = ReadInt(text);
        // An unchanged unit is reported as no change before MutableItem is called, so such a
        // record is not opened for writing.
        if (r.node->item->font.size(State).GetUnit() == unit) return false;
        FontSizeValue& size = r.node->MutableItem().font.size(State);
        size.Set(size.Value(), unit);
        return true;
      }};
}

// Blanks around the text are trimmed and letter case is ignored when comparing, so retyping
// "Arial" as "arial " is not a new value.
constexpr unsigned kText = kBindTrimWhite | kBindCaseless;

// Expands to the nine rows of one state. The state must be a compile-time constant because it
// becomes the argument of UnitField, and the prefix a literal because it is joined to the suffixes
// ("out" "_face" gives "out_face"). The five style rows share one field name, "_decoration", each
// bound to its own flag. The unit row asks for a refresh afterwards because a new unit changes the
// range of the size arrows.
#define OB_FONT_STATE_ROWS(s, idFace, idSize, idUnit, idColor, idButton, idBold, idItalic, idUnder, idStrike, idOver, \
                           pre)                                                                                    \
  {idFace, Collection::TextItems, OB_BIND(I, "font", pre "_face", font.face(s)), 60050, kText},                      \
      {idSize, Collection::TextItems, OB_BIND(I, "font", pre "_size", font.size(s)), 60051, kText},                  \
      {idUnit, Collection::TextItems, UnitField<s>(pre "_size_unit"), 60051, kBindRefreshAfter},                    \
      {idColor, Collection::TextItems, OB_BIND(I, "font", pre "_color", font.color(s)), 60052, kText, 0, idButton},  \
      {idBold, Collection::TextItems, OB_BIND(I, "font", pre "_decoration", font.bold[s]), 60053, kBindToggle},      \
      {idItalic, Collection::TextItems, OB_BIND(I, "font", pre "_decoration", font.italic[s]), 60053, kBindToggle},  \
      {idUnder, Collection::TextItems, OB_BIND(I, "font", pre "_decoration", font.underline[s]), 60053,             \
       kBindToggle},                                                                                               \
      {idStrike, Collection::TextItems, OB_BIND(I, "font", pre "_decoration", font.line_through[s]), 60053,         \
       kBindToggle},                                                                                               \
      {idOver, Collection::TextItems, OB_BIND(I, "font", pre "_decoration", font.overline[s]), 60053, kBindToggle}

// The number and the prefix must agree: 0 goes with "out" and 1 with "over".
const BindingRow kRows[] = {
    OB_FONT_STATE_ROWS(0, ctl::kFontFaceOut, ctl::kFontSizeOut, ctl::kFontUnitOut, ctl::kFontColorOut,
                       ctl::kFontColorButtonOut, ctl::kFontBoldOut, ctl::kFontItalicOut, ctl::kFontUnderlineOut,
                       ctl::kFontStrikeOut, ctl::kFontOverlineOut, "out"),
    OB_FONT_STATE_ROWS(1, ctl::kFontFaceOver, ctl::kFontSizeOver, ctl::kFontUnitOver, ctl::kFontColorOver,
                       ctl::kFontColorButtonOver, ctl::kFontBoldOver, ctl::kFontItalicOver, ctl::kFontUnderlineOver,
                       ctl::kFontStrikeOver, ctl::kFontOverlineOver, "over"),
};
#undef OB_FONT_STATE_ROWS

// One mouse state's control ids and captions. The order of styles has to match the caption and
// bitmap table in OnInitDialog, as both are read with the same index.
struct StateIds {
  const char *group, *face, *size, *spin, *unit, *button, *color;
  const char* styles[5];
  QString faceLabel, sizeLabel, colorLabel;
};

CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  return button;
}
}  // namespace

// Finds the arrow range that suits all the items: from 0 up to the smallest of their units'
// largest sizes. If one item's unit allowed 100 and another's 20, the maximum would be 20. Nodes
// without an item are skipped, and if none is left the range is 0 to 0.
void FontSpinRange(const std::vector<MenuNode*>& items, int state, int& minimum, int& maximum) {
  minimum = 0;
  maximum = 0;
  // Needed because maximum starts at 0, and taking the minimum against that would keep it at 0.
  bool first = true;
  for (const MenuNode* node : items) {
    if (!node->item) continue;
    // The unit is forced into the table's bounds before it is used as an index, so -1 would read
    // entry 0.
    const int largest = kFontUnitLargest[std::clamp(node->item->font.size(state).GetUnit(), 0, kFontUnitCount - 1)];
    maximum = first ? largest : std::min(maximum, largest);
    first = false;
  }
}

COBSettingsPageMenuItemFont::COBSettingsPageMenuItemFont(QWidget* parent)
    : COBSettingsPage(4142, tr("Menu Item - Font"), parent) {}

BindingTable COBSettingsPageMenuItemFont::Table() { return kRows; }

void COBSettingsPageMenuItemFont::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  // The captions mark F, S and C for mouse out and A, Z and O for mouse over, which keeps the Alt
  // shortcuts of the two groups apart.
  const StateIds states[2] = {
      {ctl::kFontOutGroup,
       ctl::kFontFaceOut,
       ctl::kFontSizeOut,
       ctl::kFontSizeSpinOut,
       ctl::kFontUnitOut,
       ctl::kFontColorButtonOut,
       ctl::kFontColorOut,
       {ctl::kFontBoldOut, ctl::kFontItalicOut, ctl::kFontUnderlineOut, ctl::kFontStrikeOut, ctl::kFontOverlineOut},
       tr("Font &face:"),
       tr("Font &size:"),
       tr("Font &color:")},
      {ctl::kFontOverGroup,
       ctl::kFontFaceOver,
       ctl::kFontSizeOver,
       ctl::kFontSizeSpinOver,
       ctl::kFontUnitOver,
       ctl::kFontColorButtonOver,
       ctl::kFontColorOver,
       {ctl::kFontBoldOver, ctl::kFontItalicOver, ctl::kFontUnderlineOver, ctl::kFontStrikeOver,
        ctl::kFontOverlineOver},
       tr("Font f&ace:"),
       tr("Font si&ze:"),
       tr("Font c&olor:")},
  };
  const struct {
    const char* caption;
    int bitmap;
  } styles[5] = {{"Bold", 4363}, {"Italic", 235}, {"Underline", 4364}, {"Strike-through", 4365}, {"Overline", 4366}};
  // State 0 is mouse out, placed in grid column 0; state 1 is mouse over, in column 2. Column 1 is
  // left for the apply buttons.
  for (int s = 0; s < 2; ++s) {
    const StateIds& ids = states[s];
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(ids.group));
    auto* g = new QGridLayout(group);
    auto* face = new CFontFaceComboBox(group);
    face->setObjectName(QString::fromLatin1(ids.face));
    // Lets the user type a face that is not installed on this machine.
    face->setEditable(true);
    face->FillFonts();
    // The list holds every installed family: the box keeps to the column's width.
    face->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    face->setMinimumContentsLength(12);
    g->addWidget(MakeLabel(group, ids.faceLabel, face), 0, 0);
    g->addWidget(face, 0, 1, 1, 3);
    auto* size = new QLineEdit(group);
    size->setObjectName(QString::fromLatin1(ids.size));
    size->setMaximumWidth(60);
    // The range given here is just a start: RefreshFromSelection replaces it with the one from
    // FontSpinRange.
    CUpDown* spin = MakeUpDown(group, size, 0, 144, ids.spin);
    QComboBox* unit = MakeDropList(group, ids.unit, 0);
    // The unit is stored as an index, so the list must keep the order of kFontUnitKeywords;
    // sorting it would assign wrong units.
    for (const char* keyword : kFontUnitKeywords) unit->addItem(QString::fromLatin1(keyword));
    g->addWidget(MakeLabel(group, ids.sizeLabel, size), 1, 0);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addLayout(NumberWithArrows(size, spin));
    sizeRow->addWidget(unit);
    sizeRow->addStretch(1);
    g->addLayout(sizeRow, 1, 1, 1, 3);
    auto* colour = new CColorDropButton(group);
    colour->setObjectName(QString::fromLatin1(ids.button));
    colour->setText(ids.colorLabel);
    colour->setAlphaEnabled(false);
    auto* colourText = new QLineEdit(group);
    colourText->setObjectName(QString::fromLatin1(ids.color));
    g->addWidget(MakeLabel(group, ids.colorLabel, colourText), 2, 0);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colour);
    colourRow->addWidget(colourText, 1);
    g->addLayout(colourRow, 2, 1, 1, 3);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(MakeLabel(group, tr("Font style:")));
    for (int k = 0; k < 5; ++k) {
      CImageButton* b = Button(group, ids.styles[k], tr(styles[k].caption), styles[k].bitmap);
      styleRow->addWidget(b);
      AddToolTip(0, b);
    }
    styleRow->addStretch(1);
    g->addLayout(styleRow, 3, 0, 1, 4);
    AddToolTip(0, colour);
    grid->addWidget(group, 0, s == 0 ? 0 : 2);
  }
  auto* applies = new QVBoxLayout;
  CImageButton* toOver = Button(this, ctl::kFontApplyToOver, tr("Apply to Mouse Over"), 290);
  CImageButton* toOut = Button(this, ctl::kFontApplyToOut, tr("Apply to Mouse Out"), 291);
  applies->addWidget(toOver);
  applies->addWidget(toOut);
  AddToolTip(0, toOver);
  AddToolTip(0, toOut);
  // One click copies face, size, decoration and colour together; the number passed with them is
  // the state written to, 1 for mouse over and 0 for mouse out.
  const unsigned fontGroups = kStateFontFace | kStateFontSize | kStateFontDecoration | kStateFontColor;
  connect(toOver, &CImageButton::clicked, this, [this, fontGroups] { ApplyItemState(Collection::TextItems, 1, fontGroups); });
  connect(toOut, &CImageButton::clicked, this, [this, fontGroups] { ApplyItemState(Collection::TextItems, 0, fontGroups); });
  grid->addLayout(applies, 0, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  // Follows the loop that creates the controls named in the rows.
  SetBindings(kRows);
}

// A unit belongs to a numeric size, so the unit list is greyed while the box holds other text,
// such as a size keyword. It reads the box and not the records, so the box must be up to date
// first.
void COBSettingsPageMenuItemFont::UpdateUnitEnabled(int state) {
  const QString size = static_cast<QLineEdit*>(control(state ? ctl::kFontSizeOver : ctl::kFontSizeOut))->text();
  control(state ? ctl::kFontUnitOver : ctl::kFontUnitOut)->setEnabled(IsNumericText(size.toStdString()));
}

void COBSettingsPageMenuItemFont::RefreshFromSelection() {
  SettingsContext* ctx = context();
  const std::vector<MenuNode*> items = ctx ? ctx->Nodes(Collection::TextItems) : std::vector<MenuNode*>{};
  if (items.empty()) return;
  // Comes before the loop, because UpdateUnitEnabled looks at the size text this fills in.
  RefreshRows();
  for (int state = 0; state < 2; ++state) {
    int minimum = 0, maximum = 0;
    // Worked out per state, as an item can use one unit for mouse out and another for mouse over.
    FontSpinRange(items, state, minimum, maximum);
    static_cast<CUpDown*>(control(state ? ctl::kFontSizeSpinOver : ctl::kFontSizeSpinOut))->SetRange(minimum, maximum);
    UpdateUnitEnabled(state);
  }
  SetStateCaptions(control(ctl::kFontOutGroup), control(ctl::kFontOverGroup));
}

// Reacts to the two size rows alone. The unit rows need no case here since their kBindRefreshAfter
// flag asks for a refresh.
void COBSettingsPageMenuItemFont::AfterWrite(const BindingRow& row) {
  const std::string_view id = row.control;
  if (id == ctl::kFontSizeOut)
    UpdateUnitEnabled(0);
  else if (id == ctl::kFontSizeOver)
    UpdateUnitEnabled(1);
}

// The static QPointer goes null if Qt deletes the page, and the next call then makes a fresh one.
COBSettingsPageMenuItemFont* GetSettingsPageMenuItemFont() {
  static QPointer<COBSettingsPageMenuItemFont> page;
  if (!page) page = new COBSettingsPageMenuItemFont;
  return page;
}

}  // namespace ob
