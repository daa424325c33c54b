/*
 * Tests printf-style formatting with typed arguments, the texts for system errors, and the message
 * boxes built on both. The box functions format a literal or a string resource, some add the text
 * for the current errno, and the result goes to the prompt, where RecordingPrompt keeps it with
 * its type. The last test covers releasing a library handle.
 */
#include "controls/FormatText.h"
#include "controls/LibraryHandle.h"
#include "controls/MessageBoxResource.h"
#include "platform/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <string>

#include <dlfcn.h>

namespace ob {
namespace {

// The argument's own type sets its width, not the length modifier in the format. So -1 with "%u"
// prints as 32 bits when it is an int and as 64 bits when it is an int64_t.
TEST(FormatText, ConversionsFlagsAndWidths) {
  struct Case {
    std::string got;
    const char* expected;
  } cases[] = {
      {FormatText("Menu Item %d", 3), "Menu Item 3"},
      {FormatText("menu%04x", 0x1a), "menu001a"},
      {FormatText("~qvd%08x.htm", 0xDEADBEEFu), "~qvddeadbeef.htm"},
      {FormatText("%X|%#x|%o", 255, 255, 8), "FF|0xff|10"},
      {FormatText("%s[%d]%s", "C:\\img\\a", 2, ".gif"), "C:\\img\\a[2].gif"},
      {FormatText("%u", -1), "4294967295"},
      {FormatText("%u", std::int64_t{-1}), "18446744073709551615"},
      {FormatText("%d", INT_MIN), "-2147483648"},
      {FormatText("%lld|%I64d|%ld", 1LL << 40, 5LL, 6L), "1099511627776|5|6"},
      {FormatText("[%5d][%-5d][%+d][% d][%05d][%.3d]", 42, 42, 42, 42, -42, 7), "[   42][42   ][+42][ 42][-0042][007]"},
      {FormatText("[%6s][%-6s][%.2s]", "ab", "ab", "abcdef"), "[    ab][ab    ][ab]"},
      {FormatText("[%4s]", "\xC3\xA9"), "[   \xC3\xA9]"},  // widths count characters
      {FormatText("%.1f KB", 12.345), "12.3 KB"},
      {FormatText("%.2f|%f|%e|%g", 2.5, 1.0, 1500.0, 0.0001), "2.50|1.000000|1.500000e+03|0.0001"},
      {FormatText("%c%c", 'O', 66), "OB"},
      {FormatText("%c", 0xE9), "\xC3\xA9"},
      {FormatText("100%%"), "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

// A conversion that is unknown or has no argument left is copied as written. In "100% of %s" the
// "% o" uses up the only argument, so the later "%s" stays in the output.
TEST(FormatText, TheFormatIsOnlyEverRead) {
  struct Case {
    std::string got;
    const char* expected;
  } cases[] = {
      // A stray '%' in a translated text stays as it is.
      {FormatText("width:100%;padding:5px"), "width:100%;padding:5px"},
      // "% o" is a conversion as printf reads it: it takes the text, shown as itself.
      {FormatText("100% of %s", "x"), "100xf %s"},
      {FormatText("ends with %"), "ends with %"},
      // Missing arguments: the conversion shows as written, nothing is read from nowhere.
      {FormatText("Failed to copy file %s to %s:\r\n%s", "a"), "Failed to copy file a to %s:\r\n%s"},
      {FormatText("%n%p%*d", 1, 2, 3), "%n%p%*d"},
      // Arguments are never formats, and a mismatched kind shows its own value.
      {FormatText("%s", "%s%n%d"), "%s%n%d"},
      {FormatText("%d", "text"), "text"},
      {FormatText("%s", 12), "12"},
      {FormatText("%s", static_cast<const char*>(nullptr)), "(null)"},
      // Huge widths are capped rather than allocated.
      {FormatText("%999999999d", 1).size() <= 4096 ? std::string("ok") : std::string("huge"), "ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FormatText, NumbersIgnoreTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the text behind the returned pointer.
  const std::string saved = old ? old : "C";
  // A failed setlocale returns null and changes nothing, so skipping here needs no restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(FormatText("%.1f", 1.5), "1.5");
  // The locale belongs to the whole process, so leaving it changed would affect later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ErrorText, SystemTextOrTheNumber) {
  EXPECT_EQ(GetErrorText(ENOENT), "No such file or directory");
  // A number the system has no text for is shown in parentheses, negative ones included.
  EXPECT_EQ(GetErrorText(987654), "(987654)");
  EXPECT_EQ(GetErrorText(-3), "(-3)");

  errno = EACCES;
  EXPECT_EQ(GetLastErrorText(), "Permission denied");
  char small[8];
  // Set again because the calls in between may have changed errno.
  errno = EACCES;
  // Eight bytes hold seven characters and the terminator, so the text is cut to "Permiss". A
  // buffer of one byte below has room for the terminator alone.
  EXPECT_STREQ(FormatLastError(sizeof small, small), "Permiss");
  char none[1] = {'x'};
  EXPECT_STREQ(FormatLastError(1, none), "");
}

TEST(MessageBoxes, GoThroughThePromptWithTheirTypeAndText) {
  RecordingPrompt prompt;
  // Only the first box gets a scripted answer. The later ones fall back to IDOK, even the one with
  // a Cancel button.
  prompt.script({IDNO});
  EXPECT_EQ(MessageBoxResource(MB_YESNO | MB_ICONQUESTION, 51004, "menu.pgt"), IDNO);
  EXPECT_EQ(MessageBoxResource(MB_OK | MB_ICONEXCLAMATION, 51002, "bad 100% value"), IDOK);
  EXPECT_EQ(MessageBoxResource(MB_OK, 4000000000u, 1, 2), IDOK);  // no such string: empty box
  EXPECT_EQ(MessageBoxFormat(MB_OKCANCEL, "%d files", 3), IDOK);

  // The box takes its text from errno, so it has to be set directly before the call.
  errno = ENOENT;
  MessageBoxLastError();
  errno = ENOSPC;
  // The error text fills the placeholder of the resource string, as the last comparison below
  // shows.
  MessageBoxResourceLastError(51002);

  const auto calls = prompt.calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].text, "Failed to open 'menu.pgt'. The file does not exist, or its format is invalid.");
  EXPECT_EQ(calls[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(calls[1].text, "Error occurs when parsing parameters:\r\nbad 100% value");
  EXPECT_EQ(calls[2].text, "");
  EXPECT_EQ(calls[3].text, "3 files");
  EXPECT_EQ(calls[4].text, "No such file or directory");
  EXPECT_EQ(calls[4].type, MB_OK | MB_ICONSTOP);
  EXPECT_EQ(calls[5].text, "Error occurs when parsing parameters:\r\nNo space left on device");
}

TEST(LibraryHandle, FreesOnlyWhatIsThere) {
  void* none = nullptr;
  // A null handle is accepted and left alone. A real one is set to null through the reference, so
  // a second call does no harm.
  FreeLibraryHandle(none);
  EXPECT_EQ(none, nullptr);
  void* libm = ::dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(libm, nullptr);
  FreeLibraryHandle(libm);
  EXPECT_EQ(libm, nullptr);
  EXPECT_EQ(ThemeFallback(), E_FAIL);
  EXPECT_LT(ThemeFallback(), 0);
}

}  // namespace
}  // namespace ob
