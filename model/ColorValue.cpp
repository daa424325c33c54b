/*
 * Stores colours as text and converts them to and from numbers, profile entries, encoded value
 * text and the older "number ~text" form. The text is what is kept, and numbers are worked out
 * from it on request, so a name such as "red" survives storing. A ColorRef has red in its lowest
 * byte, while the text and the name table put red first. BorderColorValue holds one to four
 * colours in one text, ordered top, right, bottom, left, but its sides are numbered 0 left, 1 top,
 * 2 right, 3 bottom; keep the two orders apart.
 */
#include "model/ColorValue.h"

#include "model/PropertyValue.h"
#include "model/ValueText.h"

#include <cstdio>
#include <vector>

namespace ob {

namespace {

// Values are 0xRRGGBB, the reverse of a ColorRef's byte order. The lookup ignores letter case and
// takes the first match, so "aqua" ends at "Aqua"; names that occur twice have the same value in
// both rows. The array's size is fixed by the count, which must grow with the table.
const ColorNameRow kColorNames[kColorNameCount] = {
    {"Black", 0x000000}, {"White", 0xFFFFFF}, {"Red", 0xFF0000}, {"Yellow", 0xFFFF00},
    {"Lime", 0x00FF00}, {"Aqua", 0x00FFFF}, {"Blue", 0x0000FF}, {"Fuchsia", 0xFF00FF},
    {"Gray", 0x808080}, {"Maroon", 0x800000}, {"Silver", 0xC0C0C0}, {"Olive", 0x808000},
    {"Green", 0x008000}, {"Teal", 0x008080}, {"Navy", 0x000080}, {"Purple", 0x800080},
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkkhaki", 0xBDB76B}, {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC}, {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B}, {"darkslategray", 0x2F4F4F},
    {"darkturquoise", 0x00CED1}, {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969}, {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22}, {"Fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000},
    {"greenyellow", 0xADFF2F}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD}, {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF}, {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3}, {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899}, {"lightsteelblue", 0xB0C4DE}, {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00}, {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6}, {"magenta", 0xFF00FF},
    {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA}, {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371}, {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A}, {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD}, {"navy", 0x000080}, {"oldlace", 0xFDF5E6}, {"olive", 0x808000},
    {"olivedrab", 0x6B8E23}, {"orange", 0xFFA500}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513}, {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE}, {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD}, {"slategray", 0x708090},
    {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F}, {"steelblue", 0x4682B4}, {"tan", 0xD2B48C},
    {"teal", 0x008080}, {"thistle", 0xD8BFD8}, {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3}, {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
};

// Gives -1 for anything but a hexadecimal digit, which makes ColorTextToRef refuse the whole text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Text that names no colour arrives as -1 and becomes 16777215, white, because the older form
// needs a number in the 24-bit range.
ColorRef Low24(ColorRef ref) { return ref < 0 ? 16777215 : (ref & 0xFFFFFF); }

// The colour text inside a script string: a colour from a file or a page may hold anything.
std::string QuotedColor(const std::string& text) { return QuoteText(EscapeScriptText(text, true)); }

// Returns one to four parts and never an empty list, so part 0 exists even for blank text. Tabs
// count as blanks and the ends are trimmed, but each blank inside separates: two in a row leave an
// empty part between them.
std::vector<std::string> SplitSides(const std::string& text) {
  std::string t = text;
  for (char& c : t)
    if (c == '\t') c = ' ';
  std::size_t b = t.find_first_not_of(' ');
  std::size_t e = t.find_last_not_of(' ');
  t = b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
  std::vector<std::string> parts;
  std::size_t pos = 0;
  // Stops after three parts; the fourth takes all the rest, so "a b c d e" ends with "d e".
  while (parts.size() < 3) {
    std::size_t blank = t.find(' ', pos);
    if (blank == std::string::npos) break;
    parts.push_back(t.substr(pos, blank - pos));
    pos = blank + 1;
  }
  parts.push_back(t.substr(pos));
  return parts;
}

}  // namespace

const ColorNameRow* ColorNameTable() { return kColorNames; }

// Tries the names first, then six hexadecimal digits with or without '#'; anything else gives -1.
// "#FF8000" has red 255, green 128 and blue 0, so the result is 255 + 128 * 256 = 33023.
ColorRef ColorTextToRef(std::string_view text) {
  for (const ColorNameRow& row : kColorNames) {
    if (EqualsNoCase(row.name, text)) {
      unsigned rgb = row.rgb;
      // Swaps red and blue and leaves green in place: orange, 0xFFA500, becomes 0x00A5FF.
      return static_cast<ColorRef>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    }
  }
  if (text.size() == 7 && text[0] == '#') text.remove_prefix(1);
  if (text.size() != 6) return -1;
  int d[6];
  for (int i = 0; i < 6; ++i) {
    d[i] = HexDigit(text[i]);
    if (d[i] < 0) return -1;
  }
  long red = d[0] * 16 + d[1], green = d[2] * 16 + d[3], blue = d[4] * 16 + d[5];
  return red + green * 256 + blue * 65536;
}

std::string ColorRefToText(ColorRef ref) {
  char buf[8];
  // Masking keeps each channel at two digits, so the text fits the 8 bytes exactly. It also turns
  // -1, no colour, into "#FFFFFF".
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<unsigned>(ref & 0xFF),
                static_cast<unsigned>((ref >> 8) & 0xFF), static_cast<unsigned>((ref >> 16) & 0xFF));
  return buf;
}

// ColorValue

void ColorValue::ReadProfile(const std::string& file, const std::string& section, const std::string& key) {
  SetValue(UnescapeProfileText(ReadIniText(file, section, key, "")));
}

void ColorValue::WriteProfile(const std::string& file, const std::string& section, const std::string& key) const {
  WriteIniText(file, section, key, EscapeProfileText(text_));
}

void ColorValue::FromText(std::string_view in) { text_ = DecodeValueText(in); }
std::string ColorValue::ToText() const { return EncodeValueText(text_); }

// Accepts both older forms. With a '~' the text behind it is taken unchecked and the number is
// ignored: "255 ~red" gives "red". A number alone becomes hexadecimal text: "255" gives "#FF0000",
// and one outside 0..16777215 gives white.
void ColorValue::FromLegacy(std::string_view in) {
  std::string t = UnescapeLegacyText(in);
  std::size_t tilde = t.find('~');
  if (tilde != std::string::npos) {
    text_ = t.substr(tilde + 1);
    return;
  }
  long long n = ReadDecimal(t);
  SetColorRef(n >= 0 && n <= 16777215 ? static_cast<ColorRef>(n) : 16777215);
}

std::string ColorValue::ToLegacy() const {
  // The number serves readers that know only numbers, the text keeps the exact wording: "red" is
  // written as "255 ~red".
  return EscapeLegacyText(FormatInt(Low24(ToColorRef())) + " ~" + text_);
}

void ColorValue::FromJoinedText(std::string_view in) { FromLegacy(UnjoinText(in)); }

std::string ColorValue::ToParam(bool transparent) const {
  return transparent ? QuoteText("transparent") : ToQuoted();
}

std::string ColorValue::ToQuoted() const { return QuotedColor(text_); }

void ColorValue::SetColorRef(ColorRef ref) { text_ = ColorRefToText(ref); }

// BorderColorValue

void BorderColorValue::FromText(std::string_view in) { text_ = DecodeValueText(in); }
std::string BorderColorValue::ToText() const { return EncodeValueText(text_); }
std::string BorderColorValue::ToQuoted() const { return QuotedColor(text_); }

void BorderColorValue::FromLegacy(std::string_view left, std::string_view top, std::string_view right,
                                  std::string_view bottom) {
  std::string l = UnescapeLegacyText(left);
  std::size_t tilde = l.find('~');
  // A '~' in the left field means that it carries the text of the whole border, so the other three
  // fields are not read.
  if (tilde != std::string::npos) {
    text_ = l.substr(tilde + 1);
    return;
  }
  ColorValue cl, ct, cr, cb;
  cl.FromLegacy(left);
  ct.FromLegacy(top);
  cr.FromLegacy(right);
  cb.FromLegacy(bottom);
  // Compares the fields as they came in, not the colours they stand for; four equal ones collapse
  // into a single colour.
  if (EqualsNoCase(left, top) && EqualsNoCase(left, right) && EqualsNoCase(left, bottom)) {
    text_ = ct.Value();
  } else {
    // Fields arrive as left, top, right, bottom but are stored starting at the top: left 255 with
    // the others 0 gives "#000000 #000000 #000000 #FF0000".
    text_ = ct.Value() + " " + cr.Value() + " " + cb.Value() + " " + cl.Value();
  }
}

std::string BorderColorValue::ToLegacy() const {
  // Only the left field carries the text. "red blue" means red above and below and blue at the
  // sides, so the result is "16711680 ~red blue;255;16711680;255".
  return FormatInt(Low24(GetSideColor(0))) + " ~" + EscapeLegacyText(text_) + ";" + FormatInt(Low24(GetSideColor(1))) +
         ";" + FormatInt(Low24(GetSideColor(2))) + ";" + FormatInt(Low24(GetSideColor(3)));
}

void BorderColorValue::FromJoinedText(std::string_view t0, std::string_view t1, std::string_view t2,
                                      std::string_view t3, int style) {
  std::string a = UnjoinText(t0), b = UnjoinText(t1), c = UnjoinText(t2), d = UnjoinText(t3);
  // A second field means that all four sides were given. Otherwise the first colour serves every
  // side, unless a third field is present and the style is outside 0..4: then the first colours
  // left and top, the third right and bottom. "255" and "0" with style 5 give "#FF0000 #000000
  // #000000 #FF0000".
  if (!b.empty()) FromLegacy(a, b, c, d);
  else if (c.empty() || (style >= 0 && style <= 4)) FromLegacy(a, a, a, a);
  else FromLegacy(a, a, c, c);
}

void BorderColorValue::ReadProfile(const std::string& file, const std::string& section, const std::string& key,
                                   const std::string& leftKey, const std::string& topKey,
                                   const std::string& rightKey, const std::string& bottomKey) {
  std::string t = ReadIniText(file, section, key, "");
  // Without the combined entry the text is put together from the four side entries, in the stored
  // order and not that of the parameters; a missing side counts as black.
  if (t.empty()) {
    t = ReadIniText(file, section, topKey, "#000000") + " " + ReadIniText(file, section, rightKey, "#000000") + " " +
        ReadIniText(file, section, bottomKey, "#000000") + " " + ReadIniText(file, section, leftKey, "#000000");
  }
  std::size_t b = t.find_first_not_of(' ');
  std::size_t e = t.find_last_not_of(' ');
  text_ = b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
}

void BorderColorValue::WriteProfile(const std::string& file, const std::string& section, const std::string& key,
                                    const std::string& leftKey, const std::string& topKey,
                                    const std::string& rightKey, const std::string& bottomKey) const {
  // The side entries hold resolved "#RRGGBB" colours, while the combined entry keeps the text as
  // it is, names included. ReadProfile prefers the combined one, so both must be written together
  // to agree.
  WriteIniText(file, section, leftKey, ColorRefToText(GetSideColor(0)));
  WriteIniText(file, section, topKey, ColorRefToText(GetSideColor(1)));
  WriteIniText(file, section, rightKey, ColorRefToText(GetSideColor(2)));
  WriteIniText(file, section, bottomKey, ColorRefToText(GetSideColor(3)));
  WriteIniText(file, section, key, text_);
}

// Gives -1 both for a side outside 0..3 and for a part that is no colour.
ColorRef BorderColorValue::GetSideColor(int side) const {
  if (side < 0 || side > 3) return -1;
  std::vector<std::string> p = SplitSides(text_);
  // Index of the part for top, right, bottom, left.
  int top = 0, right = 0, bottom = 0, left = 0;
  // Follows the CSS shorthand: one colour for all sides; two for top and bottom, then left and
  // right; three for top, left and right, bottom. In "red blue" side 0 uses part 1, blue, and side
  // 3 uses part 0, red.
  switch (p.size()) {
    case 1: break;
    case 2: right = left = 1; break;
    case 3: right = left = 1; bottom = 2; break;
    default: right = 1; bottom = 2; left = 3; break;
  }
  int index = side == 0 ? left : side == 1 ? top : side == 2 ? right : bottom;
  return ColorTextToRef(p[static_cast<std::size_t>(index)]);
}

}  // namespace ob
