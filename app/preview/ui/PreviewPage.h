#pragma once

#include <QWebEnginePage>

namespace ob {

// Registers the preview's "obm" scheme with the browser engine. It must come before the engine
// starts (the first browser view of the process); later calls do nothing.
void RegisterPreviewScheme();

// The page of the preview view: "OBM:" addresses the page navigates to are reported and
// cancelled, so the page never leaves; every other navigation goes ahead.
class PreviewPage : public QWebEnginePage {
  Q_OBJECT
 public:
  explicit PreviewPage(QObject* parent = nullptr);

 signals:
  // The address as the page wrote it (percent escapes of the browser undone, the protocol's own
  // kept); reported after the navigation returned, in the order the page sent them.
  void obmMessage(const QString& url);
  // A top-level navigation to another document is starting.
  void navigationStarting(const QUrl& url);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

}  // namespace ob
