#pragma once

#include "model/PropertyValue.h"

#include <string>
#include <string_view>

// Colours are kept as the text the user entered or the file held (a colour name, "#RRGGBB" or
// "transparent") and turned into a colour reference (red in the low byte, -1 for no colour) only
// where a colour is drawn or compared.
namespace ob {

using ColorRef = long;  // 0x00BBGGRR, or -1 for no colour

struct ColorNameRow {
  const char* name;
  unsigned rgb;  // 0xRRGGBB
};
constexpr int kColorNameCount = 156;
const ColorNameRow* ColorNameTable();

// Colour reference of a colour text: a table name (case-insensitive), or six hexadecimal digits
// with or without a leading '#'; anything else gives -1.
ColorRef ColorTextToRef(std::string_view text);
// "#RRGGBB" in upper case.
std::string ColorRefToText(ColorRef ref);

class ColorValue : public IValueText {
 public:
  explicit ColorValue(std::string initial = {}) : text_(std::move(initial)) {}
  static ColorValue FromRef(ColorRef ref) { ColorValue v; v.SetColorRef(ref); return v; }

  void ReadProfile(const std::string& file, const std::string& section, const std::string& key);
  void WriteProfile(const std::string& file, const std::string& section, const std::string& key) const;
  void FromText(std::string_view in) override;
  std::string ToText() const override;
  void FromLegacy(std::string_view in);
  std::string ToLegacy() const;
  void FromJoinedText(std::string_view in);
  // Transparent flag set: "transparent"; else ToQuoted. Quotes and line ends of a colour text are
  // escaped so that no colour text can break out of its script string.
  std::string ToParam(bool transparent) const;
  std::string ToQuoted() const;
  ColorRef ToColorRef() const { return ColorTextToRef(text_); }
  void SetColorRef(ColorRef ref);
  // The text exactly as passed (unlike FromText, which decodes the attribute form).
  void SetValue(std::string_view in) { text_ = std::string(in); }
  const std::string& Value() const { return text_; }

  bool operator==(const ColorValue& other) const { return text_ == other.text_; }

 private:
  std::string text_;
};

// One to four colours separated by blanks, in the order top, right, bottom, left.
class BorderColorValue : public IValueText {
 public:
  explicit BorderColorValue(std::string initial = {}) : text_(std::move(initial)) {}

  void FromText(std::string_view in) override;
  std::string ToText() const override;
  void FromLegacy(std::string_view left, std::string_view top, std::string_view right, std::string_view bottom);
  std::string ToLegacy() const;
  void FromJoinedText(std::string_view t0, std::string_view t1, std::string_view t2, std::string_view t3, int style);
  std::string ToQuoted() const;
  std::string ToParam() const { return ToQuoted(); }
  void ReadProfile(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& leftKey, const std::string& topKey, const std::string& rightKey,
                   const std::string& bottomKey);
  void WriteProfile(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& leftKey, const std::string& topKey, const std::string& rightKey,
                    const std::string& bottomKey) const;
  // side: 0 left, 1 top, 2 right, 3 bottom; -1 for another side or no colour.
  ColorRef GetSideColor(int side) const;
  void SetValue(std::string_view in) { text_ = std::string(in); }
  const std::string& Value() const { return text_; }

  bool operator==(const BorderColorValue& other) const { return text_ == other.text_; }

 private:
  std::string text_;
};

}  // namespace ob
