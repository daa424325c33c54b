#pragma once

#include <string>
#include <string_view>

namespace ob {

// A file replaced as a whole: the bytes go to a temporary file beside the target, which is renamed
// over the target only when complete and synced, so the old file stays whole until then.
//
// The temporary file is named "<target>.~tmpXXXXXX" and locked while it is written. A save that was
// killed leaves such a file behind; the next save of the same target removes every one of them
// that nobody holds locked. A symbolic link is written through (the file it names is replaced). A
// target that exists but cannot be written (no write permission for us, or no write bit at all) is
// refused: renaming over it only needs the folder to be writable, but replacing a read-only file is
// not what its owner asked for. The replaced file keeps its permission bits (and, where allowed,
// its owner and group).
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFile();

  // Creates the temporary file for `path`. False (with `error`) when the target cannot be written.
  bool Open(const std::string& path, std::string* error = nullptr);
  // The temporary file's descriptor, -1 before Open.
  int fd() const { return fd_; }
  bool Write(std::string_view bytes);
  // Syncs the data, renames it over the target and syncs the folder. False (and the target left as
  // it was) when any step failed, also any earlier Write.
  bool Commit(std::string* error = nullptr);
  // Drops the temporary file; the target stays as it was.
  void Discard();

  // The file actually replaced (the link's target for a symbolic link).
  const std::string& target() const { return target_; }

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  int writeError_ = 0;
};

// Removes the temporary files of earlier killed saves of `target` ("<target>.~tmpXXXXXX" that no
// running save holds locked). Returns how many were removed.
int RemoveStaleTempFiles(const std::string& target);

}  // namespace ob
