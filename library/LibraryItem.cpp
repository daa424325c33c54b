/*
 * Does the file work that background and surround items share. The derived item passes its section
 * name and a list of key and field pairs, so one pair of methods moves titles and pictures between
 * its fields and the .ini, with PathValue turning full paths into folder-relative ones and back.
 * Replacing pictures goes through DeleteOldPicture, and a save begins with PrepareSave. A caller
 * loading an unknown file reads its type first and passes that number to the factory.
 */
#include "library/LibraryItem.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "library/BackgroundLibItem.h"
#include "library/SurroundLibItem.h"
#include "model/PathValue.h"
#include "model/PropertyValue.h"
#include "model/ValueText.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "platform/Prompt.h"
#include "resources/OrbaluneStringIds.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace ob {

std::string LibraryItem::GetFileTitle() const { return GetPathFileTitle(filePath_); }

std::string LibraryItem::Folder() const { return GetPathFolderNoSlash(filePath_); }

void LibraryItem::WriteTitleAndImages(const std::string& section, const std::string& title,
                                      const std::vector<std::pair<const char*, const std::string*>>& images) const {
  const std::string folder = Folder();
  if (folder.empty()) return;
  WriteIniText(filePath_, section, "Title", EscapeProfileText(title));
  for (const auto& [key, path] : images) {
    // Two different pictures of one name must not collapse into one copy, so a clash is copied
    // under a counted name.
    PathValue(*path).WriteProfile(filePath_, section, key, folder, true);
  }
}

void LibraryItem::ReadTitleAndImages(const std::string& section, std::string& title,
                                     const std::vector<std::pair<const char*, std::string*>>& images) const {
  // Undoes the escaping applied in WriteTitleAndImages, so the two calls must change together.
  title = UnescapeProfileText(ReadIniText(filePath_, section, "Title", ""));
  if (title.empty()) title = GetFileTitle();
  const std::string folder = Folder();
  // The title is already set here, but the image fields keep what they held.
  if (folder.empty()) return;
  for (const auto& [key, path] : images) {
    PathValue value;
    value.ReadProfile(filePath_, section, key, folder);
    *path = value.GetPath();
  }
}

bool LibraryItem::DeleteOldPicture(const std::string& oldPath) const {
  // True means that nothing is left to do, so an empty or relative path counts as success.
  if (oldPath.empty() || !IsNativeAbsolutePath(oldPath)) return true;
  const std::string title = GetFileTitle();
  // Such a title would make the library folder or its parent pass for the companion folder.
  if (title.empty() || IsDotsOnlyName(title)) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  // Both paths are resolved before the comparison, so links and ".." cannot disguise where the
  // picture lies. Only direct children match: for /lib/Blue.ini, /lib/Blue/b.gif may go, while
  // /lib/Blue/old/b.gif stays.
  const fs::path companion = fs::weakly_canonical(fs::path(JoinPath(Folder(), title)), ec);
  if (ec) return true;
  const fs::path picture = fs::weakly_canonical(fs::path(oldPath), ec);
  if (ec || picture.parent_path() != companion) return true;
  if (!fs::exists(fs::symlink_status(picture, ec))) return true;
  struct stat st {};
  if (::lstat(picture.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) ::chmod(picture.c_str(), st.st_mode | S_IWUSR);
  return ::unlink(picture.c_str()) == 0 || errno == ENOENT;
}

bool LibraryItem::Remove(bool ask) {
  if (ask && MessageBoxResource(MB_YESNO | MB_ICONQUESTION, ids::kDeleteFileAsk) != IDYES) return false;
  if (!DeleteCompanionFolder(filePath_)) {
    MessageBoxLastError();
    return false;
  }
  filePath_.clear();
  return true;
}

// The caller must handle null, which is also the result for the -1 of a file without a type.
std::unique_ptr<LibraryItem> CreateLibraryItem(const std::string& path, int type) {
  if (type == 1) return std::make_unique<BackgroundLibItem>(path);
  if (type == 2) return std::make_unique<SurroundLibItem>(path);
  return nullptr;
}

int ReadLibraryItemType(const std::string& path) { return GetIniInt(path, "Main", "Type", -1); }

bool LibraryItem::PrepareSave() {
  if (filePath_.empty() || !FileExists(filePath_)) {
    errno = ENOENT;
    MessageBoxLastError();
    return false;
  }
  // The stamp doubles as a write test: when it fails, the item's own keys have not been touched
  // yet.
  if (!WriteIniString(filePath_, "Main", "Version", "9.00")) {
    if (errno == 0) errno = EACCES;
    MessageBoxLastError();
    return false;
  }
  return true;
}

}  // namespace ob
