/*
 * Formats text in the style of printf, but from arguments that carry their own type, so a
 * conversion that does not suit its argument converts the value instead of misreading memory.
 * FormatTextArgs scans the format once, fills a Spec for each conversion and takes the next
 * argument in order. FormatInteger and FormatReal build sign, prefix and digits separately, and
 * Pad joins them to the requested width. A conversion that cannot be carried out is copied to the
 * output as written.
 */
#include "controls/FormatText.h"

#include "platform/Encoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ob {

std::int64_t FormatArg::asSigned() const {
  switch (kind_) {
    case Kind::Signed:
    case Kind::Char: return signed_;
    case Kind::Unsigned: return static_cast<std::int64_t>(unsigned_);
    // Casting a double outside the 64-bit range is undefined, so the bound sits just under 2^63
    // (about 9.223e18); larger values, infinities and NaN give 0.
    case Kind::Real: return std::isfinite(real_) && std::fabs(real_) < 9.2e18 ? static_cast<std::int64_t>(real_) : 0;
    case Kind::Text: return 0;
  }
  return 0;
}

std::uint64_t FormatArg::asUnsigned() const {
  switch (kind_) {
    case Kind::Unsigned: return unsigned_;
    case Kind::Signed:
    case Kind::Char:
      // Narrowing first keeps a negative value at its own width: a 32-bit -1 becomes FFFFFFFF
      // under %X, not sixteen F digits.
      return bits_ <= 32 ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(signed_))
                         : static_cast<std::uint64_t>(signed_);
    default: return static_cast<std::uint64_t>(asSigned());
  }
}

double FormatArg::asReal() const {
  switch (kind_) {
    case Kind::Real: return real_;
    case Kind::Unsigned: return static_cast<double>(unsigned_);
    case Kind::Text: return 0;
    default: return static_cast<double>(signed_);
  }
}

std::string FormatArg::asText() const {
  switch (kind_) {
    case Kind::Text: return std::string(text_);
    case Kind::Char: return std::string(1, static_cast<char>(signed_));
    case Kind::Signed: return std::to_string(signed_);
    case Kind::Unsigned: return std::to_string(unsigned_);
    case Kind::Real: {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, real_, std::chars_format::fixed, 6);
      return std::string(buf, r.ptr);
    }
  }
  return {};
}

namespace {

// One parsed conversion. A precision of -1 means none was given, which differs from an explicit 0.
struct Spec {
  bool left = false, zero = false, plus = false, space = false, alt = false;
  int width = 0;
  int precision = -1;
  char conv = 0;
};

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter takes
// one column of the width.
std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Cuts to at most n characters without splitting a UTF-8 sequence.
std::string_view CutChars(std::string_view s, std::size_t n) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // The cut falls on the lead byte of character n + 1, so the last kept character retains all
      // its continuation bytes.
      if (chars == n) return s.substr(0, i);
      ++chars;
    }
  }
  return s;
}

// Zeros go between the sign or prefix and the digits, while spaces go outside both: -42 at width 6
// gives "-00042" with the zero flag and "   -42" without. The left flag wins over the zero flag.
void Pad(std::string& out, std::string_view sign, std::string_view prefix, std::string_view body, const Spec& spec,
         bool zeroAllowed) {
  const std::size_t len = sign.size() + prefix.size() + CharCount(body);
  const std::size_t fill = spec.width > 0 && static_cast<std::size_t>(spec.width) > len ? spec.width - len : 0;
  if (spec.left) {
    out.append(sign).append(prefix).append(body).append(fill, ' ');
  } else if (spec.zero && zeroAllowed) {
    out.append(sign).append(prefix).append(fill, '0').append(body);
  } else {
    out.append(fill, ' ').append(sign).append(prefix).append(body);
  }
}

std::string Digits(std::uint64_t value, int base, bool upper) {
  char buf[80];
  auto r = std::to_chars(buf, buf + sizeof buf, value, base);
  std::string s(buf, r.ptr);
  if (upper) {
    for (char& c : s) {
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return s;
}

void FormatInteger(std::string& out, const Spec& spec, const FormatArg& arg) {
  std::string sign, prefix;
  std::uint64_t magnitude = 0;
  int base = 10;
  if (spec.conv == 'd' || spec.conv == 'i') {
    std::int64_t v = arg.asSigned();
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude,
    // 2^63, has no signed form.
    magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    sign = v < 0 ? "-" : spec.plus ? "+" : spec.space ? " " : "";
  } else {
    magnitude = arg.asUnsigned();
    base = spec.conv == 'o' ? 8 : (spec.conv == 'x' || spec.conv == 'X') ? 16 : 10;
  }
  std::string body = Digits(magnitude, base, spec.conv == 'X');
  // Precision is a minimum digit count: 5 with "%.3d" gives "005", and 0 with "%.0d" gives no
  // digits.
  if (spec.precision >= 0) {
    if (spec.precision == 0 && magnitude == 0) body.clear();
    if (body.size() < static_cast<std::size_t>(spec.precision)) body.insert(0, spec.precision - body.size(), '0');
  }
  if (spec.alt && magnitude != 0) {
    // Octal gets a leading zero only if precision has not already supplied one; the nonzero
    // magnitude guarantees that `body` is not empty here.
    if (base == 16) prefix = spec.conv == 'X' ? "0X" : "0x";
    if (base == 8 && body.front() != '0') body.insert(0, 1, '0');
  }
  // A given precision switches zero padding off, so 7 with "%05.3d" gives "  007".
  Pad(out, sign, prefix, body, spec, spec.precision < 0);
}

void FormatReal(std::string& out, const Spec& spec, const FormatArg& arg) {
  double v = arg.asReal();
  // The sign bit is tested rather than `v < 0`, so negative zero keeps its minus.
  std::string sign = std::signbit(v) ? "-" : spec.plus ? "+" : spec.space ? " " : "";
  v = std::fabs(v);
  const bool upper = spec.conv == 'E' || spec.conv == 'G' || spec.conv == 'F';
  std::string body;
  if (std::isnan(v) || std::isinf(v)) {
    body = std::isnan(v) ? "nan" : "inf";
    if (upper) body = std::isnan(v) ? "NAN" : "INF";
    // Zero padding is refused here, as "000inf" would not read as a number.
    Pad(out, sign, "", body, spec, false);
    return;
  }
  const int precision = spec.precision < 0 ? 6 : spec.precision;
  char buf[400];
  std::to_chars_result r{};
  switch (spec.conv) {
    case 'e':
    case 'E': r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision); break;
    case 'g':
    case 'G': r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision == 0 ? 1 : precision); break;
    default: r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision); break;
  }
  if (r.ec != std::errc()) {
    body = "inf";
  } else {
    body.assign(buf, r.ptr);
  }
  if (upper) {
    for (char& c : body) {
      if (c == 'e') c = 'E';
    }
  }
  Pad(out, sign, "", body, spec, true);
}

}  // namespace

std::string FormatTextArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    // `start` keeps the position of the percent sign so that the whole conversion can be copied
    // back unchanged.
    const std::size_t start = i++;
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Spec spec;
    // Flags are read before the width, so in "%05d" the 0 is a flag and the 5 is the width.
    for (; i < format.size(); ++i) {
      const char f = format[i];
      if (f == '-') spec.left = true;
      else if (f == '0') spec.zero = true;
      else if (f == '+') spec.plus = true;
      else if (f == ' ') spec.space = true;
      else if (f == '#') spec.alt = true;
      else break;
    }
    // Widths and precisions are capped so that a text can never ask for a huge allocation.
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
      spec.width = std::min(spec.width * 10 + (format[i] - '0'), 4096);
    }
    if (i < format.size() && format[i] == '.') {
      // A point with no digits after it means precision 0, not the default.
      spec.precision = 0;
      for (++i; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
        spec.precision = std::min(spec.precision * 10 + (format[i] - '0'), 4096);
      }
    }
    // Length modifiers say nothing here: every argument carries its own type.
    while (i < format.size()) {
      const std::string_view rest = format.substr(i);
      if (rest.starts_with("I64") || rest.starts_with("I32")) i += 3;
      else if (std::string_view("hlLqjztI").find(format[i]) != std::string_view::npos) ++i;
      else break;
    }
    // The format ended inside a conversion, so "50%" comes out as "50%".
    if (i >= format.size()) {
      out.append(format.substr(start));
      break;
    }
    spec.conv = format[i++];
    const bool known = std::string_view("diuxXocsfFeEgG").find(spec.conv) != std::string_view::npos;
    // No argument is used up here, so "%y %d" with 5 gives "%y 5".
    if (!known || next >= args.size()) {
      out.append(format.substr(start, i - start));
      continue;
    }
    const FormatArg& arg = args[next++];
    switch (spec.conv) {
      case 's': {
        // `shown` may view into this string, so it must outlive the Pad call.
        const std::string text = arg.asText();
        const std::string_view shown = spec.precision >= 0 ? CutChars(text, spec.precision) : std::string_view(text);
        Pad(out, "", "", shown, spec, false);
        break;
      }
      case 'c': {
        std::string ch;
        if (arg.kind() == FormatArg::Kind::Text || arg.kind() == FormatArg::Kind::Char) {
          ch = arg.asText();
        } else if (const std::int64_t code = arg.asSigned(); code >= 0 && code < 0x110000) {
          // A number is a character code; texts are UTF-8.
          AppendUtf8(ch, static_cast<char32_t>(code));
        }
        Pad(out, "", "", ch, spec, false);
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        // Text given to a numeric conversion is shown as it stands, since asReal and asSigned
        // would turn it into 0.
        if (arg.kind() == FormatArg::Kind::Text) Pad(out, "", "", arg.asText(), spec, false);
        else FormatReal(out, spec, arg);
        break;
      default:
        if (arg.kind() == FormatArg::Kind::Text) Pad(out, "", "", arg.asText(), spec, false);
        else FormatInteger(out, spec, arg);
        break;
    }
  }
  return out;
}

}  // namespace ob
