#include "settings/ui/COBSettingsBar.h"

#include "settings/ui/COBSettingsPage.h"
#include "settings/ui/SettingsPages.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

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
  // A page larger than the bar scrolls inside it: a page's size never forces the window's.
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->setWidgetResizable(true);
  sheet_ = new QWidget;
  sheet_->installEventFilter(this);
  scroller_->setWidget(sheet_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller_);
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
    page->setParent(sheet_);
    page->Create();
    built_.insert(page);
    connect(page, &QObject::destroyed, this, [this, page] { built_.remove(page); });
  }
  const QSize size = page->initialSize();
  sheet_->setMinimumSize(size + QSize(2, 2));
  sheet_->resize(sheet_->size().expandedTo(sheet_->minimumSize()));
  FitDockToPage(size);
  PlacePage();
  // Another page starts at its top-left corner, wherever the last one was scrolled to.
  scroller_->horizontalScrollBar()->setValue(0);
  scroller_->verticalScrollBar()->setValue(0);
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
  if (current_) current_->setGeometry(sheet_->rect().adjusted(1, 1, -1, -1));
}

void COBSettingsBar::FitDockToPage() {
  if (current_) FitDockToPage(current_->initialSize());
}

void COBSettingsBar::FitDockToPage(const QSize& size) {
  // A bar docked along the top or bottom grows to the page's height while the window has room.
  auto* window = dock_ ? qobject_cast<QMainWindow*>(dock_->parentWidget()) : nullptr;
  if (!window || dock_->isFloating() || !dock_->isVisible()) return;
  const Qt::DockWidgetArea area = window->dockWidgetArea(dock_);
  if (area != Qt::TopDockWidgetArea && area != Qt::BottomDockWidgetArea) return;
  const int wanted = size.height() + kCaptionHeight;
  if (dock_->height() < wanted) window->resizeDocks({dock_}, {wanted}, Qt::Vertical);
}

bool COBSettingsBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sheet_ && event->type() == QEvent::Resize) PlacePage();
  return QWidget::eventFilter(watched, event);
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
