#pragma once

#include "model/ItemSettings.h"

#include <memory>
#include <string>
#include <string_view>

namespace ob {

// Text-drawing flags of a style's preview, with the values the drawing code has always used.
enum ItemStyleTextFlag : unsigned {
  kStyleTextLeft = 0x00,
  kStyleTextCenter = 0x01,
  kStyleTextRight = 0x02,
  kStyleTextTop = 0x00,
  kStyleTextVCenter = 0x04,
  kStyleTextBottom = 0x08,
  kStyleTextSingleLine = 0x20,
  kStyleTextNoPrefix = 0x800,
};

// A named look for a menu item, kept in an .ini file of its own in an "Item Styles" folder.
//
// The file's section "Mouse Over" holds the normal look (state 0) and "Mouse Out" the mouse-over
// look (state 1): the names are the reverse of what they hold, and every style file ever written
// reads this way, so they stay.
class ItemStyle {
 public:
  ItemStyle() = default;
  ItemStyle(const ItemStyle&) = delete;
  ItemStyle& operator=(const ItemStyle&) = delete;
  virtual ~ItemStyle() = default;

  // Reads the style from its file into a fresh settings record. False when the file yields no name
  // (missing, unreadable, or `Name` absent or empty); the style then holds nothing of it.
  bool Load(const std::string& path);
  // Takes every value of the item's settings; name, description and padding stay.
  void CaptureItem(const ItemSettings& itemSettings);
  // Writes the style into the file (making its folder), copying its pictures into the companion
  // folder beside it. False, after showing the system's error text, when the folder cannot be made
  // or the first keys cannot be written; filePath then stays as it was.
  bool SaveToFile(const std::string& path);
  void UpdateTextFormat();

  std::string name;
  std::string description;
  std::string filePath;
  std::unique_ptr<ItemSettings> settings;
  int padding = 5;
  unsigned textFormat = kStyleTextSingleLine | kStyleTextCenter | kStyleTextVCenter;
  // "W * H" of the state-0 and state-1 background pictures as of the last drawing of the style's
  // cell (the cell's tooltip shows them).
  std::string backgroundSizeText[2];
};

// Reads every key of a style file into the settings (and `Padding` into the style when given).
// False when the file has no name.
bool ReadItemStyleFile(ItemSettings& settings, const std::string& path, ItemStyle* style);
// Writes every key of the style file. False when one of the [Main] keys `Version`, `Name` and
// `Description` could not be written.
bool WriteItemStyleFile(ItemSettings& settings, const std::string& path, const ItemStyle& style);

// True when every character is a decimal digit or a full stop (also for an empty text).
bool IsVersionText(std::string_view text);
// "W * H" of the picture, or empty when it cannot be read.
std::string ImageSizeText(const std::string& path);

}  // namespace ob
