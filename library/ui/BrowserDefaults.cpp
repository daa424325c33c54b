#include "library/ui/BrowserDefaults.h"

#include <QEvent>
#include <QObject>
#include <QTextDocument>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace ob {

namespace {

// A page's tip arrives as the view's tool tip, which Qt shows as markup whenever it looks like
// markup; it is given back escaped, so the tip shows the page's own text.
class TipsAsText : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTipChange) return false;
    auto* view = static_cast<QWidget*>(watched);
    const QString tip = view->toolTip();
    if (tip.isEmpty() || tip == escaped_ || !Qt::mightBeRichText(tip)) return false;
    escaped_ = QStringLiteral("<p style=\"white-space:pre-wrap\">") + tip.toHtmlEscaped() + QStringLiteral("</p>");
    view->setToolTip(escaped_);
    return false;
  }

 private:
  QString escaped_;
};

}  // namespace

void ShowPagesAsPublished(QWebEngineView& view) {
  static bool fontsSet = false;
  if (!fontsSet) {
    fontsSet = true;
    // Chromium's own defaults. A family the machine lacks resolves as it does there too, through
    // these, rather than through the engine's built-in serif default.
    QWebEngineSettings* settings = QWebEngineProfile::defaultProfile()->settings();
    settings->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Times New Roman"));
    settings->setFontFamily(QWebEngineSettings::SerifFont, QStringLiteral("Times New Roman"));
    settings->setFontFamily(QWebEngineSettings::SansSerifFont, QStringLiteral("Arial"));
    settings->setFontFamily(QWebEngineSettings::FixedFont, QStringLiteral("Monospace"));
    settings->setFontFamily(QWebEngineSettings::CursiveFont, QStringLiteral("Comic Sans MS"));
    settings->setFontFamily(QWebEngineSettings::FantasyFont, QStringLiteral("Impact"));
  }
  view.installEventFilter(new TipsAsText(&view));
}

}  // namespace ob
