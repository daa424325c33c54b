#pragma once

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

// Finds the next call "identifier ( ... )" at or after `cursor` and leaves `cursor` just after its
// closing parenthesis. The scan is byte based and never builds a syntax tree, so the caller may edit
// the text between two calls as long as it moves the cursor to match. A bracketed list broken by a
// line end outside quotes is no call: the search goes on inside that list. False at the end of the
// text (the call record is then not valid).
bool ParseNextCall(std::string_view text, std::size_t& cursor, OldCall& call);

// The value of the first "key = value" at or after `pos` (the key may be part of a longer word);
// the value runs to the first semicolon or blank. On success `pos` stays on the byte that ended the
// value, so a series of look-ups walks forward; when the key or its equals sign is missing the
// result is empty and `pos` is left as it was.
std::string GetAssignedValue(std::string_view text, std::string_view key, std::size_t& pos);

}  // namespace ob
