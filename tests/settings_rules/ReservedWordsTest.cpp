/*
 * Checks the reserved word list in two uses: as text with the matching word marked for a dialog,
 * and as a test of frame names. Both ignore letter case and compare whole words.
 */
#include "settings/ReservedWords.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(ReservedWords, TheDialogHighlightsTheKeywordInTheList) {
  ASSERT_EQ(ReservedWords().size(), 136u);
  const ReservedWordListView first = ReservedWordList("abstract");
  EXPECT_EQ(first.start, 0u);
  EXPECT_EQ(first.length, 8u);
  EXPECT_EQ(first.text.substr(0, 23), "abstract, alert, attach");

  const ReservedWordListView frames = ReservedWordList("FRAMES");
  EXPECT_EQ(frames.text.substr(frames.start, frames.length), "frames");
  // The 14 characters before the match are the previous word and its separator, so the marked
  // range starts exactly at an entry.
  EXPECT_EQ(frames.text.substr(frames.start - 14, 14), "frameElement, ");

  const ReservedWordListView none = ReservedWordList("Main_frame");
  // With no match, the start lies past the end of the text and the length is 0, so callers must
  // check before cutting out a part.
  EXPECT_GT(none.start, none.text.size());
  EXPECT_EQ(none.length, 0u);
  EXPECT_EQ(FindReservedWord("SetTimeOut"), "setTimeout");
}

TEST(ReservedWords, FrameNamesAreCheckedPartByPart) {
  // Spaces around the name are dropped, then the parts between dots are looked up. In
  // "main.frames" the first part passes and the second is refused. A name of spaces alone counts
  // as empty.
  struct Case {
    const char* text;
    FrameNameCheck::Result result;
    const char* keyword;
  } cases[] = {
      {"Main_frame", FrameNameCheck::kAccepted, ""},
      {"main.frames", FrameNameCheck::kReserved, "frames"},
      {"  Top  ", FrameNameCheck::kReserved, "Top"},
      {"index", FrameNameCheck::kAccepted, ""},  // whole parts only: "in" is reserved, "index" is not
      {"selfnav", FrameNameCheck::kAccepted, ""},
      {"a.b.window", FrameNameCheck::kReserved, "window"},
      {"   ", FrameNameCheck::kEmpty, ""},
      {"", FrameNameCheck::kEmpty, ""},
  };
  for (const Case& c : cases) {
    const FrameNameCheck check = CheckFrameName(c.text);
    EXPECT_EQ(check.result, c.result) << c.text;
    EXPECT_EQ(check.keyword, c.keyword) << c.text;
  }
  EXPECT_EQ(CheckFrameName("  Top  ").trimmed, "Top");
}

}  // namespace
}  // namespace ob
