#include "platform/CharsetGuess.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(CharsetGuess, TellsTheDoubleByteCharsetOfUndeclaredPages) {
  struct Case {
    const char* page;
    const char* charset;
  };
  // Old pages saved without a charset: Japanese, traditional and simplified Chinese, French.
  for (const Case& c : {Case{"shift_jis.htm", "shift_jis"}, Case{"big5.htm", "big5"}, Case{"gbk.htm", "gb18030"},
                        Case{"windows-1252.htm", ""}}) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(GuessDoubleByteCharset(test::ReadBytes(test::FixturePath(std::string("converter/undeclared/") + c.page))),
              c.charset);
  }
}

TEST(CharsetGuess, ChancePairsOfSingleByteLettersAreNoDoubleByteText) {
  struct Case {
    const char* bytes;
    const char* charset;
  };
  for (const Case& c : {
           Case{"plain ASCII", ""},
           // German in Windows-1252 whose letters all pair up: rare ideographs in every charset
           Case{"Gr\xFC\xDF" "e \xFC" "ber Stra\xDF" "en", ""},
           // a byte no double-byte charset reads as a second byte
           Case{"\x95\x5C\x82\xA0\xE9\"", ""},
           // hiragana and kanji of the first level: Japanese
           Case{"\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x95\x5C", "shift_jis"},
           // the same bytes with a four-byte form only GB 18030 reads
           Case{"\xC4\xE3\xBA\xC3\x81\x30\x81\x30", "gb18030"},
       }) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(GuessDoubleByteCharset(c.bytes), c.charset);
  }
}

}  // namespace
}  // namespace ob
