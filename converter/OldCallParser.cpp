/*
 * Finds calls in old menu script by stepping through the page's bytes, keeping nothing between
 * calls but the caller's cursor. The table from LeadBytes::ForPage sets the length of the steps,
 * so a bracket inside a two-byte character is not taken for syntax. ParseNextCall reads a name and
 * its parenthesis, then passes each list item to ScanArgument, whose verdict either extends the
 * call or sends the search back inside the list. GetAssignedValue is a separate look-up for plain
 * assignments.
 */
#include "converter/OldCallParser.h"

#include "platform/CharsetGuess.h"
#include "platform/Encoding.h"
#include "platform/PageCharset.h"

namespace ob {
namespace {

// Digits do not count: in "a1(x)" the name ends before the 1, no parenthesis follows it, and no
// call is reported.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsScriptBlank(text[pos])) ++pos;
  return pos;
}

enum class ArgEnd { Ok, Malformed };

// Scans one argument starting at `s`; `stop` is left on the byte that ended it. The first byte is
// part of the argument whatever it is.
ArgEnd ScanArgument(std::string_view text, std::size_t s, std::size_t& stop, const LeadBytes& leads) {
  // Only an argument that starts with a quote tracks quotes: in any other a quote is a plain byte.
  const bool startsQuoted = text[s] == '"';
  bool quoted = startsQuoted;
  // The first byte is stepped over untested, so the list [a,,b] gives the arguments "a" and ",b".
  std::size_t i = leads.Next(text, s);
  while (i < text.size()) {
    char c = text[i];
    if (c == '\\') {
      // The escaped character is skipped whole, so \" neither opens nor closes a quote; a
      // backslash as the last byte ends the scan as malformed.
      i = i + 1 < text.size() ? leads.Next(text, i + 1) : i + 1;
      continue;
    }
    if (c == '"' && startsQuoted) {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == '\r' || c == '\n') {
        stop = i;
        return ArgEnd::Malformed;
      }
      if (c == ',' || c == ']') {
        stop = i;
        return ArgEnd::Ok;
      }
    }
    i = leads.Next(text, i);
  }
  stop = text.size();
  return ArgEnd::Malformed;
}

}  // namespace

bool IsScriptBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

LeadBytes LeadBytes::ForPage(std::string_view page) {
  LeadBytes out;
  if (DetectPageEncoding(page).encoding != TextEncoding::Ansi) return out;
  std::string name = DeclaredCharset(page);
  if (name.empty()) name = GuessDoubleByteCharset(page);
  if (name.empty()) return out;
  const PageCharset charset(name);
  // Bytes below 0x80 stay false, so ASCII is stepped one byte at a time in every charset.
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    out.lead_[b] = charset.StartsLongerForm(static_cast<unsigned char>(b));
    out.any_ = out.any_ || out.lead_[b];
  }
  return out;
}

bool ParseNextCall(std::string_view text, std::size_t& cursor, OldCall& call, const LeadBytes& leads,
                   std::vector<std::string>* broken) {
  const std::size_t end = text.size();
  for (;;) {
    while (cursor < end && !IsAsciiLetter(text[cursor])) cursor = leads.Next(text, cursor);
    if (cursor >= end) return false;

    call.args.clear();
    call.start = cursor;
    call.lb = call.rb = 0;
    while (cursor < end && (IsAsciiLetter(text[cursor]) || text[cursor] == '_')) ++cursor;
    if (cursor >= end) return false;
    call.name.assign(text.substr(call.start, cursor - call.start));

    cursor = SkipBlanks(text, cursor);
    if (cursor >= end) return false;
    // In "function show(" the byte after the blank is s, so show is read next as a name of its
    // own.
    if (text[cursor] != '(') continue;  // an identifier, not a call: search on from here

    cursor = SkipBlanks(text, cursor + 1);
    const std::size_t restart = cursor;
    if (cursor >= end) return false;
    if (text[cursor] == ')') {
      ++cursor;
      return true;
    }
    // Whichever comes first decides: a closing parenthesis before any bracket makes this a call
    // without arguments, with lb and rb left 0.
    std::size_t open = restart;
    while (open < end && text[open] != '[' && text[open] != ')') open = leads.Next(text, open);
    if (open >= end) {
      cursor = end;
      return false;
    }
    if (text[open] == ')') {
      cursor = open + 1;
      return true;
    }

    call.lb = open;
    std::size_t s = open + 1;
    bool malformed = false;
    for (;;) {
      if (s >= end) {
        malformed = true;
        break;
      }
      std::size_t stop = 0;
      if (ScanArgument(text, s, stop, leads) == ArgEnd::Malformed) {
        malformed = true;
        break;
      }
      call.args.emplace_back(text.substr(s, stop - s));
      if (text[stop] == ']') {
        call.rb = stop;
        cursor = stop;
        break;
      }
      s = stop + 1;  // the next argument starts right after the comma, blanks included
    }
    if (malformed) {
      if (broken) broken->push_back(call.name);
      // Going back to just after the parenthesis lets calls nested in the broken list be found,
      // and still lies beyond the name, so the loop advances.
      cursor = restart;
      continue;
    }
    std::size_t close = cursor;
    while (close < end && text[close] != ')') close = leads.Next(text, close);
    if (close >= end) {
      cursor = close;
      return false;
    }
    cursor = close + 1;
    return true;
  }
}

std::string GetAssignedValue(std::string_view text, std::string_view key, std::size_t& pos) {
  if (pos > text.size()) return {};
  const std::size_t k = text.find(key, pos);
  if (k == std::string_view::npos) return {};
  const std::size_t eq = text.find('=', k + key.size());
  if (eq == std::string_view::npos) return {};
  const std::size_t start = SkipBlanks(text, eq + 1);
  std::size_t p = start;
  while (p < text.size() && text[p] != ';' && !IsScriptBlank(text[p])) ++p;
  // With key "x", "qx=5; y=7" gives "5" and leaves pos at 4, on the semicolon. An empty value also
  // moves pos, unlike a missing key.
  pos = p;
  return std::string(text.substr(start, p - start));
}

}  // namespace ob
