#pragma once

namespace ob {

// The cell size of the item style library ("Sample size"), kept in the profile section
// "Item Style Library" (`Width`, `Height`, `version`).
struct ItemStyleLibrarySize {
  int width = 110;
  int height = 35;
};

inline constexpr int kStyleCellMin = 32;
inline constexpr int kStyleCellMax = 256;

// Reads the size: each value clamped to 32..256 with the stored value compared as unsigned (a
// negative one gives 256). A height of 32 without the `version` stamp is an old setting: it becomes
// 110 x 35 once and the stamp 9 is written.
ItemStyleLibrarySize ReadItemStyleLibrarySize();
void WriteItemStyleLibrarySize(const ItemStyleLibrarySize& size);

}  // namespace ob
