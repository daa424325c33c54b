/*
 * Drives the add-in's dialogs as live widgets against a scripted server, with message boxes caught
 * by a recording prompt. The NewWidget tests share a fixture that lays out template files and
 * wires the server into the context. Two of them run frmNewWidget modally, with WhenShown called
 * first so that the step acts inside the dialog's own event loop. The preview test calls
 * NewWidgetForm directly and needs no window. The about and tip tests make their own context and
 * show their dialogs without a modal loop.
 */
#include "addin/NewWidgetForm.h"
#include "addin/ui/frmAbout.h"
#include "addin/ui/frmAfterInsert.h"
#include "addin/ui/frmNewWidget.h"

#include "platform/RecordingPrompt.h"
#include "tests/addin/ScriptedServer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>

namespace ob::addin::test {
namespace {

namespace fs = std::filesystem;

const std::string kProgId = "PageletServer.ZadezarUvid";

void Screenshot(QWidget* window, const QString& name) { ob::test::SaveScreenshot(*window, "addin", name.toStdString()); }

// Runs `step` once the dialog is up, from the event loop that exec() starts.
void WhenShown(QDialog* dialog, std::function<void()> step) {
  // The dialog owns the timer, so a dialog that goes away before it shows takes the pending step
  // with it. No tick comes until an event loop runs, which is why callers set this up before the
  // blocking Run.
  auto* poll = new QTimer(dialog);
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, dialog, [poll, dialog, step] {
    if (!dialog->isVisible()) return;
    // Stopped before the step, not after: a step that spins the event loop itself would otherwise
    // be entered again 20 ms later.
    poll->stop();
    step();
  });
  poll->start();
}

struct NewWidget : ::testing::Test {
  fs::path templates = ob::test::FreshDir("addin-ui/templates");
  RecordingPrompt prompt;
  ScriptedServer server;
  AddinContext context{EditionEW2()};

  void SetUp() override {
    // An empty pointer stands for a server that cannot be created, which is the answer for an id
    // other than kProgId.
    context.createServer = [this](const std::string& id) { return id == kProgId ? ServerPtr(&server) : ServerPtr(); };
    // Two of the server's templates (listed by title, case ignored) and one of another server.
    for (const auto& [file, progId, title] : {std::tuple{"b.pgt", kProgId, "beta"}, std::tuple{"a.pgt", kProgId, "Alpha"},
                                               std::tuple{"x.pgt", std::string("Other.Server"), "Other"}}) {
      ob::test::WriteBytes(templates / file, "<menu/>");
      // Keyed by full path. The file's own text holds neither a program id nor a title, so what
      // the tests expect to see listed comes from here.
      server.files[(templates / file).string()] = {progId, title};
    }
    server.segments = {{"cursor", "<p id=\"menu\">menu</p>"}, {"script", "<script>var x = 1;</script>"}};
  }

  NewWidgetRequest Request() {
    NewWidgetRequest r;
    r.sProgID = kProgId;
    r.sPageletPath = templates.string() + "/";
    r.sHTMLFilePath = templates.parent_path().string() + "/";
    return r;
  }
};

TEST_F(NewWidget, TemplatesListedByTitleAndChosenWithOk) {
  frmNewWidget dialog(context);
  NewWidgetRequest request = Request();
  WhenShown(&dialog, [&] {
    // Three files lie in the folder, but x.pgt belongs to Other.Server and is left out.
    ASSERT_EQ(dialog.templateList()->count(), 2);
    EXPECT_EQ(dialog.templateList()->item(0)->text(), "Alpha");
    EXPECT_EQ(dialog.templateList()->item(1)->text(), "beta");
    dialog.options()->button(NewWidgetForm::kFromTemplate)->click();
    EXPECT_TRUE(dialog.templateList()->isEnabled());
    // Row 1 is "beta", whose file is b.pgt, and that path is what the request must carry once Run
    // returns.
    dialog.templateList()->setCurrentRow(1);
    Screenshot(&dialog, "new-widget-templates");
    QTest::keyClick(&dialog, Qt::Key_Return);  // OK is the default button
  });
  ASSERT_TRUE(dialog.Run(request));
  EXPECT_TRUE(request.bOk);
  EXPECT_EQ(request.sTemplatePgtFile, (templates / "b.pgt").string());
}

TEST_F(NewWidget, OkChecksTheChoiceAndTheCloseBoxCancels) {
  frmNewWidget dialog(context);
  NewWidgetRequest request = Request();
  WhenShown(&dialog, [&] {
    dialog.options()->button(NewWidgetForm::kFromFile)->click();
    // No file has been named yet, so OK is refused with a message and the dialog stays up. The
    // close below is what lets Run return.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(prompt.lastText(), "Please select a widget file.");
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
  });
  // Run gives true for a cancelled dialog too; only bOk tells whether the person accepted.
  ASSERT_TRUE(dialog.Run(request));
  EXPECT_FALSE(request.bOk);
  EXPECT_TRUE(request.sTemplatePgtFile.empty());
}

TEST_F(NewWidget, PreviewWritesOnlyWhenTickedAndOnlyToTheUsersFolder) {
  NewWidgetForm form(context);
  NewWidgetRequest request = Request();
  ASSERT_TRUE(form.InitForm(request));
  // Cleared first, so that a page left by an earlier run cannot be taken for one written here.
  fs::remove_all(form.previewFolder());
  EXPECT_EQ(form.PreviewAddress(), "about:blank");
  EXPECT_FALSE(fs::exists(form.previewFolder() + "preview.htm"));

  form.preview = true;
  form.option = NewWidgetForm::kFromTemplate;
  form.selected = 0;
  const std::string address = form.PreviewAddress();
  EXPECT_EQ(address, "file://" + form.previewFolder() + "preview.htm");
  const std::string page = ob::test::ReadBytes(form.previewFolder() + "preview.htm");
  // Compared byte for byte, CR LF included: the "script" segment goes into the head and the
  // "cursor" segment into the body. The 0014 in the saved-from mark is the length of
  // "about:internet", 14 characters.
  EXPECT_EQ(page,
            "<html>\r\n<head>\r\n<!-- saved from url=(0014)about:internet -->\r\n<title>Preview</title>\r\n"
            "<script>var x = 1;</script></head>\r\n<body>\r\n<p id=\"menu\">menu</p>\r\n</body>\r\n</html>\r\n");
  EXPECT_FALSE(fs::exists(templates / "tmp"));

  // Another server's file shows the server's error page instead.
  form.option = NewWidgetForm::kFromFile;
  form.widgetFile = (templates / "x.pgt").string();
  EXPECT_EQ(form.PreviewAddress(), "file://" + templates.string() + "/previewerr.htm");

  // Choosing it anyway asks first.
  prompt.script({IDNO});
  // The answer No is queued before the call, because Accept asks while it runs and returns false
  // on that answer.
  EXPECT_FALSE(form.Accept());
  EXPECT_EQ(prompt.lastText(), "This widget is another type, Are you sure to insert it?");
}

TEST(AddinAbout, VersionLineAndAnUnreachableServerBringsTheButtonBack) {
  RecordingPrompt prompt;
  AddinContext context{EditionEW2()};
  // A port nothing listens on: the connection is refused at once.
  QTcpServer probe;
  // With no port given the system picks a free one. It has to be read before close(), after which
  // serverPort() gives 0.
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 port = probe.serverPort();
  probe.close();
  context.settings.Set("Main", "Update Server", "http://127.0.0.1:" + std::to_string(port));

  frmAbout about(context);
  about.show();
  EXPECT_TRUE(about.versionLabel()->text().startsWith("Add-in version: "));
  Screenshot(&about, "about");
  // Taken before the check starts, to show at the end that swapping the button for the indicator
  // and back leaves the window its old size.
  const int height = about.height();
  about.updateButton()->click();
  // The click only starts the check and returns, so the busy state can be seen here before the
  // event loop delivers the refusal.
  EXPECT_TRUE(about.checking());
  EXPECT_TRUE(about.indicator()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !about.checking(); }, 20000));
  EXPECT_EQ(prompt.lastText(), "Can not connect to Velmora Web server. Please make sure you have connected to the Internet.");
  EXPECT_EQ(prompt.count(), 1u);
  EXPECT_TRUE(about.updateButton()->isVisible());
  EXPECT_FALSE(about.indicator()->isVisible());
  EXPECT_EQ(about.height(), height);
}

TEST(AddinTip, ClosingStoresWhetherToShowItAgain) {
  AddinContext context{EditionEW2()};
  for (bool ticked : {true, false}) {
    frmAfterInsert tip(context);
    tip.show();
    if (ticked) Screenshot(&tip, "tip");
    tip.notShowAgain()->setChecked(ticked);
    tip.close();
    // The empty default matches neither "0" nor "1", so a close that stored nothing fails. The
    // second pass must also overwrite the "0" left by the first.
    EXPECT_EQ(context.settings.Get("Main", "Show Prompt After Insert", ""), ticked ? "0" : "1");
  }
}

}  // namespace
}  // namespace ob::addin::test
