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

// The text a browser reads from the body of a script string literal (escapes resolved: \n, \xHH,
// \uHHHH, \u{...}, octal, line continuations; any other escaped character stands for itself).
std::string ScriptStringValue(std::string_view body);
// A text written as the body of a script string literal that holds only the text itself: every
// backslash, quote and line end is escaped, so the browser reads back exactly `text`.
std::string ScriptStringBody(std::string_view text);
// A script string body whose value is then put into markup by document.write inside a
// double-quoted attribute: the value the browser reads is escaped for the attribute, then written
// back as a plain string body. The string can neither end early nor add markup of its own.
std::string ScriptStringForAttribute(std::string_view body);

// Escapes for generated markup.
std::string HtmlAttribute(std::string_view text);  // & " < > as references
std::string HtmlText(std::string_view text);       // & < > as references

// A text for a single-quoted script string inside markup-free script: backslash, both quotes, line
// ends escaped, then SecureScriptString's guards.
std::string ScriptSingleQuoted(std::string_view text);

// An argument in its script form (a decimal number, or a double-quoted string with its escapes),
// appended as the JSON value it stands for, written inside a single-quoted script string: the
// browser reads the string, then the JSON in it. No '<' is written, so nothing can end or confuse
// the script element around it.
void AppendJsonInSingleQuoted(std::string& out, const std::string& arg);

}  // namespace ob
