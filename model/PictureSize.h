#pragma once

#include <string>

namespace ob {

// Width and height in pixels of a picture file, read from its header. Both outputs are written in
// every case (0 and 0 when the file is missing or no picture); true only when both are non-zero.
bool ReadPictureSize(const std::string& path, int& width, int& height);

}  // namespace ob
