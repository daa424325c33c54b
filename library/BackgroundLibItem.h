#pragma once

#include "library/LibraryItem.h"

namespace ob {

// A background library entry (file `Type` 1): a preview, a middle background, left and right end
// pieces and the two tiling flags (0..2).
class BackgroundLibItem : public LibraryItem {
 public:
  // Reads the file at once; a missing file leaves the defaults.
  explicit BackgroundLibItem(std::string filePath);
  ~BackgroundLibItem() override;

  bool Save() override;
  std::string GetViewImage() override { return viewImage_; }
  std::string GetTitle() override;
  bool SetBackground(const std::string& view, const std::string& background, const std::string& left,
                     const std::string& right, int repeatHorz, int repeatVert) override;
  std::string GetLeftImage() override { return leftImage_; }
  std::string GetRightImage() override { return rightImage_; }
  std::string GetBackgroundImage() override { return backgroundImage_; }
  bool ReplaceBackgroundImages(const std::string& view, const std::string& background, const std::string& left,
                               const std::string& right) override;
  int GetRepeatHorz() override { return repeatHorz_; }
  int GetRepeatVert() override { return repeatVert_; }
  void SetRepeatHorz(int value) override;
  void SetRepeatVert(int value) override;

 private:
  void Write() const;
  void Read();

  int repeatHorz_ = 0;
  int repeatVert_ = 1;
  std::string title_;
  std::string viewImage_, backgroundImage_, leftImage_, rightImage_;
  bool dirty_ = false;
};

}  // namespace ob
