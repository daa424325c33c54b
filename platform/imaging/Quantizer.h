#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ob::imaging {

// A picture reduced to at most 256 palette colours, as GIF holds it.
struct PaletteImage {
  std::vector<std::uint8_t> pixels;  // one index per pixel, rows top first
  Rgba palette[256];
  int paletteSize = 2;               // a power of two, 2..256
  int transparentIndex = -1;
};

// Pixels with alpha below 128 take the transparent index: the picture's own transparent index when
// it has one (so a GIF keeps its index through editing), else the first free slot. The other
// colours are kept exactly when they fit in the palette, otherwise reduced by median cut.
bool QuantizeForGif(const Image& image, PaletteImage& out, std::string& error);

}  // namespace ob::imaging
