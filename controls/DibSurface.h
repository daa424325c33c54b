#pragma once

#include <cstdint>
#include <vector>

namespace ob {

// A 32-bit picture the program writes pixel by pixel (colour fields, checkerboards, tinted
// previews) before a window shows it in one step. Pixels are four bytes, blue, green, red and a
// fourth byte that is always 255: windows take the picture as it lies in memory, and there the
// fourth byte is the pixel's opacity, so a picture of 0s there would not show at all. Rows run from
// the bottom of the picture upwards in memory, so row 0 of FillRect is the bottom row; a new
// picture is opaque black.
class CDibSurface {
 public:
  // Frees any earlier picture; false (and size 0 x 0) for a size that is not positive.
  bool Create(int width, int height);
  void Destroy();

  int width() const { return width_; }
  int height() const { return height_; }
  bool isNull() const { return bits_.empty(); }
  // Bytes of the picture, bottom row first.
  const std::uint8_t* bits() const { return bits_.data(); }
  std::uint8_t* bits() { return bits_.data(); }

  // Moves every pixel towards the colour by amount/256: (256 c + amount (t - c)) >> 8, an
  // arithmetic shift.
  void Blend(int red, int green, int blue, int amount);
  // Writes the colour into a block, y counting rows from the bottom; the block is clipped to the
  // picture and nothing is written when it does not meet it.
  void FillRect(int x, int y, int width, int height, int red, int green, int blue);

  // The pixel at column x of row y counted from the top, as 0x00RRGGBB.
  std::uint32_t PixelFromTop(int x, int y) const;
  void SetPixelFromTop(int x, int y, int red, int green, int blue);

 private:
  static constexpr std::uint8_t kOpaque = 255;
  std::vector<std::uint8_t> bits_;
  int width_ = 0;
  int height_ = 0;
};

// White, with the cells whose column and row numbers have the same parity grey (192, 192, 192);
// cells are `cell` pixels square, counted from the top-left corner.
void FillCheckerboard(CDibSurface& surface, int cell);

// A colour with an opacity over what the surface holds: 255 fills solid, -1 (no colour) leaves it,
// any other opacity mixes each channel c into c + (opacity (colour - c)) >> 8.
void BlendColorOver(CDibSurface& surface, long color, int opacity);

}  // namespace ob
