#pragma once

#include "platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace ob {

// The picture of a mouse cursor file: a static cursor (.cur: an icon file whose entries carry a hot
// spot) or the first frame of an animated one (.ani: a RIFF "ACON" file whose frames are cursor or
// icon files). Plain icon files are taken as well (hot spot 0, 0).
struct CursorPicture {
  Image image;
  int hotX = 0;
  int hotY = 0;
  bool animated = false;
};

// False with the reason for anything that is not such a file or whose first frame cannot be read.
bool DecodeCursor(const std::uint8_t* data, std::size_t size, CursorPicture& out, std::string& error);
bool ReadCursorFile(const std::string& path, CursorPicture& out, std::string& error);

}  // namespace ob
