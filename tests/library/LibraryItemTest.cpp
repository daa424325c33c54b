/*
 * Checks the two kinds of library item, background and surround, each an ini file whose pictures
 * are copied into a folder beside it named after the file. The tests write ini text or name a new
 * path, work on the item, then look at the raw keys, the copied pictures or a second item made
 * from the same file. Numbers set on an item wait for Save or the destructor, while replaced
 * pictures are on disk as soon as the call returns. The last test builds a recoloured copy of a
 * whole item on top of these operations.
 */
#include "library/BackgroundLibItem.h"
#include "library/LibraryItem.h"
#include "library/SurroundLibItem.h"
#include "library/TintedBackgroundCopy.h"
#include "platform/Image.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace ob {
namespace {

using test::FreshDir;
using test::ReadBytes;
using test::WriteBytes;

// Keeps the library folder and the source pictures apart under one root per test, so a test can
// tell a copy inside the library from the file it was made of.
class LibraryItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    lib = root / "Normal";
    pics = root / "pics";
    fs::create_directories(lib);
    fs::create_directories(pics);
  }
  // Writes marker bytes instead of a real image, which is enough wherever pictures are only
  // copied, compared or deleted.
  std::string Pic(const std::string& name, const std::string& bytes) {
    WriteBytes(pics / name, bytes);
    return (pics / name).string();
  }
  // Returns the full path, ready for an item's constructor. Tests that call it repeatedly with one
  // name expect the earlier text to be replaced.
  std::string Ini(const std::string& name, const std::string& text) {
    WriteBytes(lib / name, text);
    return (lib / name).string();
  }

  // Items are locals of the test bodies, so their destructors, which may still write to the file,
  // run while the app context and the prompt exist.
  test::TestAppContext app;
  RecordingPrompt prompt;
  fs::path root, lib, pics;
};

TEST_F(LibraryItemTest, FactoryMakesAnItemOnlyForTheTwoKnownTypes) {
  struct Case {
    const char* text;
    int type;
    bool background, surround;
  } cases[] = {
      {"[Main]\r\nVersion=9.00\r\n", -1, false, false},
      {"[Main]\r\nType=0\r\n", 0, false, false},
      {"[Main]\r\nType=3\r\n", 3, false, false},
      {"[Main]\r\nType=x\r\n", -1, false, false},
      {"[Main]\r\nType=1\r\n", 1, true, false},
      {"[main]\r\ntype=2\r\n", 2, false, true},
  };
  for (const Case& c : cases) {
    const std::string path = Ini("Item.ini", c.text);
    // A missing or non-numeric Type reads as -1. Section and key names match in either case, as
    // the [main] and type=2 entry shows.
    const int type = ReadLibraryItemType(path);
    EXPECT_EQ(type, c.type) << c.text;
    // 0 and 3 are read as they stand, but the factory makes neither kind of item for them.
    std::unique_ptr<LibraryItem> item = CreateLibraryItem(path, type);
    EXPECT_EQ(dynamic_cast<BackgroundLibItem*>(item.get()) != nullptr, c.background) << c.text;
    EXPECT_EQ(dynamic_cast<SurroundLibItem*>(item.get()) != nullptr, c.surround) << c.text;
  }
}

TEST_F(LibraryItemTest, NumbersAreClampedOnReading) {
  // The section name has to be spelt exactly as the item class reads it, or the keys would not be
  // found and the defaults would hide the clamping.
  BackgroundLibItem bg(Ini("Bg.ini", "[Main]\r\nType=1\r\n[Item Backgroud]\r\nRepeatHorz=7\r\nRepeatVert=-1\r\n"));
  // Repeat values run from 0 to 2, so 7 becomes 2 and -1 becomes 0.
  EXPECT_EQ(bg.GetRepeatHorz(), 2);
  EXPECT_EQ(bg.GetRepeatVert(), 0);
  struct Case {
    const char* text;
    int corner;
  } cases[] = {{"CornerSize=0\r\n", 1}, {"CornerSize=99\r\n", 60}, {"", 20}, {"CornerSize=-5\r\n", 1}};
  // Corner sizes run from 1 to 60: 0 and -5 give 1, and 99 gives 60. The default of 20 applies
  // only when the key is absent.
  for (const Case& c : cases) {
    SurroundLibItem s(Ini("S.ini", std::string("[Main]\r\nType=2\r\n[Surround]\r\n") + c.text));
    EXPECT_EQ(s.GetCornerSize(), c.corner) << c.text;
  }
  // Defaults of a missing file; the title falls back to the file title.
  BackgroundLibItem fresh((lib / "Blue.ini").string());
  EXPECT_EQ(fresh.GetRepeatHorz(), 0);
  EXPECT_EQ(fresh.GetRepeatVert(), 1);
  EXPECT_EQ(fresh.GetTitle(), "Blue");
}

TEST_F(LibraryItemTest, SetBackgroundCopiesPicturesAndRoundTrips) {
  // The old Version and the unknown Extra key show that writing an item raises the version to 9.00
  // but leaves keys it does not know in place.
  const std::string ini = Ini("Blue.ini", "[Main]\r\nVersion=1.00\r\nType=1\r\nExtra=kept\r\n");
  const std::string view = Pic("v.gif", "VIEW");
  const std::string middle = Pic("b.gif", "MIDDLE");
  fs::create_directories(pics / "other");
  WriteBytes(pics / "other" / "b.gif", "OTHER");
  {
    // The inner block destroys the item before the file is read, so the checks below see
    // everything it had to write.
    BackgroundLibItem item(ini);
    ASSERT_TRUE(item.SetBackground(view, middle, (pics / "other" / "b.gif").string(), "", 1, 2));
    // The getter answers with the full path of the copy, while the file holds the same picture
    // relative to the library folder.
    EXPECT_EQ(item.GetBackgroundImage(), (lib / "Blue" / "b.gif").string());
  }
  EXPECT_EQ(GetIniString(ini, "Main", "Version"), "9.00");
  EXPECT_EQ(GetIniString(ini, "Main", "Extra"), "kept");
  // No title was given, so the file's own title is written.
  EXPECT_EQ(GetIniString(ini, "Item Backgroud", "Title"), "Blue");
  EXPECT_EQ(GetIniString(ini, "Item Backgroud", "ViewImage"), "\\Blue\\v.gif");
  EXPECT_EQ(GetIniString(ini, "Item Backgroud", "BackgroundImage"), "\\Blue\\b.gif");
  // Two pictures of one name from different folders stay two pictures.
  EXPECT_EQ(GetIniString(ini, "Item Backgroud", "LeftImage"), "\\Blue\\b[1].gif");
  EXPECT_EQ(GetIniString(ini, "Item Backgroud", "RightImage"), "");
  EXPECT_EQ(ReadBytes(lib / "Blue" / "b.gif"), "MIDDLE");
  EXPECT_EQ(ReadBytes(lib / "Blue" / "b[1].gif"), "OTHER");

  // A new item can know these values only from the file, which tests the way back from relative to
  // full paths.
  BackgroundLibItem again(ini);
  EXPECT_EQ(again.GetViewImage(), (lib / "Blue" / "v.gif").string());
  EXPECT_EQ(again.GetLeftImage(), (lib / "Blue" / "b[1].gif").string());
  EXPECT_EQ(again.GetRightImage(), "");
  EXPECT_EQ(again.GetRepeatHorz(), 1);
  EXPECT_EQ(again.GetRepeatVert(), 2);
  // Keys of the other kind answer empty.
  EXPECT_EQ(again.GetCornerSize(), 0);
  EXPECT_EQ(again.GetTopImage(), "");
  // A background item refuses the surround setter instead of mixing both kinds of key in one file.
  EXPECT_FALSE(again.SetSurround("", "", "", "", "", "", "", "", "", 5));
}

TEST_F(LibraryItemTest, StoredImageValuesFollowTheRelativePathRule) {
  struct Case {
    const char* stored;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"\\Blue\\y.gif", (lib / "Blue" / "y.gif").string()},
      {"/somewhere/else/y.gif", "/somewhere/else/y.gif"},
      // Written on another computer: kept as its text, which names no file here.
      {"C:\\x\\y.gif", "C:\\x\\y.gif"},
      {"\\\\server\\share\\y.gif", ""},
      // Climbing out of the library is refused.
      {"\\..\\..\\secret.gif", ""},
      {"\\Blue\\..\\..\\y.gif", ""},
  };
  // One leading backslash means relative to the folder of the item's file, so \Blue\y.gif becomes
  // Blue/y.gif under lib. \Blue\..\..\y.gif goes down one folder and up two, ends above the
  // library and reads as empty, as does a path that starts with two backslashes.
  for (const Case& c : cases) {
    const std::string ini =
        Ini("Blue.ini", std::string("[Main]\r\nType=1\r\n[Item Backgroud]\r\nViewImage=") + c.stored + "\r\n");
    BackgroundLibItem item(ini);
    EXPECT_EQ(item.GetViewImage(), c.expected) << c.stored;
  }
}

TEST_F(LibraryItemTest, ReplacingBackgroundPicturesDeletesOnlyUnusedCopiesInsideTheItem) {
  const std::string ini = Ini("Blue.ini", "[Main]\r\nType=1\r\n");
  BackgroundLibItem item(ini);
  // The preview is the middle picture, as a plain background item has it.
  const std::string middle = Pic("m.gif", "M");
  // View and middle come from one source, so one copy, m.gif, serves two fields. Deleting the old
  // picture of one field has to take the other into account.
  ASSERT_TRUE(item.SetBackground(middle, middle, Pic("l.gif", "L"), Pic("r.gif", "R"), 0, 1));
  const fs::path companion = lib / "Blue";
  ASSERT_TRUE(fs::exists(companion / "r.gif"));

  // The left picture stays, the right one goes; the preview stays since the new middle is it.
  ASSERT_TRUE(item.ReplaceBackgroundImages(item.GetBackgroundImage(), item.GetBackgroundImage(),
                                           item.GetLeftImage(), Pic("r2.gif", "R2")));
  // The new set still names m.gif and l.gif, so they survive; no field names r.gif any more, so it
  // goes.
  EXPECT_TRUE(fs::exists(companion / "m.gif"));
  EXPECT_TRUE(fs::exists(companion / "l.gif"));
  EXPECT_FALSE(fs::exists(companion / "r.gif"));
  EXPECT_TRUE(fs::exists(companion / "r2.gif"));
  // The first item is still alive here, so the replacement must have reached the file within the
  // call and not in the destructor.
  EXPECT_EQ(BackgroundLibItem(ini).GetRightImage(), (companion / "r2.gif").string());

  // A value edited to name a file elsewhere never makes the library delete it.
  const std::string outside = Pic("precious.gif", "P");
  // Changes the file directly, as an editor would, and not through the item.
  WriteIniString(ini, "Item Backgroud", "LeftImage", outside);
  BackgroundLibItem edited(ini);
  // Makes sure the item really names the outside file; otherwise its survival below would prove
  // nothing.
  ASSERT_EQ(edited.GetLeftImage(), outside);
  // Clearing all four fields leaves the old pictures unused. The copy in the companion folder is
  // deleted, the file outside it is not.
  ASSERT_TRUE(edited.ReplaceBackgroundImages("", "", "", ""));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(companion / "m.gif"));
}

TEST_F(LibraryItemTest, ReplacingSurroundEdgesKeepsASharedCornerFile) {
  const std::string ini = Ini("Ring.ini", "[Main]\r\nType=2\r\n");
  SurroundLibItem item(ini);
  const std::string corner = Pic("c.gif", "C");
  ASSERT_TRUE(item.SetSurround(Pic("v.gif", "V"), corner, corner, corner, corner, Pic("l.gif", "L"),
                               Pic("t.gif", "T"), Pic("r.gif", "R"), Pic("b.gif", "B"), 8));
  // All four corners were given the same source and share this one copy.
  const std::string c = item.GetLeftTopImage();
  ASSERT_EQ(c, (lib / "Ring" / "c.gif").string());
  ASSERT_TRUE(item.ReplaceSurroundImages(item.GetViewImage(), c, c, c, c, Pic("l2.gif", "L2"), Pic("t2.gif", "T2"),
                                         Pic("r2.gif", "R2"), Pic("b2.gif", "B2")));
  EXPECT_TRUE(fs::exists(lib / "Ring" / "c.gif"));
  EXPECT_TRUE(fs::exists(lib / "Ring" / "v.gif"));
  // The old edge pictures are named by no field after the replacement, so their copies are
  // removed.
  for (const char* gone : {"l.gif", "t.gif", "r.gif", "b.gif"}) EXPECT_FALSE(fs::exists(lib / "Ring" / gone)) << gone;
  SurroundLibItem again(ini);
  EXPECT_EQ(again.GetTopImage(), (lib / "Ring" / "t2.gif").string());
  EXPECT_EQ(again.GetCornerSize(), 8);
  // A surround item answers the background getters with an empty path and 0, the mirror of what a
  // background item does for surround keys.
  EXPECT_EQ(again.GetBackgroundImage(), "");
  EXPECT_EQ(again.GetRepeatHorz(), 0);

  // Replacing one corner of four that share a file keeps it until no field names it.
  ASSERT_TRUE(again.ReplaceSurroundImages(again.GetViewImage(), Pic("n.gif", "N"), c, c, c, again.GetLeftImage(),
                                          again.GetTopImage(), again.GetRightImage(), again.GetBottomImage()));
  // Three corners still name c.gif, so giving the fourth a new picture must not delete it.
  EXPECT_TRUE(fs::exists(lib / "Ring" / "c.gif"));
}

TEST_F(LibraryItemTest, NumberSettersReachTheFileOnDestructionOrSave) {
  const std::string ini = Ini("Blue.ini", "[Main]\r\nType=1\r\n");
  { BackgroundLibItem(ini).SetRepeatHorz(2); }
  // The temporary item above is destroyed at the end of its statement, and its destructor writes
  // the number without a call to Save.
  EXPECT_EQ(GetIniInt(ini, "Item Backgroud", "RepeatHorz", -1), 2);

  const std::string sini = Ini("Ring.ini", "[Main]\r\nType=2\r\n");
  SurroundLibItem s(sini);
  s.SetCornerSize(33);
  ASSERT_TRUE(s.Save());
  // The item is still alive, so it was Save that wrote the value. It also adds the Version key,
  // which this file did not have.
  EXPECT_EQ(GetIniInt(sini, "Surround", "CornerSize", -1), 33);
  EXPECT_EQ(GetIniString(sini, "Main", "Version"), "9.00");

  // Save of an item whose file has gone reports it and writes nothing.
  BackgroundLibItem lost((lib / "Gone.ini").string());
  EXPECT_FALSE(lost.Save());
  // The failure is reported exactly once.
  EXPECT_EQ(prompt.count(), 1u);
  EXPECT_FALSE(fs::exists(lib / "Gone.ini"));
}

TEST_F(LibraryItemTest, RemoveAsksDeletesAndForgetsThePath) {
  const std::string ini = Ini("Blue.ini", "[Main]\r\nType=1\r\n");
  BackgroundLibItem item(ini);
  ASSERT_TRUE(item.SetBackground(Pic("v.gif", "V"), "", "", "", 0, 1));
  // Leaves a number unsaved, so that Remove is tried on an item that still has something to write.
  item.SetRepeatHorz(1);

  // With No the call returns false and leaves the file and the item as they were, so the same item
  // can be asked again below.
  prompt.script({IDNO});
  EXPECT_FALSE(item.Remove(true));
  EXPECT_EQ(prompt.lastText(), "Delete this file?");
  EXPECT_TRUE(fs::exists(ini));

  prompt.script({IDYES});
  EXPECT_TRUE(item.Remove(true));
  EXPECT_FALSE(fs::exists(ini));
  // The picture folder goes together with the ini file.
  EXPECT_FALSE(fs::exists(lib / "Blue"));
  // The item forgets its path once the file is deleted.
  EXPECT_EQ(item.GetFilePath(), "");

  // Without its file there is nothing to delete, and nothing is asked.
  BackgroundLibItem gone(ini);
  // Drops the two questions asked above, so the count below covers only the second item.
  prompt.clear();
  // Returns true because the wanted state, no file, already holds.
  EXPECT_TRUE(gone.Remove(false));
  EXPECT_EQ(prompt.count(), 0u);
}

TEST_F(LibraryItemTest, RemovingAnItemNamedOnlyWithDotsLeavesItsFolderAlone) {
  WriteBytes(lib / "neighbour.gif", "N");
  // Without its extension this name is "..", so a companion folder formed from it would be lib/..,
  // the parent of the library.
  const std::string ini = Ini("...ini", "[Main]\r\nType=1\r\n");
  BackgroundLibItem item(ini);
  item.Remove(false);
  // Deleting that folder would take the whole root with it, so both a neighbour in the library and
  // the pictures beside it are checked.
  EXPECT_TRUE(fs::exists(lib / "neighbour.gif"));
  EXPECT_TRUE(fs::exists(root / "pics"));
}

// A tinted copy is made from each picture of the item: its background stays the background (the
// library's view card, white margins and all, never takes its place), its view stays a picture of
// its own, and the copy takes the next free counter on the file and its pictures.
TEST_F(LibraryItemTest, ATintedCopyTintsEveryPictureAndKeepsItsOwnView) {
  // Tinting has to decode the pictures, so these are real images, unlike those from Pic.
  // EXPECT_TRUE is used because the ASSERT macros return without a value and cannot stand in a
  // lambda that returns a string.
  auto picture = [&](const std::string& name, int w, int h, Rgba colour) {
    Image image;
    image.Create(w, h, colour);
    EXPECT_TRUE(image.Save((pics / name).string(), name.ends_with(".gif") ? kImageGif : kImagePng));
    return (pics / name).string();
  };
  const Rgba blue{40, 80, 200, 255}, white{255, 255, 255, 255};
  // The sizes differ so that the result shows its source: 4 by 24 comes from the tile, 120 wide
  // from the card.
  const std::string tile = picture("Blue.gif", 4, 24, blue), card = picture("BlueView.png", 120, 30, white);
  const std::string end = picture("end.png", 10, 24, blue);
  const fs::path corner = root / "Corner", work = root / "work";
  // Red sits in the low byte of this colour value, as the pixel checks below confirm by expecting
  // more red than blue.
  const TintAmounts red{0x0000FF, 0, 100};
  struct Case {
    const char* what;
    fs::path folder;
    std::string item;
    bool rounded;
    std::string left;
    std::vector<std::string> files;  // the copy's file, then its background, left and view
  };
  const Case cases[] = {
      {"normal", lib, "Blue Gradient.ini", false, {}, {"Blue[1].ini", "Blue[1].gif", "", "Blue[1]view.png"}},
      {"rounded", corner, "Round.ini", true, end, {"Round[1].ini", "Blue[1].gif", "end[1].png", "Round[1]view.png"}},
  };
  // Both cases run the same steps; they differ in the rounded flag, the end pictures and the
  // folder that receives the copy.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(c.folder);
    BackgroundLibItem item((c.folder / c.item).string());
    // One picture serves as both left and right end; in the normal case it is empty and the item
    // has no ends.
    ASSERT_TRUE(item.SetBackground(card, tile, c.left, c.left, 1, 0));
    auto copy = AddTintedBackgroundCopy(item, c.folder.string(), c.rounded, red, work.string());
    ASSERT_TRUE(copy);
    // In the normal case the copy's name follows the background picture: Blue.gif gives
    // Blue[1].ini although the item is Blue Gradient.ini. In the rounded case it follows the item,
    // so Round.ini gives Round[1].ini while the background becomes Blue[1].gif.
    EXPECT_EQ(fs::path(copy->GetFilePath()).filename(), c.files[0]);
    EXPECT_EQ(fs::path(copy->GetBackgroundImage()).filename(), c.files[1]);
    EXPECT_EQ(fs::path(copy->GetLeftImage()).filename().string(), c.files[2]);
    EXPECT_EQ(fs::path(copy->GetViewImage()).filename(), c.files[3]);
    // The repeat settings are carried over from the source item.
    EXPECT_EQ(copy->GetRepeatHorz(), 1);
    EXPECT_EQ(copy->GetRepeatVert(), 0);
    Image background, view;
    ASSERT_TRUE(background.Load(copy->GetBackgroundImage()));
    ASSERT_TRUE(view.Load(copy->GetViewImage()));
    // Had the card been taken for the background, the width here would be 120.
    EXPECT_EQ(background.width(), 4);
    EXPECT_EQ(background.height(), 24);
    EXPECT_EQ(view.width(), 120);
    // Tinted towards red; the white card stays white.
    EXPECT_GT(background.pixel(1, 1).r, background.pixel(1, 1).b);
    EXPECT_EQ(view.pixel(0, 0).r, 255);
    if (c.rounded) {
      Image left;
      ASSERT_TRUE(left.Load(copy->GetLeftImage()));
      EXPECT_GT(left.pixel(1, 1).r, left.pixel(1, 1).b);
    }
    // The working copies are gone.
    EXPECT_TRUE(!fs::exists(work) || fs::is_empty(work));
  }

  // An item whose view is its background gets the tinted background as its view.
  BackgroundLibItem plain((lib / "b.ini").string());
  ASSERT_TRUE(plain.SetBackground(tile, tile, {}, {}, 1, 1));
  auto copy = AddTintedBackgroundCopy(plain, lib.string(), false, red, work.string());
  ASSERT_TRUE(copy);
  // Both getters name one file, so no separate view picture is used for such an item.
  EXPECT_EQ(copy->GetViewImage(), copy->GetBackgroundImage());

  // A picture that cannot be read adds nothing.
  BackgroundLibItem broken((lib / "broken.ini").string());
  // Setting the picture succeeds because it is only copied; the bad content first matters when the
  // tinting has to read it.
  ASSERT_TRUE(broken.SetBackground(card, Pic("bad.gif", "not a picture"), {}, {}, 1, 1));
  EXPECT_FALSE(AddTintedBackgroundCopy(broken, lib.string(), false, red, work.string()));
  // The failed call must not leave a half-made item file; bad[1].ini is the name that the naming
  // by background picture would have given it.
  EXPECT_FALSE(fs::exists(lib / "bad[1].ini"));
}

}  // namespace
}  // namespace ob
