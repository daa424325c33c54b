#include "site/PageFile.h"

#include "controls/MessageBoxResource.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "resources/OrbaluneStringIds.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace ob {

bool ReadPageFile(const std::string& path, PageContent& page, std::string* error, bool* holdsNul) {
  if (holdsNul) *holdsNul = false;
  // Read whole at once: pages can be large.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes;
  if (in) {
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size > 0) {
      bytes.resize(static_cast<std::size_t>(size));
      in.read(bytes.data(), size);
      bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
  }
  if (!in || in.bad()) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  if (!DecodePage(bytes, page)) {
    if (holdsNul) *holdsNul = true;
    if (error) error->clear();
    return false;
  }
  return true;
}

bool WritePageFile(const std::string& path, const PageCodec& codec, std::string_view text, std::string* error) {
  return WriteFileAtomically(path, codec.Encode(text), error);
}

bool ReadPageFileReporting(const std::string& path, PageContent& page) {
  std::string error;
  bool nul = false;
  if (ReadPageFile(path, page, &error, &nul)) return true;
  if (nul) MessageBoxResource(MB_OK | MB_ICONERROR, ids::kPageHoldsNul, path);
  else MessageBoxResource(MB_OK | MB_ICONERROR, ids::kReadFailed, path, error);
  return false;
}

bool WritePageFileReporting(const std::string& path, const PageCodec& codec, std::string_view text) {
  std::string error;
  if (WritePageFile(path, codec, text, &error)) return true;
  MessageBoxResource(MB_OK | MB_ICONERROR, ids::kWriteFailed, path, error);
  return false;
}

}  // namespace ob
