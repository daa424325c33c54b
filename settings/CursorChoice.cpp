/*
 * Translates between a stored cursor value and a list index, with one custom file kept per list.
 * IndexOfValue may load a file and so replace the custom cursor, after which ValueOfIndex gives
 * that file's path for the Custom entry.
 */
#include "settings/CursorChoice.h"

#include "controls/MessageBoxResource.h"
#include "model/ValueText.h"
#include "platform/PathUtil.h"

namespace ob {

namespace {
constexpr const char* kKeywords[kCursorKeywordCount] = {"default", "hand", "crosshair", "help",
                                                          "text",    "move", "wait"};
constexpr unsigned kFileMissing = 51021;
constexpr unsigned kOpenFailed = 51004;
constexpr unsigned kFirstTextId = 601;
}  // namespace

const char* CursorKeyword(int index) {
  return index >= 0 && index < kCursorKeywordCount ? kKeywords[index] : "";
}

unsigned CursorTextId(int index) { return kFirstTextId + static_cast<unsigned>(index); }

CursorList::LoadResult CursorList::LoadCustom(const std::string& path, bool report) {
  if (!FileExists(path)) {
    if (report) MessageBoxResource(MB_OK | MB_ICONWARNING, kFileMissing, path);
    return kLoadFailed;
  }
  // Tested after the existence check, so a loaded file that has since been deleted reports
  // failure.
  if (!customPath_.empty() && EqualsNoCase(customPath_, path)) return kAlreadyLoaded;
  // Read into a local first, so that after a failed read the old path and picture still belong
  // together.
  CursorPicture picture;
  std::string error;
  if (!ReadCursorFile(path, picture, error)) {
    if (report) MessageBoxResource(MB_OK | MB_ICONWARNING, kOpenFailed, path);
    return kLoadFailed;
  }
  customPath_ = path;
  picture_ = std::move(picture);
  return kLoaded;
}

int CursorList::IndexOfValue(std::string_view value) {
  if (value.empty()) return FallbackIndex();
  if (EqualsNoCase(value, "help")) return 3;
  const std::string path(value);
  // An existing file wins over the keywords below, but "help" was matched earlier and never
  // reaches this test.
  if (FileExists(path)) return LoadCustom(path, false) != kLoadFailed ? kCursorCustom : FallbackIndex();
  for (int i = 0; i < kCursorKeywordCount; ++i)
    if (EqualsNoCase(value, kKeywords[i])) return i;
  return FallbackIndex();
}

std::string CursorList::ValueOfIndex(int index) const {
  if (index == kCursorCustom) return customPath_;
  return CursorKeyword(index);
}

}  // namespace ob
