#include "settings/ui/COBSettingsBar.h"

#include "settings/ui/COBSettingsPage.h"
#include "settings/ui/SettingsPages.h"

#include <QDockWidget>
#include <QResizeEvent>

namespace ob {

namespace {
QPointer<COBSettingsBar> g_bar;
COBSettingsBar::PageResolver& DefaultResolver() {
  static COBSettingsBar::PageResolver resolver;
  return resolver;
}
// The caption strip of a docked bar takes this much height above the page.
constexpr int kCaptionHeight = 24;
}  // namespace

void SetDefaultSettingsPageResolver(COBSettingsBar::PageResolver resolver) { DefaultResolver() = std::move(resolver); }

COBSettingsBar::COBSettingsBar(QDockWidget* dock) : QWidget(dock), dock_(dock) {
  setObjectName("settingsPage");
  setFocusPolicy(Qt::StrongFocus);
  GetShowSettingsPageSubject()->Register(this);
}

COBSettingsBar::~COBSettingsBar() {
  // The pages die with the bar's window after this destructor: they must not report to it then.
  for (COBSettingsPage* page : built_) disconnect(page, nullptr, this, nullptr);
  // The channels may outlive the bar (a new run makes new ones): the listener leaves them itself.
  if (g_bar == this) g_bar = nullptr;
}

void COBSettingsBar::OnChange(ChangeArg item) {
  const PageResolver& resolver = resolver_ ? resolver_ : DefaultResolver();
  ShowPage(item && resolver ? resolver(item) : nullptr);
}

void COBSettingsBar::ShowPage(COBSettingsPage* page) {
  if (page == current_ && page) {
    page->setEnabled(true);
    page->RefreshFromSelection();
    return;
  }
  if (current_) {
    current_->setEnabled(false);
    current_->hide();
    current_ = nullptr;
  }
  if (!page) {
    SetTitle(QString());
    return;
  }
  current_ = page;
  if (!built_.contains(page)) {
    page->setParent(this);
    page->Create();
    built_.insert(page);
    connect(page, &QObject::destroyed, this, [this, page] { built_.remove(page); });
  }
  const QSize size = page->initialSize();
  if (dock_) dock_->setMinimumSize(size.width(), size.height() + (dock_->isFloating() ? 0 : kCaptionHeight));
  PlacePage();
  page->RefreshFromSelection();
  page->show();
  page->setEnabled(true);
  SetTitle(page->caption());
}

void COBSettingsBar::SetTitle(const QString& title) {
  if (!dock_) return;
  dock_->setWindowTitle(title);
  dock_->update();
}

void COBSettingsBar::PlacePage() {
  if (current_) current_->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void COBSettingsBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlacePage();
}

void COBSettingsBar::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (current_) current_->setFocus(Qt::OtherFocusReason);
}

COBSettingsBar* CreateSettingsBar(QDockWidget* dock) {
  RegisterSettingsPages();
  auto* bar = new COBSettingsBar(dock);
  g_bar = bar;
  return bar;
}

COBSettingsBar* GetSettingsBar() { return g_bar; }

}  // namespace ob
