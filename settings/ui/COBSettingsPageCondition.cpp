/*
 * Two kinds of settings page live here: one edits the code placed around the selected nodes and
 * their run-time visibility, the other switches nodes off. Both ask the context for the nodes of
 * their collection at each action, hand them to a rule function, report the touched records
 * through NotifyWritten and then announce the change. Filling the widgets must not look like user
 * input, so the condition page raises updating_ while it refreshes. The derived classes only fix
 * the dialog number, the texts and the collection.
 */
#include "settings/ui/COBSettingsPageCondition.h"

#include "controls/NotifierChannels.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/PlainLabel.h"
#include "model/MenuNode.h"
#include "model/ValueText.h"
#include "platform/StringTable.h"
#include "resources/ControlIds.h"
#include "settings/ConditionRules.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace ob {

namespace {
constexpr int kChangeCondition = 60092;
constexpr int kChangeDisable = 275;
// String table ids of the hints shown in an empty box when the selected nodes hold different code.
constexpr unsigned kMixedPrefix = 131;
constexpr unsigned kMixedSuffix = 130;

// Wraps the nodes for NotifyWritten. The second pointer of a RecordRef carries a global settings
// record, which these pages do not touch, so it stays null.
std::vector<RecordRef> Refs(const std::vector<MenuNode*>& nodes) {
  std::vector<RecordRef> refs;
  for (MenuNode* n : nodes) refs.push_back({n, nullptr});
  return refs;
}
}  // namespace

COBSettingsPageCondition::COBSettingsPageCondition(int dialogId, const QString& caption, Collection collection,
                                                   QWidget* parent)
    : COBSettingsPage(dialogId, caption, parent), collection_(collection) {}

// Gives an empty list when there is no context, so a caller that only reads the nodes needs just
// the test for empty.
std::vector<MenuNode*> COBSettingsPageCondition::Nodes() const {
  SettingsContext* ctx = context();
  return ctx ? ctx->Nodes(collection_) : std::vector<MenuNode*>{};
}

// Builds a grid of four columns. Each code box spans two of them, and columns 1 and 3 stretch
// alike, so the boxes share the width while row 2 takes the spare height.
void COBSettingsPageCondition::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  auto* intro = new PlainLabel(tr("Enter condition code (Server-Side Script or JavaScript) to create menu dynamically. "
                              "This feature is designed for advanced users only."),
                           this);
  intro->setObjectName(ctl::kConditionIntro);
  intro->setWordWrap(true);
  auto* clear = new CImageButton(this);
  clear->setObjectName(ctl::kConditionClear);
  clear->setText(tr("&Clear Condition"));
  clear->SetBitmap(4, PageBitmap(349));
  AddToolTip(0, clear);
  prefix_ = new QPlainTextEdit(this);
  prefix_->setObjectName(ctl::kConditionPrefix);
  suffix_ = new QPlainTextEdit(this);
  suffix_->setObjectName(ctl::kConditionSuffix);
  invisible_ = new CTriStateCheck(tr("This item may be &invisible at run-time"), this);
  invisible_->setObjectName(ctl::kConditionInvisible);
  grid->addWidget(intro, 0, 0, 1, 3);
  grid->addWidget(clear, 0, 3, Qt::AlignRight | Qt::AlignTop);
  auto* prefixLabel = new PlainLabel(tr("&Prefix:"), this);
  prefixLabel->setObjectName(ctl::kConditionPrefixLabel);
  prefixLabel->setBuddy(prefix_);
  auto* suffixLabel = new PlainLabel(tr("&Suffix:"), this);
  suffixLabel->setObjectName(ctl::kConditionSuffixLabel);
  suffixLabel->setBuddy(suffix_);
  grid->addWidget(prefixLabel, 1, 0, 1, 2);
  grid->addWidget(suffixLabel, 1, 2, 1, 2);
  grid->addWidget(prefix_, 2, 0, 1, 2);
  grid->addWidget(suffix_, 2, 2, 1, 2);
  grid->addWidget(invisible_, 3, 0, 1, 4);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // textChanged also fires when the program calls setPlainText, which is why Typed has to look at
  // updating_ first.
  connect(prefix_, &QPlainTextEdit::textChanged, this, [this] { Typed(true); });
  connect(suffix_, &QPlainTextEdit::textChanged, this, [this] { Typed(false); });
  // clicked does not come from setCheckState, so InvisibleClicked needs no such guard.
  connect(invisible_, &QCheckBox::clicked, this, [this] { InvisibleClicked(); });
  connect(clear, &CImageButton::clicked, this, [this] { ClearCondition(); });
}

// Shows the combined state of the selected nodes. With nothing selected the widgets keep what they
// showed before.
void COBSettingsPageCondition::RefreshFromSelection() {
  const std::vector<MenuNode*> nodes = Nodes();
  if (nodes.empty()) return;
  const ConditionView view = ReadConditions(nodes);
  // Without this flag the setPlainText calls below would reach Typed and write the shown text back
  // into the nodes.
  updating_ = true;
  // The differing texts are shown as a hint, never as content a keystroke would write.
  auto show = [this](QPlainTextEdit* edit, const std::string& text, bool mixed, unsigned hint) {
    edit->setPlaceholderText(mixed ? QString::fromStdString(LoadString(hint)) : QString());
    // The box separates lines with a bare LF while Typed stores CR LF, so the stored text is
    // converted before it is compared or shown.
    const QString value = QString::fromStdString(WithLineEnds(text, "\n"));
    // Equal text is left alone because setPlainText would move the cursor to the start and drop
    // the undo history.
    if (edit->toPlainText() != value) edit->setPlainText(value);
  };
  show(prefix_, view.prefix, view.mixedPrefix, kMixedPrefix);
  show(suffix_, view.suffix, view.mixedSuffix, kMixedSuffix);
  // The value 2 means that the nodes differ and gives the partial mark; 1 gives a check and 0 an
  // empty box.
  invisible_->setCheckState(view.invisible == 2 ? Qt::PartiallyChecked
                                                : view.invisible ? Qt::Checked : Qt::Unchecked);
  updating_ = false;
}

// Runs on each edit of a code box and puts the whole text of that box, not just the keystroke,
// into all selected nodes.
void COBSettingsPageCondition::Typed(bool prefix) {
  if (updating_ || !initialized()) return;
  SettingsContext* ctx = context();
  const std::vector<MenuNode*> nodes = Nodes();
  if (!ctx || nodes.empty()) return;
  // Condition code goes into pages whose lines end in CR LF, as the box's lines did where the menu
  // format was made.
  const std::string text = WithLineEnds((prefix ? prefix_ : suffix_)->toPlainText().toStdString(), "\r\n");
  // A partial mark counts as not checked. The state is read before the call below, since the
  // result of that call may lead to the box being checked here.
  const bool checked = invisible_->checkState() == Qt::Checked;
  // The rule function stores the text and reports in autoInvisible whether the invisible box has
  // to follow. The mixed hint goes afterwards, because the box now holds one text for all the
  // nodes.
  const ConditionTyping t = TypeConditionCode(nodes, prefix, text, checked);
  (prefix ? prefix_ : suffix_)->setPlaceholderText(QString());
  if (t.autoInvisible) {
    // The first condition: the box is checked as its own change, then the code follows.
    const QSignalBlocker block(invisible_);
    invisible_->setCheckState(Qt::Checked);
  }
  SettingsEdit::NotifyWritten(Refs(nodes), *ctx);
  // An edit that also checks the box is announced twice, once for the box and once for the code.
  // An ordinary keystroke is announced once.
  if (t.autoInvisible) Announce(kChangeCondition);
  Announce(kChangeCondition);
}

// Applies the box to all selected nodes. Only a full check counts as on, so any other state writes
// off.
void COBSettingsPageCondition::InvisibleClicked() {
  SettingsContext* ctx = context();
  const std::vector<MenuNode*> nodes = Nodes();
  if (!ctx || nodes.empty()) return;
  SetConditionInvisible(nodes, invisible_->checkState() == Qt::Checked);
  SettingsEdit::NotifyWritten(Refs(nodes), *ctx);
  Announce(kChangeCondition);
}

// Empties the conditions of the selected nodes. Only the nodes that ClearConditions returns as
// changed are reported.
void COBSettingsPageCondition::ClearCondition() {
  SettingsContext* ctx = context();
  if (!ctx) return;
  const std::vector<MenuNode*> changed = ClearConditions(Nodes());
  if (changed.empty()) return;  // nothing to clear: no step
  SettingsEdit::NotifyWritten(Refs(changed), *ctx);
  // The boxes still show the old code at this point. The refresh runs under updating_, so emptying
  // them does not come back as typing.
  RefreshFromSelection();
  AnnounceCommand(kChangeCondition);
}

COBSettingsPageMenuItemCondition::COBSettingsPageMenuItemCondition(QWidget* parent)
    : COBSettingsPageCondition(4170, tr("Menu Item - Condition"), Collection::Items, parent) {}

COBSettingsPageSeparatorCondition::COBSettingsPageSeparatorCondition(QWidget* parent)
    : COBSettingsPageCondition(4171, tr("Separator - Condition"), Collection::Separators, parent) {}

// The two texts are kept as members because the widgets that show them are built later, in
// OnInitDialog.
COBSettingsPageAdvancedDisable::COBSettingsPageAdvancedDisable(int dialogId, const QString& caption,
                                                               const QString& text, const QString& check,
                                                               Collection collection, QWidget* parent)
    : COBSettingsPage(dialogId, caption, parent), collection_(collection), text_(text), check_(check) {}

void COBSettingsPageAdvancedDisable::OnInitDialog() {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(tr("Disable"), this);
  group->setObjectName(ctl::kAdvancedGroup);
  auto* g = new QVBoxLayout(group);
  auto* text = new PlainLabel(text_, group);
  text->setObjectName(ctl::kAdvancedText);
  text->setWordWrap(true);
  box_ = new CTriStateCheck(check_, group);
  box_->setObjectName(ctl::kAdvancedDisable);
  g->addWidget(text);
  g->addWidget(box_);
  layout->addWidget(group);
  layout->addStretch(1);
  connect(box_, &QCheckBox::clicked, this, [this] { Clicked(); });
}

// Shows whether the selected nodes are disabled; without a context or nodes the box stays as it
// is.
void COBSettingsPageAdvancedDisable::RefreshFromSelection() {
  SettingsContext* ctx = context();
  if (!ctx) return;
  const std::vector<MenuNode*> nodes = ctx->Nodes(collection_);
  if (nodes.empty()) return;
  // The value 2 stands for a selection in which some nodes are disabled and others are not. It
  // gives the partial mark.
  const int state = DisabledState(nodes);
  const QSignalBlocker block(box_);
  box_->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
}

// Sets all selected nodes to the state of the box, then reports only those whose state really
// changed.
void COBSettingsPageAdvancedDisable::Clicked() {
  SettingsContext* ctx = context();
  if (!ctx) return;
  const std::vector<MenuNode*> nodes = ctx->Nodes(collection_);
  if (nodes.empty()) return;
  const std::vector<MenuNode*> changed = SetNodesDisabled(nodes, box_->checkState() == Qt::Checked);
  // The refresh comes before the test for changes, so the box shows the true state of the nodes
  // even when nothing was changed.
  RefreshFromSelection();
  if (changed.empty()) return;
  SettingsEdit::NotifyWritten(Refs(changed), *ctx);
  Announce(kChangeDisable);
  // The task panel rebuilds its groups: a disabled item owns no popup there.
  GetSelectionChangedSubject()->Notify(kChangeRebuild);
}

COBSettingsPageMenuItemAdvanced::COBSettingsPageMenuItemAdvanced(QWidget* parent)
    : COBSettingsPageAdvancedDisable(
          4196, tr("Menu Item - Advanced"),
          tr("Disabled menu items will not show up on the menu for the user, but is still available in the editor."),
          tr("&Disable menu item(s)"), Collection::Items, parent) {}

COBSettingsPageSeparatorAdvanced::COBSettingsPageSeparatorAdvanced(QWidget* parent)
    : COBSettingsPageAdvancedDisable(
          4197, tr("Separator - Advanced"),
          tr("Disabled separators will not show up on the menu for the user, but is still available in the editor."),
          tr("&Disable separator(s)"), Collection::Separators, parent) {}

// The page is made on the first call and shared afterwards. QPointer turns null when the page is
// deleted, for example by its parent, and the next call then makes a new one instead of returning
// a dangling pointer. The three functions below work the same way.
COBSettingsPageMenuItemCondition* GetSettingsPageMenuItemCondition() {
  static QPointer<COBSettingsPageMenuItemCondition> page;
  if (!page) page = new COBSettingsPageMenuItemCondition;
  return page;
}
COBSettingsPageSeparatorCondition* GetSettingsPageSeparatorCondition() {
  static QPointer<COBSettingsPageSeparatorCondition> page;
  if (!page) page = new COBSettingsPageSeparatorCondition;
  return page;
}
COBSettingsPageMenuItemAdvanced* GetSettingsPageMenuItemAdvanced() {
  static QPointer<COBSettingsPageMenuItemAdvanced> page;
  if (!page) page = new COBSettingsPageMenuItemAdvanced;
  return page;
}
COBSettingsPageSeparatorAdvanced* GetSettingsPageSeparatorAdvanced() {
  static QPointer<COBSettingsPageSeparatorAdvanced> page;
  if (!page) page = new COBSettingsPageSeparatorAdvanced;
  return page;
}

}  // namespace ob
