#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace ob::test {

// Sets or clears the immutable flag of a file or folder: what keeps even the superuser from
// deleting it or changing a folder's entries. False where the file system or the process's rights
// do not allow it (tests that need it skip then).
inline bool SetImmutable(const std::filesystem::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// Clears the flag on everything below `folder` (the folder included): what a test that stopped
// half-way left behind.
inline void ClearImmutableBelow(const std::filesystem::path& folder) {
  std::error_code ec;
  SetImmutable(folder, false);
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_symlink(ec)) SetImmutable(it->path(), false);
}

// Clears the flag again when the test leaves, whatever way it leaves.
class ScopedImmutable {
 public:
  explicit ScopedImmutable(std::filesystem::path path) : path_(std::move(path)), set_(SetImmutable(path_, true)) {}
  ~ScopedImmutable() {
    if (set_) SetImmutable(path_, false);
  }
  ScopedImmutable(const ScopedImmutable&) = delete;
  ScopedImmutable& operator=(const ScopedImmutable&) = delete;
  bool set() const { return set_; }

 private:
  std::filesystem::path path_;
  bool set_;
};

}  // namespace ob::test
