/*
 * Combo boxes that differ from the stock one in how they suggest, size and report their entries.
 * The completing box shows its own list view over the combo's model while the user types, and
 * filters the edit's keys so that Enter and Escape act on that list. The smart box keeps the last
 * text it reported in remembered_ and emits editChange() for user changes, not for text set
 * through SetText. The font box builds on it with separator and command rows, which are undone
 * after the pick, and refills every living font box when the font list is edited.
 */
#include "controls/ui/ComboBoxes.h"

#include "controls/FontListSource.h"
#include "controls/ui/InstalledFonts.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <set>

namespace ob {

// ---- CAutoCompletionComboBox ----

CAutoCompletionComboBox::CAutoCompletionComboBox(QWidget* parent) : QComboBox(parent) {
  // Must come first: lineEdit() is null until the box is editable, and the filter and connection
  // below need it.
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Qt's own completer would add to the typed text and compete with this list.
  setCompleter(nullptr);
  // The typing list never takes the focus, so the keys stay in the edit.
  list_ = new QListView;
  list_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  list_->setAttribute(Qt::WA_ShowWithoutActivating);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setModel(model());
  lineEdit()->installEventFilter(this);
  // textEdited fires only for the user's typing, so the setText calls in AutoComplete and TakeKey
  // do not start another search.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    if (count() > 0) AutoComplete();
  });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    CloseList();
    setCurrentIndex(index.row());
    // setCurrentIndex does not emit activated, so a pick from this separate list sends it by hand,
    // as a pick from the normal popup would.
    emit activated(index.row());
  });
  // Entries added or taken away while the list is open change its height, once the change is done
  // (a history refill empties the box before it fills it again).
  placeLater_ = new QTimer(this);
  placeLater_->setSingleShot(true);
  // A zero interval fires once control is back in the event loop, and further starts before that
  // merge into one placement.
  placeLater_->setInterval(0);
  connect(placeLater_, &QTimer::timeout, this, [this] {
    if (list_->isVisible()) PlaceList();
  });
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model(), signal, placeLater_, qOverload<>(&QTimer::start));
  connect(model(), &QAbstractItemModel::modelReset, placeLater_, qOverload<>(&QTimer::start));
}

// The list is a window without a parent, so no Qt parent deletes it.
CAutoCompletionComboBox::~CAutoCompletionComboBox() { delete list_; }

bool CAutoCompletionComboBox::listDropped() const { return list_->isVisible(); }

int CAutoCompletionComboBox::highlighted() const {
  const QModelIndex i = list_->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void CAutoCompletionComboBox::AutoComplete() {
  QLineEdit* edit = lineEdit();
  if (!edit) return;
  const QString text = edit->text();
  const int cursor = edit->cursorPosition();
  // An entry equal to the text, ignoring case, beats one that merely begins with it: with "Arial
  // Black" in row 0 and "Arial" in row 1, typing "arial" highlights row 1. Empty text skips the
  // prefix search, since every entry begins with it.
  int found = findText(text, Qt::MatchFixedString);
  if (found < 0 && !text.isEmpty()) found = findText(text, Qt::MatchStartsWith);
  // Picks up a model that was exchanged while the list was hidden; an open list is left alone.
  if (!list_->isVisible()) list_->setModel(model());
  PlaceList();
  // Moves only the list's highlight; the combo's own current index does not change while typing.
  list_->setCurrentIndex(found >= 0 ? model()->index(found, modelColumn()) : QModelIndex());
  if (found >= 0) list_->scrollTo(list_->currentIndex());
  // The text and the caret stay exactly as typed.
  if (edit->text() != text) edit->setText(text);
  edit->setCursorPosition(cursor);
}

void CAutoCompletionComboBox::PlaceList() {
  if (count() == 0) {
    CloseList();
    return;
  }
  // Under the box, as tall as the entries it holds now (up to the visible maximum).
  const int rows = std::min(count(), maxVisibleItems());
  // The first row's height stands for all. With a row height of 18 and a maximum of 10, three
  // entries give 58 pixels and forty give 184. The width never falls below the box's.
  list_->resize(std::max(width(), list_->sizeHintForColumn(0) + 8), list_->sizeHintForRow(0) * rows + 4);
  list_->move(mapToGlobal(QPoint(0, height())));
  list_->show();
}

void CAutoCompletionComboBox::CloseList() { list_->hide(); }

// Reached from the edit's event filter and from the box's own key handler; true means the key is
// used up and must go no further.
bool CAutoCompletionComboBox::TakeKey(QKeyEvent* key) {
  if (!lineEdit()) return false;
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // With the list closed and no Enter notice wanted, Enter is left to the default handling.
  if (enter && (listDropped() || enterNotifies_)) {
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    CloseList();
    // Enter confirms the text as typed; the highlighted entry is a hint and is not taken over.
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
    key->accept();
    if (enterNotifies_) emit enterPressed();
    return true;
  }
  // With the list closed, Escape passes on, so a surrounding dialog can still react to it.
  if (key->key() == Qt::Key_Escape && listDropped()) {
    CloseList();
    key->accept();
    return true;
  }
  return false;
}

void CAutoCompletionComboBox::keyPressEvent(QKeyEvent* event) {
  if (!TakeKey(event)) QComboBox::keyPressEvent(event);
}

bool CAutoCompletionComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::KeyPress && TakeKey(static_cast<QKeyEvent*>(event)))
    return true;
  return QComboBox::eventFilter(watched, event);
}

// The list belongs to the box while the box has the keys: the focus going elsewhere (another box,
// another window) or the box leaving the screen takes it away. An editable combo box keeps the
// focus itself and hands focus events to its edit directly, so they are caught here.
void CAutoCompletionComboBox::focusOutEvent(QFocusEvent* event) {
  CloseList();
  QComboBox::focusOutEvent(event);
}

void CAutoCompletionComboBox::hideEvent(QHideEvent* event) {
  CloseList();
  QComboBox::hideEvent(event);
}

// ---- drop-down width ----

int FitDropDownWidth(const QComboBox& combo, int extra) {
  const QFontMetrics fm(combo.font());
  int w = 0;
  // The result is the widest text plus extra plus one digit, but at least the box's width. Texts
  // of 80 and 120 pixels with extra 20 and a digit of 7 give 147; a box 200 wide keeps 200.
  for (int i = 0; i < combo.count(); ++i) w = std::max(w, fm.horizontalAdvance(combo.itemText(i)) + extra);
  w += fm.horizontalAdvance(QStringLiteral("0"));
  return std::max(w, combo.width());
}

void CComboBoxFitLong::showPopup() {
  // The popup is opened first and widened afterwards; the width is set on the window that holds
  // the view, not on the view.
  QComboBox::showPopup();
  if (view()) view()->window()->setMinimumWidth(FitDropDownWidth(*this, 20));
}

// ---- CSmartComboBox ----

CSmartComboBox::CSmartComboBox(QWidget* parent) : QComboBox(parent) {
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::activated, this, [this](int index) { OnSelChange(index); });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (signalsBlocked()) return;
    // The modified flag separates typing from text set by code, which leaves it off. It is cleared
    // after each report so that the next keystroke is recognised anew, and remembered_ is updated
    // before the signal so a handler sees the new state.
    if (lineEdit() && lineEdit()->isModified()) {
      remembered_ = text;
      lineEdit()->setModified(false);
      emit editChange();
    }
  });
}

void CSmartComboBox::SetText(const QString& text) {
  if (isEditable()) {
    setEditText(text);
  } else {
    // In a fixed list an unknown text gives index -1 and clears the selection. remembered_ then
    // takes what the box really shows, not the text asked for.
    setCurrentIndex(findText(text, Qt::MatchExactly));
  }
  remembered_ = currentText();
}

void CSmartComboBox::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  // Text changed by other means while the focus was away becomes the new baseline and is not
  // reported as a user change.
  remembered_ = currentText();
}

void CSmartComboBox::OnSelChange(int index) {
  if (index < 0) return;
  const QString text = itemText(index);
  if (text != remembered_) {
    remembered_ = text;
    emit editChange();
  }
}

void CSmartComboBox::hidePopup() {
  QComboBox::hidePopup();
  // Catches a change made in the popup that OnSelChange has not reported. Whichever runs first
  // updates remembered_, so the other stays silent for the same text.
  if (currentText() != remembered_) {
    remembered_ = currentText();
    emit editChange();
  }
}

// ---- CFontFaceComboBox ----

namespace {
// Pointers to the living font boxes, not owned: the constructor adds each and the destructor
// removes it, so a refill never reaches a deleted box.
std::set<CFontFaceComboBox*>& LiveFontBoxes() {
  static std::set<CFontFaceComboBox*> boxes;
  return boxes;
}
}  // namespace

CFontFaceComboBox::CFontFaceComboBox(QWidget* parent) : CSmartComboBox(parent) {
  setEditable(true);
  setCompleter(nullptr);
  LiveFontBoxes().insert(this);
}

CFontFaceComboBox::~CFontFaceComboBox() { LiveFontBoxes().erase(this); }

// The item data gives each row's kind, which the pick and width code rely on. With two listed and
// three installed fonts, rows 0 and 1 are families, 2 a separator, 3 the edit command, 4 a
// separator and 5 to 7 the installed ones. Without a source the list starts at the edit command
// and the installed fonts still follow.
void CFontFaceComboBox::FillFonts() {
  const bool blocked = blockSignals(true);
  clear();
  FontListSource* source = CurrentFontListSource();
  const std::vector<std::string> entries = source ? source->Entries() : std::vector<std::string>{};
  const QString dashes(200, QLatin1Char('-'));
  for (const auto& e : entries) addItem(QString::fromStdString(e), Family);
  if (!entries.empty()) addItem(dashes, Separator);
  addItem(QString::fromStdString(LoadString(ids::kEditFontList)), EditEntry);
  if (!(source && source->ShowListedOnly())) {
    addItem(dashes, Separator);
    for (const QString& family : InstalledFontFamilies()) addItem(family, Family);
  }
  // Adding to an empty combo selects its first row, so the selection is cleared while signals are
  // still blocked.
  setCurrentIndex(-1);
  blockSignals(blocked);
}

void CFontFaceComboBox::showPopup() {
  CSmartComboBox::showPopup();
  // The list is as wide as the longest font-list entry, not the 200 dashes.
  int widest = 0;
  // Stops at the edit command, so the installed families below it do not widen the popup.
  for (int i = 0; i < count() && itemData(i).toInt() != EditEntry; ++i) {
    if (itemData(i).toInt() == Family) widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
  }
  if (view() && view()->window()->width() < widest + 10) view()->window()->setMinimumWidth(widest + 10);
}

void CFontFaceComboBox::OnSelChange(int index) {
  if (index >= 0 && itemData(index).toInt() != Family) {
    // A separator or command is no font, so editChange() is not emitted and the earlier text is
    // put aside. The restoring is queued until the combo has finished its own selection, with
    // painting off so the row's text does not flash up. AfterSpecialPick must run to turn painting
    // on again.
    saved_ = remembered_;
    setUpdatesEnabled(false);
    const int kind = itemData(index).toInt();
    QMetaObject::invokeMethod(this, [this, kind] { AfterSpecialPick(kind); }, Qt::QueuedConnection);
    return;
  }
  CSmartComboBox::OnSelChange(index);
}

void CFontFaceComboBox::AfterSpecialPick(int kind) {
  const bool blocked = blockSignals(true);
  // Clearing the index also empties the edit, so it has to come before the saved text is put back.
  setCurrentIndex(-1);
  setEditText(saved_);
  if (lineEdit()) lineEdit()->selectAll();
  blockSignals(blocked);
  remembered_ = saved_;
  setUpdatesEnabled(true);
  update();
  // A separator needs nothing beyond the restored text. After the command, a true result refills
  // all living boxes, this one included.
  if (kind == EditEntry) {
    FontListSource* source = CurrentFontListSource();
    if (source && source->EditFontList()) {
      for (CFontFaceComboBox* box : LiveFontBoxes()) box->Refill();
    }
  }
}

void CFontFaceComboBox::Refill() {
  // Read before FillFonts, which empties the box. The text returns with signals blocked, so a
  // refill does not look like a change of font.
  const QString text = currentText();
  FillFonts();
  const bool blocked = blockSignals(true);
  setEditText(text);
  if (lineEdit()) lineEdit()->selectAll();
  blockSignals(blocked);
  update();
}

}  // namespace ob
