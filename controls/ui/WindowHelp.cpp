#include "controls/ui/WindowHelp.h"

#include "controls/HelpTopics.h"

#include <QApplication>
#include <QDialog>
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
    const QVariant page = w->property(kHelpPage);
    if (page.isValid()) return page.toString().toStdString();
    const QVariant id = w->property(kHelpId);
    if (id.isValid()) return HelpPageForId(id.toInt());
    if (qobject_cast<const QDialog*>(w)) break;
  }
  return HelpPageForId(0);
}

}  // namespace ob
