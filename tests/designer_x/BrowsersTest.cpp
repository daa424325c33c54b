// The designer's browsers as a person meets them: each shows its page in a process started as root
// with no sandbox setting of its own (this program's environment names none), and the preview shows
// a page as Chromium, where the page is published, shows it.

#include "app/COrbaluneDoc.h"
#include "app/preview/ui/CBrowserView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CMenuTreeCtrl.h"
#include "app/ui/LibraryCommands.h"
#include "library/ui/TemplatePreview.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "resources/ControlIds.h"
#include "settings/ui/COBSettingsPage.h"
#include "tests/designer_x/DesignerX.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/PreviewTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace ob::test::designer {
namespace {

// The page shown is a page, not a blank one, and the browser draws it: the load may end a frame
// before the page's pixels reach the view.
bool ShowsAPage(TemplatePreview& preview) {
  auto drawn = [&preview] {
    if (!preview.view() || preview.blank() || !preview.shownLoaded()) return false;
    const QImage picture = preview.view()->grab().toImage();
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 3)
      for (int x = 0; x < picture.width(); x += 3)
        if (picture.pixel(x, y) != first) return true;
    return false;
  };
  return WaitFor(drawn, 60000);
}

// Clicks the first template of the dialog's template list.
bool ClickFirstTemplate(QWidget& dialog) {
  auto* tree = dialog.findChild<QTreeWidget*>("templateTree");
  if (!tree || !WaitFor([tree] { return tree->topLevelItemCount() > 0; }, 30000)) return false;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    if ((*it)->childCount() != 0) continue;
    tree->scrollToItem(*it);
    return x::Click(*tree->viewport(), tree->visualItemRect(*it).center());
  }
  return false;
}

TEST(Browsers, EveryBrowserShowsItsPageInAProcessRunAsRoot) {
  for (const char* setting : {"QTWEBENGINE_DISABLE_SANDBOX", "QTWEBENGINE_CHROMIUM_FLAGS"}) {
    const char* value = std::getenv(setting);
    ASSERT_FALSE(value && std::string(value).find("sandbox") != std::string::npos) << setting << " is set";
  }
  // The dialog of that name, when it opens, shows a template in its preview once one is chosen.
  auto showsTemplate = [](const QString& name, bool& shown, const std::string& shot, int timeoutMs = 30000) {
    x::OnModal([name](QWidget& w) { return w.objectName() == name; },
               [&shown, shot](QWidget& dialog) {
                 auto* preview = dialog.findChild<TemplatePreview*>();
                 shown = preview && ClickFirstTemplate(dialog) && ShowsAPage(*preview);
                 SaveScreenshot(dialog, "designer", shot);
                 x::Keys("Escape");
               },
               timeoutMs);
  };
  bool startPage = false;
  showsTemplate("CDlgStart", startPage, "browsers-start-page", 60000);
  RunOnce({1, {1280, 900}, {}, true}, [&](CMainFrame& frame) {
    EXPECT_TRUE(startPage) << "the start page shows no template";
    // As root, the engine's sandbox was switched off for this process.
    EXPECT_EQ(std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr, ::geteuid() == 0);
    EXPECT_TRUE(WaitPreview(frame)) << "the main preview shows no page";
    bool applyTemplate = false;
    showsTemplate("CDlgTemplateManagement", applyTemplate, "browsers-apply-template");
    EXPECT_TRUE(frame.runCommand(cmd::kApplyTemplate));
    EXPECT_TRUE(applyTemplate) << "Apply Template shows no template";
    Shot(frame, "browsers-main-preview");
    CloseDiscarding(frame);
  });
}

// The widths of one text in a new menu's item font, in each generic family and in the browser's own
// default, as a script in a page measures them (nothing of the page's own style applies).
QString FontWidthsScript(const QString& itemFont) {
  return "(function(){var f=['" + itemFont + "','serif','sans-serif','monospace','cursive','fantasy',''];"
         "return f.map(function(x){var s=document.createElement('span');"
         "s.style.cssText='all:initial;font-size:20px'+(x?';font-family:'+x:'');"
         "s.textContent='The quick brown fox jumps 0123';document.body.appendChild(s);"
         "var w=s.getBoundingClientRect().width;s.remove();return w.toFixed(1);}).join(' ');})()";
}

// The same measured by Chromium on this machine, in a page of its own.
QString ChromiumWidths(const QString& script) {
  const std::filesystem::path page = FreshDir("chromium-fonts") / "fonts.html";
  WriteBytes(page, ("<html><body><script>document.body.setAttribute('data-widths'," + script + ");</script></body></html>")
                       .toStdString());
  const char* chromium = std::getenv("OB_CHROMIUM");
  QProcess browser;
  browser.start(chromium ? chromium : "/usr/bin/chromium",
                {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--dump-dom",
                 QUrl::fromLocalFile(QString::fromStdString(page.string())).toString()});
  if (!browser.waitForFinished(120000)) return {};
  const QRegularExpressionMatch found =
      QRegularExpression("data-widths=\"([^\"]*)\"").match(QString::fromUtf8(browser.readAllStandardOutput()));
  return found.hasMatch() ? found.captured(1) : QString();
}

TEST(Browsers, ThePreviewShowsFontsAndTipsAsChromiumDoes) {
  RunOnce({1, {1280, 900}}, [&](CMainFrame& frame) {
    ASSERT_TRUE(WaitPreview(frame));
    auto* view = frame.findChild<CBrowserView*>();
    // The family a new menu's items are written in, as the page has it.
    const QString item = frame.document().menu()->GetGlobalSettings()->name.Value().c_str() + QString("_p0i0");
    const QString family =
        EvalInPage(*view, "(function(){var e=document.getElementById('" + item +
                              "');while(e&&e.firstElementChild)e=e.firstElementChild;return e?getComputedStyle(e).fontFamily:'';})()")
            .toString();
    ASSERT_FALSE(family.isEmpty());
    const QString script = FontWidthsScript(QString(family).replace('\'', '"'));
    const QString preview = EvalInPage(*view, script).toString();
    const QString chromium = ChromiumWidths(script);
    ASSERT_FALSE(chromium.isEmpty()) << "Chromium measured nothing";
    EXPECT_EQ(preview, chromium) << "family " << family.toStdString() << ", then serif, sans-serif, monospace, "
                                 << "cursive, fantasy and the page's default";

    // A tip typed into the item's page, as the preview's tooltip shows it when the item is pointed at.
    const QString tip = "<b>Bold</b> & more";
    ASSERT_TRUE(ClickTask(frame, "Menu Item", "General"));
    ASSERT_EQ(ShownPage(frame), "Menu Item - General");
    auto* tipBox = CurrentPage()->findChild<QLineEdit*>(ctl::kItemGeneralTipText);
    ASSERT_NE(tipBox, nullptr);
    ASSERT_TRUE(x::Click(*tipBox));
    ASSERT_TRUE(x::Type(tip));
    ASSERT_TRUE(WaitFor([&] {
      return EvalInPage(*view, "(function(){var e=document.querySelector('[title]');return e?e.title:'';})()").toString() == tip;
    })) << "the preview never showed the tip's item";
    QWidget* browser = view->browser();
    const QPoint at = ElementCentre(*view, item, QPoint(-1, -1));
    ASSERT_NE(at, QPoint(-1, -1));
    ASSERT_TRUE(x::MoveTo(*browser, at + QPoint(-2, 0)));
    ASSERT_TRUE(x::MoveTo(*browser, at));
    ASSERT_TRUE(WaitFor([] { return QToolTip::isVisible(); }, 20000)) << "no tooltip";
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    EXPECT_EQ(shown.toPlainText(), tip) << QToolTip::text().toStdString();
    CloseDiscarding(frame);
  });
}

}  // namespace
}  // namespace ob::test::designer
