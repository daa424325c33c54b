#include "app/preview/ui/PreviewPage.h"

#include "app/preview/PreviewProtocol.h"

#include <QMetaObject>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace ob {

void RegisterPreviewScheme() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!QWebEngineUrlScheme::schemeByName("obm").name().isEmpty()) return;
  QWebEngineUrlScheme scheme("obm");
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // A local page may go there; nothing is ever loaded from it.
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

namespace {
// Nothing is ever served from the scheme: its addresses are messages, caught before they load.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};
}  // namespace

PreviewPage::PreviewPage(QObject* parent) : QWebEnginePage(parent) {
  // The browser engine passes navigations to a scheme on to the page only when the scheme has a
  // handler. The profile does not own it and, going away at exit, must not see it destroyed: it
  // lives as long as the process.
  QWebEngineProfile* profile = this->profile();
  static RefusingSchemeHandler* const refusing = new RefusingSchemeHandler();
  if (!profile->urlSchemeHandler("obm")) profile->installUrlSchemeHandler("obm", refusing);
}

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // The browser escaped what the page wrote; the protocol's own escapes ("&1", "%@") stay.
  const QString text = QString::fromStdString(PageAddressText(url.toEncoded().toStdString()));
  if (IsObmUrl(text.left(4).toStdString())) {
    // Handled from the event loop: the handling may run script in this page or open a window.
    QMetaObject::invokeMethod(this, [this, text] { emit obmMessage(text); }, Qt::QueuedConnection);
    return false;
  }
  if (isMainFrame) emit navigationStarting(url);
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace ob
