#include "settings/EffectPreviewScript.h"
#include "settings/ui/CEffectComboBox.h"
#include "settings/ui/CEffectPreviewView.h"
#include "tests/support/TestAppContext.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

#include <gtest/gtest.h>

namespace ob {
namespace {

// The browser engine shares its drawing context with the application's: arranged before the
// application object is made.
const bool kSharedContexts = [] {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  return true;
}();

// The page's answer to an expression.
QVariant Evaluate(QWebEngineView& view, const QString& expression) {
  QVariant result;
  bool done = false;
  view.page()->runJavaScript(expression, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000)) << expression.toStdString();
  return result;
}

TEST(EffectPreviewBrowser, TheSamplePlaysTheChosenShowingAndHidingEffects) {
  ASSERT_TRUE(kSharedContexts);
  test::TestAppContext app;
  CEffectPreviewView view;
  view.resize(300, 160);
  view.show();
  QSignalSpy ready(&view, &CEffectPreviewView::previewReady);
  view.LoadPreviewPage();
  EXPECT_TRUE(view.IsBusy()) << "nothing runs while the page loads";
  ASSERT_TRUE(ready.wait(30000));
  ASSERT_FALSE(view.IsBusy());
  ASSERT_TRUE(Evaluate(view, "typeof setFilter === 'function' && typeof execEffect === 'function'").toBool());

  // The showing list of a popup at speed 10: moving onto Fade plays it for 1.00 s.
  EffectPreviewValues values = DefaultPreviewValues(true);
  values.speed = 10;
  CEffectComboBox showing, hiding;
  showing.FillFromResource(505);
  hiding.FillFromResource(505);
  showing.SetPreview(&view, kEffectShowing, [&] { return values; });
  hiding.SetPreview(&view, kEffectHiding, [&] { return values; });
  emit showing.highlighted(1);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Evaluate(view, "document.getElementById('sample').getAnimations().length").toInt() > 0; }, 10000));
  EXPECT_EQ(Evaluate(view, "document.getElementById('sample').getAnimations()[0].effect.getTiming().duration").toInt(),
            1000);

  // The hiding list on Slip: with a vertical top-level popup the sample slips back to the left.
  emit hiding.highlighted(kEffectSlip);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return Evaluate(view, "(function(){var a=document.getElementById('sample').getAnimations();"
                              "return a.length?String(a[0].effect.getKeyframes()[1].transform):''})()")
                   .toString() == "translateX(-100%)";
      },
      10000));

  // Replay of both with a simple shadow: the shadow is on the sample, and it hides first. Each fade
  // is noted as it starts: a second of fading is over before a busy machine answers a look at it.
  ASSERT_TRUE(Evaluate(view, "(function(){var s=document.getElementById('sample'),animate=s.animate;window.played=[];"
                             "s.animate=function(k){played.push(String(k[0].opacity));return animate.apply(this,arguments)};"
                             "return true})()")
                  .toBool());
  values.showEffect = 1;
  values.hideEffect = 1;
  values.shadowType = 1;
  ASSERT_TRUE(RunPreviewScript(&view, BuildFullPreviewScript(values)));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return Evaluate(view, "getComputedStyle(document.getElementById('sample')).boxShadow").toString() ==
               "rgb(153, 153, 153) 3px 3px 0px 0px";
      },
      10000));
  QString played;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        played = Evaluate(view, "played.join()").toString();
        return played.count(',') >= 1;
      },
      30000));
  EXPECT_EQ(played.toStdString(), "1,0") << "out from full, then in from nothing";
}

}  // namespace
}  // namespace ob
