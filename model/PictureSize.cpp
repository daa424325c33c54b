#include "model/PictureSize.h"

#include "platform/Image.h"

namespace ob {

bool ReadPictureSize(const std::string& path, int& width, int& height) {
  width = 0;
  height = 0;
  if (path.empty() || !ReadImageSize(path, width, height)) {
    width = 0;
    height = 0;
    return false;
  }
  return width != 0 && height != 0;
}

}  // namespace ob
