#include "library/FontList.h"

#include "platform/Profile.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// Each ends with a generic family, so that a page on a system without the named faces keeps the
// kind of face.
const std::vector<std::string> kDefaults{"Verdana, sans-serif", "Arial, Verdana, sans-serif",
                                         "Times New Roman, Times, serif", "Courier New, Courier, monospace"};

TEST(FontListTest, DefaultsWithoutSectionAndStopsAtMissingEntry) {
  Profile profile((test::FreshDir("fontlist1") / "p.ini").string());
  FontList list;
  list.Load(profile);
  EXPECT_EQ(list.entries, kDefaults);
  EXPECT_EQ(list.showListedOnly, 1);

  profile.WriteInt("Font List", "Count", 3);
  profile.WriteString("Font List", "#0", "Georgia, serif");
  profile.WriteString("Font List", "#2", "Tahoma");  // #1 missing: reading stops there
  profile.WriteInt("Font List", "Show Listed Only", 0);
  list.Load(profile);
  EXPECT_EQ(list.entries, std::vector<std::string>{"Georgia, serif"});
  EXPECT_EQ(list.showListedOnly, 0);
}

TEST(FontListTest, SaveLoadRoundTripAfterShrinking) {
  Profile profile((test::FreshDir("fontlist2") / "p.ini").string());
  FontList list;
  list.entries = kDefaults;
  list.showListedOnly = 0;
  list.Save(profile);
  list.entries = {"Tahoma, sans-serif"};
  list.showListedOnly = 1;
  list.Save(profile);
  EXPECT_EQ(profile.GetString("Font List", "#3"), "Courier New, Courier, monospace");  // stale key stays

  FontList again;
  again.Load(profile);
  EXPECT_EQ(again.entries, std::vector<std::string>{"Tahoma, sans-serif"});
  EXPECT_EQ(again.showListedOnly, 1);
}

TEST(FontListTest, EntriesSplitTrimmedAndJoined) {
  const struct {
    const char* in;
    std::vector<std::string> faces;
    const char* out;
  } cases[] = {
      {"Times New Roman, Times, serif", {"Times New Roman", "Times", "serif"}, "Times New Roman, Times, serif"},
      {" Times New Roman ,Times,serif ", {"Times New Roman", "Times", "serif"}, "Times New Roman, Times, serif"},
      {"Verdana", {"Verdana"}, "Verdana"},
      {"", {}, ""},
      {"Arial,,  ,Verdana", {"Arial", "Verdana"}, "Arial, Verdana"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitFontEntry(c.in), c.faces) << c.in;
    EXPECT_EQ(JoinFontEntry(SplitFontEntry(c.in)), c.out) << c.in;
  }
}

// Families go in by the names browsers match: without the font system's foundry tags, its generic
// aliases as the generic families of CSS, each once.
TEST(FontListTest, FamiliesByTheirBrowserNamesSkipVerticalFacesAndDuplicates) {
  std::vector<std::string> list{"Arial"};
  AddFontFamilies(list, {"@MS Gothic", "arial", "", "DejaVu Sans", "DEJAVU SANS", "Liberation Serif",
                         "Nimbus Mono PS [urw]", "Nimbus Mono PS [UKWN]", "Nimbus Sans [URW ]", "C059 [UKWN]",
                         "Sans Serif", "Monospace", "Serif", "Font [Bracketed] Name", "[x]"});
  EXPECT_EQ(list, (std::vector<std::string>{"Arial", "DejaVu Sans", "Liberation Serif", "Nimbus Mono PS", "Nimbus Sans",
                                            "C059", "sans-serif", "monospace", "serif", "Font [Bracketed] Name", "[x]"}));
}

TEST(FontListTest, SelectionAfterRemove) {
  EXPECT_EQ(SelectionAfterRemove(2, 3), 1);  // last of three: new last row
  EXPECT_EQ(SelectionAfterRemove(0, 3), 0);
  EXPECT_EQ(SelectionAfterRemove(1, 3), 1);
  EXPECT_EQ(SelectionAfterRemove(0, 1), -1);
}

}  // namespace
}  // namespace ob
