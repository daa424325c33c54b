/*
 * Keeps a toolbar's buttons as a list of command ids that can be applied, stored and restored. The
 * owner fills the bar first and then calls SetCustomizeKey, which remembers those actions as the
 * full choice, stores the default layout and applies the user's saved one. Customising and
 * resetting both go through ApplyLayout, which rebuilds the bar, and then SaveLayout. Until a key
 * is set, these user commands do nothing and the context menu is left to QToolBar.
 */
#include "app/ui/CCustomToolBar.h"

#include "platform/Profile.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLinearGradient>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace ob {

CCustomToolBar::CCustomToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {
  setIconSize(QSize(18, 18));
  setStyleSheet(
      "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
      "QToolButton:hover { background: rgb(246,246,241); border-color: rgb(178,179,209); }"
      "QToolButton:pressed { background: rgb(251,244,205); border-color: rgb(178,179,209); }"
      "QToolButton:checked { background: rgb(255,255,255); border-color: rgb(178,179,209); }");
}

// Null when the action is not on the bar or its widget is not a tool button, as with a separator;
// callers must test for it.
QToolButton* CCustomToolBar::ButtonOf(QAction* action) const {
  return qobject_cast<QToolButton*>(widgetForAction(action));
}

bool CCustomToolBar::ShowButtonText(QAction* action, const QString& text) {
  QToolButton* button = ButtonOf(action);
  if (!button) return false;
  // An empty text falls back to the action's icon text; when that is empty too, the button stays
  // as it was and the result is false.
  const QString label = text.isEmpty() ? action->iconText() : text;
  if (label.isEmpty()) return false;
  button->setText(label);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return true;
}

bool CCustomToolBar::SetDropDownMenu(QAction* action, QMenu* menu, bool wholeButton) {
  QToolButton* button = ButtonOf(action);
  if (!button || !menu) return false;
  // The button does not take ownership of the menu, so the caller must keep it alive as long as
  // the button uses it.
  button->setMenu(menu);
  button->setPopupMode(wholeButton ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
  return true;
}

namespace {
QString Encode(const QList<int>& ids) {
  QStringList parts;
  for (int id : ids) parts << QString::number(id);
  return parts.join(',');
}
// Reverses Encode. Empty parts and parts that are not numbers are dropped, so "10,0,x,20" gives
// 10, 0, 20.
QList<int> Decode(const std::string& text) {
  QList<int> ids;
  for (const QString& part : QString::fromStdString(text).split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int id = part.trimmed().toInt(&ok);
    if (ok) ids << id;
  }
  return ids;
}
}  // namespace

// Searches the remembered first buttons, not the bar, so a command that is hidden at the moment is
// still found. Each command needs its own non-zero id in the action's data, since 0 means a
// separator in a layout.
QAction* CCustomToolBar::ActionOf(int id) const {
  for (QAction* a : firstButtons_)
    if (!a->isSeparator() && a->data().toInt() == id) return a;
  return nullptr;
}

QList<int> CCustomToolBar::Layout() const {
  QList<int> ids;
  for (QAction* a : actions()) ids << (a->isSeparator() ? 0 : a->data().toInt());
  return ids;
}

bool CCustomToolBar::ApplyLayout(const QList<int>& ids) {
  // A layout naming a command the bar does not offer comes from another version: ignored.
  for (int id : ids)
    if (id != 0 && !ActionOf(id)) return false;
  // Removing an action from the bar destroys its button, and menu, popup mode and style were set
  // on the button. They are collected here, before clear(), and put on the new buttons below. The
  // check above comes first so that a refused layout leaves the bar untouched.
  QMap<QAction*, QMenu*> menus;
  QMap<QAction*, QToolButton::ToolButtonPopupMode> modes;
  QMap<QAction*, Qt::ToolButtonStyle> styles;
  for (QAction* a : actions()) {
    if (QToolButton* b = ButtonOf(a)) {
      if (b->menu()) menus[a] = b->menu(), modes[a] = b->popupMode();
      styles[a] = b->toolButtonStyle();
    }
  }
  clear();
  for (int id : ids) {
    if (id == 0) {
      addSeparator();
      continue;
    }
    QAction* a = ActionOf(id);
    addAction(a);
    if (QToolButton* b = ButtonOf(a)) {
      if (menus.contains(a)) b->setMenu(menus[a]), b->setPopupMode(modes[a]);
      if (styles.contains(a)) b->setToolButtonStyle(styles[a]), b->setText(a->iconText());
    }
  }
  return true;
}

void CCustomToolBar::SetCustomizeKey(const std::string& section, const std::string& value, const QList<int>& hiddenByDefault) {
  section_ = section;
  value_ = value;
  // Must be set before the first ApplyLayout, which looks up ids in this list. It includes the
  // commands hidden by default, so that Customize can offer them.
  firstButtons_ = actions();
  QList<int> first;
  for (int id : Layout())
    if (id == 0 || !hiddenByDefault.contains(id)) first << id;
  ApplyLayout(first);
  // Written at each call, so a reset returns to the defaults of the buttons the bar has now, not
  // to those of an earlier run.
  WriteProfileString(section_, value_ + "-org", Encode(first).toStdString());
  const std::string saved = GetProfileString(section_, value_);
  if (!saved.empty()) ApplyLayout(Decode(saved));
}

void CCustomToolBar::SaveLayout() const {
  // An empty section means SetCustomizeKey has not been called, so there is no place to store the
  // layout.
  if (!section_.empty()) WriteProfileString(section_, value_, Encode(Layout()).toStdString());
}

void CCustomToolBar::ResetLayout() {
  if (section_.empty()) return;
  ApplyLayout(Decode(GetProfileString(section_, value_ + "-org")));
  // Saved as well, otherwise the user's former layout would come back at the next start.
  SaveLayout();
}

void CCustomToolBar::Customize() {
  if (section_.empty()) return;
  QDialog dialog(this);
  dialog.setWindowTitle(tr("Customize Toolbar"));
  auto* list = new QListWidget(&dialog);
  const QList<int> shown = Layout();
  for (QAction* a : firstButtons_) {
    if (a->isSeparator()) continue;
    auto* row = new QListWidgetItem(a->icon(), a->iconText().isEmpty() ? QString(a->text()).remove('&') : a->iconText(), list);
    // The id travels with the row, so the result can be matched to the actions without relying on
    // row numbers or captions.
    row->setData(Qt::UserRole, a->data());
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(shown.contains(a->data().toInt()) ? Qt::Checked : Qt::Unchecked);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, &dialog, [this, &dialog] {
    // The reset takes effect and is stored at once. Rejecting the dialog then skips the code after
    // exec(), which would otherwise put the check marks back over the default layout.
    ResetLayout();
    dialog.reject();
  });
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return;
  // The chosen buttons in the first order, separators kept where their neighbours stay.
  QList<int> ids;
  for (QAction* a : firstButtons_) {
    if (a->isSeparator()) {
      // No separator goes first or directly after another. With the first order 10, 0, 20, 0, 30
      // and 20 unchecked, the second separator is skipped and the result is 10, 0, 30; separators
      // left at the end are removed after the loop.
      if (!ids.isEmpty() && ids.back() != 0) ids << 0;
      continue;
    }
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole) == a->data() && list->item(i)->checkState() == Qt::Checked) ids << a->data().toInt();
  }
  while (!ids.isEmpty() && ids.back() == 0) ids.pop_back();
  ApplyLayout(ids);
  SaveLayout();
}

void CCustomToolBar::contextMenuEvent(QContextMenuEvent* event) {
  if (section_.empty()) return QToolBar::contextMenuEvent(event);
  QMenu menu(this);
  menu.addAction(tr("&Customize..."), this, &CCustomToolBar::Customize);
  menu.addAction(tr("&Reset"), this, &CCustomToolBar::ResetLayout);
  menu.exec(event->globalPos());
}

// Replaces the style's painting of the bar entirely; the buttons are child widgets and draw
// themselves on top. The gradient runs across the bar's short side: light at the top to dark at
// the bottom when horizontal, dark at the left to light at the right when vertical.
void CCustomToolBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor light(238, 245, 254), dark(199, 211, 234);
  QLinearGradient g = orientation() == Qt::Horizontal ? QLinearGradient(0, 0, 0, height()) : QLinearGradient(0, 0, width(), 0);
  g.setColorAt(0, orientation() == Qt::Horizontal ? light : dark);
  g.setColorAt(1, orientation() == Qt::Horizontal ? dark : light);
  p.fillRect(rect(), g);
}

}  // namespace ob
