#pragma once

#include <string>
#include <unordered_map>
#include <utility>

namespace ob {

// Width and height in pixels of a picture file, read from its header. Both outputs are written in
// every case (0 and 0 when the file is missing or no picture); true only when both are non-zero.
bool ReadPictureSize(const std::string& path, int& width, int& height);

// While one of these lives, ReadPictureSize reads each path once and answers again from memory.
// A script generation measures the same icons and arrows for every popup of a large menu; the
// files cannot change in the middle of it. Scopes nest: an inner one uses the outer one's memory.
class PictureSizeCache {
 public:
  PictureSizeCache();
  ~PictureSizeCache();
  PictureSizeCache(const PictureSizeCache&) = delete;
  PictureSizeCache& operator=(const PictureSizeCache&) = delete;

 private:
  friend bool ReadPictureSize(const std::string& path, int& width, int& height);
  std::unordered_map<std::string, std::pair<int, int>> sizes_;
  bool owner_ = false;
};

}  // namespace ob
