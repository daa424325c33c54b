#pragma once

#include <string>
#include <string_view>
#include <span>
#include <vector>

// Text encodings shared by every text-bearing value of the menu model: the attribute form of menu
// files, the older ';'-joined record form, the joined form of the oldest files and the escape for
// strings of the page script. All are pure functions of their input and never fail.
namespace ob {

// Decimal reading used for every number in files and texts: leading white space, an optional sign,
// digits; anything else ends the number; no digits gives 0. Saturates instead of overflowing.
long long ReadDecimal(std::string_view text);
// ReadDecimal brought into int range.
int ReadInt(std::string_view text);
// "%d".
std::string FormatInt(long long value);

// Attribute form: CR LF as the four characters \r\n, edge white-space runs as "&nbsp; N_" markers.
std::string EncodeValueText(std::string_view text);
std::string DecodeValueText(std::string_view text);

// Older-layout escape: \ -> \\, ; -> \s, CR -> \r, LF -> \n; and its single-scan reverse.
std::string EscapeLegacyText(std::string_view text);
std::string UnescapeLegacyText(std::string_view text);
// The same escape under the file format's name: unescape selects the direction.
std::string EscapeText(std::string_view text, bool unescape);

// The fields of one record of the older text layout, joined by ";".
std::string JoinRecord(std::span<const std::string> fields);

// Joined form of the oldest files: "~@^`" -> ";" then "|_#`" -> CR LF. Read only.
std::string UnjoinText(std::string_view text);

// Escape for a double-quoted string of the page script. With the flag set: the escape of the menu
// format (\\, \r, \n, \', \"). Whatever the flag, the result is always a valid string literal body
// that cannot end the script element: "</" is written "<\/" and U+2028/U+2029 as \u2028/\u2029; with
// the flag clear the same escapes apply, so text from a user can never break out of its string.
std::string EscapeScriptText(std::string_view text, bool flag);
// The body of a double-quoted script string: quotes, line ends, "</" and U+2028/2029 escaped.
// Backslashes are doubled, or, for typed links, kept as typed except where one would swallow the
// closing quote or an escape we add, or make the string invalid.
std::string EscapeScriptString(std::string_view text, bool keepTypedBackslashes);
// The text between double quotes.
std::string QuoteText(std::string_view text);

// Profile form of texts: CR, LF and TAB as \r, \n, \t; and back.
std::string EscapeProfileText(std::string_view text);
std::string UnescapeProfileText(std::string_view text);

// Case-insensitive (ASCII) comparison and lower-casing.
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);
// Blanks (and tabs, CR, LF) removed from both ends.
std::string TrimBlanks(std::string_view text);
// Every occurrence of from replaced by to (from not empty).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Every line end (CR LF, a lone CR, a lone LF) written as `lineEnd`.
std::string WithLineEnds(std::string_view text, std::string_view lineEnd);

// Index of the first keyword equal to text (case-insensitive), or -1.
int FindKeywordIndex(const char* const* table, int count, std::string_view text);

// Numeric size text: after one optional leading minus, not empty, not a single point, digits with
// at most one point.
bool IsNumericText(std::string_view text);

}  // namespace ob
