#pragma once

#include "platform/Encoding.h"

#include <memory>
#include <string>
#include <string_view>

namespace ob {

// The bytes of generated page text for the charset a page declares, as a browser will read them.
//
// A label is taken the way browsers take it (so "iso-8859-1" is Windows-1252 and "gb2312" is GBK)
// and the text is written in that charset through the system's iconv. A character becomes its own
// bytes only when those bytes are all non-ASCII and read back as the same character: then no byte
// of a generated page can ever be taken as part of a neighbouring character, and no quote or
// backslash can appear or vanish. Every other character becomes the escape `mode` names. For a
// charset the browser does not know, or one it reads in a way that is not ASCII-compatible, and for
// pages that declare none (the browser guesses), the page is plain ASCII with escapes.
class PageCharset {
 public:
  explicit PageCharset(std::string_view label);
  ~PageCharset();
  PageCharset(PageCharset&&) noexcept;
  PageCharset& operator=(PageCharset&&) noexcept;

  // UTF-8 text (bytes that are not UTF-8 are taken as Windows-1252 characters) in the charset.
  std::string Encode(std::string_view text, Unrepresentable mode) const;

  bool isUtf8() const;
  // True when only ASCII is written (every other character as an escape).
  bool isAsciiOnly() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ob
