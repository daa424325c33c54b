/*
 * Turns typed menu settings into text and back. A value is held in plain form and has up to four
 * outside forms: the stored text (ToText, FromText), the page script parameter (ToParam), an .ini
 * entry (ReadProfile, WriteProfile) and an older text form (FromLegacy). Numbers are forced into
 * range on reading, while older texts that are empty or unknown mostly leave the value alone, so
 * defaults must be in place before reading. Some parameters also depend on a second setting, which
 * the caller passes in.
 */
#include "model/PropertyValue.h"

#include "model/ValueText.h"
#include "platform/IniFile.h"

#include <algorithm>

namespace ob {

std::string ReadIniText(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& fallback) {
  return GetIniString(file, section, key, fallback, kIniValueMax);
}

int ReadIniInt(const std::string& file, const std::string& section, const std::string& key, int fallback) {
  return GetIniInt(file, section, key, fallback);
}

void WriteIniText(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
  WriteIniString(file, section, key, value);
}

// IntValue

int IntValue::Clamp(long long value) const {
  // Compares in long long, so a number too big for int is pinned to a limit before it is narrowed:
  // with limits 0..100, 5000000000 gives 100.
  if (value < lo_) return lo_;
  if (value > hi_) return hi_;
  return static_cast<int>(value);
}

std::string IntValue::ToText() const { return FormatInt(value_); }
void IntValue::FromText(std::string_view in) { value_ = Clamp(ReadDecimal(in)); }
std::string IntValue::ToParam(int) const { return FormatInt(value_); }
void IntValue::FromLegacy(std::string_view in) {
  // An empty older text means the setting was not given, so the present value stays.
  if (!in.empty()) FromText(in);
}
void IntValue::ReadProfile(const std::string& file, const std::string& section, const std::string& key) {
  // The present value is the fallback for a missing key, and whatever comes back is still clamped.
  value_ = Clamp(ReadIniInt(file, section, key, value_));
}
void IntValue::WriteProfile(const std::string& file, const std::string& section, const std::string& key) const {
  WriteIniText(file, section, key, FormatInt(value_));
}

// The text is ignored: reading the older form gives 1 in every case.
void SelectMethodValue::FromLegacy(std::string_view) { value_ = 1; }

// ByteBoolValue

std::string ByteBoolValue::ToText() const { return value_ ? "1" : "0"; }
// Any number other than 0 counts as true, so "2" is stored as 1.
void ByteBoolValue::FromText(std::string_view in) { value_ = ReadDecimal(in) != 0 ? 1 : 0; }
std::string ByteBoolValue::ToParam(int) const { return ToText(); }
void ByteBoolValue::FromLegacy(std::string_view in) {
  // Only the two words are understood here; another text, even "1" or "0", leaves the value
  // unchanged.
  if (EqualsNoCase(in, "true")) value_ = 1;
  else if (EqualsNoCase(in, "false")) value_ = 0;
}
void ByteBoolValue::ReadProfile(const std::string& file, const std::string& section, const std::string& key) {
  value_ = ReadIniInt(file, section, key, value_) != 0 ? 1 : 0;
}
void ByteBoolValue::WriteProfile(const std::string& file, const std::string& section, const std::string& key) const {
  WriteIniText(file, section, key, ToText());
}

// Percent values

std::string InvertedPercentValue::ToParam(int) const { return FormatInt(100 - value_); }
// The argument is the gate, not a factor: 0 writes "0" whatever percentage is stored, and any
// other number lets the stored value through.
std::string GatedPercentValue::ToParam(int argument) const { return argument != 0 ? FormatInt(value_) : "0"; }

// Keyword values

const char* const kAlignKeywords[3] = {"left", "center", "right"};
// In these tables a keyword's position is the number stored in the value, so reordering one would
// change the meaning of saved menus. StyleWeight and GetEffective also rely on the positions.
const char* const kBorderStyleKeywords[9] = {"none",  "solid", "double", "dotted", "dashed",
                                             "groove", "ridge", "outset", "inset"};
const char* const kTileModeKeywords[4] = {"free", "tiled by x", "tiled by y", "tiled"};
const char* const kArrangementKeywords[2] = {"horizontally", "vertically"};
const char* const kDirectionKeywords[5] = {"auto", "left", "right", "up", "down"};
const char* const kShadowTypeKeywords[3] = {"none", "simple", "complex"};

void KeywordValue::FromLegacy(std::string_view in) {
  int index = FindKeywordIndex(table_, count_, in);
  // A word that is not in the table leaves the value as it was.
  if (index >= 0) value_ = index;
}

// Gives null for an index outside the table, so a caller must test before using the text.
const char* KeywordValue::Keyword(int index) const {
  return index >= 0 && index < count_ ? table_[index] : nullptr;
}

// A border without width is written as style 0, none, though the stored style is kept for when the
// width returns.
std::string BorderStyleValue::ToParam(int width) const { return width <= 0 ? "0" : FormatInt(value_); }

int BorderStyleValue::StyleWeight() const {
  switch (value_) {
    case 2: return 3;           // double
    case 5: case 6: return 2;   // groove, ridge
    // Solid, dotted, dashed, outset and inset; what falls to the default, such as none, weighs 0.
    case 1: case 3: case 4: case 7: case 8: return 1;
    default: return 0;
  }
}

int PopupDirectionValue::GetEffective(int flag) const {
  if (value_ != 0) return value_;
  // Automatic is settled here as 2 (right) when the flag is set and 4 (down) otherwise, so the
  // script parameter does not carry the automatic value 0.
  return flag != 0 ? 2 : 4;
}

std::string PopupDirectionValue::ToParam(int flag) const { return FormatInt(GetEffective(flag)); }

std::string ShadowTypeValue::ToParam(int size) const { return size <= 0 ? "0" : FormatInt(value_); }

// A given word decides alone and the size is not looked at. Without one the type follows from the
// size: size 3 gives 2 (complex), size 0 gives 0 (none).
void ShadowTypeValue::FromLegacy(std::string_view in, int size) {
  if (!in.empty()) {
    KeywordValue::FromLegacy(in);
    return;
  }
  value_ = size <= 0 ? 0 : 2;
}

// Effects

namespace {

#define MS "progid:DXImageTransform.Microsoft."
// The row index is the stored effect number, so rows must keep their places; ToFilterParam also
// picks out rows 0, 49 and 50 by number. The third column is what ToTransitionParam writes, the
// last is the filter text into which ToFilterParam puts the duration.
const EffectRow kEffects[kEffectCount] = {
    {"Normal", "Normal", -2, "Normal"},
    {"Fade", "Fade", -2, MS "Fade(overlap=.5)"},
    {"Box in", "Box in", 0, MS "Iris(irisStyle=SQUARE,motion=in)"},
    {"Box out", "Box out", 1, MS "Iris(irisStyle=SQUARE,motion=out)"},
    {"Circle in", "Circle in", 2, MS "Iris(irisStyle=CIRCLE,motion=in)"},
    {"Circle out", "Circle out", 3, MS "Iris(irisStyle=CIRCLE,motion=out)"},
    {"Cross in", "Cross in", -2, MS "Iris(irisStyle=cross,motion=in)"},
    {"Cross out", "Cross out", -2, MS "Iris(irisStyle=cross,motion=out)"},
    {"Plus in", "Plus in", -2, MS "Iris(irisStyle=plus,motion=in)"},
    {"Plus out", "Plus out", -2, MS "Iris(irisStyle=plus,motion=out)"},
    {"Star in", "Star in", -2, MS "Iris(irisStyle=star,motion=in)"},
    {"Star out", "Star out", -2, MS "Iris(irisStyle=star,motion=out)"},
    {"Diamond in", "Diamond in", -2, MS "Iris(irisStyle=diamond,motion=in)"},
    {"Diamond out", "Diamond out", -2, MS "Iris(irisStyle=diamond,motion=out)"},
    {"Wipe up", "Wipe up", 4, MS "Wipe(GradientSize=1.0,wipeStyle=1,motion=reverse)"},
    {"Wipe down", "Wipe down", 5, MS "Wipe(GradientSize=1.0,wipeStyle=1,motion=forward)"},
    {"Wipe right", "Wipe right", 6, MS "Wipe(GradientSize=1.0,wipeStyle=0,motion=forward)"},
    {"Wipe left", "Wipe left", 7, MS "Wipe(GradientSize=1.0,wipeStyle=0,motion=reverse)"},
    {"Blinds up", "Blinds up", -2, MS "Blinds(bands=8,direction=up)"},
    {"Blinds down", "Vertical blinds", 9, MS "Blinds(bands=8,direction=DOWN)"},
    {"Blinds right", "Horizontal blinds", 8, MS "Blinds(bands=8,direction=RIGHT)"},
    {"Blinds left", "Blinds left", -2, MS "Blinds(bands=8,direction=left)"},
    {"Checkerboard up", "Checkerboard up", -2, MS "Checkerboard(squaresX=16,squaresY=16,direction=up)"},
    {"Checkerboard down", "Checkerboard across", 11, MS "Checkerboard(squaresX=12,squaresY=12,direction=down)"},
    {"Checkerboard right", "Checkerboard down", 10, MS "Checkerboard(squaresX=16,squaresY=16,direction=right)"},
    {"Checkerboard left", "Checkerboard left", -2, MS "Checkerboard(squaresX=16,squaresY=16,direction=left)"},
    {"Random dissolve", "Random dissolve", 12, MS "RandomDissolve()"},
    {"Split vertical in", "Split vertical in", 13, MS "Barn(orientation=vertical,motion=in)"},
    {"Split vertical out", "Split vertical out", 14, MS "Barn(orientation=vertical,motion=out)"},
    {"Split horizontal in", "Split horizontal in", 15, MS "Barn(orientation=horizontal,motion=in)"},
    {"Split horizontal out", "Split horizontal out", 16, MS "Barn(orientation=horizontal,motion=out)"},
    {"Strips left down", "Strips left down", 17, MS "Strips(Motion=leftdown)"},
    {"Strips left up", "Strips left up", 18, MS "Strips(Motion=leftup)"},
    {"Strips right down", "Strips right down", 19, MS "Strips(Motion=rightdown)"},
    {"Strips right up", "Strips right up", 20, MS "Strips(Motion=rightup)"},
    {"Random bars horizontal", "Random bars horizontal", 21, MS "RandomBars(orientation=horizontal)"},
    {"Random bars vertical", "Random bars vertical", 22, MS "RandomBars(orientation=vertical)"},
    {"Wheel", "Wheel", -2, MS "Wheel(spokes=16)"},
    {"Slide", "Slide", -2, MS "Slide(slideStyle=hide,bands=15)"},
    {"Slide push", "Slide push", -2, MS "Slide(slideStyle=swap,bands=15)"},
    {"Spread", "Spread", -2, MS "Inset()"},
    {"Pixelate", "Pixelate", -2, MS "Pixelate(MaxSquare=15)"},
    {"Stretch right", "Stretch right", -2, MS "Stretch(stretchStyle=hide)"},
    {"Stretch horizontally", "Stretch horizontally", -2, MS "Stretch(stretchStyle=spin)"},
    {"Wipe clock", "Wipe clock", -2, MS "RadialWipe(wipeStyle=clock)"},
    {"Wipe wedge", "Wipe wedge", -2, MS "RadialWipe(wipeStyle=wedge)"},
    {"Wipe radial", "Wipe radial", -2, MS "RadialWipe(wipeStyle=radial)"},
    {"Spiral", "Spiral", -2, MS "Spiral(GridSizeX=16,GridSizeY=16)"},
    {"Zigzag", "Zigzag", -2, MS "Zigzag(GridSizeX=16,GridSizeY=16)"},
    {"Slip", "Slip", -2, "qvEffect(\\\"slip\\\")"},
    {"Rectangle", "Rectangle", -2, "qvEffect(\\\"rect\\\")"},
    {"Random filter", "Random filter", 23, "revealTrans(Transition=23)"},
};
#undef MS

// "%.2f" of hundredths / 100, the same in every locale.
std::string FormatHundredths(long long hundredths) {
  // The sign is taken off first, since the division would drop it for small amounts: -5 becomes
  // "-0.05".
  std::string sign = hundredths < 0 ? "-" : "";
  if (hundredths < 0) hundredths = -hundredths;
  std::string frac = FormatInt(hundredths % 100);
  // Pads the fraction to two digits: 105 gives "1.05", not "1.5".
  if (frac.size() < 2) frac = "0" + frac;
  return sign + FormatInt(hundredths / 100) + "." + frac;
}

}  // namespace

// An index outside the table is moved to the nearest row, so the reference returned is valid for
// any number.
const EffectRow& EffectTableRow(int index) { return kEffects[std::clamp(index, 0, kEffectCount - 1)]; }

void EffectValue::FromLegacy(std::string_view in) {
  for (int i = 0; i < kEffectCount; ++i) {
    if (EqualsNoCase(kEffects[i].olderName, in)) {
      value_ = i;
      return;
    }
  }
}

void EffectValue::FromLegacyOnOff(std::string_view in, const EffectValue& other) {
  // On takes over the effect held by other at this moment, so other must be read first; off gives
  // row 0, Normal.
  value_ = ReadDecimal(in) != 0 ? other.value_ : 0;
}

std::string EffectValue::ToFilterParam(int speed) const {
  const int row = std::clamp(value_, 0, kEffectCount - 1);
  // Normal needs no filter and is written as an empty script string.
  if (row == 0) return QuoteText("");
  std::string filter = kEffects[row].filter;
  // Slip and Rectangle are script calls rather than filters with named settings, so no duration is
  // put into them.
  if (row == 49 || row == 50) return QuoteText(filter);
  // A higher speed means a shorter time: speed 50 gives 60 hundredths, and Fade ends in
  // "(overlap=.5,enabled=0,Duration=0.60)". The replacement works on the closing bracket, so a
  // filter text in the table may hold just one.
  std::string duration = ",enabled=0,Duration=" + FormatHundredths(110LL - speed) + ")";
  return QuoteText(ReplaceAll(filter, ")", duration));
}

std::string EffectValue::ToTransitionParam() const {
  return FormatInt(EffectTableRow(value_).transition);
}

void EffectSpeedValue::FromLegacy(std::string_view in) {
  long long n = ReadDecimal(in);
  // The older number is a rate, turned into the speed that gives a duration of 1000/n hundredths:
  // 20 becomes 110 - 50 = 60, which ToFilterParam writes as 0.50. The limits keep the result
  // within 10..100 and rule out division by zero; numbers outside them are ignored.
  if (n >= 10 && n <= 100) value_ = static_cast<int>(110 - 1000 / n);
}

void BitGatedIntValue::FromLegacy(std::string_view in, std::string_view flags) {
  // A clear gate bit forces 0 whatever the text says. With gate bit 1, flags "2" let the text
  // through and flags "1" do not; empty flags mean there is no gate.
  if (!flags.empty() && ((ReadDecimal(flags) >> gateBit_) & 1) == 0) {
    value_ = 0;
    return;
  }
  if (!in.empty()) FromText(in);
}

// FlagSetValue

void FlagSetValue::SetBit(int bit, bool on) {
  // Bits count from 0, so bit 2 is worth 4; the other flags are untouched.
  if (on) value_ |= (1 << bit);
  else value_ &= ~(1 << bit);
}
std::string FlagSetValue::ToText() const { return FormatInt(value_); }
// Replaces the whole set of flags at once, without masking or clamping.
void FlagSetValue::FromText(std::string_view in) { value_ = ReadInt(in); }
std::string FlagSetValue::ToParam(int) const { return FormatInt(value_); }
void FlagSetValue::FromLegacy(std::string_view in) {
  if (EqualsNoCase(in, "true")) SetBit(0, true);
  else if (EqualsNoCase(in, "false")) SetBit(0, false);
  // The older form speaks only for bit 0, and bit 1 is cleared whatever the text was. Higher bits
  // survive: 7 read with "false" becomes 4.
  SetBit(1, false);
}

// MenuWidthValue

std::string MenuWidthValue::ToParam(int enabled) const {
  if (!enabled) return QuoteText("");
  // Unit 0 is per cent: width 50 is written as "50%" with it and as "50" with another unit.
  return QuoteText(FormatInt(width.Get()) + (unit.Get() == 0 ? "%" : ""));
}

void MenuWidthValue::FromXml(std::string_view widthText, std::string_view unitText) {
  // The unit counts only together with a width; without one both keep their values, even when a
  // unit text is given.
  if (widthText.empty()) return;
  width.FromText(widthText);
  unit.FromText(unitText);
}

void MenuWidthValue::FromLegacy(std::string_view widthText, std::string_view unitText) {
  FromXml(widthText, unitText);
}

// PositionOffsetValue

void PositionOffsetValue::FromPair(std::string_view relativeText, std::string_view offsetText) {
  relative = ReadDecimal(relativeText) != 0;
  // Clamped before narrowing to int, so a huge number ends at 2048 and a negative one at 0.
  offset = static_cast<int>(std::clamp<long long>(ReadDecimal(offsetText), 0, 2048));
}
std::string PositionOffsetValue::RelativeToText() const { return relative ? "1" : "0"; }
std::string PositionOffsetValue::OffsetToText() const { return FormatInt(offset); }
void PositionOffsetValue::FromText(std::string_view offsetText) {
  // An offset given alone counts as relative, so "10" here equals the pair "1" and "10".
  relative = true;
  offset = static_cast<int>(std::clamp<long long>(ReadDecimal(offsetText), 0, 2048));
}

std::string PositionOffsetValue::ToParam(int positionType, bool horizontal) const {
  const std::string base = horizontal ? "qvgcl()" : "qvgct()";
  std::string expr;
  // Only position type 1 yields an expression; other types give an empty script string.
  // Horizontally, a relative offset of 10 is written as qvgcl()+10 and an absolute one as 10. For
  // offset 0 the sum is left out, giving qvgcl() or 0.
  if (positionType == 1) {
    if (offset != 0) expr = relative ? base + "+" + FormatInt(offset) : FormatInt(offset);
    else expr = relative ? base : "0";
  }
  return QuoteText(expr);
}

// StringValue

std::string StringValue::ToText() const { return EncodeValueText(text_); }
// The text is held decoded. The stored, legacy and joined forms are coded differently, so a text
// must be read by the method that matches the form it was written in.
void StringValue::FromText(std::string_view in) { text_ = DecodeValueText(in); }
void StringValue::FromLegacy(std::string_view in) { text_ = UnescapeLegacyText(in); }
std::string StringValue::ToLegacy() const { return EscapeLegacyText(text_); }
void StringValue::FromJoinedText(std::string_view in) { text_ = UnjoinText(in); }

// Escaping comes before quoting, so that it works on the text alone and not on the quotes put
// around it.
std::string TextValue::ToParam(int escape) const { return QuoteText(EscapeScriptText(text_, escape != 0)); }

}  // namespace ob
