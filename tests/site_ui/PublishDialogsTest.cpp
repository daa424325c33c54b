// The publishing windows, driven as a user drives them.
#include "app/FastPublishJs.h"
#include "controls/DesktopServices.h"
#include "controls/ui/ComboBoxes.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/PathValue.h"
#include "platform/PageCodec.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "script/CopySupportFiles.h"
#include "script/IncludeHeader.h"
#include "script/PreviewPage.h"
#include "script/ScriptGenerator.h"
#include "site/ResourceCopyRun.h"
#include "site/ui/CDialogFind.h"
#include "site/ui/CDialogPublish.h"
#include "site/ui/CDialogPublishJS.h"
#include "site/ui/CDialogPublishRecource.h"
#include "site/ui/CDialogPublishViewCode.h"
#include "site/ui/CDialogSiteRootNull.h"
#include "site/ui/CDlgCopyExist.h"
#include "site/ui/CDlgCopySupportFiles.h"
#include "site/ui/CDlgSetMenuFlag.h"
#include "site/ui/PageTextEdit.h"
#include "site/ui/PublishDialogParts.h"
#include "site/ui/SiteFileDialogs.h"
#include "tests/site_ui/SiteUiSupport.h"
#include "tests/support/MainRoadPages.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace ob {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Acts on the modal window of that type as soon as it is shown.
template <typename T>
void WhenShown(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w && ++*tries < 150) return;
    timer->stop();
    timer->deleteLater();
    if (w) act(w);
  });
  timer->start();
}

// Types text that need not be ASCII, one key at a time.
void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_A, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_A, QString(c), Qt::NoModifier);
  }
}

// Clicks a check box on its box, where a user clicks.
void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

class FakeDesktop : public DesktopServices {
 public:
  FakeDesktop() { previous_ = SetDesktopServices(this); }
  ~FakeDesktop() override { SetDesktopServices(previous_); }
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::string BrowseForFolder(const std::string&, const std::string& title, const std::string&) override {
    titles.push_back(title);
    return folder;
  }
  std::vector<std::string> opened, titles;
  std::string folder;

 private:
  DesktopServices* previous_;
};

class PublishDialogs : public ::testing::Test {
 protected:
  PublishDialogs() : dir(test::FreshDir("publish-ui")) {
    menu.GetRootNode();
    G().name.SetValue("m1");
    SiteFileDialogTestHooks() = {};
  }
  ~PublishDialogs() override { SiteFileDialogTestHooks() = {}; }
  GlobalSettings& G() { return *menu.GetGlobalSettings(); }

  // Types the path into the page combo and presses Enter.
  static void TypePath(QComboBox* combo, const std::string& path) {
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QString::fromStdString(path));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  }

  test::TestAppContext app;
  RecordingPrompt prompt;
  FakeDesktop desktop;
  MenuPagelet menu;
  fs::path dir;
};

TEST_F(PublishDialogs, PublishAPageAsAUserDoes) {
  const fs::path page = dir / "site/index.htm";
  fs::create_directories(page.parent_path());
  fs::copy_file(test::FixturePath("publish/windows-1251.htm"), page);
  const std::string original = ReadBytes(page);

  CDialogPublish dialog(menu);
  ASSERT_TRUE(dialog.okFlag());
  dialog.show();
  EXPECT_EQ(dialog.folderMode(), FolderMode::ResourceFolder);
  EXPECT_FALSE(dialog.insertButton()->isEnabled());
  test::Screenshot(&dialog, "publish-empty");

  // A relative path loads nothing and gives the focus back.
  TypePath(dialog.pageCombo(), "index.htm");
  EXPECT_FALSE(dialog.insertButton()->isEnabled());
  EXPECT_TRUE(dialog.editor()->toPlainText().isEmpty());

  TypePath(dialog.pageCombo(), page.string());
  ASSERT_TRUE(dialog.insertButton()->isEnabled());
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  EXPECT_TRUE(dialog.editor()->toPlainText().contains(QString::fromUtf8("Привет")));
  EXPECT_EQ(dialog.resources()->jsLabel()->text().toStdString(), "Resource folder:" + page.parent_path().string() + "/");

  // The user puts the caret after "<h1>", types a word, and inserts the code there: typing alone
  // does not allow OK.
  const int h1 = dialog.editor()->toPlainText().indexOf("<h1>") + 4;
  dialog.editor()->setFocus();
  QTest::keyClick(dialog.editor(), Qt::Key_Home, Qt::ControlModifier);
  for (int i = 0; i < h1; ++i) QTest::keyClick(dialog.editor(), Qt::Key_Right);
  TypeText(dialog.editor(), QString::fromUtf8("Меню "));
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  QTest::mouseClick(dialog.insertButton(), Qt::LeftButton);
  ASSERT_TRUE(dialog.okButton()->isEnabled());
  PageContent parsed;
  ASSERT_TRUE(DecodePage(original, parsed));
  const std::string body = parsed.codec.Generated(WrapScript(menu, kPublishedPage), Unrepresentable::ScriptEscape);
  QString selected = dialog.editor()->textCursor().selectedText();
  selected.replace(QChar(0x2029), "\n");
  QString expectedBody = QString::fromStdString(body);
  expectedBody.replace("\r\n", "\n");
  EXPECT_EQ(selected, expectedBody);
  test::Screenshot(&dialog, "publish-inserted");

  // Reset gives the page as loaded and takes OK away; a second Insert Code gives it back.
  QTest::mouseClick(dialog.findChild<QPushButton*>("reset"), Qt::LeftButton);
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  for (int i = 0; i < h1; ++i) QTest::keyClick(dialog.editor(), Qt::Key_Right);
  TypeText(dialog.editor(), QString::fromUtf8("Меню "));
  QTest::mouseClick(dialog.insertButton(), Qt::LeftButton);

  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(prompt.lastText(), "Publish was finished successfully");
  // The page: what the user typed (in the page's charset), the code, and every other byte as it was.
  const std::string written = ReadBytes(page);
  const std::string head = parsed.codec.Encode(
      parsed.codec.Generated(ScriptIncludeHeader(menu, kPublishedPage), Unrepresentable::HtmlReference));
  std::string expected = original;
  expected.insert(original.find("<h1>") + 4, "\xCC\xE5\xED\xFE " + parsed.codec.Encode(body));
  expected.insert(original.find("</head>"), head);
  EXPECT_EQ(written, expected);
  // The runtime went beside the page.
  EXPECT_TRUE(fs::exists(page.parent_path() / "qvmenu.js"));
}

// The main road with a brand-new menu (a sub item added under its first item): published into a
// page one folder below its site's first page through the Publish dialog, and through Publish JS
// with its head and body codes pasted into the page. mainroad.test.js opens them in Chromium.
TEST_F(PublishDialogs, MainRoadPagesOfANewMenu) {
  MenuNode* first = menu.GetRootNode()->popup->nodes[0];
  ASSERT_NE(menu.model().AppendNew(MenuNode::kItem, first), nullptr);
  const std::string firstText = first->item->a.text.Value();
  {
    const fs::path dir = test::MainRoadCase("publish");
    const fs::path page = test::MainRoadPage(dir);
    CDialogPublish dialog(menu);
    dialog.show();
    TypePath(dialog.pageCombo(), page.string());
    ASSERT_TRUE(dialog.insertButton()->isEnabled());
    // The caret goes before the heading, as the user clicks it there.
    const int h1 = dialog.editor()->toPlainText().indexOf("<h1>");
    dialog.editor()->setFocus();
    QTest::keyClick(dialog.editor(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < h1; ++i) QTest::keyClick(dialog.editor(), Qt::Key_Right);
    QTest::mouseClick(dialog.insertButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(prompt.lastText(), "Publish was finished successfully");
    EXPECT_NE(ReadBytes(page).find("src=\"qvmenu.js\""), std::string::npos);
    EXPECT_TRUE(fs::exists(page.parent_path() / "qvmenu.js"));
    test::WriteMainRoadExpect(dir, firstText);
  }
  // Publish JS, the script saved beside the page and the resource files copied there; the body code
  // names the script by its name alone (the dialog's note: page and files in one folder), or, as the
  // box comes checked, by its address on this disk, which only a page opened from the disk reaches.
  // Last, Fast Publish JS rewrites the file of the first road after a text beyond ASCII was typed:
  // it reads the same on the page as what Publish JS writes.
  for (const char* road : {"publishjs", "publishjs-attached", "fastpublishjs"}) {
    const bool attached = std::string(road) == "publishjs-attached";
    const fs::path dir = test::MainRoadCase(road);
    const fs::path page = test::MainRoadPage(dir);
    CDialogPublishJS dialog(menu);
    dialog.show();
    ASSERT_EQ(dialog.resources()->mode(), FolderMode::ResourceFolder);
    TypePath(dialog.fileCombo(), (page.parent_path() / "menu.js").string());
    if (!attached) ClickBox(dialog.attachFolder());
    desktop.folder = page.parent_path().string();
    QTest::mouseClick(dialog.resources()->resourceRow()->browseButton(), Qt::LeftButton);
    ClickBox(dialog.resources()->copyBox());
    ASSERT_TRUE(dialog.resources()->copyBox()->isChecked());
    QTest::mouseClick(dialog.findChild<QPushButton*>("copyHead"), Qt::LeftButton);
    const std::string head = QGuiApplication::clipboard()->text().toStdString();
    QTest::mouseClick(dialog.findChild<QPushButton*>("copyBody"), Qt::LeftButton);
    const std::string body = QGuiApplication::clipboard()->text().toStdString();
    test::Screenshot(&dialog, QString("mainroad-") + road);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(head, "<script type=\"text/javascript\" charset=\"utf-8\" src=\"qvmenu.js\"></script>");
    EXPECT_TRUE(fs::exists(page.parent_path() / "qvmenu.js"));
    // The user pastes the two codes where the dialog says.
    std::string text = ReadBytes(page);
    text.insert(text.find("<h1>"), body + "\r\n");
    text.insert(text.find("</head>"), head + "\r\n");
    WriteBytes(page, text);
    if (std::string(road) != "fastpublishjs") {
      test::WriteMainRoadExpect(dir, firstText, !attached);
      continue;
    }
    first->item->a.text.SetValue("W\xC3\xABlcome");
    ASSERT_TRUE(FastPublishJs(menu, true));
    test::WriteMainRoadExpect(dir, "W\xC3\xABlcome");
  }
}

TEST_F(PublishDialogs, FoldersFollowThePageAndFindPreviewWork) {
  G().script_path.SetValue("../js/");
  G().image_path.SetValue("images/");
  const fs::path page = dir / "site/sub/index.htm";
  fs::create_directories(page.parent_path());
  WriteBytes(page, "<html><head></head><body>one two one two</body></html>");
  CDialogPublish dialog(menu);
  dialog.show();
  ASSERT_EQ(dialog.folderMode(), FolderMode::WebPaths);
  SiteFileDialogTestHooks().open = [&] { return QString::fromStdString(page.string()); };
  QTest::mouseClick(dialog.findChild<QPushButton*>("pageBrowse"), Qt::LeftButton);
  EXPECT_EQ(dialog.resources()->jsRow()->text(), (dir / "site/js").string() + "/");
  EXPECT_EQ(dialog.resources()->imageRow()->text(), (dir / "site/sub/images").string() + "/");
  EXPECT_EQ(dialog.pageCombo()->itemText(0).toStdString(), page.string());
  test::Screenshot(&dialog, "publish-web-paths");

  // Find "two" downwards twice: the second search moves on from the first hit.
  QTest::mouseClick(dialog.findChild<QPushButton*>("findButton"), Qt::LeftButton);
  CDialogFind* find = dialog.findWindow();
  ASSERT_NE(find, nullptr);
  EXPECT_FALSE(find->findNext()->isEnabled());
  QTest::keyClicks(find->findEdit(), "TWO");
  QTest::mouseClick(find->findNext(), Qt::LeftButton);
  const int first = dialog.editor()->textCursor().selectionStart();
  EXPECT_EQ(first, dialog.editor()->toPlainText().indexOf("two"));
  QTest::mouseClick(find->findNext(), Qt::LeftButton);
  EXPECT_EQ(dialog.editor()->textCursor().selectionStart(), dialog.editor()->toPlainText().indexOf("two", first + 1));
  // Up from the second "two" finds the first again.
  QTest::mouseClick(find->up(), Qt::LeftButton);
  QTest::mouseClick(find->findNext(), Qt::LeftButton);
  EXPECT_EQ(dialog.editor()->textCursor().selectionStart(), first);
  find->matchCase()->setChecked(true);
  QTest::mouseClick(find->findNext(), Qt::LeftButton);
  EXPECT_EQ(prompt.lastText(), "Finish searching the page file");
  test::Screenshot(find, "publish-find");
  find->close();

  // Two previews use one file beside the page; it is gone when the dialog ends.
  QTest::mouseClick(dialog.insertButton(), Qt::LeftButton);
  QTest::mouseClick(dialog.findChild<QPushButton*>("preview"), Qt::LeftButton);
  const std::string preview = dialog.previewPath();
  ASSERT_FALSE(preview.empty());
  EXPECT_EQ(fs::path(preview).parent_path(), page.parent_path());
  // The published include (../js/qvmenu.js) leads to the folder the runtime is copied into: the
  // preview takes the runtime and pictures from where they lie now.
  EXPECT_NE(ReadBytes(preview).find(ScriptIncludeHeader(menu, kPreview)), std::string::npos);
  EXPECT_NE(ReadBytes(preview).find(WrapScript(menu, kPreview)), std::string::npos);
  QTest::mouseClick(dialog.findChild<QPushButton*>("preview"), Qt::LeftButton);
  EXPECT_EQ(dialog.previewPath(), preview);
  EXPECT_EQ(desktop.opened.size(), 2u);
  // The user sends the scripts elsewhere: the page will not find the runtime, nor does its preview.
  QLineEdit* jsEdit = dialog.resources()->jsRow()->combo()->lineEdit();
  jsEdit->selectAll();
  QTest::keyClicks(jsEdit, QString::fromStdString((dir / "elsewhere").string() + "/"));
  QTest::mouseClick(dialog.findChild<QPushButton*>("preview"), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(preview).find(ScriptIncludeHeader(menu, kPreview)), std::string::npos);
  EXPECT_NE(ReadBytes(preview).find(ScriptIncludeHeader(menu, kPublishedPage)), std::string::npos);
  EXPECT_NE(ReadBytes(preview).find(WrapScript(menu, kPreview)), std::string::npos);
  // Nothing copied: the preview shows the page as it is then.
  ClickBox(dialog.resources()->copyBox());
  ASSERT_FALSE(dialog.resources()->copyBox()->isChecked());
  QTest::mouseClick(dialog.findChild<QPushButton*>("preview"), Qt::LeftButton);
  EXPECT_NE(ReadBytes(preview).find(ScriptIncludeHeader(menu, kPublishedPage)), std::string::npos);
  EXPECT_NE(ReadBytes(preview).find(WrapScript(menu, kPublishedPage)), std::string::npos);
  dialog.reject();
  EXPECT_FALSE(fs::exists(preview));
  EXPECT_EQ(ReadBytes(page), "<html><head></head><body>one two one two</body></html>");  // Cancel writes nothing
}

TEST_F(PublishDialogs, OkWritesTheInsertedPageWhetherTheUserEditsAfterwardsOrNot) {
  // Untouched after Insert Code, the page is written from its own bytes; edited, from its text.
  const std::string original = ReadBytes(test::FixturePath("publish/windows-1251.htm"));
  PageContent parsed;
  ASSERT_TRUE(DecodePage(original, parsed));
  const std::string head = parsed.codec.Encode(
      parsed.codec.Generated(ScriptIncludeHeader(menu, kPublishedPage), Unrepresentable::HtmlReference));
  const std::string body =
      parsed.codec.Encode(parsed.codec.Generated(WrapScript(menu, kPublishedPage), Unrepresentable::ScriptEscape));
  for (const bool editAfter : {false, true}) {
    SCOPED_TRACE(editAfter ? "edited" : "untouched");
    const fs::path page = dir / (editAfter ? "edited.htm" : "untouched.htm");
    fs::copy_file(test::FixturePath("publish/windows-1251.htm"), page);
    CDialogPublish dialog(menu);
    dialog.show();
    TypePath(dialog.pageCombo(), page.string());
    ASSERT_TRUE(dialog.insertButton()->isEnabled());
    // After the heading's Cyrillic letters, whose bytes are fewer than their text's.
    const int h1 = dialog.editor()->toPlainText().indexOf("</h1>") + 5;
    dialog.editor()->setFocus();
    QTest::keyClick(dialog.editor(), Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < h1; ++i) QTest::keyClick(dialog.editor(), Qt::Key_Right);
    QTest::mouseClick(dialog.insertButton(), Qt::LeftButton);
    if (editAfter) {
      dialog.editor()->setFocus();
      QTest::keyClick(dialog.editor(), Qt::Key_Home, Qt::ControlModifier);
      TypeText(dialog.editor(), QString::fromUtf8("Ж"));
    }
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    std::string expected = original;
    expected.insert(original.find("</h1>") + 5, body);
    expected.insert(original.find("</head>"), head);
    if (editAfter) expected.insert(0, "\xC6");
    EXPECT_EQ(ReadBytes(page), expected);
  }
}

TEST_F(PublishDialogs, TheEditorKeepsCharactersTheToolkitWouldChange) {
  // A no-break space, a line separator, a lone CR, LF-only lines and a byte that is no UTF-8.
  const std::string original = "<html><head><meta charset=\"utf-8\"></head>\n<body>a\xC2\xA0" "b\xE2\x80\xA8" "c\rd\xFF</body>\n</html>";
  const fs::path page = dir / "chars.htm";
  WriteBytes(page, original);
  CDialogPublish dialog(menu);
  dialog.show();
  TypePath(dialog.pageCombo(), page.string());
  ASSERT_TRUE(dialog.insertButton()->isEnabled());
  QTest::mouseClick(dialog.insertButton(), Qt::LeftButton);
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  PageContent parsed;
  ASSERT_TRUE(DecodePage(original, parsed));
  std::string expected = original;
  expected.insert(0, parsed.codec.Encode(parsed.codec.Generated(WrapScript(menu, kPublishedPage), Unrepresentable::ScriptEscape)));
  const std::string head = parsed.codec.Generated(ScriptIncludeHeader(menu, kPublishedPage), Unrepresentable::HtmlReference);
  expected.insert(expected.find("</head>"), head);
  EXPECT_EQ(ReadBytes(page), expected);
}

TEST_F(PublishDialogs, EveryNameTheFileSystemTakesAndWhyAPageCannotBeRead) {
  // Names the file system takes, with the characters other systems refuse.
  const fs::path folder = dir / "we:ird*?<>|\"";
  const fs::path page = folder / "a\"<>|:*?.htm";
  fs::create_directories(folder);
  WriteBytes(page, "<html><head></head><body>x</body></html>");
  fs::create_symlink(folder / "gone.htm", folder / "dangling.htm");
  CDialogPublish dialog(menu);
  dialog.show();

  // Each path that names no page says why, and loads nothing.
  struct Case {
    fs::path path;
    std::string message;
  } cases[] = {
      {folder / "dangling.htm",
       (folder / "dangling.htm").string() + " is a symbolic link to " + (folder / "gone.htm").string() +
           ", which does not exist: there is no page to read."},
      {folder, folder.string() + " is a folder, not a page. Choose a page file in it."},
      {folder / "missing.htm", "File '" + (folder / "missing.htm").string() + "' does not exist."},
  };
  for (const Case& c : cases) {
    prompt.clear();
    TypePath(dialog.pageCombo(), c.path.string());
    EXPECT_EQ(prompt.lastText(), c.message);
    EXPECT_FALSE(dialog.insertButton()->isEnabled());
    EXPECT_TRUE(dialog.editor()->toPlainText().isEmpty());
  }
  // A folder picked in the file dialog is told so as well.
  prompt.clear();
  SiteFileDialogTestHooks().open = [&] { return QString::fromStdString(folder.string()); };
  QTest::mouseClick(dialog.findChild<QPushButton*>("pageBrowse"), Qt::LeftButton);
  EXPECT_EQ(prompt.lastText(), cases[1].message);
  EXPECT_FALSE(dialog.insertButton()->isEnabled());

  prompt.clear();
  TypePath(dialog.pageCombo(), page.string());
  ASSERT_TRUE(dialog.insertButton()->isEnabled()) << prompt.lastText();
  EXPECT_EQ(dialog.resources()->jsLabel()->text().toStdString(), "Resource folder:" + folder.string() + "/");
  QTest::mouseClick(dialog.insertButton(), Qt::LeftButton);
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(prompt.lastText(), "Publish was finished successfully");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NE(ReadBytes(page).find(WrapScript(menu, kPublishedPage)), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "qvmenu.js"));
}

TEST_F(PublishDialogs, AFolderNotMadeLeavesThePageAsItWas) {
  G().script_path.SetValue("../js/");
  G().image_path.SetValue("images/");
  const fs::path page = dir / "site/sub/index.htm";
  fs::create_directories(page.parent_path());
  const std::string original = "<html><head></head><body>x</body></html>";
  WriteBytes(page, original);
  WriteBytes(dir / "site/taken", "a file where a folder would go");
  CDialogPublish dialog(menu);
  dialog.show();
  ASSERT_EQ(dialog.folderMode(), FolderMode::WebPaths);
  TypePath(dialog.pageCombo(), page.string());
  ASSERT_TRUE(dialog.insertButton()->isEnabled());
  QTest::mouseClick(dialog.insertButton(), Qt::LeftButton);

  // Not to be made: nothing is written and the dialog stays open.
  prompt.script({IDNO});
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(prompt.lastText(), "Directory \"" + (dir / "site/js").string() + "/\" does not exist. Would you like to create it now?");
  EXPECT_EQ(ReadBytes(page), original);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);

  // Cannot be made (a file is in the way): the same.
  QLineEdit* jsEdit = dialog.resources()->jsRow()->combo()->lineEdit();
  jsEdit->selectAll();
  QTest::keyClicks(jsEdit, QString::fromStdString((dir / "site/taken/js").string()));
  prompt.script({IDYES});
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(prompt.lastText().rfind("Failed to create directory:", 0), 0u) << prompt.lastText();
  EXPECT_EQ(ReadBytes(page), original);
  EXPECT_TRUE(dialog.isVisible());

  // Made on Yes: the page and its files are published together.
  jsEdit->selectAll();
  QTest::keyClicks(jsEdit, QString::fromStdString((dir / "site/js").string()));
  prompt.script({IDYES, IDYES});
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(prompt.lastText(), "Publish was finished successfully");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NE(ReadBytes(page), original);
  EXPECT_TRUE(fs::exists(dir / "site/js/qvmenu.js"));
  EXPECT_TRUE(fs::is_directory(dir / "site/sub/images"));
}

TEST_F(PublishDialogs, AMissingSiteRootIsDroppedOrKeepsTheDialogClosed) {
  G().site_root.SetValue((dir / "nowhere").string());
  prompt.script({IDNO});
  EXPECT_FALSE(CDialogPublish(menu).okFlag());
  prompt.script({IDYES});
  CDialogPublish dialog(menu);
  EXPECT_TRUE(dialog.okFlag());
  EXPECT_EQ(dialog.folderMode(), FolderMode::ResourceFolder);
  EXPECT_NE(prompt.lastText().find("does not exist"), std::string::npos);
}

TEST_F(PublishDialogs, OverwriteQuestionAnswersAsItsButtons) {
  InstallCopyExistQuestion(nullptr);
  struct Case {
    const char* button;
    int result;
  } cases[] = {{"yes", kCopyExistYes}, {"yesToAll", kCopyExistYesToAll}, {"no", kCopyExistNo}, {"cancel", kCopyExistCancel}};
  for (const Case& c : cases) {
    WhenShown<CDlgCopyExist>([&](CDlgCopyExist* w) {
      EXPECT_EQ(w->message()->text(), "File 'a.gif' is there");
      if (std::string(c.button) == "yes") test::Screenshot(w, "copy-exist");
      QTest::mouseClick(w->findChild<QPushButton*>(c.button), Qt::LeftButton);
    });
    EXPECT_EQ(AskOverwrite("File 'a.gif' is there"), c.result);
  }
  WhenShown<CDlgCopyExist>([](CDlgCopyExist* w) { w->close(); });
  EXPECT_EQ(AskOverwrite("closed"), kCopyExistCancel);
  SetOverwriteQuestion({});
}

TEST_F(PublishDialogs, PublishJsWritesTheScriptAndRemembersIt) {
  G().site_root.SetValue((dir / "site").string());
  fs::create_directories(dir / "site/js");
  CDialogPublishJS dialog(menu);
  ASSERT_TRUE(dialog.okFlag());
  dialog.show();
  EXPECT_TRUE(dialog.bodyBox()->toPlainText().isEmpty());
  const std::string file = (dir / "site/js/menu.js").string();
  SiteFileDialogTestHooks().save = [&](const QString&, int) { return SaveChoice{QString::fromStdString(file), 1}; };
  QTest::mouseClick(dialog.findChild<QPushButton*>("fileBrowse"), Qt::LeftButton);
  EXPECT_EQ(dialog.encoding()->currentIndex(), 1);
  EXPECT_TRUE(dialog.bodyBox()->toPlainText().contains("qv_jspath=\"/js/menu.js\";"));
  EXPECT_FALSE(dialog.warning()->isVisibleTo(&dialog));
  test::Screenshot(&dialog, "publish-js");
  // Unchecking the folder box names the file alone and warns.
  ClickBox(dialog.attachFolder());
  EXPECT_TRUE(dialog.bodyBox()->toPlainText().contains("src=\"menu.js\""));
  EXPECT_TRUE(dialog.warning()->isVisibleTo(&dialog));
  test::Screenshot(&dialog, "publish-js-warning");

  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(bytes, "\xEF\xBB\xBF" + GenerateScript(menu, kPublishedPage));
  EXPECT_EQ(G().fast_js_path.GetPath(), file);
  EXPECT_EQ(G().fast_js_type.Get(), 1);
  EXPECT_TRUE(G().fast_js_enable.Get());
  EXPECT_EQ(G().fast_js_script_path.GetPath(), "");  // nothing copied

  // A second run offers the remembered file; No to overwriting keeps it and goes on.
  WriteBytes(file, "mine");
  CDialogPublishJS again(menu);
  again.show();
  EXPECT_EQ(again.fileCombo()->currentText().toStdString(), file);
  prompt.script({IDNO});
  QTest::mouseClick(again.okButton(), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(file), "mine");
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_EQ(prompt.lastText(), "Publish was finished successfully");

  // A path that names no file is refused and nothing is written; a name with characters other
  // systems refuse is written.
  CDialogPublishJS third(menu);
  third.show();
  third.fileCombo()->setCurrentText("menu.js");
  QTest::mouseClick(third.okButton(), Qt::LeftButton);
  EXPECT_EQ(prompt.lastText(), "menu.js is not the full path of a file: give the folder from the root and the file's name.");
  EXPECT_NE(third.result(), QDialog::Accepted);
  const std::string odd = (dir / "site/js/a|b:c?.js").string();
  third.fileCombo()->setCurrentText(QString::fromStdString(odd));
  QTest::mouseClick(third.okButton(), Qt::LeftButton);
  EXPECT_EQ(third.result(), QDialog::Accepted);
  EXPECT_NE(ReadBytes(odd).find(GenerateScript(menu, kPublishedPage)), std::string::npos);
}

TEST_F(PublishDialogs, ViewCopyCodeCopiesIntoTheResourceFolder) {
  CDialogPublishViewCode dialog(menu);
  dialog.show();
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  QTest::mouseClick(dialog.findChild<QPushButton*>("copyHead"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), ScriptIncludeHeader(menu, kPublishedPage));
  // Checking the box with no folder typed is refused.
  ClickBox(dialog.resources()->copyBox());
  EXPECT_FALSE(dialog.resources()->copyBox()->isChecked());
  EXPECT_EQ(prompt.lastText(), "The path is nothing,please input a path.");
  desktop.folder = (dir / "res").string();
  fs::create_directories(desktop.folder);
  QTest::mouseClick(dialog.resources()->resourceRow()->browseButton(), Qt::LeftButton);
  EXPECT_EQ(desktop.titles.back(), "Please select folder:");
  ClickBox(dialog.resources()->copyBox());
  ASSERT_TRUE(dialog.okButton()->isEnabled());
  test::Screenshot(&dialog, "view-copy-code");
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Scripts and images go into the one folder.
  EXPECT_TRUE(fs::exists(dir / "res/qvmenu.js"));
  EXPECT_TRUE(fs::exists(dir / "res/blank.gif"));
}

TEST_F(PublishDialogs, ViewCopyResourcesCopiesEachKindWhereItGoes) {
  // Without a site root both boxes start clear and OK is off.
  {
    CDialogPublishRecource dialog(menu);
    dialog.show();
    EXPECT_FALSE(dialog.copyScripts()->isChecked());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_GT(dialog.list()->topLevelItemCount(), 1);
    // The box asks for a folder; cancelling the picker leaves it clear.
    ClickBox(dialog.copyScripts());
    EXPECT_FALSE(dialog.copyScripts()->isChecked());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.reject();
  }
  G().site_root.SetValue((dir / "site").string());
  G().script_path.SetValue("js");
  G().image_path.SetValue("img/");
  CDialogPublishRecource dialog(menu);
  dialog.show();
  EXPECT_TRUE(dialog.copyScripts()->isChecked());
  EXPECT_TRUE(dialog.copyImages()->isChecked());
  EXPECT_EQ(dialog.jsRow()->text(), (dir / "site/js").string() + "/");
  test::Screenshot(&dialog, "view-copy-resources");
  // The image folder is not to be made: only the scripts are copied.
  prompt.script({IDNO, IDYES});
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(fs::exists(dir / "site/js/qvmenu.js"));
  EXPECT_FALSE(fs::exists(dir / "site/img"));
}

TEST_F(PublishDialogs, CopySupportFilesRenamesAndRepoints) {
  const fs::path dest = dir / "dest";
  fs::create_directories(dest);
  fs::create_directories(dir / "src");
  WriteBytes(dir / "src/a.gif", "new a");
  WriteBytes(dir / "src/b.gif", "new b");
  WriteBytes(dest / "a.gif", "old a");
  WriteBytes(dest / "b.gif", "old b");
  WriteBytes(dest / "taken.gif", "x");
  PathValue a1, a2, b;
  a1.SetPath((dir / "src/a.gif").string());
  a2.SetPath((dir / "src/a.gif").string());
  b.SetPath((dir / "src/b.gif").string());
  CopySupportFiles files(dest.string());
  files.AddConflict(&a1);
  files.AddConflict(&a2);
  files.AddConflict(&b);
  CDlgCopySupportFiles dialog(files);
  dialog.show();
  ASSERT_EQ(dialog.list()->topLevelItemCount(), 2);
  EXPECT_EQ(dialog.destination()->text().toStdString(), "Destination Directory: " + dest.string() + "/");
  // Rename with nothing chosen, then names that are refused, then one that is taken.
  dialog.list()->setCurrentItem(nullptr);
  QTest::mouseClick(dialog.findChild<QPushButton*>("rename"), Qt::LeftButton);
  EXPECT_EQ(prompt.lastText(), "Please select a file to rename.");
  QTreeWidgetItem* first = dialog.list()->topLevelItem(0);
  for (const char* refused : {"a.gif", "taken.gif", "../up.gif"}) {
    first->setText(0, refused);
    EXPECT_EQ(first->text(0), "a.gif") << refused;
  }
  first->setText(0, "a-new.gif");
  EXPECT_EQ(files.conflicts()[0].targetName, "a-new.gif");
  test::Screenshot(&dialog, "copy-support-files");
  QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
  // The renamed copy is new and both paths naming it follow; b overwrote its namesake.
  EXPECT_EQ(ReadBytes(dest / "a-new.gif"), "new a");
  EXPECT_EQ(ReadBytes(dest / "a.gif"), "old a");
  EXPECT_EQ(a1.GetPath(), (dest / "a-new.gif").string());
  EXPECT_EQ(a2.GetPath(), (dest / "a-new.gif").string());
  EXPECT_EQ(ReadBytes(dest / "b.gif"), "new b");
  EXPECT_EQ(b.GetPath(), (dir / "src/b.gif").string());

  CDlgCopySupportFiles all(files);
  all.show();
  QTest::mouseClick(all.findChild<QPushButton*>("renameAll"), Qt::LeftButton);
  EXPECT_TRUE(all.list()->topLevelItem(1)->text(0).startsWith("b"));
  EXPECT_NE(all.list()->topLevelItem(1)->text(0), "b.gif");
}

TEST_F(PublishDialogs, SettingsResetNoticeWritesOnlyOnYes) {
  struct Case {
    int mode;
    const char* button;
    int result;
    const char* section;  // where the choice lands; empty: nowhere
  } cases[] = {{0, "no", QDialog::Rejected, ""},
               {0, "yes", 1, "Windows\\ResFolder_Advanced"},
               {1, "yes", 1, "Windows\\Surround_Advanced"},
               {5, "yes", 1, ""}};
  for (const Case& c : cases) {
    Profile::Get().DeleteSection("Windows\\ResFolder_Advanced");
    Profile::Get().DeleteSection("Windows\\Surround_Advanced");
    CDialogSiteRootNull dialog;
    dialog.SetMode(c.mode);
    WhenShown<CDialogSiteRootNull>([&](CDialogSiteRootNull* w) {
      w->checkBox()->click();
      if (c.mode == 1) {
        EXPECT_TRUE(w->text()->text().startsWith("Some of the current settings"));
        test::Screenshot(w, "settings-reset-notice");
      }
      QTest::mouseClick(w->findChild<QPushButton*>(c.button), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), c.result);
    for (const char* section : {"Windows\\ResFolder_Advanced", "Windows\\Surround_Advanced"})
      EXPECT_EQ(GetProfileInt(section, "No Show Notice", -1), std::string(section) == c.section ? 1 : -1) << c.mode;
  }
  // Once the user said so, the page goes on without asking; until then the notice asks.
  WhenShown<CDialogSiteRootNull>([](CDialogSiteRootNull* w) { QTest::mouseClick(w->findChild<QPushButton*>("no"), Qt::LeftButton); });
  EXPECT_FALSE(CDialogSiteRootNull::Confirm(nullptr, 1));
  WriteProfileInt("Windows\\Surround_Advanced", "No Show Notice", 1);
  EXPECT_TRUE(CDialogSiteRootNull::Confirm(nullptr, 1));
}

TEST_F(PublishDialogs, MarkerGoesAtTheCaretAndNothingElseChanges) {
  const fs::path page = dir / "marked.htm";
  fs::copy_file(test::FixturePath("publish/utf8-bom.htm"), page);
  const std::string original = ReadBytes(page);
  CDlgSetMenuFlag dialog;
  EXPECT_FALSE(dialog.SetPageFile((dir / "missing.htm").string()));
  ASSERT_TRUE(dialog.SetPageFile(page.string()));
  PageContent parsed;
  ASSERT_TRUE(DecodePage(original, parsed));
  const std::size_t at = parsed.text.find("<h1>") + 4;
  dialog.SetInitialCaretPosition(static_cast<int>(at));
  WhenShown<CDlgSetMenuFlag>([&](CDlgSetMenuFlag* w) {
    QTest::qWait(200);  // the caret is placed after the window shows
    test::Screenshot(w, "place-to-display");
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
  });
  EXPECT_EQ(dialog.exec(), 1);
  std::string expected = original;
  expected.insert(original.find("<h1>") + 4, "<!--~ORBLU~-->");
  EXPECT_EQ(ReadBytes(page), expected);
  EXPECT_EQ(FindMarker(page.string()), static_cast<int>(at));

  // A page that cannot be read cannot be marked: OK stays off and the page is untouched.
  const fs::path nul = dir / "nul.htm";
  fs::copy_file(test::FixturePath("publish/nul.htm"), nul);
  CDlgSetMenuFlag refused;
  ASSERT_TRUE(refused.SetPageFile(nul.string()));
  WhenShown<CDlgSetMenuFlag>([](CDlgSetMenuFlag* w) {
    EXPECT_FALSE(w->okButton()->isEnabled());
    w->reject();
  });
  EXPECT_EQ(refused.exec(), 2);
  EXPECT_EQ(ReadBytes(nul), ReadBytes(test::FixturePath("publish/nul.htm")));
}

}  // namespace
}  // namespace ob
