/*
 * Turns values into the texts of menu files, records and page scripts and back, with no state kept
 * between calls. Numbers are read through ReadDecimal, which the blank-run decoder also uses for
 * its counts. ReplaceAll carries the encodings whose marks can be swapped one after another, while
 * the legacy and script escapes scan the text once, because there one character decides how the
 * next is read. An encoder and its decoder have to change together, since saved files hold the
 * encoded form.
 */
#include "model/ValueText.h"

#include <climits>

namespace ob {

namespace {

// Spelled out because isspace depends on the locale and is undefined for negative char values,
// which UTF-8 bytes are where char is signed.
bool IsSpaceChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

constexpr std::string_view kNbsp = "&nbsp; ";
// A blank run longer than this in a file is not expanded: a number in a broken or hostile file must
// not decide how much memory a value takes.
constexpr long long kMaxBlankRun = 1 << 20;

}  // namespace

long long ReadDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpaceChar(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    int digit = text[i] - '0';
    // Tested before multiplying, as signed overflow is undefined. After 922337203685477580 a digit
    // 7 still fits and gives LLONG_MAX exactly; a digit 8 saturates, and the digits left are
    // skipped.
    if (value > (LLONG_MAX - digit) / 10) {
      value = LLONG_MAX;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      break;
    }
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

int ReadInt(std::string_view text) {
  long long v = ReadDecimal(text);
  // The limits come before the cast: "3000000000" gives INT_MAX, not a wrapped negative number.
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

std::string FormatInt(long long value) { return std::to_string(value); }

std::string WithLineEnds(std::string_view text, std::string_view lineEnd) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // Steps over the LF of a pair so that it counts once: "a\r\nb\rc" gets two line ends, not
      // three.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.append(lineEnd);
    } else if (text[i] == '\n') {
      out.append(lineEnd);
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  // An empty text is found at every position without moving pos on, so the loop below would never
  // end.
  if (from.empty()) return std::string(text);
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    std::size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    // The search goes on behind the match in the source, so inserted text is not searched again:
    // "aaa" with "aa" to "b" gives "ba".
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Equal lengths keep b[i] in range below. Only A to Z are folded; the bytes of other letters
  // must match exactly.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string TrimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsSpaceChar(text[b])) ++b;
  while (e > b && IsSpaceChar(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::string EncodeValueText(std::string_view text) {
  // Line ends go first, so a CR LF at an edge becomes four visible characters and is not counted
  // into a blank run.
  std::string s = ReplaceAll(text, "\r\n", "\\r\\n");
  std::size_t lead = 0;
  while (lead < s.size() && IsSpaceChar(s[lead])) ++lead;
  // "  ab" becomes "&nbsp; 2_ab". A text of blanks alone becomes just this marker, whose last
  // character is "_", so the trailing scan finds nothing and the run is not written twice.
  if (lead > 0) s = std::string(kNbsp) + FormatInt(static_cast<long long>(lead)) + "_" + s.substr(lead);
  std::size_t end = s.size();
  while (end > 0 && IsSpaceChar(s[end - 1])) --end;
  std::size_t trail = s.size() - end;
  if (trail > 0) s = s.substr(0, end) + "_" + std::string(kNbsp) + FormatInt(static_cast<long long>(trail));
  return s;
}

std::string DecodeValueText(std::string_view text) {
  // Most texts carry no blank-run marker and no line end: nothing to decode.
  if (text.find_first_of("&_\\") == std::string_view::npos) return std::string(text);
  std::string s(text);
  // Leading run.
  if (s.size() > kNbsp.size() && EqualsNoCase(std::string_view(s).substr(0, kNbsp.size()), kNbsp)) {
    // In "&nbsp; 2_ab" the count starts at 7 and the underscore is at 8. Without an underscore, or
    // with a count out of range, the text stays as it is.
    std::size_t u = s.find('_', kNbsp.size());
    if (u != std::string::npos) {
      long long n = ReadDecimal(std::string_view(s).substr(kNbsp.size(), u - kNbsp.size()));
      if (n > 0 && n <= kMaxBlankRun) s = std::string(static_cast<std::size_t>(n), ' ') + s.substr(u + 1);
    }
  }
  // Trailing run: "_&nbsp; N" at the end. An underscore must be there: a text without one never
  // came from the encoder.
  std::size_t u = s.rfind('_');
  std::size_t b = s.rfind(' ');
  // In "ab_&nbsp; 2" the last underscore is at 2 and the last space at 9, which is 2 + 7. The
  // fixed distance keeps an unrelated underscore or space from passing for a marker.
  if (u != std::string::npos && b != std::string::npos && b == u + 7 &&
      EqualsNoCase(std::string_view(s).substr(u + 1, 6), "&nbsp;")) {
    long long n = ReadDecimal(std::string_view(s).substr(b));
    if (n > 0 && n <= kMaxBlankRun) s = s.substr(0, u) + std::string(static_cast<std::size_t>(n), ' ');
  }
  // Line ends are restored last, the reverse of the encoder's order.
  return ReplaceAll(s, "\\r\\n", "\r\n");
}

std::string EscapeLegacyText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case ';': out += "\\s"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

// One scan from left to right keeps an escaped backslash apart from what follows it: two
// backslashes and an n give a backslash and an n, where chained replacements could make a line
// feed.
std::string UnescapeLegacyText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t bs = text.find('\\', p);
    // A lone backslash at the very end escapes nothing; the loop stops and the append after it
    // keeps the backslash.
    if (bs == std::string_view::npos || bs + 1 >= text.size()) break;
    out.append(text.substr(p, bs - p));
    char next = text[bs + 1];
    switch (next) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 's': out += ';'; break;
      default:
        // An unknown escape keeps both characters, so "\q" comes through unchanged.
        out += '\\';
        out += next;
    }
    p = bs + 2;
  }
  if (p < text.size()) out.append(text.substr(p));
  return out;
}

std::string EscapeText(std::string_view text, bool unescape) {
  return unescape ? UnescapeLegacyText(text) : EscapeLegacyText(text);
}

std::string JoinRecord(std::span<const std::string> fields) {
  std::string s;
  // Fields go in as they are, so a text that may hold ';' has to be escaped first, or a reader
  // would split it in two.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) s += ';';
    s += fields[i];
  }
  return s;
}

std::string UnjoinText(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, "~@^`", ";"), "|_#`", "\r\n");
}

std::string EscapeScriptString(std::string_view text, bool keepTypedBackslashes) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '\\': {
        if (!keepTypedBackslashes) {
          out += "\\\\";
          break;
        }
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '\\') {
          // A typed pair stays a pair, taken together: its second backslash must not be read again
          // as the start of an escape of the character after it.
          out += "\\\\";
          ++i;
          break;
        }
        // A typed "\d" stays as it is. A final backslash is doubled because it would escape the
        // closing quote, and "\'" becomes "\\\'": the backslash is doubled here and the quote is
        // escaped on its own turn. Before u, x or a digit a single backslash could begin a
        // malformed or octal escape.
        bool risky = next == '\0' || next == '\'' || next == '"' || next == '\r' || next == '\n' || next == 'u' ||
                     next == 'x' || (next >= '0' && next <= '9');
        out += risky ? "\\\\" : "\\";
        break;
      }
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\'': out += "\\'"; break;
      case '"': out += "\\\""; break;
      case '<':
        out += '<';
        if (i + 1 < text.size() && text[i + 1] == '/') {
          out += "\\/";
          ++i;
        }
        break;
      // The two separators are the UTF-8 bytes E2 80 A8 and E2 80 A9; other characters that begin
      // with E2 pass through byte by byte.
      case '\xE2':
        // U+2028 and U+2029 end a line inside a script string.
        if (i + 2 < text.size() && text[i + 1] == '\x80' && (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
          out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          i += 2;
          break;
        }
        out += c;
        break;
      default: out += c;
    }
  }
  return out;
}

std::string EscapeScriptText(std::string_view text, bool /*flag*/) { return EscapeScriptString(text, false); }

std::string QuoteText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out.append(text);
  out += '"';
  return out;
}

std::string EscapeProfileText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

std::string UnescapeProfileText(std::string_view text) {
  return ReplaceAll(ReplaceAll(ReplaceAll(text, "\\r", "\r"), "\\n", "\n"), "\\t", "\t");
}

int FindKeywordIndex(const char* const* table, int count, std::string_view text) {
  // A null entry ends the table even before count is reached.
  for (int i = 0; i < count && table[i]; ++i)
    if (EqualsNoCase(table[i], text)) return i;
  return -1;
}

bool IsNumericText(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  // Checked after the minus is gone, so "-" and "-." fail while "-.5" and "5." pass. A plus sign
  // or a blank fails in the loop.
  if (text.empty() || text == ".") return false;
  int points = 0;
  for (char c : text) {
    if (c == '.') {
      if (++points > 1) return false;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

}  // namespace ob
