/*
 * Converts text between its plain form and the forms that script strings, markup and JSON inside a
 * script string need. The functions work byte by byte on UTF-8, keep no state between calls and
 * return or append their result. SecureScriptString repairs a body that may already hold escapes,
 * ScriptStringBody encodes plain text, and ScriptStringValue decodes a body to what a browser
 * reads. The attribute and JSON writers decode first and encode again, so existing escapes are not
 * escaped twice.
 */
#include "script/ScriptText.h"

#include "platform/Encoding.h"

namespace ob {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `count` hex digits at `pos`; -1 when they are not all there.
long ReadHex(std::string_view s, std::size_t pos, std::size_t count) {
  // Checked before the loop, so no index below can pass the end of the text.
  if (pos + count > s.size()) return -1;
  long v = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int d = HexValue(s[pos + i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string EscapeScriptLink(std::string_view text, int mode) {
  std::string s;
  s.reserve(text.size() + 16);
  if (mode == kLinkMode && StartsWithNoCase(text, "javascript:")) {
    // Backslashes are part of the script code here; doubled, they reach the browser as typed.
    for (char c : text) {
      if (c == '\\') s += '\\';
      s += c;
    }
  } else if (mode == kLinkMode || mode == kPathMode) {
    std::string_view rest = text;
    if (text.size() >= 2) {
      bool fileAddress = false;
      if (IsAsciiLetter(text[0]) && text[1] == ':') {
        s += "file:///";
        s += text[0];
        s += '|';
        rest = text.substr(2);
        fileAddress = true;
      } else if (mode == kPathMode && text[0] == '/' && text[1] != '/') {
        // A local POSIX path: its file address is file:// followed by the path.
        s += "file://";
        fileAddress = true;
      }
      for (char c : rest) {
        switch (c) {
          case ' ': s += "%20"; break;
          case '(': s += "%28"; break;
          case ')': s += "%29"; break;
          case '\\': s += '/'; break;
          // In a file address these would start an escape, a fragment or a query.
          case '%': s += fileAddress ? "%25" : "%"; break;
          case '#': s += fileAddress ? "%23" : "#"; break;
          case '?': s += fileAddress ? "%3F" : "?"; break;
          default: s += c;
        }
      }
    } else {
      // Fewer than two characters cannot hold a drive prefix, and only a backslash is changed.
      for (char c : text) s += (c == '\\') ? '/' : c;
    }
  } else if (mode == kDoubleMode) {
    for (char c : text) {
      if (c == '\\') s += '\\';
      s += c;
    }
  } else {
    s.assign(text);
  }
  std::string out;
  out.reserve(s.size() + 4);
  // Quotes come last, since the passes above would double the added backslashes or turn them into
  // slashes.
  for (char c : s) {
    if (c == '\'' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// Running it again on its own result changes nothing, because every backslash it writes starts a
// pair that the first branch copies whole.
std::string SecureScriptString(std::string_view body) {
  std::string out;
  out.reserve(body.size() + 8);
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '\\') {
      // The index stays on the backslash, so a following line end is handled by the next turn and
      // becomes \r or \n.
      if (i + 1 >= body.size() || body[i + 1] == '\r' || body[i + 1] == '\n') {
        out += "\\\\";
      } else {
        out += c;
        out += body[++i];
        // The escaped character may itself be the '<' of "</": guard what follows it too.
        if (body[i] == '<' && i + 1 < body.size() && (body[i + 1] == '/' || body[i + 1] == '!')) out += '\\';
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '<':
        out += c;
        if (i + 1 < body.size() && (body[i + 1] == '/' || body[i + 1] == '!')) out += '\\';
        break;
      default: out += c;
    }
  }
  return out;
}

// Escapes may name UTF-16 halves, so a high half waits in highSurrogate until the next unit.
// Anything else that writes output flushes it first; line continuations write nothing, so a pair
// may span one.
std::string ScriptStringValue(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  char32_t highSurrogate = 0;
  auto flushSurrogate = [&] {
    // A high half without its partner has no UTF-8 form and becomes the replacement character.
    if (highSurrogate) AppendUtf8(out, 0xFFFD);
    highSurrogate = 0;
  };
  auto unit = [&](char32_t u) {
    if (u >= 0xD800 && u <= 0xDBFF) {
      flushSurrogate();
      highSurrogate = u;
      return;
    }
    if (u >= 0xDC00 && u <= 0xDFFF && highSurrogate) {
      AppendUtf8(out, 0x10000 + ((highSurrogate - 0xD800) << 10) + (u - 0xDC00));
      highSurrogate = 0;
      return;
    }
    flushSurrogate();
    AppendUtf8(out, u);
  };
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    // A backslash at the very end has nothing to escape and is copied as text.
    if (c != '\\' || i + 1 >= body.size()) {
      flushSurrogate();
      out += c;
      continue;
    }
    const char e = body[++i];
    switch (e) {
      case 'b': unit(0x08); break;
      case 'f': unit(0x0C); break;
      case 'n': unit(0x0A); break;
      case 'r': unit(0x0D); break;
      case 't': unit(0x09); break;
      case 'v': unit(0x0B); break;
      case '\r':
        // CR LF is one line end, so the continuation swallows both.
        if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
        break;
      case '\n': break;
      case 'x': {
        const long v = ReadHex(body, i + 1, 2);
        // A malformed escape yields its letter and leaves the index alone, so \xZ1 reads as xZ1.
        if (v < 0) {
          unit('x');
        } else {
          unit(static_cast<char32_t>(v));
          i += 2;
        }
        break;
      }
      case 'u': {
        long v = -1;
        if (i + 1 < body.size() && body[i + 1] == '{') {
          const std::size_t close = body.find('}', i + 2);
          // Accepts one to six digits between the braces, which also keeps the value well within a
          // long.
          if (close != std::string_view::npos && close > i + 2 && close - (i + 2) <= 6) {
            v = ReadHex(body, i + 2, close - (i + 2));
            if (v >= 0 && v <= 0x10FFFF) i = close;
            else v = -1;
          }
        } else {
          v = ReadHex(body, i + 1, 4);
          if (v >= 0) i += 4;
        }
        unit(v < 0 ? U'u' : static_cast<char32_t>(v));
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          // Legacy octal escapes: up to three digits, at most 0377.
          unsigned v = static_cast<unsigned>(e - '0');
          // A first digit above 3 allows one more digit only, keeping the value within a byte:
          // \477 is octal 47, an apostrophe, followed by the text 7.
          const std::size_t maxDigits = e <= '3' ? 3 : 2;
          std::size_t digits = 1;
          while (digits < maxDigits && i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7') {
            v = v * 8 + static_cast<unsigned>(body[++i] - '0');
            ++digits;
          }
          unit(v);
        } else if (static_cast<unsigned char>(e) == 0xE2 && i + 2 < body.size() &&
                   static_cast<unsigned char>(body[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(body[i + 2]) == 0xA8 || static_cast<unsigned char>(body[i + 2]) == 0xA9)) {
          i += 2;  // a line continuation with U+2028 or U+2029
        } else {
          flushSurrogate();
          out += e;  // the escaped character itself (the rest of a multi-byte one follows as it is)
        }
    }
  }
  // A high half may still be waiting when the text ends.
  flushSurrogate();
  return out;
}

std::string ScriptStringBody(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '<': out += "\\x3C"; break;
      // Two fixed hex digits, because after a short \0 a following digit would be read as part of
      // an octal escape.
      case '\0': out += "\\x00"; break;
      default:
        if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          // Older script engines treat these two characters as line ends, which would break the
          // literal.
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          i += 2;
        } else {
          out += c;
        }
    }
  }
  return out;
}

// The order matters: securing first lets the decoder see a well-formed body, the attribute escape
// must act on the decoded value, and the script escape goes outermost. Both a"b and a\"b end as
// a&quot;b.
std::string ScriptStringForAttribute(std::string_view body) {
  return ScriptStringBody(HtmlAttribute(ScriptStringValue(SecureScriptString(body))));
}

std::string SecureParam(std::string_view arg) {
  // The length test keeps a lone quote, which is both first and last character, from counting as a
  // quoted string.
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') {
    std::string out = "\"";
    out += SecureScriptString(arg.substr(1, arg.size() - 2));
    out += '"';
    return out;
  }
  return std::string(arg);
}

std::string HtmlAttribute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// Quotes stay as they are, so the result suits element content but not attribute values.
std::string HtmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// Each backslash and quote is already a pair when SecureScriptString runs, so that step adds only
// the line end and markup guards.
std::string ScriptSingleQuoted(std::string_view text) {
  std::string s;
  s.reserve(text.size() + 4);
  for (char c : text) {
    switch (c) {
      case '\\': s += "\\\\"; break;
      case '\'': s += "\\'"; break;
      case '"': s += "\\\""; break;
      default: s += c;
    }
  }
  return SecureScriptString(s);
}

namespace {

// Follows the JSON grammar, which is narrower than script numbers: 007, .5 and 1. are refused and
// end up as strings, since a JSON parser would reject the whole text.
bool IsJsonNumber(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
  if (t[i] == '0' && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9') return false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i < t.size() && t[i] == '.') {
    if (++i >= t.size() || t[i] < '0' || t[i] > '9') return false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    if (++i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  }
  return i == t.size();
}

// True when the text goes into the JSON string as it is.
bool PlainJsonText(std::string_view t) {
  for (const char c : t) {
    // The cast keeps UTF-8 bytes above 0x7F, negative where char is signed, from looking like
    // control characters.
    if (c == '"' || c == '\\' || c == '\'' || c == '<' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

}  // namespace

// Two readers undo the escapes, first the script string and then JSON. The argument "a\"b" is
// decoded to a"b and written as "a\\\"b"; the script leaves "a\"b" and JSON gives a"b again.
void AppendJsonInSingleQuoted(std::string& out, const std::string& arg) {
  if (IsJsonNumber(arg)) {
    out += arg;
    return;
  }
  // Texts the list builders never write (every argument is a number or a quoted string) keep
  // their text, as a string.
  const bool quoted = arg.size() >= 2 && arg.front() == '"' && arg.back() == '"';
  const std::string_view body = quoted ? std::string_view(arg).substr(1, arg.size() - 2) : std::string_view(arg);
  out += '"';
  if (PlainJsonText(body)) {
    out += body;
  } else {
    // Only a quoted argument has script escapes to resolve; in other text a backslash is literal.
    const std::string value = quoted && body.find('\\') != std::string_view::npos ? ScriptStringValue(body) : std::string(body);
    for (const char c : value) {
      // each JSON escape's backslash is itself escaped for the script string
      switch (c) {
        case '"': out += "\\\\\""; break;
        // One backslash needs four: the script string halves them to two, JSON to one.
        case '\\': out += "\\\\\\\\"; break;
        // JSON has no escape for an apostrophe, so only the script level is escaped.
        case '\'': out += "\\'"; break;
        case '<': out += "\\\\u003c"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\\\u00";
            // The two nibbles complete a four-digit escape; a line feed ends as 000a.
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
          } else {
            out += c;
          }
      }
    }
  }
  out += '"';
}

}  // namespace ob
