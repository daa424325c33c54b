#pragma once

#include "platform/CursorFile.h"

#include <string>
#include <string_view>

// The choices of the Cursor page: seven cursor keywords of the page script and one custom cursor
// file per list (linked items, unlinked items).
namespace ob {

inline constexpr int kCursorKeywordCount = 7;
inline constexpr int kCursorCustom = 7;

// "default", "hand", "crosshair", "help", "text", "move", "wait" for 0..6; empty otherwise.
const char* CursorKeyword(int index);
// String ids of the list texts, "Pointer" .. "Custom".
unsigned CursorTextId(int index);

// One list of the page: which kind it is and the custom file loaded into it.
class CursorList {
 public:
  explicit CursorList(bool link) : link_(link) {}

  bool IsLink() const { return link_; }
  // The item shown for a value the list cannot show: Hand for links, Pointer otherwise.
  int FallbackIndex() const { return link_ ? 1 : 0; }
  const std::string& CustomPath() const { return customPath_; }
  const CursorPicture& CustomPicture() const { return picture_; }

  enum LoadResult { kLoadFailed = 0, kLoaded = 1, kAlreadyLoaded = 2 };
  // Loads a cursor file as the list's custom cursor. A missing file or one that is not a cursor
  // leaves the list as it was; with `report` set the user is told (51021, 51004).
  LoadResult LoadCustom(const std::string& path, bool report);

  // The item for a stored value: "help", a cursor file (loaded as the custom cursor; the fallback
  // when it cannot be), a keyword (any case), or the fallback. An empty value shows the fallback,
  // which is what the generated menu uses for it, and writes nothing. Loading a stored file here
  // reports nothing: showing a page never raises a message.
  int IndexOfValue(std::string_view value);

  // The value an item stands for: its keyword, the custom path for Custom; empty for Custom
  // without a loaded file (the user is to pick one first).
  std::string ValueOfIndex(int index) const;

 private:
  bool link_;
  std::string customPath_;
  CursorPicture picture_;
};

}  // namespace ob
