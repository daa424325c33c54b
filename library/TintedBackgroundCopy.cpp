#include "library/TintedBackgroundCopy.h"

#include "controls/FileFunctions.h"
#include "library/BackgroundLibItem.h"
#include "platform/PathUtil.h"
#include "platform/TintImage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace ob {

std::unique_ptr<BackgroundLibItem> AddTintedBackgroundCopy(LibraryItem& item, const std::string& targetFolder,
                                                           bool roundedCorners, const TintAmounts& tint,
                                                           const std::string& workFolder) {
  const std::string background = item.GetBackgroundImage(), view = item.GetViewImage();
  if (background.empty() || view.empty() || !CreateFolderTree(workFolder) || !CreateFolderTree(targetFolder)) return nullptr;
  const std::string named = roundedCorners ? GetPathFileTitle(item.GetFilePath()) : GetPathFileTitle(background);
  int n = 0;
  const std::string ini =
      MakeUniqueFileName(JoinPath(targetFolder, GetPathFileTitle(RemoveUniqueSuffix(named + ".ini")) + ".ini"), &n, true);

  // Middle, left and right: each tinted into a working copy named with the item's counter.
  const std::string sources[3] = {background, roundedCorners ? item.GetLeftImage() : std::string(),
                                  roundedCorners ? item.GetRightImage() : std::string()};
  TintImage tints[3];
  std::string saved[3];
  std::vector<std::string> used;
  for (int i = 0; i < 3; ++i) {
    if (sources[i].empty()) continue;
    if (!tints[i].Load(sources[i])) return nullptr;
    tints[i].outputFolder = workFolder;
    tints[i].Tint(tint.color, tint.brightness, tint.percent);
    tints[i].SetNumberedName(n);
    // Two pieces of one file name must not overwrite each other's working copy.
    if (std::find(used.begin(), used.end(), GetPathFileName(tints[i].name())) != used.end()) tints[i].MakeUniqueName();
    used.push_back(GetPathFileName(tints[i].name()));
    saved[i] = tints[i].Save();
    if (saved[i].empty()) return nullptr;
  }

  // The view: a picture of its own, tinted as the library shows it, unless the item shows its
  // background itself.
  std::string viewCopy = saved[0], viewWork;
  if (view != background) {
    TintImage viewTint;
    if (!viewTint.Load(view) || !viewTint.Tint(tint.color, tint.brightness, tint.percent)) return nullptr;
    viewWork = JoinPath(workFolder, GetPathFileTitle(ini) + "view.png");
    if (!viewTint.workPicture().Save(viewWork, kImagePng)) return nullptr;
    viewCopy = viewWork;
  }
  auto copy = std::make_unique<BackgroundLibItem>(ini);
  copy->SetBackground(viewCopy, saved[0], saved[1], saved[2], item.GetRepeatHorz(), item.GetRepeatVert());
  if (!viewWork.empty()) {
    std::error_code ec;
    std::filesystem::remove(viewWork, ec);
  }
  return copy;
}

}  // namespace ob
