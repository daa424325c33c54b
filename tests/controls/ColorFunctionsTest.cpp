#include "controls/ColorFunctions.h"
#include "controls/DesktopServices.h"
#include "controls/HelpTopics.h"

#include "platform/Prompt.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/RecordingDesktop.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ob {
namespace {

namespace fs = std::filesystem;

TEST(ColorFunctionsTest, LightenBrightenDarkenClampAndTruncate) {
  EXPECT_EQ(LightenColor(MakeColorRef(255, 255, 255)), MakeColorRef(255, 255, 255));
  EXPECT_EQ(LightenColor(MakeColorRef(100, 0, 0)), MakeColorRef(108, 0, 0));
  // Lightening fits a gain of 8 percent per channel: 25 gives 27, and 240 would give 259 but is
  // held at 255.
  EXPECT_EQ(LightenColor(MakeColorRef(0, 25, 240)), MakeColorRef(0, 27, 255));
  EXPECT_EQ(BrightenColor(MakeColorRef(250, 10, 3)), MakeColorRef(255, 12, 3));
  EXPECT_EQ(DarkenColor(MakeColorRef(255, 5, 1)), MakeColorRef(204, 4, 0));
}

TEST(ColorFunctionsTest, HtmlTexts) {
  // A ColorRef keeps red in its low byte, so 255 is pure red and not blue.
  EXPECT_EQ(ColorToHtml(255), "#ff0000");
  EXPECT_EQ(ColorToHtml(MakeColorRef(0x0A, 0xBC, 0xDE)), "#0abcde");
  struct Case {
    const char* text;
    ColorRef color;
  } cases[] = {
      {"#FF0000", 255},
      {"ff0000", 255},
      {"#f00", MakeColorRef(0xF0, 0, 0)},
      {"#0000ff", MakeColorRef(0, 0, 255)},
      {"#zz00ff", MakeColorRef(0, 0, 255)},  // a pair that is no number reads as 0
      {"#12345678", MakeColorRef(0x12, 0x34, 0x56)},
      {"", 0},
      {"#", 0},
  };
  // Digits are read in pairs from the left and missing ones count as 0, so "#f00" is F0, 0, 0 and
  // not the CSS shorthand for ff0000. Digits after the sixth are ignored.
  for (const auto& c : cases) EXPECT_EQ(HtmlToColor(c.text), c.color) << c.text;
}

TEST(ColorFunctionsTest, HueSaturationValue) {
  struct Case {
    HsvTriple hsv;
    RgbTriple rgb;
  } cases[] = {
      {{0, 255, 255}, {255, 0, 0}},     {{120, 255, 255}, {0, 255, 0}},  {{240, 255, 255}, {0, 0, 255}},
      {{60, 255, 255}, {255, 255, 0}},  {{180, 255, 255}, {0, 255, 255}}, {{300, 255, 255}, {255, 0, 255}},
      {{0, 0, 128}, {128, 128, 128}},   {{330, 255, 200}, {200, 0, 100}},
  };
  // These triples convert exactly in both directions. For hue 330 and value 200, blue is halfway
  // down its slope and gives 100.
  for (const auto& c : cases) {
    EXPECT_EQ(HsvToRgb(c.hsv), c.rgb) << c.hsv.hue;
    EXPECT_EQ(RgbToHsv(c.rgb), c.hsv) << c.hsv.hue;
  }
  // Each step truncates, so a round trip can lose a degree.
  EXPECT_EQ(HsvToRgb({30, 255, 255}), (RgbTriple{255, 127, 0}));
  // Hue 30 gave green 127 instead of 127.5, and 60 x 127 / 255 is 29.88, cut to 29.
  EXPECT_EQ(RgbToHsv({255, 127, 0}).hue, 29);
  EXPECT_EQ(RgbToHsv({0, 0, 255}).hue, 240);
  EXPECT_EQ(RgbToHsv({255, 0, 1}).hue, 359);  // just below a full turn
  EXPECT_EQ(RgbToHsv({0, 0, 0}), (HsvTriple{0, 0, 0}));
}

TEST(ColorFunctionsTest, NameValidators) {
  EXPECT_TRUE(IsValidNameText("My template (2)"));
  EXPECT_FALSE(IsValidNameText(""));
  // These are the nine printable characters that Windows forbids in file names.
  for (const char* bad : {"a?", "a\"", "a*", "a/", "a:", "a<", "a>", "a\\", "a|"}) EXPECT_FALSE(IsValidNameText(bad)) << bad;

  EXPECT_TRUE(IsAlphanumericText("abc123"));
  // The literal is split because a hex escape takes in every hex digit after it, and the "e" would
  // become part of it.
  EXPECT_TRUE(IsAlphanumericText("Stra\xC3\x9F" "e"));           // sharp s
  EXPECT_TRUE(IsAlphanumericText("\xE8\x8F\x9C\xE5\x8D\x95"));  // CJK letters
  EXPECT_FALSE(IsAlphanumericText(""));
  EXPECT_FALSE(IsAlphanumericText("a b"));
  EXPECT_FALSE(IsAlphanumericText("1.5"));
  EXPECT_FALSE(IsAlphanumericText("a\xC3\x97" "b"));  // multiplication sign
  EXPECT_FALSE(IsAlphanumericText("a\xE2\x80\x94"));  // em dash
}

TEST(HelpTopicsTest, PageTable) {
  EXPECT_EQ(HelpPageForId(4199), "interface/global/general.htm");
  EXPECT_EQ(HelpPageForId(-709), "dialogs/toolbar.htm");
  EXPECT_EQ(HelpPageForId(133), "navigation/usage.htm");
  EXPECT_EQ(HelpPageForId(4175), "dialogs/options.htm#preview");
  EXPECT_EQ(HelpPageForId(4184), "dialogs/newfromtemp.htm");
  // An id without an entry falls back to the index page.
  EXPECT_EQ(HelpPageForId(12345), "index.htm");
}

TEST(HelpTopicsTest, ShowHelpTopicOpensInstalledPagesOnly) {
  test::TestAppContext app;
  const fs::path install = test::FreshDir("help install");
  app.installFolder = install.string();
  fs::create_directories(install / "help" / "dialogs");
  // The temporary stream closes the file at the end of this statement, so the page is on disk
  // before the first lookup.
  std::ofstream(install / "help" / "dialogs" / "options.htm") << "<html></html>";
  RecordingPrompt prompt;
  test::RecordingDesktop desktop;

  EXPECT_TRUE(ShowHelpTopic("dialogs/options.htm#general"));
  ASSERT_EQ(desktop.opened.size(), 1u);
  // The blank in the folder name becomes %20, while the "#general" anchor stays as it is and plays
  // no part in finding the file.
  EXPECT_EQ(desktop.opened[0], "file://" + install.parent_path().string() + "/help%20install/help/dialogs/options.htm#general");
  EXPECT_EQ(prompt.count(), 0u);

  const std::string failed = "Failed to launch help file. Please check if the file is installed correctly.";
  EXPECT_FALSE(ShowHelpTopic("dialogs/missing.htm"));
  EXPECT_EQ(prompt.lastText(), failed);
  EXPECT_EQ(prompt.calls().back().type & MB_ICONMASK, MB_ICONINFORMATION);
  // A path that climbs out of the help folder is refused, and the count of opened pages stays at
  // 1.
  EXPECT_FALSE(ShowHelpTopic("../../etc/passwd"));
  EXPECT_EQ(desktop.opened.size(), 1u);

  // The page exists here but the desktop reports failure, which also gives one message.
  desktop.opens = false;
  prompt.clear();
  EXPECT_FALSE(ShowHelpTopic("dialogs/options.htm"));
  EXPECT_EQ(prompt.count(), 1u);

  // An empty topic fails without a message.
  prompt.clear();
  EXPECT_FALSE(ShowHelpTopic(""));
  EXPECT_EQ(prompt.count(), 0u);
}

}  // namespace
}  // namespace ob
