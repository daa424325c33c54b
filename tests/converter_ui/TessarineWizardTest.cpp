/*
 * Drives the converter wizard the way a user does and checks its pages, its messages and the files
 * on disk. The Wizard fixture gives each test a new CSheet and a folder of its own; tests then
 * press Next from the welcome page through the notice, Add Files and the settings to the run,
 * which starts by itself. Hooks such as chooseFiles, chooseFilter and converter replace dialogs or
 * wrap the conversion. A modal dialog blocks the call that opens it, so the code that handles the
 * dialog has to be queued before that call.
 */
#include "converter/ui/CDlgFileFilter.h"
#include "converter/ui/CDlgFileList.h"
#include "converter/ui/CLinkLabel.h"
#include "converter/ui/CPageAddFiles.h"
#include "converter/ui/CPageConvert.h"
#include "converter/ui/CPageCopySupportFiles.h"
#include "converter/ui/CPageFinished.h"
#include "converter/ui/CPageImportInfo.h"
#include "converter/ui/CPageSettings.h"
#include "converter/ui/CSheet.h"
#include "converter/ui/TessarineText.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "platform/StringTable.h"
#include "platform/ui/QtPrompt.h"
#include "tests/converter/ConverterFixture.h"
#include "tests/support/qt/RealInput.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QAbstractItemView>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

namespace ob {
namespace {

namespace fs = std::filesystem;

void Shot(QWidget* w, const std::string& name) { EXPECT_TRUE(test::SaveScreenshot(*w, "tessarine", name)) << name; }

// Clicks a check box or radio button where its box is (a layout may make it wider than its text).
void Tick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// Runs `inspect` on the next modal dialog, then closes it.
void OnNextModal(std::function<void(QWidget*)> inspect) {
  // The timer fires inside the event loop of the modal dialog, while the click that opened it is
  // still waiting. The dialog must therefore be up within 50 ms.
  QTimer::singleShot(50, [inspect] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    inspect(modal);
    // An ASSERT failing in `inspect` leaves only that function, so the dialog is still closed and
    // the test does not hang.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  });
}

class Wizard : public ::testing::Test {
 protected:
  void SetUp() override {
    // Texts and stored settings are put in order before the sheet is created, so that it is built
    // in the wizard's language and as on a first start.
    SelectStringTable(StringTableName::Tessarine);
    Profile::Get().DeleteSection("HTML Convertor");
    dir_ = test::FreshDir("wizard-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    sheet_ = CSheet::GetInstance();
    sheet_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The sheet is a single shared instance: without this the next test would go on with the pages
    // and the position this one left. The string table is put back for the tests that follow.
    CSheet::DeleteInstance();
    SelectStringTable(StringTableName::Orbalune);
  }
  std::string Put(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    fs::create_directories(p.parent_path());
    test::WriteBytes(p, bytes);
    return p.string();
  }
  QAbstractButton* Button(QWizard::WizardButton which) { return sheet_->button(which); }
  // Next on the current page, whichever of Next and Commit it shows.
  // With `settle` off the events the click posted (the start of the run) have not run yet.
  void Next(bool settle = true) {
    QAbstractButton* b = Button(QWizard::NextButton)->isVisible() ? Button(QWizard::NextButton) : Button(QWizard::CommitButton);
    // A failed ASSERT ends this helper, not the test that called it, so the page number in the
    // message tells where the walk got stuck.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << "page " << sheet_->currentId();
    QTest::mouseClick(b, Qt::LeftButton);
    if (settle) QApplication::processEvents();
  }
  bool CanGoNext() {
    for (auto which : {QWizard::NextButton, QWizard::CommitButton}) {
      if (Button(which)->isVisible() && Button(which)->isEnabled()) return true;
    }
    return false;
  }
  bool CanGoBack() { return Button(QWizard::BackButton)->isVisible() && Button(QWizard::BackButton)->isEnabled(); }
  // Up to 20 seconds, for tests whose input travels through the window system.
  void WaitForRunLong() { ASSERT_TRUE(QTest::qWaitFor([this] { return sheet_->convertPage()->done(); }, 20000)); }
  void WaitForRun() {
    // At most 200 rounds of 10 ms, about two seconds. qWait handles events while it waits, which
    // lets the run go on.
    for (int i = 0; i < 200 && !sheet_->convertPage()->done(); ++i) QTest::qWait(10);
    ASSERT_TRUE(sheet_->convertPage()->done());
  }
  // Walks from the welcome page to Add Files.
  void ToAddFiles() {
    Next();
    auto* info = qobject_cast<CPageImportInfo*>(sheet_->currentPage());
    ASSERT_NE(info, nullptr);
    // Next stays disabled on this page until the notice is ticked.
    Tick(info->understood());
    Next();
    ASSERT_EQ(sheet_->currentId(), CSheet::kAddFiles);
  }

  // The user presses Cancel while page `index` is being converted.
  void CancelWhileConverting(int index) {
    // The counter lives in the lambda and goes up with each page, starting at 0. The click is
    // handled, question and answer included, before ConvertFile is called, so the page being
    // worked on still gets its result whatever the answer is.
    sheet_->converter = [this, index, n = 0](const std::string& path, const ConvertOptions& o) mutable {
      if (n++ == index) QTest::mouseClick(Button(QWizard::CancelButton), Qt::LeftButton);
      return ConvertFile(path, o);
    };
  }

  fs::path dir_;
  // Not owned here: TearDown has CSheet delete its instance.
  CSheet* sheet_ = nullptr;
};

TEST_F(Wizard, WalksThroughEveryPage) {
  RecordingPrompt prompt;
  EXPECT_EQ(sheet_->currentId(), CSheet::kWelcome);
  EXPECT_TRUE(CanGoNext());
  Shot(sheet_, "welcome");
  Next();

  // the notice must be acknowledged; there is no way back
  ASSERT_EQ(sheet_->currentId(), CSheet::kImportInfo);
  auto* info = qobject_cast<CPageImportInfo*>(sheet_->currentPage());
  EXPECT_FALSE(CanGoNext());
  EXPECT_FALSE(CanGoBack());
  // Ticked, cleared and ticked again: the button has to follow the box both ways, and the last
  // click leaves it free for the Next below.
  Tick(info->understood());
  EXPECT_TRUE(CanGoNext());
  Tick(info->understood());
  EXPECT_FALSE(CanGoNext());
  Tick(info->understood());
  Shot(sheet_, "import-info");
  Next();

  // an empty list is refused
  ASSERT_EQ(sheet_->currentId(), CSheet::kAddFiles);
  CPageAddFiles* add = sheet_->addFilesPage();
  EXPECT_TRUE(CanGoBack());
  EXPECT_FALSE(add->removeButton()->isEnabled());
  // The button is enabled even for an empty list; it is the page that refuses, with a message.
  Next();
  EXPECT_EQ(sheet_->currentId(), CSheet::kAddFiles);
  ASSERT_EQ(prompt.count(), 1u);
  EXPECT_NE(prompt.lastText().find("您未选择任何转换的文件"), std::string::npos);

  fs::create_directories(dir_ / "js");
  const std::string v5 = Put("v5.htm", test::ConverterFixture("v5-menu.htm"));
  const std::string v6 = Put("v6.htm", test::ConverterFixture("v6-menu.htm"));
  const std::string plain = Put("plain.htm", "<p>no menu</p>");
  const std::string extra = Put("extra.htm", "<p>removed again</p>");
  // Stands in for the file dialog, which would block the test.
  add->chooseFiles = [&] { return QStringList{QString::fromStdString(v5), QString::fromStdString(v6), QString::fromStdString(extra)}; };
  QTest::mouseClick(add->addButton(), Qt::LeftButton);
  ASSERT_TRUE(add->addMenu()->isVisible());
  for (QAction* a : add->addMenu()->actions()) {
    if (a->objectName() == "command133") a->trigger();
  }
  // Triggering an action from code does not close the menu it belongs to.
  add->addMenu()->hide();
  // the same pages again, and one new: the duplicates are named once
  add->chooseFiles = [&] { return QStringList{QString::fromStdString(v5), QString::fromStdString(plain), QString::fromStdString(v6)}; };
  add->OnAddFiles();
  // Three pages came with the first round and only plain.htm is new in the second, which makes
  // four rows.
  EXPECT_EQ(sheet_->fileList()->rowCount(), 4);
  EXPECT_EQ(prompt.lastText(), "以下文件已经是存在于列表内，无法再添加：\r\n  " + v5 + "\r\n  " + v6);

  // removing the selected row
  add->list()->selectionModel()->select(sheet_->fileList()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  EXPECT_TRUE(add->removeButton()->isEnabled());
  QTest::mouseClick(add->removeButton(), Qt::LeftButton);
  EXPECT_EQ(sheet_->fileList()->rowCount(), 3);
  // The view and the list the run works through must agree after a removal.
  EXPECT_EQ(sheet_->pages().size(), 3u);
  EXPECT_FALSE(sheet_->pages().Contains(extra));
  Shot(sheet_, "add-files");
  Next();

  // first start: every option ticked
  ASSERT_EQ(sheet_->currentId(), CSheet::kSettings);
  auto* settings = qobject_cast<CPageSettings*>(sheet_->currentPage());
  EXPECT_TRUE(settings->backup()->isChecked());
  EXPECT_TRUE(settings->keepFileTime()->isChecked());
  EXPECT_TRUE(settings->skipReadOnly()->isChecked());
  Tick(settings->backup());
  Shot(sheet_, "settings");
  // Events are held back so that the checks below see the convert page before the run has started.
  Next(false);

  // the run starts by itself; neither button while it works, then only Next
  ASSERT_EQ(sheet_->currentId(), CSheet::kConvert);
  EXPECT_FALSE(CanGoNext());
  EXPECT_FALSE(CanGoBack());
  WaitForRun();
  EXPECT_TRUE(CanGoNext());
  EXPECT_FALSE(CanGoBack());
  EXPECT_TRUE(sheet_->convertPage()->doneText()->isVisible());
  EXPECT_FALSE(sheet_->convertPage()->progress()->isVisible());
  // Column 1 shows the result of each page. The rows are v5.htm, v6.htm and plain.htm, in the
  // order they were added.
  EXPECT_EQ(sheet_->fileList()->index(0, 1).data().toString(), "完成");
  EXPECT_EQ(sheet_->fileList()->index(2, 1).data().toString(), "无需转换的文件:");
  EXPECT_FALSE(fs::exists(v5 + ".bak"));  // backups were switched off
  Shot(sheet_, "convert-done");
  Next();

  // both converted pages load their runtime from js/
  ASSERT_EQ(sheet_->currentId(), CSheet::kCopySupportFiles);
  CPageCopySupportFiles* copy = sheet_->copyPage();
  // Two pages were converted, but they share one folder, which is listed once.
  ASSERT_EQ(copy->folders()->topLevelItemCount(), 1);
  EXPECT_EQ(copy->folders()->topLevelItem(0)->text(0).toStdString(), (dir_ / "js/").string());
  EXPECT_TRUE(copy->copyNow()->isChecked());
  EXPECT_TRUE(CanGoBack());
  OnNextModal([&](QWidget* w) {
    auto* list = qobject_cast<CDlgFileList*>(w);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list()->topLevelItemCount(), 5);
    EXPECT_TRUE(list->list()->topLevelItem(0)->text(0).endsWith("/qvmenu.js"));
    // There is nothing to open until a row is current.
    EXPECT_FALSE(list->openButton()->isEnabled());
    list->list()->setCurrentItem(list->list()->topLevelItem(1));
    EXPECT_TRUE(list->openButton()->isEnabled());
    Shot(w, "support-file-list");
  });
  QTest::mouseClick(copy->filesLink(), Qt::LeftButton);
  Shot(sheet_, "copy-support-files");
  // the program's runtime files lie beside the test program in the build tree, as beside tessarine
  Next();
  ASSERT_EQ(sheet_->currentId(), CSheet::kFinished);
  // Every runtime file has to arrive in js/ under its own name with the same bytes.
  for (const std::string& source : sheet_->supportSources()) {
    EXPECT_EQ(test::ReadBytes(dir_ / "js" / fs::path(source).filename()), test::ReadBytes(source)) << source;
  }

  CPageFinished* done = sheet_->finishedPage();
  // The numbers fit together: 3 pages in all, of which 2 were converted and 1 had no need of it.
  EXPECT_EQ(done->count(1022)->text(), "3");
  EXPECT_EQ(done->count(1023)->text(), "2");
  EXPECT_EQ(done->count(1021)->text(), "1");
  EXPECT_EQ(done->count(1019)->text(), "0");
  EXPECT_FALSE(CanGoBack());
  EXPECT_FALSE(Button(QWizard::CancelButton)->isEnabled());
  EXPECT_EQ(Button(QWizard::CancelButton)->text(), "关闭(&C)");  // the run cannot be cancelled any more
  EXPECT_TRUE(Button(QWizard::FinishButton)->isVisible() && Button(QWizard::FinishButton)->isEnabled());
  OnNextModal([&](QWidget* w) {
    auto* list = qobject_cast<CDlgFileList*>(w);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list()->topLevelItemCount(), 2);
    EXPECT_EQ(list->list()->topLevelItem(0)->text(0).toStdString(), v5);
    EXPECT_EQ(list->list()->topLevelItem(1)->text(0).toStdString(), v6);
    Shot(w, "converted-pages");
  });
  QTest::mouseClick(done->link(1020), Qt::LeftButton);
  // The argument is a mask of result codes: 0x7F takes in all three pages, 4 only the one that
  // needed no conversion.
  EXPECT_EQ(done->PagesOf(0x7F).size(), 3u);
  EXPECT_EQ(done->PagesOf(4), std::vector<std::string>{plain});
  Shot(sheet_, "finished");
  QTest::mouseClick(Button(QWizard::FinishButton), Qt::LeftButton);
  EXPECT_EQ(sheet_->result(), QDialog::Accepted);
}

// With no page converted there are no runtime files to copy, so the wizard leaves out the copy
// page.
TEST_F(Wizard, WithoutConvertedPagesFinishedFollowsConvert) {
  RecordingPrompt prompt;
  ToAddFiles();
  sheet_->addFilesPage()->AddPaths({QString::fromStdString(Put("plain.htm", "<p>none</p>"))});
  // Two steps: from Add Files to the settings, then on to the run.
  Next();
  Next();
  WaitForRun();
  Next();
  EXPECT_EQ(sheet_->currentId(), CSheet::kFinished);
  EXPECT_FALSE(CanGoBack());
  EXPECT_EQ(sheet_->finishedPage()->count(1021)->text(), "1");
}

TEST_F(Wizard, APageWhoseRuntimeNoCopyReachesIsNamedAfterTheRun) {
  RecordingPrompt prompt;
  ToAddFiles();
  std::string page = test::ConverterFixture("v5-menu.htm");
  const std::string include = "src=\"js/qvm31.js\"";
  // Checked first, because replacing at a position that was not found would throw.
  ASSERT_NE(page.find(include), std::string::npos);
  // The src now starts at the site root, and no folder above the page holds such a runtime, so the
  // page converts but has no support folder.
  page.replace(page.find(include), include.size(), "src=\"/nowhere/qvm31.js\"");
  const std::string path = Put("rooted.htm", page);
  sheet_->addFilesPage()->AddPaths({QString::fromStdString(path)});
  Next();
  Next();
  WaitForRun();
  ASSERT_EQ(prompt.count(), 1u);
  EXPECT_EQ(prompt.calls()[0].type, MB_OK | MB_ICONWARNING);
  // The message gives the page and, in parentheses, the runtime folder as its include writes it.
  EXPECT_NE(prompt.lastText().find(path + "  (/nowhere/)"), std::string::npos) << prompt.lastText();
  // Nothing to copy: the Finished page follows.
  Next();
  EXPECT_EQ(sheet_->currentId(), CSheet::kFinished);
}

TEST_F(Wizard, CopyLaterAndBackToTheFinishedRun) {
  RecordingPrompt prompt;
  fs::create_directories(dir_ / "js");
  ToAddFiles();
  sheet_->addFilesPage()->AddPaths({QString::fromStdString(Put("v5.htm", test::ConverterFixture("v5-menu.htm")))});
  int conversions = 0;
  // Counts the conversions and passes them on, so the run itself is a real one.
  sheet_->converter = [&](const std::string& path, const ConvertOptions& o) {
    ++conversions;
    return ConvertFile(path, o);
  };
  Next();
  Next();
  WaitForRun();
  Next();
  ASSERT_EQ(sheet_->currentId(), CSheet::kCopySupportFiles);
  // back to the finished run: it does not run again
  QTest::mouseClick(Button(QWizard::BackButton), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(sheet_->currentId(), CSheet::kConvert);
  EXPECT_TRUE(CanGoNext());
  EXPECT_FALSE(CanGoBack());
  Next();
  // One page, one conversion: going back and forth over the finished run did not start it again.
  EXPECT_EQ(conversions, 1);

  CPageCopySupportFiles* copy = sheet_->copyPage();
  Tick(copy->copyLater());
  Next();
  EXPECT_EQ(sheet_->currentId(), CSheet::kFinished);
  EXPECT_FALSE(fs::exists(dir_ / "js/qvmenu.js"));
  // The copy page is no longer the one shown, so isVisible would be false for everything on it.
  // isVisibleTo asks whether a control would show if its page did: the choice is still there and
  // no progress bar has taken its place.
  EXPECT_TRUE(copy->copyLater()->isVisibleTo(copy));
  EXPECT_FALSE(copy->progress()->isVisibleTo(copy));
  EXPECT_EQ(prompt.count(), 0u);
}

TEST_F(Wizard, CancelDuringTheRun) {
  ToAddFiles();
  // Pages holding just "x" have no menu, so each one the run reaches ends with code 4.
  for (int i = 0; i < 3; ++i) sheet_->addFilesPage()->AddPaths({QString::fromStdString(Put("p" + std::to_string(i) + ".htm", "x"))});
  Next();

  // No: the run goes on
  {
    RecordingPrompt prompt;
    prompt.script({IDNO});
    // Set before Next, because the run starts as soon as that click has been handled.
    CancelWhileConverting(0);
    Next();
    WaitForRun();
    ASSERT_EQ(prompt.count(), 1u);
    EXPECT_NE(prompt.lastText().find("所有文件没有被转换"), std::string::npos);
    EXPECT_TRUE(sheet_->isVisible());
    // The last page has its result, so the run went on to the end after the answer No.
    EXPECT_EQ(sheet_->pages()[2].code, 4);
  }
}

TEST_F(Wizard, CancelAnsweredYesStopsBeforeTheNextPage) {
  ToAddFiles();
  for (int i = 0; i < 3; ++i) sheet_->addFilesPage()->AddPaths({QString::fromStdString(Put("p" + std::to_string(i) + ".htm", "x"))});
  Next();
  RecordingPrompt prompt;
  prompt.script({IDYES});
  CancelWhileConverting(0);
  Next();
  // The window closes once the run has noticed the answer; this waits for it, about half a second
  // at most.
  for (int i = 0; i < 50 && sheet_->isVisible(); ++i) QTest::qWait(10);
  EXPECT_FALSE(sheet_->isVisible());
  EXPECT_FALSE(sheet_->convertPage()->converting());
  EXPECT_EQ(prompt.count(), 1u);
  // the page being worked on when Cancel came is finished; no further page is started
  EXPECT_EQ(sheet_->pages()[0].code, 4);
  // Code 0 marks a page that was not worked on.
  EXPECT_EQ(sheet_->pages()[1].code, 0);
  EXPECT_EQ(sheet_->pages()[2].code, 0);
  // Pages with code 0 match no mask, so the one finished page is all that is found.
  EXPECT_EQ(sheet_->finishedPage()->PagesOf(0x7F).size(), 1u);
}

TEST_F(Wizard, AddFolderThroughTheFilter) {
  RecordingPrompt prompt;
  for (const char* f : {"a.htm", "b.html", "c.txt", "sub/d.htm"}) Put(std::string("site/") + f, "x");
  ToAddFiles();
  CPageAddFiles* add = sheet_->addFilesPage();
  add->chooseFolder = [&] { return QString::fromStdString((dir_ / "site").string()); };
  add->chooseFilter = [](FolderFilter& f) {
    // The first value 0 filters by the extensions and 1 takes every file; the last value says
    // whether subfolders are searched. Here that leaves a.htm and b.html.
    f = FolderFilter{0, "htm;html", false};
    return true;
  };
  add->OnAddFolder();
  EXPECT_EQ(sheet_->fileList()->rowCount(), 2);
  add->chooseFilter = [](FolderFilter& f) {
    f = FolderFilter{1, "htm", true};
    return true;
  };
  add->OnAddFolder();  // everything, duplicates skipped without a word
  // The second round adds c.txt, since the extensions no longer count, and sub/d.htm from the
  // subfolder.
  EXPECT_EQ(sheet_->fileList()->rowCount(), 4);
  EXPECT_EQ(prompt.count(), 0u);
}

// A big folder shows its progress in a window that holds the wizard still (a click on Next does
// nothing) and whose Cancel stops adding.
TEST_F(Wizard, AddingABigFolderShowsProgressAndStopsOnCancel) {
  namespace x = test::x;
  for (int i = 0; i < 400; ++i) Put("big/p" + std::to_string(i) + ".htm", "x");
  ToAddFiles();
  ASSERT_TRUE(x::ShowActive(*sheet_));
  CPageAddFiles* add = sheet_->addFilesPage();
  add->chooseFolder = [&] { return QString::fromStdString((dir_ / "big").string()); };
  add->chooseFilter = [](FolderFilter& f) {
    f = FolderFilter{0, "htm", true};
    return true;
  };
  // Without a delay the progress window is there from the start, however fast the machine adds 400
  // files.
  add->progressDelayMs = 0;
  const int pageBefore = sheet_->currentId();
  bool sawProgress = false;
  int rowsWhenCancelled = 0;
  // Queued first, because OnAddFolder does not return until the adding has ended or was stopped.
  x::OnNextModal([&](QWidget& window) {
    auto* progress = qobject_cast<QProgressDialog*>(&window);
    sawProgress = progress != nullptr;
    if (!progress) return;
    // A real click on the wizard behind the window: it must not turn the page.
    x::Click(*Button(QWizard::NextButton));
    EXPECT_EQ(sheet_->currentId(), pageBefore);
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    // Rows added up to here have to stay. The count may still grow a little before the click on
    // Cancel arrives, hence the comparison with "at least" below.
    rowsWhenCancelled = sheet_->fileList()->rowCount();
    x::Click(*cancel);
  });
  add->OnAddFolder();
  EXPECT_TRUE(sawProgress);
  EXPECT_EQ(sheet_->currentId(), pageBefore);
  const int rows = sheet_->fileList()->rowCount();
  EXPECT_GE(rows, rowsWhenCancelled);
  // Fewer than all the files: Cancel did stop the adding.
  EXPECT_LT(rows, 400);
  // The progress window must be gone, or it would go on blocking the wizard.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Enter on the last page finishes: a result link holding the focus leaves Enter to the Finish
// button, and opens its list on Space.
TEST_F(Wizard, EnterOnTheFinishedPageFinishes) {
  namespace x = test::x;
  RecordingPrompt prompt;
  ToAddFiles();
  sheet_->addFilesPage()->AddPaths({QString::fromStdString(Put("plain.htm", "<p>none</p>"))});
  Next();
  Next();
  WaitForRunLong();
  Next();
  ASSERT_EQ(sheet_->currentId(), CSheet::kFinished);
  // Keys sent through the window system go to the active window, so the wizard has to be that one
  // first.
  ASSERT_TRUE(x::ShowActive(*sheet_));
  auto* link = qobject_cast<CLinkLabel*>(QApplication::focusWidget());
  ASSERT_NE(link, nullptr) << "the page's first link holds the focus";
  // Shared with the handler, which may run late: a plain local variable could be gone by then.
  auto listed = std::make_shared<bool>(false);
  x::OnNextModal([listed](QWidget& w) {
    *listed = qobject_cast<CDlgFileList*>(&w) != nullptr;
    (void)x::Keys("Escape");
  });
  ASSERT_TRUE(x::Keys("space"));
  EXPECT_TRUE(QTest::qWaitFor([listed] { return *listed; }, 10000));
  // The list has to be closed before Return is sent, or the key would go to the list and not to
  // the wizard.
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));

  // A list that Enter opened would hold the wizard: it is closed again, and only while this test
  // watches, so that no later test's window is taken for it.
  auto opened = std::make_shared<bool>(false);
  // As long as this is true the handler below may close a dialog; it is cleared once the wizard is
  // gone.
  auto watching = std::make_shared<bool>(true);
  x::OnModal([watching](QWidget&) { return *watching; },
             [opened](QWidget& w) {
               *opened = true;
               if (auto* d = qobject_cast<QDialog*>(&w)) d->reject();
             },
             10000);
  // Closing the list may have left another window active.
  ASSERT_TRUE(x::ShowActive(*sheet_));
  ASSERT_TRUE(x::Keys("Return"));
  EXPECT_TRUE(QTest::qWaitFor([this] { return !sheet_->isVisible(); }, 10000));
  *watching = false;
  EXPECT_FALSE(*opened);
  EXPECT_EQ(sheet_->result(), QDialog::Accepted);
}

// The run's cancel question is asked in the wizard's language, and answered No through the window
// system the run goes on.
TEST_F(Wizard, TheCancelQuestionSpeaksTheWizardsLanguage) {
  namespace x = test::x;
  // A prompt that shows real message boxes: this test is about their buttons, which a recorded
  // message would not have.
  QtPrompt prompt(Tsr(57344).toStdString());
  UseWizardButtonTexts(prompt);
  // The former prompt is kept and put back at the end, because this one is a local object and must
  // not be used after the test.
  Prompt* before = SetPrompt(&prompt);
  ToAddFiles();
  for (int i = 0; i < 3; ++i) sheet_->addFilesPage()->AddPaths({QString::fromStdString(Put("p" + std::to_string(i) + ".htm", "x"))});
  Next();
  ASSERT_TRUE(x::ShowActive(*sheet_));
  auto buttons = std::make_shared<QStringList>();
  // Collects the text of each button and looks for No by its text in the wizard's language. If
  // that button is missing the box is closed all the same, so the run is not left waiting.
  x::OnNextModal([buttons](QWidget& box) {
    Shot(&box, "cancel-question");
    QPushButton* no = nullptr;
    for (QPushButton* b : box.findChildren<QPushButton*>()) {
      *buttons << b->text();
      if (b->text() == ButtonText(IDNO)) no = b;
    }
    if (no) (void)x::Click(*no);
    else if (auto* d = qobject_cast<QDialog*>(&box)) d->reject();
  });
  // The user clicks Cancel while the first page is converted; the page goes on once the question
  // was answered (the click reaches the wizard when the X server delivers it).
  sheet_->converter = [this, buttons, n = 0](const std::string& path, const ConvertOptions& o) mutable {
    // Only the first page clicks Cancel. The wait that follows handles events until the buttons
    // were read and the box is closed.
    if (n++ == 0) {
      (void)x::Click(*Button(QWizard::CancelButton));
      (void)QTest::qWaitFor([buttons] { return !buttons->isEmpty() && QApplication::activeModalWidget() == nullptr; }, 20000);
    }
    return ConvertFile(path, o);
  };
  Next();
  WaitForRunLong();
  // The order in which child widgets are found is not what is tested. After sorting, 否 (U+5426)
  // comes before 是 (U+662F).
  buttons->sort();
  EXPECT_EQ(*buttons, (QStringList{"否(&N)", "是(&Y)"}));
  EXPECT_TRUE(sheet_->isVisible());
  // The third page has a result, so the run was not stopped.
  EXPECT_EQ(sheet_->pages()[2].code, 4);
  SetPrompt(before);
}

// Adding a folder: the folder browser names the folder OK would choose, the one it opens in and then
// the one clicked; the filter dialog that follows speaks the wizard's language.
TEST_F(Wizard, AddFolderNamesTheChosenFolderAndAsksInTheWizardsLanguage) {
  namespace x = test::x;
  RecordingPrompt prompt;
  // a short folder: the line shows the first 35 bytes of a path
  char name[] = "/tmp/obw-XXXXXX";
  // mkdtemp writes the real name over the six X, so it needs an array it can change. The path has
  // 15 bytes, or 20 with "/site", well below the 35 that are shown.
  ASSERT_NE(::mkdtemp(name), nullptr);
  const fs::path root = name;
  fs::create_directories(root / "site");
  test::WriteBytes(root / "site/a.htm", "x");
  const QString cwd = QDir::currentPath();
  // The current folder belongs to the whole process, so the old one is kept and set again before
  // the temporary folder is removed.
  QDir::setCurrent(QString::fromStdString(root.string()));  // where the browser opens
  ToAddFiles();
  ASSERT_TRUE(x::ShowActive(*sheet_));
  // What the handlers saw. They only collect, and the test compares after both dialogs have
  // closed.
  struct Seen {
    bool statusShown = false;
    QString atStart, afterClick;
    QStringList filterButtons;
  };
  auto seen = std::make_shared<Seen>();
  x::OnNextModal([seen, root](QWidget& w) {
    auto* dialog = qobject_cast<QFileDialog*>(&w);
    auto* status = w.findChild<QLabel*>("folderStatus");
    // the list or the detail view, whichever the browser shows
    QAbstractItemView* view = nullptr;
    for (const char* name : {"listView", "treeView"}) {
      auto* v = w.findChild<QAbstractItemView*>(name);
      if (v && v->isVisible()) view = v;
    }
    if (!dialog || !status || !view) {
      // A dialog that is not the expected browser is closed, or the click on the menu would wait
      // for it without end.
      if (auto* d = qobject_cast<QDialog*>(&w)) d->reject();
      return;
    }
    seen->statusShown = status->isVisible();
    seen->atStart = status->text();
    QModelIndex site;
    (void)QTest::qWaitFor([&] {
      // The browser fills its list in the background, so the row for "site" may not be there at
      // first; the rows are looked through again until it is.
      for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
        const QModelIndex i = view->model()->index(r, 0, view->rootIndex());
        if (i.data().toString() == "site") site = i;
      }
      return site.isValid();
    }, 10000);
    if (site.isValid()) {
      (void)x::Click(*view->viewport(), view->visualRect(site).center());
      (void)QTest::qWaitFor([&] { return status->text() != seen->atStart; }, 5000);
    }
    seen->afterClick = status->text();
    Shot(dialog, "folder-browser");
    // Queued while the browser is still open, because the filter dialog follows as soon as a
    // folder is chosen.
    x::OnNextModal([seen](QWidget& filter) {
      QPushButton* cancel = nullptr;
      for (QPushButton* b : filter.findChildren<QPushButton*>()) {
        seen->filterButtons << b->text();
        if (b->text() == ButtonText(IDCANCEL)) cancel = b;
      }
      Shot(&filter, "file-filter-buttons");
      if (cancel) (void)x::Click(*cancel);
      else if (auto* d = qobject_cast<QDialog*>(&filter)) d->reject();
    });
    auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
    // The first button is a fallback; the loop below replaces it with the one that has the accept
    // role.
    QPushButton* choose = box ? qobject_cast<QPushButton*>(box->buttons().value(0)) : nullptr;
    for (QAbstractButton* b : box ? box->buttons() : QList<QAbstractButton*>()) {
      if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) choose = qobject_cast<QPushButton*>(b);
    }
    if (choose) (void)x::Click(*choose);
    else dialog->reject();
  });
  CPageAddFiles* add = sheet_->addFilesPage();
  ASSERT_TRUE(x::Click(*add->addButton()));
  ASSERT_TRUE(QTest::qWaitFor([add] { return add->addMenu()->isVisible(); }, 10000));
  // The menu counts as visible before the window system has drawn it, and a click sent too early
  // would miss it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(add->addMenu(), 10000));
  QAction* folder = add->addMenu()->findChild<QAction*>("command134");
  ASSERT_NE(folder, nullptr);
  // A menu entry is not a widget, so the click goes to its rectangle inside the menu.
  ASSERT_TRUE(x::Click(*add->addMenu(), add->addMenu()->actionGeometry(folder).center()));
  // The handler of the filter dialog fills this list, so a text in it means that both dialogs have
  // appeared.
  EXPECT_TRUE(QTest::qWaitFor([seen] { return !seen->filterButtons.isEmpty(); }, 30000));
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 10000));
  QDir::setCurrent(cwd);
  fs::remove_all(root);

  EXPECT_TRUE(seen->statusShown);
  EXPECT_EQ(seen->atStart.toStdString(), root.string());
  EXPECT_EQ(seen->afterClick.toStdString(), (root / "site").string());
  seen->filterButtons.sort();
  EXPECT_EQ(seen->filterButtons, (QStringList{"取消", "确定"}));
  EXPECT_EQ(sheet_->fileList()->rowCount(), 0);  // the filter was cancelled
}

// How far two pictures of one size are apart: the summed difference of their channels.
qint64 Distance(const QImage& a, const QImage& b) {
  // One format for both, so that the pixels are read the same way. Transparency is not compared.
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  // Pictures of different size get the largest possible distance and so cannot pass for the closer
  // match.
  if (x.size() != y.size()) return std::numeric_limits<qint64>::max();
  qint64 sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      // Up to 765 for one pixel, as between black and white.
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum;
}

// A path too long for its column keeps its file name in sight: the list cuts it in the middle.
TEST_F(Wizard, ALongPathKeepsItsFileNameInThePageList) {
  RecordingPrompt prompt;
  ToAddFiles();
  std::string path;
  // Twelve folders of 26 characters and a file name of 24 with its slash, 336 in all.
  for (int i = 0; i < 12; ++i) path += "/a-rather-long-folder-name";
  path += "/the-page-to-convert.htm";
  sheet_->addFilesPage()->AddPaths({QString::fromStdString(path)});
  QTreeView* view = sheet_->addFilesPage()->list();
  QApplication::processEvents();
  const QModelIndex index = sheet_->fileList()->index(0, CSheet::kFileColumn);
  const QRect cell = view->visualRect(index);
  // If the path did fit, nothing would be cut and the comparison below would say nothing.
  ASSERT_LT(cell.width(), view->fontMetrics().horizontalAdvance(QString::fromStdString(path)));
  const QImage shown = view->viewport()->grab(cell).toImage();
  Shot(sheet_, "long-path");
  // The cell as the list's own painter draws it cut in either place.
  auto drawn = [&](Qt::TextElideMode mode) {
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    // The image holds just this cell, so the cell is moved to the origin.
    option.rect = QRect(QPoint(0, 0), cell.size());
    option.textElideMode = mode;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Same pixel size and scale as the grabbed picture, so the two can be compared pixel by pixel
    // on a scaled screen too.
    QImage image(shown.size(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(shown.devicePixelRatio());
    image.fill(view->viewport()->palette().color(QPalette::Base));
    QPainter painter(&image);
    view->itemDelegate()->paint(&painter, option, index);
    return image;
  };
  // The question is which drawing is nearer, not whether one is equal, so small differences in how
  // the view paints the cell do not matter.
  EXPECT_LT(Distance(shown, drawn(Qt::ElideMiddle)), Distance(shown, drawn(Qt::ElideRight)));
}

TEST(FileFilterDialog, RefusesAnEmptyFilterAndStoresAGoodOne) {
  SelectStringTable(StringTableName::Tessarine);
  // With nothing stored the dialog has to come up with its own defaults, which are checked next.
  Profile::Get().DeleteSection("HTML Convertor");
  RecordingPrompt prompt;
  CDlgFileFilter dialog;
  dialog.show();
  EXPECT_TRUE(dialog.byExtension()->isChecked());
  EXPECT_EQ(dialog.filterBox()->currentText(), "htm;html");
  EXPECT_TRUE(dialog.filterBox()->isEnabled());
  Tick(dialog.allFiles());
  EXPECT_FALSE(dialog.filterBox()->isEnabled());
  Tick(dialog.byExtension());
  // Nothing but separators and blanks: accept() shows a message and the dialog stays open for
  // another try.
  dialog.filterBox()->setEditText(" ; ;  ");
  dialog.accept();
  EXPECT_EQ(prompt.count(), 1u);
  EXPECT_EQ(prompt.lastText(), "请进入有效的过滤器");
  EXPECT_TRUE(dialog.isVisible());
  Shot(&dialog, "file-filter");
  dialog.filterBox()->setEditText("  asp; php ");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Read back from the settings: outer blanks are gone, while the one after the semicolon stays.
  EXPECT_EQ(FolderFilter::Load().filter, "asp; php");

  CDlgFileFilter again;
  EXPECT_EQ(again.filterBox()->count(), 3);  // the stored text joins the two fixed entries
  SelectStringTable(StringTableName::Orbalune);
}

TEST(FileListDialog, ColumnWidthAndPlacementComeBack) {
  SelectStringTable(StringTableName::Tessarine);
  // Narrower than allowed: the dialog is expected to widen the column to 100.
  WriteProfileInt("HTML Convertor\\File list", "Col 0", 80);
  // The first four numbers are left, top, right and bottom: 610 - 10 = 600 wide and 420 - 20 = 400
  // high.
  WriteProfileString("HTML Convertor\\File list", "Position", "10,20,610,420,1,0");
  {
    CDlgFileList dialog({"/a/one.htm", "/a/two.htm"});
    EXPECT_EQ(dialog.list()->columnWidth(0), 100);
    EXPECT_EQ(dialog.geometry().size(), QSize(600, 400));
    std::vector<std::string> opened;
    // Opener() returns a reference to a function that all such dialogs share, so the former one is
    // kept and put back.
    auto saved = CDlgFileList::Opener();
    CDlgFileList::Opener() = [&](const std::string& p) {
      opened.push_back(p);
      return true;
    };
    dialog.list()->setCurrentItem(dialog.list()->topLevelItem(1));
    QTest::mouseClick(dialog.openButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.exploreButton(), Qt::LeftButton);
    // Open hands over the page itself, explore the folder it lies in.
    EXPECT_EQ(opened, (std::vector<std::string>{"/a/two.htm", "/a"}));
    CDlgFileList::Opener() = saved;
    // Stored when the dialog is destroyed, which is why the block ends before the setting is read.
    dialog.list()->setColumnWidth(0, 250);
  }
  EXPECT_EQ(GetProfileInt("HTML Convertor\\File list", "Col 0", 0), 250);
  // The page list has a smallest width of its own, so 20 becomes 50 here and not 100.
  WriteProfileInt("HTML Convertor\\Main list", "Col 0", 20);
  CSheet sheet;
  EXPECT_EQ(sheet.addFilesPage()->list()->columnWidth(0), 50);
  SelectStringTable(StringTableName::Orbalune);
}

}  // namespace
}  // namespace ob
