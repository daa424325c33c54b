#include "library/ui/TemplatePreview.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace ob {

TemplatePreview::TemplatePreview(QWidget* parent) : QWidget(parent), view_(new QWebEngineView(this)) {
  setObjectName("Preview");
  setMinimumSize(200, 120);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
    ++loads_;
    loaded_ = ok ? view_->url() : QUrl();
    emit loadFinished(ok);
  });
  ShowBlank();
}

void TemplatePreview::ShowFile(const std::string& path) { ShowUrl(QUrl::fromLocalFile(QString::fromStdString(path))); }

void TemplatePreview::ShowUrl(const QUrl& url) {
  // A preview page is written anew under the same name: the same address must be read again.
  const bool same = url == shown_ && view_->url() == url;
  shown_ = url;
  loaded_ = QUrl();
  if (same) view_->reload();
  else view_->setUrl(url);
}

}  // namespace ob
