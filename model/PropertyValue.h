#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

// The typed values that every settings record of a menu is made of. Each value turns itself into
// and back from the outside forms of a setting: the text form (menu files, settings pages), the
// profile form (keys of private .ini files), the parameter form (one argument of a runtime call of
// the page script) and the older-layout form (fields of old menu files). No operation ever fails:
// text that is no number reads as 0 and is clamped, unknown keywords leave the value as it was.
namespace ob {

// The four interfaces of a value. Every value class of the model has one of them as its base: they
// form a chain (a profile value also has the parameter, older-layout and text forms; a parameter
// value also the older-layout and text forms), so a value carries one table pointer and no more.
// The text form is the one of menu files and settings pages: writers call ToText, readers FromText.
class IValueText {
 public:
  virtual ~IValueText() = default;
  virtual std::string ToText() const = 0;
  virtual void FromText(std::string_view in) = 0;
};

class IValueLegacy : public IValueText {
 public:
  virtual void FromLegacy(std::string_view in) = 0;
};

class IValueParam : public IValueLegacy {
 public:
  // The argument's meaning is the class's own (a flag, a width, a size); most classes ignore it.
  virtual std::string ToParam(int argument = 0) const = 0;
};

class IValueProfile : public IValueParam {
 public:
  // file is the path of a private .ini file; a missing key keeps the current value.
  virtual void ReadProfile(const std::string& file, const std::string& section, const std::string& key) = 0;
  virtual void WriteProfile(const std::string& file, const std::string& section, const std::string& key) const = 0;
};

// An integer kept inside lo..hi (hi INT_MAX: no upper bound). FromText and ReadProfile clamp;
// ToText never does.
class IntValue : public IValueProfile {
 public:
  IntValue(int lo, int hi, int initial = 0) : lo_(lo), hi_(hi), value_(initial) {}
  IntValue(const IntValue&) = default;
  IntValue& operator=(const IntValue& other) { value_ = other.value_; return *this; }

  int Get() const { return value_; }
  // Stores the number as given (no clamping), as a record's default or a direct repair does.
  void Set(int value) { value_ = value; }
  int Clamp(long long value) const;
  int lo() const { return lo_; }
  int hi() const { return hi_; }

  std::string ToText() const override;
  void FromText(std::string_view in) override;
  std::string ToParam(int argument = 0) const override;
  void FromLegacy(std::string_view in) override;  // FromText unless empty
  void ReadProfile(const std::string& file, const std::string& section, const std::string& key) override;
  void WriteProfile(const std::string& file, const std::string& section, const std::string& key) const override;

 protected:
  int lo_;
  int hi_;
  int value_;
};

// Ranges in use. "Unbounded" has no upper bound.
constexpr int kUnbounded = INT_MAX;

// The 1..2 value whose older-layout field is ignored and always gives 1.
class SelectMethodValue : public IntValue {
 public:
  explicit SelectMethodValue(int initial = 1) : IntValue(1, 2, initial) {}
  void FromLegacy(std::string_view in) override;
};

class ByteBoolValue : public IValueProfile {
 public:
  explicit ByteBoolValue(bool initial = false) : value_(initial ? 1 : 0) {}
  bool Get() const { return value_ != 0; }
  void Set(bool on) { value_ = on ? 1 : 0; }

  std::string ToText() const override;
  void FromText(std::string_view in) override;  // any non-zero number gives 1
  std::string ToParam(int argument = 0) const override;
  void FromLegacy(std::string_view in) override;  // "true"/"false", other words leave it
  void ReadProfile(const std::string& file, const std::string& section, const std::string& key) override;
  void WriteProfile(const std::string& file, const std::string& section, const std::string& key) const override;

 private:
  std::uint8_t value_;
};

// Percent of transparency; the runtime receives the opacity.
class InvertedPercentValue : public IntValue {
 public:
  explicit InvertedPercentValue(int initial = 0) : IntValue(0, 100, initial) {}
  std::string ToParam(int argument = 0) const override;  // 100 - value
};

// A width that counts only while its gate (the caller's argument) is non-zero.
class GatedPercentValue : public IntValue {
 public:
  explicit GatedPercentValue(int initial = 0) : IntValue(0, 100, initial) {}
  std::string ToParam(int argument = 0) const override;
};

// An int whose older-layout form is an index into a keyword table.
class KeywordValue : public IntValue {
 public:
  KeywordValue(const char* const* table, int count, int initial)
      : IntValue(0, count - 1, initial), table_(table), count_(count) {}
  void FromLegacy(std::string_view in) override;
  const char* Keyword(int index) const;  // null outside the table

 private:
  const char* const* table_;
  int count_;
};

extern const char* const kAlignKeywords[3];        // left center right
extern const char* const kBorderStyleKeywords[9];  // none solid double dotted dashed groove ridge outset inset
extern const char* const kTileModeKeywords[4];     // free, tiled by x, tiled by y, tiled
extern const char* const kArrangementKeywords[2];  // horizontally vertically
extern const char* const kDirectionKeywords[5];    // auto left right up down
extern const char* const kShadowTypeKeywords[3];   // none simple complex

class AlignValue : public KeywordValue {
 public:
  explicit AlignValue(int initial = 0) : KeywordValue(kAlignKeywords, 3, initial) {}
};

class BorderStyleValue : public KeywordValue {
 public:
  explicit BorderStyleValue(int initial = 1) : KeywordValue(kBorderStyleKeywords, 9, initial) {}
  // argument: the width of the same border; no width gives style 0.
  std::string ToParam(int width = 0) const override;
  int StyleWeight() const;
};

class TileModeValue : public KeywordValue {
 public:
  explicit TileModeValue(int initial = 3) : KeywordValue(kTileModeKeywords, 4, initial) {}
};

class ArrangementValue : public KeywordValue {
 public:
  explicit ArrangementValue(int initial = 1) : KeywordValue(kArrangementKeywords, 2, initial) {}
};

class PopupDirectionValue : public KeywordValue {
 public:
  explicit PopupDirectionValue(int initial = 0) : KeywordValue(kDirectionKeywords, 5, initial) {}
  // "auto" (0) resolves to 2 (right) when flag is non-zero, else 4 (down).
  int GetEffective(int flag) const;
  std::string ToParam(int flag = 0) const override;
};

class ShadowTypeValue : public KeywordValue {
 public:
  explicit ShadowTypeValue(int initial = 0) : KeywordValue(kShadowTypeKeywords, 3, initial) {}
  std::string ToParam(int size = 0) const override;  // no size gives 0
  void FromLegacy(std::string_view in) override { FromLegacy(in, 0); }
  // An empty field sets 0 when size <= 0, else 2 (complex).
  void FromLegacy(std::string_view in, int size);
};

struct EffectRow {
  const char* name;
  const char* olderName;
  int transition;  // -2 where the row has none
  const char* filter;
};
constexpr int kEffectCount = 52;
const EffectRow& EffectTableRow(int index);  // index clamped into the table

class EffectValue : public IntValue {
 public:
  explicit EffectValue(int initial = 0) : IntValue(0, kEffectCount - 1, initial) {}
  void FromLegacy(std::string_view in) override;  // by older name
  void FromLegacyOnOff(std::string_view in, const EffectValue& other);
  std::string ToFilterParam(int speed) const;
  std::string ToTransitionParam() const;
  std::string ToParam(int speed = 0) const override { return ToFilterParam(speed); }
};

class EffectSpeedValue : public IntValue {
 public:
  explicit EffectSpeedValue(int initial = 50) : IntValue(10, 100, initial) {}
  void FromLegacy(std::string_view in) override;  // older speed n in 10..100 gives 110 - 1000/n
};

// A delay whose older-layout field is cancelled by a clear gate bit of a flags field.
class BitGatedIntValue : public IntValue {
 public:
  BitGatedIntValue(int gateBit, int initial) : IntValue(0, kUnbounded, initial), gateBit_(gateBit) {}
  void FromLegacy(std::string_view in) override { FromLegacy(in, {}); }
  void FromLegacy(std::string_view in, std::string_view flags);

 private:
  int gateBit_;
};

// Three independent flags in bits 0..2 of an int (the whole number is kept as read).
class FlagSetValue : public IValueParam {
 public:
  explicit FlagSetValue(int initial = 0) : value_(initial) {}
  bool GetBit(int bit) const { return ((value_ >> bit) & 1) != 0; }
  void SetBit(int bit, bool on);
  int Get() const { return value_; }
  void Set(int value) { value_ = value; }

  std::string ToText() const override;
  void FromText(std::string_view in) override;
  std::string ToParam(int argument = 0) const override;
  // "true" sets bit 0, "false" clears it; bit 1 is cleared in every case.
  void FromLegacy(std::string_view in) override;

 private:
  int value_;
};

// Width of the whole menu: a number 0..2000 and a unit (0 per cent, 1 pixels).
class MenuWidthValue : public IValueText {
 public:
  MenuWidthValue(int width = 100, int unit = 0) : width(0, 2000, width), unit(0, 1, unit) {}
  std::string ToParam(int enabled = 0) const;
  // Text form: the width (the unit is a value of its own).
  std::string ToText() const override { return width.ToText(); }
  void FromText(std::string_view widthText) override { FromXml(widthText, unit.ToText()); }
  // Both change only when the width text is not empty.
  void FromXml(std::string_view widthText, std::string_view unitText);
  void FromLegacy(std::string_view widthText, std::string_view unitText);

  IntValue width;
  IntValue unit;
};

// Position of the menu: an offset 0..2048 and whether it is relative to the page's scroll.
class PositionOffsetValue : public IValueText {
 public:
  PositionOffsetValue(bool relative = true, int offset = 0) : relative(relative), offset(offset) {}
  void FromPair(std::string_view relativeText, std::string_view offsetText);
  std::string RelativeToText() const;
  std::string OffsetToText() const;
  // Text form: the offset.
  std::string ToText() const override { return OffsetToText(); }
  void FromText(std::string_view offsetText) override;  // relative becomes true
  // positionType: the menu's type (only 1, float, gives an expression); horizontal picks qvgcl().
  std::string ToParam(int positionType, bool horizontal) const;

  bool relative;
  int offset;
};

// A text value. Text form: EncodeValueText; older form: the legacy escape; joined form read only.
class StringValue : public IValueParam {
 public:
  explicit StringValue(std::string initial = {}) : text_(std::move(initial)) {}
  std::string ToText() const override;
  void FromText(std::string_view in) override;
  void FromLegacy(std::string_view in) override;
  std::string ToLegacy() const;
  void FromJoinedText(std::string_view in);

  // The stored text itself (no decoding).
  const std::string& Value() const { return text_; }
  std::string& Value() { return text_; }
  void SetValue(std::string_view text) { text_ = std::string(text); }

 protected:
  std::string text_;
};

// A text passed to the script as a quoted, escaped string (argument: the encode flag).
class TextValue : public StringValue {
 public:
  using StringValue::StringValue;
  std::string ToParam(int escape = 0) const override;
};

// Reading and writing of private .ini keys with the limits of the older system (values read up
// to 259 characters). Used by every IValueProfile.
std::string ReadIniText(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& fallback);
int ReadIniInt(const std::string& file, const std::string& section, const std::string& key, int fallback);
void WriteIniText(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);

}  // namespace ob
