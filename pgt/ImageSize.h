#pragma once

#include <string>

namespace ob {

// Width and height in pixels of the picture in a file (GIF, JPEG, PNG, BMP, ICO or TIFF, the type
// found from the content). Both outputs are written in every case: 0 and 0 when the file is
// missing, not a picture or damaged, and error (when given) then says why, in the imaging kit's
// words. True only when both sizes are non-zero.
bool GetImageSize(const std::string& path, int& width, int& height, std::string* error = nullptr);

}  // namespace ob
