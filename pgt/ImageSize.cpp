#include "pgt/ImageSize.h"

#include "platform/Image.h"

namespace ob {

bool GetImageSize(int& width, const std::string& path, int& height) {
  // Only the headers are read: callers measure every picture a menu names, often on each load.
  if (ReadImageSize(path, width, height) && width > 0 && height > 0) return true;
  width = 0;
  height = 0;
  return false;
}

}  // namespace ob
