#pragma once

#include "model/FieldTable.h"
#include "model/ItemSettings.h"
#include "model/SeparatorSettings.h"
#include "pgt/FieldXml.h"
#include "pgt/MenuFileReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The steps of reading a menu file once the texts of an element have been gathered. Both readers
// of a whole file, the one that walks a parsed XmlDocument and the one that pulls the file's tokens
// without a tree (pgt/MenuStreamReader.h), gather the same texts and hand them to these steps, so
// a menu reads to the same model whichever of them reads it.
namespace ob {

class CrossFrameSettings;
class GlobalSettings;
class MenuNode;
class PopupSettings;
class ScrollSettings;

using OptionalText = std::optional<std::string_view>;

// The six child elements of the description section, in the order the texts are given.
inline constexpr std::string_view kDescriptionElements[6] = {"temp_depict", "temp_title",  "version",
                                                            "prog_id",     "update_time", "preview_path"};
// Fills `map` with the six entries (texts by kDescriptionElements); false (map untouched) when one
// is missing or the ProgID is not accepted.
bool ApplyDescriptionTexts(std::span<const OptionalText, 6> texts, std::map<std::string, std::string>& map);

// The global section's texts by row of GlobalFields().
void ApplyGlobalTexts(FieldTexts texts, GlobalSettings& settings, MenuReadContext& context, int& topState);

// A popup's setting element: its own texts by row of PopupFields(), the attribute texts of the
// edge decorations (by row of EdgeFields(edge); empty span: no such element) and of the column
// separator.
struct PopupSettingTexts {
  FieldTexts own;
  FieldTexts edges[4];
  FieldTexts columns;
};
void ApplyPopupSetting(const PopupSettingTexts& texts, PopupSettings& popup, const MenuReadContext& context);

void ApplyCrossFrameTexts(FieldTexts texts, CrossFrameSettings& block);
void ApplyScrollTexts(FieldTexts texts, ScrollSettings& block, const MenuReadContext& context);

// The attribute texts of one element of a layer node by row of its table, and their hash (0 when
// the element is missing or lacks a row).
struct PartTexts {
  bool present = false;
  FieldTexts view;
  std::uint64_t hash = 0;
};

// The parts of a menu layer's node element (the first of each name counts).
struct NodeTexts {
  // Attributes of the node element.
  OptionalText state, invisible, disable;
  OptionalText prefix, suffix;
  PartTexts separator;
  // general, font, image, icon, arrow, background, border
  PartTexts parts[7];
};
// The element names of NodeTexts::parts.
inline constexpr std::string_view kItemPartElements[7] = {"general", "font",       "image", "icon",
                                                           "arrow",   "background", "border"};
// The hash a part's complete texts are found again by (0: a row is missing).
std::uint64_t HashPartTexts(FieldTexts texts);

// Reads a layer node of a whole file (context.memos set); false when there is no node to read it
// into or it is no item where it should be. style, when given, carries the earlier item whose style
// block these very texts share (null: look it up) and receives the one a later node with the same
// texts shares.
bool ApplyNodeTexts(const NodeTexts& texts, MenuNode* node, const MenuReadContext& context,
                    const ItemSettings** style = nullptr);

// A node of a tree document: the texts of its tip_text and status elements and its attributes.
bool ApplyTreeNodeTexts(MenuNode* node, const OptionalText& tip, const OptionalText& status);
bool ApplyTreeNodeAttributes(MenuNode* node, const OptionalText& statusDefault, const OptionalText& textType);

// The style the last item was made with, shared by the next items of equal style until the layer
// gives them theirs (see MenuFileReader.cpp).
class FreshStyles {
 public:
  void Share(MenuNode& node);
  // The same for an item made from `source` in a popup whose items share `size`
  // (NodeAppender::SharedSizeOf): remembers whether an item made from a source with the last
  // style's very block came out equal to it.
  void Share(MenuNode& node, const MenuNode* source, int size);
  // The record whose block a new item made from `source` would share after Share, when an item
  // made alike came out equal before; null when that is not known.
  const ItemSettings* Known(const MenuNode* source, int size) const {
    return last_ && last_.get() == equalFor_ && size == equalSize_ && FromLast(source) ? last_.get() : nullptr;
  }
  void Reset() {
    last_.reset();
    equalFor_ = nullptr;
  }

 private:
  bool FromLast(const MenuNode* source) const;

  std::shared_ptr<ItemSettings> last_;
  // An item made from a source sharing this record's block, in a popup sharing equalSize_, came
  // out equal to it (an item is made from its source's style and the defaults only).
  const ItemSettings* equalFor_ = nullptr;
  int equalSize_ = -1;
};

// The style blocks of the items read so far, by the texts of their style elements: an item whose
// style elements are complete and equal to an earlier item's shares that item's block. Complete
// elements give every style field, so what the item held before does not matter.
class ItemStyleMemo {
 public:
  struct Key {
    std::uint64_t hash = 0;
    FieldTexts views[7];
  };
  // The earlier item with this style; null when there is none.
  const ItemSettings* Find(const Key& key) const;
  void Store(const Key& key, std::shared_ptr<ItemSettings> item);

 private:
  // A menu of ever new styles gains nothing: the memo stops growing.
  static constexpr std::size_t kMaxEntries = 4096;
  struct Entry {
    std::vector<std::string> texts;
    std::shared_ptr<ItemSettings> item;
  };
  std::unordered_map<std::uint64_t, Entry> entries_;
};

// What equal elements read to while one whole file is read.
struct MenuReadMemos {
  FieldReadMemo<ItemSettings> general, background, border;
  FieldReadMemo<FontSettings> font;
  FieldReadMemo<ImageSettings> image;
  FieldReadMemo<SeparatorSettings> separator;
  ItemStyleMemo styles;
};

}  // namespace ob
