#include "pgt/ImageSize.h"

#include "platform/Image.h"

namespace ob {

bool GetImageSize(const std::string& path, int& width, int& height, std::string* error) {
  // Only the headers are read: callers measure every picture a menu names, often on each load.
  if (ReadImageSize(path, width, height, error)) {
    if (width > 0 && height > 0) return true;
    if (error) *error = "the picture has no size";
  }
  width = 0;
  height = 0;
  return false;
}

}  // namespace ob
