/*
 * Plain text tests on file names, masks and links. PathMatchSpec cuts its list at the semicolons
 * and hands each trimmed mask to MatchOne until one fits. Masks fold the case of ASCII letters
 * only, so UTF-8 bytes have to match exactly.
 */
#include "site/PathSpec.h"

#include <cctype>

namespace ob {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Iterative glob with one backtrack point: linear enough for file names and never recursive.
bool MatchOne(std::string_view name, std::string_view mask) {
  if (mask == "*.*" || mask == "*") return true;
  std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && Lower(mask[m]) == Lower(name[n])))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      // The star first stands for nothing; its place is kept so that a later mismatch can lengthen
      // its run by one character. For "*.htm" and "a.b.htm" the try at the first dot fails on 'b',
      // and the run grows until it covers "a.b".
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // "x.*" also takes "x" (a trailing ".*" may match nothing, as the masks have always behaved).
  if (m + 2 == mask.size() && mask[m] == '.' && mask[m + 1] == '*') m += 2;
  return m == mask.size();
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

bool PathMatchSpec(std::string_view name, std::string_view spec) {
  std::size_t start = 0;
  // An empty spec still gets one round, whose empty mask is skipped and so matches nothing, not
  // even an empty name.
  while (start <= spec.size()) {
    std::size_t end = spec.find(';', start);
    if (end == std::string_view::npos) end = spec.size();
    const std::string_view mask = Trim(spec.substr(start, end - start));
    if (!mask.empty() && MatchOne(name, mask)) return true;
    start = end + 1;
  }
  return false;
}

bool PathIsUrl(std::string_view text) {
  const std::size_t colon = text.find(':');
  // A colon at index 1 marks a drive, as in "C:\a", not a scheme.
  if (colon == std::string_view::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

bool PathIsRelativeLink(std::string_view text) {
  if (!text.empty() && (text[0] == '\\' || text[0] == '/')) return false;
  if (text.size() >= 2 && text[1] == ':') return false;
  return true;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace ob
