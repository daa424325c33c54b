/*
 * Lets the user edit a popup's shadow and its show and hide effects, and plays the result on a
 * sample. The row table ties controls to fields of the selected popup owners. A written row
 * reaches AfterWrite, which starts a one-shot timer; when it runs out, RunPreview plays the
 * matching script through runner_. A new selection takes the same path from RefreshFromSelection
 * with timer 7. The timer number is the shared key: TimerOf hands it out, timers_ is indexed by it
 * and RunPreview switches on it, so the three have to agree. OnInitDialog must come first, because
 * it creates the lists and timers the previews use.
 */
#include "settings/ui/COBSettingsPagePopupMenuEffects.h"

#include "controls/ui/CPopupSlider.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/PlainLabel.h"
#include "library/ui/TemplatePreview.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "resources/ControlIds.h"
#include "settings/ui/CEffectComboBox.h"
#include "settings/ui/CEffectPreviewView.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace ob {

namespace {
using P = PopupSettings;
constexpr int kChangeShadow = 60088;
constexpr int kChangeEffect = 60089;

// The first column holds the same constants that OnInitDialog sets as object names and that
// TimerOf compares. A row added here without a case in TimerOf is still bound, but its changes
// start no preview.
const BindingRow kRows[] = {
    {ctl::kEffectShadowType, Collection::PopupOwners, OB_BIND(P, "popup", "shadow_type", shadow_type), kChangeShadow},
    {ctl::kEffectShadowSize, Collection::PopupOwners, OB_BIND(P, "popup", "shadow_size", shadow_size), kChangeShadow},
    {ctl::kEffectShadowColor, Collection::PopupOwners, OB_BIND(P, "popup", "shadow_color", shadow_color), kChangeShadow,
     kBindTrimWhite | kBindCaseless, 0, ctl::kEffectShadowColorButton},
    {ctl::kEffectShowing, Collection::PopupOwners, OB_BIND(P, "popup", "effect_show", effect_show), kChangeEffect},
    {ctl::kEffectHiding, Collection::PopupOwners, OB_BIND(P, "popup", "effect_hide", effect_hide), kChangeEffect},
    {ctl::kEffectSpeed, Collection::PopupOwners, OB_BIND(P, "popup", "effect_speed", effect_speed), kChangeEffect},
};

// Which delayed preview a change of a row starts.
int TimerOf(const BindingRow& row) {
  // The string_view makes == compare characters, where two plain character pointers would compare
  // addresses. The result 0 means no preview and is tested in AfterWrite; 7 is not returned, as it
  // belongs to a refresh of the selection.
  const std::string_view id = row.control;
  if (id == ctl::kEffectHiding) return 1;
  if (id == ctl::kEffectShowing) return 2;
  if (id == ctl::kEffectSpeed) return 3;
  if (id == ctl::kEffectShadowType) return 4;
  if (id == ctl::kEffectShadowSize) return 5;
  if (id == ctl::kEffectShadowColor) return 6;
  return 0;
}

// Whether the popup that holds the owner's item is vertical (the top-level popup holds itself).
bool HolderVertical(const MenuNode* owner) {
  // An owner's own popup is the one it opens, while the direction wanted here is that of the popup
  // it sits in, hence the step to the parent. For an item B inside the popup of A, the display of
  // A decides. A null owner or a holder without popup settings counts as not vertical.
  const MenuNode* holder = owner && owner->parent ? owner->parent : owner;
  return holder && holder->popup && holder->popup->display.Get() == 1;
}
}  // namespace

COBSettingsPagePopupMenuEffects::COBSettingsPagePopupMenuEffects(QWidget* parent)
    : COBSettingsPage(4153, tr("Popup Menu - Effect"), parent) {}

BindingTable COBSettingsPagePopupMenuEffects::Table() { return kRows; }

void COBSettingsPagePopupMenuEffects::OnInitDialog() {
  auto* grid = new QGridLayout(this);

  auto* shadow = new QGroupBox(tr("Shadow"), this);
  shadow->setObjectName(ctl::kEffectShadowGroup);
  auto* sg = new QGridLayout(shadow);
  shadowList_ = new CEffectComboBox(shadow);
  shadowList_->setObjectName(ctl::kEffectShadowType);
  shadowList_->FillFromResource(504);
  // The limits 0 and 100 are given to the box and again to its arrows, so a new range has to be
  // entered in both calls.
  CNumberEdit* size = MakeNumberEdit(shadow, ctl::kEffectShadowSize, 0, 100, 0);
  CUpDown* sizeSpin = MakeUpDown(shadow, size, 0, 100, ctl::kEffectShadowSizeSpin);
  auto* colour = new CColorDropButton(shadow);
  colour->setObjectName(ctl::kEffectShadowColorButton);
  colour->setText(tr("Shadow Color"));
  auto* colourText = new QLineEdit(shadow);
  colourText->setObjectName(ctl::kEffectShadowColor);
  sg->addWidget(MakeLabel(shadow, tr("&Type:"), shadowList_), 0, 0);
  sg->addWidget(shadowList_, 0, 1, 1, 3);
  sg->addWidget(MakeLabel(shadow, tr("&Size:"), size), 1, 0);
  sg->addLayout(NumberWithArrows(size, sizeSpin), 1, 1, 1, 3);
  sg->addWidget(MakeLabel(shadow, tr("&Color:"), colourText), 2, 0);
  sg->addWidget(colour, 2, 1);
  sg->addWidget(colourText, 2, 2, 1, 2);
  AddToolTip(0, colour);

  auto* effect = new QGroupBox(tr("Effect"), this);
  effect->setObjectName(ctl::kEffectEffectGroup);
  auto* eg = new QGridLayout(effect);
  showList_ = new CEffectComboBox(effect);
  showList_->setObjectName(ctl::kEffectShowing);
  showList_->FillFromResource(505);
  hideList_ = new CEffectComboBox(effect);
  hideList_->setObjectName(ctl::kEffectHiding);
  // Showing and hiding are filled from the same resource, so both lists offer the same effects.
  hideList_->FillFromResource(505);
  CNumberEdit* speed = MakeNumberEdit(effect, ctl::kEffectSpeed, 10, 100, 50);
  auto* slider = new CPopupSliderButton(effect);
  slider->setObjectName(ctl::kEffectSpeedSlider);
  slider->SetBuddy(speed);
  slider->SetRange(10, 100);
  eg->addWidget(MakeLabel(effect, tr("Sho&wing:"), showList_), 0, 0);
  eg->addWidget(showList_, 0, 1, 1, 2);
  eg->addWidget(MakeLabel(effect, tr("&Hiding:"), hideList_), 1, 0);
  eg->addWidget(hideList_, 1, 1, 1, 2);
  eg->addWidget(MakeLabel(effect, tr("S&peed:"), speed), 2, 0);
  eg->addWidget(speed, 2, 1);
  eg->addWidget(slider, 2, 2);

  auto* preview = new QGroupBox(tr("Preview"), this);
  preview->setObjectName(ctl::kEffectPreviewGroup);
  auto* pg = new QGridLayout(preview);
  pg->setContentsMargins(4, 4, 4, 4);
  // Without a browser the settings can still be edited: a note takes the place of the view, and
  // runner_ stays as it was, null unless SetScriptRunner has set it.
  if (TemplatePreview::BrowserAvailable()) {
    view_ = new CEffectPreviewView(preview);
    view_->setMinimumSize(150, 90);
    pg->addWidget(view_, 0, 0);
    runner_ = view_;
    view_->LoadPreviewPage();
  } else {
    auto* note = new PlainLabel(tr("The preview cannot be shown in this program."), preview);
    note->setObjectName(ctl::kEffectPreviewNote);
    note->setWordWrap(true);
    pg->addWidget(note, 0, 0);
  }
  auto* replay = new CImageButton(preview);
  replay->setObjectName(ctl::kEffectReplay);
  replay->setText(tr("Replay Preview"));
  replay->SetBitmap(4, PageBitmap(354));
  AddToolTip(0, replay);
  pg->addWidget(replay, 0, 1, Qt::AlignTop);
  // The values are read at the click, so a replay shows what the selection holds at that moment
  // and waits for no timer.
  connect(replay, &CImageButton::clicked, this, [this] { PlayPreview(PreviewValues()); });

  grid->addWidget(shadow, 0, 0);
  grid->addWidget(effect, 0, 1);
  grid->addWidget(preview, 0, 2);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(1, 1);

  // The lists receive a function instead of a snapshot, so they can ask for the current popup's
  // values when they preview. The runner is passed as the pointer it is now, which is why runner_
  // has to be settled before these calls.
  auto values = [this] { return PreviewValues(); };
  showList_->SetPreview(runner_, kEffectShowing, values);
  hideList_->SetPreview(runner_, kEffectHiding, values);
  shadowList_->SetPreview(runner_, kEffectShadow, values);
  // Slot 0 of the array stays null so that the numbers 1 to 7 can index it directly. Starting a
  // running QTimer begins its interval again: changes at 0, 200 and 400 ms give one preview at 900
  // ms.
  for (int id = 1; id <= 7; ++id) {
    timers_[id] = new QTimer(this);
    timers_[id]->setSingleShot(true);
    timers_[id]->setInterval(500);
    connect(timers_[id], &QTimer::timeout, this, [this, id] { RunPreview(id); });
  }
  SetBindings(kRows);
}

// The lists were handed the old runner, so setting runner_ alone would not redirect them. Before
// OnInitDialog the lists are null and the pointer is just kept; OnInitDialog passes it on later,
// unless a browser view replaces it.
void COBSettingsPagePopupMenuEffects::SetScriptRunner(IEffectScriptRunner* runner) {
  runner_ = runner;
  auto values = [this] { return PreviewValues(); };
  if (showList_) {
    showList_->SetPreview(runner, kEffectShowing, values);
    hideList_->SetPreview(runner, kEffectHiding, values);
    shadowList_->SetPreview(runner, kEffectShadow, values);
  }
}

// With several popups selected, the first one speaks for them. If there is none, or it has no
// popup settings, the defaults are used with the direction of the menu's top-level popup.
EffectPreviewValues COBSettingsPagePopupMenuEffects::PreviewValues() const {
  SettingsContext* ctx = context();
  if (!ctx) return DefaultPreviewValues(false);
  const std::vector<MenuNode*> owners = ctx->Nodes(Collection::PopupOwners);
  if (!owners.empty() && owners.front()->popup) return PopupPreviewValues(*owners.front()->popup, HolderVertical(owners.front()));
  const MenuNode* root = ctx->Menu() ? ctx->Menu()->GetRootNode() : nullptr;
  return DefaultPreviewValues(root && root->popup && root->popup->display.Get() == 1);
}

// The type list is left out on purpose: if type 0 disabled it too, the user could not choose a
// shadow again.
void COBSettingsPagePopupMenuEffects::EnableShadowControls(bool on) {
  for (const char* id :
       {ctl::kEffectShadowSize, ctl::kEffectShadowSizeSpin, ctl::kEffectShadowColorButton, ctl::kEffectShadowColor})
    if (QWidget* w = findChild<QWidget*>(id)) w->setEnabled(on);
}

void COBSettingsPagePopupMenuEffects::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx) return;
  const std::vector<MenuNode*> owners = ctx->Nodes(Collection::PopupOwners);
  if (owners.empty()) return;
  RefreshRows();
  // One popup without a shadow is enough to disable the size and colour controls: types 0 and 2
  // selected together disable them, 1 and 2 leave them enabled.
  bool anyNone = false;
  for (const MenuNode* n : owners) anyNone = anyNone || (n->popup && n->popup->shadow_type.Get() == 0);
  EnableShadowControls(!anyNone);
  Restart(7);
}

void COBSettingsPagePopupMenuEffects::AfterWrite(const BindingRow& row) {
  if (std::string_view(row.control) == ctl::kEffectShadowType) EnableShadowControls(shadowList_->currentIndex() != 0);
  if (const int id = TimerOf(row)) Restart(id);
}

// Rejects 0 and numbers beyond the array, and passes over timers that do not exist yet, so a call
// before OnInitDialog does nothing.
void COBSettingsPagePopupMenuEffects::Restart(int id) {
  if (id > 0 && id < static_cast<int>(timers_.size()) && timers_[id]) timers_[id]->start();
}

void COBSettingsPagePopupMenuEffects::FlushPreviews() {
  for (int id = 1; id <= 7; ++id) {
    if (timers_[id] && timers_[id]->isActive()) {
      // Stopped before it is run by hand, or the same preview would play again when the interval
      // ends.
      timers_[id]->stop();
      RunPreview(id);
    }
  }
}

void COBSettingsPagePopupMenuEffects::PlayPreview(const EffectPreviewValues& values) {
  RunPreviewScript(runner_, BuildFullPreviewScript(values));
}

void COBSettingsPagePopupMenuEffects::RunPreview(int id) {
  // Starts from the stored values; the cases for speed, size and colour then put the control's
  // present content over one of them. With a stored speed of 50 and 80 in the box, the sample runs
  // at 80. If the control is not found, the stored value stays.
  EffectPreviewValues v = PreviewValues();
  auto number = [this](const char* name, int fallback) {
    auto* edit = findChild<CNumberEdit*>(name);
    return edit ? NumberEditValue(edit) : fallback;
  };
  switch (id) {
    case 1: hideList_->PreviewEntry(hideList_->currentIndex()); break;
    case 2: showList_->PreviewEntry(showList_->currentIndex()); break;
    case 4: shadowList_->PreviewEntry(shadowList_->currentIndex()); break;
    case 3:
      v.speed = number(ctl::kEffectSpeed, v.speed);
      PlayPreview(v);
      break;
    case 5:
      v.shadowSize = number(ctl::kEffectShadowSize, v.shadowSize);
      PlayPreview(v);
      break;
    case 6:
      if (auto* edit = findChild<QLineEdit*>(ctl::kEffectShadowColor))
        v.shadowColor = edit->text().trimmed().toStdString();
      PlayPreview(v);
      break;
    case 7: {
      SettingsContext* ctx = context();
      // The first popup is already described by v, so the count is of those beyond it: three
      // selected give 2. An empty selection gives -1, which std::max raises to 0.
      const int further = ctx ? static_cast<int>(ctx->Nodes(Collection::PopupOwners).size()) - 1 : 0;
      for (const std::string& script : BuildRefreshPreviewScripts(v, std::max(further, 0)))
        RunPreviewScript(runner_, script);
      break;
    }
    default: break;
  }
}

COBSettingsPagePopupMenuEffects* GetSettingsPagePopupMenuEffects() {
  // A QPointer turns null when its object is destroyed, so after the page has gone, for example
  // with its Qt parent, the next call makes a new one instead of returning a dangling pointer.
  static QPointer<COBSettingsPagePopupMenuEffects> page;
  if (!page) page = new COBSettingsPagePopupMenuEffects;
  return page;
}

}  // namespace ob
