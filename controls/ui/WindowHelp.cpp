/*
 * Ties F1 to the help page of the focused window. Windows carry a page name or a number as dynamic
 * properties; the application-wide key filter calls ShowFocusHelp, which has WindowHelpPage climb
 * the parents until one of them answers.
 */
#include "controls/ui/WindowHelp.h"

#include "controls/HelpTopics.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace ob {

namespace {
// The properties a window names its help by; the options sheet sets the number of the page in front.
constexpr char kHelpId[] = "helpId";
constexpr char kHelpPage[] = "helpPage";
}  // namespace

void SetWindowHelpId(QWidget* window, int windowId) {
  if (window) window->setProperty(kHelpId, windowId);
}

void SetWindowHelpPage(QWidget* window, const std::string& page) {
  if (window) window->setProperty(kHelpPage, QString::fromStdString(page));
}

std::string WindowHelpPage(const QWidget* focus) {
  if (!focus) focus = QApplication::activeWindow();
  for (const QWidget* w = focus; w; w = w->parentWidget()) {
    // The name is looked up before the number, so a widget that carries both opens its named page.
    const QVariant page = w->property(kHelpPage);
    if (page.isValid()) return page.toString().toStdString();
    const QVariant id = w->property(kHelpId);
    if (id.isValid()) return HelpPageForId(id.toInt());
    // Without this stop, a dialog that names no help would show its owner's page instead of the
    // page for 0.
    if (qobject_cast<const QDialog*>(w)) break;
  }
  return HelpPageForId(0);
}

void ShowFocusHelp() {
  if (QApplication::mouseButtons() != Qt::NoButton) return;
  ShowHelpTopic(WindowHelpPage(QApplication::focusWidget()));
}

WindowHelpKey::WindowHelpKey() { qApp->installEventFilter(this); }

WindowHelpKey::~WindowHelpKey() {
  if (qApp) qApp->removeEventFilter(this);
}

bool WindowHelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeat is left out so that holding F1 down opens the help only once.
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat()) {
      ShowFocusHelp();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ob
