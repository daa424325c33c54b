#pragma once

#include "model/PropertyValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Files and addresses that a menu refers to. Inside the model a file is a local path; in a menu
// file it is written as a path and found again when read back even when the menu has moved; in
// an item style or library .ini file it is written relative to a base folder; in the page script
// it becomes a script address.
namespace ob {

// The process-wide menu folder: the folder of the last menu file opened; emptied whenever a new
// menu document is made. ResolvePath looks moved images up there.
const std::string& GetMenuFolder();
void SetMenuFolder(std::string folder);

// Flag set: a forward-slash folder path ending in a slash; flag clear, or an empty text (the page's
// own folder): the text unchanged.
std::string AddTrailingSlash(std::string_view text, bool flag);
// True when path is a full path to a file rather than a folder (a valid folder path, not a
// root, longer than 2 characters, not ending in a separator).
bool NeedsTrailingBackslash(std::string_view path);
// Finds the file of a stored image path again: beside baseFolder, in the menu folder, or in the
// Resource folder of the installation. True when it replaced path.
bool ResolvePath(std::string& path, std::string_view baseFolder);

// The second text of a path: for decoration pictures the library picture a tint is made from. Most
// paths never have one, so it takes no room until it is set.
class PathSecondText {
 public:
  PathSecondText() = default;
  PathSecondText(const PathSecondText& other) { *this = other; }
  PathSecondText& operator=(const PathSecondText& other) {
    if (this != &other) SetValue(other.Value());
    return *this;
  }
  PathSecondText(PathSecondText&&) noexcept = default;
  PathSecondText& operator=(PathSecondText&&) noexcept = default;

  void FromJoinedText(std::string_view in);
  void FromText(std::string_view in);
  std::string ToText() const;
  const std::string& Value() const;
  void SetValue(std::string_view text);
  bool operator==(const PathSecondText& other) const { return Value() == other.Value(); }

 private:
  std::unique_ptr<std::string> text_;
};

class PathValue : public IValueText {
 public:
  explicit PathValue(std::string initial = {}) : path_(std::move(initial)) {}

  void FromJoinedText(std::string_view in);
  // Store the decoded text, then ResolvePath against baseFolder; its result.
  bool FromText(std::string_view in, std::string_view baseFolder);
  // A path typed or picked in full: found again only in the menu and Resource folders.
  void FromText(std::string_view in) override { FromText(in, {}); }
  std::string ToText() const override;
  bool FromLegacy(std::string_view in, std::string_view baseFolder);
  std::string ToLegacy() const;
  // mode 0 and 1: a full file path becomes the mode's prefix followed by the file name; other
  // modes address the file where it lies. Always a quoted script string.
  std::string ToParam(int argument, int mode, std::string_view prefixMode1, std::string_view prefixMode0) const;
  // 1 done (or nothing to copy), 0 a different file already has that name, 2 the copy failed.
  int CopyTo(const std::string& destination) const;
  // Copies the image into the companion folder of the .ini file and writes its path there with
  // prefix (the install folder when none) removed.
  void WriteProfile(const std::string& file, const std::string& section, const std::string& key,
                    std::optional<std::string> prefix, bool copyFlag) const;
  // A stored text without a drive is put below baseFolder (the install folder when none).
  void ReadProfile(const std::string& file, const std::string& section, const std::string& key,
                   std::optional<std::string> baseFolder);

  const std::string& GetPath() const { return path_; }
  void SetPath(std::string_view path) { path_ = std::string(path); }

  bool operator==(const PathValue& other) const { return path_ == other.path_ && library == other.library; }

  // The second text (library picture of a decoration); copied with the path.
  PathSecondText library;

 private:
  std::string path_;
};

// A link of the menu (web folders, site root): its parameter form is the script address.
class LinkValue : public StringValue {
 public:
  using StringValue::StringValue;
  // flag: the encode switch; the result is always a valid quoted script string.
  std::string ToParam(int flag = 0) const override;
};

}  // namespace ob
