/*
 * Implements four pages over the document's global record: menu type, highlighting of the current
 * item, advanced output options and the link prefix. Each page builds its controls in OnInitDialog
 * and then binds them to record fields through a static table of rows. The refresh methods here
 * return early without a record, fill the controls by RefreshRows, and then work out from the
 * result what to enable. Changing the menu type reaches furthest: it can rework the menu tree, and
 * it notifies the rest of the program and the document. The Tab type matters to other pages too,
 * since it disables parts of Highlight and Advanced.
 */
#include "settings/ui/COBSettingsPageGlobalMenuType.h"

#include "app/COrbaluneDoc.h"
#include "controls/HelpTopics.h"
#include "controls/NotifierChannels.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/PlainLabel.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "resources/ControlIds.h"
#include "settings/GlobalPageRules.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ob {

namespace {
using G = GlobalSettings;
constexpr int kChangeMenuType = 60022;
constexpr int kChangeHighlight = 60031;
constexpr int kChangeGlobal = 60030;
constexpr int kChangeLinkPrefix = 60016;

// The five buttons bind the same field and differ in their last number, the type each one stores,
// 0 to 4. BeforeWrite and AfterWrite read that number as row.value.
const BindingRow kTypeRows[] = {
    {ctl::kMenuTypeStatic, Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType,
     kBindNoMixed, 0},
    {ctl::kMenuTypeFloat, Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType, kBindNoMixed,
     1},
    {ctl::kMenuTypeCustom, Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType,
     kBindNoMixed, 2},
    {ctl::kMenuTypeContext, Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType,
     kBindNoMixed, 3},
    {ctl::kMenuTypeTab, Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType, kBindNoMixed,
     4},
};

// A bit of the highlight word. The record shows the Tab menu's word when it is a Tab menu; the
// auto-highlight, clear-link and case bits are written there too, the others to the menu's word.
template <int Bit>
FieldAccess HighlightBit() {
  // The lambdas capture nothing. Bit is a template argument, so each bit number gets a getter and
  // setter of its own.
  return FieldAccess{
      "global", "highlight",
      [](const RecordRef& r) -> std::string {
        // A missing record reads as "0", the same as a cleared bit, while HighlightLevel returns
        // empty text in that case.
        return r.global && ShownHighlight(*r.global).GetBit(Bit) ? "1" : "0";
      },
      [](const RecordRef& r, std::string_view text) {
        if (!r.global) return false;
        // Any number other than 0 sets the bit. The word written is chosen by record and bit, so
        // for a Tab menu it need not be the word the getter reads.
        HighlightWordFor(*r.global, Bit).SetBit(Bit, ReadInt(text) != 0);
        return true;
      }};
}

FieldAccess HighlightLevel() {
  return FieldAccess{"global", "highlight_level",
                     [](const RecordRef& r) -> std::string {
                       // The level is read from the word being shown, but the setter below writes
                       // to the menu's own word.
                       return r.global ? FormatInt(ShownHighlight(*r.global).level.Get()) : std::string();
                     },
                     [](const RecordRef& r, std::string_view text) {
                       if (!r.global) return false;
                       // A value such as 0 or 101 leaves the stored level unchanged, yet the
                       // setter still returns true. False is kept for a missing record.
                       const int level = ReadInt(text);
                       // The number box keeps the level in range; anything else is left alone.
                       if (level >= 1 && level <= 100) r.global->highlight.level.Set(level);
                       return true;
                     }};
}

// Bits 1 to 7 choose the mouse-over styles to apply, and bits 24 to 28 hold the options on links,
// parents and levels. Two rows share bit 28: "Show all levels" stores 0 and "Show" stores 1, and
// only the second makes use of the number box.
const BindingRow kHighlightRows[] = {
    {ctl::kHighlightAuto, Collection::GlobalSettings, HighlightBit<0>(), kChangeHighlight,
     kBindNoMixed | kBindRefreshAfter},
    {ctl::kHighlightTextColor, Collection::GlobalSettings, HighlightBit<1>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightFont, Collection::GlobalSettings, HighlightBit<2>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightBgColor, Collection::GlobalSettings, HighlightBit<3>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightBgImage, Collection::GlobalSettings, HighlightBit<4>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightBorderColor, Collection::GlobalSettings, HighlightBit<5>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightIcon, Collection::GlobalSettings, HighlightBit<6>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightImage, Collection::GlobalSettings, HighlightBit<7>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightClearLink, Collection::GlobalSettings, HighlightBit<24>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightCaseSensitive, Collection::GlobalSettings, HighlightBit<25>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightParent, Collection::GlobalSettings, HighlightBit<26>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightAutoShow, Collection::GlobalSettings, HighlightBit<27>(), kChangeHighlight, kBindNoMixed},
    {ctl::kHighlightAllLevels, Collection::GlobalSettings, HighlightBit<28>(), kChangeHighlight, kBindNoMixed, 0},
    {ctl::kHighlightSomeLevels, Collection::GlobalSettings, HighlightBit<28>(), kChangeHighlight, kBindNoMixed, 1},
    {ctl::kHighlightLevels, Collection::GlobalSettings, HighlightLevel(), kChangeHighlight, kBindNoMixed},
};

const BindingRow kAdvancedRows[] = {
    {ctl::kGlobalAdvancedEncode, Collection::GlobalSettings, OB_BIND(G, "global", "encode", encode), kChangeGlobal},
    {ctl::kGlobalAdvancedHideSelect, Collection::GlobalSettings, OB_BIND(G, "global", "hide_select", hide_select),
     kChangeGlobal},
    {ctl::kGlobalAdvancedHideObject, Collection::GlobalSettings, OB_BIND(G, "global", "hide_object", hide_object),
     kChangeGlobal},
    {ctl::kGlobalAdvancedHideIframe, Collection::GlobalSettings, OB_BIND(G, "global", "hide_iframe", hide_iframe),
     kChangeGlobal},
};

const BindingRow kLinkPrefixRows[] = {
    {ctl::kLinkPrefixPrefix, Collection::GlobalSettings, OB_BIND(G, "global", "link_prefix", link_prefix),
     kChangeLinkPrefix, kBindTrimWhite | kBindCaseless},
};

// The object name set here is the key by which Enable and Checked find the button, so it has to
// match the id in the binding rows.
QRadioButton* Radio(QWidget* parent, const char* id, const QString& text) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(QString::fromLatin1(id));
  return radio;
}

CTriStateCheck* Check(QWidget* parent, const char* id, const QString& text) {
  auto* check = new CTriStateCheck(text, parent);
  check->setObjectName(QString::fromLatin1(id));
  return check;
}

// The search goes down through nested children, so controls inside a group box are found from the
// page. An id with no widget is skipped.
void Enable(QWidget* page, std::initializer_list<const char*> ids, bool on) {
  for (const char* id : ids)
    if (QWidget* w = page->findChild<QWidget*>(id)) w->setEnabled(on);
}

// Exactly on: a mixed box counts as off.
bool Checked(QWidget* page, const char* id) {
  // Check boxes are tried first because QCheckBox::isChecked() is also true for a partially
  // checked box; comparing checkState() leaves mixed boxes out. Radio buttons fall through to the
  // plain test below, and an unknown id gives false.
  if (auto* check = page->findChild<QCheckBox*>(id)) return check->checkState() == Qt::Checked;
  auto* box = page->findChild<QAbstractButton*>(id);
  return box && box->isChecked();
}
}  // namespace

// ---- Menu Type ----

COBSettingsPageGlobalMenuType::COBSettingsPageGlobalMenuType(QWidget* parent)
    : COBSettingsPage(4157, tr("Global - Menu Type"), parent) {}

BindingTable COBSettingsPageGlobalMenuType::Table() { return kTypeRows; }

void COBSettingsPageGlobalMenuType::OnInitDialog() {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(tr("Type"), this);
  group->setObjectName(ctl::kMenuTypeGroup);
  auto* g = new QGridLayout(group);
  const struct {
    const char* id;
    QString name, text;
  } types[] = {
      {ctl::kMenuTypeStatic, tr("&Static"), tr("The menu will be in a relative position on the page.")},
      {ctl::kMenuTypeFloat, tr("&Float"),
       tr("Menu can float in a fixed position no matter how viewers drag the scrolling bar.")},
      {ctl::kMenuTypeCustom, tr("&Custom"), tr("Enable menu to be called by a function defined by user.")},
      {ctl::kMenuTypeContext, tr("&Context menu"), tr("Show the menu with right-clicking.")},
      {ctl::kMenuTypeTab, tr("&Tab menu"),
       tr("Support 2 levels at most and each level should be horizontal. The 1st item of "
          "top level is selected by default.")},
  };
  int row = 0;
  // The radio buttons share the group box as parent, which makes Qt treat them as one exclusive
  // set. The explanations wrap and take the stretching column, and each button is aligned to the
  // top so that it stays beside the first line of its text.
  for (const auto& t : types) {
    QRadioButton* radio = Radio(group, t.id, t.name);
    auto* text = new PlainLabel(t.text, group);
    text->setWordWrap(true);
    g->addWidget(radio, row, 0, Qt::AlignTop);
    g->addWidget(text, row, 1);
    ++row;
  }
  g->setColumnStretch(1, 1);
  layout->addWidget(group, 1);
  SetBindings(kTypeRows);
}

// Besides showing the stored type, this decides whether the Tab choice may be used. The answer
// depends on the current type and on the menu tree, so it is worked out again at each refresh. The
// root is null when there is no menu, and IsTabMenuAllowed is given that null.
void COBSettingsPageGlobalMenuType::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::GlobalSettings).empty()) return;
  RefreshRows();
  const GlobalSettings* g = ctx->Globals(Collection::GlobalSettings).front();
  const MenuNode* root = ctx->Menu() ? ctx->Menu()->GetRootNode() : nullptr;
  Enable(this, {ctl::kMenuTypeTab}, IsTabMenuAllowed(g->type.Get(), root));
}

// For example, clicking Float, whose row value is 1, while the record already holds 1 returns
// false. This matters because AfterWrite may rework the menu tree and announces a rebuild, which
// an unchanged type does not call for. A missing record is refused too.
bool COBSettingsPageGlobalMenuType::BeforeWrite(const BindingRow& row, std::string&) {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::GlobalSettings).empty()) return false;
  // The type already chosen: nothing to record.
  return ctx->Globals(Collection::GlobalSettings).front()->type.Get() != row.value;
}

// Expects the new type to be in the record already, since the refresh and the document's edit mode
// both depend on it. The tree is touched only when the type chosen is Tab, while the refresh and
// the rebuild notice follow for any type.
void COBSettingsPageGlobalMenuType::AfterWrite(const BindingRow& row) {
  SettingsContext* ctx = context();
  if (row.value == kMenuTab && ctx && ctx->Menu()) {
    if (MenuNode* root = ctx->Menu()->GetRootNode()) {
      PrepareTabMenu(*root);
      // The list is gathered after PrepareTabMenu, so it holds the nodes as that call left them.
      // It covers the two levels a Tab menu can have and leaves out the root: three top items with
      // two sub-items each give 3 + 6 = 9 records, each top item followed by its own sub-items.
      std::vector<RecordRef> items;
      if (root->popup)
        for (MenuNode* top : root->popup->nodes) {
          items.push_back({top, nullptr});
          if (top->popup)
            for (MenuNode* n : top->popup->nodes) items.push_back({n, nullptr});
        }
      SettingsEdit::NotifyWritten(items, *ctx);
    }
  }
  // The Tab button's enabled state depends on the type just stored, so the page refreshes itself
  // before others are told.
  RefreshFromSelection();
  GetSelectionChangedSubject()->Notify(kChangeRebuild);
  // The edit mode is matched to the type after the rebuild notice has gone out. With no current
  // document this step is skipped.
  if (COrbaluneDoc* doc = CurrentDocument()) doc->SyncEditModeWithMenuType();
}

// ---- Highlight ----

COBSettingsPageGlobalHighlight::COBSettingsPageGlobalHighlight(QWidget* parent)
    : COBSettingsPage(4159, tr("Global - Highlight"), parent) {}

BindingTable COBSettingsPageGlobalHighlight::Table() { return kHighlightRows; }

// The style boxes are children of the Styles group, while the other options belong to the page
// itself. The group and its introduction are given names as well, because RefreshFromSelection has
// to find them to enable or disable them.
void COBSettingsPageGlobalHighlight::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  grid->addWidget(Check(this, ctl::kHighlightAuto, tr("&Auto highlight current item")), 0, 0, 1, 2);
  auto* styles = new QGroupBox(tr("Styles"), this);
  styles->setObjectName(ctl::kHighlightStylesGroup);
  auto* sg = new QGridLayout(styles);
  auto* intro = new PlainLabel(tr("Highlight items using any setting of mouse over as follows:"), styles);
  intro->setObjectName(ctl::kHighlightStylesText);
  sg->addWidget(intro, 0, 0, 1, 4);
  sg->addWidget(Check(styles, ctl::kHighlightTextColor, tr("&Text color")), 1, 0);
  sg->addWidget(Check(styles, ctl::kHighlightFont, tr("&Font")), 1, 1);
  sg->addWidget(Check(styles, ctl::kHighlightBgColor, tr("Bg &color")), 1, 2);
  sg->addWidget(Check(styles, ctl::kHighlightBgImage, tr("Bg imag&e")), 1, 3);
  sg->addWidget(Check(styles, ctl::kHighlightBorderColor, tr("&Border color")), 2, 0);
  sg->addWidget(Check(styles, ctl::kHighlightIcon, tr("&Icon")), 2, 1);
  sg->addWidget(Check(styles, ctl::kHighlightImage, tr("I&mage")), 2, 2);
  grid->addWidget(styles, 1, 0, 1, 2);
  grid->addWidget(Check(this, ctl::kHighlightClearLink, tr("C&lear highlighted item's link")), 0, 2);
  grid->addWidget(Check(this, ctl::kHighlightCaseSensitive, tr("Case &sensitive when comparing item link")), 1, 2,
                  Qt::AlignTop);
  grid->addWidget(Check(this, ctl::kHighlightParent, tr("Highlight &parent menu item")), 2, 0);
  grid->addWidget(Check(this, ctl::kHighlightAutoShow, tr("A&uto show highlighted popup menu")), 2, 1, 1, 2);
  auto* levels = new QHBoxLayout;
  // These are the only two radio buttons whose parent is the page, so Qt pairs them with each
  // other. Another radio button added straight to the page would join the pair and break the
  // choice between all levels and some.
  levels->addWidget(Radio(this, ctl::kHighlightAllLevels, tr("&Show all levels")));
  levels->addWidget(Radio(this, ctl::kHighlightSomeLevels, tr("Sho&w")));
  // The range of 1 to 100 is the same one HighlightLevel accepts. If one is changed, the other
  // must follow, or the box would offer levels that are not stored.
  CNumberEdit* level = MakeNumberEdit(this, ctl::kHighlightLevels, 1, 100, 2);
  levels->addLayout(NumberWithArrows(level, MakeUpDown(this, level, 1, 100, ctl::kHighlightLevelsSpin)));
  auto* levelsLabel = new PlainLabel(tr("levels"), this);
  levelsLabel->setObjectName(ctl::kHighlightLevelsLabel);
  levels->addWidget(levelsLabel);
  levels->addStretch(1);
  grid->addLayout(levels, 3, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
  SetBindings(kHighlightRows);
}

// The two radio buttons need both auto-highlight and auto-show to be on. The number box needs
// "Show" to be chosen as well, so with "Show all levels" the buttons are live and the number is
// grey. The states are read from the controls, not from the record, so the controls must be up to
// date first.
void COBSettingsPageGlobalHighlight::EnableLevels() {
  const bool on = Checked(this, ctl::kHighlightAuto) && Checked(this, ctl::kHighlightAutoShow);
  Enable(this, {ctl::kHighlightAllLevels, ctl::kHighlightSomeLevels}, on);
  // The word after the box reads with it: it greys with the box.
  Enable(this, {ctl::kHighlightLevels, ctl::kHighlightLevelsSpin, ctl::kHighlightLevelsLabel},
         on && Checked(this, ctl::kHighlightSomeLevels));
}

// RefreshRows has to run first, because the enabling below goes by the boxes it fills. The two
// link options need only auto-highlight, so they stay usable for a Tab menu; the styles, the
// parent option and auto-show also need a menu of another type.
void COBSettingsPageGlobalHighlight::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::GlobalSettings).empty()) return;
  RefreshRows();
  const bool autoOn = Checked(this, ctl::kHighlightAuto);
  const bool tab = IsTabMenu();
  Enable(this, {ctl::kHighlightClearLink, ctl::kHighlightCaseSensitive}, autoOn);
  EnableUnlessTabMenu(findChild<QWidget*>(ctl::kHighlightStylesGroup));
  EnableUnlessTabMenu(findChild<QWidget*>(ctl::kHighlightStylesText));
  // Setting the group box is not enough. With auto-highlight off in a menu that is not a Tab menu,
  // the group stays enabled, so each box inside it has to be disabled by itself.
  Enable(this,
         {ctl::kHighlightTextColor, ctl::kHighlightFont, ctl::kHighlightIcon, ctl::kHighlightBgColor,
          ctl::kHighlightBgImage, ctl::kHighlightImage, ctl::kHighlightBorderColor, ctl::kHighlightParent,
          ctl::kHighlightAutoShow},
         !tab && autoOn);
  EnableLevels();
}

// Tests for the three controls that affect nothing beyond the level choice. The auto-highlight box
// also feeds EnableLevels, but it governs most of the page, so its row asks for a refresh through
// kBindRefreshAfter instead.
void COBSettingsPageGlobalHighlight::AfterWrite(const BindingRow& row) {
  const std::string_view id = row.control;
  if (id == ctl::kHighlightAutoShow || id == ctl::kHighlightAllLevels || id == ctl::kHighlightSomeLevels)
    EnableLevels();
}

// ---- Advanced ----

COBSettingsPageGlobalAdvanced::COBSettingsPageGlobalAdvanced(QWidget* parent)
    : COBSettingsPage(4160, tr("Global - Advanced"), parent) {}

BindingTable COBSettingsPageGlobalAdvanced::Table() { return kAdvancedRows; }

// The two groups stand side by side with equal stretch. The windowed group and its text are named
// so that the refresh can reach them one by one.
void COBSettingsPageGlobalAdvanced::OnInitDialog() {
  auto* layout = new QHBoxLayout(this);
  auto* encode = new QGroupBox(tr("Encode"), this);
  encode->setObjectName(ctl::kGlobalAdvancedEncodeGroup);
  auto* eg = new QVBoxLayout(encode);
  eg->addWidget(Check(encode, ctl::kGlobalAdvancedEncode, tr("&Encode special characters")));
  auto* encodeText = new PlainLabel(
      tr("Choose this option to enable the special characters or symbols to be shown correctly in browser."), encode);
  encodeText->setObjectName(ctl::kGlobalAdvancedEncodeText);
  encodeText->setWordWrap(true);
  eg->addWidget(encodeText);
  eg->addStretch(1);
  auto* windowed = new QGroupBox(tr("Windowed element"), this);
  windowed->setObjectName(ctl::kGlobalAdvancedWindowedGroup);
  auto* wg = new QVBoxLayout(windowed);
  auto* windowedText =
      new PlainLabel(tr("Auto-hide following selected windowed elements so menu can display over it."), windowed);
  windowedText->setObjectName(ctl::kGlobalAdvancedWindowedText);
  windowedText->setWordWrap(true);
  wg->addWidget(windowedText);
  wg->addWidget(Check(windowed, ctl::kGlobalAdvancedHideSelect, tr("The &SELECT list box")));
  wg->addWidget(Check(windowed, ctl::kGlobalAdvancedHideObject, tr("&Flash movie or other ActiveX Object ")));
  wg->addWidget(Check(windowed, ctl::kGlobalAdvancedHideIframe, tr("&IFRAME")));
  wg->addStretch(1);
  layout->addWidget(encode, 1);
  layout->addWidget(windowed, 1);
  SetBindings(kAdvancedRows);
}

void COBSettingsPageGlobalAdvanced::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::GlobalSettings).empty()) return;
  RefreshRows();
  // The frame, its text and the three boxes are set one by one for a Tab menu. The Encode group is
  // not in the list, so its option stays available for any menu type.
  for (const char* id :
       {ctl::kGlobalAdvancedWindowedGroup, ctl::kGlobalAdvancedWindowedText, ctl::kGlobalAdvancedHideSelect,
        ctl::kGlobalAdvancedHideObject, ctl::kGlobalAdvancedHideIframe})
    EnableUnlessTabMenu(findChild<QWidget*>(id));
}

// ---- Link Prefix ----

COBSettingsPageGlobalLinkPrefix::COBSettingsPageGlobalLinkPrefix(QWidget* parent)
    : COBSettingsPage(4186, tr("Global - Link Prefix"), parent) {}

BindingTable COBSettingsPageGlobalLinkPrefix::Table() { return kLinkPrefixRows; }

// The edit is created before its label because MakeLabel takes it as an argument, although the
// label comes first in the grid row. The edit's column takes the spare width.
void COBSettingsPageGlobalLinkPrefix::OnInitDialog() {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(tr("Link prefix"), this);
  group->setObjectName(ctl::kLinkPrefixGroup);
  auto* g = new QGridLayout(group);
  auto* text = new PlainLabel(
      tr("Once you set a link prefix, it will be added in front of every relative link specified for menu items."),
      group);
  text->setObjectName(ctl::kLinkPrefixText);
  text->setWordWrap(true);
  auto* edit = new QLineEdit(group);
  edit->setObjectName(ctl::kLinkPrefixPrefix);
  auto* help = new CImageButton(group);
  help->setObjectName(ctl::kLinkPrefixHelp);
  help->setText(tr("Help"));
  help->SetBitmap(4, PageBitmap(4376));
  AddToolTip(0, help);
  // Passing the page as the context object ends the connection when the page is destroyed. The
  // lambda captures nothing, so it keeps no pointer to the page.
  connect(help, &CImageButton::clicked, this, [] { ShowHelpTopic("howto/linkprefix.htm"); });
  g->addWidget(text, 0, 0, 1, 3);
  g->addWidget(MakeLabel(group, tr("&Link prefix:"), edit), 1, 0);
  g->addWidget(edit, 1, 1);
  g->addWidget(help, 1, 2);
  g->setColumnStretch(1, 1);
  layout->addWidget(group);
  layout->addStretch(1);
  SetBindings(kLinkPrefixRows);
}

// This getter and the three after it each keep one page in a QPointer of their own. The page is
// made on first request without a parent, and if it is deleted later the pointer turns null and
// the next call creates a new one. Callers should therefore ask again and not hold on to the raw
// pointer.
COBSettingsPageGlobalMenuType* GetSettingsPageGlobalMenuType() {
  static QPointer<COBSettingsPageGlobalMenuType> page;
  if (!page) page = new COBSettingsPageGlobalMenuType;
  return page;
}
COBSettingsPageGlobalHighlight* GetSettingsPageGlobalHighlight() {
  static QPointer<COBSettingsPageGlobalHighlight> page;
  if (!page) page = new COBSettingsPageGlobalHighlight;
  return page;
}
COBSettingsPageGlobalAdvanced* GetSettingsPageGlobalAdvanced() {
  static QPointer<COBSettingsPageGlobalAdvanced> page;
  if (!page) page = new COBSettingsPageGlobalAdvanced;
  return page;
}
COBSettingsPageGlobalLinkPrefix* GetSettingsPageGlobalLinkPrefix() {
  static QPointer<COBSettingsPageGlobalLinkPrefix> page;
  if (!page) page = new COBSettingsPageGlobalLinkPrefix;
  return page;
}

}  // namespace ob
