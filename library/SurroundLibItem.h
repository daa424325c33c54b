/*
 * Declares the surround kind of library item, whose getters answer from fields filled when the
 * file was last read or a setter ran. Setting pictures reaches the file at once, while setting the
 * corner size only marks the item as changed.
 */
#pragma once

#include "library/LibraryItem.h"

namespace ob {

// A surround (border) library entry (file `Type` 2): a preview, four corner and four edge pictures
// and the corner size (1..60).
class SurroundLibItem : public LibraryItem {
 public:
  // Reads the file at once; a missing file leaves the defaults.
  explicit SurroundLibItem(std::string filePath);
  // Writes a pending corner size, without the checks and messages of Save.
  ~SurroundLibItem() override;

  bool Save() override;
  std::string GetViewImage() override { return viewImage_; }
  std::string GetTitle() override;
  bool SetSurround(const std::string& view, const std::string& leftTop, const std::string& rightTop,
                   const std::string& leftBottom, const std::string& rightBottom, const std::string& left,
                   const std::string& top, const std::string& right, const std::string& bottom,
                   int cornerSize) override;
  std::string GetLeftImage() override { return leftImage_; }
  std::string GetRightImage() override { return rightImage_; }
  std::string GetTopImage() override { return topImage_; }
  std::string GetBottomImage() override { return bottomImage_; }
  std::string GetLeftTopImage() override { return leftTopImage_; }
  std::string GetRightTopImage() override { return rightTopImage_; }
  std::string GetLeftBottomImage() override { return leftBottomImage_; }
  std::string GetRightBottomImage() override { return rightBottomImage_; }
  // Also deletes replaced pictures from the companion folder; false means that one could not be
  // deleted and the file was not rewritten.
  bool ReplaceSurroundImages(const std::string& view, const std::string& leftTop, const std::string& rightTop,
                             const std::string& leftBottom, const std::string& rightBottom, const std::string& left,
                             const std::string& top, const std::string& right, const std::string& bottom) override;
  int GetCornerSize() override { return cornerSize_; }
  void SetCornerSize(int value) override;

 private:
  // Const because it only copies the fields into the file; it leaves dirty_ for the caller to
  // clear.
  void Write() const;
  void Read();

  std::string title_;
  std::string viewImage_, leftTopImage_, rightTopImage_, leftBottomImage_, rightBottomImage_;
  std::string leftImage_, rightImage_, topImage_, bottomImage_;
  // Used when the file names no size.
  int cornerSize_ = 20;
  // Set by SetCornerSize and cleared by Save.
  bool dirty_ = false;
};

}  // namespace ob
