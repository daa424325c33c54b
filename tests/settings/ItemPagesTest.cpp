// The item pages beyond their binding tables: content type, sharing of sizes, links, fonts, image
// blocks and backgrounds.

#include "controls/NotifierChannels.h"
#include "controls/ui/HoverButtons.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/StaticControls.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "resources/ControlIds.h"
#include "settings/LibraryDialogs.h"
#include "library/ui/LibraryPreviews.h"
#include "settings/ui/COBSettingsPageImage.h"
#include "settings/ui/COBSettingsPageMenuItemBackground.h"
#include "settings/ui/COBSettingsPageMenuItemFont.h"
#include "settings/ui/COBSettingsPageMenuItemGeneral.h"
#include "settings/ui/PageControls.h"
#include "tests/settings/PageTestSupport.h"
#include "tests/support/PublishedPage.h"
#include "tests/support/TestPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ob::test {
namespace {

// The path holds indexes from the top of the menu: {0} is the first top item and {0, 1} the second
// item of its popup. Item opens the settings for writing without passing through a page, so a page
// already shown needs a refresh or a notification to follow.
ItemSettings& Item(SettingsFixture& fx, std::vector<int> path) { return fx.Node(path)->MutableItem(); }
// Reads without asking for a writable item. The item pointer is dereferenced unchecked, so the
// node at the path must have settings.
const ItemSettings& Read(SettingsFixture& fx, std::vector<int> path) { return *fx.Node(path)->item; }

std::string TempFile(const std::string& name) {
  // Uses TMPDIR when it is set and /tmp otherwise, always with a "pics" folder below. Only that
  // folder is created, not the named file, which lets a test use the path for a picture that must
  // be missing or for a directory of its own. The folder is not emptied, so a name used again
  // points to the same file.
  const std::filesystem::path dir = std::filesystem::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") / "pics";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// A picture of that size in one colour.
std::string Picture(const std::string& name, int width, int height, QColor colour = Qt::red) {
  // RGB32 has no transparency and PNG loses nothing, so the preview tests can compare exact
  // colours after the file has been read back.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  const std::string path = TempFile(name);
  image.save(QString::fromStdString(path), "PNG");
  return path;
}

// Records each content type notification together with the number of announcements made up to that
// moment. That pair proves an order which the two lists could not show separately: {2, 0} means
// type 2 went out while nothing had been announced yet. It keeps a reference to the fixture, so it
// must be declared after it.
class ContentTypeLog : public ChangeListener {
 public:
  explicit ContentTypeLog(SettingsFixture& fx) : fx_(fx) { GetItemContentTypeSubject()->Register(this); }
  // The size is copied at the moment of the call; read at the end of the test it would already
  // include the step.
  void OnChange(ChangeArg value) override { log.push_back({static_cast<int>(value), fx_.announced.size()}); }
  std::vector<std::pair<int, std::size_t>> log;  // type, announcements made before it

 private:
  SettingsFixture& fx_;
};

// ---- General ----

TEST(ItemGeneralPageTest, ContentTypeIsAnnouncedBeforeTheStepAndDecidesTheTextEdit) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  auto& page = ShowPage(GetSettingsPageMenuItemGeneral(), fx);
  ContentTypeLog types(fx);
  ClickIndicator(page.control(ctl::kItemGeneralTypeImage));
  // Two items changed but one notification went out. The log was registered after the page was
  // shown, so only the click can have caused it.
  ASSERT_EQ(types.log.size(), 1u);
  EXPECT_EQ(types.log[0].first, 2);
  EXPECT_EQ(types.log[0].second, 0u) << "the content type goes out before the undo step";
  EXPECT_EQ(fx.announced, std::vector<int>{60040});
  EXPECT_EQ(Read(fx, {0, 0}).general.type.Get(), 2);
  EXPECT_EQ(Read(fx, {0, 1}).general.type.Get(), 2);
  EXPECT_FALSE(page.control(ctl::kItemGeneralText)->isEnabled()) << "only image items: no text to edit";
  // Changed in the model alone: one item goes back to text (0) while the other stays an image (2).
  // The refresh below makes the page judge the selection again, and a single text item is enough
  // to enable the box.
  Item(fx, {0, 1}).general.type.Set(0);
  page.RefreshFromSelection();
  EXPECT_TRUE(page.control(ctl::kItemGeneralText)->isEnabled()) << "one text item among them";
  page.SetContext(nullptr);
}

TEST(ItemGeneralPageTest, AlignmentButtonsActAsARadioGroup) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  // Both items get the same alignment, 1 for center, so the page has a common value and can show
  // one button as pressed.
  Item(fx, {0, 0}).general.align_h.Set(1);
  Item(fx, {0, 1}).general.align_h.Set(1);
  auto& page = ShowPage(GetSettingsPageMenuItemGeneral(), fx);
  auto* center = Find<CHoverButton>(page, ctl::kItemGeneralAlignCenter);
  auto* right = Find<CHoverButton>(page, ctl::kItemGeneralAlignRight);
  EXPECT_TRUE(center->checkedFlag());
  EXPECT_EQ(center->toolTip(), "Center") << "a tool button's caption is its tooltip";
  // A click on the button already pressed must neither release it nor record a step; a group
  // without a pressed button would show no alignment at all.
  QTest::mouseClick(center, Qt::LeftButton);
  EXPECT_TRUE(fx.announced.empty()) << "the pressed button changes nothing";
  QTest::mouseClick(right, Qt::LeftButton);
  EXPECT_EQ(fx.announced, std::vector<int>{60042});
  EXPECT_TRUE(right->checkedFlag());
  EXPECT_FALSE(center->checkedFlag());
  page.SetContext(nullptr);
}

TEST(ItemGeneralPageTest, LinksShowBlanksAndCompareWithoutCase) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  // The two links differ only in case, so they count as one shared value and the box shows it in
  // the first item's spelling, with %20 turned into a blank.
  Item(fx, {0, 0}).a.href.SetValue("My%20Page.htm");
  Item(fx, {0, 1}).a.href.SetValue("my%20page.HTM");
  auto& page = ShowPage(GetSettingsPageMenuItemGeneral(), fx);
  auto* link = Find<QLineEdit>(page, ctl::kItemGeneralLink);
  EXPECT_EQ(link->text(), "My Page.htm");
  // The blanks in front and the tab behind are trimmed before the link is written to both items.
  Type(link, "  next.htm\t");
  EXPECT_EQ(Read(fx, {0, 0}).a.href.Value(), "next.htm");
  EXPECT_EQ(Read(fx, {0, 1}).a.href.Value(), "next.htm");
  page.SetContext(nullptr);
}

TEST(ItemGeneralPageTest, SizesAreSharedInsideAPopupAndClamped) {
  SettingsFixture fx;
  // Only the first item is selected, so a width found in the other two can come only from the
  // sharing inside the popup.
  fx.Select({{0, 0}});
  auto& page = ShowPage(GetSettingsPageMenuItemGeneral(), fx);
  auto* width = Find<CNumberEdit>(page, ctl::kItemGeneralWidth);
  auto* height = Find<CNumberEdit>(page, ctl::kItemGeneralHeight);
  EXPECT_TRUE(width->text().isEmpty()) << "0 (automatic) shows empty";
  // 2000 is above the limit and becomes 1024, which then goes to all three items of the popup.
  Type(width, "2000");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(fx, {0, i}).general.width.Get(), 1024) << "the vertical popup shares it";
  Type(height, "30");
  EXPECT_EQ(Read(fx, {0, 0}).general.height.Get(), 30);
  EXPECT_EQ(Read(fx, {0, 1}).general.height.Get(), 0) << "a height stays the item's own";
  // An empty box is stored as 0, the automatic width, and this too reaches the items that are not
  // selected.
  Type(width, "");
  EXPECT_EQ(Read(fx, {0, 2}).general.width.Get(), 0);
  // The count includes the starting state: 2 is that state plus one step, although three edits
  // were typed.
  EXPECT_EQ(fx.undo.StepCount(), 2) << "width and height share their label: the edits merge into one step";
  page.SetContext(nullptr);
}

TEST(ItemGeneralPageTest, TreeRenamesReachTheTextEdit) {
  SettingsFixture fx;
  fx.Select({{0, 0}});
  auto& page = ShowPage(GetSettingsPageMenuItemGeneral(), fx);
  Item(fx, {0, 0}).a.text.SetValue("Renamed");
  // The value names the tree as the source of the change. The page must take the text over without
  // treating it as an edit of its own, which the empty list of announcements confirms.
  GetItemTextChangedSubject()->Notify(kItemTextFromTree);
  EXPECT_EQ(Find<QPlainTextEdit>(page, ctl::kItemGeneralText)->toPlainText(), "Renamed");
  EXPECT_TRUE(fx.announced.empty());
  page.SetContext(nullptr);
}

TEST(ItemGeneralPageTest, BrowseLinksBelowTheSiteRoot) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  // TempFile only builds a path, so the same name can serve as a folder; the next line creates it
  // with "a" inside. The linked file b.htm itself is never written.
  const std::filesystem::path root = std::filesystem::path(TempFile("site"));
  std::filesystem::create_directories(root / "a");
  fx.menu.GetGlobalSettings()->site_root.SetValue(root.string());
  auto& page = ShowPage(GetSettingsPageMenuItemGeneral(), fx);
  // The page keeps the last chosen file and is reached through a getter, so a choice made earlier
  // is cleared before the start folder is checked.
  page.SetLastLinkFile({});
  std::string startedIn;
  // Answers in place of the file dialog and notes the folder it was asked to start in.
  page.chooseLinkFile = [&](const std::string& start) {
    startedIn = start;
    return (root / "a" / "b.htm").string();
  };
  page.BrowseLink();
  // The stored root has no slash at its end; the page adds one, so the dialog starts inside the
  // folder.
  EXPECT_EQ(startedIn, root.string() + "/");
  // The root is cut off the chosen path: root + "/a/b.htm" leaves "/a/b.htm", with the leading
  // slash kept. Both selected items receive it.
  EXPECT_EQ(Read(fx, {0, 0}).a.href.Value(), "/a/b.htm");
  EXPECT_EQ(Read(fx, {0, 1}).a.href.Value(), "/a/b.htm");
  EXPECT_EQ(page.lastLinkFile(), (root / "a" / "b.htm").string());
  // An empty answer stands for a cancelled dialog.
  page.chooseLinkFile = [](const std::string&) { return std::string(); };
  const auto steps = fx.undo.StepCount();
  page.BrowseLink();
  EXPECT_EQ(fx.undo.StepCount(), steps) << "a cancelled dialog changes nothing";
  page.chooseLinkFile = nullptr;
  page.SetContext(nullptr);
}

// ---- Font ----

TEST(ItemFontPageTest, SizesFollowTheirUnits) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  // The same number in two units, 0 for pt and 1 for px: the text is shared but the unit is not,
  // so the page must treat the two separately.
  Item(fx, {0, 0}).font.out_size.Set("9", 0);
  Item(fx, {0, 1}).font.out_size.Set("9", 1);
  auto& page = ShowPage(GetSettingsPageMenuItemFont(), fx);
  auto* unit = Find<QComboBox>(page, ctl::kFontUnitOut);
  EXPECT_EQ(unit->currentIndex(), -1) << "pt and px: no unit shown";
  auto* spin = Find<CUpDown>(page, ctl::kFontSizeSpinOut);
  // With mixed units the spin control can offer only what suits both items: of the upper ends 144
  // (pt) and 192 (px) it takes 144.
  EXPECT_EQ(spin->minimum(), 0);
  EXPECT_EQ(spin->maximum(), 144) << "the narrower of the two ranges";

  auto* size = Find<QLineEdit>(page, ctl::kFontSizeOut);
  Type(size, "300");
  // Typing is wider than the spin control: each item clamps 300 to the limit of its own unit, 144
  // for pt and 192 for px, so one entry leaves two different values.
  EXPECT_EQ(Read(fx, {0, 0}).font.out_size.Value(), "144");
  EXPECT_EQ(Read(fx, {0, 1}).font.out_size.Value(), "192");
  // A keyword is accepted as a size but has no unit; the number typed next must bring the unit
  // list back.
  Type(size, "medium");
  EXPECT_FALSE(unit->isEnabled()) << "a keyword size has no unit";
  Type(size, "9");
  EXPECT_TRUE(unit->isEnabled());
  unit->setFocus();
  // The units are still mixed, so the list has no definite position. It is put on index 1 first so
  // that one key press lands on index 2, inches.
  unit->setCurrentIndex(1);
  QTest::keyClick(unit, Qt::Key_Down);  // "in"
  EXPECT_EQ(Read(fx, {0, 0}).font.out_size.GetUnit(), 2);
  EXPECT_EQ(Read(fx, {0, 0}).font.out_size.Value(), "2") << "a size of 9 inches is clamped to 2";
  // The clamped value has to appear in the box as well, otherwise the page would show 9 while the
  // items hold 2.
  EXPECT_EQ(size->text(), "2");
  page.SetContext(nullptr);
}

TEST(ItemFontPageTest, StylesAndColoursReachEveryTextItemOnly) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}, {0, 2}});
  Item(fx, {0, 0}).font.bold[0].Set(true);
  // Type 2 makes the third item an image. It stays in the selection to show that the font page
  // passes it over.
  Item(fx, {0, 2}).general.type.Set(2);
  auto& page = ShowPage(GetSettingsPageMenuItemFont(), fx);
  auto* bold = Find<CHoverButton>(page, ctl::kFontBoldOut);
  EXPECT_FALSE(bold->checkedFlag()) << "mixed shows not pressed";
  // The button shows mixed as not pressed, so one click turns bold on for both text items,
  // including the one that had it already.
  QTest::mouseClick(bold, Qt::LeftButton);
  EXPECT_TRUE(Read(fx, {0, 0}).font.bold[0].Get());
  EXPECT_TRUE(Read(fx, {0, 1}).font.bold[0].Get());
  EXPECT_FALSE(Read(fx, {0, 2}).font.bold[0].Get()) << "image items keep their font";

  // Drops the step made by the bold button, so the check at the end counts the colour alone.
  fx.announced.clear();
  auto* colour = Find<CColorDropButton>(page, ctl::kFontColorButtonOut);
  EXPECT_EQ(colour->color(), MakeColorRef(0, 0, 0)) << "the button shows the stored colour";
  // Setting the colour and sending the signal by hand takes the place of a pick from the button's
  // palette. The three bytes come out as text in the order red, green, blue: 12, AB, EF.
  colour->SetColor(MakeColorRef(0x12, 0xAB, 0xEF));
  emit colour->colorChanged();
  EXPECT_EQ(Read(fx, {0, 1}).font.out_color.Value(), "#12ABEF");
  EXPECT_EQ(Find<QLineEdit>(page, ctl::kFontColorOut)->text(), "#12ABEF");
  EXPECT_EQ(fx.announced, std::vector<int>{60052}) << "written once, through the edit";
  page.SetContext(nullptr);
}

// ---- Image, Icon, Arrow ----

class FakeLibrary : public LibraryDialogs {
 public:
  // Records which section was asked for and answers with the prepared path. An empty path stands
  // for a cancelled choice, so the result is then false.
  bool ChooseImage(int section, void*, std::string& path) override {
    sections.push_back(section);
    path = image;
    return !image.empty();
  }
  // The pictures are handed over even when the answer is false. A page that ignored the result
  // would therefore store them and fail the cancel check.
  bool ChooseBackground(void*, BackgroundImages& chosen) override {
    chosen = background;
    return acceptBackground;
  }
  bool EditBackgroundImages(void*, BackgroundImages& images) override {
    // The argument carries the current pictures in and the chosen ones out, so the offer has to be
    // saved before the next line overwrites it.
    offered = images;
    images = background;
    return acceptBackground;
  }
  std::string image;
  std::vector<int> sections;
  BackgroundImages background, offered;
  // False makes both background dialogs behave as cancelled. ChooseImage does not look at it and
  // goes by the empty path.
  bool acceptBackground = true;
};

TEST(ImagePagesTest, SizeBoxesAndPathsOfTheBlock) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  auto& page = ShowPage(GetSettingsPageMenuItemIcon(), fx);
  auto* width = Find<CNumberEdit>(page, ctl::kImageWidth);
  Type(width, "3000");
  // Above the limit: 3000 becomes 2048, and the second selected item gets it too.
  EXPECT_EQ(Read(fx, {0, 1}).icon.width.Get(), 2048);
  Type(width, "");
  // Here empty is stored as -1, not 0 as on the general page, and the refresh below must show it
  // as empty again. An empty border, by contrast, means 0.
  EXPECT_EQ(Read(fx, {0, 0}).icon.width.Get(), -1) << "empty: the picture's own size";
  page.RefreshFromSelection();
  EXPECT_TRUE(width->text().isEmpty());
  Type(Find<CNumberEdit>(page, ctl::kImageBorder), "");
  EXPECT_EQ(Read(fx, {0, 1}).icon.border.Get(), 0);
  page.SetContext(nullptr);
}

TEST(ImagePagesTest, ResetSizeSkipsMissingPicturesAndRecordsNothingWithoutChange) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}, {0, 2}});
  const std::string pic = Picture("reset.png", 16, 9);
  Item(fx, {0, 0}).icon.out.SetPath(pic);
  Item(fx, {0, 1}).icon.out.SetPath(pic);
  // This path is never written to disk, so no size can be read for the third item. Its width of 5
  // is there to show that it is left alone.
  Item(fx, {0, 2}).icon.out.SetPath(TempFile("missing.png"));
  Item(fx, {0, 2}).icon.width.Set(5);
  auto& page = ShowPage(GetSettingsPageMenuItemIcon(), fx);
  QTest::mouseClick(page.control(ctl::kImageResetOut), Qt::LeftButton);
  EXPECT_EQ(Read(fx, {0, 0}).icon.width.Get(), 16);
  EXPECT_EQ(Read(fx, {0, 1}).icon.height.Get(), 9);
  EXPECT_EQ(Read(fx, {0, 2}).icon.width.Get(), 5);
  // One announcement covers both items and both dimensions.
  EXPECT_EQ(fx.announced, std::vector<int>{60057});
  // The items now hold 16 x 9 already, so a second reset finds no difference and must not add an
  // undo step.
  QTest::mouseClick(page.control(ctl::kImageResetOut), Qt::LeftButton);
  EXPECT_EQ(fx.announced.size(), 1u) << "nothing left to change: no step";
  page.SetContext(nullptr);
}

TEST(ImagePagesTest, ApplyCopiesOnlyThePath) {
  SettingsFixture fx;
  // Single indexes select top items. Only the first of them gets an arrow.
  fx.Select({{0}, {1}});
  Item(fx, {0}).arrow.out.SetPath("a.gif");
  Item(fx, {0}).arrow.width.Set(7);
  auto& page = ShowPage(GetSettingsPagePopupMenuArrow(), fx);
  QTest::mouseClick(page.control(ctl::kImageApplyToOver), Qt::LeftButton);
  EXPECT_EQ(Read(fx, {0}).arrow.over.GetPath(), "a.gif");
  // The width belongs to the arrow as a whole, not to one state, so copying the mouse-out path to
  // mouse-over must not touch it.
  EXPECT_EQ(Read(fx, {0}).arrow.width.Get(), 7);
  EXPECT_EQ(fx.announced, std::vector<int>{60091});
  Type(Find<QLineEdit>(page, ctl::kImagePathOut), "b.gif");
  // A typed path is announced under its own number, different from that of the apply button.
  EXPECT_EQ(fx.announced.back(), 60059);
  page.SetContext(nullptr);
}

// The mouse-out Browse of an image page, its file dialog answered with `picture`.
void BrowseOut(COBSettingsPage& page, const std::string& picture) {
  // The hook is shared by the image pages and the function refers to a parameter of this call, so
  // the hook is emptied before returning. The click is handled before mouseClick comes back, so
  // the answer is still in place when it is needed.
  COBSettingsPage::ImageFileDialog() = [&](const std::string&) { return picture; };
  QTest::mouseClick(page.control(ctl::kImageBrowseOut), Qt::LeftButton);
  COBSettingsPage::ImageFileDialog() = nullptr;
}

TEST(ImagePagesTest, BrowseAndLibraryTakeThePictureAndItsSize) {
  SettingsFixture fx;
  fx.Select({{0, 0}});
  const std::string pic = Picture("icon16x9.png", 16, 9);
  auto& page = ShowPage(GetSettingsPageMenuItemIcon(), fx);
  BrowseOut(page, pic);
  EXPECT_EQ(Read(fx, {0, 0}).icon.out.GetPath(), pic);
  EXPECT_EQ(Read(fx, {0, 0}).icon.width.Get(), 16);
  EXPECT_EQ(Read(fx, {0, 0}).icon.height.Get(), 9);
  // The starting state counts as one, so 2 means that Browse recorded a single step: one undo
  // takes back the picture and its size together.
  EXPECT_EQ(fx.undo.StepCount(), 2) << "path, width and height: one step";

  FakeLibrary library;
  library.image = Picture("lib.png", 20, 12);
  // The library is a local object known to the page only by pointer; it is taken out again right
  // after the click, before it can go out of scope.
  SetLibraryDialogs(&library);
  QTest::mouseClick(page.control(ctl::kImageLibraryOver), Qt::LeftButton);
  SetLibraryDialogs(nullptr);
  EXPECT_EQ(library.sections, std::vector<int>{kImageLibraryIcon});
  EXPECT_EQ(Read(fx, {0, 0}).icon.over.GetPath(), library.image);
  // Both states share one size, so the 20 x 12 picture chosen for mouse-over replaces the width 16
  // that came with the mouse-out picture.
  EXPECT_EQ(Read(fx, {0, 0}).icon.width.Get(), 20);
  page.SetContext(nullptr);
}

// An icon chosen by Browse brings its size; emptying its path takes the size away again, so the
// published item keeps no empty box of the old size. The page published here is opened in Chromium
// by tests/browser/published.test.js.
TEST(ImagePagesTest, AnEmptiedIconLeavesNoBoxInThePublishedMenu) {
  SettingsFixture fx;
  fx.Select({{0, 0}});
  const std::string pic = Picture("icon70.png", 70, 70);
  auto& page = ShowPage(GetSettingsPageMenuItemIcon(), fx);
  BrowseOut(page, pic);
  // Stops here if Browse did not bring the size, since the checks for its removal would then prove
  // nothing.
  ASSERT_EQ(Read(fx, {0, 0}).icon.width.Get(), 70);
  Type(page.control(ctl::kImagePathOut), "");
  EXPECT_EQ(Read(fx, {0, 0}).icon.out.GetPath(), "");
  // -1 is the value for no fixed size, which the width box shows as empty. A 0 would not mean the
  // same on this page.
  EXPECT_EQ(Read(fx, {0, 0}).icon.width.Get(), -1);
  EXPECT_EQ(Read(fx, {0, 0}).icon.height.Get(), -1);
  EXPECT_EQ(Find<QLineEdit>(page, ctl::kImageWidth)->text(), "");
  EXPECT_EQ(fx.announced.back(), 60057);
  page.SetContext(nullptr);

  const char* home = std::getenv("OB_TEST_HOME");
  const std::filesystem::path dir = std::filesystem::path(home ? home : "/tmp/ob-test") / "emptied-icon";
  // Removes the result of an earlier run first, so the checks can only read a page published now.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  WriteBytes(dir / "page.htm", "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Icon</title>\r\n"
                               "</head>\r\n<body style=\"margin:8px\">\r\n<h1>Icon</h1>\r\n</body>\r\n</html>\r\n");
  PublishAsTheDialogDoes(fx.menu, dir / "page.htm");
  const std::string bytes = ReadBytes(dir / "page.htm");
  // Finds the item's script call by its quoted name and cuts it off at the next closing bracket.
  // This works as long as no argument in front of that bracket contains one itself.
  const std::size_t call = bytes.find("\"A1\"");
  ASSERT_NE(call, std::string::npos);
  const std::string a1 = bytes.substr(call, bytes.find(')', call) - call);
  // The five values in a row are the mouse-out picture, the mouse-over picture, width, height and
  // border. The -1 kept in the model is published as 0, so a 70 left here would mean the old box
  // survived.
  EXPECT_NE(a1.find(",\"\",\"\",0,0,0,"), std::string::npos) << "the icon's pictures and size: " << a1;
}

// Only a size that had a picture goes with it: a selected item that had no picture keeps the fixed
// icon width that lines its text up with its neighbours'.
TEST(ImagePagesTest, ClearingThePathKeepsTheSizeOfAnItemThatHadNoPicture) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  Item(fx, {0, 0}).icon.out.SetPath(Picture("icon20.png", 20, 20));
  Item(fx, {0, 0}).icon.width.Set(20);
  // The second item has a width but no picture, the case to be protected. With one path set and
  // one empty, the selection is mixed.
  Item(fx, {0, 1}).icon.width.Set(16);
  auto& page = ShowPage(GetSettingsPageMenuItemIcon(), fx);
  // The box shows nothing for two different paths; the empty text is written as typed.
  page.PutUserText(page.control(ctl::kImagePathOut), "");
  EXPECT_EQ(Read(fx, {0, 0}).icon.out.GetPath(), "");
  // The first item loses its size because its path really went from a picture to nothing. The
  // second had nothing to lose and keeps 16.
  EXPECT_EQ(Read(fx, {0, 0}).icon.width.Get(), -1);
  EXPECT_EQ(Read(fx, {0, 1}).icon.width.Get(), 16);
  page.SetContext(nullptr);
}

TEST(ImagePagesTest, TabMenusRenameTheStatesAndTheImageHintTakesTheFocus) {
  SettingsFixture fx;
  fx.Select({{0, 0}});
  Item(fx, {0, 0}).general.type.Set(2);
  fx.menu.GetGlobalSettings()->type.Set(kMenuTab);
  // The hint has to be set before the page is shown, since the focus is expected as soon as the
  // page appears.
  fx.hint = 2;
  auto& page = ShowPage(GetSettingsPageMenuItemImage(), fx);
  page.activateWindow();
  // In a tab menu the two picture groups carry these titles because the states are normal and
  // selected.
  EXPECT_EQ(Find<QGroupBox>(page, ctl::kImageOutGroup)->title(), "Normal");
  EXPECT_EQ(Find<QGroupBox>(page, ctl::kImageOverGroup)->title(), "Select");
  EXPECT_EQ(page.focusWidget(), page.control(ctl::kImagePathOut));
  page.SetContext(nullptr);
}

// ---- Background ----

TEST(ItemBackgroundTest, PreviewPlacesTheCaps) {
  const std::string left = Picture("left10.png", 10, 20, Qt::red);
  const std::string right = Picture("right10.png", 10, 12, Qt::blue);
  const QImage preview = ComposeBackgroundPreview(LoadPicture(left), QImage(), LoadPicture(right), true, true);
  // The preview is 120 x 30: a slot of 15 pixels at each side for the caps and 90 between them. A
  // cap 10 wide sits against the middle part, so the left one covers x 5 to 14 and the right one
  // 105 to 114. The left cap is 20 high, so both end at y 19.
  ASSERT_EQ(preview.size(), QSize(120, 30));
  EXPECT_EQ(preview.pixelColor(5, 2), QColor(Qt::red));
  EXPECT_EQ(preview.pixelColor(14, 19), QColor(Qt::red));
  EXPECT_EQ(preview.pixelColor(4, 2), QColor(Qt::white)) << "left of the cap is empty";
  EXPECT_EQ(preview.pixelColor(105, 19), QColor(Qt::blue)) << "both caps reach the taller one's bottom";
  EXPECT_EQ(preview.pixelColor(114, 2), QColor(Qt::blue));
  EXPECT_EQ(preview.pixelColor(115, 2), QColor(Qt::white));
  EXPECT_EQ(preview.pixelColor(60, 25), QColor(Qt::white)) << "below the caps nothing is drawn";

  const std::string wide = Picture("wide.png", 40, 40, Qt::green);
  // The 40 x 40 picture is larger than its slot in both directions and is squeezed to 15 x 30. It
  // must end at x 14, so the pixel at 15 is still white.
  const QImage squeezed = ComposeBackgroundPreview(LoadPicture(wide), QImage(), QImage(), true, true);
  EXPECT_EQ(squeezed.pixelColor(0, 29), QColor(Qt::green)) << "a wide tall cap fills its 15 x 30 slot";
  EXPECT_EQ(squeezed.pixelColor(15, 5), QColor(Qt::white));
}

TEST(ItemBackgroundTest, TilesColumnsAndRows) {
  // The target below covers x 15 to 104 and y 0 to 29. Tiles 40 wide start at 15, 55 and 95, so
  // the third keeps only 10 of its pixels; tiles 10 high start at 0, 10 and 20. Drawn once, the
  // tile ends at x 54 and y 9.
  QImage tile(40, 10, QImage::Format_ARGB32);
  tile.fill(Qt::red);
  QImage canvas(120, 30, QImage::Format_ARGB32);
  struct Case {
    int tileV, tileH;
    QPoint filled, empty;
  } cases[] = {
      {1, 1, {104, 29}, {105, 0}},  // three columns, the last cut at 10 pixels; three rows
      {0, 1, {104, 5}, {20, 15}},   // one row
      {0, 0, {54, 5}, {55, 5}},     // drawn once at the left
  };
  for (const Case& c : cases) {
    // Cleared for every case, so a pixel with alpha 0 was not touched by this case, and nothing
    // drawn by the one before can pass for a result.
    canvas.fill(Qt::transparent);
    QPainter dc(&canvas);
    TileImageInto(dc, tile, QRect(15, 0, 90, 30), c.tileV == 1, c.tileH == 1);
    // Painting has to be finished before the pixels are read and before the canvas is filled again
    // for the next case.
    dc.end();
    EXPECT_EQ(canvas.pixelColor(c.filled), QColor(Qt::red)) << c.tileV << c.tileH;
    EXPECT_EQ(canvas.pixelColor(c.empty).alpha(), 0) << c.tileV << c.tileH;
  }
}

TEST(ItemBackgroundTest, PicturesFromTheLibrariesAndTheCapMaxima) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  auto& page = ShowPage(GetSettingsPageMenuItemBackground(), fx);
  FakeLibrary library;
  SetLibraryDialogs(&library);
  // The caps are 12 x 20 and 7 x 8, the middle picture 30 x 10, all different, so each maximum
  // checked below can be traced to one picture: 12 to the left cap, 7 to the right cap and 20 to
  // the height of the left cap.
  library.background = {Picture("l12.png", 12, 20), Picture("m.png", 30, 10), Picture("r7.png", 7, 8), true, false};
  QTest::mouseClick(page.control(ctl::kItemBackgroundLibraryOver), Qt::LeftButton);  // mouse over from the library
  EXPECT_EQ(Read(fx, {0, 1}).background.over_image_left.GetPath(), library.background.left);
  EXPECT_EQ(Read(fx, {0, 1}).background.over_tile.Get(), 1);
  EXPECT_EQ(Read(fx, {0, 0}).background.left_image_max_with.Get(), 12);
  EXPECT_EQ(Read(fx, {0, 0}).background.right_image_max_with.Get(), 7);
  EXPECT_EQ(Read(fx, {0, 0}).background.image_max_height.Get(), 20);
  EXPECT_FALSE(page.preview(1).isNull());

  // A narrower left cap for the other state. The stored maximum covers both states, so it stays at
  // 12, the larger of 3 and 12.
  library.background = {Picture("l3.png", 3, 4), "", "", true, true};
  QTest::mouseClick(page.control(ctl::kItemBackgroundCustomOut), Qt::LeftButton);  // custom images, mouse out
  EXPECT_TRUE(library.offered.left.empty()) << "the shared (empty) pictures are offered";
  EXPECT_EQ(Read(fx, {0, 0}).background.left_image_max_with.Get(), 12);
  QTest::mouseClick(page.control(ctl::kItemBackgroundClearOver), Qt::LeftButton);  // clear mouse over
  // Clearing must work the maxima out again from what is left, not merely keep the largest ever
  // seen: left falls from 12 to 3, and right to 0 because the mouse-out state has no right cap.
  EXPECT_EQ(Read(fx, {0, 0}).background.left_image_max_with.Get(), 3) << "the mouse-out cap remains";
  EXPECT_EQ(Read(fx, {0, 0}).background.right_image_max_with.Get(), 0);

  // The fake still fills in its pictures when it refuses, so an unchanged step count shows that
  // the page goes by the answer.
  library.acceptBackground = false;
  const auto steps = fx.undo.StepCount();
  QTest::mouseClick(page.control(ctl::kItemBackgroundLibraryOut), Qt::LeftButton);
  QTest::mouseClick(page.control(ctl::kItemBackgroundCustomOut), Qt::LeftButton);
  // The offer is made before the dialog is answered, so it can be checked although the dialog was
  // cancelled. It now holds the left cap stored for mouse-out, where the first offer was empty.
  EXPECT_EQ(library.offered.left, Read(fx, {0, 0}).background.out_image_left.GetPath()) << "shared pictures prefill";
  EXPECT_EQ(fx.undo.StepCount(), steps) << "cancelled dialogs change nothing";
  SetLibraryDialogs(nullptr);
  page.SetContext(nullptr);
}

TEST(ItemBackgroundTest, TransparentDisablesTheColourOfItsColumn) {
  SettingsFixture fx;
  fx.Select({{0, 0}, {0, 1}});
  // Only the first item is transparent, so the switch starts out mixed.
  Item(fx, {0, 0}).background.out_transparent.Set(true);
  auto& page = ShowPage(GetSettingsPageMenuItemBackground(), fx);
  EXPECT_TRUE(page.control(ctl::kItemBackgroundColorOut)->isEnabled()) << "a mixed switch keeps the colour";
  // Two clicks are needed: a mixed switch goes to cleared first, and only the next click sets it
  // for both items.
  ClickIndicator(page.control(ctl::kItemBackgroundTransparentOut));  // mixed -> cleared
  ClickIndicator(page.control(ctl::kItemBackgroundTransparentOut));  // -> checked
  EXPECT_TRUE(Read(fx, {0, 1}).background.out_transparent.Get());
  EXPECT_FALSE(page.control(ctl::kItemBackgroundColorOut)->isEnabled());
  EXPECT_FALSE(page.control(ctl::kItemBackgroundColorButtonOut)->isEnabled());
  // The mouse-over column has a switch of its own and must not follow the mouse-out one.
  EXPECT_TRUE(page.control(ctl::kItemBackgroundColorOver)->isEnabled());
  // Transparency only disables the colour controls. The stored colour survives, so it is there
  // again when the switch is turned off.
  EXPECT_EQ(Read(fx, {0, 1}).background.out_color.Value(), "#E6EFF9") << "the colour itself stays";
  page.SetContext(nullptr);
}

}  // namespace
}  // namespace ob::test
