/*
 * Stores a bottom-up picture of four-byte pixels and offers block fills, single pixels, blends and
 * a checkerboard on it. Creating a picture sets each fourth byte to opaque, and the later writers
 * either set it again or leave it alone, so it stays 255. Block fills count rows as memory does,
 * while the single-pixel methods count from the top and flip the row themselves.
 */
#include "controls/DibSurface.h"

#include "controls/ColorFunctions.h"

#include <algorithm>

namespace ob {

bool CDibSurface::Create(int width, int height) {
  // Freed before the size is checked, so a refused size leaves an empty picture and not the
  // earlier one.
  Destroy();
  if (width <= 0 || height <= 0) return false;
  // The cast comes first so that the whole product is worked out in the wider type.
  bits_.assign(static_cast<std::size_t>(width) * height * 4, 0);
  for (std::size_t i = 3; i < bits_.size(); i += 4) bits_[i] = kOpaque;
  width_ = width;
  height_ = height;
  return true;
}

void CDibSurface::Destroy() {
  bits_.clear();
  bits_.shrink_to_fit();
  width_ = height_ = 0;
}

void CDibSurface::Blend(int red, int green, int blue, int amount) {
  const int target[3] = {blue, green, red};
  for (std::size_t i = 0; i < bits_.size(); i += 4) {
    for (int k = 0; k < 3; ++k) {
      const int c = bits_[i + k];
      // An amount of 0 changes nothing and 256 gives the target exactly; 64 takes 200 towards 0 as
      // (51200 - 12800) >> 8 = 150.
      bits_[i + k] = static_cast<std::uint8_t>((256 * c + amount * (target[k] - c)) >> 8);
    }
  }
}

void CDibSurface::FillRect(int x, int y, int width, int height, int red, int green, int blue) {
  // In a picture 100 wide, x = -10 with width 200 is first cut to 110; the 10 columns left of the
  // edge then come off, leaving 100 from x = 0.
  if (x + width >= width_) width = width_ - x;
  if (y + height >= height_) height = height_ - y;
  if (x < 0) {
    width += x;
    x = 0;
  }
  if (y < 0) {
    height += y;
    y = 0;
  }
  if (width <= 0 || height <= 0) return;
  for (int row = y; row < y + height; ++row) {
    std::uint8_t* p = bits_.data() + (static_cast<std::size_t>(row) * width_ + x) * 4;
    for (int col = 0; col < width; ++col, p += 4) {
      p[0] = static_cast<std::uint8_t>(blue);
      p[1] = static_cast<std::uint8_t>(green);
      p[2] = static_cast<std::uint8_t>(red);
      p[3] = kOpaque;
    }
  }
}

std::uint32_t CDibSurface::PixelFromTop(int x, int y) const {
  // Outside the picture the answer is 0, the same as for a black pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = bits_.data() + (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
  return (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
}

void CDibSurface::SetPixelFromTop(int x, int y, int red, int green, int blue) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = bits_.data() + (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4;
  p[0] = static_cast<std::uint8_t>(blue);
  p[1] = static_cast<std::uint8_t>(green);
  p[2] = static_cast<std::uint8_t>(red);
  p[3] = kOpaque;
}

void FillCheckerboard(CDibSurface& surface, int cell) {
  if (cell <= 0) return;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      // With cells of 8, pixel (0, 0) is grey, (8, 0) is white and (8, 8) is grey again.
      const bool grey = ((x / cell) % 2) == ((y / cell) % 2);
      const int v = grey ? 192 : 255;
      surface.SetPixelFromTop(x, y, v, v, v);
    }
  }
}

void BlendColorOver(CDibSurface& surface, long color, int opacity) {
  if (color == -1) return;
  // Full opacity is set apart because the mix divides by 256: going from 0 to 255 it would reach
  // only 65025 >> 8 = 254.
  if (opacity == 255) {
    surface.FillRect(0, 0, surface.width(), surface.height(), RedOf(color), GreenOf(color), BlueOf(color));
    return;
  }
  const int target[3] = {BlueOf(color), GreenOf(color), RedOf(color)};
  std::uint8_t* bits = surface.bits();
  const std::size_t n = static_cast<std::size_t>(surface.width()) * surface.height() * 4;
  for (std::size_t i = 0; i < n; i += 4) {
    for (int k = 0; k < 3; ++k) {
      const int c = bits[i + k];
      // The shift rounds down for negative differences too, so any opacity above 0 lowers a
      // channel that lies above its target by at least 1.
      bits[i + k] = static_cast<std::uint8_t>(c + ((opacity * (target[k] - c)) >> 8));
    }
  }
}

}  // namespace ob
