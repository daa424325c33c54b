/*
 * Keeps a library item of background pictures in an INI file. The constructor reads the file; the
 * repeat setters only mark the item dirty, and Save or the destructor writes it. SetBackground and
 * ReplaceBackgroundImages instead write at once and read back, so the members then hold what Read
 * makes of the file. ReplaceBackgroundImages also deletes the old pictures that the new set no
 * longer names.
 */
#include "library/BackgroundLibItem.h"

#include "controls/MessageBoxResource.h"
#include "model/PropertyValue.h"
#include "model/ValueText.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"

#include <algorithm>
#include <cerrno>

namespace ob {

namespace {
constexpr const char* kSection = "Item Backgroud";  // the spelling every existing library file uses
}

BackgroundLibItem::BackgroundLibItem(std::string filePath) : LibraryItem(std::move(filePath)) { Read(); }

BackgroundLibItem::~BackgroundLibItem() {
  // Writes repeat changes that were never saved; an item without a path has no file to go to.
  if (!filePath_.empty() && dirty_) Write();
}

std::string BackgroundLibItem::GetTitle() {
  // The file title is kept once it has been used, so a later Write stores it as the item's own
  // title.
  if (title_.empty()) title_ = GetFileTitle();
  return title_;
}

void BackgroundLibItem::Write() const {
  WriteIniText(filePath_, "Main", "Version", "9.00");
  WriteIniText(filePath_, "Main", "Type", "1");
  WriteTitleAndImages(kSection, title_,
                      {{"ViewImage", &viewImage_},
                       {"BackgroundImage", &backgroundImage_},
                       {"LeftImage", &leftImage_},
                       {"RightImage", &rightImage_}});
  WriteIniText(filePath_, kSection, "RepeatHorz", std::to_string(repeatHorz_));
  WriteIniText(filePath_, kSection, "RepeatVert", std::to_string(repeatVert_));
}

void BackgroundLibItem::Read() {
  ReadTitleAndImages(kSection, title_,
                     {{"ViewImage", &viewImage_},
                      {"BackgroundImage", &backgroundImage_},
                      {"LeftImage", &leftImage_},
                      {"RightImage", &rightImage_}});
  // A missing key keeps the current value, and a number out of range moves to the nearest limit: 7
  // becomes 2, -1 becomes 0.
  repeatHorz_ = std::clamp(ReadIniInt(filePath_, kSection, "RepeatHorz", repeatHorz_), 0, 2);
  repeatVert_ = std::clamp(ReadIniInt(filePath_, kSection, "RepeatVert", repeatVert_), 0, 2);
}

bool BackgroundLibItem::Save() {
  // The keys are rewritten in place, each write atomic, instead of deleting the file first: a write
  // that fails half way then never loses the item, and keys of newer versions survive.
  if (!PrepareSave()) return false;
  Write();
  dirty_ = false;
  return true;
}

bool BackgroundLibItem::SetBackground(const std::string& view, const std::string& background,
                                      const std::string& left, const std::string& right, int repeatHorz,
                                      int repeatVert) {
  viewImage_ = view;
  backgroundImage_ = background;
  leftImage_ = left;
  rightImage_ = right;
  repeatHorz_ = repeatHorz;
  repeatVert_ = repeatVert;
  Write();
  // Reading back applies the limits of Read: a repeatHorz of 5 is held as 2 afterwards.
  Read();
  return true;
}

bool BackgroundLibItem::ReplaceBackgroundImages(const std::string& view, const std::string& background,
                                                const std::string& left, const std::string& right) {
  // Tells whether the new set uses an old picture in any of its three roles, ignoring case. A
  // picture that only moves from left to right is therefore kept.
  const auto named = [&](const std::string& old) {
    return EqualsNoCase(old, background) || EqualsNoCase(old, left) || EqualsNoCase(old, right);
  };
  // Deletion comes before the members and the file change, so a failed one returns false with the
  // item still naming its old pictures; those already deleted are not brought back.
  for (const std::string* old : {&backgroundImage_, &leftImage_, &rightImage_}) {
    if (!old->empty() && !named(*old) && !DeleteOldPicture(*old)) return false;
  }
  // The preview is often the background picture itself: it goes only when nothing names it.
  if (!viewImage_.empty() && !named(viewImage_) && !EqualsNoCase(viewImage_, view) &&
      !DeleteOldPicture(viewImage_))
    return false;
  viewImage_ = view;
  backgroundImage_ = background;
  leftImage_ = left;
  rightImage_ = right;
  Write();
  Read();
  return true;
}

// The value is taken as given and stays in memory until Save or the destructor writes it; the
// range 0 to 2 is applied at the next Read.
void BackgroundLibItem::SetRepeatHorz(int value) {
  repeatHorz_ = value;
  dirty_ = true;
}

void BackgroundLibItem::SetRepeatVert(int value) {
  repeatVert_ = value;
  dirty_ = true;
}

}  // namespace ob
