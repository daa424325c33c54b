/*
 * Drives the site navigation wizard with simulated clicks and key presses, then checks what
 * reached the document, the profile and the prompts. RunWizard starts the real command and passes
 * the open sheet to a test's lambda, which steps through the pages with Click or WalkToAnalyse
 * while the command is still blocking. Once the sheet closes, the test compares the returned bool
 * with the counters, undo steps and menu of its TestSiteDocument. The cases cover a finished run,
 * cancelled and stopped runs, added file types and a refused save offer.
 */
#include "model/ItemSettings.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "site/ui/CNGAnalyseStep.h"
#include "site/ui/CNGAddDialogs.h"
#include "site/ui/CNGAnalyseTypeStep.h"
#include "site/ui/CNGBeginPathStep.h"
#include "site/ui/CNGSheet.h"
#include "site/ui/SiteCommands.h"
#include "tests/site/SiteFixture.h"
#include "tests/site_ui/SiteUiSupport.h"
#include "tests/support/TestAppContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QListWidget>
#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>

namespace ob {
namespace {

namespace fs = std::filesystem;

// The assertion returns from this helper only, so a failed click is reported while the calling
// steps carry on. Checking visible and enabled first makes a blocked button show up here, because
// a simulated click on a disabled button has no effect.
void Click(CNGSheet* sheet, QWizard::WizardButton which) {
  QAbstractButton* b = sheet->button(which);
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << which;
  QTest::mouseClick(b, Qt::LeftButton);
}

// Runs the wizard as the command does and hands the open sheet to `drive` once it is up.
bool RunWizard(test::TestSiteDocument& document, const std::function<void(CNGSheet*)>& drive) {
  // The timer must be queued before the command starts, since the command returns only after the
  // sheet has closed. It fires inside the sheet's own event loop, while `drive` and the other
  // captured references are still alive.
  QTimer::singleShot(0, [&] {
    auto* sheet = qobject_cast<CNGSheet*>(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    drive(sheet);
    // A failed check leaves the wizard open: close it so the test goes on.
    if (sheet->isVisible()) static_cast<QDialog*>(sheet)->done(QDialog::Rejected);
  });
  return RunSiteNavigationWizard(nullptr, document);
}

// Members are built in this order and destroyed in reverse, so the application context exists
// before the prompt and the document's menu and outlives both.
class SiteWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    // Finished runs store their choices in this section, so clearing it keeps one test's level or
    // file type from becoming the next one's starting value.
    Profile::Get().DeleteSection("Site Navigation");
    document.menu->model().AppendNew(MenuNode::kItem, document.menu->GetRootNode());
  }
  test::TestAppContext app;
  RecordingPrompt prompt;
  test::TestSiteDocument document;
  fs::path site = test::CopyFixtureSite("wizard");
};

// Fills pages 2 to 5 as a user does and leaves the wizard on the analyse page.
void WalkToAnalyse(CNGSheet* sheet, const fs::path& site, int level) {
  // Leaves the welcome page. The clicks below depend on the page order: start file, options, item
  // text, file types, analyse.
  Click(sheet, QWizard::NextButton);
  auto* path = qobject_cast<CNGBeginPathStep*>(sheet->currentPage());
  ASSERT_NE(path, nullptr);
  test::Screenshot(sheet, "wizard-2-start-file");
  QTest::keyClicks(path->startEdit(), QString::fromStdString((site / "root" / "index.htm").string()));
  // The root is the start file's folder unless typed.
  path->StartFileChosen(path->startEdit()->text());
  EXPECT_EQ(path->rootEdit()->text().toStdString(), (site / "root").string() + "/");
  Click(sheet, QWizard::NextButton);
  auto* level_box = sheet->currentPage()->findChild<QSpinBox*>("level");
  ASSERT_NE(level_box, nullptr);
  // Selecting the old value makes the typed digits replace it instead of being added to it.
  level_box->selectAll();
  QTest::keyClicks(level_box, QString::number(level));
  test::Screenshot(sheet, "wizard-3-options");
  Click(sheet, QWizard::NextButton);
  test::Screenshot(sheet, "wizard-4-item-text");
  Click(sheet, QWizard::NextButton);
  test::Screenshot(sheet, "wizard-5-file-types");
  // The step into the analyse page is a commit, not a Next, and it starts the scan. Callers attach
  // their signal spy directly afterwards, because wait() counts only signals that arrive while it
  // is waiting.
  Click(sheet, QWizard::CommitButton);
}

TEST_F(SiteWizard, FinishBuildsTheMenuIntoTheDocument) {
  const bool replaced = RunWizard(document, [&](CNGSheet* sheet) {
    test::Screenshot(sheet, "wizard-1-welcome");
    WalkToAnalyse(sheet, site, 3);
    CNGAnalyseStep* analyse = sheet->analyseStep();
    QSignalSpy finished(analyse, &CNGAnalyseStep::scanFinished);
    ASSERT_TRUE(finished.wait(10000));
    // A wizard may either hide or disable Back after a commit page, so the check accepts both.
    EXPECT_FALSE(sheet->button(QWizard::BackButton)->isVisible() && sheet->button(QWizard::BackButton)->isEnabled());
    QTreeWidget* tree = analyse->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 8);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Products");
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 3);
    test::Screenshot(sheet, "wizard-6-analysed");

    // Unticking a page unticks what lies below it; ticking a line below ticks the page again.
    QTreeWidgetItem* products = tree->topLevelItem(1);
    // Ticks travel both ways: clearing "Products" clears its grandchild too, and ticking its third
    // child sets "Products" again without touching the other children.
    products->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(products->child(0)->child(0)->checkState(0), Qt::Unchecked);
    products->child(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(products->checkState(0), Qt::Checked);
    products->child(0)->setCheckState(0, Qt::Unchecked);
    // Every top-level line unticked: no Finish.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) tree->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(sheet->button(QWizard::FinishButton)->isEnabled());
    // Tick every line again from the bottom up, but leave "Missing" and "Widget" (with "Extra") out.
    std::function<void(QTreeWidgetItem*)> tickLeaves = [&](QTreeWidgetItem* line) {
      if (line->childCount() == 0) line->setCheckState(0, Qt::Checked);
      for (int i = 0; i < line->childCount(); ++i) tickLeaves(line->child(i));
    };
    // Only lines without children are ticked directly; their parents become ticked through the
    // upward rule checked above.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) tickLeaves(tree->topLevelItem(i));
    tree->topLevelItem(7)->setCheckState(0, Qt::Unchecked);
    products->child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(sheet->button(QWizard::FinishButton)->isEnabled());
    // Child 1 here is "Gadget". With "Widget" left out it moves up to child 0 in the finished
    // menu.
    tree->setCurrentItem(products->child(1));
    EXPECT_EQ(analyse->linkEdit()->text(), "Products/gadget.htm");
    Click(sheet, QWizard::FinishButton);
  });
  ASSERT_TRUE(replaced);
  EXPECT_EQ(document.saveOffers, 1);
  // The test document empties its undo list when the menu is replaced, so a single label proves
  // that the step was recorded after the replacement.
  EXPECT_EQ(document.undoSteps, std::vector<std::string>{kSiteNavigationUndoLabel});
  // The root has to be fetched again, because replacing the menu destroyed the old one and its
  // nodes.
  MenuNode* root = document.menu->GetRootNode();
  // Eight top-level lines less "Missing" give 7, and the three children of "Products" less
  // "Widget" give 2.
  ASSERT_EQ(root->GetChildCount(), 7);
  MenuNode* products = root->GetChild(1);
  ASSERT_EQ(products->GetChildCount(), 2);
  EXPECT_EQ(products->GetChild(0)->item->a.text.Value(), "Gadget");
  EXPECT_EQ(products->GetChild(0)->item->a.href.Value(), "Products/gadget.htm");
  EXPECT_EQ(products->GetChild(1)->GetChild(0)->item->a.text.Value(), "Deeper");
  EXPECT_EQ(root->GetChild(5)->item->a.text.Value(), "My Page");
  EXPECT_EQ(GetProfileInt("Site Navigation", "Level", 0), 3);
  EXPECT_EQ(GetProfileString("Site Navigation", "FileTypes"), "HTML Files");
}

TEST_F(SiteWizard, CancelMidwayOrStoppedScanChangesNothing) {
  // The address of the root is kept as well as its child count, so a menu swapped for an equal one
  // would also be noticed.
  MenuNode* before = document.menu->GetRootNode();
  const int itemsBefore = before->GetChildCount();
  // Cancelled on the options page.
  EXPECT_FALSE(RunWizard(document, [&](CNGSheet* sheet) {
    Click(sheet, QWizard::NextButton);
    auto* path = qobject_cast<CNGBeginPathStep*>(sheet->currentPage());
    QTest::keyClicks(path->startEdit(), QString::fromStdString((site / "root" / "index.htm").string()));
    path->StartFileChosen(path->startEdit()->text());
    Click(sheet, QWizard::NextButton);
    Click(sheet, QWizard::CancelButton);
  }));

  // A start file that does not exist keeps the page.
  EXPECT_FALSE(RunWizard(document, [&](CNGSheet* sheet) {
    Click(sheet, QWizard::NextButton);
    auto* path = qobject_cast<CNGBeginPathStep*>(sheet->currentPage());
    QTest::keyClicks(path->startEdit(), "/no/such/page.htm");
    Click(sheet, QWizard::NextButton);
    // Next is refused by the page itself, so the same page object stays current and the prompt
    // holds the reason.
    EXPECT_EQ(sheet->currentPage(), path);
    EXPECT_EQ(prompt.lastText(), "The file does not exist.");
    Click(sheet, QWizard::CancelButton);
  }));

  // Stopped while scanning a large site: Stop asks, the scan ends, Finish stays off, Cancel closes.
  const fs::path big = test::FreshDir("wizard-big");
  // Page i links to pages 3i+1 to 3i+3: p0 to p1, p2 and p3, and p1 to p4, p5 and p6. No target
  // repeats, so the 3000 files hold 9000 different links, and the last ones, up to p9000, name
  // files that do not exist.
  for (int i = 0; i < 3000; ++i) {
    std::string page = "<title>P" + std::to_string(i) + "</title>";
    for (int k = 1; k <= 3; ++k) page += "<a href=\"p" + std::to_string(i * 3 + k) + ".htm\">x</a>";
    test::WriteBytes(big / ("p" + std::to_string(i) + ".htm"), page);
  }
  // Answers the question that Stop asks; it has to be queued before the wizard runs.
  prompt.script({IDYES});
  EXPECT_FALSE(RunWizard(document, [&](CNGSheet* sheet) {
    Click(sheet, QWizard::NextButton);
    auto* path = qobject_cast<CNGBeginPathStep*>(sheet->currentPage());
    QTest::keyClicks(path->startEdit(), QString::fromStdString((big / "p0.htm").string()));
    path->StartFileChosen(path->startEdit()->text());
    Click(sheet, QWizard::NextButton);
    auto* level_box = sheet->currentPage()->findChild<QSpinBox*>("level");
    // The tree of links is about seven levels deep, so a limit of 20 does not cut the scan short.
    level_box->setValue(20);
    Click(sheet, QWizard::NextButton);
    Click(sheet, QWizard::NextButton);
    Click(sheet, QWizard::CommitButton);
    CNGAnalyseStep* analyse = sheet->analyseStep();
    // Stop must hit a scan that is under way, so the test waits until at least one item has been
    // created.
    ASSERT_TRUE(test::WaitFor([&] { return analyse->running() && analyse->itemsCreated() > 0; }));
    EXPECT_EQ(sheet->button(QWizard::CancelButton)->text(), "Stop");
    ASSERT_TRUE(test::WaitFor([&] { return analyse->tree()->topLevelItemCount() > 0; }));
    test::Screenshot(sheet, "wizard-6-scanning");
    // The same button has two roles: during the scan it stops and leaves the sheet open, and after
    // the scan the second click below closes it.
    Click(sheet, QWizard::CancelButton);
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_TRUE(test::WaitFor([&] { return !analyse->running(); }));
    EXPECT_TRUE(analyse->stoppedByUser());
    // Fewer items than the 9000 links shows that the scan ended early.
    EXPECT_LT(analyse->itemsCreated(), 9000);
    EXPECT_FALSE(sheet->button(QWizard::FinishButton)->isEnabled());
    Click(sheet, QWizard::CancelButton);
  }));
  EXPECT_EQ(document.menu->GetRootNode(), before);
  EXPECT_EQ(before->GetChildCount(), itemsBefore);
  EXPECT_EQ(document.replacements, 0);
  EXPECT_TRUE(document.undoSteps.empty());
}

// Answers the next modal dialog of type D: types `text` into its edit and presses Enter.
template <typename D>
void TypeIntoNextDialog(const QString& text, bool* seen) {
  // Call this before the click that opens the dialog, since that click returns only when the
  // dialog has closed. `seen` must live until then; it stays false if another kind of window is
  // active.
  QTimer::singleShot(0, [text, seen] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    *seen = true;
    QTest::keyClicks(dialog->edit(), text);
    QTest::keyClick(dialog->edit(), Qt::Key_Return);
  });
}

TEST_F(SiteWizard, FileTypesAndFiltersAreAddedThroughTheirDialogs) {
  RunWizard(document, [&](CNGSheet* sheet) {
    Click(sheet, QWizard::NextButton);
    auto* path = qobject_cast<CNGBeginPathStep*>(sheet->currentPage());
    QTest::keyClicks(path->startEdit(), QString::fromStdString((site / "root" / "index.htm").string()));
    path->StartFileChosen(path->startEdit()->text());
    // Three steps lead from the start file page over options and item text to the file types page.
    for (int page = 0; page < 3; ++page) Click(sheet, QWizard::NextButton);
    auto* types = qobject_cast<CNGAnalyseTypeStep*>(sheet->currentPage());
    ASSERT_NE(types, nullptr);

    bool asked = false;
    TypeIntoNextDialog<CNGAddNewType>("Script Pages", &asked);
    QTest::mouseClick(types->button("addType"), Qt::LeftButton);
    EXPECT_TRUE(asked);
    auto* combo = types->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Script Pages");

    // The flag is shared by both dialogs, so it is reset to keep the first answer from passing for
    // the second.
    asked = false;
    TypeIntoNextDialog<CNGAddFileType>("*.php", &asked);
    QTest::mouseClick(types->button("addInclude"), Qt::LeftButton);
    EXPECT_TRUE(asked);
    auto* include = types->findChild<QListWidget*>("include");
    ASSERT_NE(include, nullptr);
    // Exactly one entry shows that the new type brought no include patterns of its own.
    ASSERT_EQ(include->count(), 1);
    EXPECT_EQ(include->item(0)->text(), "*.php");
    test::Screenshot(sheet, "wizard-5-added-type");
    Click(sheet, QWizard::CancelButton);
  });
  EXPECT_EQ(document.replacements, 0);
}

TEST_F(SiteWizard, SaveCancelledKeepsTheOpenMenu) {
  // The document will answer the save offer with a refusal.
  document.saveAnswer = false;
  MenuNode* before = document.menu->GetRootNode();
  EXPECT_FALSE(RunWizard(document, [&](CNGSheet* sheet) {
    WalkToAnalyse(sheet, site, 1);
    QSignalSpy finished(sheet->analyseStep(), &CNGAnalyseStep::scanFinished);
    ASSERT_TRUE(finished.wait(10000));
    Click(sheet, QWizard::FinishButton);
  }));
  // The offer was made once, after Finish, and the refusal left the same root in place with no
  // undo step recorded.
  EXPECT_EQ(document.saveOffers, 1);
  EXPECT_EQ(document.menu->GetRootNode(), before);
  EXPECT_TRUE(document.undoSteps.empty());
}

}  // namespace
}  // namespace ob
