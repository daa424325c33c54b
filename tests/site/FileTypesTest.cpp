/*
 * Checks how site file types and their filters are stored in the profile and read back, and which
 * names and filters are accepted. The filter test works on a map in memory and reloads from the
 * profile to see that each change was stored too.
 */
#include "platform/Profile.h"
#include "site/NGFileTypes.h"
#include "site/NGWizardSettings.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

class FileTypes : public ::testing::Test {
 protected:
  // Types left by an earlier test would keep LoadTypes from making the default one.
  void SetUp() override { Profile::Get().DeleteSection("Site Navigation"); }
};

TEST_F(FileTypes, DefaultTypeAddedFiltersAndReload) {
  NGTypeFilterMap map;
  EXPECT_EQ(NGFileTypes::LoadTypes(map), std::vector<std::string>{"HTML Files"});
  EXPECT_EQ(map["HTML Files"].Include, std::vector<std::string>{"*.htm;*.html;*.asp"});
  EXPECT_TRUE(map["HTML Files"].Exclude.empty());

  EXPECT_EQ(NGFileTypes::AddFilter(map, "HTML Files", true, "*.php"), NGFileTypes::FilterResult::Added);
  // Each entry ends with a line feed, and the added one starts with a semicolon, which loading
  // drops again.
  EXPECT_EQ(GetProfileString("Site Navigation\\HTML Files", "Include"), "*.htm;*.html;*.asp\n;*.php\n");
  // Already there as one pattern inside the first entry, so single patterns are compared, not
  // whole entries.
  EXPECT_EQ(NGFileTypes::AddFilter(map, "HTML Files", true, "*.htm"), NGFileTypes::FilterResult::Exists);
  EXPECT_EQ(NGFileTypes::AddFilter(map, "Nope", true, "*.x"), NGFileTypes::FilterResult::NoType);
  EXPECT_EQ(NGFileTypes::AddFilter(map, "HTML Files", false, "old*.htm;"), NGFileTypes::FilterResult::Added);

  NGTypeFilterMap again;
  NGFileTypes::LoadTypes(again);
  EXPECT_EQ(again["HTML Files"].Include, (std::vector<std::string>{"*.htm;*.html;*.asp", "*.php"}));
  EXPECT_EQ(again["HTML Files"].Exclude, std::vector<std::string>{"old*.htm"});

  // Removal takes the whole entry as loaded; the semicolon of the remaining one now stands at its
  // end.
  NGFileTypes::RemoveFilter(again, "HTML Files", true, "*.htm;*.html;*.asp");
  EXPECT_EQ(GetProfileString("Site Navigation\\HTML Files", "Include"), "*.php;\n");

  EXPECT_TRUE(NGFileTypes::AddType(again, "Scripts"));
  // Type names differing only in case count as the same.
  EXPECT_FALSE(NGFileTypes::AddType(again, "scripts"));
  NGFileTypes::DeleteType(again, "HTML Files");
  NGFileTypes::DeleteType(again, "Scripts");
  NGTypeFilterMap fresh;
  EXPECT_EQ(NGFileTypes::LoadTypes(fresh), std::vector<std::string>{"HTML Files"});  // made again
}

TEST(FileTypeInput, NamesAndFilters) {
  std::string out;
  for (const char* bad : {"", "  ", "a/b", "a\\b", "a:b", "a*", "a?", "a\"b", "a<b", "a>b", "a|b"}) {
    EXPECT_FALSE(NGFileTypes::ValidateTypeName(bad, out)) << bad;
  }
  ASSERT_TRUE(NGFileTypes::ValidateTypeName("  Web pages ", out));
  EXPECT_EQ(out, "Web pages");
  // Refused are a missing name or extension, a second dot, a hyphen, an inner blank and an empty
  // pattern before another.
  for (const char* bad : {"*", ".htm", "htm.", "*.tar.gz", "my-page.htm", "a b.htm", ";*.htm", "*.htm;;*.asp"}) {
    EXPECT_FALSE(NGFileTypes::ValidateFilter(bad, out)) << bad;
  }
  for (const char* good : {"*.htm", "index.htm", "*.*", "*.htm;", " *.htm;*.asp "}) {
    EXPECT_TRUE(NGFileTypes::ValidateFilter(good, out)) << good;
  }
}

TEST(WizardSettings, StoredLevelBelowOneReadsAsThree) {
  NGParameters p;
  WriteProfileInt("Site Navigation", "Level", 0);
  NGWizardSettings::LoadBase(p);
  EXPECT_EQ(p.MaxLevel, 3);
  p.UseFileName = 1;
  // An empty text must come back empty, not as a default.
  p.DefaultText.clear();
  NGWizardSettings::SaveItemText(p);
  NGParameters back;
  NGWizardSettings::LoadItemText(back);
  EXPECT_EQ(back.DefaultText, "");
  EXPECT_EQ(back.UseFileName, 1);
}

}  // namespace
}  // namespace ob
