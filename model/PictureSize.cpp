/*
 * Measures picture files through ReadPictureSize, which answers from the PictureSizeCache in force
 * on the calling thread and goes straight to the file when there is none.
 */
#include "model/PictureSize.h"

#include "platform/Image.h"

namespace ob {

namespace {

// The scope in force on this thread (all menu work runs on the user-interface thread).
thread_local PictureSizeCache* activeCache = nullptr;

bool ReadFromFile(const std::string& path, int& width, int& height) {
  width = 0;
  height = 0;
  if (path.empty() || !ReadImageSize(path, width, height)) {
    width = 0;
    height = 0;
    return false;
  }
  return width != 0 && height != 0;
}

}  // namespace

PictureSizeCache::PictureSizeCache() {
  // Only the outermost scope registers itself, so the end of an inner one leaves the memory in
  // force.
  if (!activeCache) {
    activeCache = this;
    owner_ = true;
  }
}

PictureSizeCache::~PictureSizeCache() {
  if (owner_) activeCache = nullptr;
}

bool ReadPictureSize(const std::string& path, int& width, int& height) {
  PictureSizeCache* cache = activeCache;
  if (!cache || path.empty()) return ReadFromFile(path, width, height);
  auto found = cache->sizes_.find(path);
  if (found == cache->sizes_.end()) {
    // A failed read is remembered too, as 0 and 0, so a missing file is not tried again within the
    // scope.
    ReadFromFile(path, width, height);
    found = cache->sizes_.emplace(path, std::make_pair(width, height)).first;
  }
  width = found->second.first;
  height = found->second.second;
  return width != 0 && height != 0;
}

}  // namespace ob
