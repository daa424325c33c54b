#pragma once

#include "library/BackgroundLibItem.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ob {

// How a copy is tinted: a Windows colour value (red in the low byte), a brightness of -255..255 (0
// for none) and the strength of the colour in percent.
struct TintAmounts {
  std::uint32_t color = 0;
  int brightness = 0;
  int percent = 0;
};

// Adds a tinted copy of a background item to the library folder `targetFolder` (ending in a
// separator or not). Every picture of the item is tinted from its own file: the middle background,
// the two ends and the view picture, which stays a picture of its own (the item's view when it has
// one, else the tinted background). The new item file is named after the item's background picture
// ("Blue[1].ini" from Blue.gif) or, for a rounded-corner item, after the item's file ("Round[1].ini"),
// with the first free counter from 1; its pictures take the same counter. Working copies go into
// `workFolder` and are deleted again. Null, with nothing added, when the item has no picture to tint
// or a tinted picture cannot be written.
std::unique_ptr<BackgroundLibItem> AddTintedBackgroundCopy(LibraryItem& item, const std::string& targetFolder,
                                                           bool roundedCorners, const TintAmounts& tint,
                                                           const std::string& workFolder);

}  // namespace ob
