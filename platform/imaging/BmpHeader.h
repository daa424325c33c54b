#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ob::imaging {

// The parts of a bitmap header that decoding needs, checked for sense.
struct DibHeader {
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows of colour, without an icon's mask
  bool topDown = false;
  int bpp = 0;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t colors = 0;  // palette entries to read
  std::size_t paletteEntrySize = 4;
  std::size_t paletteOffset = 0;  // from the start of the header
  std::int64_t stride = 0;        // bytes per row of colour
  bool hasMasks = false;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
};

// avail is the number of bytes from p on; icon halves the height, which counts the mask too.
bool ParseDibHeader(const std::uint8_t* p, std::size_t avail, bool icon, DibHeader& header, std::string& error);

}  // namespace ob::imaging
