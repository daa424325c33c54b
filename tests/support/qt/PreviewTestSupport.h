#pragma once

// The preview's browser in window tests: the engine set up before the application object exists,
// scripts run in the shown page, and the moment the page shown is the one last made.

#include "app/preview/ui/CBrowserView.h"
#include "app/preview/ui/PreviewPage.h"
#include "app/ui/QtDesignerUi.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QCoreApplication>
#include <QPoint>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace ob::test {

// The browser engine shares the application's drawing context, and the preview's scheme is known
// to it before it starts: both before the test program makes its application object, so this is
// done while the program's statics are made.
inline const bool g_previewEngineReady = (PrepareBrowserEngine(), true);

// The value of a script expression in the page the view shows.
inline QVariant EvalInPage(CBrowserView& view, const QString& script) {
  QVariant result;
  bool done = false;
  view.browser()->page()->runJavaScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  WaitFor([&] { return done; }, 10000);
  return result;
}

// Where the page draws the element `id`, in the browser widget's pixels; `missing` when it has none.
inline QPoint ElementCentre(CBrowserView& view, const QString& id, QPoint missing = {}) {
  const QVariantList xy = EvalInPage(view, "(function(){var r=document.getElementById('" + id +
                                               "').getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})()")
                              .toList();
  return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : missing;
}

// The preview file last made is the page shown, loaded.
inline bool WaitPreviewLoaded(CBrowserView& view) {
  return WaitFor([&] {
    return view.PreviewLoaded() && !view.browser()->page()->isLoading() &&
           view.currentUrl() == QUrl::fromLocalFile(QString::fromStdString(view.previewFile()));
  });
}

}  // namespace ob::test
