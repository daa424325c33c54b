/*
 * Checks the class that recolours a picture and saves the result as a working file. The usual
 * order is Load, Tint, a naming call, then Save, which returns the full path or an empty string on
 * failure. Several tests look at ownership: the object deletes its working file on the next Load
 * or on destruction, but leaves the source alone. Pictures are made on the spot or taken from
 * fixtures, and output goes to a folder set up for each test.
 */
#include "platform/TintImage.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace ob {
namespace {

namespace fs = std::filesystem;

std::string Good(const std::string& name) { return test::FixturePath("images/good/" + name).string(); }

// A small picture of middle lightness in the given file type.
std::string MakePicture(const fs::path& path, ImageFormat format) {
  Image image;
  EXPECT_TRUE(image.Allocate(8, 6));
  // Red runs from 60 to 165 and green from 90 to 140, so no value is clipped and every pixel has
  // room to become lighter or darker.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) image.setPixel(x, y, {std::uint8_t(60 + x * 15), std::uint8_t(90 + y * 10), 140, 255});
  EXPECT_TRUE(image.Save(path.string(), format));
  return path.string();
}

// Packs red into the lowest byte, so ColorRef(255, 128, 0) is 0x0080FF.
constexpr std::uint32_t ColorRef(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(TintImage, NothingLoadedMeansNoTintAndNoFile) {
  fs::path out = test::FreshDir("tint-none");
  TintImage tint;
  tint.outputFolder = out.string();
  EXPECT_FALSE(tint.Load((out / "missing.png").string()));
  EXPECT_FALSE(tint.Tint(ColorRef(255, 0, 0), 0, 50));
  EXPECT_EQ(tint.Save(), "");
  fs::path text = out / "text.gif";
  { std::ofstream(text) << "not a picture"; }
  EXPECT_FALSE(tint.Load(text.string()));
  // The name is kept even though the load failed, which the naming tests below rely on.
  EXPECT_EQ(tint.name(), text.string());
}

// A loaded picture alone is not enough: without a Tint call there is no result to write.
TEST(TintImage, SaveWithoutTintFails) {
  fs::path dir = test::FreshDir("tint-notint");
  TintImage tint;
  ASSERT_TRUE(tint.Load(MakePicture(dir / "a.png", kImagePng)));
  tint.outputFolder = (dir / "out").string();
  EXPECT_EQ(tint.Save(), "");
}

TEST(TintImage, PercentZeroAndBrightnessZeroGiveTheSourceBack) {
  fs::path dir = test::FreshDir("tint-identity");
  TintImage tint;
  std::string source = MakePicture(dir / "a.png", kImagePng);
  ASSERT_TRUE(tint.Load(source));
  tint.outputFolder = (dir / "out").string();
  // A tint that changes nothing still counts as a tint, so Save works afterwards. PNG is lossless,
  // which allows the exact comparison of pixels below.
  ASSERT_TRUE(tint.Tint(ColorRef(255, 0, 0), 0, 0));
  tint.MakeUniqueName();
  std::string saved = tint.Save();
  ASSERT_EQ(saved, (dir / "out" / "a[0].png").string());
  Image a, b;
  ASSERT_TRUE(a.Load(source));
  ASSERT_TRUE(b.Load(saved));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y));
}

TEST(TintImage, PercentHundredGivesTheColoursHue) {
  fs::path dir = test::FreshDir("tint-full");
  TintImage tint;
  ASSERT_TRUE(tint.Load(MakePicture(dir / "a.png", kImagePng)));
  ASSERT_TRUE(tint.Tint(ColorRef(255, 128, 0), 0, 100));  // orange: hue 30
  const Image& work = tint.workPicture();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      Rgba p = work.pixel(x, y);
      // The hue of (255, 128, 0) is 60 * 128 / 255, about 30.1 degrees. The tolerance of 2 allows
      // for rounding each channel to a whole byte.
      EXPECT_NEAR(RgbToHsl(p.r, p.g, p.b).h, 30.1, 2) << x << "," << y;
    }
  // Brightness goes first: at 255 every pixel is white before the tint, and white has no hue.
  ASSERT_TRUE(tint.Tint(ColorRef(255, 128, 0), 255, 100));
  EXPECT_EQ(tint.workPicture().pixel(3, 3), (Rgba{255, 255, 255, 255}));
}

TEST(TintImage, NumberedNamesReplaceTheCounter) {
  TintImage names;
  // No such file is needed here, because only the stored name matters and the result of Load is
  // ignored.
  names.Load("C:\\pics\\left[1].png");
  names.SetNumberedName(3);
  EXPECT_EQ(names.name(), "C:\\pics\\left[3].png");
  // SetNumberedName replaces a counter at the end of the name, while SetCounterName adds another
  // one after it.
  names.SetCounterName(4);
  EXPECT_EQ(names.name(), "C:\\pics\\left[3][4].png");
  names.Load("/x/logo[ab].gif");
  names.SetNumberedName(2);
  EXPECT_EQ(names.name(), "/x/logo[ab][2].gif");
  names.Load("/x/arrow[-3].gif");  // a counter is digits only, as the file functions read it
  names.SetNumberedName(1);
  EXPECT_EQ(names.name(), "/x/arrow[-3][1].gif");
  // The only dot belongs to the folder, so the counter goes at the very end and not before ".y".
  names.Load("/x.y/noext");
  names.SetCounterName(5);
  EXPECT_EQ(names.name(), "/x.y/noext[5]");

  fs::path dir = test::FreshDir("tint-numbered");
  TintImage tint;
  ASSERT_TRUE(tint.Load(MakePicture(dir / "left[1].png", kImagePng)));
  tint.outputFolder = (dir / "a" / "b").string();  // created with its parent
  tint.SetNumberedName(3);
  ASSERT_TRUE(tint.Tint(ColorRef(0, 0, 255), 10, 40));
  EXPECT_EQ(tint.Save(), (dir / "a" / "b" / "left[3].png").string());
}

TEST(TintImage, UniqueNameSkipsTakenNames) {
  fs::path dir = test::FreshDir("tint-unique");
  fs::create_directories(dir / "out");
  { std::ofstream(dir / "out" / "b[0].gif") << "taken"; }
  TintImage tint;
  ASSERT_TRUE(tint.Load(Good("transparent_16x24.gif")));
  tint.outputFolder = (dir / "out").string();
  tint.MakeUniqueName();
  EXPECT_EQ(fs::path(tint.name()).filename(), "transparent_16x24[0].gif");
  ASSERT_TRUE(tint.Load(MakePicture(dir / "b[7].gif", kImageGif)));
  // The old counter 7 gives way to 0, but b[0].gif is taken in the output folder, so a second
  // counter is added and b[0][1].gif is free.
  tint.MakeUniqueName();
  EXPECT_EQ(tint.name(), (dir / "out" / "b[0][1].gif").string());
}

TEST(TintImage, OutputFollowsTheSourceType) {
  fs::path dir = test::FreshDir("tint-types");
  for (auto [name, format] : {std::pair{"a.jpg", kImageJpeg}, {"b.gif", kImageGif}, {"c.bmp", kImageBmp}, {"d.png", kImagePng}}) {
    TintImage tint;
    ASSERT_TRUE(tint.Load(MakePicture(dir / name, format)));
    tint.outputFolder = (dir / "out").string();
    // Brightness may be negative, which darkens the picture.
    ASSERT_TRUE(tint.Tint(ColorRef(10, 200, 10), -20, 70));
    tint.MakeUniqueName();
    std::string saved = tint.Save();
    ASSERT_FALSE(saved.empty()) << name;
    Image back;
    ASSERT_TRUE(back.Load(saved));
    // The type comes from loading the saved file again, so a matching extension alone would not
    // pass.
    EXPECT_EQ(back.type(), format) << name;
  }
}

TEST(TintImage, TransparentGifStaysTransparent) {
  fs::path dir = test::FreshDir("tint-gif");
  TintImage tint;
  ASSERT_TRUE(tint.Load(Good("transparent_16x24.gif")));
  tint.outputFolder = dir.string();
  ASSERT_TRUE(tint.Tint(ColorRef(0xE6, 0xEF, 0xF9), 0, 100));
  tint.MakeUniqueName();
  std::string saved = tint.Save();
  Image back;
  ASSERT_TRUE(back.Load(saved));
  EXPECT_EQ(back.type(), kImageGif);
  EXPECT_EQ(back.transparentIndex(), 3);
  // In this fixture the pixels where (x + y) % 4 is 3 are transparent, such as (3, 0) and (0, 3).
  // A full tint must not make them opaque or move them to another palette index.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(back.pixel(x, y).a, (x + y) % 4 == 3 ? 0 : 255);
}

TEST(TintImage, WorkingFileGoesWithTheNextLoadAndTheObject) {
  fs::path dir = test::FreshDir("tint-cleanup");
  std::string source = MakePicture(dir / "a.png", kImagePng);
  auto tint = std::make_unique<TintImage>();
  tint->outputFolder = (dir / "out").string();
  ASSERT_TRUE(tint->Load(source));
  ASSERT_TRUE(tint->Tint(ColorRef(1, 2, 3), 0, 50));
  tint->MakeUniqueName();
  std::string first = tint->Save();
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(tint->Load(source));
  // Loading again, even from the same source, removes the earlier working file.
  EXPECT_FALSE(fs::exists(first));

  ASSERT_TRUE(tint->Tint(ColorRef(1, 2, 3), 0, 50));
  tint->MakeUniqueName();
  std::string second = tint->Save();
  // The destructor must remove the file even when it is marked read-only.
  fs::permissions(second, fs::perms::owner_read);  // read-only
  tint.reset();
  EXPECT_FALSE(fs::exists(second));
  // The source was not created by this object and must outlive it.
  EXPECT_TRUE(fs::exists(source));
}

TEST(TintImage, ReloadingItsOwnOutputKeepsThePicture) {
  fs::path dir = test::FreshDir("tint-own");
  TintImage tint;
  tint.outputFolder = (dir / "out").string();
  ASSERT_TRUE(tint.Load(MakePicture(dir / "a.png", kImagePng)));
  ASSERT_TRUE(tint.Tint(ColorRef(200, 0, 0), 0, 100));
  tint.MakeUniqueName();
  std::string first = tint.Save();
  // Here the file to load is also the working file that a new Load deletes, so its picture has to
  // be in memory before the file goes. The second tint and save prove that it was.
  ASSERT_TRUE(tint.Load(first));
  ASSERT_TRUE(tint.Tint(ColorRef(200, 0, 0), 0, 100));
  tint.MakeUniqueName();
  std::string second = tint.Save();
  EXPECT_FALSE(second.empty());
  Image back;
  EXPECT_TRUE(back.Load(second));
}

TEST(TintImage, TwoObjectsNeverShareAWorkingFile) {
  fs::path dir = test::FreshDir("tint-shared");
  fs::create_directories(dir / "x");
  fs::create_directories(dir / "y");
  TintImage left, right;
  for (TintImage* t : {&left, &right}) t->outputFolder = (dir / "out").string();
  ASSERT_TRUE(left.Load(MakePicture(dir / "x" / "a.png", kImagePng)));
  ASSERT_TRUE(right.Load(MakePicture(dir / "y" / "a.png", kImagePng)));
  for (TintImage* t : {&left, &right}) {
    ASSERT_TRUE(t->Tint(ColorRef(0, 0, 200), 0, 100));
    // Both sources are called a.png, so both objects now ask for a[2].png in the same folder.
    t->SetNumberedName(2);
  }
  // The left object saves first, so the right one finds the name taken and has to end up with a
  // different path.
  std::string a = left.Save(), b = right.Save();
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  { TintImage gone = left; }  // a copy owns nothing
  // Destroying the copy must not delete the file that left still owns.
  EXPECT_TRUE(fs::exists(a));
}

TEST(TintImage, OutputFolderThatCannotBeMadeGivesEmptyPath) {
  fs::path dir = test::FreshDir("tint-badfolder");
  { std::ofstream(dir / "file") << "x"; }
  TintImage tint;
  ASSERT_TRUE(tint.Load(MakePicture(dir / "a.png", kImagePng)));
  ASSERT_TRUE(tint.Tint(ColorRef(0, 0, 200), 0, 100));
  // "file" is a regular file, so no folder can be created below it.
  tint.outputFolder = (dir / "file" / "sub").string();
  EXPECT_EQ(tint.Save(), "");
  tint.outputFolder.clear();
  EXPECT_EQ(tint.Save(), "");
  // A folder that is not a full path of this system is never made below the current folder.
  for (const char* folder : {"tint-relative-out", "C:\\Menus\\tmp"}) {
    tint.outputFolder = folder;
    EXPECT_EQ(tint.Save(), "") << folder;
    EXPECT_FALSE(fs::exists(folder)) << folder;
  }
}

}  // namespace
}  // namespace ob
