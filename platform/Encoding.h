#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ob {

// Texts inside the program are UTF-8. Files come in one of these; the numbers are the ones the text
// file reader and writer use.
enum class TextEncoding { Ansi = 0, Utf16BE = 1, Utf16LE = 2, Utf8 = 3 };

// What to write for a character the target encoding has no byte for. Nothing is ever dropped:
// either it becomes an escape the browser reads back as the same character, or the caller is told.
enum class Unrepresentable {
  Report,         // write '?' and set the lost flag
  HtmlReference,  // write &#N; (markup)
  ScriptEscape,   // write \uXXXX, a surrogate pair above U+FFFF (script strings)
};

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// True when every byte is below 0x80.
bool IsAscii(std::string_view bytes);
// Equal when ASCII letters are compared without their case; other bytes must match.
bool EqualNoCaseAscii(std::string_view a, std::string_view b);

// Windows-1252 ("ANSI") bytes to UTF-8. Every byte has a character (the five bytes Windows-1252
// leaves free map to the control characters of the same number), so nothing is lost.
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 to Windows-1252. Characters outside Windows-1252 are written as `mode` says; `lost` (when
// given) is set true when `replacement` ('?' unless given) had to stand for one. Bytes of the input that are not UTF-8 are taken as
// Windows-1252 characters themselves, so they come out unchanged.
std::string Utf8ToCp1252(std::string_view text, Unrepresentable mode = Unrepresentable::Report,
                         bool* lost = nullptr, char replacement = '?');
// Bytes of a legacy file (old menu text layout, old .ini, "ANSI" page): UTF-8 when they are valid
// UTF-8, else Windows-1252.
std::string LegacyToUtf8(std::string_view bytes);

// How bytes that should have been UTF-8 and were not were read.
enum class Utf8Repair {
  None,          // they were UTF-8
  ReadAsCp1252,  // plainly Windows-1252 text: read as that, so every character keeps its meaning
  Replaced,      // neither: each byte that starts no UTF-8 sequence became U+FFFD
};
// Text that says it is UTF-8. Bytes that are not, but plainly are Windows-1252 (not one well-formed
// multi-byte sequence, and no byte that Windows-1252 leaves without a character), are read as
// Windows-1252; anything else keeps its well-formed sequences and every other byte becomes U+FFFD,
// counted in `replaced`.
std::string RepairUtf8(std::string_view bytes, Utf8Repair& repair, std::size_t* replaced = nullptr);

// UTF-8 <-> UTF-16 (native 16-bit units). Invalid UTF-8 bytes are taken as Windows-1252 characters;
// unpaired surrogates of UTF-16 become U+FFFD and set `lost`.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text, bool* lost = nullptr);
// UTF-16 bytes in the given byte order <-> 16-bit units. A trailing odd byte becomes U+FFFD and sets
// `lost`.
std::u16string Utf16FromBytes(std::string_view bytes, bool bigEndian, bool* lost = nullptr);
std::string Utf16ToBytes(std::u16string_view text, bool bigEndian);

// The byte-order mark of an encoding (empty for ANSI).
std::string_view ByteOrderMark(TextEncoding encoding);

struct DetectedEncoding {
  TextEncoding encoding = TextEncoding::Ansi;
  std::size_t bomLength = 0;  // bytes of byte-order mark at the start, 0 when none
};

// Encoding of a file's bytes: a byte-order mark decides; without one, UTF-16 is recognised by its
// zero bytes, valid UTF-8 is UTF-8 and anything else is ANSI (Windows-1252).
DetectedEncoding DetectEncoding(std::string_view bytes);

// The charset a page declares in a <meta> element ("charset=..." in a content attribute, or a
// charset attribute), lower-cased; empty when it declares none.
std::string DeclaredCharset(std::string_view page);

// Encoding of a web page: a byte-order mark decides, then a declared charset (UTF-8; any other but
// UTF-16 gives Ansi, which holds the page byte for byte), then the rule of DetectEncoding.
DetectedEncoding DetectPageEncoding(std::string_view bytes);

// Bytes in the given encoding (byte-order mark skipped when `detected.bomLength` says so) to UTF-8.
// `lost` is set when a sequence could not be decoded (it becomes U+FFFD).
std::string DecodeText(std::string_view bytes, DetectedEncoding detected, bool* lost = nullptr);
// Shorthand: detect, then decode.
std::string DecodeText(std::string_view bytes, bool* lost = nullptr);

// UTF-8 text to bytes of the encoding, with its byte-order mark first when `withBom` is set (ANSI has
// none). Only ANSI can meet a character it cannot hold; `mode` and `lost` as for Utf8ToCp1252.
std::string EncodeText(std::string_view text, TextEncoding encoding, bool withBom,
                       Unrepresentable mode = Unrepresentable::Report, bool* lost = nullptr);

// The character at `pos` of a UTF-8 text and the bytes it takes; a byte that starts no well-formed
// sequence is one Windows-1252 character. `pos` must be inside the text.
std::size_t NextCodePoint(std::string_view text, std::size_t pos, char32_t& cp);
// The escape of one character as `mode` says ('?' for Report).
void AppendCharacterEscape(std::string& out, char32_t cp, Unrepresentable mode);

// A page's bytes as text that keeps every byte. What the codec cannot read (a byte of a UTF-8 page
// that starts no character, a lone surrogate of a UTF-16 page) is held in the text as a surrogate
// code point in UTF-8 form, which no real character uses; EncodePageText writes each back as it
// came. The odd last byte of a UTF-16 page goes to `trailing`. Other encodings as DecodeText.
std::string DecodePageText(std::string_view bytes, DetectedEncoding detected, std::string* trailing);
// The inverse of DecodePageText for text read from a page of that encoding, with `trailing` after
// the text; characters a single-byte page cannot hold as `mode` says.
std::string EncodePageText(std::string_view text, DetectedEncoding detected, Unrepresentable mode,
                           std::string_view trailing);

// One code point as UTF-8 (U+FFFD for values that are no character).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace ob
