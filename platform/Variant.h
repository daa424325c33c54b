#pragma once

#include <cstdint>
#include <string>

namespace ob {

// Kinds of automation values, numbered as automation clients know them.
enum VarType : std::uint16_t {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_BOOL = 11,
};

// One automation value: a text (UTF-8), a 16- or 32-bit integer, a boolean, a double or a date
// (days since 1899-12-30). A null text is VT_NULL and reads as "".
class Variant {
 public:
  Variant() = default;
  static Variant Text(std::string text);
  static Variant Null() { Variant v; v.type_ = VT_NULL; return v; }
  static Variant I2(std::int16_t value);
  static Variant I4(std::int32_t value);
  static Variant Bool(bool value);
  static Variant Double(double value);
  static Variant Date(double days);

  VarType type() const { return type_; }
  bool isEmpty() const { return type_ == VT_EMPTY; }

  // Coercions as automation does them: numbers from decimal texts (C locale), texts of numbers
  // in the C locale, booleans non-zero.
  std::string ToText() const;
  std::int32_t ToInt() const;
  double ToDouble() const;
  bool ToBool() const;

  bool operator==(const Variant& other) const;

 private:
  VarType type_ = VT_EMPTY;
  std::int64_t integer_ = 0;
  double number_ = 0;
  std::string text_;
};

}  // namespace ob
