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

  // A page's own bytes in this charset as UTF-8 text that gives them back byte for byte: a
  // character becomes itself only when writing it gives the very bytes it was read from; every
  // other byte is held as a lone surrogate U+DC00+byte, which no real character uses. Only for a
  // charset read through iconv (readsThroughIconv).
  std::string DecodeKeepingBytes(std::string_view bytes) const;
  // The inverse: surrogates U+DC00..U+DCFF go back to their byte, a character to its bytes in the
  // charset, and a character the charset has no bytes for to the escape `mode` names.
  std::string EncodeKeepingBytes(std::string_view text, Unrepresentable mode) const;
  bool readsThroughIconv() const;
  // True for a charset read through iconv in which every byte of a page is a character of its own
  // (or a kept byte) and no byte above 0x7F reads as an ASCII character: single-byte charsets.
  bool readsBytesApart() const;
  // True when `byte`, where a character starts, begins a character of several bytes: the first
  // byte of a double-byte charset such as Shift_JIS, Big5 or GBK, whose second byte may be an ASCII
  // byte (a backslash, a bracket, a letter). A byte scan of such a page must step over both.
  bool StartsLongerForm(unsigned char byte) const;

  bool isUtf8() const;
  // True when only ASCII is written (every other character as an escape).
  bool isAsciiOnly() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ob
