#pragma once

#include "model/ColorValue.h"
#include "model/FontSettings.h"
#include "model/ImageSettings.h"
#include "model/PathValue.h"
#include "model/PropertyValue.h"

#include <memory>
#include <string>
#include <string_view>

namespace ob {

// The item's text: its parameter form depends on the item type the caller passes.
class EscapedTextValue : public StringValue {
 public:
  using StringValue::StringValue;
  // Type 0: the item escape (argument non-zero); type 1: the script escape; other types: empty.
  // Always a quoted, valid script string.
  std::string ToParam(int argument, int type) const;
  std::string ToParam(int argument = 0) const override { return ToParam(argument, 0); }
  void ReadProfile(const std::string& file, const std::string& section, const std::string& key);
  void WriteProfile(const std::string& file, const std::string& section, const std::string& key) const;
};

// 0 text, 1 HTML, 2 image.
class ItemTypeValue : public IntValue {
 public:
  explicit ItemTypeValue(int initial = 0) : IntValue(0, 2, initial) {}
  void FromLegacy(std::string_view in) override { FromLegacy(in, {}); }
  // 2 when the number in first is non-zero, else 1 when the number in second is 0, else 0.
  void FromLegacy(std::string_view first, std::string_view second);
};

extern const char* const kHorizontalAlignKeywords[3];  // left center right
extern const char* const kVerticalAlignKeywords[3];    // top middle bottom

class HorizontalAlignValue : public KeywordValue {
 public:
  explicit HorizontalAlignValue(int initial = 0) : KeywordValue(kHorizontalAlignKeywords, 3, initial) {}
};

class VerticalAlignValue : public KeywordValue {
 public:
  explicit VerticalAlignValue(int initial = 1) : KeywordValue(kVerticalAlignKeywords, 3, initial) {}
};

// The item's link: its parameter form is the link escape (argument: the encode flag).
class ItemLinkValue : public StringValue {
 public:
  using StringValue::StringValue;
  std::string ToParam(int argument = 0) const override;
};

// The status text: an empty quoted text when `empty` is set.
class QuotedTextValue : public StringValue {
 public:
  using StringValue::StringValue;
  std::string ToParam(int argument, bool empty) const;
  std::string ToParam(int argument = 0) const override { return ToParam(argument, false); }
};

// Pixel size of the item record, 0..1024.
class PixelSizeValue : public IntValue {
 public:
  explicit PixelSizeValue(int initial = 0) : IntValue(0, 1024, initial) {}
};

// Item escape of the item text (argument non-zero): \\, CR LF -> \r\n, \', \".
std::string EscapeItemText(std::string_view text);
// Link escape: for javascript: links backslashes are doubled; then \r \n \' \".
std::string EscapeItemLink(std::string_view text);

// Groups of CopyStyle.
enum ItemStyleGroup : unsigned {
  kItemStyleAlignFont = 0x02,
  kItemStyleBackground = 0x04,
  kItemStyleBorder = 0x08,
  kItemStyleIcon = 0x10,
  kItemStyleImage = 0x20,
  kItemStyleArrow = 0x40,
  kItemStyleSize = 0x80,
  // What a new item takes from its neighbour: its look, not its picture or size.
  kItemStyleOfNeighbour = kItemStyleAlignFont | kItemStyleBackground | kItemStyleBorder | kItemStyleIcon,
  kItemStyleAll = kItemStyleOfNeighbour | kItemStyleImage | kItemStyleArrow | kItemStyleSize,
};

// Everything one menu item shows and does, for both mouse states (0 out, 1 over). The item's own
// text and link (`a`) are kept in the record; its style (every other group) is kept in a block that
// the items read from one menu file share when their styles are equal, which a large menu's items
// mostly are, and a new item styled like its neighbour shares the neighbour's block. A copy of a
// record has a style of its own; a record whose style is shared is written only through
// MenuNode::MutableItem, which gives the node a record of its own first, or, for the text and link
// alone, MenuNode::MutableItemOwn, which leaves the style shared.
// The item's own text and link (its element "a" in a menu file).
struct ItemOwnFields {
  EscapedTextValue text{"Menu Item 1"};
  ItemLinkValue href;
  TextValue target{"_self"};
};

class ItemSettings final {
 public:
  using A = ItemOwnFields;

  struct General {
    ItemTypeValue type{0};
    HorizontalAlignValue align_h{0};
    VerticalAlignValue align_v{1};
    TextValue tip_text;
    QuotedTextValue status;
    ByteBoolValue status_default{true};
    PixelSizeValue width{0};
    PixelSizeValue height{0};
  };

  struct Background {
    ColorValue out_color{"#E6EFF9"};
    ColorValue over_color{"#FFD602"};
    ByteBoolValue out_transparent;
    ByteBoolValue over_transparent;
    PathValue out_image;
    PathValue over_image;
    PathValue out_image_left;
    PathValue over_image_left;
    PathValue out_image_right;
    PathValue over_image_right;
    PixelSizeValue left_image_max_with{0};
    PixelSizeValue right_image_max_with{0};
    PixelSizeValue image_max_height{0};
    TileModeValue out_tile{3};
    TileModeValue over_tile{3};

    ColorValue& color(int state) { return state ? over_color : out_color; }
    ByteBoolValue& transparent(int state) { return state ? over_transparent : out_transparent; }
    PathValue& image(int state) { return state ? over_image : out_image; }
    PathValue& image_left(int state) { return state ? over_image_left : out_image_left; }
    PathValue& image_right(int state) { return state ? over_image_right : out_image_right; }
    TileModeValue& tile(int state) { return state ? over_tile : out_tile; }
  };

  struct Border {
    BorderStyleValue style{1};
    GatedPercentValue width{1};
    ByteBoolValue out_synchronize{true};
    ByteBoolValue over_synchronize{true};
    BorderColorValue out_color{"#E6EFF9"};
    BorderColorValue over_color{"#000000"};

    ByteBoolValue& synchronize(int state) { return state ? over_synchronize : out_synchronize; }
    BorderColorValue& color(int state) { return state ? over_color : out_color; }
  };

 private:
  struct Style {
    General general;
    Background background;
    Border border;
    ImageSettings icon;
    ImageSettings image;
    ImageSettings arrow;
    FontSettings font;
  };
  // Declared before the members that refer into it.
  std::shared_ptr<Style> style_;

 public:
  ItemSettings();
  ItemSettings(const ItemSettings& other);
  ItemSettings& operator=(const ItemSettings& other);
  ~ItemSettings() = default;

  // A record with its own text and link that shares the style of `styleOf` (see the class
  // comment).
  static std::shared_ptr<ItemSettings> WithSharedStyle(A own, const ItemSettings& styleOf);
  // Another record uses this record's style block.
  bool SharesStyle() const { return style_.use_count() > 1; }
  // Both records use the same style block (so their styles are equal).
  bool SameStyleBlock(const ItemSettings& other) const { return style_ == other.style_; }
  // Every style field of both records is equal (the blocks may be different ones).
  bool StyleEquals(const ItemSettings& other) const;

  void Assign(const ItemSettings& other) { *this = other; }
  void CopyStyle(const ItemSettings& other, unsigned groups);
  std::string ToParamString() const;
  // The default arrow picture (Resource/arrow_r.gif of the installation) for both states; the
  // block takes the picture's size when it can be read.
  static void SetDefaultArrow(ImageSettings& block);

  A a;
  General& general;
  Background& background;
  Border& border;
  ImageSettings& icon;
  ImageSettings& image;
  ImageSettings& arrow;
  FontSettings& font;

 private:
  ItemSettings(A own, std::shared_ptr<Style> style) noexcept;
};

}  // namespace ob
