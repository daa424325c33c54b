/*
 * Keeps a surround item's fields and its .ini file in step. Construction reads the file, and the
 * two methods that take new pictures write the fields out and read them back at once. A changed
 * corner size instead sets dirty_ and waits for Save or the destructor. Write and Read list the
 * same keys, so a new picture key has to be added to both.
 */
#include "library/SurroundLibItem.h"

#include "controls/MessageBoxResource.h"
#include "model/PropertyValue.h"
#include "model/ValueText.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace ob {

namespace {
constexpr const char* kSection = "Surround";
}

SurroundLibItem::SurroundLibItem(std::string filePath) : LibraryItem(std::move(filePath)) { Read(); }

SurroundLibItem::~SurroundLibItem() {
  // The pending corner size is written here because the derived fields no longer exist when the
  // base destructor runs. An empty path, as Remove leaves it, suppresses the write.
  if (!filePath_.empty() && dirty_) Write();
}

std::string SurroundLibItem::GetTitle() {
  if (title_.empty()) title_ = GetFileTitle();
  return title_;
}

void SurroundLibItem::Write() const {
  WriteIniText(filePath_, "Main", "Version", "9.00");
  WriteIniText(filePath_, "Main", "Type", "2");
  // The title and pictures come from the fields as they stand, so fields that were not changed are
  // written again with their current values.
  WriteTitleAndImages(kSection, title_,
                      {{"ViewImage", &viewImage_},
                       {"LeftTopImage", &leftTopImage_},
                       {"RightTopImage", &rightTopImage_},
                       {"LeftBottomImage", &leftBottomImage_},
                       {"RightBottomImage", &rightBottomImage_},
                       {"TopImage", &topImage_},
                       {"BottomImage", &bottomImage_},
                       {"LeftImage", &leftImage_},
                       {"RightImage", &rightImage_}});
  WriteIniText(filePath_, kSection, "CornerSize", std::to_string(cornerSize_));
}

void SurroundLibItem::Read() {
  ReadTitleAndImages(kSection, title_,
                     {{"ViewImage", &viewImage_},
                      {"LeftTopImage", &leftTopImage_},
                      {"RightTopImage", &rightTopImage_},
                      {"LeftBottomImage", &leftBottomImage_},
                      {"RightBottomImage", &rightBottomImage_},
                      {"TopImage", &topImage_},
                      {"BottomImage", &bottomImage_},
                      {"LeftImage", &leftImage_},
                      {"RightImage", &rightImage_}});
  // A missing key keeps the current size, which is 20 on a new object. Stored values are forced
  // into range: 0 becomes 1 and 75 becomes 60.
  cornerSize_ = std::clamp(ReadIniInt(filePath_, kSection, "CornerSize", cornerSize_), 1, 60);
}

bool SurroundLibItem::Save() {
  // Rewritten in place like a background item, so an edited corner size is never dropped silently.
  if (!PrepareSave()) return false;
  Write();
  // Cleared so that the destructor does not write the same data again.
  dirty_ = false;
  return true;
}

bool SurroundLibItem::SetSurround(const std::string& view, const std::string& leftTop, const std::string& rightTop,
                                  const std::string& leftBottom, const std::string& rightBottom,
                                  const std::string& left, const std::string& top, const std::string& right,
                                  const std::string& bottom, int cornerSize) {
  viewImage_ = view;
  leftTopImage_ = leftTop;
  rightTopImage_ = rightTop;
  leftBottomImage_ = leftBottom;
  rightBottomImage_ = rightBottom;
  leftImage_ = left;
  topImage_ = top;
  rightImage_ = right;
  bottomImage_ = bottom;
  cornerSize_ = cornerSize;
  Write();
  // Reading back replaces the caller's source paths with the paths the file now names, and brings
  // the corner size into its range.
  Read();
  return true;
}

bool SurroundLibItem::ReplaceSurroundImages(const std::string& view, const std::string& leftTop,
                                            const std::string& rightTop, const std::string& leftBottom,
                                            const std::string& rightBottom, const std::string& left,
                                            const std::string& top, const std::string& right,
                                            const std::string& bottom) {
  // The two arrays are paired by index, so both must keep the same order, which differs from that
  // of the parameters of other pictures in Write.
  const std::array<std::string*, 8> fields = {&leftTopImage_,     &rightTopImage_, &leftBottomImage_,
                                              &rightBottomImage_, &leftImage_,     &topImage_,
                                              &rightImage_,       &bottomImage_};
  const std::array<const std::string*, 8> news = {&leftTop, &rightTop, &leftBottom, &rightBottom,
                                                  &left,    &top,      &right,      &bottom};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string& old = *fields[i];
    const std::string& fresh = *news[i];
    // A path that differs only in case counts as the same picture, so its file is not deleted.
    if (!old.empty() && (fresh.empty() || !EqualsNoCase(old, fresh))) {
      // The incoming preview is compared, as viewImage_ still holds the old one until the loop is
      // over.
      bool stillNamed = EqualsNoCase(old, view);
      for (std::size_t j = 0; j < fields.size() && !stillNamed; ++j) {
        if (j != i && EqualsNoCase(old, *fields[j])) stillNamed = true;
      }
      if (!stillNamed && !DeleteOldPicture(old)) return false;
    }
    old = fresh;
  }
  // The preview goes only when no picture of the item names it any longer.
  if (!viewImage_.empty() && !EqualsNoCase(viewImage_, view) &&
      std::none_of(fields.begin(), fields.end(), [&](const std::string* f) { return EqualsNoCase(*f, viewImage_); }) &&
      !DeleteOldPicture(viewImage_))
    return false;
  viewImage_ = view;
  Write();
  // As in SetSurround, the fields take the stored paths. The corner size is not an argument here,
  // so the current one is written along with the pictures.
  Read();
  return true;
}

// The value is kept as given; the limits are applied when the file is read, so callers should pass
// 1 to 60.
void SurroundLibItem::SetCornerSize(int value) {
  cornerSize_ = value;
  dirty_ = true;
}

}  // namespace ob
