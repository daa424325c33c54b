/*
 * Converts text between UTF-8, Windows-1252 and UTF-16 and works out which of them a file is
 * written in. Inside the program text is UTF-8; detection yields an encoding and the length of its
 * byte order mark, which the decoders then use. DecodeText and EncodeText replace what cannot be
 * read, while DecodePageText and EncodePageText carry such bytes through as surrogates so that a
 * page can be written back as it was. For that, a page must be encoded with the same detection
 * result and trailing bytes its decoding gave.
 */
#include "platform/Encoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace ob {

namespace {

// Windows-1252 0x80..0x9F; the unassigned five keep their own number, as Windows itself converts them.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Stands in the output for input that could not be decoded.
constexpr char32_t kReplacement = 0xFFFD;

char32_t Cp1252Char(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

// The Windows-1252 byte of a code point, or -1.
int Cp1252Byte(char32_t cp) {
  // 0x80 to 0x9F are left to the table: U+0081 is found there and gives 0x81, but U+0080 is not,
  // and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// Length of the well-formed UTF-8 sequence at `pos` and its code point; 0 when malformed.
std::size_t Utf8Sequence(std::string_view s, std::size_t pos, char32_t& cp) {
  // Reads without a bounds check, so `pos` must lie inside the text.
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(pos);
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  std::size_t len;
  char32_t min;
  // C0 and C1 are left out, as they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
    cp = lead & 0x1F;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
    cp = lead & 0x0F;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
    cp = lead & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed.
  if (pos + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const unsigned char c = b(pos + i);
    if ((c & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC. After a
    // failure `cp` may hold such a half-built value and must not be used.
    cp = (cp << 6) | (c & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 would be 0), numbers above U+10FFFF and surrogates. The page
  // functions rely on the last: their kept surrogates have to stop WellFormedEnd.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// The end of the run of well-formed UTF-8 that starts at `pos`: the first byte that starts no
// character, or the end. ASCII goes eight bytes at a time and the common two- and three-byte forms
// are checked in place, as pages are mostly made of them.
std::size_t WellFormedEnd(std::string_view s, std::size_t pos) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  while (pos < n) {
    while (pos + 8 <= n) {
      std::uint64_t word;
      // Copying avoids a misaligned read. The mask tests the top bit of all eight bytes at once,
      // so the byte order of the machine does not matter.
      std::memcpy(&word, p + pos, 8);
      if (word & 0x8080808080808080ULL) break;
      pos += 8;
    }
    // The block loop may have ended exactly at the end of the text, where there is no byte left to
    // read.
    if (pos >= n) break;
    const unsigned char a = p[pos];
    if (a < 0x80) {
      ++pos;
      continue;
    }
    if (a >= 0xC2 && a <= 0xDF && pos + 1 < n && (p[pos + 1] & 0xC0) == 0x80) {
      pos += 2;
      continue;
    }
    // E0 and ED are not in this range because their second byte needs a closer check (overlong
    // forms, surrogates). They go to Utf8Sequence below, as do EE, EF and the four-byte forms.
    if (a >= 0xE1 && a <= 0xEC && pos + 2 < n && (p[pos + 1] & 0xC0) == 0x80 && (p[pos + 2] & 0xC0) == 0x80) {
      pos += 3;
      continue;
    }
    char32_t cp;
    const std::size_t len = Utf8Sequence(s, pos, cp);
    if (len == 0) return pos;
    pos += len;
  }
  return n;
}

// Walks a UTF-8 text; a byte that starts no well-formed sequence is taken as a Windows-1252 character
// so that stray legacy bytes survive every conversion.
template <typename F>
void ForEachCodePoint(std::string_view text, F&& f) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    const std::size_t len = Utf8Sequence(text, pos, cp);
    if (len == 0) {
      // A stray 0x93, for example, is passed on as U+201C, and only that one byte is skipped.
      f(Cp1252Char(static_cast<unsigned char>(text[pos])));
      ++pos;
    } else {
      f(cp);
      pos += len;
    }
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    // U+1F600 leaves 0xF600 here: the upper ten bits give D83D, the lower ten DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

void AppendEscape(std::string& out, char32_t cp, Unrepresentable mode, bool* lost, char replacement = '?') {
  // The longest text written here is a pair of script escapes, 12 characters and the terminating
  // zero.
  char buf[16];
  switch (mode) {
    case Unrepresentable::HtmlReference:
      // The reference is decimal: U+4E2D becomes &#20013;.
      std::snprintf(buf, sizeof buf, "&#%u;", static_cast<unsigned>(cp));
      out += buf;
      break;
    case Unrepresentable::ScriptEscape:
      if (cp >= 0x10000) {
        const char32_t v = cp - 0x10000;
        std::snprintf(buf, sizeof buf, "\\u%04X\\u%04X", static_cast<unsigned>(0xD800 + (v >> 10)),
                      static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
      } else {
        std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(cp));
      }
      out += buf;
      break;
    case Unrepresentable::Report:
      out.push_back(replacement);
      // Set only here, since the other two modes keep the character in a readable form. It is
      // never cleared, so one flag can collect losses over several calls.
      if (lost) *lost = true;
      break;
  }
}

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace

// `pos` must lie inside the text. The result is at least 1, so a loop that adds it to its position
// comes to an end.
std::size_t NextCodePoint(std::string_view text, std::size_t pos, char32_t& cp) {
  const std::size_t len = Utf8Sequence(text, pos, cp);
  if (len > 0) return len;
  cp = Cp1252Char(static_cast<unsigned char>(text[pos]));
  return 1;
}

// With Report the character becomes a question mark, and the caller is not told.
void AppendCharacterEscape(std::string& out, char32_t cp, Unrepresentable mode) { AppendEscape(out, cp, mode, nullptr); }

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates are replaced here, which is why the page functions write theirs with
  // AppendSurrogate.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC takes this branch: 0x2, 0x02 and 0x2C are the three groups of bits, giving E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view bytes) { return WellFormedEnd(bytes, 0) == bytes.size(); }

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool EqualNoCaseAscii(std::string_view a, std::string_view b) {
  // Independent of the locale, unlike tolower. Bytes outside A to Z must match exactly, and texts
  // of different length are never equal.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Only a first estimate: a byte can grow to three, as 0x80 does for U+20AC.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) AppendUtf8(out, Cp1252Char(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text, Unrepresentable mode, bool* lost, char replacement) {
  std::string out;
  out.reserve(text.size());
  // A malformed byte comes out as the same byte: it is read as its Windows-1252 character, which
  // is then turned back.
  ForEachCodePoint(text, [&](char32_t cp) {
    const int byte = Cp1252Byte(cp);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
    } else {
      AppendEscape(out, cp, mode, lost, replacement);
    }
  });
  return out;
}

std::string LegacyToUtf8(std::string_view bytes) {
  // The decision is made for the whole text: a single malformed byte makes all of it Windows-1252,
  // so proper UTF-8 sequences in it turn into two or more characters each.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Cp1252ToUtf8(bytes);
}

std::string RepairUtf8(std::string_view bytes, Utf8Repair& repair, std::size_t* replaced) {
  if (replaced) *replaced = 0;
  repair = Utf8Repair::None;
  if (IsValidUtf8(bytes)) return std::string(bytes);
  // The first pass only collects evidence. Multi-byte sequences speak for damaged UTF-8, and so
  // does a stray byte that Windows-1252 leaves unassigned. "caf" followed by E9 has neither and is
  // read as Windows-1252; with a well-formed two-byte character elsewhere in the text, the E9 is
  // replaced instead.
  bool multiByte = false, unassigned = false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    char32_t cp;
    const std::size_t len = Utf8Sequence(bytes, pos, cp);
    if (len > 1) multiByte = true;
    if (len == 0) {
      const char32_t c = Cp1252Char(static_cast<unsigned char>(bytes[pos]));
      // After the conversion only the five unassigned bytes still have a number from 0x80 to 0x9F.
      unassigned = unassigned || (c >= 0x80 && c < 0xA0);
    }
    pos += len ? len : 1;
  }
  if (!multiByte && !unassigned) {
    repair = Utf8Repair::ReadAsCp1252;
    return Cp1252ToUtf8(bytes);
  }
  repair = Utf8Repair::Replaced;
  std::string out;
  out.reserve(bytes.size() + 16);
  for (std::size_t pos = 0; pos < bytes.size();) {
    char32_t cp;
    const std::size_t len = Utf8Sequence(bytes, pos, cp);
    if (len) {
      out.append(bytes.substr(pos, len));
      pos += len;
    } else {
      // One replacement for each byte, not for each broken character: E2 82 without its third byte
      // gives two.
      AppendUtf8(out, kReplacement);
      if (replaced) ++*replaced;
      ++pos;
    }
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // Malformed input is not lost but converted as Windows-1252 characters.
  ForEachCodePoint(text, [&](char32_t cp) { AppendUtf16(out, cp); });
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text, bool* lost) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The index moves on once more so
      // that the second half is not read again.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // Half of a pair alone has no UTF-8 form. DecodePageText keeps it instead.
      AppendUtf8(out, kReplacement);
      if (lost) *lost = true;
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian, bool* lost) {
  std::u16string out;
  out.reserve(bytes.size() / 2 + 1);
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    // The bytes 3D D8 are D83D in little-endian order and 3DD8 in big-endian order.
    out.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
  }
  // An odd last byte is no unit and becomes one replacement character. DecodePageText cuts that
  // byte off beforehand.
  if (i < bytes.size()) {
    out.push_back(static_cast<char16_t>(kReplacement));
    if (lost) *lost = true;
  }
  return out;
}

std::string Utf16ToBytes(std::u16string_view text, bool bigEndian) {
  std::string out;
  out.reserve(text.size() * 2);
  // Units are written as they come, unpaired surrogates too, which EncodePageText depends on.
  for (char16_t u : text) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    if (bigEndian) {
      out.push_back(hi);
      out.push_back(lo);
    } else {
      out.push_back(lo);
      out.push_back(hi);
    }
  }
  return out;
}

std::string_view ByteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      // None of the marks contains a zero byte, so the view made from the literal has the full
      // length.
      return "\xEF\xBB\xBF";
    case TextEncoding::Utf16LE:
      return "\xFF\xFE";
    case TextEncoding::Utf16BE:
      return "\xFE\xFF";
    case TextEncoding::Ansi:
      break;
  }
  return {};
}

namespace {

bool StartsWithBom(std::string_view bytes, TextEncoding encoding) {
  const std::string_view bom = ByteOrderMark(encoding);
  // Without the test for empty, Ansi, which has no mark, would match every text. On a text shorter
  // than the mark substr yields fewer bytes and the comparison fails.
  return !bom.empty() && bytes.substr(0, bom.size()) == bom;
}

std::optional<DetectedEncoding> DetectBom(std::string_view bytes) {
  for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
    if (StartsWithBom(bytes, e)) return DetectedEncoding{e, ByteOrderMark(e).size()};
  }
  return std::nullopt;
}

// Text files hold no zero bytes, UTF-16 text of Western languages holds one in nearly every other
// byte: on the odd positions for little-endian, on the even ones for big-endian.
std::optional<TextEncoding> DetectBomlessUtf16(std::string_view bytes) {
  // Rounded down to an even number so that both positions are counted equally often.
  const std::size_t n = std::min<std::size_t>(bytes.size(), 4096) & ~std::size_t{1};
  if (n < 2) return std::nullopt;
  std::size_t evenZeros = 0, oddZeros = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i] == 0) ++(i % 2 ? oddZeros : evenZeros);
  }
  const std::size_t pairs = n / 2;
  // The bytes 48 00 69 00 are two pairs with two zeros on odd positions and none on even ones: 8
  // >= 2 and 0 <= 2, so little-endian. The second condition turns away data with zeros on both
  // sides, such as a block of nothing but zeros.
  if (oddZeros * 4 >= pairs && evenZeros * 4 <= oddZeros) return TextEncoding::Utf16LE;
  if (evenZeros * 4 >= pairs && oddZeros * 4 <= evenZeros) return TextEncoding::Utf16BE;
  return std::nullopt;
}

std::size_t FindCaseless(std::string_view hay, std::string_view needle, std::size_t from) {
  if (needle.size() > hay.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    bool eq = true;
    for (std::size_t j = 0; j < needle.size() && eq; ++j) {
      eq = std::tolower(static_cast<unsigned char>(hay[i + j])) ==
           std::tolower(static_cast<unsigned char>(needle[j]));
    }
    if (eq) return i;
  }
  return std::string_view::npos;
}

}  // namespace

DetectedEncoding DetectEncoding(std::string_view bytes) {
  if (auto bom = DetectBom(bytes)) return *bom;
  // Has to come before the UTF-8 test, as ASCII letters with zero bytes between them are valid
  // UTF-8 too.
  if (auto utf16 = DetectBomlessUtf16(bytes)) return {*utf16, 0};
  // Plain ASCII and empty input end up as UTF-8.
  return {IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Ansi, 0};
}

std::string DeclaredCharset(std::string_view page) {
  std::size_t pos = 0;
  while ((pos = FindCaseless(page, "<meta", pos)) != std::string_view::npos) {
    const std::size_t end = page.find('>', pos);
    // A tag that is never closed reaches to the end of the page.
    const std::string_view tag = page.substr(pos, end == std::string_view::npos ? page.npos : end - pos);
    // Finds the attribute itself as well as the charset inside a content value such as "text/html;
    // charset=big5".
    const std::size_t at = FindCaseless(tag, "charset", 0);
    if (at != std::string_view::npos) {
      // Seven is the length of "charset".
      std::size_t i = at + 7;
      while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t')) ++i;
      if (i < tag.size() && tag[i] == '=') {
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '"' || tag[i] == '\''))
          ++i;
        std::size_t j = i;
        while (j < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[j])) || tag[j] == '-' ||
                                  tag[j] == '_' || tag[j] == '.' || tag[j] == ':'))
          ++j;
        // An empty name is passed over and the next meta tag is tried. The result is in lower
        // case, so callers can compare it directly.
        if (j > i) return Lower(tag.substr(i, j - i));
      }
    }
    if (end == std::string_view::npos) break;
    // Continues behind this tag, so the search moves forward on every turn.
    pos = end;
  }
  return {};
}

DetectedEncoding DetectPageEncoding(std::string_view bytes) {
  if (auto bom = DetectBom(bytes)) return *bom;
  // Comes before the declaration because DeclaredCharset cannot find its words in UTF-16 bytes,
  // where zeros separate the letters.
  if (auto utf16 = DetectBomlessUtf16(bytes)) return {*utf16, 0};
  const std::string charset = DeclaredCharset(bytes);
  // The declaration holds even when some bytes are malformed; DecodePageText keeps those one by
  // one.
  if (charset == "utf-8" || charset == "utf8") return {TextEncoding::Utf8, 0};
  // Any other declared charset (a browser takes a declared UTF-16 as UTF-8 when the bytes are not
  // UTF-16): the page is held byte for byte, so its bytes come back as they were and what is put
  // in can be written in that charset.
  if (!charset.empty() && charset.rfind("utf-16", 0) != 0) return {TextEncoding::Ansi, 0};
  // Reached without a declaration or with one of UTF-16 that the bytes do not bear out. The first
  // two tests have failed already, so this chooses between UTF-8 and Ansi.
  return DetectEncoding(bytes);
}

std::string DecodeText(std::string_view bytes, DetectedEncoding detected, bool* lost) {
  // The minimum keeps remove_prefix within its bounds when the text is shorter than the stated
  // mark.
  bytes.remove_prefix(std::min(detected.bomLength, bytes.size()));
  switch (detected.encoding) {
    case TextEncoding::Ansi:
      return Cp1252ToUtf8(bytes);
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16LE:
      // Both steps may report a loss: the first an odd last byte, the second an unpaired
      // surrogate.
      return Utf16ToUtf8(Utf16FromBytes(bytes, detected.encoding == TextEncoding::Utf16BE, lost), lost);
    case TextEncoding::Utf8:
      break;
  }
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t cp;
    const std::size_t len = Utf8Sequence(bytes, pos, cp);
    if (len == 0) {
      AppendUtf8(out, kReplacement);
      if (lost) *lost = true;
      ++pos;
    } else {
      out.append(bytes.substr(pos, len));
      pos += len;
    }
  }
  return out;
}

std::string DecodeText(std::string_view bytes, bool* lost) {
  return DecodeText(bytes, DetectEncoding(bytes), lost);
}

std::string EncodeText(std::string_view text, TextEncoding encoding, bool withBom, Unrepresentable mode,
                       bool* lost) {
  std::string out;
  // Ansi has an empty mark, so `withBom` changes nothing for it.
  if (withBom) out += ByteOrderMark(encoding);
  switch (encoding) {
    case TextEncoding::Ansi:
      out += Utf8ToCp1252(text, mode, lost);
      break;
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16LE:
      // `mode` and `lost` play no part here, as UTF-16 can hold every character.
      out += Utf16ToBytes(Utf8ToUtf16(text), encoding == TextEncoding::Utf16BE);
      break;
    case TextEncoding::Utf8:
      if (IsValidUtf8(text)) {
        out += text;
      } else {
        // Malformed bytes are written as the characters they have in Windows-1252, so the result
        // is valid UTF-8 in any case.
        ForEachCodePoint(text, [&](char32_t cp) { AppendUtf8(out, cp); });
      }
      break;
  }
  return out;
}

}  // namespace ob

namespace ob {

namespace {

// A surrogate code point in the three-byte UTF-8 form (ED A0..BF 80..BF).
void AppendSurrogate(std::string& out, char16_t unit) {
  // U+DCE9 becomes ED B3 A9. AppendUtf8 cannot be used, as it would write the replacement
  // character.
  out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
  out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
}

// The surrogate held at `pos`, or 0.
char16_t SurrogateAt(std::string_view text, std::size_t pos) {
  // The answer 0 cannot be mistaken for a find, since surrogates start at 0xD800.
  if (pos + 3 > text.size()) return 0;
  const auto a = static_cast<unsigned char>(text[pos]);
  const auto b = static_cast<unsigned char>(text[pos + 1]);
  const auto c = static_cast<unsigned char>(text[pos + 2]);
  if (a != 0xED || b < 0xA0 || b > 0xBF || (c & 0xC0) != 0x80) return 0;
  // The way back: B3 and A9 give 0xD000 | 0xCC0 | 0x29 = 0xDCE9.
  return static_cast<char16_t>(0xD000 | ((b & 0x3F) << 6) | (c & 0x3F));
}

// Bytes a UTF-8 page could not hold as characters are kept as U+DC80..U+DCFF.
constexpr char16_t kByteSurrogateBase = 0xDC00;

}  // namespace

std::string DecodePageText(std::string_view bytes, DetectedEncoding detected, std::string* trailing) {
  // Cleared for all encodings, so nothing from an earlier page is appended when this one is
  // written.
  if (trailing) trailing->clear();
  bytes.remove_prefix(std::min(detected.bomLength, bytes.size()));
  std::string out;
  switch (detected.encoding) {
    case TextEncoding::Ansi:
      // Nothing has to be set aside here: every byte has a character of its own, and Utf8ToCp1252
      // turns it back.
      return Cp1252ToUtf8(bytes);
    case TextEncoding::Utf8: {
      out.reserve(bytes.size());
      // Runs of well-formed text go over whole; only a byte that starts no character is looked at.
      std::size_t run = 0, pos = 0;
      while ((pos = WellFormedEnd(bytes, pos)) < bytes.size()) {
        out.append(bytes.substr(run, pos - run));
        // A stray E9 is kept as U+DCE9. If the page itself holds the bytes ED B3 A9, they are
        // malformed as well and are kept as three separate surrogates, so the two cases stay
        // distinct.
        AppendSurrogate(out, static_cast<char16_t>(kByteSurrogateBase + static_cast<unsigned char>(bytes[pos])));
        run = ++pos;
      }
      // The rest behind the last stray byte, or the whole text when there was none.
      out.append(bytes.substr(run));
      return out;
    }
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16LE: {
      const bool big = detected.encoding == TextEncoding::Utf16BE;
      const std::size_t even = bytes.size() & ~std::size_t{1};
      // An odd last byte is handed to the caller, who gives it back to EncodePageText.
      if (trailing && even < bytes.size()) trailing->assign(bytes.substr(even));
      const std::u16string units = Utf16FromBytes(bytes.substr(0, even), big);
      out.reserve(units.size());
      for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
          AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
          ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
          // An unpaired surrogate is kept under its own number, so the same unit can be written
          // again.
          AppendSurrogate(out, u);
        } else {
          AppendUtf8(out, u);
        }
      }
      return out;
    }
  }
  return out;
}

std::string EncodePageText(std::string_view text, DetectedEncoding detected, Unrepresentable mode,
                           std::string_view trailing) {
  std::string out;
  // The mark was removed in decoding, and its length tells that there was one.
  if (detected.bomLength > 0) out += ByteOrderMark(detected.encoding);
  switch (detected.encoding) {
    case TextEncoding::Ansi:
      out += Utf8ToCp1252(text, mode);
      break;
    case TextEncoding::Utf8: {
      out.reserve(out.size() + text.size());
      std::size_t run = 0, pos = 0;
      while ((pos = WellFormedEnd(text, pos)) < text.size()) {
        out.append(text.substr(run, pos - run));
        // WellFormedEnd stops at kept surrogates because their three-byte form is not well-formed,
        // so they have to be looked for here first.
        if (const char16_t s = SurrogateAt(text, pos)) {
          // U+DCE9 becomes the byte E9 again. Other surrogates stand for no byte and have no UTF-8
          // form, so they are replaced.
          if (s >= kByteSurrogateBase + 0x80 && s <= kByteSurrogateBase + 0xFF) out.push_back(static_cast<char>(s - kByteSurrogateBase));
          else AppendUtf8(out, kReplacement);
          pos += 3;
        } else {
          // A byte that is no character of the text: the Windows-1252 character it stands for.
          char32_t cp;
          NextCodePoint(text, pos, cp);
          AppendUtf8(out, cp);
          ++pos;
        }
        // The next run starts behind what has just been written; otherwise the kept bytes would be
        // copied a second time.
        run = pos;
      }
      out.append(text.substr(run));
      break;
    }
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16LE: {
      std::u16string units;
      units.reserve(text.size());
      for (std::size_t pos = 0; pos < text.size();) {
        // Asked before NextCodePoint, which would take the ED of a kept surrogate for a
        // Windows-1252 character.
        if (const char16_t s = SurrogateAt(text, pos)) {
          units.push_back(s);
          pos += 3;
          continue;
        }
        char32_t cp;
        pos += NextCodePoint(text, pos, cp);
        AppendUtf16(units, cp);
      }
      out += Utf16ToBytes(units, detected.encoding == TextEncoding::Utf16BE);
      break;
    }
  }
  // Comes last, where the odd byte stood in the page.
  out += trailing;
  return out;
}

}  // namespace ob
