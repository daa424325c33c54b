/*
 * Holds a font's face, size and unit, and turns them, with the bold, italic and line switches,
 * into the forms used by menu files, profile files and scripts. A size is text, either a number or
 * a CSS size keyword, and its unit is an index into the unit tables. The size loaders and setters
 * store the text, settle the unit where they take one, and then clamp the number to that unit's
 * largest value. FontSettings keeps two states side by side, out and over; its attribute reading
 * and writing run through the shared field table, while CssFont and ToParamString build script
 * text directly.
 */
#include "model/FontSettings.h"

#include "model/RecordFields.h"
#include "model/ValueText.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace ob {

// The position in this list is the stored unit number, and kFontUnitLargest is read with the same
// index, so both lists must change together and keep their order.
const char* const kFontUnitKeywords[kFontUnitCount] = {"pt", "px", "in", "cm", "mm", "pc", "em", "ex", "%"};
const int kFontUnitLargest[kFontUnitCount] = {144, 192, 2, 5, 50, 12, 12, 24, 1200};
const char* const kFontSizeKeywords[9] = {"xx-small", "x-small", "small",   "medium", "large",
                                          "x-large",  "xx-large", "smaller", "larger"};

namespace {

// Takes a long long so that a huge parsed number is limited before it is narrowed; the result can
// index the unit tables directly.
int ClampUnit(long long unit) { return static_cast<int>(std::clamp<long long>(unit, 0, kFontUnitCount - 1)); }

// What goes into a script string but could end it or the script element.
std::string SealScriptText(std::string_view text) {
  // Backslashes go first; doubled later, they would also double the ones added for line ends and
  // "</".
  std::string s = ReplaceAll(text, "\\", "\\\\");
  s = ReplaceAll(s, "\r", "\\r");
  s = ReplaceAll(s, "\n", "\\n");
  return ReplaceAll(s, "</", "<\\/");
}

// A family name CSS reads as a keyword: the browser's own face of that kind.
bool IsGenericFontFamily(std::string_view name) {
  for (std::string_view generic : {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"})
    if (EqualsNoCase(name, generic)) return true;
  return false;
}

}  // namespace

// FontFaceValue

std::string FontFaceValue::ToParam(int argument) const { return QuoteText(EscapeScriptText(text_, argument != 0)); }

void FontFaceValue::ReadProfile(const std::string& file, const std::string& section, const std::string& key) {
  text_ = UnescapeProfileText(ReadIniText(file, section, key, ""));
}

void FontFaceValue::WriteProfile(const std::string& file, const std::string& section, const std::string& key) const {
  WriteIniText(file, section, key, EscapeProfileText(text_));
}

// FontSizeValue

void FontSizeValue::ClampToUnit() {
  // Keywords such as "medium" have no range and stay as they are.
  if (!IsNumericText(size_)) return;
  double value = 0;
  const char* first = size_.data();
  const char* last = size_.data() + size_.size();
  // from_chars reads the same in every locale, and takes "5." and ".5" as strtod does.
  const auto result = std::from_chars(first, last, value);
  // A number too long for a double is still a number: far beyond the unit's range.
  if (result.ec == std::errc::result_out_of_range) value = size_[0] == '-' ? -1e300 : 1e300;
  const int largest = kFontUnitLargest[unit_];
  // A number within range keeps its spelling. With unit 0 (pt), "200" becomes "144" and "-3"
  // becomes "0"; with unit 2 (in), "2.5" becomes "2".
  if (value < 0) size_ = "0";
  else if (value > largest) size_ = FormatInt(largest);
}

void FontSizeValue::FromText(std::string_view sizeText, std::string_view unitText) {
  size_ = DecodeValueText(sizeText);
  // The unit must be set before ClampToUnit, which looks up the limit by it.
  unit_ = ClampUnit(ReadDecimal(unitText));
  ClampToUnit();
}

std::string FontSizeValue::ToText() const { return EncodeValueText(size_); }
std::string FontSizeValue::UnitToText() const { return FormatInt(unit_); }

void FontSizeValue::FromLegacy(std::string_view sizeText, std::string_view unitText) {
  size_ = UnescapeLegacyText(sizeText);
  unit_ = ClampUnit(ReadDecimal(UnescapeLegacyText(unitText)));
  ClampToUnit();
}

std::string FontSizeValue::ToLegacy() const { return EscapeLegacyText(size_); }
std::string FontSizeValue::UnitToLegacy() const { return FormatInt(unit_); }

void FontSizeValue::FromJoinedText(std::string_view text) {
  size_ = UnjoinText(text);
  // The joined form brings no unit, so the size counts as points.
  unit_ = 0;
  ClampToUnit();
}

std::string FontSizeValue::ToParam() const {
  // "12" with unit 1 gives "12px".
  if (IsNumericText(size_)) return size_ + kFontUnitKeywords[unit_];
  // A keyword goes alone; any other text would only break the font text of the script.
  return IsValid() ? size_ : std::string();
}

void FontSizeValue::ReadProfile(const std::string& file, const std::string& section, const std::string& sizeKey,
                                const std::string& unitKey) {
  size_ = UnescapeProfileText(ReadIniText(file, section, sizeKey, ""));
  // The current unit is passed as the fallback for a profile without the unit key.
  unit_ = ClampUnit(ReadIniInt(file, section, unitKey, unit_));
  ClampToUnit();
}

void FontSizeValue::WriteProfile(const std::string& file, const std::string& section, const std::string& sizeKey,
                                 const std::string& unitKey) const {
  WriteIniText(file, section, sizeKey, EscapeProfileText(size_));
  WriteIniText(file, section, unitKey, FormatInt(unit_));
}

bool FontSizeValue::IsValid() const {
  return FindKeywordIndex(kFontSizeKeywords, 9, size_) >= 0 || IsNumericText(size_);
}

void FontSizeValue::SetNumber(int size, int unit) {
  size_ = FormatInt(size);
  unit_ = ClampUnit(unit);
  ClampToUnit();
}

void FontSizeValue::Set(std::string_view sizeText, int unit) {
  size_ = std::string(sizeText);
  unit_ = ClampUnit(unit);
  ClampToUnit();
}

void FontSizeValue::SetSizeNumber(int size) {
  size_ = FormatInt(size);
  ClampToUnit();
}

// The new text is held to the limit of the unit already set, so a caller changing both should use
// Set.
void FontSizeValue::SetSizeText(std::string_view sizeText) {
  size_ = std::string(sizeText);
  ClampToUnit();
}

// FontSettings

FontSettings::FontSettings() {
  const std::string face = LoadString(ids::kDefaultFontFace);
  out_face.SetValue(face);
  over_face.SetValue(face);
  const int size = ReadInt(LoadString(ids::kDefaultFontSize));
  out_size.SetNumber(size, 0);
  over_size.SetNumber(size, 0);
}

// Stops at the first attribute that cannot be set, so on false the earlier ones are already in the
// list.
bool FontSettings::WriteXml(XmlAttributes& font) const { return WriteFields(font, FontFields(), *this); }

// Attributes the element lacks leave their fields unchanged.
void FontSettings::ReadXml(const XmlAttributes& font) { ReadFields(font, FontFields(), *this, {}); }

void FontSettings::DecorationFromXml(const std::string* text, int state) {
  // Without the text, all five switches of the state keep their values.
  if (!text) return;
  const int s = state ? 1 : 0;
  const long long n = ReadDecimal(*text);
  // One bit for each switch: 21 is 1 + 4 + 16, so bold, underline and overline go on and the other
  // two go off. Higher bits are ignored.
  bold[s].Set(n & 1);
  italic[s].Set(n & 2);
  underline[s].Set(n & 4);
  line_through[s].Set(n & 8);
  overline[s].Set(n & 16);
}

std::string FontSettings::DecorationToXml(int state) const {
  const int s = state ? 1 : 0;
  return FormatInt((bold[s].Get() ? 1 : 0) + (italic[s].Get() ? 2 : 0) + (underline[s].Get() ? 4 : 0) +
                   (line_through[s].Get() ? 8 : 0) + (overline[s].Get() ? 16 : 0));
}

std::string FontSettings::ScriptDecoration(int state) const {
  const int s = state ? 1 : 0;
  // The script numbering leaves out bold and italic, so the line bits start at 1: underline with
  // overline is 5 here but 20 in DecorationToXml.
  return FormatInt((underline[s].Get() ? 1 : 0) + (line_through[s].Get() ? 2 : 0) + (overline[s].Get() ? 4 : 0));
}

std::string FontSettings::CssFont(int state) const {
  const int s = state ? 1 : 0;
  std::string faces;
  for (char c : face(s).Value())
    if (c != '"' && c != '\'') faces += c;
  // Only a list has its names quoted one by one; a single face goes on without quotes. For
  // example, Arial, "Open Sans", serif becomes 'Arial','Open Sans',serif.
  if (faces.find(',') != std::string::npos) {
    std::string joined;
    std::size_t pos = 0;
    while (true) {
      std::size_t comma = faces.find(',', pos);
      std::string piece = TrimBlanks(std::string_view(faces).substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
      if (!piece.empty()) {
        // A comma goes only between kept names, so a list that starts with a comma stays well formed.
        if (!joined.empty()) joined += ',';
        // A generic family is a keyword, and only unquoted: quoted it names a font no one has, and
        // a page without the named fonts falls back to the browser's default serif face.
        joined += IsGenericFontFamily(piece) ? piece : "'" + piece + "'";
      }
      // The test comes after the piece is added, so the name behind the last comma is kept.
      if (comma == std::string::npos) break;
      pos = comma + 1;
    }
    faces = joined;
  }
  std::string text = size(s).ToParam() + " " + faces;
  // CSS wants style and weight before the size and the family last, hence the prepending: "italic
  // bold 12pt Verdana".
  if (bold[s].Get()) text = "bold " + text;
  if (italic[s].Get()) text = "italic " + text;
  return QuoteText(SealScriptText(text));
}

std::string FontSettings::ToParamString() const {
  // The order is positional: out before over for each property, eight texts and then ten switches.
  std::string out = out_face.ToLegacy() + ";" + over_face.ToLegacy() + ";" + out_size.ToLegacy() + ";" +
                    over_size.ToLegacy() + ";" + out_size.UnitToLegacy() + ";" + over_size.UnitToLegacy() + ";" +
                    out_color.ToLegacy() + ";" + over_color.ToLegacy();
  // Overline comes before line_through here, unlike in the bit numbers above.
  const ByteBoolValue* switches[5] = {bold, italic, underline, overline, line_through};
  for (const ByteBoolValue* pair : switches) {
    out += ";" + pair[0].ToText();
    out += ";" + pair[1].ToText();
  }
  return out;
}

}  // namespace ob
