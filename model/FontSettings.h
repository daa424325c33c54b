#pragma once

#include "model/ColorValue.h"
#include "model/PropertyValue.h"
#include "model/XmlAttributes.h"

#include <string>
#include <string_view>

namespace ob {

// A comma-separated list of font names as the user typed it.
class FontFaceValue : public StringValue {
 public:
  using StringValue::StringValue;
  std::string ToParam(int argument = 0) const override;  // escaped, quoted
  void ReadProfile(const std::string& file, const std::string& section, const std::string& key);
  void WriteProfile(const std::string& file, const std::string& section, const std::string& key) const;
};

constexpr int kFontUnitCount = 9;
extern const char* const kFontUnitKeywords[kFontUnitCount];  // pt px in cm mm pc em ex %
extern const int kFontUnitLargest[kFontUnitCount];
extern const char* const kFontSizeKeywords[9];  // xx-small ... larger

// A size text (a number or a CSS size keyword) and a unit 0..8. Numbers are kept inside the
// unit's range; a number inside it stays exactly as typed (8.5 stays 8.5).
class FontSizeValue : public IValueText {
 public:
  FontSizeValue() = default;
  FontSizeValue(std::string size, int unit) { Set(size, unit); }

  void FromText(std::string_view sizeText, std::string_view unitText);
  // Text form: the size; the unit keeps its value.
  void FromText(std::string_view sizeText) override { FromText(sizeText, UnitToText()); }
  std::string ToText() const override;
  std::string UnitToText() const;
  void FromLegacy(std::string_view sizeText, std::string_view unitText);
  std::string ToLegacy() const;
  std::string UnitToLegacy() const;
  void FromJoinedText(std::string_view text);
  // Numeric sizes with their unit keyword (8pt); a keyword alone. Text that is neither gives the
  // empty size, so nothing else reaches the script.
  std::string ToParam() const;
  void ReadProfile(const std::string& file, const std::string& section, const std::string& sizeKey,
                   const std::string& unitKey);
  void WriteProfile(const std::string& file, const std::string& section, const std::string& sizeKey,
                    const std::string& unitKey) const;
  bool IsValid() const;
  void CopyFrom(const FontSizeValue& other) { Set(other.size_, other.unit_); }
  void SetNumber(int size, int unit);
  void Set(std::string_view sizeText, int unit);
  void SetSizeNumber(int size);
  void SetSizeText(std::string_view sizeText);
  const std::string& Value() const { return size_; }
  int GetUnit() const { return unit_; }

  bool operator==(const FontSizeValue& other) const { return size_ == other.size_ && unit_ == other.unit_; }

 private:
  void ClampToUnit();

  std::string size_;
  int unit_ = 0;
};

// The font block of an item: for each mouse state (0 out, 1 over) a face list, a size with its
// unit, a colour and five decoration switches.
class FontSettings {
 public:
  FontSettings();
  FontSettings(const FontSettings&) = default;
  FontSettings& operator=(const FontSettings&) = default;
  virtual ~FontSettings() = default;

  void Assign(const FontSettings& other) { *this = other; }
  bool WriteXml(XmlAttributes& font) const;
  // Reads the ten attributes of a font element; a missing one leaves its field.
  void ReadXml(const XmlAttributes& font);
  // Decoration number of a state: bold 1, italic 2, underline 4, line-through 8, overline 16.
  void DecorationFromXml(const std::string* text, int state);
  std::string DecorationToXml(int state) const;
  // Script forms: underline 1, line-through 2, overline 4; and the quoted CSS font text.
  std::string ScriptDecoration(int state) const;
  std::string CssFont(int state) const;
  std::string ToParamString() const;

  FontFaceValue& face(int state) { return state ? over_face : out_face; }
  const FontFaceValue& face(int state) const { return state ? over_face : out_face; }
  FontSizeValue& size(int state) { return state ? over_size : out_size; }
  const FontSizeValue& size(int state) const { return state ? over_size : out_size; }
  ColorValue& color(int state) { return state ? over_color : out_color; }
  const ColorValue& color(int state) const { return state ? over_color : out_color; }

  FontFaceValue out_face;
  FontFaceValue over_face;
  FontSizeValue out_size;  // with out_size_unit
  FontSizeValue over_size;  // with over_size_unit
  ColorValue out_color{"#000000"};
  ColorValue over_color{"#000000"};
  // Each switch by mouse state: [0] out, [1] over.
  ByteBoolValue bold[2];
  ByteBoolValue italic[2];
  ByteBoolValue underline[2];
  ByteBoolValue overline[2];
  ByteBoolValue line_through[2];
};

}  // namespace ob
