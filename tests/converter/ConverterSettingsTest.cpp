/*
 * Checks what the converter keeps between runs: options, the copy choice and column widths go
 * through the profile, and a window placement through a line of six numbers.
 */
#include "converter/ConverterSettings.h"

#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(ConverterSettings, OptionsDefaultOnAndRoundTrip) {
  // Values stored earlier would hide the defaults, so the section is removed first.
  Profile::Get().DeleteSection("HTML Convertor");
  ConverterOptions o = ConverterOptions::Load();
  EXPECT_TRUE(o.backup && o.keepFileTime && o.skipReadOnly);
  o.keepFileTime = false;
  o.Save();
  // The default passed is 1, so 0 can only be the stored value.
  EXPECT_EQ(GetProfileInt("HTML Convertor", "No change file time", 1), 0);
  EXPECT_FALSE(ConverterOptions::Load().keepFileTime);
  EXPECT_EQ(LoadCopyChoice(), 0);
  SaveCopyChoice(1);
  EXPECT_EQ(LoadCopyChoice(), 1);
}

TEST(ConverterSettings, ColumnWidthsHaveAFloor) {
  // The floor is applied on loading: a stored 20 reads as 50, and 80 as 100.
  EXPECT_EQ(LoadColumnWidth(kMainListSection, 1, 118, 50), 118);
  SaveColumnWidth(kMainListSection, 0, 20);
  EXPECT_EQ(LoadColumnWidth(kMainListSection, 0, 310, 50), 50);
  SaveColumnWidth(kFolderListSection, 0, 80);
  EXPECT_EQ(LoadColumnWidth(kFolderListSection, 0, 300, 100), 100);
}

TEST(ConverterSettings, StoredPlacement) {
  StoredPlacement p;
  // A blank before a number is accepted, and formatting drops it.
  ASSERT_TRUE(ParsePlacement("10,-20,610, 420,3,0", p));
  EXPECT_EQ(p.top, -20);
  EXPECT_EQ(p.bottom, 420);
  EXPECT_EQ(p.show, 3);
  EXPECT_EQ(FormatPlacement(p), "10,-20,610,420,3,0");
  for (const char* bad : {"", "1,2,3,4,5", "1,2,3,4,5,6,7", "1,2,x,4,5,6", "1,2,3,4,5,6;"}) {
    StoredPlacement q;
    EXPECT_FALSE(ParsePlacement(bad, q)) << bad;
  }
}

}  // namespace
}  // namespace ob
