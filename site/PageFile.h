#pragma once

#include "platform/PageCodec.h"

#include <string>
#include <string_view>

namespace ob {

// A user's page on disk, read into its text and written back through its codec. Writing replaces
// the file as a whole (AtomicFile), so a failed write leaves the page as it was.
// False with `error` set when the file cannot be read; `holdsNul` tells a page refused for a NUL.
bool ReadPageFile(const std::string& path, PageContent& page, std::string* error, bool* holdsNul = nullptr);
bool WritePageFile(const std::string& path, const PageCodec& codec, std::string_view text, std::string* error);

// Reads the page and reports a failure to the user (read error, or string 61760 for a NUL).
bool ReadPageFileReporting(const std::string& path, PageContent& page);
// Writes the page and reports a failure to the user.
bool WritePageFileReporting(const std::string& path, const PageCodec& codec, std::string_view text);

}  // namespace ob
