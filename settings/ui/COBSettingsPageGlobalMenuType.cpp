#include "settings/ui/COBSettingsPageGlobalMenuType.h"

#include "app/COrbaluneDoc.h"
#include "controls/HelpTopics.h"
#include "controls/NotifierChannels.h"
#include "controls/ui/HoverButtons.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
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

const BindingRow kTypeRows[] = {
    {"1024", Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType, kBindNoMixed, 0},
    {"1025", Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType, kBindNoMixed, 1},
    {"1007", Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType, kBindNoMixed, 2},
    {"1008", Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType, kBindNoMixed, 3},
    {"1542", Collection::GlobalSettings, OB_BIND(G, "global", "type", type), kChangeMenuType, kBindNoMixed, 4},
};

// A bit of the highlight word. The record shows the Tab menu's word when it is a Tab menu; the
// auto-highlight, clear-link and case bits are written there too, the others to the menu's word.
template <int Bit>
FieldAccess HighlightBit() {
  return FieldAccess{
      "global", "highlight",
      [](const RecordRef& r) -> std::string {
        return r.global && ShownHighlight(*r.global).GetBit(Bit) ? "1" : "0";
      },
      [](const RecordRef& r, std::string_view text) {
        if (!r.global) return false;
        HighlightWordFor(*r.global, Bit).SetBit(Bit, ReadInt(text) != 0);
        return true;
      }};
}

FieldAccess HighlightLevel() {
  return FieldAccess{"global", "highlight_level",
                     [](const RecordRef& r) -> std::string {
                       return r.global ? FormatInt(ShownHighlight(*r.global).level.Get()) : std::string();
                     },
                     [](const RecordRef& r, std::string_view text) {
                       if (!r.global) return false;
                       const int level = ReadInt(text);
                       // The number box keeps the level in range; anything else is left alone.
                       if (level >= 1 && level <= 100) r.global->highlight.level.Set(level);
                       return true;
                     }};
}

const BindingRow kHighlightRows[] = {
    {"1287", Collection::GlobalSettings, HighlightBit<0>(), kChangeHighlight, kBindNoMixed | kBindRefreshAfter},
    {"1230", Collection::GlobalSettings, HighlightBit<1>(), kChangeHighlight, kBindNoMixed},
    {"1231", Collection::GlobalSettings, HighlightBit<2>(), kChangeHighlight, kBindNoMixed},
    {"1232", Collection::GlobalSettings, HighlightBit<3>(), kChangeHighlight, kBindNoMixed},
    {"1233", Collection::GlobalSettings, HighlightBit<4>(), kChangeHighlight, kBindNoMixed},
    {"1234", Collection::GlobalSettings, HighlightBit<5>(), kChangeHighlight, kBindNoMixed},
    {"1235", Collection::GlobalSettings, HighlightBit<6>(), kChangeHighlight, kBindNoMixed},
    {"1283", Collection::GlobalSettings, HighlightBit<7>(), kChangeHighlight, kBindNoMixed},
    {"1284", Collection::GlobalSettings, HighlightBit<24>(), kChangeHighlight, kBindNoMixed},
    {"1285", Collection::GlobalSettings, HighlightBit<25>(), kChangeHighlight, kBindNoMixed},
    {"1286", Collection::GlobalSettings, HighlightBit<26>(), kChangeHighlight, kBindNoMixed},
    {"1288", Collection::GlobalSettings, HighlightBit<27>(), kChangeHighlight, kBindNoMixed},
    {"1374", Collection::GlobalSettings, HighlightBit<28>(), kChangeHighlight, kBindNoMixed, 0},
    {"1375", Collection::GlobalSettings, HighlightBit<28>(), kChangeHighlight, kBindNoMixed, 1},
    {"1392", Collection::GlobalSettings, HighlightLevel(), kChangeHighlight, kBindNoMixed},
};

const BindingRow kAdvancedRows[] = {
    {"1174", Collection::GlobalSettings, OB_BIND(G, "global", "encode", encode), kChangeGlobal},
    {"1064", Collection::GlobalSettings, OB_BIND(G, "global", "hide_select", hide_select), kChangeGlobal},
    {"1065", Collection::GlobalSettings, OB_BIND(G, "global", "hide_object", hide_object), kChangeGlobal},
    {"1066", Collection::GlobalSettings, OB_BIND(G, "global", "hide_iframe", hide_iframe), kChangeGlobal},
};

const BindingRow kLinkPrefixRows[] = {
    {"1035", Collection::GlobalSettings, OB_BIND(G, "global", "link_prefix", link_prefix), kChangeLinkPrefix,
     kBindTrimWhite | kBindCaseless},
};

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

void Enable(QWidget* page, std::initializer_list<const char*> ids, bool on) {
  for (const char* id : ids)
    if (QWidget* w = page->findChild<QWidget*>(id)) w->setEnabled(on);
}

// Exactly on: a mixed box counts as off.
bool Checked(QWidget* page, const char* id) {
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
  group->setObjectName("1408");
  auto* g = new QGridLayout(group);
  const struct {
    const char* id;
    QString name, text;
  } types[] = {
      {"1024", tr("&Static"), tr("The menu will be in a relative position on the page.")},
      {"1025", tr("&Float"), tr("Menu can float in a fixed position no matter how viewers drag the scrolling bar.")},
      {"1007", tr("&Custom"), tr("Enable menu to be called by a function defined by user.")},
      {"1008", tr("&Context menu"), tr("Show the menu with right-clicking.")},
      {"1542", tr("&Tab menu"), tr("Support 2 levels at most and each level should be horizontal. The 1st item of "
                                   "top level is selected by default.")},
  };
  int row = 0;
  for (const auto& t : types) {
    QRadioButton* radio = Radio(group, t.id, t.name);
    auto* text = new QLabel(t.text, group);
    text->setWordWrap(true);
    g->addWidget(radio, row, 0, Qt::AlignTop);
    g->addWidget(text, row, 1);
    ++row;
  }
  g->setColumnStretch(1, 1);
  layout->addWidget(group, 1);
  SetBindings(kTypeRows);
}

void COBSettingsPageGlobalMenuType::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::GlobalSettings).empty()) return;
  RefreshRows();
  const GlobalSettings* g = ctx->Globals(Collection::GlobalSettings).front();
  const MenuNode* root = ctx->Menu() ? ctx->Menu()->GetRootNode() : nullptr;
  Enable(this, {"1542"}, IsTabMenuAllowed(g->type.Get(), root));
}

bool COBSettingsPageGlobalMenuType::BeforeWrite(const BindingRow& row, std::string&) {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::GlobalSettings).empty()) return false;
  // The type already chosen: nothing to record.
  return ctx->Globals(Collection::GlobalSettings).front()->type.Get() != row.value;
}

void COBSettingsPageGlobalMenuType::AfterWrite(const BindingRow& row) {
  SettingsContext* ctx = context();
  if (row.value == kMenuTab && ctx && ctx->Menu()) {
    if (MenuNode* root = ctx->Menu()->GetRootNode()) {
      PrepareTabMenu(*root);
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
  RefreshFromSelection();
  GetSelectionChangedSubject()->Notify(kChangeRebuild);
  if (COrbaluneDoc* doc = CurrentDocument()) doc->SyncEditModeWithMenuType();
}

// ---- Highlight ----

COBSettingsPageGlobalHighlight::COBSettingsPageGlobalHighlight(QWidget* parent)
    : COBSettingsPage(4159, tr("Global - Highlight"), parent) {}

BindingTable COBSettingsPageGlobalHighlight::Table() { return kHighlightRows; }

void COBSettingsPageGlobalHighlight::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  grid->addWidget(Check(this, "1287", tr("&Auto highlight current item")), 0, 0, 1, 2);
  auto* styles = new QGroupBox(tr("Styles"), this);
  styles->setObjectName("1419");
  auto* sg = new QGridLayout(styles);
  auto* intro = new QLabel(tr("Highlight items using any setting of mouse over as follows:"), styles);
  intro->setObjectName("1420");
  sg->addWidget(intro, 0, 0, 1, 4);
  sg->addWidget(Check(styles, "1230", tr("&Text color")), 1, 0);
  sg->addWidget(Check(styles, "1231", tr("&Font")), 1, 1);
  sg->addWidget(Check(styles, "1232", tr("Bg &color")), 1, 2);
  sg->addWidget(Check(styles, "1233", tr("Bg imag&e")), 1, 3);
  sg->addWidget(Check(styles, "1234", tr("&Border color")), 2, 0);
  sg->addWidget(Check(styles, "1235", tr("&Icon")), 2, 1);
  sg->addWidget(Check(styles, "1283", tr("I&mage")), 2, 2);
  grid->addWidget(styles, 1, 0, 1, 2);
  grid->addWidget(Check(this, "1284", tr("C&lear highlighted item's link")), 0, 2);
  grid->addWidget(Check(this, "1285", tr("Case &sensitive when comparing item link")), 1, 2, Qt::AlignTop);
  grid->addWidget(Check(this, "1286", tr("Highlight &parent menu item")), 2, 0);
  grid->addWidget(Check(this, "1288", tr("A&uto show highlighted popup menu")), 2, 1, 1, 2);
  auto* levels = new QHBoxLayout;
  levels->addWidget(Radio(this, "1374", tr("&Show all levels")));
  levels->addWidget(Radio(this, "1375", tr("Sho&w")));
  CNumberEdit* level = MakeNumberEdit(this, "1392", 1, 100, 2);
  levels->addWidget(level);
  auto* spin = MakeUpDown(this, level, 1, 100);
  spin->setObjectName("1393");
  levels->addWidget(spin);
  auto* levelsLabel = new QLabel(tr("levels"), this);
  levelsLabel->setObjectName("1421");
  levels->addWidget(levelsLabel);
  levels->addStretch(1);
  grid->addLayout(levels, 3, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
  SetBindings(kHighlightRows);
}

void COBSettingsPageGlobalHighlight::EnableLevels() {
  const bool on = Checked(this, "1287") && Checked(this, "1288");
  Enable(this, {"1374", "1375"}, on);
  Enable(this, {"1392", "1393"}, on && Checked(this, "1375"));
}

void COBSettingsPageGlobalHighlight::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::GlobalSettings).empty()) return;
  RefreshRows();
  const bool autoOn = Checked(this, "1287");
  const bool tab = IsTabMenu();
  Enable(this, {"1284", "1285"}, autoOn);
  EnableUnlessTabMenu(findChild<QWidget*>("1419"));
  EnableUnlessTabMenu(findChild<QWidget*>("1420"));
  Enable(this, {"1230", "1231", "1235", "1232", "1233", "1283", "1234", "1286", "1288"}, !tab && autoOn);
  EnableLevels();
}

void COBSettingsPageGlobalHighlight::AfterWrite(const BindingRow& row) {
  const std::string_view id = row.control;
  if (id == "1288" || id == "1374" || id == "1375") EnableLevels();
}

// ---- Advanced ----

COBSettingsPageGlobalAdvanced::COBSettingsPageGlobalAdvanced(QWidget* parent)
    : COBSettingsPage(4160, tr("Global - Advanced"), parent) {}

BindingTable COBSettingsPageGlobalAdvanced::Table() { return kAdvancedRows; }

void COBSettingsPageGlobalAdvanced::OnInitDialog() {
  auto* layout = new QHBoxLayout(this);
  auto* encode = new QGroupBox(tr("Encode"), this);
  encode->setObjectName("1416");
  auto* eg = new QVBoxLayout(encode);
  eg->addWidget(Check(encode, "1174", tr("&Encode special characters")));
  auto* encodeText = new QLabel(
      tr("Choose this option to enable the special characters or symbols to be shown correctly in browser."), encode);
  encodeText->setObjectName("1415");
  encodeText->setWordWrap(true);
  eg->addWidget(encodeText);
  eg->addStretch(1);
  auto* windowed = new QGroupBox(tr("Windowed element"), this);
  windowed->setObjectName("1417");
  auto* wg = new QVBoxLayout(windowed);
  auto* windowedText =
      new QLabel(tr("Auto-hide following selected windowed elements so menu can display over it."), windowed);
  windowedText->setObjectName("1418");
  windowedText->setWordWrap(true);
  wg->addWidget(windowedText);
  wg->addWidget(Check(windowed, "1064", tr("The &SELECT list box")));
  wg->addWidget(Check(windowed, "1065", tr("&Flash movie or other ActiveX Object ")));
  wg->addWidget(Check(windowed, "1066", tr("&IFRAME")));
  wg->addStretch(1);
  layout->addWidget(encode, 1);
  layout->addWidget(windowed, 1);
  SetBindings(kAdvancedRows);
}

void COBSettingsPageGlobalAdvanced::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx || ctx->Globals(Collection::GlobalSettings).empty()) return;
  RefreshRows();
  for (const char* id : {"1417", "1418", "1064", "1065", "1066"}) EnableUnlessTabMenu(findChild<QWidget*>(id));
}

// ---- Link Prefix ----

COBSettingsPageGlobalLinkPrefix::COBSettingsPageGlobalLinkPrefix(QWidget* parent)
    : COBSettingsPage(4186, tr("Global - Link Prefix"), parent) {}

BindingTable COBSettingsPageGlobalLinkPrefix::Table() { return kLinkPrefixRows; }

void COBSettingsPageGlobalLinkPrefix::OnInitDialog() {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(tr("Link prefix"), this);
  group->setObjectName("1340");
  auto* g = new QGridLayout(group);
  auto* text = new QLabel(
      tr("Once you set a link prefix, it will be added in front of every relative link specified for menu items."),
      group);
  text->setObjectName("1346");
  text->setWordWrap(true);
  auto* edit = new QLineEdit(group);
  edit->setObjectName("1035");
  auto* help = new CImageButton(group);
  help->setObjectName("1181");
  help->setText(tr("Help"));
  help->SetBitmap(4, PageBitmap(4376));
  AddToolTip(0, help);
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
