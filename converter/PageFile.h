#pragma once

#include <string>
#include <string_view>

namespace ob {

// Whole-file access to a user's page for the converter: the bytes exactly as stored, and a rewrite
// that never leaves a half-written page behind.
class PageFile {
 public:
  // Reads every byte of the file. False with `error` set when it cannot be read.
  static bool Read(const std::string& path, std::string& bytes, std::string& error);

  // Replaces the file's content: the bytes go to a temporary file beside it that is renamed over
  // it, so a failure leaves the page as it was. The page keeps its permissions (and its owner when
  // the system allows); with `keepFileTime` also its last-write and last-access times. A path that
  // is a symbolic link has its target rewritten, the link stays.
  static bool Write(const std::string& path, std::string_view bytes, bool keepFileTime, std::string& error);

  // Creates a copy of the file `of` holding `bytes` (its content as read) under a name that must not
  // exist yet, with the file's permissions and times. A copy that cannot be finished is removed.
  static bool WriteCopy(const std::string& path, std::string_view bytes, const std::string& of, std::string& error);
};

}  // namespace ob
