#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ob {

// One argument of FormatText, keeping its kind so that a format can never read it as anything else.
class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Real, Text, Char };

  FormatArg(char c) : kind_(Kind::Char), signed_(static_cast<unsigned char>(c)), bits_(8) {}
  FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "(null)") {}
  FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
  FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
  FormatArg(bool b) : kind_(Kind::Signed), signed_(b ? 1 : 0), bits_(32) {}
  template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> &&
                                             !std::is_same_v<T, bool>, int> = 0>
  FormatArg(T v) : kind_(Kind::Signed), signed_(v), bits_(sizeof(T) > 4 ? 64 : 32) {}
  template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>, int> = 0>
  FormatArg(T v) : kind_(Kind::Unsigned), unsigned_(v), bits_(sizeof(T) > 4 ? 64 : 32) {}
  template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  FormatArg(T v) : kind_(Kind::Real), real_(static_cast<double>(v)) {}
  template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
  FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}

  Kind kind() const { return kind_; }
  std::int64_t asSigned() const;
  // The value as printf's unsigned conversions see it: a negative 32-bit number wraps at 32 bits.
  std::uint64_t asUnsigned() const;
  double asReal() const;
  // The value as %s shows it (numbers in decimal).
  std::string asText() const;

 private:
  Kind kind_;
  std::string_view text_;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  double real_ = 0;
  int bits_ = 32;
};

// printf-style formatting over typed arguments: %d %i %u %x %X %o %c %s %f %e %g %% with the flags
// "-0+ #", a width and a precision; length modifiers (h l ll I64 ...) are accepted and ignored.
// The format is only ever read: a conversion with no argument left, an unknown conversion, '*'
// widths and %n are copied to the result as they stand, and an argument of another kind is shown in
// its own form (a text for %d shows the text). Numbers never depend on the locale.
std::string FormatTextArgs(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string FormatText(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatTextArgs(format, list);
}

}  // namespace ob
