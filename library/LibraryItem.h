#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ob {

// One background or surround entry of a picture library: the in-memory form of its .ini file. The
// pictures it names are copies kept in its companion folder (the folder beside the .ini named after
// the file's title) and are stored relative to the .ini's folder ("\Blue\b.gif").
//
// Operations that belong to the other kind of item answer false, an empty text or 0.
class LibraryItem {
 public:
  explicit LibraryItem(std::string filePath) : filePath_(std::move(filePath)) {}
  virtual ~LibraryItem() = default;
  LibraryItem(const LibraryItem&) = delete;
  LibraryItem& operator=(const LibraryItem&) = delete;

  // Rewrites every key of the item into its existing file (keys the item does not know survive).
  // False, after showing the system's error text, when the file is missing or cannot be written.
  virtual bool Save() = 0;
  virtual std::string GetViewImage() = 0;
  // The title; an empty one is first set to the file title.
  virtual std::string GetTitle() = 0;
  std::string GetFileTitle() const;
  // Deletes the companion folder and the file, asking first when `ask` is set. On success the item
  // forgets its path, so it writes nothing when destroyed.
  bool Remove(bool ask);
  virtual bool SetSurround(const std::string& view, const std::string& leftTop, const std::string& rightTop,
                           const std::string& leftBottom, const std::string& rightBottom, const std::string& left,
                           const std::string& top, const std::string& right, const std::string& bottom,
                           int cornerSize) {
    (void)view, (void)leftTop, (void)rightTop, (void)leftBottom, (void)rightBottom, (void)left, (void)top,
        (void)right, (void)bottom, (void)cornerSize;
    return false;
  }
  virtual bool SetBackground(const std::string& view, const std::string& background, const std::string& left,
                             const std::string& right, int repeatHorz, int repeatVert) {
    (void)view, (void)background, (void)left, (void)right, (void)repeatHorz, (void)repeatVert;
    return false;
  }
  virtual std::string GetLeftImage() = 0;
  virtual std::string GetRightImage() = 0;
  virtual std::string GetBackgroundImage() { return {}; }
  virtual std::string GetTopImage() { return {}; }
  virtual std::string GetBottomImage() { return {}; }
  virtual std::string GetLeftTopImage() { return {}; }
  virtual std::string GetRightTopImage() { return {}; }
  virtual std::string GetLeftBottomImage() { return {}; }
  virtual std::string GetRightBottomImage() { return {}; }
  virtual bool ReplaceBackgroundImages(const std::string& view, const std::string& background,
                                       const std::string& left, const std::string& right) {
    (void)view, (void)background, (void)left, (void)right;
    return false;
  }
  virtual bool ReplaceSurroundImages(const std::string& view, const std::string& leftTop,
                                     const std::string& rightTop, const std::string& leftBottom,
                                     const std::string& rightBottom, const std::string& left, const std::string& top,
                                     const std::string& right, const std::string& bottom) {
    (void)view, (void)leftTop, (void)rightTop, (void)leftBottom, (void)rightBottom, (void)left, (void)top,
        (void)right, (void)bottom;
    return false;
  }
  virtual int GetCornerSize() { return 0; }
  virtual void SetCornerSize(int) {}
  virtual int GetRepeatHorz() { return 0; }
  virtual int GetRepeatVert() { return 0; }
  virtual void SetRepeatHorz(int) {}
  virtual void SetRepeatVert(int) {}

  const std::string& GetFilePath() const { return filePath_; }

 protected:
  // Save's first step for every kind: the file must still exist and take the current version stamp;
  // otherwise the reason is shown and false returned.
  bool PrepareSave();
  // The .ini's folder without a trailing separator.
  std::string Folder() const;
  // Title and image keys of the item's section, in write order, written relative to the folder.
  void WriteTitleAndImages(const std::string& section, const std::string& title,
                           const std::vector<std::pair<const char*, const std::string*>>& images) const;
  // Reads the title (the file title when empty) and the image keys back as full paths.
  void ReadTitleAndImages(const std::string& section, std::string& title,
                          const std::vector<std::pair<const char*, std::string*>>& images) const;
  // Deletes an old picture the item no longer names, but only one inside its own companion folder:
  // a value edited to point elsewhere never makes the library delete a file of someone else's.
  // False when a file that should go could not be deleted.
  bool DeleteOldPicture(const std::string& oldPath) const;

  std::string filePath_;
};

// The item for a file of `Type` 1 (background) or 2 (surround); no item for any other type.
std::unique_ptr<LibraryItem> CreateLibraryItem(const std::string& path, int type);
// The `Type` of an item file, -1 when it has none.
int ReadLibraryItemType(const std::string& path);

}  // namespace ob
