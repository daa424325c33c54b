/*
 * Ties the controls of a settings page to stored fields through a table of binding rows, matched
 * to controls by object name. Create builds the controls once and connects them;
 * RefreshFromSelection then carries stored values into them, and a user's change goes back through
 * UserChanged, ValueOf and WriteRow. The counter refreshing_ keeps values shown by the code from
 * being written back, and editing_ keeps the control in use from being overwritten. Create has to
 * run first, since UserChanged ignores changes until initialized_ is set.
 */
#include "settings/ui/COBSettingsPage.h"

#include "app/ui/SharedPageFunctions.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/WindowHelp.h"
#include "model/MenuNode.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/PHookDlg.h"
#include "model/ColorValue.h"
#include "model/ValueText.h"
#include "pgt/ImageSize.h"
#include "platform/StringTable.h"
#include "settings/BorderColors.h"
#include "settings/LibraryDialogs.h"
#include "settings/ui/PageControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cstring>
#include <set>

namespace ob {

namespace {

void ShowRadio(QRadioButton* radio, bool checked) {
  if (radio->isChecked() == checked) return;
  if (checked) {
    radio->setChecked(true);
    return;
  }
  // An exclusive radio cannot be cleared by itself: a mixed group shows no button.
  const bool exclusive = radio->autoExclusive();
  // While autoExclusive is on, Qt refuses to uncheck the group's checked button, so it is switched
  // off for this one call.
  radio->setAutoExclusive(false);
  radio->setChecked(false);
  radio->setAutoExclusive(exclusive);
}

// The four side colours of a border colour text into the button (button sides: 0 top, 1 bottom,
// 2 left, 3 right; text sides: 0 left, 1 top, 2 right, 3 bottom).
void ShowBorderSides(CFourFocusButton* button, const std::string& text) {
  BorderColorValue value(text);
  // Indexed by button side: button side 0 (top) reads text side 1, and button side 2 (left) reads
  // text side 0.
  const int fromText[4] = {1, 3, 0, 2};
  for (int side = 0; side < 4; ++side) {
    const ColorRef color = value.GetSideColor(fromText[side]);
    // A side that gives -1 leaves the button's present colour for that side alone.
    if (color != -1) button->SetSideColor(side, color);
  }
}

}  // namespace

// Whole-number division drops the fraction: the 365 x 97 units used by the constructor become 547
// x 157 pixels.
QSize DialogUnitsToPixels(int width, int height) { return {width * 3 / 2, height * 13 / 8}; }

namespace {
// Holds the pages that exist now: the constructor adds a page and the destructor takes it out.
std::set<COBSettingsPage*>& LivePages() {
  static std::set<COBSettingsPage*> pages;
  return pages;
}
}  // namespace

void DeleteSettingsPages() {
  // The loop runs over a copy, because each delete erases the page from the live set and would
  // invalidate the iterator.
  const std::set<COBSettingsPage*> pages = LivePages();
  for (COBSettingsPage* page : pages) delete page;
}

void DeleteSettingsPage(int dialogId) {
  const std::set<COBSettingsPage*> pages = LivePages();
  // There is no stop at the first match, so several pages with the same dialog id are all deleted.
  for (COBSettingsPage* page : pages)
    if (page->dialogId() == dialogId) delete page;
}

COBSettingsPage::COBSettingsPage(int dialogId, const QString& caption, QWidget* parent)
    : QWidget(parent), dialogId_(dialogId), caption_(caption) {
  setWindowTitle(caption);
  setObjectName(QStringLiteral("settingsPage%1").arg(dialogId));
  SetWindowHelpId(this, dialogId);
  initialSize_ = DialogUnitsToPixels(365, 97);
  LivePages().insert(this);
  // From the first page on, dialogs keep their standard push buttons.
  PHookDlg::Instance()->DisablePushButtonSkin();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    // The control that last had the focus inside the page, given back when the page is enabled again.
    if (now && isAncestorOf(now)) rememberedFocus_ = now;
    // A text box left shows what its field now holds (a size typed past its unit's largest shows
    // the largest that was stored). Number boxes check and show their own value on leaving.
    if (old && old != now && isAncestorOf(old) && qobject_cast<QLineEdit*>(old) && !qobject_cast<CSmartEdit*>(old))
      if (const BindingRow* row = RowOf(old); row && initialized_ && !refreshing()) ShowRow(*row);
  });
}

COBSettingsPage::~COBSettingsPage() {
  LivePages().erase(this);
  // QWidget's own teardown takes the focus from a control that still holds it, and a number box
  // commits what it holds on losing the focus; by then this page is half destroyed, so it stops
  // listening to its controls (and to the application's focus changes) first.
  disconnect(qApp, nullptr, this, nullptr);
  // The search is recursive, so controls nested in group boxes or other containers are
  // disconnected as well.
  for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

// A context set on the page itself wins over the shared one. Either may be missing, so callers
// check for null.
SettingsContext* COBSettingsPage::context() const { return context_ ? context_ : GetSettingsContext(); }

void COBSettingsPage::Create() {
  if (created_) return;
  created_ = true;
  // The controls have to exist before the loop below, which finds them by name; a row whose
  // control is not found stays unbound.
  OnInitDialog();
  PHookDlg::Instance()->Apply(this);
  for (const BindingRow& row : rows_) {
    if (QWidget* w = control(row.control)) Bind(row, w);
  }
  // The page asks for the room its controls need, at least the size of its dialog.
  if (layout()) initialSize_ = initialSize_.expandedTo(sizeHint());
  else resize(initialSize_);
  // Set last, so that changes made while the controls are being built and bound are not written.
  initialized_ = true;
}

QWidget* COBSettingsPage::control(const char* name) const {
  return name ? findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

// Gives the first row with the control's name. If two rows named the same control, a change would
// be written through the first one only.
const BindingRow* COBSettingsPage::RowOf(const QWidget* w) const {
  if (!w) return nullptr;
  const QString name = w->objectName();
  for (const BindingRow& row : rows_)
    if (name == QLatin1String(row.control)) return &row;
  return nullptr;
}

void COBSettingsPage::RefreshFromSelection() { RefreshRows(); }

void COBSettingsPage::RefreshRows() {
  // A counter rather than a flag, because ShowRow raises it again for itself and must not end the
  // outer refresh when it returns.
  ++refreshing_;
  for (const BindingRow& row : rows_) ShowRow(row);
  --refreshing_;
}

void COBSettingsPage::ShowRow(const BindingRow& row) {
  QWidget* w = control(row.control);
  SettingsContext* ctx = context();
  if (!w || !ctx || row.has(kBindNoText)) return;
  const ShownValue shown = SettingsEdit::Show(row, *ctx);
  // With no value to show, the control keeps what it had.
  if (!shown.any) return;
  ++refreshing_;
  const int number = ReadInt(shown.text);
  // The buddy is updated even while its edit is being typed in, so the colour follows the text;
  // the editing_ check below covers only the control itself.
  if (row.buddy) {
    QWidget* buddy = control(row.buddy);
    const QSignalBlocker blockBuddy(buddy);
    if (auto* colour = qobject_cast<CColorDropButton*>(buddy)) {
      colour->SetColor(shown.mixed ? -1 : ColorTextToRef(shown.text), 255);
    } else if (auto* sides = qobject_cast<CFourFocusButton*>(buddy)) {
      ShowBorderSides(sides, shown.text);
    }
  }
  // Rewriting the control in use would disturb the text cursor and half-typed input, for instance
  // when a write triggers a refresh of the whole page.
  if (w != editing_) {
    const QSignalBlocker block(w);
    const QString text = QString::fromStdString(SettingsEdit::DisplayText(row, shown));
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
      check->setCheckState(shown.mixed ? Qt::PartiallyChecked : (number != 0 ? Qt::Checked : Qt::Unchecked));
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
      ShowRadio(radio, !shown.mixed && number == row.value);
    } else if (auto* button = qobject_cast<CHoverButton*>(w)) {
      // A toggle is down for any value but 0; other buttons are down only when the field equals
      // the value their row stands for.
      button->SetCheck(!shown.mixed && (row.has(kBindToggle) ? number != 0 : number == row.value));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (combo->isEditable()) {
        if (auto* smart = qobject_cast<CSmartComboBox*>(combo)) smart->SetText(text);
        else SetTextUnlimited(combo, text);
      } else {
        // Index -1 shows no entry, which is how a mixed selection appears in a fixed list.
        combo->setCurrentIndex(shown.mixed ? -1 : number);
      }
    } else if (auto* number = qobject_cast<CNumberEdit*>(w)) {
      number->SetText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // Setting equal text again would still move the cursor to the end and clear the undo
      // history.
      if (edit->text() != text) edit->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
      if (plain->toPlainText() != text) plain->setPlainText(text);
    }
  }
  --refreshing_;
}

// The tests run from derived to base class: CSmartComboBox before QComboBox and CNumberEdit before
// QLineEdit, or the special types would get the general connection. Signals such as clicked,
// activated and textEdited come from the user alone, while the textChanged and editTextChanged
// handlers also fire for changes made by code and therefore check refreshing().
void COBSettingsPage::Bind(const BindingRow& row, QWidget* w) {
  if (auto* check = qobject_cast<QCheckBox*>(w)) {
    connect(check, &QCheckBox::clicked, this, [this, w] { UserChanged(w); });
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    connect(radio, &QRadioButton::clicked, this, [this, radio] {
      if (radio->isChecked()) UserChanged(radio);
    });
  } else if (auto* button = qobject_cast<CHoverButton*>(w)) {
    const bool toggle = row.has(kBindToggle), plain = row.has(kBindNoText);
    connect(button, &CHoverButton::clicked, this, [this, button, toggle, plain] {
      // A toggle flips its own mark before UserChanged runs, because ValueOf reads the new state
      // from it.
      if (toggle) button->SetCheck(!button->checkedFlag());
      else if (!plain && button->checkedFlag()) return;  // the current value: nothing to change
      UserChanged(button);
    });
  } else if (auto* smart = qobject_cast<CSmartComboBox*>(w)) {
    connect(smart, &CSmartComboBox::editChange, this, [this, w] { UserChanged(w); });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->isEditable())
      connect(combo, &QComboBox::editTextChanged, this, [this, w] {
        if (!refreshing()) UserChanged(w);
      });
    else
      connect(combo, &QComboBox::activated, this, [this, w] { UserChanged(w); });
  } else if (auto* number = qobject_cast<CNumberEdit*>(w)) {
    // Typing, the spin arrows and the popup slider all change the text; the refresh blocks it.
    connect(number, &QLineEdit::textChanged, this, [this, w] {
      if (!refreshing()) UserChanged(w);
    });
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    connect(edit, &QLineEdit::textEdited, this, [this, w] { UserChanged(w); });
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    connect(plain, &QPlainTextEdit::textChanged, this, [this, w] {
      if (!refreshing()) UserChanged(w);
    });
  }
  if (row.buddy) {
    if (auto* colour = qobject_cast<CColorDropButton*>(control(row.buddy))) {
      // A picked colour goes into the edit beside the button, whose handler writes it.
      connect(colour, &CColorDropButton::colorChanged, this, [this, colour, w] {
        // A colour of -1 is no single colour, so it is not passed on to the edit.
        if (colour->color() != -1) PutUserText(w, QString::fromStdString(ColorRefToHex(colour->color())));
      });
    }
  }
}

// Turns the control's state into the text to store. A radio or value button gives its row's value
// whether or not it is checked, so it must be asked only after the user has chosen it. A partly
// checked box counts as "0", and an unknown control type gives an empty text.
std::string COBSettingsPage::ValueOf(const BindingRow& row, QWidget* w) const {
  if (auto* check = qobject_cast<QCheckBox*>(w)) return check->checkState() == Qt::Checked ? "1" : "0";
  if (qobject_cast<QRadioButton*>(w)) return FormatInt(row.value);
  if (auto* button = qobject_cast<CHoverButton*>(w)) {
    if (row.has(kBindToggle)) return button->checkedFlag() ? "1" : "0";
    return FormatInt(row.value);
  }
  if (auto* combo = qobject_cast<QComboBox*>(w))
    return combo->isEditable() ? combo->currentText().toStdString() : FormatInt(combo->currentIndex());
  if (auto* number = qobject_cast<CNumberEdit*>(w)) return FormatInt(NumberEditValue(number));
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText().toStdString();
  return {};
}

void COBSettingsPage::UserChanged(QWidget* w) {
  const BindingRow* row = RowOf(w);
  // Three cases end here: a control without a row, a page still being built, and a value being
  // shown by the code.
  if (!row || !initialized_ || refreshing()) return;
  std::string value = ValueOf(*row, w);
  if (row->buddy) {
    QWidget* buddy = control(row->buddy);
    // Without the block, the buddy's new colour could come back through colorChanged and be put
    // into the edit a second time.
    const QSignalBlocker block(buddy);
    if (auto* colour = qobject_cast<CColorDropButton*>(buddy)) {
      colour->SetColor(ColorTextToRef(value), 255);
    } else if (auto* sides = qobject_cast<CFourFocusButton*>(buddy)) {
      // A border colour text shows on the button only when every side can be read.
      BorderColorValue typed(value);
      bool readable = true;
      for (int side = 0; side < 4; ++side) readable = readable && typed.GetSideColor(side) != -1;
      if (readable) ShowBorderSides(sides, value);
    }
  }
  // The earlier control is restored instead of cleared, because a write can lead to another
  // UserChanged for a different control. The guarded pointer becomes null if that control is
  // deleted meanwhile.
  QPointer<QWidget> previous = editing_;
  editing_ = w;
  // BeforeWrite can stop the write by returning false; the control then still shows what the user
  // entered.
  if (BeforeWrite(*row, value)) WriteRow(*row, value);
  editing_ = previous;
  // Buttons that stand for one value each show which one is now current.
  if (qobject_cast<CHoverButton*>(w) && !row->has(kBindToggle) && !row->has(kBindNoText)) {
    // This runs after editing_ is restored, so the clicked button is redrawn too and gets its own
    // mark. With three buttons for values 0, 1 and 2 of one field, a click on 2 marks the third
    // and releases the others.
    ++refreshing_;
    for (const BindingRow& other : rows_)
      if (!std::strcmp(other.field.element, row->field.element) && !std::strcmp(other.field.name, row->field.name))
        ShowRow(other);
    --refreshing_;
  }
}

void COBSettingsPage::WriteRow(const BindingRow& row, const std::string& value) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  // The order matters to overrides: AfterWrite and the refresh run even when nothing was written,
  // and the announcement comes last, once the page shows the new state, and only for a count above
  // 0.
  const int written = SettingsEdit::Write(row, value, *ctx);
  AfterWrite(row);
  if (row.has(kBindRefreshAfter)) RefreshFromSelection();
  if (written > 0) Announce(row.label);
}

void COBSettingsPage::Announce(int labelId) {
  if (SettingsContext* ctx = context()) ctx->Announce(labelId);
}

void COBSettingsPage::AnnounceCommand(int labelId) {
  if (SettingsContext* ctx = context()) ctx->AnnounceCommand(labelId);
}

bool COBSettingsPage::IsTabMenu() const {
  SettingsContext* ctx = context();
  return ctx && ctx->IsTabMenu();
}

void COBSettingsPage::EnableUnlessTabMenu(QWidget* w) {
  if (w) w->setEnabled(!IsTabMenu());
}

// Picks the two column captions by menu kind: strings 293 and 429 for a tab menu, 294 and 295
// otherwise. Group boxes and labels are handled; a null pointer or another widget type is passed
// over.
void COBSettingsPage::SetStateCaptions(QWidget* outColumn, QWidget* overColumn) {
  const bool tab = IsTabMenu();
  const QString out = QString::fromStdString(LoadString(tab ? 293 : 294));
  const QString over = QString::fromStdString(LoadString(tab ? 429 : 295));
  for (auto [w, text] : {std::pair{outColumn, out}, std::pair{overColumn, over}}) {
    if (auto* group = qobject_cast<QGroupBox*>(w)) group->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
  }
}

// Makes a text set by code count as typed by the user. Signals are blocked while the text changes,
// so the one explicit UserChanged call does the writing and the value is not stored twice.
void COBSettingsPage::PutUserText(QWidget* w, const QString& text) {
  {
    const QSignalBlocker block(w);
    if (auto* number = qobject_cast<CNumberEdit*>(w)) number->SetText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) SetTextUnlimited(combo, text);
  }
  UserChanged(w);
}

std::function<std::string(const std::string&)>& COBSettingsPage::ImageFileDialog() {
  static std::function<std::string(const std::string&)> dialog;
  return dialog;
}

std::string COBSettingsPage::AskImageFile(const QLineEdit* pathEdit) {
  const std::string current = pathEdit->text().toStdString();
  // The replaceable dialog is empty until someone assigns it, and then it takes the place of the
  // standard file chooser.
  return ImageFileDialog() ? ImageFileDialog()(current) : ChooseImageFile(this, current);
}

bool COBSettingsPage::BrowseImageFile(QWidget* pathEdit, QWidget* widthControl, QWidget* heightControl) {
  auto* edit = qobject_cast<QLineEdit*>(pathEdit);
  if (!edit) return false;
  const std::string chosen = AskImageFile(edit);
  // An empty path means nothing was chosen, so neither the path nor the size changes.
  if (chosen.empty()) return false;
  {
    const QSignalBlocker block(edit);
    edit->setText(QString::fromStdString(chosen));
  }
  UserChanged(edit);
  int width = 0, height = 0;
  // The path is already written here. If the size cannot be read, the size fields stay as they
  // were and the call still returns true.
  if (widthControl && GetImageSize(chosen, width, height)) {
    PutUserText(widthControl, QString::number(width));
    if (heightControl) PutUserText(heightControl, QString::number(height));
  }
  return true;
}

// Copies the chosen groups of item settings for the given state on each node of the collection.
// Only nodes that report a change are passed on; if there are none, no notice, refresh or
// announcement follows.
void COBSettingsPage::ApplyItemState(Collection collection, int state, unsigned groups) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  std::vector<RecordRef> changed;
  for (MenuNode* node : ctx->Nodes(collection))
    if (node->CopyItemState(state, groups)) changed.push_back({node, nullptr});
  if (changed.empty()) return;
  SettingsEdit::NotifyWritten(changed, *ctx);
  RefreshFromSelection();
  AnnounceCommand(state ? 60091 : 60090);
}

void COBSettingsPage::AddToolTip(unsigned stringId, QWidget* w) {
  if (!w) return;
  QString text;
  // Id 0 means the widget's own words: a button's text, or the window title for other widgets.
  if (stringId != 0) text = QString::fromStdString(LoadString(stringId));
  else if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
  else text = w->windowTitle();
  // Captions keep their mnemonic marks; a tooltip shows the plain words.
  text.remove(QLatin1Char('&'));
  if (text.isEmpty()) return;
  // The text is also kept here, because FindToolTip answers from this map and not from the widget.
  toolTips_[w] = text;
  w->setToolTip(text);
}

bool COBSettingsPage::FindToolTip(const QWidget* w, QString& text) const {
  const auto it = toolTips_.find(w);
  if (it == toolTips_.end()) return false;
  text = *it;
  return true;
}

// Returns 1 when a picture was taken, and 0 when there is no dialog, the user cancels or the path
// is empty. The height is filled in only if a width control is given as well.
int COBSettingsPage::ChooseFromImageLibrary(QWidget* widthControl, QWidget* pathEdit, int section,
                                            QWidget* heightControl) {
  LibraryDialogs* dialogs = GetLibraryDialogs();
  std::string path;
  if (!dialogs || !dialogs->ChooseImage(section, window(), path) || path.empty()) return 0;
  PutUserText(pathEdit, QString::fromStdString(path));
  int width = 0, height = 0;
  if (widthControl && GetImageSize(path, width, height)) {
    PutUserText(widthControl, QString::number(width));
    if (heightControl) PutUserText(heightControl, QString::number(height));
  }
  return 1;
}

void COBSettingsPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::EnabledChange) return;
  if (!isEnabled()) {
    QWidget* focus = QApplication::focusWidget();
    // Clearing the focus reports no new widget, so rememberedFocus_ still names this control when
    // the page is enabled again.
    if (focus && isAncestorOf(focus)) focus->clearFocus();
    return;
  }
  // Only a page whose window has no focus of its own takes it (a window not yet active has no
  // application focus, but knows the widget that gets it).
  if (!isVisible() || QApplication::focusWidget() || (window() && window()->focusWidget())) return;
  QWidget* target = rememberedFocus_;
  // The remembered control may have been hidden or disabled since. The first enabled, visible
  // child that accepts Tab then takes its place, and with none of those the page itself gets the
  // focus.
  if (!target || !target->isEnabled() || !target->isVisible()) {
    target = nullptr;
    for (QWidget* child : findChildren<QWidget*>()) {
      if (child->isEnabled() && child->isVisible() && (child->focusPolicy() & Qt::TabFocus)) {
        target = child;
        break;
      }
    }
  }
  (target ? target : this)->setFocus(Qt::OtherFocusReason);
}

}  // namespace ob
