/*
 * Edits the cross-frame part of the global settings along two paths. Check boxes, radio buttons
 * and coordinates are bound to fields by a table, and AfterWrite adds the side effects of a bound
 * write. The two frame names stay outside the table because they must pass a check: a pick or
 * Enter goes through RequestCommit, leaving the box goes through the event filter, and both end in
 * CommitFrameName. EnablingRule then decides from the stored record which controls can be used.
 */
#include "settings/ui/COBSettingsPageGlobalCrossFrame.h"

#include "controls/MessageBoxResource.h"
#include "controls/ui/ComboBoxes.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "platform/StringTable.h"
#include "resources/ControlIds.h"
#include "settings/GlobalPageRules.h"
#include "settings/ReservedWords.h"
#include "settings/ui/CDlgKeywordUsed.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

namespace ob {

namespace {
using G = GlobalSettings;
constexpr int kModifyCrossFrame = 177;
// The first id is the message for an empty frame name. The other two name the texts shown when a
// name is empty and its history has no entry either.
constexpr unsigned kEnterFrameName = 3001;
constexpr unsigned kDefaultContentFrame = 162;
constexpr unsigned kDefaultNavigationFrame = 164;

// The four direction rows share one field, and the last number of each is the value its button
// stands for: Left to right is 2, for example. EnablingRule lists the buttons in the same order,
// so the two must be changed together.
const BindingRow kRows[] = {
    {ctl::kCrossFrameCreate, Collection::GlobalSettings, OB_BIND(G, "cross_frame", "created", cross_frame.created),
     kModifyCrossFrame, kBindNoMixed},
    {ctl::kCrossFrameTopToBottom, Collection::GlobalSettings,
     OB_BIND(G, "cross_frame", "direction", cross_frame.direction), kModifyCrossFrame, kBindNoMixed, 0},
    {ctl::kCrossFrameBottomToTop, Collection::GlobalSettings,
     OB_BIND(G, "cross_frame", "direction", cross_frame.direction), kModifyCrossFrame, kBindNoMixed, 1},
    {ctl::kCrossFrameLeftToRight, Collection::GlobalSettings,
     OB_BIND(G, "cross_frame", "direction", cross_frame.direction), kModifyCrossFrame, kBindNoMixed, 2},
    {ctl::kCrossFrameRightToLeft, Collection::GlobalSettings,
     OB_BIND(G, "cross_frame", "direction", cross_frame.direction), kModifyCrossFrame, kBindNoMixed, 3},
    {ctl::kCrossFrameX, Collection::GlobalSettings, OB_BIND(G, "cross_frame", "coor_x", cross_frame.coor_x),
     kModifyCrossFrame, kBindNoMixed},
    {ctl::kCrossFrameY, Collection::GlobalSettings, OB_BIND(G, "cross_frame", "coor_y", cross_frame.coor_y),
     kModifyCrossFrame, kBindNoMixed},
    {ctl::kCrossFrameShowInNavigation, Collection::GlobalSettings,
     OB_BIND(G, "cross_frame", "show_in_navigation", cross_frame.show_in_navigation), kModifyCrossFrame, kBindNoMixed},
    {ctl::kCrossFrameIframe, Collection::GlobalSettings, OB_BIND(G, "cross_frame", "iframe", cross_frame.iframe),
     kModifyCrossFrame, kBindNoMixed},
};

// Tells whether the top-level popup is vertical, which is display value 1. A missing context,
// menu, root node or popup counts as not vertical.
bool TopPopupVertical(const SettingsContext* ctx) {
  const MenuNode* root = ctx && ctx->Menu() ? ctx->Menu()->GetRootNode() : nullptr;
  return root && root->popup && root->popup->display.Get() == 1;
}

// Takes the front entry of the combo's history, or the given string table text when the history is
// empty.
std::string FirstEntryOr(const CHistoryComboBox2* combo, unsigned fallbackId) {
  const auto& entries = combo->history().entries();
  return entries.empty() ? LoadString(fallbackId) : entries.front();
}
}  // namespace

COBSettingsPageGlobalCrossFrame::COBSettingsPageGlobalCrossFrame(QWidget* parent)
    : COBSettingsPage(4177, tr("Global - Cross-Frame"), parent) {}

// The combos exist only once OnInitDialog has run, hence the null tests. As child widgets they are
// still alive here, since the QWidget destructor deletes them after this body.
COBSettingsPageGlobalCrossFrame::~COBSettingsPageGlobalCrossFrame() {
  if (content_) content_->SaveHistory();
  if (navigation_) navigation_->SaveHistory();
}

BindingTable COBSettingsPageGlobalCrossFrame::Table() { return kRows; }

void COBSettingsPageGlobalCrossFrame::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  auto* created = new CTriStateCheck(tr("&Create Cross-Frame menu"), this);
  created->setObjectName(ctl::kCrossFrameCreate);
  grid->addWidget(created, 0, 0, 1, 2);

  auto* direction = new QGroupBox(tr("&Select popup direction"), this);
  direction->setObjectName(ctl::kCrossFrameDirectionGroup);
  auto* dg = new QGridLayout(direction);
  const struct {
    const char* id;
    QString text;
  } radios[] = {{ctl::kCrossFrameTopToBottom, tr("&Top to bottom")},
                {ctl::kCrossFrameBottomToTop, tr("&Bottom to top")},
                {ctl::kCrossFrameLeftToRight, tr("&Left to right")},
                {ctl::kCrossFrameRightToLeft, tr("&Right to left")}};
  // Fills two rows of two: i = 2 lands in row 1, column 0. The vertical directions 0 and 1 thus
  // share the first row and the horizontal ones 2 and 3 the second, the same split that
  // EnablingRule uses.
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(radios[i].text, direction);
    radio->setObjectName(QString::fromLatin1(radios[i].id));
    dg->addWidget(radio, i / 2, i % 2);
  }
  grid->addWidget(direction, 1, 0);

  auto* coordinate = new QGroupBox(tr("&Adjust coordinate"), this);
  coordinate->setObjectName(ctl::kCrossFrameCoordinateGroup);
  auto* cg = new QGridLayout(coordinate);
  CNumberEdit* x = MakeNumberEdit(coordinate, ctl::kCrossFrameX, -2000, 2000, 0);
  CNumberEdit* y = MakeNumberEdit(coordinate, ctl::kCrossFrameY, -2000, 2000, 0);
  cg->addWidget(MakeLabel(coordinate, tr("x:"), x), 0, 0);
  cg->addWidget(x, 0, 1);
  cg->addWidget(MakeLabel(coordinate, tr("y:"), y), 1, 0);
  cg->addWidget(y, 1, 1);
  grid->addWidget(coordinate, 1, 1);

  auto* iframe = new CTriStateCheck(tr("&Popup menu is shown in Iframe"), this);
  iframe->setObjectName(ctl::kCrossFrameIframe);
  grid->addWidget(iframe, 2, 0, 1, 2);
  navigation_ = new CHistoryComboBox2(this);
  navigation_->setObjectName(ctl::kCrossFrameNavigation);
  content_ = new CHistoryComboBox2(this);
  content_->setObjectName(ctl::kCrossFrameContent);
  // Each combo gets a history section of its own before loading, so the names of the two frames do
  // not mix.
  navigation_->SetHistorySection("Cross-Frame Wizard\\Navigate Frame Name", 16);
  content_->SetHistorySection("Cross-Frame Wizard\\Frame Name", 16);
  navigation_->LoadHistory();
  content_->LoadHistory();
  auto* frames = new QGridLayout;
  auto* navLabel = MakeLabel(this, tr("Name of &frame to show top-level menu:"), navigation_);
  navLabel->setObjectName(ctl::kCrossFrameNavigationLabel);
  auto* contentLabel = MakeLabel(this, tr("&Name of frame to show popup menu:"), content_);
  contentLabel->setObjectName(ctl::kCrossFrameContentLabel);
  frames->addWidget(navLabel, 0, 0);
  frames->addWidget(navigation_, 0, 1);
  frames->addWidget(contentLabel, 1, 0);
  frames->addWidget(content_, 1, 1);
  frames->setColumnStretch(1, 1);
  grid->addLayout(frames, 0, 2, 3, 1);
  auto* invalid = new CTriStateCheck(
      tr("&If the content frame is invalid, display popup menu in the navigation frame instead."), this);
  invalid->setObjectName(ctl::kCrossFrameShowInNavigation);
  grid->addWidget(invalid, 3, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);

  // A frame name is checked when the user commits it (Enter, leaving the box, a pick), never on
  // each keystroke: a name on its way ("in" of "index") is no name yet.
  // Enter in the box may also pick the history entry of that text: one check serves both.
  for (CHistoryComboBox2* combo : {content_, navigation_}) {
    // By default an editable combo box adds the typed text to its list on Enter, which would also
    // list names that the check refuses.
    combo->setInsertPolicy(QComboBox::NoInsert);
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo](int) { RequestCommit(combo); });
    if (combo->lineEdit()) {
      connect(combo, &CAutoCompletionComboBox::enterPressed, this, [this, combo] { RequestCommit(combo); });
      // The filter sits on the combo and not on its line edit, because an editable combo box is
      // the focus proxy of its line edit and receives the FocusOut itself.
      combo->installEventFilter(this);
    }
  }
  // The rows refer to controls by object name, so the bindings are set once all the widgets exist.
  SetBindings(kRows);
}

// Watches for the focus leaving a frame combo. It never swallows the event: every path ends in the
// base class.
bool COBSettingsPageGlobalCrossFrame::eventFilter(QObject* watched, QEvent* event) {
  for (CHistoryComboBox2* combo : {content_, navigation_}) {
    if (watched != combo || event->type() != QEvent::FocusOut) continue;
    // Its own drop-down list is still the box.
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
    // Whatever was typed, accepted or refused, the box left shows the name the menu keeps.
    if (LeftAfterTyping(combo, watched, event)) CommitFrameName(combo);
    // A reserved name is still in the box after CommitFrameName refused it, and this puts the
    // stored name back. Without settings there is no name to show and the text stays.
    if (context() && context()->Settings()) ShowStoredName(combo);
    break;
  }
  return COBSettingsPage::eventFilter(watched, event);
}

// Puts the check off until the current event is over. Slot 0 of commitPending_ belongs to the
// content combo and slot 1 to the navigation combo.
void COBSettingsPageGlobalCrossFrame::RequestCommit(CHistoryComboBox2* combo) {
  const int i = combo == content_ ? 0 : 1;
  // Enter can raise both enterPressed and activated. The second request finds the flag set and is
  // dropped, so a refused name is reported once.
  if (commitPending_[i]) return;
  commitPending_[i] = true;
  // Passing the page as context object cancels the call if the page is destroyed first.
  QTimer::singleShot(0, this, [this, combo, i] {
    // The flag falls before the check because the check may open a dialog. A request made
    // meanwhile is then queued instead of lost.
    commitPending_[i] = false;
    CommitFrameName(combo);
  });
}

// Reads the name from the current settings. An empty result means either that no name is stored or
// that there are no settings.
std::string COBSettingsPageGlobalCrossFrame::StoredName(const CHistoryComboBox2* combo) const {
  SettingsContext* ctx = context();
  const GlobalSettings* g = ctx ? ctx->Settings() : nullptr;
  if (!g) return {};
  return combo == content_ ? g->cross_frame.content_frame : g->cross_frame.navigate_frame;
}

std::string COBSettingsPageGlobalCrossFrame::ShownName(const CHistoryComboBox2* combo) const {
  // An empty name shows the newest history entry or the usual name; the record is written when the
  // user commits a name (or switches the menu on), not by showing it.
  const std::string stored = StoredName(combo);
  // With nothing stored and "main" at the front of the history the box shows "main"; with no
  // history it shows the text from the string table.
  if (!stored.empty()) return stored;
  return FirstEntryOr(combo, combo == content_ ? kDefaultContentFrame : kDefaultNavigationFrame);
}

// Replaces the text with signals blocked, so that listeners of the combo do not take it for an
// edit.
void COBSettingsPageGlobalCrossFrame::ShowStoredName(CHistoryComboBox2* combo) {
  const QSignalBlocker block(combo);
  combo->setEditText(QString::fromStdString(ShownName(combo)));
}

// Stores the name in each global settings record of the selection, then notifies and announces
// once for all of them.
void COBSettingsPageGlobalCrossFrame::WriteFrameName(CHistoryComboBox2* combo, const std::string& name) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  std::vector<RecordRef> written;
  for (GlobalSettings* g : ctx->Globals(Collection::GlobalSettings)) {
    (combo == content_ ? g->cross_frame.content_frame : g->cross_frame.navigate_frame) = name;
    written.push_back({nullptr, g});
  }
  if (written.empty()) return;
  SettingsEdit::NotifyWritten(written, *ctx);
  Announce(kModifyCrossFrame);
}

// Returns false for an empty or reserved name. True means that the name was accepted, even if it
// equals the stored one and nothing had to be written.
bool COBSettingsPageGlobalCrossFrame::CommitFrameName(CHistoryComboBox2* combo) {
  if (!initialized() || !combo) return false;
  const FrameNameCheck check = CheckFrameName(combo->currentText().toStdString());
  if (check.result == FrameNameCheck::kEmpty) {
    // After the message the previous name returns fully selected, so the next keystroke replaces
    // it.
    MessageBoxResource(MB_OK, kEnterFrameName);
    ShowStoredName(combo);
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
    return false;
  }
  if (check.result == FrameNameCheck::kReserved) {
    // Unlike an empty name, a reserved one stays in the box with the cursor at its end, so the
    // user can go on editing it.
    CDlgKeywordUsed::Show()(check.keyword, this);
    const QSignalBlocker block(combo);
    combo->setEditText(QString::fromStdString(check.trimmed));
    if (combo->lineEdit()) combo->lineEdit()->end(false);
    return false;
  }
  // Confirming an unchanged name makes no change. Confirming a suggested name does, because the
  // stored one is still empty and differs from it.
  if (check.trimmed != StoredName(combo)) WriteFrameName(combo, check.trimmed);
  return true;
}

// Enables the controls from the stored record, not from the state of the widgets, so the record
// must be up to date before the call.
void COBSettingsPageGlobalCrossFrame::EnablingRule() {
  SettingsContext* ctx = context();
  GlobalSettings* g = ctx ? ctx->Settings() : nullptr;
  const bool on = g && g->cross_frame.created != 0;
  // The navigation combo is not in this list because it also depends on the iframe setting and is
  // handled further down.
  for (const char* id : {ctl::kCrossFrameX, ctl::kCrossFrameY, ctl::kCrossFrameShowInNavigation,
                         ctl::kCrossFrameContent, ctl::kCrossFrameIframe})
    if (QWidget* w = findChild<QWidget*>(id)) w->setEnabled(on);
  const char* ids[4] = {ctl::kCrossFrameTopToBottom, ctl::kCrossFrameBottomToTop, ctl::kCrossFrameLeftToRight,
                        ctl::kCrossFrameRightToLeft};
  if (on) {
    const bool vertical = TopPopupVertical(ctx);
    // The direction shown fits the top-level popup; the record keeps its value until the user picks.
    const int shown = ShownCrossFrameDirection(g->cross_frame.direction, vertical);
    for (int i = 0; i < 4; ++i) {
      auto* radio = findChild<QRadioButton*>(ids[i]);
      if (!radio) continue;
      // A vertical top-level popup opens its popups sideways, so only buttons 2 and 3 can be used;
      // otherwise only 0 and 1.
      radio->setEnabled(vertical ? i >= 2 : i < 2);
      // Checking a button here is display only. The blocker keeps its signals from being taken for
      // a pick by the user.
      const QSignalBlocker block(radio);
      if (i == shown) radio->setChecked(true);
    }
    navigation_->setEnabled(g->cross_frame.iframe == 0);
  } else {
    for (const char* id : ids)
      if (QWidget* w = findChild<QWidget*>(id)) w->setEnabled(false);
    navigation_->setEnabled(false);
  }
}

// The order matters: RefreshRows shows the stored direction, and EnablingRule at the end may
// replace it with one that fits the popup.
void COBSettingsPageGlobalCrossFrame::RefreshFromSelection() {
  SettingsContext* ctx = context();
  GlobalSettings* g = ctx ? ctx->Settings() : nullptr;
  if (!g) return;
  RefreshRows();
  // Works on the text still in the box, so it comes before ShowStoredName overwrites that text.
  content_->AddCurrentText(false);
  navigation_->AddCurrentText(false);
  ShowStoredName(content_);
  ShowStoredName(navigation_);
  EnablingRule();
}

// Runs after a bound control has been written and updates the fields and controls that depend on
// it.
void COBSettingsPageGlobalCrossFrame::AfterWrite(const BindingRow& row) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  // As a string_view the id is compared by its characters, not by its address.
  const std::string_view id = row.control;
  if (id == ctl::kCrossFrameCreate) {
    // Switching the menu on takes the content frame name the page shows.
    for (GlobalSettings* g : ctx->Globals(Collection::GlobalSettings))
      if (g->cross_frame.created && g->cross_frame.content_frame.empty())
        g->cross_frame.content_frame = content_->currentText().trimmed().toStdString();
    EnablingRule();
  } else if (id == ctl::kCrossFrameIframe) {
    // Switching the iframe on empties the navigation frame name. Switching it off takes the text
    // that the combo shows at that moment.
    for (GlobalSettings* g : ctx->Globals(Collection::GlobalSettings))
      g->cross_frame.navigate_frame = g->cross_frame.iframe ? std::string() : navigation_->currentText().toStdString();
    navigation_->setEnabled(ctx->Settings() && ctx->Settings()->cross_frame.iframe == 0);
  }
}

// Creates the page when first needed, and again if it has been deleted since, which the QPointer
// shows by turning null.
COBSettingsPageGlobalCrossFrame* GetSettingsPageGlobalCrossFrame() {
  static QPointer<COBSettingsPageGlobalCrossFrame> page;
  if (!page) page = new COBSettingsPageGlobalCrossFrame;
  return page;
}

}  // namespace ob
