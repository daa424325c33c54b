/*
 * Loads and stores the sample size in the profile, bringing values into range on reading, while
 * writing stores the numbers as given.
 */
#include "library/ItemStyleLibrarySize.h"

#include "platform/Profile.h"

namespace ob {
namespace {

constexpr const char* kSection = "Item Style Library";

int ClampUnsigned(int value) {
  const unsigned u = static_cast<unsigned>(value);
  if (u < unsigned(kStyleCellMin)) return kStyleCellMin;
  if (u > unsigned(kStyleCellMax)) return kStyleCellMax;
  return value;
}

}  // namespace

ItemStyleLibrarySize ReadItemStyleLibrarySize() {
  ItemStyleLibrarySize size;
  size.width = ClampUnsigned(GetProfileInt(kSection, "Width", 110));
  size.height = ClampUnsigned(GetProfileInt(kSection, "Height", 35));
  // Tests the clamped height, so a stored 10 counts as 32 here. The stamp written below keeps the
  // reset from recurring, and a height of 32 stands from then on.
  if (size.height == kStyleCellMin && GetProfileString(kSection, "version").empty()) {
    size = {};
    WriteProfileInt(kSection, "version", 9);
  }
  return size;
}

void WriteItemStyleLibrarySize(const ItemStyleLibrarySize& size) {
  WriteProfileInt(kSection, "Width", size.width);
  WriteProfileInt(kSection, "Height", size.height);
}

}  // namespace ob
