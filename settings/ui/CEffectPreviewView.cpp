/*
 * Hosts the effect sample page in a web view and runs scripts in it, keeping a record of each one.
 * The loading_ flag follows the page load and is what IsBusy reports.
 */
#include "settings/ui/CEffectPreviewView.h"

#include "library/ui/BrowserDefaults.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"

#include <QFileInfo>
#include <QUrl>

namespace ob {

CEffectPreviewView::CEffectPreviewView(QWidget* parent) : QWebEngineView(parent) {
  setObjectName("Effect Preview");
  setContextMenuPolicy(Qt::NoContextMenu);
  ShowPagesAsPublished(*this);
  connect(this, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
  // The success flag is ignored: a failed load also ends the busy state and emits previewReady.
  connect(this, &QWebEngineView::loadFinished, this, [this](bool) {
    loading_ = false;
    emit previewReady();
  });
}

QString CEffectPreviewView::PreviewPagePath() {
  const QString path = QString::fromStdString(ResourcePath("EffectPreview.html"));
  return QFileInfo::exists(path) ? path : QString();
}

void CEffectPreviewView::LoadPreviewPage() {
  const QString path = PreviewPagePath();
  // Set here already, so IsBusy is true even before loadStarted arrives.
  loading_ = true;
  setUrl(path.isEmpty() ? QUrl("about:blank") : QUrl::fromLocalFile(path));
}

void CEffectPreviewView::RunScript(const std::string& script) {
  ran_.push_back(script);
  // A page without the calls fails quietly, as the page asks.
  page()->runJavaScript(QString::fromStdString("try{" + script + "}catch(e){}"));
}

}  // namespace ob
