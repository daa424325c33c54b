// The publishing and site tools in the running designer: what their windows show, and a site scan
// stopped and let go on through its own question, all worked through the window system.

#include "app/COrbaluneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/PublishCommands.h"
#include "app/ui/SiteToolCommands.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "platform/Profile.h"
#include "site/ui/CNGAnalyseStep.h"
#include "site/ui/CNGBeginPathStep.h"
#include "site/ui/CNGSheet.h"
#include "site/ui/CDlgXMLSitemap.h"
#include "tests/controls_x/ScreenPixels.h"
#include "tests/designer_x/DesignerX.h"
#include "tests/support/TestPaths.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace ob::test::designer {
namespace {

// Where the ink of a label's text ends on the screen, from its left edge: the last column with a
// pixel of the text's colour.
int InkRight(QLabel& label) {
  const QImage shown = OnScreen(label);
  const QRgb ink = label.palette().color(QPalette::WindowText).rgb();
  for (int x = shown.width() - 1; x >= 0; --x)
    for (int y = 0; y < shown.height(); ++y)
      if (Near(shown.pixel(x, y), ink, 60)) return x;
  return -1;
}

TEST(SiteTools, PublishingWindowsShowTheirTextsAsTheyStand) {
  RunOnce({1, {1280, 900}, {}, false}, [&](CMainFrame& frame) {
    for (const int command : {cmd::kPublishJs, cmd::kViewCopyCode}) {
      SCOPED_TRACE(command);
      int checked = 0;
      x::OnNextModal([&](QWidget& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
          if (!label->isVisible() || !label->text().contains("<")) continue;
          // The whole text is drawn: "<HEAD>" and "<BODY>" are words of it, not tags.
          const int width = label->fontMetrics().horizontalAdvance(label->text());
          EXPECT_GE(InkRight(*label), label->contentsRect().left() + width - 6) << label->text().toStdString();
          ++checked;
        }
        Shot(dialog, command == cmd::kPublishJs ? "site-publish-js-labels" : "site-view-code-labels");
        x::Keys("Escape");
      });
      frame.runCommand(command);
      EXPECT_EQ(checked, 2) << "the head and body code labels";
    }
    CloseDiscarding(frame);
  });
}

TEST(SiteTools, TheXmlSitemapAsksForTheDomainItHasNoHostOf) {
  Profile::Get().DeleteSection(CDlgXMLSitemap::kSection);
  RunOnce({1, {1280, 900}, {}, false}, [&](CMainFrame& frame) {
    MenuNode* first = TopLevel(frame, 0);
    ASSERT_NE(first, nullptr);
    first->item->a.href.SetValue("mod/directives.html");
    bool seen = false;
    x::OnNextModal([&](QWidget& window) {
      auto* dialog = qobject_cast<CDlgXMLSitemap*>(&window);
      if (!dialog) return;
      seen = true;
      // It opens with the scheme alone: no page is listed, and the keys are where the host goes.
      EXPECT_EQ(dialog->domainEdit()->text(), "http://");
      EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == dialog->domainEdit(); }, 5000));
      const std::string path = dialog->sitemapPath().toStdString();
      EXPECT_EQ(ReadBytes(path).find("<url>"), std::string::npos) << ReadBytes(path);
      EXPECT_TRUE(dialog->statusLabel()->text().startsWith("Enter the site's domain")) << dialog->statusLabel()->text().toStdString();
      Shot(*dialog, "site-xml-sitemap-no-host");
      // The host typed on, the page is listed in the domain.
      x::Type("www.example.com");
      EXPECT_TRUE(WaitFor([&] {
        return ReadBytes(path).find("<loc>http://www.example.com/mod/directives.html</loc>") != std::string::npos;
      }, 10000)) << ReadBytes(path) << "\ndomain: " << dialog->domainEdit()->text().toStdString() << " focus: "
                   << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
      EXPECT_TRUE(dialog->statusLabel()->text().isEmpty()) << dialog->statusLabel()->text().toStdString();
      x::Keys("Escape");
    });
    frame.runCommand(cmd::kXmlSitemap);
    EXPECT_TRUE(seen);
    CloseDiscarding(frame);
  });
}

// Clicks a button of the wizard where it is drawn.
void Press(CNGSheet& sheet, QWizard::WizardButton which) {
  QAbstractButton* button = sheet.button(which);
  ASSERT_TRUE(button->isVisible() && button->isEnabled()) << which;
  ASSERT_TRUE(x::Click(*button));
}

// Types into a box as a person does: a click into it, all of it selected, the text.
void TypeInto(QWidget& box, const QString& text) {
  ASSERT_TRUE(x::Click(box));
  ASSERT_TRUE(x::Keys("ctrl+a"));
  ASSERT_TRUE(x::Type(text));
}

TEST(SiteTools, TheStopQuestionHoldsTheScanUntilItIsAnswered) {
  // A site of 3000 pages with three links each: 9000 items when the scan runs to its end.
  const std::filesystem::path site = FreshDir("stop-question-site");
  for (int i = 0; i < 3000; ++i) {
    std::string page = "<title>P" + std::to_string(i) + "</title>";
    for (int k = 1; k <= 3; ++k) page += "<a href=\"p" + std::to_string(i * 3 + k) + ".htm\">x</a>";
    WriteBytes(site / ("p" + std::to_string(i) + ".htm"), page);
  }
  Profile::Get().DeleteSection("Site Navigation");
  RunOnce({1, {1280, 900}, {}, false}, [&](CMainFrame& frame) {
    for (const bool stop : {false, true}) {
      SCOPED_TRACE(stop ? "Yes: stopped" : "No: goes on");
      x::OnNextModal([&](QWidget& window) {
        auto* sheet = qobject_cast<CNGSheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        Press(*sheet, QWizard::NextButton);
        auto* path = qobject_cast<CNGBeginPathStep*>(sheet->currentPage());
        ASSERT_NE(path, nullptr);
        TypeInto(*path->startEdit(), QString::fromStdString((site / "p0.htm").string()));
        TypeInto(*path->rootEdit(), QString::fromStdString(site.string()));
        Press(*sheet, QWizard::NextButton);
        auto* level = sheet->currentPage()->findChild<QSpinBox*>("level");
        ASSERT_NE(level, nullptr);
        TypeInto(*level, "20");
        Press(*sheet, QWizard::NextButton);
        Press(*sheet, QWizard::NextButton);
        Press(*sheet, QWizard::CommitButton);
        CNGAnalyseStep* analyse = sheet->analyseStep();
        ASSERT_TRUE(WaitFor([&] { return analyse->running() && analyse->itemsCreated() > 0; }, 20000));

        // Stop asks; while the question is open the scan waits where it is.
        int heldAt = -1;
        QString question;
        x::OnNextModal([&](QWidget& modal) {
          auto* box = qobject_cast<QMessageBox*>(&modal);
          if (!box) return;
          question = box->text();
          if (WaitFor([&] { return analyse->scanHeld(); }, 20000)) {
            heldAt = analyse->itemsCreated();
            EXPECT_TRUE(analyse->running());
          }
          Shot(*sheet, stop ? "site-wizard-stop-yes" : "site-wizard-stop-no");
          ASSERT_TRUE(x::Click(*box->button(stop ? QMessageBox::Yes : QMessageBox::No)));
        });
        Press(*sheet, QWizard::CancelButton);
        EXPECT_TRUE(question.startsWith("You will not be able to resume")) << question.toStdString();
        ASSERT_GT(heldAt, 0) << "the scan did not wait for the answer";
        EXPECT_LT(heldAt, 9000);
        ASSERT_TRUE(WaitFor([&] { return !analyse->running(); }, 60000));
        QProgressBar* progress = analyse->progressBar();
        if (stop) {
          // Nothing was found behind the question, and the bar shows how far the scan came.
          EXPECT_TRUE(analyse->stoppedByUser());
          EXPECT_EQ(analyse->itemsCreated(), heldAt);
          EXPECT_LT(progress->value(), progress->maximum());
          EXPECT_FALSE(sheet->button(QWizard::FinishButton)->isEnabled());
        } else {
          EXPECT_FALSE(analyse->stoppedByUser());
          EXPECT_EQ(analyse->itemsCreated(), 9000);
          EXPECT_EQ(progress->value(), progress->maximum());
          EXPECT_TRUE(WaitFor([&] { return sheet->button(QWizard::FinishButton)->isEnabled(); }, 5000));
        }
        Shot(*sheet, stop ? "site-wizard-stopped" : "site-wizard-finished");
        Press(*sheet, QWizard::CancelButton);
      });
      frame.runCommand(cmd::kSiteNavigation);
    }
    CloseDiscarding(frame);
  });
}

}  // namespace
}  // namespace ob::test::designer
