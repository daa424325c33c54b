/*
 * Fills a settings page with the item style panel and has no bound rows of its own, since the
 * panel asks for the selected items itself. A one-shot timer started in OnInitDialog shows a hint
 * as a balloon and in the status bar, and hideEvent takes both away again when the page is left.
 */
#include "settings/ui/COBSettingsPageMenuItemStyles.h"

#include "controls/ui/CBalloonTip.h"
#include "library/ui/CItemStylePanel.h"
#include "platform/StringTable.h"

#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ob {

namespace {
constexpr unsigned kStyleHint = 290;
}

COBSettingsPageMenuItemStyles::COBSettingsPageMenuItemStyles(QWidget* parent)
    : COBSettingsPage(4147, tr("Menu Item - Style"), parent) {}

// Empty, as no control here is bound to a field.
BindingTable COBSettingsPageMenuItemStyles::Table() { return {}; }

void COBSettingsPageMenuItemStyles::OnInitDialog() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  panel_ = new CItemStylePanel(this);
  panel_->setObjectName("1");
  // The panel calls this whenever it needs the items, so it sees the current selection and not the
  // one at building time.
  panel_->SetSelectionSource([this] {
    SettingsContext* ctx = context();
    return ctx ? ctx->Nodes(Collection::Items) : std::vector<MenuNode*>{};
  });
  QPalette white = panel_->palette();
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Window, Qt::white);
  panel_->setPalette(white);
  panel_->setAutoFillBackground(true);
  layout->addWidget(panel_);
  panel_->LoadStyles();
  // The hint shows once, a moment after the page first appears, and only if it is still shown.
  hint_ = new QTimer(this);
  hint_->setSingleShot(true);
  hint_->setInterval(100);
  connect(hint_, &QTimer::timeout, this, [this] { ShowHint(); });
  hint_->start();
}

// Leaving the page within the 100 ms means no hint at all, because the timer isn't started again.
void COBSettingsPageMenuItemStyles::ShowHint() {
  if (!isVisible() || !panel_) return;
  const QPoint at = panel_->mapToGlobal(QPoint(10, 0));
  GetBalloonTip()->Show(LoadString(kStyleHint), at.x(), at.y());
  hintShown_ = true;
  if (auto* frame = qobject_cast<QMainWindow*>(window()))
    if (frame->statusBar()) frame->statusBar()->showMessage(QString::fromStdString(LoadString(kStyleHint)));
}

void COBSettingsPageMenuItemStyles::hideEvent(QHideEvent* event) {
  if (CBalloonTip* tip = GetBalloonTip(); tip && tip->isVisible()) tip->hide();
  // The hint speaks of this page: it leaves the status bar with it (unless something else has
  // taken the bar since).
  if (auto* frame = qobject_cast<QMainWindow*>(window()); frame && frame->statusBar()) {
    // Comparing the text first keeps another message from being wiped.
    if (frame->statusBar()->currentMessage() == QString::fromStdString(LoadString(kStyleHint)))
      frame->statusBar()->clearMessage();
  }
  COBSettingsPage::hideEvent(event);
}

COBSettingsPageMenuItemStyles* GetSettingsPageMenuItemStyles() {
  // The QPointer turns null if the page is deleted, and the next call makes a new one.
  static QPointer<COBSettingsPageMenuItemStyles> page;
  if (!page) page = new COBSettingsPageMenuItemStyles;
  return page;
}

}  // namespace ob
