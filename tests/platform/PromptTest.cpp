/*
 * Checks how message box flags turn into buttons and a default answer, and how ShowPrompt gets its
 * answer from whichever Prompt is installed. The installed prompt is state shared by the process:
 * a RecordingPrompt installs itself when built and puts the previous one back when destroyed, so
 * recorders must end in reverse order.
 */
#include "platform/Prompt.h"
#include "platform/RecordingPrompt.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

// The default flag is a position in the button list, so MB_DEFBUTTON2 on a Yes/No box gives IDNO.
// The value 0xE matches no button set and falls back to a lone OK.
TEST(Prompt, ButtonsAndDefaultButtonFollowTheTypeFlags) {
  struct Case {
    unsigned type;
    std::vector<int> buttons;
    int defaultButton;
  } cases[] = {
      {MB_OK | MB_ICONEXCLAMATION, {IDOK}, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDYES},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, {IDYES, IDNO}, IDNO},
      {MB_YESNO | MB_DEFBUTTON4, {IDYES, IDNO}, IDYES},  // out of range: the first
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCONTINUE},
      {0xE, {IDOK}, IDOK},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PromptButtons(c.type), c.buttons) << std::hex << c.type;
    EXPECT_EQ(PromptDefaultButton(c.type), c.defaultButton) << std::hex << c.type;
  }
}

TEST(Prompt, WithoutAPromptTheDefaultButtonAnswers) {
  // SetPrompt returns the prompt it replaces, which is put back at the end for later tests.
  Prompt* saved = SetPrompt(nullptr);
  // With nobody to ask, the question goes to stderr so that it is not lost.
  testing::internal::CaptureStderr();
  EXPECT_EQ(ShowPrompt("Delete it?", "", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(ShowPrompt("Done", "Caption", MB_OK), IDOK);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Delete it?"), std::string::npos);
  SetPrompt(saved);
}

TEST(RecordingPrompt, RecordsCallsAndAnswersFromItsScript) {
  RecordingPrompt prompt;
  EXPECT_EQ(CurrentPrompt(), &prompt);
  prompt.script({IDNO, IDCANCEL});
  EXPECT_EQ(ShowPrompt("one", "cap", MB_YESNO), IDNO);
  EXPECT_EQ(ShowPrompt("two", "", MB_YESNOCANCEL), IDCANCEL);
  // Script used up: the first button of each box.
  EXPECT_EQ(ShowPrompt("three", "", MB_YESNO), IDYES);
  EXPECT_EQ(ShowPrompt("four", "", MB_RETRYCANCEL), IDRETRY);
  // The fallback applies once the script is used up, and only if the box has that button.
  prompt.setFallback(IDCANCEL);
  EXPECT_EQ(ShowPrompt("five", "", MB_RETRYCANCEL), IDCANCEL);
  EXPECT_EQ(ShowPrompt("six", "", MB_OK), IDOK);  // no Cancel on the box

  const auto calls = prompt.calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].text, "one");
  EXPECT_EQ(calls[0].caption, "cap");
  EXPECT_EQ(calls[0].type, MB_YESNO);
  EXPECT_EQ(calls[0].answer, IDNO);
  EXPECT_EQ(prompt.lastText(), "six");
  prompt.clear();
  EXPECT_EQ(prompt.count(), 0u);
  EXPECT_EQ(prompt.lastText(), "");
}

TEST(RecordingPrompt, NestedRecordersRestoreThePreviousPrompt) {
  Prompt* before = CurrentPrompt();
  {
    RecordingPrompt outer;
    {
      RecordingPrompt inner;
      ShowPrompt("x", "", MB_OK);
      EXPECT_EQ(inner.count(), 1u);
      // Only the innermost recorder sees the call; it is not passed on to the outer one.
      EXPECT_EQ(outer.count(), 0u);
    }
    EXPECT_EQ(CurrentPrompt(), &outer);
  }
  EXPECT_EQ(CurrentPrompt(), before);
}

}  // namespace
}  // namespace ob
