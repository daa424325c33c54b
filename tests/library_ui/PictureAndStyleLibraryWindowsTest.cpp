/*
 * Drives the library windows for pictures, backgrounds, surrounds and item styles with synthesized
 * clicks, keys and wheel events, then checks widget state, the files written under the user data
 * folder and the rendered pixels. The fixture starts a test with a fresh folder, an emptied user
 * data folder and a fake desktop, while a scripted prompt answers questions and keeps the last
 * message. A modal dialog blocks its caller, so its driver is queued with WhenModal before the
 * click or command that opens it. Thumbnails come from a background loader and are polled under
 * ThumbnailLock until it has finished. The last two tests need an installed copy of the program,
 * named by an environment variable.
 */
#include "app/COrbaluneDoc.h"
#include "app/CUndoManager.h"
#include "app/CommandTable.h"
#include "app/ui/LibraryCommands.h"
#include "controls/DesktopServices.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/StaticControls.h"
#include "library/BackgroundLibItem.h"
#include "library/ItemStyle.h"
#include "library/LibraryFolders.h"
#include "library/SurroundLibItem.h"
#include "library/UsageNameList.h"
#include "library/ui/CDlgAddBorder.h"
#include "library/ui/CDlgBackgroundImageLib.h"
#include "library/ui/CDlgBackgroundLibEdit.h"
#include "library/ui/CDlgImageLib.h"
#include "library/ui/CFlexListCtrl.h"
#include "library/ui/CItemStylePanel.h"
#include "library/ui/CThumbnailListCtrl.h"
#include "library/ui/ItemStyleDialogs.h"
#include "library/ui/ItemStylePreview.h"
#include "library/ui/LibraryPreviews.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/RecordingPrompt.h"
#include "site/ResourceCopyRun.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace ob {
namespace {

namespace fs = std::filesystem;

using test::WaitFor;

void Shot(QWidget* window, const QString& name) { test::SaveScreenshot(*window, "library", name.toStdString()); }

// Writes a picture of one solid colour and returns its path, so a call can stand where a path is
// wanted. The format comes from the last argument and not from the extension, so callers naming a
// .gif pass kImageGif too. A second call with the same path replaces the file, which the image
// library test uses to turn an 8 x 8 picture into a 9 x 9 one.
std::string Picture(const fs::path& path, int w, int h, Rgba color, ImageFormat format = kImagePng) {
  fs::create_directories(path.parent_path());
  Image image;
  image.Create(w, h, color);
  image.Save(path.string(), format);
  return path.string();
}

// Runs `drive` on the next modal dialog of type T once it shows.
template <typename T>
void WhenModal(std::function<void(T*)> drive) {
  // The timer fires from the event loop, which here is the one the modal dialog runs, so WhenModal
  // must be called before the dialog is opened. The driver is captured by value because it runs
  // after this function has returned.
  QTimer::singleShot(0, [drive] {
    T* dialog = nullptr;
    // The timer can fire before the dialog has become the active modal widget, so the check is
    // repeated for a limited time. The cast leaves null for a modal window of another type, and
    // the wait goes on until a T is in front.
    WaitFor([&] { return (dialog = qobject_cast<T*>(QApplication::activeModalWidget())) != nullptr; }, 5000);
    // The assertion leaves just this lambda, not the test. The driver is then skipped, and it is
    // the driver that closes the dialog by accept or reject.
    ASSERT_NE(dialog, nullptr);
    drive(dialog);
  });
}

// The point is in viewport coordinates, as the mouse helpers expect, and follows scrolling. A
// click on it reaches the entry while that entry is scrolled into view.
QPoint CellCentre(CThumbnailListCtrl* list, int index) { return list->visualItemRect(list->item(index)).center(); }

// What a person sees of each entry of a list once every thumbnail is made: the pixels inside its
// cell's frame that stand out from the list's ground, how many and the box they take.
struct Seen {
  int count = 0;
  QRect box;
};
// Waits for the loader to finish, then scrolls to the entries one by one and measures them in a
// fresh grab of the viewport. The result has one element per entry, in list order.
std::vector<Seen> SeenThumbnails(CThumbnailListCtrl* list) {
  std::vector<Seen> seen;
  list->StartLoader();
  EXPECT_TRUE(WaitFor([&] {
    // The loader thread fills in the thumbnails, so they are read under the lock. It is taken anew
    // for a poll and released between polls, otherwise the loader could not make progress.
    std::lock_guard lock(ThumbnailLock());
    for (int i = 0; i < list->count(); ++i)
      if (!list->record(i)->thumbnail) return false;
    return true;
  }));
  EXPECT_TRUE(list->isVisible());
  const QColor ground = list->viewport()->palette().color(QPalette::Base);
  for (int i = 0; i < list->count(); ++i) {
    // Scrolling moves the item rectangles, so the grab and visualItemRect both come after it and
    // after the pending events have been handled. A rectangle taken earlier would point at another
    // entry's pixels.
    list->scrollToItem(list->item(i));
    QApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect item = list->visualItemRect(list->item(i));
    // The frame starts 6 pixels below the item's top and is centred across it. This rectangle
    // leaves out 2 pixels on its four sides: with a cell height H the frame covers rows top + 6 to
    // top + H + 5, and the area measured is rows top + 8 to top + H + 3.
    const QRect inside(item.center().x() - list->cellWidth() / 2 + 2, item.top() + 8, list->cellWidth() - 4,
                       list->cellHeight() - 4);
    Seen s;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) {
        // In a small window part of a cell can lie outside the grab, and pixelColor has no valid
        // answer there.
        if (!shot.rect().contains(x, y)) continue;
        const QColor c = shot.pixelColor(x, y);
        // The distance is the sum of the three channel differences, and up to 60 still counts as
        // ground. On white, (235, 235, 235) gives 60 and is ignored, while (234, 235, 235) gives
        // 61 and is counted.
        if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) + std::abs(c.blue() - ground.blue()) <= 60)
          continue;
        ++s.count;
        // Uniting with a null rectangle gives the other one, so the first pixel found starts the
        // box. An entry with nothing visible keeps a null box and a count of 0.
        s.box |= QRect(x, y, 1, 1);
      }
    seen.push_back(s);
  }
  return seen;
}

// Common ground for the tests here. The desktop services and the overwrite question are
// process-wide settings, so what a test installs has to be taken out again in TearDown before the
// fixture's members die.
class LibraryItemWindows : public ::testing::Test {
 protected:
  // The tests assert exact names such as "b[1].ini", and a file left by an earlier test would
  // shift that number, so the user data folder and the usage file are removed. Errors go to ec
  // because a missing file is no problem here.
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = test::FreshDir("lib2-" + name);
    app.installFolder = (root / "install").string();
    fs::create_directories(app.installFolder);
    std::error_code ec;
    fs::remove_all(UserDataFolder(), ec);
    fs::remove(UsageFilePath(), ec);
    pics = root / "pics";
    // Remembered dialog settings would leak between tests: the surround dialog keeps its preview
    // box here and the style library its cell width.
    Profile::Get().DeleteSection("Border Lib\\Add");
    Profile::Get().DeleteSection("Item Style Library");
    SetDesktopServices(&desktop);
  }
  // The services pointer refers to a member of this fixture and must be dropped before the member
  // is destroyed. An empty function removes an overwrite answer set by a test.
  void TearDown() override {
    SetDesktopServices(nullptr);
    SetOverwriteQuestion({});
  }

  // Stands in for the system desktop: an address is recorded and reported as opened without
  // starting a browser, and the folder question returns an empty path.
  struct FakeDesktop : DesktopServices {
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& url) override {
      opened.push_back(url);
      return true;
    }
    std::string BrowseForFolder(const std::string&, const std::string&, const std::string&) override { return {}; }
  } desktop;
  test::TestAppContext app;
  RecordingPrompt prompt;
  fs::path root, pics;
};

TEST_F(LibraryItemWindows, ThumbnailListLoadsInTheBackgroundAndMakesAClickedEntryAtOnce) {
  CThumbnailListCtrl list;
  list.resize(420, 300);
  // The red channel is i * 6, which reaches 234 for the last of the 40 entries and so fits in a
  // byte. It gives the entries different colours, and a thumbnail drawn in the wrong cell would
  // show.
  for (int i = 0; i < 40; ++i)
    list.AppendThumbnail(Picture(pics / ("p" + std::to_string(i) + ".png"), 200, 100, Rgba{uint8_t(i * 6), 90, 160, 255}),
                         "p" + std::to_string(i));
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  std::vector<int> codes;
  // The numbers 3 and 4 are tags for the two signals. Putting both into one vector makes their
  // order testable as well as their number.
  QObject::connect(&list, &CThumbnailListCtrl::thumbnailAboutToBeMade, [&](int) { codes.push_back(3); });
  QObject::connect(&list, &CThumbnailListCtrl::selectionChangedByUser, [&] { codes.push_back(4); });
  // A pending entry clicked before the loader ran is made at once: code 3, then 4.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(&list, 2));
  EXPECT_EQ(codes, (std::vector<int>{3, 4}));
  EXPECT_EQ(list.SelectedIndex(), 2);
  // This is the width of the picture file, not of its thumbnail.
  EXPECT_EQ(list.selectedWidth(), 200);
  ASSERT_TRUE(list.record(2)->thumbnail);
  // A 200 x 100 picture is fitted into 70 x 70 with its proportions kept: the scale is 70 / 200 =
  // 0.35, giving 70 x 35.
  EXPECT_EQ(list.record(2)->thumbnail->width(), 70);
  EXPECT_EQ(list.record(2)->thumbnail->height(), 35);
  list.StartLoader();
  ASSERT_TRUE(WaitFor([&] {
    // The loader is now running on its own thread, so the poll takes the lock. The checks before
    // StartLoader read the record without it.
    std::lock_guard lock(ThumbnailLock());
    for (int i = 0; i < list.count(); ++i)
      if (!list.record(i)->thumbnail) return false;
    return true;
  }));
  // The same entry again changes nothing; empty space keeps the selection.
  codes.clear();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(&list, 2));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(list.viewport()->width() - 2, list.viewport()->height() - 2));
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(list.SelectedIndex(), 2);
  // Each cell in view shows its own picture, whole and centred in its frame, its name below.
  QApplication::processEvents();
  const QImage shot = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int shown = 0;
  for (int i = 0; i < list.count(); ++i) {
    const QRect item = list.visualItemRect(list.item(i));
    // A cell cut off by the window's edge has pixels missing from the grab and is passed over. The
    // count of shown cells is checked after the loop, so a list with nothing in view cannot pass.
    if (!shot.rect().contains(item)) continue;
    ++shown;
    const QRect cell(item.center().x() - list.cellWidth() / 2, item.top() + 6, list.cellWidth(), list.cellHeight());
    const QColor want(i * 6, 90, 160);
    // A 70 x 35 thumbnail reaches 35 pixels sideways and about 17 up and down from the centre. The
    // points at (-33, -16) and (33, 16) lie just inside two opposite corners, so a cropped or
    // shifted picture misses one of them.
    for (const QPoint at : {cell.center(), cell.center() + QPoint(-33, -16), cell.center() + QPoint(33, 16)})
      EXPECT_EQ(shot.pixelColor(at), want) << "entry " << i << " at " << at.x() << "," << at.y();
    // Twenty pixels below the centre is past the thumbnail's half height of about 17, so its
    // colour there would mean it was stretched to fill the frame.
    EXPECT_NE(shot.pixelColor(cell.center() + QPoint(0, 20)), want) << "entry " << i << ": 35 pixels high";
    // Counts dark pixels between the frame and the item's bottom edge. The text itself is not
    // read; more than 10 dark pixels are taken as a drawn name.
    int ink = 0;
    for (int y = cell.bottom() + 6; y < item.bottom(); ++y)
      for (int x = cell.left(); x < cell.right(); ++x) ink += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(ink, 10) << "entry " << i << ": its name";
  }
  EXPECT_GE(shown, 6);
  Shot(&list, "thumbnail-list");
}

// The process's threads, as the system counts them.
int ThreadCount() {
  std::error_code ec;
  int n = 0;
  for (fs::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) ++n;
  return n;
}

TEST_F(LibraryItemWindows, ThumbnailListDestroyedWhileLoadingLeavesNoThread) {
  // Sixty entries of a 900 x 700 picture give the loader enough work to be still running when the
  // thread count is taken and the list is destroyed.
  const std::string big = Picture(pics / "big.png", 900, 700, Rgba{1, 2, 3, 255});
  // The baseline is taken before a list exists, so a later difference of one is the loader. It
  // holds as long as nothing else in the process starts or ends a thread meanwhile.
  const int before = ThreadCount();
  for (int round = 0; round < 3; ++round) {
    auto list = std::make_unique<CThumbnailListCtrl>();
    for (int i = 0; i < 60; ++i) list->AppendThumbnail(big, "big");
    ASSERT_TRUE(list->StartLoader());
    ASSERT_TRUE(list->LoaderRunning());
    EXPECT_EQ(ThreadCount(), before + 1);  // the loader at work
    // The destructor has to wait for the loader, since the count is compared directly afterwards
    // with no time allowed for a thread to die.
    list.reset();  // stops and joins; the posted repaints go with the list
    EXPECT_EQ(ThreadCount(), before) << "round " << round;
    // A repaint the loader posted before it stopped finds no list and does nothing.
    QTest::qWait(1);
  }
}

TEST_F(LibraryItemWindows, BackgroundLibraryAddsTintsRemovesAndReturnsAChoice) {
  const std::string blue = Picture(pics / "b.gif", 40, 20, Rgba{20, 40, 200, 255}, kImageGif);
  CDlgBackgroundImageLib dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_EQ(dialog.tabCount(), 2);
  EXPECT_EQ(dialog.currentList()->count(), 0);
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  // The same file is given twice on purpose. The first item takes the name b, and the second finds
  // it in use and becomes b[1].
  dialog.AddPictures({QString::fromStdString(blue), QString::fromStdString(blue)});
  const fs::path normal = fs::path(UserDataFolder()) / "images" / "Normal";
  // An item is an .ini file plus a folder of the same name holding a copy of the picture, so the
  // library does not depend on the file it was added from.
  EXPECT_TRUE(fs::exists(normal / "b.ini"));
  EXPECT_TRUE(fs::exists(normal / "b[1].ini"));
  EXPECT_TRUE(fs::exists(normal / "b" / "b.gif"));
  ASSERT_EQ(dialog.currentList()->count(), 2);
  EXPECT_TRUE(dialog.okButton()->isEnabled());

  // Brightness out of range: the bound comes back with the warning.
  dialog.brightnessEdit()->setText("300");
  // Setting the text from code does not emit editingFinished, and that signal is what starts the
  // range check, so it is emitted by hand.
  emit dialog.brightnessEdit()->editingFinished();
  EXPECT_EQ(dialog.brightnessEdit()->text(), "255");
  EXPECT_NE(prompt.lastText().find("-255"), std::string::npos);

  // Tinting the preview and adding the tinted copy to the library.
  QTest::mouseClick(dialog.currentList()->viewport(), Qt::LeftButton, {}, CellCentre(dialog.currentList(), 0));
  // At 100 percent towards red, the picture's (20, 40, 200) must end up with more red than blue.
  // The test asks for that relation and not for an exact mix.
  dialog.percentEdit()->setValue(100);
  dialog.colorEdit()->setText("#FF0000");
  dialog.RenderNow();
  ASSERT_TRUE(dialog.displayed().IsValid());
  EXPECT_GT(dialog.displayed().pixel(5, 5).r, dialog.displayed().pixel(5, 5).b);
  // The names b and b[1] are taken, so the tinted copy becomes b[2].
  dialog.OnAddToLibrary();
  ASSERT_EQ(dialog.currentList()->count(), 3);
  EXPECT_TRUE(fs::exists(normal / "b[2].ini"));
  Shot(&dialog, "background-library");

  // Tile flags are written by the item even though the dialog is cancelled later; here on OK.
  QTest::mouseClick(dialog.currentList()->viewport(), Qt::LeftButton, {}, CellCentre(dialog.currentList(), 1));
  // The final check expects 0 in both the dialog and the file, so this click turns the flag off.
  // It belongs to entry 1, which is b[1] at this point.
  dialog.horizontalBox()->click();
  // Remove: No keeps the item and its count, Yes deletes the file and the companion folder.
  CountUsage((normal / "b[1].ini").string());
  prompt.script({IDNO});
  dialog.OnRemove();
  EXPECT_TRUE(fs::exists(normal / "b[1].ini"));
  prompt.script({IDYES});
  // Entry 0 is b. Once it is removed, b[1] and b[2] move up to indexes 0 and 1.
  QTest::mouseClick(dialog.currentList()->viewport(), Qt::LeftButton, {}, CellCentre(dialog.currentList(), 0));
  dialog.OnRemove();
  EXPECT_FALSE(fs::exists(normal / "b.ini"));
  EXPECT_FALSE(fs::exists(normal / "b"));
  EXPECT_EQ(dialog.currentList()->count(), 2);

  // Index 0 is now b[1], the item whose horizontal tiling was switched off, so the accepted result
  // must carry that flag.
  QTest::mouseClick(dialog.currentList()->viewport(), Qt::LeftButton, {}, CellCentre(dialog.currentList(), 0));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The copy keeps the file name b.gif inside the item's own folder; the number is added to the
  // item's name alone.
  EXPECT_EQ(fs::path(dialog.viewImage).filename(), "b.gif");
  EXPECT_EQ(dialog.viewImage, dialog.backgroundImage);
  EXPECT_EQ(dialog.tileHorizontally, 0);
  // The section name has to match the file letter for letter, with this spelling. The default of
  // -1 tells a missing key from a stored 0.
  EXPECT_EQ(GetIniInt((normal / "b[1].ini").string(), "Item Backgroud", "RepeatHorz", -1), 0);
}

// Rounded corners: Add through the item dialog, then Edit replaces the pictures and remakes the
// entry's thumbnail.
TEST_F(LibraryItemWindows, BackgroundLibraryEditsARoundedItem) {
  const std::string left = Picture(pics / "l.png", 8, 20, Rgba{255, 0, 0, 255});
  const std::string mid = Picture(pics / "m.png", 4, 20, Rgba{0, 255, 0, 255});
  const std::string right = Picture(pics / "r.png", 8, 20, Rgba{0, 0, 255, 255});
  const std::string right2 = Picture(pics / "r2.png", 8, 20, Rgba{0, 0, 90, 255});
  CDlgBackgroundImageLib dialog;
  // Tab 1 holds the items stored under images/Corner. It is chosen before the window is shown, so
  // the dialog opens on it.
  dialog.currentTab = 1;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_FALSE(dialog.verticalBox()->isVisible());
  // The driver runs while the click on the add button is still waiting for the modal dialog.
  // Capturing the paths by reference works because that click returns before they leave scope.
  // Path fields 0, 1 and 2 are left, middle and right.
  WhenModal<CDlgBackgroundLibEdit>([&](CDlgBackgroundLibEdit* d) {
    EXPECT_EQ(d->nameEdit()->text(), "Round");
    d->pathEdit(0)->setText(QString::fromStdString(left));
    d->pathEdit(1)->setText(QString::fromStdString(mid));
    d->pathEdit(2)->setText(QString::fromStdString(right));
    d->accept();
  });
  dialog.addButton()->click();
  ASSERT_EQ(dialog.currentList()->count(), 1);
  EXPECT_TRUE(dialog.editButton()->isEnabled());
  const fs::path corner = fs::path(UserDataFolder()) / "images" / "Corner";
  ASSERT_TRUE(fs::exists(corner / "Round" / "r.png"));
  // The new right picture has a different file name, so the replacement can be seen on disk: r.png
  // must go, r2.png must appear and the untouched l.png must stay.
  WhenModal<CDlgBackgroundLibEdit>([&](CDlgBackgroundLibEdit* d) {
    EXPECT_FALSE(d->nameEdit()->isEnabled());
    d->pathEdit(2)->setText(QString::fromStdString(right2));
    d->accept();
  });
  dialog.editButton()->click();
  EXPECT_FALSE(fs::exists(corner / "Round" / "r.png"));
  EXPECT_TRUE(fs::exists(corner / "Round" / "r2.png"));
  EXPECT_TRUE(fs::exists(corner / "Round" / "l.png"));
  // There is no waiting here: the remade thumbnail must be present by the time the click on the
  // edit button has returned.
  ASSERT_TRUE(dialog.currentList()->record(0)->thumbnail);
  EXPECT_EQ(fs::path(dialog.currentList()->userObject(0)->GetRightImage()).filename(), "r2.png");
  Shot(&dialog, "background-library-rounded");
  dialog.reject();
}

TEST_F(LibraryItemWindows, BackgroundItemDialogComposesValidatesAndStoresACustomItem) {
  const std::string left = Picture(pics / "l.png", 10, 12, Rgba{255, 0, 0, 255});
  const std::string mid = Picture(pics / "m.png", 8, 20, Rgba{0, 255, 0, 255});
  const std::string right = Picture(pics / "r.png", 10, 20, Rgba{0, 0, 255, 255});
  const fs::path folder = root / "Corner";
  // The comma expression creates the folder before the file is written into it. The existing
  // Round.ini is what makes the dialog propose "Round[1]" instead of "Round".
  test::WriteBytes((fs::create_directories(folder), folder / "Round.ini"), "[Main]\nType=1\n");
  CDlgBackgroundLibEdit dialog;
  // The folder is passed with a trailing slash and before the window is shown, because the
  // proposed name depends on what the folder already contains.
  dialog.libraryFolder = folder.string() + "/";
  dialog.leftImage = left, dialog.middleImage = mid, dialog.rightImage = right;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.nameEdit()->text(), "Round[1]");
  // Geometry: a 10-wide left piece ends at 15, the right one starts at 105, both as high as the
  // higher piece (20); the middle fills 15..105.
  const QImage& p = dialog.preview();
  EXPECT_EQ(p.size(), QSize(120, 30));
  // Columns 4 and 5 lie on either side of the left piece's outer edge, and columns 114 and 115 do
  // the same for the right piece, which ends at 105 + 10 = 115.
  EXPECT_EQ(p.pixelColor(4, 5), QColor(Qt::white));
  EXPECT_EQ(p.pixelColor(5, 5), QColor(255, 0, 0));
  // The left picture is just 12 pixels high, so red in row 19 shows that it was stretched to the
  // common height of 20. Row 21 is background again.
  EXPECT_EQ(p.pixelColor(5, 19), QColor(255, 0, 0));
  EXPECT_EQ(p.pixelColor(5, 21), QColor(Qt::white));
  EXPECT_EQ(p.pixelColor(60, 10), QColor(0, 255, 0));
  EXPECT_EQ(p.pixelColor(114, 10), QColor(0, 0, 255));
  EXPECT_EQ(p.pixelColor(115, 10), QColor(Qt::white));
  Shot(&dialog, "background-item-add");

  // A slash is refused and the last name comes back.
  QTest::keyClick(dialog.nameEdit(), Qt::Key_Slash);
  EXPECT_EQ(dialog.nameEdit()->text(), "Round[1]");
  EXPECT_NE(prompt.lastText().find("invalid characters"), std::string::npos);
  // A missing picture is refused on OK.
  dialog.pathEdit(1)->setText((pics / "none.png").c_str());
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(prompt.lastText().find("none.png"), std::string::npos);

  // Custom mode: the name row is hidden and "OK && Add to List" stores the item under the user's
  // Corner folder.
  CDlgBackgroundLibEdit custom;
  // The mode decides which rows and buttons are visible, so it is set before the window is shown.
  custom.mode = CDlgBackgroundLibEdit::kCustom;
  custom.leftImage = left, custom.middleImage = mid, custom.rightImage = right;
  custom.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&custom));
  EXPECT_FALSE(custom.nameEdit()->isVisible());
  EXPECT_TRUE(custom.addToListButton()->isVisible());
  // The button asks for a name in a second modal dialog, so the driver has to be queued before the
  // click.
  WhenModal<CDlgBgLibGroupName>([](CDlgBgLibGroupName* ask) {
    ask->nameEdit()->setText("Red Ends");
    ask->accept();
  });
  custom.addToListButton()->click();
  EXPECT_TRUE(custom.addedToList());
  const fs::path stored = fs::path(UserDataFolder()) / "images" / "Corner" / "Red Ends.ini";
  ASSERT_TRUE(fs::exists(stored));
  // The item is opened again from its file, so these checks cover what was written and not what
  // the dialog still held in memory.
  BackgroundLibItem item(stored.string());
  EXPECT_TRUE(FileExists(item.GetViewImage()));
  EXPECT_EQ(fs::path(item.GetLeftImage()).filename(), "l.png");
}

TEST_F(LibraryItemWindows, AddSurroundSizesPreviewsAndStoresTheItem) {
  const std::string corner = Picture(pics / "c.png", 16, 16, Rgba{200, 0, 0, 255});
  const std::string edge = Picture(pics / "e.png", 4, 4, Rgba{0, 0, 200, 255});
  const fs::path folder = root / "surround";
  fs::create_directories(folder);
  // Occupies the plain name, so the dialog must propose "Surround[1]".
  test::WriteBytes(folder / "Surround.ini", "[Main]\nType=2\n");
  {
    // The scope destroys this dialog before the second one is made at the end, so the unticked box
    // can reach that one through stored settings alone.
    CDlgAddBorder dialog;
    dialog.libraryFolder = folder.string() + "/";
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.nameEdit()->text(), "Surround[1]");
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    for (int row : {CDlgAddBorder::kLeftTop, CDlgAddBorder::kRightTop, CDlgAddBorder::kRightBottom,
                    CDlgAddBorder::kLeftBottom})
      dialog.pathEdit(row)->setText(QString::fromStdString(corner));
    // The corner files are 16 x 16, and the size follows as soon as their paths are set.
    EXPECT_EQ(dialog.sizeEdit()->text(), "16");  // a corner picture gives its width
    for (int row : {CDlgAddBorder::kLeft, CDlgAddBorder::kTop, CDlgAddBorder::kRight, CDlgAddBorder::kBottom})
      dialog.pathEdit(row)->setText(QString::fromStdString(edge));
    dialog.sizeEdit()->setText("10");
    // Corner size 10: the left-top corner fills (10,10)..(20,20), the left edge x 10..20.
    const QImage& p = dialog.preview();
    // The corner is drawn over rows and columns 10 to 19. (9, 9) is the last pixel before it and
    // (19, 19) its own last one, so a shift or a size other than 10 would be noticed.
    EXPECT_EQ(p.pixelColor(9, 9), QColor(Qt::white));
    EXPECT_EQ(p.pixelColor(10, 10), QColor(200, 0, 0));
    EXPECT_EQ(p.pixelColor(19, 19), QColor(200, 0, 0));
    EXPECT_EQ(p.pixelColor(12, 40), QColor(0, 0, 200));
    EXPECT_EQ(p.pixelColor(50, 40), QColor(Qt::white));
    dialog.sizeEdit()->setText("75");
    // The upper bound of 60 is applied while the text changes; unlike the brightness field, this
    // one needs no editingFinished.
    EXPECT_EQ(dialog.sizeEdit()->text(), "60");
    // Back to 10 before accepting, since the stored item is expected to have that corner size.
    dialog.sizeEdit()->setText("10");
    Shot(&dialog, "add-surround");
    dialog.previewBox()->setChecked(false);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The view picture is made even with the preview off, so the item gets one.
    const std::string path = dialog.StoreAsLibraryItem();
    ASSERT_FALSE(path.empty());
    SurroundLibItem item(path);
    EXPECT_EQ(item.GetCornerSize(), 10);
    EXPECT_TRUE(FileExists(item.GetViewImage()));
    EXPECT_EQ(fs::path(item.GetTopImage()).filename(), "e.png");
  }
  // The unticked box is remembered.
  CDlgAddBorder again;
  EXPECT_FALSE(again.previewBox()->isChecked());
}

// The preview of a style is what the drawing rules make of its numbers: compared with a reference
// drawn here from the same numbers (button face, the background over the area inside the border,
// two rings of the side colours walked left, top, right, bottom).
TEST_F(LibraryItemWindows, StylePreviewMatchesAReferenceDrawing) {
  ItemStyle style;
  // The settings are owned by the style and are created here before their first use; the reference
  // below points into them.
  style.settings = std::make_unique<ItemSettings>();
  style.name = "Ab";
  ItemSettings& s = *style.settings;
  s.border.style.Set(1);
  s.border.width.Set(2);
  // The four colours are given in the order top, right, bottom, left, as the reference drawing
  // further down spells out.
  s.border.out_color.FromText("#FF0000 #00FF00 #0000FF #FFFF00");
  s.background.out_color.FromText("#336699");
  s.background.out_transparent.Set(false);
  s.background.image_max_height.Set(60);
  s.font.out_color.FromText("#336699");  // the text in the background colour leaves only geometry
  s.font.overline[0].Set(false);
  s.general.width.Set(200);
  // Called once the font settings are in place and before the style is drawn, because the
  // preview's height depends on the text.
  style.UpdateTextFormat();
  // Fixed width 200, height max(text + 2 x 5, 60) + 2 x 2 = 64: scale 1 in a 200 x 64 cell.
  const QImage drawn = RenderItemStylePreview(style, 200, 64, 0).convertToFormat(QImage::Format_RGB32);

  // Both images use the 32-bit format whose alpha byte is fixed at 0xff, so whole pixel values can
  // be compared for equality.
  QImage expected(200, 64, QImage::Format_RGB32);
  {
    QPainter p(&expected);
    p.fillRect(expected.rect(), QApplication::palette().color(QPalette::Button));
    // The background lies inside the border: 2 pixels off on both sides leave 200 - 4 = 196 by 64
    // - 4 = 60.
    p.fillRect(QRect(2, 2, 196, 60), QColor(0x33, 0x66, 0x99));
    const QColor left(255, 255, 0), top(255, 0, 0), right(0, 255, 0), bottom(0, 0, 255);
    // A side starts at one corner and stops a pixel before the next, so a corner belongs to one
    // side. For the outer ring, (0, 63) is yellow from the left side, (0, 0) red from the top,
    // (199, 0) green from the right and (199, 63) blue from the bottom. With other loop bounds the
    // corner pixels would differ from the real drawing.
    for (int k = 0; k < 2; ++k) {
      const int l = k, t = k, r = 199 - k, b = 63 - k;
      for (int y = b; y > t; --y) expected.setPixelColor(l, y, left);
      for (int x = l; x < r; ++x) expected.setPixelColor(x, t, top);
      for (int y = t; y < b; ++y) expected.setPixelColor(r, y, right);
      for (int x = r; x > l; --x) expected.setPixelColor(x, b, bottom);
    }
  }
  int differing = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 200; ++x) differing += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);
  // The environment variable chooses where pictures for human inspection go. The folder is created
  // first because saving an image does not create it.
  const char* out = std::getenv("OB_TEST_OUTPUT");
  QDir().mkpath(QString::fromLocal8Bit(out ? out : "test-output") + "/library");
  drawn.save(QString::fromLocal8Bit(out ? out : "test-output") + "/library/style-preview.png");

  // Border style none with a width reserves nothing; the icon sits 7 pixels in with two frames and
  // the text starts 35 pixels in (padding 5, icon border 2, icon 16 wide, scale 1).
  s.border.style.Set(0);
  // The width of 10 is left in place to show that style 0 switches the border off whatever its
  // width is.
  s.border.width.Set(10);
  s.icon.out.SetPath(Picture(pics / "icon.png", 16, 16, Rgba{0, 0, 0, 255}));
  s.icon.width.Set(16);
  s.icon.height.Set(16);
  s.icon.border.Set(2);
  // The canvas is left unfilled because just the returned rectangles and scale are checked, not
  // its pixels.
  QImage canvas(400, 64, QImage::Format_ARGB32);
  QPainter painter(&canvas);
  // The style's fixed width equals the width of the target rectangle, which keeps the scale at 1
  // and makes the offsets below plain pixel counts.
  s.general.width.Set(400);
  const ItemStylePreviewResult r = DrawItemStylePreview(style, painter, QRect(0, 0, 400, 64), 0);
  EXPECT_EQ(r.borderInUse, 0);
  EXPECT_DOUBLE_EQ(r.scale, 1.0);
  EXPECT_EQ(r.iconRect.left() - r.drawRect.left(), 7);
  EXPECT_EQ(r.textRect.left() - r.drawRect.left(), 35);
}

// A name far wider than its cell: nothing of the style is drawn outside the cell, and the name
// ends in an ellipsis inside it.
TEST_F(LibraryItemWindows, StyleNamesStayInsideTheirCell) {
  ItemStyle style;
  style.settings = std::make_unique<ItemSettings>();
  style.name = "A style whose name is far wider than the cell it is shown in";
  ItemSettings& s = *style.settings;
  s.border.style.Set(1);
  s.border.width.Set(1);
  s.border.out_color.FromText("#000000");
  s.background.out_color.FromText("#FFFFFF");
  s.font.out_color.FromText("#000000");
  style.UpdateTextFormat();
  QImage canvas(300, 60, QImage::Format_RGB32);
  // Magenta marks untouched canvas. The style uses black and white, so a pixel that is no longer
  // magenta was drawn.
  canvas.fill(QColor(255, 0, 255));
  const QRect cell(100, 10, 80, 30);
  {
    QPainter p(&canvas);
    DrawItemStylePreview(style, p, cell, 0);
  }
  int outside = 0, inside = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const bool drawn = canvas.pixelColor(x, y) != QColor(255, 0, 255);
      (cell.contains(x, y) ? inside : outside) += drawn ? 1 : 0;
    }
  EXPECT_EQ(outside, 0);
  // More than half of the 80 x 30 cell, that is over 1200 pixels, must be painted. Without this
  // check an empty drawing would pass the test for pixels outside.
  EXPECT_GT(inside, cell.width() * cell.height() / 2);
  canvas.save(QString::fromLocal8Bit(std::getenv("OB_TEST_OUTPUT") ? std::getenv("OB_TEST_OUTPUT") : "test-output") +
              "/library/style-long-name.png");
}

// In the gallery, a style far wider than its cell with a tiled background picture between end
// pictures: its neighbours' cells show none of its pixels.
TEST_F(LibraryItemWindows, GalleryCellsKeepAWideStyleToItsOwnCell) {
  const Rgba red{220, 0, 0, 255};
  const std::string tile = Picture(root / "pics" / "tile.png", 8, 8, red);
  const std::string end = Picture(root / "pics" / "end.png", 6, 20, red);
  // Gives the neighbours a white background and no pictures, so pure red in the grab can come from
  // the wide style alone.
  auto plain = [](const char* name) {
    auto style = std::make_unique<ItemStyle>();
    style->settings = std::make_unique<ItemSettings>();
    style->name = name;
    style->settings->background.out_color.FromText("#FFFFFF");
    style->UpdateTextFormat();
    return style;
  };
  CItemStylePanel panel;
  panel.SetCellSize(110, 35);
  panel.resize(420, 120);
  panel.AddStyle(plain("Left"));
  auto wide = plain("A style whose name is very much wider than any cell of the gallery");
  ItemSettings& s = *wide->settings;
  // Index 0 is the normal look and 1 the one under the mouse. Both get the pictures, so the result
  // does not depend on where the pointer happens to be.
  for (int state = 0; state < 2; ++state) {
    s.background.image(state).SetPath(tile);
    s.background.image_left(state).SetPath(end);
    s.background.image_right(state).SetPath(end);
  }
  // The limits equal the size of the end pictures, 6 wide and 20 high.
  s.background.left_image_max_with.Set(6);
  s.background.right_image_max_with.Set(6);
  s.background.image_max_height.Set(20);
  panel.AddStyle(std::move(wide));
  panel.AddStyle(plain("Right"));
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  // The leak looked for is sideways, so the test makes sense only with the neighbours beside the
  // wide style. Three cells of 110 pixels need 330 plus spacing and fit the panel's 420.
  ASSERT_EQ(panel.GetItemRect(1).top(), panel.GetItemRect(0).top()) << "the three cells share a row";
  const QImage shot = panel.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Shot(&panel, "gallery-wide-style");
  const QRect own = panel.GetItemRect(1);
  int inside = 0, outside = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == QColor(220, 0, 0)) (own.contains(x, y) ? inside : outside) += 1;
  // Guards the next check: if the background were not drawn at all, no red would be found outside
  // either.
  EXPECT_GT(inside, 0) << "the style's own cell shows its background";
  EXPECT_EQ(outside, 0) << "its background reaches into other cells";
}

TEST_F(LibraryItemWindows, GalleryGridKeysClicksAndWheel) {
  CFlexListCtrl grid;
  grid.SetFlags(CFlexListCtrl::kKeepScrollBar);
  grid.SetCellSize(30, 20);
  grid.SetSpacing(5, 5);
  grid.show();
  // The frame and the scroll bar take part of the widget's size, so their share is added to get a
  // viewport of exactly 100 x 40. Three columns then just fit: 3 x 30 + 2 x 5 = 100.
  grid.resize(100 + grid.width() - grid.viewport()->width(), 40 + grid.height() - grid.viewport()->height());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  // Seven cells in three columns fill two rows and leave cell 6 alone in the third, so there is no
  // cell 8 below cell 5.
  for (int i = 0; i < 7; ++i) grid.InsertItem(i, nullptr);
  ASSERT_EQ(grid.GetColumnCount(), 3);
  int changes = 0;
  QObject::connect(&grid, &CFlexListCtrl::selectionChanged, [&] { ++changes; });
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.GetItemRect(2).center());
  EXPECT_EQ(grid.GetSelectedItem(), 2);
  QTest::keyClick(&grid, Qt::Key_Right);  // the last cell of its row
  EXPECT_EQ(grid.GetSelectedItem(), 2);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.GetSelectedItem(), 5);
  QTest::keyClick(&grid, Qt::Key_Down);  // no cell below in the short last row
  EXPECT_EQ(grid.GetSelectedItem(), 5);
  EXPECT_GE(grid.verticalScrollBar()->value(), 1);  // the cell was scrolled into view
  grid.InsertItem(0, nullptr);  // the selection follows its cell
  // Inserting in front moves the selected cell from index 5 to 6. It is still the same cell, so
  // this does not count as a change of selection.
  EXPECT_EQ(grid.GetSelectedItem(), 6);
  const QRect a = grid.GetItemRect(grid.GetSelectedItem());
  // The spacing is 5 pixels wide, so 3 pixels past the cell's right edge hits no cell, and such a
  // click clears the selection.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(a.right() + 3, a.center().y()));  // the spacing
  EXPECT_EQ(grid.GetSelectedItem(), -1);
  // The three changes are the click on cell 2, the first Down to cell 5 and the click into the
  // spacing. The keys that had nowhere to go and the insertion do not signal.
  EXPECT_EQ(changes, 3);
  grid.verticalScrollBar()->setValue(1);
  // A wheel notch is 120 units, and this event carries 60. The grid has to add up partial turns,
  // so sending the event twice gives one step up, from 1 to 0.
  QWheelEvent up(QPointF(5, 5), grid.viewport()->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 60), Qt::NoButton, {},
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid.viewport(), &up);
  EXPECT_EQ(grid.verticalScrollBar()->value(), 1);  // half a notch: not yet
  QApplication::sendEvent(grid.viewport(), &up);
  EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
}

// Adds a document whose root menu has at least three items, which the style commands read from and
// write to.
class StylePanelWindows : public LibraryItemWindows {
 protected:
  void SetUp() override {
    LibraryItemWindows::SetUp();
    document = std::make_unique<COrbaluneDoc>(1, nullptr);
    document->NewMenu(true);
    // Items are appended until the root has a popup and three children, because the tests use
    // Item(0) to Item(2). The popup is tested first, as a root without one has no children to
    // count.
    MenuNode* root = document->menu()->GetRootNode();
    while (root->popup == nullptr || root->GetChildCount() < 3) document->menu()->model().AppendNew(MenuNode::kItem, root);
    // Forgets the steps made while building the menu, so the history starts empty.
    document->ResetUndo();
  }
  // The document is released while the base fixture is still set up, the reverse of the order in
  // SetUp.
  void TearDown() override {
    document.reset();
    LibraryItemWindows::TearDown();
  }
  // The index must be below the root's child count; SetUp guarantees 0 to 2.
  MenuNode* Item(int i) { return document->menu()->GetRootNode()->GetChild(i); }
  std::unique_ptr<COrbaluneDoc> document;
};

TEST_F(StylePanelWindows, SaveApplyRenameAndDeleteStyles) {
  CItemStylePanel panel;
  panel.resize(260, 200);
  std::vector<MenuNode*> selected;
  // The lambda refers to the local vector, so assigning to it later changes what the panel sees as
  // selected at its next command.
  panel.SetSelectionSource([&] { return selected; });
  panel.LoadStyles();
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  EXPECT_EQ(panel.GetItemCount(), 0);

  // Save needs exactly one selected menu item.
  panel.RunCommand(cmd::kSaveItemStyle);
  EXPECT_NE(prompt.lastText().find("Please select a menu item."), std::string::npos);
  Item(0)->MutableItem().background.out_color.FromText("#123456");
  Item(0)->MutableItem().font.bold[0].Set(true);
  selected = {Item(0)};
  // Saving under the same name twice must keep the first style; the second becomes "Gold[1]". The
  // name is padded with spaces to show that they are trimmed before it is used.
  for (const char* name : {"Gold", "Gold"}) {
    WhenModal<CDlgItemLibraryItemSave>([name](CDlgItemLibraryItemSave* d) {
      EXPECT_TRUE(d->nameEdit()->text().startsWith("Item Style ["));
      d->nameEdit()->setText(QString("  ") + name + "  ");
      d->accept();
    });
    panel.RunCommand(cmd::kSaveItemStyle);
  }
  ASSERT_EQ(panel.GetItemCount(), 2);
  const fs::path styles = fs::path(UserDataFolder()) / "Item Styles";
  EXPECT_TRUE(fs::exists(styles / "Gold.ini"));
  EXPECT_TRUE(fs::exists(styles / "Gold[1].ini"));
  EXPECT_EQ(panel.style(1)->name, "Gold[1]");

  // Apply to two other items: one undo step labelled "Apply Item Style" each time.
  EXPECT_FALSE(panel.IsCommandEnabled(cmd::kApplyItemStyle));
  QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, panel.GetItemRect(0).center());
  EXPECT_EQ(panel.GetSelectedItem(), 0);
  // A style carries the look of an item and not its text, so this text has to survive the double
  // click below.
  Item(1)->MutableItem().a.text.FromText("Keep me");
  selected = {Item(1), Item(2)};
  const int before = GetUndoManager()->StepCount();
  // The double click applies the style and makes the first undo step; the command run afterwards
  // makes the second, even though the items already have that look.
  QTest::mouseDClick(panel.viewport(), Qt::LeftButton, {}, panel.GetItemRect(0).center());
  EXPECT_EQ(Item(1)->item->background.out_color.ToText(), "#123456");
  EXPECT_TRUE(Item(2)->item->font.bold[0].Get());
  EXPECT_EQ(Item(1)->item->a.text.ToText(), "Keep me");
  panel.RunCommand(cmd::kApplyItemStyle);
  EXPECT_EQ(GetUndoManager()->StepCount(), before + 2);
  EXPECT_EQ(GetUndoManager()->GetStepLabel(GetUndoManager()->StepCount() - 1, true, false), "Apply Item Style");
  EXPECT_TRUE(document->IsModified());
  GetUndoManager()->Undo(2);
  // The node is looked up from the root again after the undo, not taken from a pointer obtained
  // before it.
  EXPECT_NE(document->menu()->GetRootNode()->GetChild(1)->item->background.out_color.ToText(), "#123456");
  Shot(&panel, "item-style-panel");

  // The context menu's states follow the selection.
  std::unique_ptr<QMenu> menu(panel.BuildContextMenu());
  // The caller owns the menu that was built. Qt's list of actions counts separators too, so a new
  // separator changes this number.
  ASSERT_EQ(menu->actions().size(), 8);
  EXPECT_TRUE(menu->actions()[0]->isEnabled());

  // Replace takes the selected item's look into the selected style's file.
  Item(0)->MutableItem().background.out_color.FromText("#654321");
  selected = {Item(0)};
  panel.RunCommand(cmd::kReplaceItemStyle);
  // The file uses its own names: the item's out_color is looked up here as BackgroundColor in the
  // section "Mouse Over".
  EXPECT_EQ(ReadIniText((styles / "Gold.ini").string(), "Mouse Over", "BackgroundColor", ""), "#654321");

  // Rename keeps the file and rewrites its name.
  WhenModal<CDlgItemLibraryItemRename>([](CDlgItemLibraryItemRename* d) {
    EXPECT_EQ(d->windowTitle(), "Rename");
    d->nameEdit()->setText("Golden");
    d->descriptionEdit()->setText("Warm");
    d->accept();
  });
  panel.RunCommand(cmd::kRenameItemStyle);
  EXPECT_EQ(panel.style(0)->name, "Golden");
  // The style is now called "Golden" but stays in Gold.ini, so the file name cannot be derived
  // from the shown name after a rename.
  EXPECT_EQ(ReadIniText((styles / "Gold.ini").string(), "Main", "Name", ""), "Golden");
  QString tip;

  // Delete the last cell: its files go and the new last cell is selected.
  QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, panel.GetItemRect(1).center());
  panel.RunCommand(cmd::kDeleteItemStyle);
  EXPECT_FALSE(fs::exists(styles / "Gold[1].ini"));
  EXPECT_EQ(panel.GetItemCount(), 1);
  // Cell 1 was the last one, so the selection falls back to the new last cell, 0. The next delete
  // leaves nothing to select and gives -1.
  EXPECT_EQ(panel.GetSelectedItem(), 0);
  panel.RunCommand(cmd::kDeleteItemStyle);
  EXPECT_EQ(panel.GetItemCount(), 0);
  EXPECT_EQ(panel.GetSelectedItem(), -1);
}

TEST_F(StylePanelWindows, NameDialogsAndCellSizeSettings) {
  CDlgItemLibraryItemSave save;
  save.show();
  // 129 characters is over the length limit, so accept warns and leaves the dialog open.
  save.nameEdit()->setText(QString(129, 'a'));
  save.accept();
  EXPECT_TRUE(save.isVisible());
  EXPECT_NE(prompt.lastText().find("too long"), std::string::npos);
  // A name made of spaces is empty once trimmed and is refused like a missing one.
  save.nameEdit()->setText("   ");
  save.accept();
  EXPECT_NE(prompt.lastText().find("The name is invalid."), std::string::npos);
  save.nameEdit()->setText(" Fine ");
  save.accept();
  EXPECT_EQ(save.name, "Fine");

  // A stored width beyond the limit is brought down to 256 when the settings dialog reads it.
  WriteProfileInt("Item Style Library", "Width", 500);
  {
    CDlgItemLibrarySettings settings;
    EXPECT_EQ(settings.size.width, 256);
    settings.show();
    settings.widthEdit()->setText("64");
    settings.accept();
    Shot(&settings, "item-style-settings");
  }
  EXPECT_EQ(GetProfileInt("Item Style Library", "Width", 0), 64);
}

// A picture library installed under a long path: the path is shown shortened in the middle, and
// neither the Image Library nor the Background Library (which shares its size) grows to hold it.
TEST_F(LibraryItemWindows, ALongFolderPathNeverWidensThePictureLibraries) {
  std::string deep = (root / "install").string();
  while (deep.size() < 400) deep += "/a-folder-with-a-rather-long-name";
  // The folder is changed before a window is made, and the picture below is written under it, so
  // the libraries find their entry at the end of a path of more than 400 characters.
  app.installFolder = deep;
  Picture(fs::path(deep) / "images" / "Icon" / "a.png", 20, 20, Rgba{200, 0, 0, 255});
  // A remembered window size would hide the effect tested here, so the dialog has to start from
  // its own default.
  Profile::Get().DeleteSection("Windows\\Image lib");
  int width = 0;
  {
    CDlgImageLib dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.activeList()->SelectedIndex(), 0);
    auto* link = dialog.findChild<CHyperlinkStatic*>("tabPath");
    ASSERT_NE(link, nullptr);
    const QString folder = QString::fromStdString((fs::path(deep) / "images" / "Icon").string());
    // The link's text and tip keep the full path. The shortening happens in drawing, which is why
    // the widths below are compared with the full text's width.
    EXPECT_EQ(link->text(), folder);
    EXPECT_EQ(link->toolTip(), folder);
    QApplication::processEvents();
    width = dialog.width();
    EXPECT_LT(width, link->fontMetrics().horizontalAdvance(folder));
    EXPECT_LE(link->geometry().right(), dialog.rect().right());
    EXPECT_GT(link->width(), 0);
    EXPECT_LT(link->width(), link->fontMetrics().horizontalAdvance(folder));
    dialog.reject();
  }
  CDlgBackgroundImageLib background;
  background.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&background));
  // This window may need more room for its own controls than the Image Library does, so the bound
  // is the larger of the other width and its minimum.
  EXPECT_LE(background.width(), std::max(width, background.minimumSizeHint().width()));
  background.reject();
}

TEST_F(LibraryItemWindows, ImageLibraryAddsDerivesRemovesAndChooses) {
  const fs::path icons = fs::path(app.installFolder) / "images" / "Separator";
  Picture(icons / "line.gif", 100, 50, Rgba{10, 10, 10, 255}, kImageGif);
  CDlgImageLib dialog;
  dialog.initialTab = 7;  // out of range: the first tab
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.currentTab(), CDlgImageLib::kIcon);
  EXPECT_FALSE(dialog.okButton()->isEnabled());
  dialog.tabBar()->setCurrentIndex(CDlgImageLib::kSeparator);
  ASSERT_EQ(dialog.activeList()->count(), 1);
  EXPECT_TRUE(dialog.okButton()->isEnabled());
  EXPECT_EQ(dialog.widthEdit()->text(), "100");

  // Width 200 with constrain gives height 100; 0 is put back to 1 with the warning.
  dialog.SetConstrain(true);
  dialog.widthEdit()->setText("200");
  // The picture is 100 x 50. Doubling the width to 200 with the proportions locked doubles the
  // height to 100.
  emit dialog.widthEdit()->editingFinished();
  EXPECT_EQ(dialog.heightEdit()->text(), "100");
  dialog.widthEdit()->setText("0");
  emit dialog.widthEdit()->editingFinished();
  EXPECT_EQ(dialog.widthEdit()->text(), "1");
  EXPECT_NE(prompt.lastText().find("2000"), std::string::npos);
  // Restores 100 x 50 after the width was forced to 1, so the rotation gives 50 x 100.
  dialog.ResetSize();
  dialog.RotateClockwise();
  EXPECT_EQ(dialog.widthEdit()->text(), "50");
  EXPECT_EQ(dialog.heightEdit()->text(), "100");

  // Two custom copies: line[1].gif and line[2].gif.
  dialog.OnAddToCustom();
  ASSERT_TRUE(dialog.customActive());
  // Adding a copy switches the dialog to the custom list. The tab's list is made active again and
  // its entry selected, so the second copy comes from the same picture.
  dialog.MakeActive(false);
  dialog.tabList(CDlgImageLib::kSeparator)->SelectEntry(0);
  dialog.OnAddToCustom();
  const fs::path custom = fs::path(UserDataFolder()) / "images" / "Custom Images";
  // The first copy already gets a number, so a plain line.gif is not expected in the custom
  // folder.
  EXPECT_TRUE(fs::exists(custom / "line[1].gif"));
  EXPECT_TRUE(fs::exists(custom / "line[2].gif"));
  int w = 0, h = 0;
  ReadImageSize((custom / "line[1].gif").string(), w, h);
  // The copy is written with the edited size, here the rotated 50 x 100, while the source file is
  // 100 x 50.
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 100);
  Shot(&dialog, "image-library");

  // Add: a new file is copied to the user's tab folder; the same name asks (No keeps the old).
  dialog.MakeActive(false);
  const std::string fresh = Picture(pics / "dot.png", 8, 8, Rgba{255, 0, 0, 255});
  dialog.AddFiles({QString::fromStdString(fresh)});
  const fs::path userSeparators = fs::path(UserDataFolder()) / "images" / "Separator";
  ASSERT_TRUE(fs::exists(userSeparators / "dot.png"));
  // The tab shows two folders together: line.gif from the install folder and dot.png from the
  // user's.
  EXPECT_EQ(dialog.activeList()->count(), 2);
  // The source file is replaced under the same path, so the size tells which version the library
  // holds: 8 is the old one, 9 the new.
  Picture(pics / "dot.png", 9, 9, Rgba{0, 255, 0, 255});
  SetOverwriteQuestion([](const std::string&) { return kCopyExistNo; });
  dialog.AddFiles({QString::fromStdString(fresh)});
  ReadImageSize((userSeparators / "dot.png").string(), w, h);
  EXPECT_EQ(w, 8);
  SetOverwriteQuestion([](const std::string&) { return kCopyExistYes; });
  dialog.AddFiles({QString::fromStdString(fresh)});
  ReadImageSize((userSeparators / "dot.png").string(), w, h);
  EXPECT_EQ(w, 9);
  // Overwriting a picture reuses its entry and adds no second one.
  EXPECT_EQ(dialog.activeList()->count(), 2);

  // A picture deleted outside the program is reported and the dialog stays open.
  fs::remove(userSeparators / "dot.png");
  // Index 1 is dot.png, whose file has just been deleted behind the dialog's back.
  dialog.activeList()->SelectEntry(1);
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(prompt.lastText().find("does not exist"), std::string::npos);

  // Remove the picture of the tab (Yes), then choose the other.
  prompt.script({IDYES});
  // The entry can be removed although its file is already gone, which leaves line.gif as the
  // choice.
  dialog.OnRemove();
  EXPECT_EQ(dialog.activeList()->count(), 1);
  dialog.activeList()->SelectEntry(0);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(fs::path(dialog.resultPath).filename(), "line.gif");
}

// The library windows run as the designer's commands; the item style commands reach the panel
// shown last and do nothing without one.
TEST_F(LibraryItemWindows, CommandsOpenTheLibraryWindows) {
  CommandTable commands;
  QWidget frame;
  AddLibraryItemCommands(commands, &frame);
  // No panel has been shown yet, so the command has nothing to act on and Run returns false.
  EXPECT_FALSE(commands.Run(cmd::kApplyItemStyle));
  const std::string corner = Picture(pics / "c.png", 12, 12, Rgba{0, 90, 0, 255});
  // One corner picture and a name are enough for the dialog to be accepted; the remaining pictures
  // stay empty.
  WhenModal<CDlgAddBorder>([&](CDlgAddBorder* d) {
    d->pathEdit(CDlgAddBorder::kLeftTop)->setText(QString::fromStdString(corner));
    d->nameEdit()->setText("Mine");
    d->accept();
  });
  ASSERT_TRUE(commands.Run(cmd::kAddSurround));
  EXPECT_TRUE(fs::exists(fs::path(UserDataFolder()) / "images" / "surround" / "Mine.ini"));
  WhenModal<CDlgImageLib>([](CDlgImageLib* d) {
    EXPECT_EQ(d->tabCount(), 4);
    d->reject();
  });
  ASSERT_TRUE(commands.Run(cmd::kImageLibrary));
  // The dialog is matched as a plain QDialog and recognised by the style panel found inside it.
  // The active panel is checked while the window is still open.
  WhenModal<QDialog>([](QDialog* d) {
    auto* panel = d->findChild<CItemStylePanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ActiveItemStylePanel(), panel);
    d->reject();
  });
  ASSERT_TRUE(commands.Run(cmd::kItemStyleLibrary));
  EXPECT_EQ(LibraryMenuEntries().size(), 4u);
}

// Every background, surround, item style and picture shipped with the program opens and draws.
TEST_F(LibraryItemWindows, ShippedLibraryEntriesOpenAndRender) {
  const char* shipped = std::getenv("OB_INSTALL_DIR");
  // The test fails when the variable is not set, and it stops here because a null pointer must not
  // be assigned to the string below.
  ASSERT_NE(shipped, nullptr);
  app.installFolder = shipped;
  struct Kind {
    const char* folder;
    int type;
  } kinds[] = {{"images/Normal", 1}, {"images/Corner", 1}, {"images/surround", 2}};
  for (const Kind& kind : kinds) {
    const auto files = ListLibraryFiles((fs::path(shipped) / kind.folder).string(), {"*.ini"});
    // The minimum count keeps the loop below from passing on an empty or wrong folder.
    EXPECT_GE(files.size(), 6u) << kind.folder;
    for (const std::string& path : files) {
      ASSERT_EQ(ReadLibraryItemType(path), kind.type) << path;
      auto item = CreateLibraryItem(path, kind.type);
      ASSERT_TRUE(item);
      EXPECT_FALSE(LoadPicture(item->GetViewImage()).isNull()) << path;
      if (kind.type == 2) {
        // The order matters, as the preview takes the parts by position: the four corners first,
        // top pair before bottom pair, then left, top, right and bottom.
        std::array<QImage, 8> parts = {LoadPicture(item->GetLeftTopImage()),    LoadPicture(item->GetRightTopImage()),
                                       LoadPicture(item->GetLeftBottomImage()), LoadPicture(item->GetRightBottomImage()),
                                       LoadPicture(item->GetLeftImage()),       LoadPicture(item->GetTopImage()),
                                       LoadPicture(item->GetRightImage()),      LoadPicture(item->GetBottomImage())};
        for (const QImage& part : parts) EXPECT_FALSE(part.isNull()) << path;
        EXPECT_FALSE(ComposeSurroundPreview(parts, item->GetCornerSize()).isNull());
      } else {
        EXPECT_FALSE(LoadPicture(item->GetBackgroundImage()).isNull()) << path;
      }
    }
  }
  const auto styles = ListLibraryFiles((fs::path(shipped) / "Item Styles").string(), {"*.ini"});
  EXPECT_GE(styles.size(), 6u);
  for (const std::string& path : styles) {
    ItemStyle style;
    ASSERT_TRUE(style.Load(path)) << path;
    const QImage normal = RenderItemStylePreview(style, 110, 35, 0);
    const QImage hover = RenderItemStylePreview(style, 110, 35, 1);
    // State 0 is the normal look and 1 the one under the mouse. A shipped style has to show a
    // difference between them even at gallery size.
    EXPECT_NE(normal, hover) << path << ": both looks drawn alike";
  }
  for (const char* tab : {"Icon", "Arrow", "Background", "Separator"}) {
    const auto pictures =
        ListLibraryFiles((fs::path(shipped) / "images" / tab).string(), {"*.gif", "*.jpg", "*.jpeg", "*.png", "*.bmp"});
    EXPECT_GE(pictures.size(), 6u) << tab;
    for (const std::string& path : pictures) {
      Image picture, thumb;
      ASSERT_TRUE(picture.Load(path)) << path;
      EXPECT_TRUE(MakeThumbnail(picture, 70, 70, true, thumb)) << path;
    }
  }
}

// Every thumbnail of the shipped libraries can be seen in its window: a line keeps its thickness, a
// small picture is enlarged, a white one is drawn on a dark ground, and backgrounds and surrounds
// show as cards rather than strips.
TEST_F(LibraryItemWindows, ShippedThumbnailsCanBeSeen) {
  const char* shipped = std::getenv("OB_INSTALL_DIR");
  ASSERT_NE(shipped, nullptr);
  app.installFolder = shipped;
  // A card width of 0 leaves 20 as the minimum for the longer side, while 60 raises it to 60. A
  // line of 30 x 2 pixels just passes with 60 visible pixels and a shorter side of 2; one of 20 x
  // 2 fails with 40.
  auto check = [](CThumbnailListCtrl* list, int cardWidth, const std::string& where) {
    ASSERT_GE(list->count(), 6) << where;
    const std::vector<Seen> seen = SeenThumbnails(list);
    for (int i = 0; i < list->count(); ++i) {
      const Seen& s = seen[std::size_t(i)];
      const std::string entry = where + ": " + list->record(i)->path;
      EXPECT_GE(s.count, 60) << entry;
      EXPECT_GE(std::max(s.box.width(), s.box.height()), std::max(20, cardWidth)) << entry;
      EXPECT_GE(std::min(s.box.width(), s.box.height()), 2) << entry;
    }
  };
  {
    CDlgImageLib dialog;
    dialog.resize(900, 700);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.tabCount(), 4);
    for (int tab = 0; tab < dialog.tabCount(); ++tab) {
      // The tab is brought to the front before its list is checked, because the pixels are grabbed
      // from the list on screen and it must be visible.
      dialog.tabBar()->setCurrentIndex(tab);
      check(dialog.tabList(tab), 0, dialog.tabBar()->tabText(tab).toStdString());
      Shot(&dialog, "shipped-image-library-" + QString::number(tab));
    }
  }
  {
    CDlgBackgroundImageLib dialog;
    dialog.resize(900, 700);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(dialog.tabCount(), 2);
    for (int tab = 0; tab < 2; ++tab) {
      dialog.SetTab(tab);
      // Backgrounds and surrounds must be at least 60 pixels along their longer side, so a small
      // strip does not pass as a card.
      check(dialog.list(tab), 60, "background tab " + std::to_string(tab));
      Shot(&dialog, "shipped-background-library-" + QString::number(tab));
    }
  }
}

}  // namespace
}  // namespace ob
