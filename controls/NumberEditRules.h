#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ob {

// Strings the number edit reports with (string table ids).
inline constexpr unsigned kNumberNotValid = 116;         // "'%s' is not a valid number."
inline constexpr unsigned kRealRangeRequired = 142;      // empty text, real mode
inline constexpr unsigned kRealRangeClosest = 143;       // out of range, real mode
inline constexpr unsigned kIntegerRangeRequired = 144;   // empty text, integer mode
inline constexpr unsigned kIntegerRangeClosest = 145;    // out of range, integer mode
// The framework's refusals of a whole number typed into a plain edit of a dialog.
inline constexpr unsigned kParseInteger = 61712;         // "Please enter an integer."
inline constexpr unsigned kParseIntegerRange = 61714;    // "... between %d and %d."

// "12.50" -> "12.5", "100.0" -> "100", "0.00" -> "0"; "2.05" stays.
std::string TrimTrailingZeros(std::string text);
// The number with that many decimals, trailing zeros trimmed when asked.
std::string FormatReal(double number, int decimals, bool trim = true);
// A whole text as a real number: optional leading blanks and sign, digits with an optional point,
// an optional exponent, nothing after. Empty when it is not one.
std::optional<double> ParseRealText(std::string_view text);
// A whole text as a signed decimal integer (blanks around allowed); empty when it is not one or
// does not fit 32 bits.
std::optional<long long> ParseIntegerText(std::string_view text);
// Leading blanks, an optional sign and the leading digits; 0 when there are none.
int ReadLeadingInt(std::string_view text);
// Spaces removed at both ends.
std::string TrimSpaces(std::string_view text);
// The framework's check of a whole number typed into a plain edit of a dialog: the number, or the
// string that refuses the text (kParseInteger when it is no number, kParseIntegerRange when the
// number lies outside minimum..maximum).
struct IntegerEntry {
  int value = 0;
  unsigned refusal = 0;
};
IntegerEntry CheckIntegerEntry(std::string_view text, int minimum, int maximum);
// Characters a range admits: the digits of the larger absolute bound plus one (0..100 gives 4).
int NumberTextLimit(long long first, long long second);

// The state of a number edit and its rules, apart from the window.
class NumberEditModel {
 public:
  enum class Mode { Real, Integer };

  // Integer mode; the bounds may come in either order; a negative minimum allows the minus sign.
  void SetRange(int first, int second, int defaultValue, bool emptyAllowed, bool strict);
  // Lets the minus sign through whatever the range, for an owner that clamps a negative value itself.
  void AllowMinusSign() { minusAllowed_ = true; }

  Mode mode() const { return mode_; }
  bool strict() const { return strict_; }
  void setStrict(bool strict) { strict_ = strict; }
  bool emptyAllowed() const { return emptyAllowed_; }
  bool minusAllowed() const { return minusAllowed_; }
  int minimum() const { return min_; }
  int maximum() const { return max_; }
  int defaultValue() const { return default_; }
  int value() const { return value_; }
  int decimals() const { return decimals_; }
  double realValue() const { return realValue_; }
  double realMinimum() const { return realMin_; }
  double realMaximum() const { return realMax_; }
  int textLimit() const { return textLimit_; }

  // The integer of a text: the default when empty, the last accepted value when unreadable, else
  // clamped into the range.
  int ValueOf(std::string_view text) const;
  double RealValueOf(std::string_view text) const;

  // Whether a typed character may go into the text.
  bool AcceptsChar(char32_t c) const;

  // The check when the user leaves the edit.
  struct Check {
    bool valid = true;
    std::optional<std::string> replacement;  // the text to put into the control
    unsigned reportId = 0;                   // 0: nothing to report (always 0 unless strict)
    std::string report;                      // the formatted report text
  };
  Check Validate(std::string_view text) const;

  // Takes the text as the accepted value.
  void Accept(std::string_view text);

 private:
  Mode mode_ = Mode::Real;
  int default_ = 0, value_ = 0;
  int min_ = -2147483647 - 1, max_ = 2147483647;
  int decimals_ = 1;
  double realDefault_ = 0.0, realValue_ = 0.0, realMin_ = 0.0, realMax_ = 100.0;
  bool emptyAllowed_ = false, strict_ = false, minusAllowed_ = false;
  int textLimit_ = 0;
};

}  // namespace ob
