/*
 * Builds, copies and compares menu item records, each made of its own text and link plus a style
 * block that several records may share, and writes them as script text or one semicolon-separated
 * record. The reference members lead into the style block, so each way of making a record decides
 * which block they bind to. Copying makes a separate block, WithSharedStyle joins an existing one,
 * and assigning to a sharing record rebuilds it around a new block.
 */
#include "model/ItemSettings.h"

#include "model/PictureSize.h"
#include "model/RecordFields.h"
#include "model/ValueText.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"

#include <memory>
#include <new>

namespace ob {

const char* const kHorizontalAlignKeywords[3] = {"left", "center", "right"};
const char* const kVerticalAlignKeywords[3] = {"top", "middle", "bottom"};

namespace {

void CopyImageBlock(ImageSettings& to, const ImageSettings& from) { to = from; }

}  // namespace

std::string EscapeItemText(std::string_view text) {
  // The menu format's item escape (\\, CR LF as \r\n, \', \"), which also writes a lone CR or LF
  // as an escape so the string stays whole.
  return EscapeScriptText(text, true);
}

std::string EscapeItemLink(std::string_view text) {
  // Trimming and lower-casing serve the prefix test only, so " JavaScript:go()" is recognised,
  // while the escape gets the text as typed.
  const std::string lower = ToLowerAscii(TrimBlanks(text));
  return EscapeScriptString(text, lower.rfind("javascript:", 0) != 0);
}

// EscapedTextValue

std::string EscapedTextValue::ToParam(int argument, int type) const {
  if (type == 0) return QuoteText(argument ? EscapeItemText(text_) : EscapeScriptText(text_, false));
  if (type == 1) return QuoteText(EscapeScriptText(text_, argument != 0));
  return QuoteText("");
}

void EscapedTextValue::ReadProfile(const std::string& file, const std::string& section, const std::string& key) {
  text_ = UnescapeProfileText(ReadIniText(file, section, key, ""));
}

void EscapedTextValue::WriteProfile(const std::string& file, const std::string& section, const std::string& key) const {
  // An INI entry is a single line, so the text is escaped first; ReadProfile undoes this, and the
  // two must change together.
  WriteIniText(file, section, key, EscapeProfileText(text_));
}

void ItemTypeValue::FromLegacy(std::string_view first, std::string_view second) {
  // The first number wins: "1" with "0" gives 2, "0" with "0" gives 1, and "0" with "5" gives 0.
  if (ReadDecimal(first) != 0) value_ = 2;
  else if (ReadDecimal(second) == 0) value_ = 1;
  else value_ = 0;
}

std::string ItemLinkValue::ToParam(int argument) const {
  if (argument) return QuoteText(EscapeItemLink(text_));
  return QuoteText(EscapeScriptString(text_, true));
}

std::string QuotedTextValue::ToParam(int argument, bool empty) const {
  if (empty) return QuoteText("");
  return QuoteText(EscapeScriptText(text_, argument != 0));
}

// ItemSettings

ItemSettings::ItemSettings() : ItemSettings(A{}, std::make_shared<Style>()) {}

// style_ is declared first and so is set before the references, which must bind through it because
// the style parameter has been moved from. operator= relies on noexcept, as it runs this after
// destroying the old object.
ItemSettings::ItemSettings(A own, std::shared_ptr<Style> style) noexcept
    : style_(std::move(style)),
      a(std::move(own)),
      general(style_->general),
      background(style_->background),
      border(style_->border),
      icon(style_->icon),
      image(style_->image),
      arrow(style_->arrow),
      font(style_->font) {}

// A member-by-member copy would bind the references to the other record's block; a new block keeps
// later writes apart.
ItemSettings::ItemSettings(const ItemSettings& other) : ItemSettings(other.a, std::make_shared<Style>(*other.style_)) {}

ItemSettings& ItemSettings::operator=(const ItemSettings& other) {
  if (this == &other) return *this;
  if (!SharesStyle()) {
    // With a block of its own, the record is overwritten in place and its references stay valid.
    a = other.a;
    *style_ = *other.style_;
    return *this;
  }
  // The shared block stays as the other records have it: this record takes a block of its own.
  // The members refer into the block, so the record is made again in place (the class is final,
  // so this is a whole object of its own type).
  A own = other.a;
  // Both copies are made before the destructor runs, so a failed allocation leaves the record as
  // it was.
  auto style = std::make_shared<Style>(*other.style_);
  this->~ItemSettings();
  ::new (static_cast<void*>(this)) ItemSettings(std::move(own), std::move(style));
  return *this;
}

std::shared_ptr<ItemSettings> ItemSettings::WithSharedStyle(A own, const ItemSettings& styleOf) {
  // The constructor is private, so std::make_shared can't reach it. Afterwards both records report
  // SharesStyle, and a style write through either shows in both.
  return std::shared_ptr<ItemSettings>(new ItemSettings(std::move(own), styleOf.style_));
}

bool ItemSettings::StyleEquals(const ItemSettings& other) const {
  if (SameStyleBlock(other)) return true;
  return ItemGeneralFields().AllEqual(*this, other) && ItemBackgroundFields().AllEqual(*this, other) &&
         ItemBorderFields().AllEqual(*this, other) && FontFields().AllEqual(font, other.font) &&
         ImageFields().AllEqual(icon, other.icon) && ImageFields().AllEqual(image, other.image) &&
         ImageFields().AllEqual(arrow, other.arrow);
}

// Writes straight into this record's block, so records sharing it would change too; give the
// record its own style first. Item type, tip text and status belong to no group and stay as they
// are even with kItemStyleAll.
void ItemSettings::CopyStyle(const ItemSettings& other, unsigned groups) {
  if (groups & kItemStyleAlignFont) {
    general.align_h = other.general.align_h;
    general.align_v = other.general.align_v;
    font = other.font;
  }
  if (groups & kItemStyleBackground) background = other.background;
  if (groups & kItemStyleBorder) border = other.border;
  if (groups & kItemStyleIcon) CopyImageBlock(icon, other.icon);
  if (groups & kItemStyleImage) CopyImageBlock(image, other.image);
  if (groups & kItemStyleArrow) CopyImageBlock(arrow, other.arrow);
  if (groups & kItemStyleSize) {
    general.width = other.general.width;
    general.height = other.general.height;
  }
}

void ItemSettings::SetDefaultArrow(ImageSettings& block) {
  const std::string path = ResourcePath("arrow_r.gif");
  block.out.SetPath(path);
  block.over = block.out;
  int w = 0, h = 0;
  if (ReadPictureSize(path, w, h)) {
    block.width.Set(block.width.Clamp(w));
    block.height.Set(block.height.Clamp(h));
  }
}

std::string ItemSettings::ToParamString() const {
  std::string s;
  bool first = true;
  auto add = [&s, &first](const std::string& field) {
    // A flag is used rather than a test for an empty s: an item with empty text still needs its
    // separator, or the type would move into first position.
    if (!first) s += ';';
    first = false;
    s += field;
  };
  add(a.text.ToLegacy());
  add(general.type.ToText());
  add(general.align_h.ToText());
  add(general.align_v.ToText());
  add(general.tip_text.ToLegacy());
  add(a.href.ToLegacy());
  add(a.target.ToLegacy());
  add(general.status.ToLegacy());
  add(general.status_default.ToText());
  add(background.out_color.ToLegacy());
  add(background.over_color.ToLegacy());
  add(background.out_transparent.ToText());
  add(background.over_transparent.ToText());
  add(background.out_image.ToLegacy());
  add(background.over_image.ToLegacy());
  add(background.out_tile.ToText());
  add(background.over_tile.ToText());
  add(border.style.ToText());
  add(border.width.ToText());
  add(border.out_synchronize.ToText());
  add(border.over_synchronize.ToText());
  add(border.out_color.ToLegacy());
  add(border.over_color.ToLegacy());
  add(icon.ToLegacy());
  add(image.ToLegacy());
  add(arrow.ToLegacy());
  add(font.ToParamString());
  add(general.width.ToText());
  add(general.height.ToText());
  return s;
}

}  // namespace ob
