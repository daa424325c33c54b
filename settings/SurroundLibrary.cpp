/*
 * Finds, loads, deletes and creates the surround items of the library on disk. Listing runs from
 * folders through CollectSurroundFiles, which yields ordered .ini paths, to LoadSurroundItems,
 * which turns them into objects the caller owns. AddTintedSurround works the other way: it saves
 * tinted copies of a source item's pictures in a temporary folder and hands them to a new item.
 * Its refusals and failed steps come back as null, so the caller has to test the result.
 */
#include "settings/SurroundLibrary.h"

#include "controls/FileFunctions.h"
#include "library/LibraryItem.h"
#include "library/SurroundLibItem.h"
#include "library/UsageNameList.h"
#include "platform/Image.h"
#include "platform/PathUtil.h"
#include "platform/TintImage.h"
#include "settings/SurroundEditing.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace ob {

namespace {

bool EndsWithIni(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".ini";
}

void RemoveFile(const std::string& path) {
  std::error_code ec;
  // Windows refuses to delete a read-only file, so write permission is added first. Both errors
  // are dropped, so a file that cannot be removed does not fail the caller.
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
  std::filesystem::remove(path, ec);
}

}  // namespace

std::vector<std::string> CollectSurroundFiles(const std::vector<std::string>& folders, bool sortByUse) {
  UsageNameList list;
  for (const std::string& folder : folders) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) continue;
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (EndsWithIni(name) && entry.is_regular_file(ec)) found.push_back(entry.path().string());
    }
    // Directory iteration has no defined order. Sorting within each folder gives SortByUsage a
    // repeatable input and keeps the folders in the order given.
    std::sort(found.begin(), found.end());
    list.names.insert(list.names.end(), found.begin(), found.end());
  }
  list.SortByUsage(1, sortByUse);
  return list.names;
}

std::vector<std::unique_ptr<LibraryItem>> LoadSurroundItems(const std::vector<std::string>& files) {
  std::vector<std::unique_ptr<LibraryItem>> items;
  for (const std::string& file : files) {
    std::unique_ptr<LibraryItem> item = CreateLibraryItem(file, ReadLibraryItemType(file));
    // Items dropped here make the result shorter than files, so the same index need not mean the
    // same item in both lists.
    if (item && FileExists(item->GetViewImage())) items.push_back(std::move(item));
  }
  return items;
}

bool DeleteLibraryItem(LibraryItem& item) {
  // The path is copied before Remove, and the usage entry is dropped only once the removal has
  // succeeded.
  const std::string path = item.GetFilePath();
  if (!item.Remove(true)) return false;
  ForgetUsage(path);
  return true;
}

std::unique_ptr<LibraryItem> AddTintedSurround(LibraryItem& source, const TintSettings& tint, const Image& view,
                                               const std::string& folder, const std::string& name,
                                               const std::string& workFolder) {
  if (!IsValidLibraryItemName(name) || !view.IsValid()) return nullptr;
  const std::string itemPath = JoinPath(folder, name + ".ini");
  if (FileExists(itemPath) || !CreateFolderTree(folder)) return nullptr;
  const std::string tmp = JoinPath(workFolder, "tmp");
  if (!CreateFolderTree(tmp)) return nullptr;

  // The pictures in the order the item takes them: left-top, right-top, left-bottom,
  // right-bottom, left, top, right, bottom.
  const SurroundPictures pictures = PicturesOf(source);
  // This order is not that of the position numbers: index 2 is left-bottom here, while position 2
  // is right-top, so At(i) cannot replace the array.
  const std::array<const std::string*, 8> sources = {&pictures.leftTop,    &pictures.rightTop, &pictures.leftBottom,
                                                     &pictures.rightBottom, &pictures.left,     &pictures.top,
                                                     &pictures.right,       &pictures.bottom};
  std::array<TintImage, 8> tinted;
  std::array<std::string, 8> saved;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // A picture that is absent, cannot be loaded or cannot be tinted leaves its saved slot empty
    // and the loop goes on. A failed save, in contrast, ends the whole addition.
    if (sources[i]->empty() || !tinted[i].Load(*sources[i])) continue;
    tinted[i].outputFolder = tmp;
    if (!tinted[i].Tint(static_cast<std::uint32_t>(tint.color < 0 ? 0 : tint.color), tint.brightness, tint.percent))
      continue;
    tinted[i].MakeUniqueName();
    saved[i] = tinted[i].Save();
    if (saved[i].empty()) return nullptr;
  }
  const std::string viewPath = JoinPath(tmp, name + "view.png");
  if (!view.Save(viewPath, kImagePng)) return nullptr;
  // The new item's file must exist before the item writes into it.
  auto item = std::make_unique<SurroundLibItem>(itemPath);
  // The view picture is checked too, because LoadSurroundItems leaves out an item whose view file
  // does not exist.
  const bool ok = item->SetSurround(viewPath, saved[0], saved[1], saved[2], saved[3], saved[4], saved[5], saved[6],
                                    saved[7], pictures.cornerSize) &&
                  FileExists(item->GetViewImage());
  RemoveFile(viewPath);
  if (!ok) {
    item->Remove(false);
    return nullptr;
  }
  return item;
}

}  // namespace ob
