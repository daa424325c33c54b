/*
 * Runs the balloon tip, the message box with a check box and the file dialogs as live widgets, and
 * checks their geometry, answers and texts. A modal call blocks its caller, so those tests first
 * queue a zero-delay timer, which fires inside the dialog's event loop, finds the active modal
 * widget, acts on it and closes it. The balloon tip is one shared instance that a new Show fills
 * again. A RecordingPrompt is created ahead of the action whose messages it has to catch.
 */
#include "controls/DesktopServices.h"
#include "controls/ui/CBalloonTip.h"
#include "controls/ui/CDontShowAgainDlg.h"
#include "controls/ui/FileDialogs.h"

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/RecordingPrompt.h"
#include "tests/controls_ui/UiTestSupport.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(BalloonTipTest, ShowsAtThePointAndHidesOnAKey) {
  QWidget window;
  window.resize(300, 200);
  test::ShowTop(window);
  CBalloonTip* tip = GetBalloonTip();
  ASSERT_EQ(tip, GetBalloonTip());
  ASSERT_EQ(tip->Show("Short", 300, 400, "Title"), 1);
  EXPECT_TRUE(tip->isVisible());
  EXPECT_TRUE(tip->geometryInfo().singleLine);
  EXPECT_EQ(tip->width(), 136);
  const BalloonGeometry& g = tip->geometryInfo();
  // The tail's tip is kept in the balloon's own coordinates; adding the window position must give
  // back the point passed to Show.
  EXPECT_EQ(tip->pos() + QPoint(g.tip.x, g.tip.y), QPoint(300, 400));
  // The key goes to the window, not to the balloon, which has to notice it all the same.
  QTest::keyClick(&window, Qt::Key_A);
  EXPECT_FALSE(tip->isVisible());
}

class CountingDesktop : public DesktopServices {
 public:
  std::vector<std::string> urls;
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  std::string BrowseForFolder(const std::string&, const std::string&, const std::string&) override { return {}; }
};

TEST(BalloonTipTest, LinkOpensTheHelpTopicAndHides) {
  test::TestAppContext app;  // an install folder without help pages: the message shows
  RecordingPrompt prompt;
  CBalloonTip* tip = GetBalloonTip();
  // The comma expression shows the balloon without a link first and keeps its height, the base for
  // the check two lines on: a link adds one line of text and 8 pixels.
  const int plain = (tip->Show("Body text", 300, 400, "T"), tip->height());
  ASSERT_EQ(tip->Show("Body text", 300, 400, "T", "index.htm"), 1);
  EXPECT_EQ(tip->height(), plain + QFontMetrics(tip->font()).height() + 8);
  const QRect link = tip->LinkRect();
  QTest::mouseMove(tip, link.center());
  EXPECT_TRUE(tip->linkHot());
  QTest::mouseClick(tip, Qt::LeftButton, {}, link.center());
  EXPECT_FALSE(tip->isVisible());
  EXPECT_EQ(prompt.count(), 1u);
}

// Opens the box and lets act work on it from a timer inside the modal loop. The lambda may capture
// by reference because this function does not return before the box is closed, and act has to
// close it.
int RunBox(unsigned type, int& state, const std::function<void(CDontShowAgainDlg*)>& act) {
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<CDontShowAgainDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    act(dlg);
  });
  return DontShowAgainMessageBoxText("Caption", state, "Short", "Do not show this message again.", type);
}

TEST(DontShowAgainTest, ButtonsDefaultsAndTheCheckState) {
  int state = 0;
  int result = RunBox(MB_YESNO | MB_ICONQUESTION, state, [](CDontShowAgainDlg* d) {
    EXPECT_EQ(d->buttonIds(), (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(d->button(IDYES)->text(), "&Yes");
    d->checkBox()->setChecked(true);
    d->button(IDNO)->click();
  });
  EXPECT_EQ(result, IDNO);
  // The tick is stored although the answer was No.
  EXPECT_EQ(state, 1);
  // Escape in a Yes-No box answers Cancel and leaves the caller's state alone.
  state = 0;
  result = RunBox(MB_YESNO | MB_DEFBUTTON3, state, [](CDontShowAgainDlg* d) {
    EXPECT_TRUE(d->button(IDYES)->isDefault());  // beyond the button count: the first
    d->checkBox()->setChecked(true);
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(state, 0);
  result = RunBox(MB_OK | MB_ICONINFORMATION, state, [](CDontShowAgainDlg* d) {
    EXPECT_GE(d->textLabel()->width(), 200);  // a short text still gets a wide box
    QTest::keyClick(d, Qt::Key_Escape);
  });
  // With OK as the sole button, Escape answers IDOK, unlike the Yes-No box above.
  EXPECT_EQ(result, IDOK);
}

TEST(FileDialogsTest, ImageBrowseWarnsForANonPicture) {
  RecordingPrompt prompt;
  const auto dir = test::FreshDir("browse");
  test::WriteBytes(dir / "notes.txt", "not a picture");
  QLineEdit edit;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    // Widens the filter so that a .txt file can be picked in a dialog meant for pictures.
    dlg->setNameFilter("*");
    dlg->selectFile(QString::fromStdString((dir / "notes.txt").string()));
    // QFileDialog's own accept is protected; through the QDialog base the same virtual method can
    // be called.
    static_cast<QDialog*>(dlg)->accept();
  });
  // The message warns but does not refuse: the call succeeds and the path still lands in the edit.
  EXPECT_TRUE(BrowseImageToEdit(nullptr, &edit));
  EXPECT_EQ(edit.text().toStdString(), (dir / "notes.txt").string());
  EXPECT_EQ(prompt.lastText(), "Not a image file!");
}

TEST(FileDialogsTest, ImageDialogSwitchesToThumbnailsOnceOpen) {
  CCustomDialog dlg(true, "gif", {}, FilterListFromText(LoadString(222)));
  EXPECT_FALSE(dlg.thumbnails());
  dlg.show();
  // The switch to thumbnails happens some time after show, so the event loop has to run before it
  // can be seen.
  QTest::qWait(250);
  EXPECT_TRUE(dlg.thumbnails());
  // "listView" is the object name inside Qt's own file dialog; a native dialog would have no such
  // child.
  auto* list = dlg.findChild<QListView*>("listView");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->viewMode(), QListView::IconMode);
  EXPECT_EQ(dlg.nameFilters().size(), 6);
}

TEST(FileDialogsTest, EncodingListAndFolderPicker) {
  CFileDialogEx dlg(nullptr, {"Text (*.txt)"}, false, "txt", {}, 1);
  ASSERT_NE(dlg.encodingBox(), nullptr);
  EXPECT_EQ(dlg.encodingBox()->count(), 2);
  EXPECT_EQ(dlg.encodingBox()->currentText(), "UTF-8");
  dlg.encodingBox()->setCurrentIndex(0);
  EXPECT_EQ(dlg.encodingIndex(), 0);
  // Names and patterns alternate between the bars and a double bar ends the list. The names are
  // kept, with *.* turned into Qt's *.
  EXPECT_EQ(FilterListFromText("Gif Files (*.gif)|*.gif|All Files (*.*)|*.*||"),
            (QStringList{"Gif Files (*.gif)", "All Files (*)"}));

  const auto dir = test::FreshDir("picker");
  std::filesystem::create_directories(dir / "sub");
  CFolderPicker picker(dir.string());
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    // Emitting the signal stands in for a user moving the selection to "sub".
    emit d->currentChanged(QString::fromStdString((dir / "sub").string()));
    d->reject();  // cancelled after moving the selection
  });
  EXPECT_EQ(picker.DoModal(), 2);
  EXPECT_EQ(picker.GetFolder(), (dir / "sub").string());
  // 36 characters are one too many: 35 are kept and three dots follow.
  EXPECT_EQ(CFolderPicker::StatusText(std::string(36, 'x')), QString(35, 'x') + "...");
}

}  // namespace
}  // namespace ob
