/*
 * Checks how an item's look is captured into a style, saved as an ini file with its pictures, and
 * loaded again. Settings go through CaptureItem and SaveToFile to disk and come back through Load;
 * the tests compare the ini keys, the copied pictures and the loaded settings. Other tests skip
 * the capture and load hand-written ini text, to pin down versions, ranges and missing keys.
 * Saving also changes the style object itself: it records the file path and points the picture
 * settings at the copies, which later saves depend on.
 */
#include "library/ItemStyle.h"
#include "model/RecordFields.h"
#include "platform/IniFile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace ob {
namespace {

using test::FreshDir;
using test::ReadBytes;
using test::WriteBytes;

// Gives each test its own tree, with the program folder, the styles folder and the source pictures
// in separate branches. A style saved under styles therefore lies outside the program folder and
// stores full picture paths; only a test that saves under installFolder sees relative ones.
class ItemStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, so tests of this fixture do not meet
    // each other's files.
    root = FreshDir(std::string("style-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // SetUp only names this folder and does not create it, unlike the two folders below.
    app.installFolder = (root / "install").string();
    styles = root / "data" / "Item Styles";
    pics = root / "pics";
    fs::create_directories(styles);
    fs::create_directories(pics);
  }
  // The bytes are short markers, not image data. Saving a style copies pictures without needing to
  // decode them, and the marker shows which source a copy came from.
  std::string Pic(const std::string& name, const std::string& bytes) {
    WriteBytes(pics / name, bytes);
    return (pics / name).string();
  }
  // Loops call this with one name again and again, so they rely on the new text replacing the old.
  std::string File(const std::string& name, const std::string& text) {
    WriteBytes(styles / name, text);
    return (styles / name).string();
  }

  // An item whose every value the file carries differs from the record's defaults, and between the
  // two mouse states.
  ItemSettings Distinct() {
    // Paired values such as width 120 and height 24 differ on purpose: a writer or reader that
    // swapped two keys would fail the round trip.
    ItemSettings s;
    s.general.align_h.Set(2);
    s.general.align_v.Set(0);
    s.general.width.Set(120);
    s.general.height.Set(24);
    s.border.style.Set(4);
    s.border.width.Set(3);
    s.icon.width.Set(16);
    s.icon.height.Set(12);
    s.icon.border.Set(1);
    s.icon.out.SetPath(Pic("io.gif", "IO"));
    s.icon.over.SetPath(Pic("iv.gif", "IV"));
    s.background.left_image_max_with.Set(7);
    s.background.right_image_max_with.Set(8);
    s.background.image_max_height.Set(30);
    // State 0 is the normal look (the out fields) and state 1 the mouse-over look (the over
    // fields), as the font lines below pick them.
    for (int st = 0; st < 2; ++st) {
      const std::string n = std::to_string(st);
      s.background.color(st).SetValue(st ? "#102030" : "#405060");
      s.background.transparent(st).Set(st == 1);
      s.background.image(st).SetPath(Pic("bg" + n + ".gif", "BG" + n));
      s.background.image_left(st).SetPath(Pic("l" + n + ".gif", "L" + n));
      s.background.image_right(st).SetPath(Pic("r" + n + ".gif", "R" + n));
      s.background.tile(st).Set(st ? 1 : 2);
      s.border.synchronize(st).Set(st == 0 ? false : true);
      // The normal state gets two colours in one value. The round trip test expects them spread
      // over the side keys: #010203 under BorderColorTop and #040506 under BorderColorRight.
      s.border.color(st).SetValue(st ? "#AABBCC" : "#010203 #040506");
      (st ? s.font.over_face : s.font.out_face).SetValue(st ? "Arial, sans-serif" : "Verdana");
      (st ? s.font.over_size : s.font.out_size).Set(st ? "12" : "large", st ? 1 : 0);
      (st ? s.font.over_color : s.font.out_color).SetValue(st ? "#FF0000" : "#00FF00");
      // Each of the five flags is on in exactly one state, so mixing up the states cannot go
      // unnoticed.
      s.font.bold[st].Set(st == 0);
      s.font.italic[st].Set(st == 1);
      s.font.underline[st].Set(st == 0);
      s.font.overline[st].Set(st == 1);
      s.font.line_through[st].Set(st == 0);
    }
    return s;
  }

  // Members are built in this order and destroyed in reverse, so the prompt lives inside the
  // lifetime of the app context. Both already exist when SetUp runs, which is why it can set
  // installFolder.
  test::TestAppContext app;
  RecordingPrompt prompt;
  fs::path root, styles, pics;
};

TEST_F(ItemStyleTest, SaveAndLoadRoundTripEveryKey) {
  ItemStyle style;
  style.name = "Blue Bar";
  style.description = "Bold blue bar";
  style.padding = 9;
  style.CaptureItem(Distinct());
  // Distinct has align_h 2 and align_v 0, which give the right and top flags; the other two flags
  // come with each alignment.
  EXPECT_EQ(style.textFormat, kStyleTextSingleLine | kStyleTextNoPrefix | kStyleTextRight | kStyleTextTop);
  const std::string path = (styles / "Blue Bar.ini").string();
  ASSERT_TRUE(style.SaveToFile(path));
  EXPECT_EQ(style.filePath, path);

  // Normal look under "Mouse Over", mouse-over look under "Mouse Out".
  EXPECT_EQ(GetIniString(path, "Main", "Version"), "9.00");
  EXPECT_EQ(GetIniString(path, "Mouse Over", "FontColor"), "#00FF00");
  EXPECT_EQ(GetIniString(path, "Mouse Out", "FontColor"), "#FF0000");
  EXPECT_EQ(GetIniString(path, "Mouse Over", "BorderColorTop"), "#010203");
  EXPECT_EQ(GetIniString(path, "Mouse Over", "BorderColorRight"), "#040506");
  // These limits belong to the whole item, yet they are written into both state sections.
  for (const char* sec : {"Mouse Over", "Mouse Out"}) {
    EXPECT_EQ(GetIniString(path, sec, "BgLeftMaxWidth"), "7") << sec;
    EXPECT_EQ(GetIniString(path, sec, "BgMaxHeight"), "30") << sec;
    // The exact count catches a key that the writer gains or loses without this test being
    // adapted.
    EXPECT_EQ(GetIniKeys(path, sec).size(), 25u) << sec;
  }
  // The pictures now live beside the file, stored by full path outside the program folder.
  const std::string companion = (styles / "Blue Bar").string();
  EXPECT_EQ(GetIniString(path, "Mouse Out", "Icon"), companion + "/iv.gif");
  // Saving replaced the source path in the style's own settings with that of the copy.
  EXPECT_EQ(style.settings->background.out_image.GetPath(), companion + "/bg0.gif");
  EXPECT_EQ(ReadBytes(styles / "Blue Bar" / "l1.gif"), "L1");

  // A second object is used so that equal values can only have come from the file.
  ItemStyle loaded;
  ASSERT_TRUE(loaded.Load(path));
  EXPECT_EQ(loaded.name, "Blue Bar");
  EXPECT_EQ(loaded.description, "Bold blue bar");
  EXPECT_EQ(loaded.padding, 9);
  EXPECT_EQ(loaded.textFormat, style.textFormat);
  const ItemSettings& a = *style.settings;
  const ItemSettings& b = *loaded.settings;
  // Walks a field table, so a field added to the table is compared here without further work, and
  // a mismatch prints the field's name. The picture paths match because a is taken after the save,
  // when it already names the copies.
  const auto same = [](const auto& table, const auto& x, const auto& y) {
    for (int i = 0; i < table.Count(); ++i) EXPECT_TRUE(table.Equal(x, y, i)) << table.Name(i);
  };
  same(ItemBackgroundFields(), a, b);
  same(ItemBorderFields(), a, b);
  same(FontFields(), a.font, b.font);
  same(ImageFields(), a.icon, b.icon);
  EXPECT_EQ(b.general.align_h.Get(), 2);
  EXPECT_EQ(b.general.align_v.Get(), 0);
  EXPECT_EQ(b.general.width.Get(), 120);
  EXPECT_EQ(b.general.height.Get(), 24);
  // What the file does not carry keeps the record's defaults.
  EXPECT_EQ(b.a.target.Value(), "_self");
}

// One body is loaded under different versions. Here 7.00 and 7.5 switch on the icon, size, padding
// and picture keys, and 9.00 adds BgMaxHeight. A missing, empty or malformed version, and also
// 4.00 and 10.00, gets neither group.
TEST_F(ItemStyleTest, OlderVersionsIgnoreTheKeysTheyDidNotHave) {
  // The text starts with keys of [Main] and no header, because the loop puts the header and the
  // Version line in front of it.
  const std::string body =
      "Name=Old\r\nTextHorzAlign=0\r\nIconWidth=10\r\nItemWidth=50\r\nPadding=9\r\n"
      "[Mouse Over]\r\nFontBold=1\r\nBackgroundImage=/pics/x.gif\r\nBackgroundRepeat=0\r\nBgMaxHeight=40\r\n";
  struct Case {
    const char* version;  // null: no Version key
    bool v7, v9;
  } cases[] = {{nullptr, false, false}, {"", false, false},    {"7.00a", false, false}, {"10.00", false, false},
               {"4.00", false, false},  {"7.00", true, false}, {"7.5", true, false},    {"9.00", true, true}};
  const ItemSettings defaults;
  for (const Case& c : cases) {
    const std::string v = c.version ? std::string("Version=") + c.version + "\r\n" : "";
    ItemStyle style;
    ASSERT_TRUE(style.Load(File("Old.ini", "[Main]\r\n" + v + body))) << v;
    const ItemSettings& s = *style.settings;
    const std::string label = c.version ? c.version : "(none)";
    // Alignment and bold are read whatever the version is, so they have no condition.
    EXPECT_EQ(s.general.align_h.Get(), 0) << label;
    EXPECT_TRUE(s.font.bold[0].Get()) << label;
    EXPECT_EQ(s.icon.width.Get(), c.v7 ? 10 : defaults.icon.width.Get()) << label;
    EXPECT_EQ(s.general.width.Get(), c.v7 ? 50 : defaults.general.width.Get()) << label;
    EXPECT_EQ(style.padding, c.v7 ? 9 : 5) << label;
    EXPECT_EQ(s.background.out_image.GetPath(), c.v7 ? "/pics/x.gif" : "") << label;
    // The stored 0 counts from version 7 on; in an older file the key is ignored and the value is
    // 3.
    EXPECT_EQ(s.background.out_tile.Get(), c.v7 ? 0 : 3) << label;
    EXPECT_EQ(s.background.image_max_height.Get(), c.v9 ? 40 : 0) << label;
  }
  // Version 7 without size keys: no fixed size, padding 5.
  ItemStyle seven;
  ASSERT_TRUE(seven.Load(File("Seven.ini", "[Main]\r\nName=S\r\nVersion=7.00\r\n")));
  EXPECT_EQ(seven.settings->general.width.Get(), -1);
  EXPECT_EQ(seven.settings->general.height.Get(), -1);
  EXPECT_EQ(seven.padding, 5);
}

TEST_F(ItemStyleTest, ValuesAreClampedAndBorderColoursFallBackToTheSideKeys) {
  ItemStyle style;
  ASSERT_TRUE(style.Load(File("C.ini",
                              "[Main]\r\nName=C\r\nVersion=9.00\r\nTextHorzAlign=5\r\nBorderStyle=-2\r\nBorderWidth=500\r\n"
                              "[Mouse Over]\r\nBorderColorTop=#111111\r\nBorderColorRight=#222222\r\n"
                              "BorderColorBottom=#333333\r\nBorderColorLeft=#444444\r\nBgMaxHeight=5000\r\n"
                              "BackgroundRepeat=9\r\nFontSizeUnit=12\r\n"
                              "[Mouse Out]\r\nBgMaxHeight=60\r\n")));
  const ItemSettings& s = *style.settings;
  // Out-of-range numbers move to the nearest limit instead of being dropped: alignment 5 becomes
  // 2, border style -2 becomes 0, width 500 becomes 100, repeat 9 becomes 3 and size unit 12
  // becomes 8.
  EXPECT_EQ(s.general.align_h.Get(), 2);
  EXPECT_EQ(s.border.style.Get(), 0);
  EXPECT_EQ(s.border.width.Get(), 100);
  EXPECT_EQ(s.background.out_tile.Get(), 3);
  EXPECT_EQ(s.font.out_size.GetUnit(), 8);
  // The side keys are joined in the CSS order top, right, bottom, left. They stand under [Mouse
  // Over] but fill the out colour, since that section holds the normal look.
  EXPECT_EQ(s.border.out_color.Value(), "#111111 #222222 #333333 #444444");
  // [Mouse Out] has no border keys at all, and each missing side reads as black.
  EXPECT_EQ(s.border.over_color.Value(), "#000000 #000000 #000000 #000000");
  // The item-wide value of [Mouse Out] is the one kept.
  EXPECT_EQ(s.background.image_max_height.Get(), 60);
}

TEST_F(ItemStyleTest, AFileWithoutANameDoesNotLoad) {
  ItemStyle style;
  style.name = "kept";
  // The cases are no Name key, an empty Name and an empty file.
  for (const char* text : {"[Main]\r\nVersion=9.00\r\n", "[Main]\r\nName=\r\n", ""}) {
    EXPECT_FALSE(style.Load(File("N.ini", text))) << text;
  }
  EXPECT_FALSE(style.Load((styles / "missing.ini").string()));
  // The same object went through all four failed loads, so a load that fails must leave the name
  // alone and create no settings.
  EXPECT_EQ(style.name, "kept");
  EXPECT_EQ(style.settings, nullptr);
}

TEST_F(ItemStyleTest, PictureNameClashesGetACountedCopy) {
  const std::string path = (styles / "S.ini").string();
  ItemStyle style;
  style.name = "S";
  ItemSettings s;
  s.background.out_image.SetPath(Pic("b.gif", "FIRST"));
  s.icon.out.SetPath(Pic("i.gif", "ICON1"));
  style.CaptureItem(s);
  ASSERT_TRUE(style.SaveToFile(path));

  // The new sources have the old file names but other contents, so a name match alone must not
  // count as the same picture.
  fs::create_directories(pics / "two");
  WriteBytes(pics / "two" / "b.gif", "SECOND");
  WriteBytes(pics / "two" / "i.gif", "ICON2");
  s.background.out_image.SetPath((pics / "two" / "b.gif").string());
  s.icon.out.SetPath((pics / "two" / "i.gif").string());
  // Capturing again is needed because the first save left the style pointing at its own copies;
  // now it names the new sources.
  style.CaptureItem(s);
  ASSERT_TRUE(style.SaveToFile(path));
  // b.gif is already taken in the companion folder, so the counter goes in before the extension
  // and gives b[1].gif.
  EXPECT_EQ(GetIniString(path, "Mouse Over", "BackgroundImage"), (styles / "S" / "b[1].gif").string());
  EXPECT_EQ(GetIniString(path, "Mouse Over", "Icon"), (styles / "S" / "i[1].gif").string());
  // The earlier copy stays on disk although the style no longer names it.
  EXPECT_EQ(ReadBytes(styles / "S" / "b.gif"), "FIRST");
  EXPECT_EQ(ReadBytes(styles / "S" / "i[1].gif"), "ICON2");

  // Saving the same picture again copies nothing new.
  ASSERT_TRUE(style.SaveToFile(path));
  // After the second save the settings name b[1].gif inside the companion folder, so there is
  // nothing to copy. A copy made regardless would have taken the next free name, b[2].gif.
  EXPECT_FALSE(fs::exists(styles / "S" / "b[2].gif"));
}

TEST_F(ItemStyleTest, StylesInsideTheProgramFolderStoreRelativePictures) {
  const fs::path installStyles = fs::path(app.installFolder) / "Item Styles";
  const std::string path = (installStyles / "Shipped.ini").string();
  ItemStyle style;
  style.name = "Shipped";
  ItemSettings s;
  s.background.over_image.SetPath(Pic("b.gif", "B"));
  style.CaptureItem(s);
  ASSERT_TRUE(style.SaveToFile(path));
  // The path is stored relative to the program folder, with a leading backslash and backslashes
  // throughout, even where the file system uses slashes. The over picture lands under [Mouse Out].
  EXPECT_EQ(GetIniString(path, "Mouse Out", "BackgroundImage"), "\\Item Styles\\Shipped\\b.gif");
  ItemStyle loaded;
  ASSERT_TRUE(loaded.Load(path));
  // Loading turns the stored value back into a full path with the system's own separators.
  EXPECT_EQ(loaded.settings->background.over_image.GetPath(), (installStyles / "Shipped" / "b.gif").string());
}

TEST_F(ItemStyleTest, SaveReportsAFolderThatCannotBeMade) {
  // A plain file takes the place of the folder, so neither the folder nor the style file in it can
  // be created.
  WriteBytes(root / "blocker", "x");
  ItemStyle style;
  style.name = "X";
  EXPECT_FALSE(style.SaveToFile((root / "blocker" / "X.ini").string()));
  EXPECT_EQ(prompt.count(), 1u);
  // The path is recorded only by a save that worked.
  EXPECT_EQ(style.filePath, "");
}

TEST_F(ItemStyleTest, TextFormatFollowsTheAlignment) {
  struct Case {
    int h, v;
    unsigned flags;
  } cases[] = {{0, 0, kStyleTextLeft | kStyleTextTop},
               {1, 1, kStyleTextCenter | kStyleTextVCenter},
               {2, 2, kStyleTextRight | kStyleTextBottom}};
  for (const Case& c : cases) {
    ItemSettings s;
    s.general.align_h.Set(c.h);
    s.general.align_v.Set(c.v);
    ItemStyle style;
    style.CaptureItem(s);
    EXPECT_EQ(style.textFormat, c.flags | kStyleTextSingleLine | kStyleTextNoPrefix) << c.h << c.v;
  }
  // An empty text passes this check, although Load gives a file with an empty Version none of the
  // version 7 keys. A trailing space is enough to fail it.
  EXPECT_TRUE(IsVersionText(""));
  EXPECT_FALSE(IsVersionText("9.00 "));
}

TEST_F(ItemStyleTest, ImageSizeTextNamesWidthAndHeight) {
  // Needs a real picture, unlike the tests that use Pic. Width comes first; an unreadable or
  // missing file gives an empty text, not an error.
  EXPECT_EQ(ImageSizeText(test::FixturePath("images/good/transparent_16x24.gif").string()), "16 * 24");
  EXPECT_EQ(ImageSizeText(test::FixturePath("images/bad/text.gif").string()), "");
  EXPECT_EQ(ImageSizeText((pics / "none.gif").string()), "");
}

}  // namespace
}  // namespace ob
