#include "site/ui/SitePreview.h"

#include "library/ui/BrowserDefaults.h"

#include <QPrinter>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace ob {

SitePreview::SitePreview(const QString& name, QWidget* parent) : QWidget(parent), view_(new QWebEngineView(this)) {
  setObjectName("preview");
  setWindowTitle(name);
  setMinimumSize(240, 160);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  ShowPagesAsPublished(*view_);
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
    ++loads_;
    emit loadFinished(ok);
  });
  view_->setUrl(QUrl("about:blank"));
}

void SitePreview::ShowFile(const QString& path) {
  shown_ = path;
  // The same address again would keep the cached page: a fresh file must be read anew.
  if (view_->url() == QUrl::fromLocalFile(path)) view_->reload();
  else view_->setUrl(QUrl::fromLocalFile(path));
}

SitePreview::~SitePreview() {
  if (!printing_) return;
  // The browser paints the printed pages on a thread of its own, which closing the window does not
  // stop: the view, whose signal says when that thread is done, and the printer it paints on stay
  // until then.
  QWebEngineView* view = view_;
  view->setParent(nullptr);
  connect(view, &QWebEngineView::printFinished, view, [view, printer = printing_] { view->deleteLater(); });
}

void SitePreview::Print(std::shared_ptr<QPrinter> printer, std::function<void(bool)> done) {
  if (printing_ || !printer) {
    if (done) done(false);
    return;
  }
  printing_ = std::move(printer);
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = connect(view_, &QWebEngineView::printFinished, this, [this, connection, done](bool ok) {
    QObject::disconnect(*connection);
    printing_.reset();
    if (done) done(ok);
  });
  view_->print(printing_.get());
}

}  // namespace ob
