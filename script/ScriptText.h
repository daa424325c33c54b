#pragma once

#include <string>
#include <string_view>

namespace ob {

// Modes of EscapeScriptLink.
inline constexpr int kLinkMode = 1;    // item links
inline constexpr int kPathMode = 2;    // file paths
inline constexpr int kDoubleMode = 4;  // backslashes doubled only

// A link or path made fit for a double-quoted page-script string: drive paths (and, in path mode,
// absolute POSIX paths) become file addresses with blanks and parentheses percent-encoded,
// backslashes become slashes ("javascript:" links keep them, doubled), quotes get a backslash.
std::string EscapeScriptLink(std::string_view text, int mode);

// The body of a double-quoted script string made safe whatever it holds. Backslash pairs that are
// already escapes are kept (so a text escaped by one of the value encodings passes unchanged); a
// bare double quote gets a backslash; a backslash that would swallow a line end or the closing
// quote is doubled; CR and LF become \r and \n; and "</" and "<!" become "<\/" and "<\!" so that the
// string can never end or confuse the script element around it. The browser reads the same text.
std::string SecureScriptString(std::string_view body);

// An argument made safe: a double-quoted argument gets SecureScriptString on its body; anything
// else (numbers) is returned as it is.
std::string SecureParam(std::string_view arg);

// Escapes for generated markup.
std::string HtmlAttribute(std::string_view text);  // & " < > as references
std::string HtmlText(std::string_view text);       // & < > as references

// A text for a single-quoted script string inside markup-free script: backslash, both quotes, line
// ends escaped, then SecureScriptString's guards.
std::string ScriptSingleQuoted(std::string_view text);

}  // namespace ob
