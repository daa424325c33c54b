#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

// One call found in old menu script: its name, the raw texts of the arguments of its first
// bracketed list (quotes, backslashes and leading blanks exactly as in the page) and the byte
// positions the rewrites need.
struct OldCall {
  std::string name;
  std::vector<std::string> args;
  std::size_t start = 0;  // first letter of the name
  std::size_t lb = 0;     // the opening bracket; 0 when the call has no bracketed list
  std::size_t rb = 0;     // the bracket that closed the list; 0 when there is none
};

// Space, tab, CR and LF: the only blanks old menu script is scanned for.
bool IsScriptBlank(char c);

// The bytes that begin a two-byte character in the charset of a page. In Shift_JIS, Big5 and GBK
// pages the second byte of a character may be a backslash, a bracket or a letter, so the scanners
// step over such a character whole. None for UTF-8, Windows-1252 and single-byte pages, whose
// non-ASCII bytes never hide an ASCII one.
class LeadBytes {
 public:
  // A page's charset: its byte-order mark, else the charset it declares, else the one its bytes
  // tell: UTF-8, a double-byte charset (GuessDoubleByteCharset), or else Windows-1252.
  static LeadBytes ForPage(std::string_view page);

  bool any() const { return any_; }
  // Where the character after the one starting at `pos` starts.
  std::size_t Next(std::string_view text, std::size_t pos) const {
    return any_ && lead_[static_cast<unsigned char>(text[pos])] && pos + 1 < text.size() ? pos + 2 : pos + 1;
  }

 private:
  std::array<bool, 256> lead_{};
  bool any_ = false;
};

// Finds the next call "identifier ( ... )" at or after `cursor` and leaves `cursor` just after its
// closing parenthesis. The scan is byte based and never builds a syntax tree, so the caller may edit
// the text between two calls as long as it moves the cursor to match. A bracketed list broken by a
// line end outside quotes is no call: the search goes on inside that list. False at the end of the
// text (the call record is then not valid). `leads` tells the page's two-byte characters; the cursor
// must stand where a character starts. `broken`, when given, gets the name of every call passed over
// that way, so that a caller can tell a page whose calls it never saw.
bool ParseNextCall(std::string_view text, std::size_t& cursor, OldCall& call, const LeadBytes& leads = {},
                   std::vector<std::string>* broken = nullptr);

// The value of the first "key = value" at or after `pos` (the key may be part of a longer word);
// the value runs to the first semicolon or blank. On success `pos` stays on the byte that ended the
// value, so a series of look-ups walks forward; when the key or its equals sign is missing the
// result is empty and `pos` is left as it was.
std::string GetAssignedValue(std::string_view text, std::string_view key, std::size_t& pos);

}  // namespace ob
