#pragma once

#include "controls/NotifierChannels.h"
#include "settings/ui/COBSettingsPage.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QDockWidget;
class QScrollArea;

namespace ob {


// The body of the Properties bar: it shows one settings page at a time (or none), builds a page the
// first time it is shown, takes the page's caption as the bar's title, grows a bar docked at the top
// or bottom to the page's height (a page larger than the bar scrolls), and refreshes the page on
// every show. It follows the task panel through the
// show-settings-page channel, whose argument is the chosen task item.
class COBSettingsBar : public QWidget, public ChangeListener {
  Q_OBJECT
 public:
  // The page of a task item (the channel's argument); null for an item without a page.
  using PageResolver = std::function<COBSettingsPage*(ChangeArg)>;

  explicit COBSettingsBar(QDockWidget* dock);
  ~COBSettingsBar() override;

  void SetPageResolver(PageResolver resolver) { resolver_ = std::move(resolver); }
  void OnChange(ChangeArg item) override;

  void ShowPage(COBSettingsPage* page);
  COBSettingsPage* currentPage() const { return current_; }
  // How many pages were built by this bar.
  int builtCount() const { return built_.size(); }
  QDockWidget* dock() const { return dock_; }
  // A bar docked along the top or bottom grows to the page's height while the window has room.
  void FitDockToPage();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlacePage();
  void FitDockToPage(const QSize& size);
  void SetTitle(const QString& title);

  QDockWidget* dock_;
  QScrollArea* scroller_;
  // The pages' parent inside the scroller, at least as large as the page shown.
  QWidget* sheet_;
  QPointer<COBSettingsPage> current_;
  QSet<COBSettingsPage*> built_;
  PageResolver resolver_;
};

// The resolver the bars of this process use when none was set for them.
void SetDefaultSettingsPageResolver(COBSettingsBar::PageResolver resolver);

// Makes the Properties bar's body inside the dock widget (the main frame's one call).
COBSettingsBar* CreateSettingsBar(QDockWidget* dock);
// The bar of the running frame; null when there is none.
COBSettingsBar* GetSettingsBar();

}  // namespace ob
