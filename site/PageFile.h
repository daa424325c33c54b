#pragma once

#include "platform/PageCodec.h"
#include "site/PageInsertion.h"

#include <string>
#include <string_view>

namespace ob {

// A user's page on disk, read into its text and written back through its codec. Writing replaces
// the file as a whole (AtomicFile), so a failed write leaves the page as it was.
// False with `error` set when the file cannot be read; `holdsNul` tells a page refused for a NUL.
// `bytes`, when given, receives the page's bytes as read.
bool ReadPageFile(const std::string& path, PageContent& page, std::string* error, bool* holdsNul = nullptr,
                  std::string* bytes = nullptr);
bool WritePageFile(const std::string& path, const PageCodec& codec, std::string_view text, std::string* error);

// A page read as its bytes, with the codec that reads them; for publishing into a page whose codec
// splices bytes (PageCodec::splicesBytes) without turning it into text and back. A page holding a
// NUL character is refused as ReadPageFile refuses it.
struct PageBytes {
  PageCodec codec;
  std::string bytes;
};
bool ReadPageBytes(const std::string& path, PageBytes& page, std::string* error, bool* holdsNul = nullptr);
// Writes the page made by InsertMenuCodeIntoBytes from `page`'s bytes, replacing the file as a whole.
bool WriteSplicedPage(const std::string& path, std::string_view page, const SplicedPage& spliced, std::string* error);

// Why a path chosen as a page names no page to read: nothing there, a symbolic link to nothing (its
// target in `linkTarget`), a folder, or something other than a regular file (a pipe, a device:
// reading one could wait for ever).
enum class PageFileProblem { None, Missing, DanglingLink, Folder, NotAFile };
PageFileProblem CheckPageFile(const std::string& path, std::string* linkTarget = nullptr);
// The same, telling the user why (strings 61780 to 61783); true when there is a file to read.
bool CheckPageFileReporting(const std::string& path);

// Reads the page and reports a failure to the user (read error, or string 61760 for a NUL).
bool ReadPageFileReporting(const std::string& path, PageContent& page, std::string* bytes = nullptr);
// Writes the page and reports a failure to the user.
bool WritePageFileReporting(const std::string& path, const PageCodec& codec, std::string_view text);
bool WriteSplicedPageReporting(const std::string& path, std::string_view page, const SplicedPage& spliced);

}  // namespace ob
