#pragma once

#include <string>
#include <string_view>

namespace ob {

// The double-byte charset an undeclared page is written in, told from its bytes: "shift_jis",
// "gb18030" or "big5" (labels PageCharset knows), or empty when the page reads as none of them.
//
// A charset is a candidate only when every byte of the page reads in it (each lead byte followed by
// a byte it takes as its second). Of the candidates the one whose characters are most often the
// common ones of its language wins (kana and the first level of kanji; the first level of hanzi of
// the mainland and of Taiwan), and only when most of them are: a Windows-1252 page whose accented
// letters happen to pair up as rare ideographs, or one that only pairs up by chance, gets none.
// Pages that are valid UTF-8 are not asked about.
std::string GuessDoubleByteCharset(std::string_view bytes);

}  // namespace ob
