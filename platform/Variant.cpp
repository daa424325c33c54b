#include "platform/Variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ob {

Variant Variant::Text(std::string text) {
  Variant v;
  v.type_ = VT_BSTR;
  v.text_ = std::move(text);
  return v;
}

Variant Variant::I2(std::int16_t value) {
  Variant v;
  v.type_ = VT_I2;
  v.integer_ = value;
  return v;
}

Variant Variant::I4(std::int32_t value) {
  Variant v;
  v.type_ = VT_I4;
  v.integer_ = value;
  return v;
}

Variant Variant::Bool(bool value) {
  Variant v;
  v.type_ = VT_BOOL;
  v.integer_ = value ? -1 : 0;  // VARIANT_TRUE
  return v;
}

Variant Variant::Double(double value) {
  Variant v;
  v.type_ = VT_R8;
  v.number_ = value;
  return v;
}

Variant Variant::Date(double days) {
  Variant v;
  v.type_ = VT_DATE;
  v.number_ = days;
  return v;
}

std::string Variant::ToText() const {
  switch (type_) {
    case VT_BSTR: return text_;
    case VT_I2:
    case VT_I4: return std::to_string(integer_);
    case VT_BOOL: return integer_ ? "True" : "False";
    case VT_R8:
    case VT_DATE: {
      char buf[64];
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number_);
      // to_chars gives the shortest text that reads back as the same double, whatever the locale;
      // a date comes out as its day number, such as 45000.5.
      return ec == std::errc() ? std::string(buf, end) : std::string();
    }
    default: return {};
  }
}

double Variant::ToDouble() const {
  switch (type_) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL: return static_cast<double>(integer_);
    case VT_R8:
    case VT_DATE: return number_;
    case VT_BSTR: {
      double value = 0;
      const char* begin = text_.data();
      while (begin < text_.data() + text_.size() && *begin == ' ') ++begin;
      // Parsing stops at the first character that does not fit: "  12abc" gives 12, and "abc"
      // leaves the initial 0.
      std::from_chars(begin, text_.data() + text_.size(), value);
      return value;
    }
    default: return 0;
  }
}

std::int32_t Variant::ToInt() const {
  if (type_ == VT_I2 || type_ == VT_I4 || type_ == VT_BOOL) return static_cast<std::int32_t>(integer_);
  const double value = ToDouble();
  // Texts such as "inf" and "nan" parse to non-finite doubles, which llround cannot represent.
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int32_t>(std::llround(value));
}

bool Variant::ToBool() const {
  if (type_ == VT_BSTR) return text_ == "True" || text_ == "true" || ToDouble() != 0;
  return ToDouble() != 0;
}

bool Variant::operator==(const Variant& other) const {
  // The tag takes part, so I2(5) and I4(5) differ.
  return type_ == other.type_ && integer_ == other.integer_ && number_ == other.number_ && text_ == other.text_;
}

}  // namespace ob
