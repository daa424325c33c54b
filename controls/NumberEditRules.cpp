/*
 * Turns typed text into numbers and back, and decides what a number edit does with it. The free
 * functions parse and format without state; NumberEditModel builds on them and holds the range,
 * the default and the last accepted value. AcceptsChar filters keystrokes, Validate judges a whole
 * text and proposes a replacement without changing the model, and Accept stores the new value.
 * Unreadable text falls back to the value stored last.
 */
#include "controls/NumberEditRules.h"

#include "controls/FormatText.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ob {

std::string TrimTrailingZeros(std::string text) {
  const std::size_t n = text.size();
  const std::size_t p = text.rfind('.');
  // Text without a point passes through, so "100" keeps its zeros; so do ".50" and "12.", which
  // lack digits on one side of the point.
  if (p == std::string::npos || p == 0 || p + 1 == n || n < 3) return text;
  std::size_t end = n;
  while (end > 2 && end - 1 > p && text[end - 1] == '0') --end;
  if (end == n) return text;
  // All the decimals were zeros, so the point goes too: "100.0" shrinks to "100." and then to
  // "100".
  if (end - 1 == p) --end;
  text.resize(end);
  return text;
}

std::string FormatReal(double number, int decimals, bool trim) {
  char format[16];
  std::snprintf(format, sizeof format, "%%.%df", decimals);
  // The largest double has 309 digits before the point, so a small buffer would cut big values
  // short.
  char buf[512];
  std::snprintf(buf, sizeof buf, format, number);
  return trim ? TrimTrailingZeros(buf) : std::string(buf);
}

// Scans the text by hand before strtod sees it, since strtod alone would also take "inf", "nan",
// hexadecimal and trailing junk. ".5" and "5." pass, while ".", "1e" and "5 " with a trailing
// blank do not.
std::optional<double> ParseRealText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    bool expDigits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, expDigits = true;
    if (!expDigits) return std::nullopt;
    i = j;
  }
  if (i != text.size()) return std::nullopt;
  // The view need not end in a null character, which strtod relies on, hence the copy.
  return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

std::optional<long long> ParseIntegerText(std::string_view text) {
  const std::string t = TrimSpaces(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i == t.size()) return std::nullopt;
  for (std::size_t j = i; j < t.size(); ++j) {
    if (!std::isdigit(static_cast<unsigned char>(t[j]))) return std::nullopt;
  }
  // strtoll reports overflow through errno but does not clear an older error.
  errno = 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  // The 32-bit limit lets callers cast the result to int without loss.
  if (errno == ERANGE || v < -2147483648LL || v > 2147483647LL) return std::nullopt;
  return v;
}

// A number beyond 32 bits counts as no integer: 3000000000 gives kParseInteger, not
// kParseIntegerRange.
IntegerEntry CheckIntegerEntry(std::string_view text, int minimum, int maximum) {
  const auto v = ParseIntegerText(text);
  if (!v) return {0, kParseInteger};
  if (*v < minimum || *v > maximum) return {static_cast<int>(*v), kParseIntegerRange};
  return {static_cast<int>(*v), 0};
}

int ReadLeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long v = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    v = v * 10 + (text[i++] - '0');
    // Capping after each digit keeps a long run of digits from overflowing. The cap is one above
    // the largest int so that -2147483648 survives the sign change; a positive value is clamped at
    // the end.
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (negative) v = -v;
  return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
}

std::string TrimSpaces(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return std::string(text.substr(b, e - b));
}

int NumberTextLimit(long long first, long long second) {
  long long big = std::max(first < 0 ? -first : first, second < 0 ? -second : second);
  int digits = 1;
  while (big >= 10) big /= 10, ++digits;
  return digits + 1;
}

void NumberEditModel::SetRange(int first, int second, int defaultValue, bool emptyAllowed, bool strict) {
  mode_ = Mode::Integer;
  min_ = std::min(first, second);
  max_ = std::max(first, second);
  default_ = value_ = defaultValue;
  emptyAllowed_ = emptyAllowed;
  strict_ = strict;
  textLimit_ = NumberTextLimit(first, second);
  // Only raised here, so a permission given by AllowMinusSign outlives a new range.
  if (min_ < 0) minusAllowed_ = true;
}

int NumberEditModel::ValueOf(std::string_view text) const {
  if (TrimSpaces(text).empty()) return default_;
  const auto v = ParseIntegerText(text);
  // Unreadable includes integers beyond 32 bits: with a range of 0..100, "250" gives 100 but
  // "3000000000" gives value_.
  if (!v) return value_;
  return static_cast<int>(std::clamp<long long>(*v, min_, max_));
}

double NumberEditModel::RealValueOf(std::string_view text) const {
  if (TrimSpaces(text).empty()) return realDefault_;
  const auto v = ParseRealText(text);
  if (!v) return realValue_;
  return std::clamp(*v, realMin_, realMax_);
}

bool NumberEditModel::AcceptsChar(char32_t c) const {
  // Control characters such as backspace have to pass, or they could not edit the text.
  if (c < 0x20 || c == 0x7F) return true;
  if (c >= '0' && c <= '9') return true;
  if (mode_ == Mode::Real) return true;
  return c == '-' && minusAllowed_;
}

namespace {
std::string Report(unsigned id, auto... args) { return FormatText(LoadString(id), args...); }
}  // namespace

NumberEditModel::Check NumberEditModel::Validate(std::string_view text) const {
  Check r;
  const std::string trimmed = TrimSpaces(text);
  auto report = [&](unsigned id, std::string body) {
    // When the string table has no text for the id, reportId stays 0; valid and replacement are
    // set regardless.
    if (strict_ && !LoadString(id).empty()) {
      r.reportId = id;
      r.report = std::move(body);
    }
  };
  if (trimmed.empty()) {
    if (emptyAllowed_) return r;
    r.valid = false;
    if (mode_ == Mode::Integer) {
      r.replacement = std::to_string(default_);
      report(kIntegerRangeRequired, Report(kIntegerRangeRequired, min_, max_));
    } else {
      r.replacement = FormatReal(realDefault_, decimals_);
      report(kRealRangeRequired, Report(kRealRangeRequired, realMin_, realMax_));
    }
    return r;
  }
  if (mode_ == Mode::Integer) {
    const auto v = ParseIntegerText(text);
    if (!v) {
      r.valid = false;
      // Goes back to the last accepted value, shown as empty text when that is allowed and the
      // value equals the default.
      r.replacement = (emptyAllowed_ && default_ == value_) ? std::string() : std::to_string(value_);
      report(kNumberNotValid, Report(kNumberNotValid, trimmed));
      return r;
    }
    if (*v < min_ || *v > max_) {
      r.valid = false;
      r.replacement = std::to_string(*v < min_ ? min_ : max_);
      report(kIntegerRangeClosest, Report(kIntegerRangeClosest, min_, max_));
    }
    return r;
  }
  const auto v = ParseRealText(text);
  if (!v) {
    r.valid = false;
    // Reals are compared within a small tolerance, where the integer branch can test for equality.
    const double d = realValue_ - realDefault_;
    r.replacement = (emptyAllowed_ && d > -0.00001 && d < 0.00001) ? std::string() : FormatReal(realValue_, decimals_);
    report(kNumberNotValid, Report(kNumberNotValid, trimmed));
    return r;
  }
  if (*v < realMin_ || *v > realMax_) {
    r.valid = false;
    r.replacement = FormatReal(*v < realMin_ ? realMin_ : realMax_, decimals_);
    report(kRealRangeClosest, Report(kRealRangeClosest, realMin_, realMax_));
  }
  return r;
}

void NumberEditModel::Accept(std::string_view text) {
  if (mode_ == Mode::Integer) {
    value_ = ValueOf(text);
  } else {
    realValue_ = RealValueOf(text);
  }
}

}  // namespace ob
