/*
 * Checks three decisions of the start page: which tips are read from a file, whether new templates
 * are announced, and whether OK is enabled. The tip and OK tests write small files into fresh
 * directories because the functions look at the disk, while the announcement test passes only date
 * strings.
 */
#include "library/StartPage.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(StartPageTest, TipsAreReadInOrderUntilAGapOrEnd) {
  const auto dir = test::FreshDir("tips");
  struct Case {
    const char* what;
    const char* file;
    std::vector<std::string> tips;
  };
  // Sections are read from 1 upwards until a number is missing or the text is End. An empty tip is
  // skipped without ending the list, so tip 3 still follows. The doubled backslashes put a literal
  // \r\n into the file, which the reader turns into a real line break.
  const Case cases[] = {
      {"end marker", "[1]\r\nmethod=One.\r\n[2]\r\nmethod=Two.\r\n[3]\r\nmethod=End\r\n[4]\r\nmethod=Never.\r\n",
       {"One.", "Two."}},
      {"a gap stops reading", "[1]\nmethod=One.\n[3]\nmethod=Three.\n", {"One."}},
      {"line breaks and empty tips", "[1]\nmethod=First line.\\r\\nSecond line.\n[2]\nmethod=\n[3]\nmethod=Last.\n",
       {"First line.\r\nSecond line.", "Last."}},
      {"section names without regard to case, first duplicate wins", "[1]\nMETHOD=a\nmethod=b\n", {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(dir / "tips.ini", c.file);
    EXPECT_EQ(LoadTips((dir / "tips.ini").string()), c.tips);
  }
  EXPECT_TRUE(LoadTips((dir / "none.ini").string()).empty());
}

TEST(StartPageTest, NewTemplatesAreAnnouncedUntilTheGalleryWasSeenAndWhenNewsAreNewer) {
  struct Case {
    const char* last;
    const char* current;
    bool announced;
  };
  // An empty last date announces whatever the current one is. Otherwise both must be real dates
  // and the current one later: "soon" and February 30 give false. A blank or a T may separate date
  // and time.
  const Case cases[] = {
      {"", "", true},
      {"", "2026-01-01", true},
      {"2026-01-01", "", false},
      {"2026-01-01", "2026-02-01", true},
      {"2026-02-01", "2026-01-01", false},
      {"2026-02-01", "2026-02-01", false},
      {"2026-02-01 08:00:00", "2026-02-01T09:00:00", true},
      {"2026-02-01", "soon", false},
      {"2026-02-30", "2026-03-01", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NewTemplatesAnnounced(c.last, c.current), c.announced) << c.last << " / " << c.current;
  long long s = 0;
  ASSERT_TRUE(ParseNewsDate("2000-03-01T00:00:01", s));
  // Seconds since 1970 in UTC: 946684800 for the start of 2000, plus 31 + 29 days of 86400 for the
  // leap year, plus 1.
  EXPECT_EQ(s, 951868801);
}

TEST(StartPageTest, OkNeedsATemplateOrAnExistingFileInThoseModes) {
  const auto dir = test::FreshDir("start-ok");
  // The content is no menu, so only the existence of the file counts.
  test::WriteBytes(dir / "menu.pgt", "x");
  const std::string file = (dir / "menu.pgt").string();
  EXPECT_TRUE(StartOkEnabled(kStartHorizontal, false, {}));
  EXPECT_TRUE(StartOkEnabled(kStartVertical, false, {}));
  // Each mode looks at its own choice: an existing file does not replace a template, nor a
  // template a file.
  EXPECT_FALSE(StartOkEnabled(kStartFromTemplate, false, file));
  EXPECT_TRUE(StartOkEnabled(kStartFromTemplate, true, {}));
  EXPECT_FALSE(StartOkEnabled(kStartOpenFile, true, {}));
  EXPECT_FALSE(StartOkEnabled(kStartOpenFile, false, (dir / "gone.pgt").string()));
  EXPECT_TRUE(StartOkEnabled(kStartOpenFile, false, file));
}

}  // namespace
}  // namespace ob
