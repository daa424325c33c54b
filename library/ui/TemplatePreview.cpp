#include "library/ui/TemplatePreview.h"

#include "controls/ui/PlainLabel.h"
#include "library/ui/BrowserDefaults.h"
#include "platform/BrowserSandbox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace ob {

bool TemplatePreview::BrowserAvailable() {
  // The browser engine shares its drawing context with the application's, which must be arranged
  // before the application object is made; a host that loaded the designer later has none, and the
  // engine would fail there.
  if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) return false;
  // Every browser of the designer is made after this question, so the engine, which starts with
  // the first of them, finds its sandbox settled whoever made the application object.
  AllowBrowserEngineAsRoot();
  return true;
}

TemplatePreview::TemplatePreview(QWidget* parent) : QWidget(parent) {
  setObjectName("Preview");
  setMinimumSize(200, 120);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!BrowserAvailable()) {
    auto* note = new PlainLabel(tr("The preview cannot be shown in this program."), this);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note);
    shown_ = QUrl("about:blank");
    return;
  }
  view_ = new QWebEngineView(this);
  ShowPagesAsPublished(*view_);
  layout->addWidget(view_);
  // Each load says which address it was for: the end of a load the next one cut short can come
  // after that next one has finished, and must not undo or fake its state.
  connect(view_->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
    const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    ++loads_;
    if (ok) loaded_ = info.url();
    else if (info.url() == loaded_) loaded_ = QUrl();
    emit loadFinished(ok);
  });
  ShowBlank();
}

void TemplatePreview::ShowFile(const std::string& path) { ShowUrl(QUrl::fromLocalFile(QString::fromStdString(path))); }

void TemplatePreview::ShowUrl(const QUrl& url) {
  // A preview page is written anew under the same name: the same address must be read again.
  shown_ = url;
  loaded_ = QUrl();
  if (!view_) return;
  const bool same = view_->url() == url;
  if (same) view_->reload();
  else view_->setUrl(url);
}

}  // namespace ob
