#include "library/TemplateStore.h"

#include "controls/ColorFunctions.h"
#include "controls/FileFunctions.h"
#include "controls/FormatText.h"
#include "controls/MessageBoxResource.h"
#include "library/TemplateStyleApplier.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PathValue.h"
#include "pgt/MenuFile.h"
#include "platform/AppContext.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "script/ResourceFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace ob {
namespace {

constexpr unsigned kWriteFileFailed = 51020;  // "Failed to write the file:\r\n%s"

const char* const kCategoryFolders[kTemplateCategoryCount] = {"Simple", "Business", "Clone", "OS",
                                                              "Art",    "Effect",   "My templates"};

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerChar(x) < LowerChar(y); });
}

bool HasPgtExtension(const fs::path& path) { return EqualNoCase(path.extension().string(), ".pgt"); }

bool IsRealDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

bool IsPlainFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(path, ec));
}

// Through links; a loop, a dangling link or anything unreadable is neither.
bool IsDirectoryAt(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool IsFileAt(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool IsCategoryFolder(const fs::path& category) {
  for (const char* name : kCategoryFolders)
    if (EqualNoCase(category.filename().string(), name)) return EqualNoCase(category.parent_path().filename().string(), "templates");
  return false;
}

std::string Say(unsigned id) { return LoadString(id); }

// Entries of a folder sorted by name, so every listing comes out the same on every file system.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string NoTrailingSeparator(std::string path) {
  while (path.size() > 1 && IsPathSeparator(path.back())) path.pop_back();
  return path;
}

void MakeWritable(const fs::path& path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
}

// A .pgt directly inside <templates>/<category>/<template>/, the template folder a real one: the
// only files this store deletes. Empty when it is one, else why not.
std::string TemplateFileRefusal(const fs::path& pgt) {
  const fs::path folder = pgt.parent_path();
  if (!HasPgtExtension(pgt) || !IsPlainFile(pgt) || folder.empty() || IsDotsOnlyName(folder.filename().string()) ||
      !IsCategoryFolder(folder.parent_path()))
    return FormatText(Say(ids::kTemplateNotDeletable), pgt.string());
  if (!IsRealDirectory(folder)) return FormatText(Say(ids::kTemplateFolderNotReal), folder.string());
  return {};
}

// The reason of a failed call, as the system words it.
std::string Reason(const std::error_code& ec) { return ec ? ec.message() : GetErrorText(errno ? errno : EIO); }

// The first of "<name>", "<name>[1]", "<name>[2]", ... inside `folder` that does not exist. The
// counter goes at the end: a folder has no extension to keep.
std::string UniqueFolder(const std::string& folder, const std::string& name) {
  std::string candidate = JoinPath(folder, name);
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n)
    candidate = JoinPath(folder, name + "[" + std::to_string(n) + "]");
  return candidate;
}

}  // namespace

KeepMenuFolder::KeepMenuFolder() : saved_(GetMenuFolder()) {}
KeepMenuFolder::~KeepMenuFolder() { SetMenuFolder(saved_); }

const char* TemplateCategoryFolder(int index) {
  return index >= 0 && index < kTemplateCategoryCount ? kCategoryFolders[index] : "";
}

std::vector<std::string> TemplateCategoryNames() {
  std::vector<std::string> names;
  const std::string text = LoadString(220);
  std::size_t start = 0;
  while (start <= text.size() && names.size() < std::size_t(kTemplateCategoryCount)) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    if (!part.empty() && part.back() == '\r') part.pop_back();
    names.push_back(part);
    start = end + 1;
  }
  // A table without the names still shows every category.
  for (std::size_t i = names.size(); i < std::size_t(kTemplateCategoryCount); ++i) names.push_back(kCategoryFolders[i]);
  return names;
}

std::vector<std::string> TemplateRoots(const std::string& installFolder, const std::string& userFolder,
                                       const std::string& sharedFolder) {
  std::vector<std::string> roots;
  const std::string install = JoinPath(NoTrailingSeparator(installFolder), "templates");
  const std::string user = JoinPath(NoTrailingSeparator(userFolder), "templates");
  if (!installFolder.empty()) roots.push_back(install);
  const bool sameAsInstall = !installFolder.empty() && (install == user || IsSameFile(install, user));
  if (!userFolder.empty() && !sameAsInstall) roots.push_back(user);
  if (!sharedFolder.empty()) roots.push_back(JoinPath(NoTrailingSeparator(sharedFolder), "templates"));
  return roots;
}

std::vector<std::string> TemplateRoots() {
  return TemplateRoots(App().GetInstallFolder(), UserDataFolder(), SharedDataFolder());
}

bool LoadTemplateTree(std::vector<TemplateCategory>& tree, const std::vector<std::string>& roots) {
  tree.clear();
  std::vector<std::string> present;
  for (const std::string& root : roots)
    if (IsDirectoryAt(root)) present.push_back(root);
  if (present.empty()) return false;

  KeepMenuFolder keepMenuFolder;
  MenuPagelet scratch;  // one document for every description: making one is not free
  const std::vector<std::string> names = TemplateCategoryNames();
  for (int c = 0; c < kTemplateCategoryCount; ++c) {
    TemplateCategory category;
    category.name = names[std::size_t(c)];
    for (const std::string& root : present) {
      const fs::path categoryFolder = fs::path(root) / kCategoryFolders[c];
      if (!IsDirectoryAt(categoryFolder)) continue;
      for (const fs::path& folder : SortedEntries(categoryFolder)) {
        if (IsDotsOnlyName(folder.filename().string()) || !IsDirectoryAt(folder)) continue;
        for (const fs::path& file : SortedEntries(folder)) {
          if (!HasPgtExtension(file) || !IsFileAt(file)) continue;
          scratch.descriptionMap.clear();
          if (!ReadDescription(scratch, file.string())) continue;
          category.entries.push_back(
              {file.string(), scratch.GetTitle(), scratch.GetDescription(), 0, CanChangeTemplate(file.string())});
        }
      }
    }
    std::stable_sort(category.entries.begin(), category.entries.end(),
                     [](const TemplateEntry& a, const TemplateEntry& b) { return LessNoCase(a.title, b.title); });
    tree.push_back(std::move(category));
  }
  return true;
}

bool LoadTemplateTree(std::vector<TemplateCategory>& tree) { return LoadTemplateTree(tree, TemplateRoots()); }

bool CanChangeTemplate(const std::string& pgtPath) {
  const fs::path pgt(pgtPath);
  if (!TemplateFileRefusal(pgt).empty()) return false;
  // Deleting and making files takes write access to the template folder, moving it to the category's.
  return ::access(pgt.parent_path().c_str(), W_OK | X_OK) == 0 &&
         ::access(pgt.parent_path().parent_path().c_str(), W_OK | X_OK) == 0;
}

std::string CleanTemplateName(std::string_view name) {
  std::size_t b = 0, e = name.size();
  while (b < e && (name[b] == ' ' || name[b] == '\t')) ++b;
  while (e > b && (name[e - 1] == ' ' || name[e - 1] == '\t')) --e;
  std::string clean(name.substr(b, e - b));
  if (!IsValidNameText(clean) || IsDotsOnlyName(clean)) return {};
  if (CutToChars(clean, kTemplateNameMaxChars) != clean) return {};
  for (char c : clean)
    if (static_cast<unsigned char>(c) < 0x20) return {};
  return clean;
}

bool DeleteTemplateFolder(const std::string& pgtPath, std::string* error) {
  auto refuse = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const fs::path pgt(pgtPath);
  if (std::string why = TemplateFileRefusal(pgt); !why.empty()) return refuse(why);
  const fs::path folder = pgt.parent_path();
  const std::vector<fs::path> entries = SortedEntries(folder);

  bool otherTemplates = false;
  for (const fs::path& other : entries) {
    if (other == pgt) continue;
    otherTemplates = otherTemplates || (HasPgtExtension(other) && IsPlainFile(other));
  }
  // A folder that would be left half-emptied is refused before anything goes.
  if (!otherTemplates)
    for (const fs::path& entry : entries)
      if (IsRealDirectory(entry)) return refuse(FormatText(Say(ids::kTemplateFolderHoldsFolder), folder.string(), entry.filename().string()));

  auto removeFile = [&](const fs::path& file) {
    MakeWritable(file);
    std::error_code ec;
    if (fs::remove(file, ec) && !ec) return true;
    return refuse(FormatText(Say(ids::kDeleteFileFailed), file.string(), Reason(ec)));
  };
  // The template's own file goes first: when it cannot be deleted the template is still whole.
  if (!removeFile(pgt)) return false;
  if (otherTemplates) return true;  // the others and the pictures they may share stay

  for (const fs::path& entry : entries)
    if (entry != pgt && !removeFile(entry)) return false;
  MakeWritable(folder);
  std::error_code ec;
  if (fs::remove(folder, ec) && !ec) return true;
  return refuse(FormatText(Say(ids::kDeleteFileFailed), folder.string(), Reason(ec)));
}

namespace {

// Copies one picture into the folder (see CopyMenuPictures); `target` is the copy.
bool CopyPictureInto(const std::string& source, const std::string& folder, std::string& target, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = FormatText(Say(ids::kTemplatePictureNotCopied), source, folder, why);
    return false;
  };
  std::error_code ec;
  const fs::file_status status = fs::status(source, ec);  // through links: a dangling one fails here
  if (!fs::is_regular_file(status))
    return fail(ec ? ec.message() : GetErrorText(fs::is_directory(status) ? EISDIR : EINVAL));
  const fs::path from(source);
  if (IsSameFile(from.parent_path().string(), folder)) {
    target = source;
    return true;
  }
  std::string candidate = JoinPath(folder, from.filename().string());
  if (IsFileAt(candidate) && !FilesDiffer(source, candidate)) {
    target = candidate;
    return true;
  }
  candidate = MakeUniqueFileName(candidate, nullptr, false);
  errno = 0;
  if (!CopyFileRetry(false, candidate, source, true)) return fail(GetErrorText(errno ? errno : EIO));
  target = candidate;
  return true;
}

// The designer's own pictures (the Resource folder beside the library: blank, scroll arrows) come
// with every installation and are found there again by name: a template needs no copy of them.
bool IsDesignerPicture(const std::string& path) {
  const std::string folder = GetPathFolderNoSlash(path), resources = NoTrailingSeparator(ResourceFolder());
  return folder == resources || IsSameFile(folder, resources);
}

// Removes a template folder this store has just made (it holds only what was written into it).
void RemoveNewFolder(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace

bool CopyMenuPictures(MenuPagelet& menu, const std::string& folder,
                      const std::function<bool(const std::string& path)>& which, std::string* error) {
  std::map<std::string, std::string> copies;  // a picture named in several places is copied once
  // The records are written in place on purpose: the pictures move for every undo step that shares
  // a record with the menu, not only for the menu as it is now.
  return VisitMenuPictures(menu, [&](PathValue& path, bool) {
    const std::string source = path.GetPath();
    if (!IsLocalFilePath(source) || IsDesignerPicture(source) || (which && !which(source))) return true;
    auto known = copies.find(source);
    if (known == copies.end()) {
      std::string target;
      if (!CopyPictureInto(source, folder, target, error)) return false;
      known = copies.emplace(source, target).first;
    }
    if (known->second != source) path.SetPath(known->second);
    return true;
  });
}

bool MenuUsesFolder(MenuPagelet& menu, const std::string& folder) {
  bool uses = false;
  VisitMenuPictures(menu, [&](PathValue& path, bool) {
    const std::string& picture = path.GetPath();
    if (!IsLocalFilePath(picture)) return true;
    uses = IsSameFile(GetPathFolderNoSlash(picture), folder);
    return !uses;
  });
  return uses;
}

RenameTemplateResult RenameTemplate(TemplateEntry& entry, std::string_view newName, std::string_view newDescription,
                                    int category, std::string* error) {
  auto failed = [error](std::string why) {
    if (error) *error = std::move(why);
    return RenameTemplateResult::Failed;
  };
  {
    MenuPagelet scratch;
    if (!ReadDescription(scratch, entry.path)) return RenameTemplateResult::ReadFailed;
  }
  const std::string name = CleanTemplateName(newName);
  if (name.empty() || category < 0 || category >= kTemplateCategoryCount) return RenameTemplateResult::InvalidName;
  const std::string description = CutToChars(newDescription, kTemplateDescriptionMaxChars);

  KeepMenuFolder keepMenuFolder;
  MenuPagelet document;
  if (!OpenFile(document, entry.path)) return RenameTemplateResult::OpenFailed;
  document.SetTitle(name.c_str());
  document.SetDescription(description.c_str());

  // The template keeps its root; only the category folder follows the choice.
  const std::string templates = GetPathFolderNoSlash(GetPathFolderNoSlash(GetPathFolderNoSlash(entry.path)));
  const std::string categoryFolder = JoinPath(templates, kCategoryFolders[category]);
  errno = 0;
  if (!IsDirectoryAt(categoryFolder) && !CreateFolderTree(categoryFolder))
    return failed(FormatText(Say(ids::kCreateDirectoryFailed), categoryFolder + ": " + GetLastErrorText()));
  const std::string folder = UniqueFolder(categoryFolder, name);
  if (!CreateFolderTree(folder)) return failed(FormatText(Say(ids::kCreateDirectoryFailed), folder + ": " + GetLastErrorText()));
  // Every picture is in the new folder, and the new file names the copies, before anything of the
  // old template goes.
  std::string why;
  if (!CopyMenuPictures(document, folder, {}, &why)) {
    RemoveNewFolder(folder);
    return failed(why);
  }
  const std::string file = JoinPath(folder, name + ".pgt");
  if (!SaveFile(document, file, false)) {
    RemoveNewFolder(folder);
    return failed(FormatText(Say(kWriteFileFailed), file));
  }

  RenameTemplateResult result = RenameTemplateResult::Ok;
  if (!DeleteTemplateFolder(entry.path, &why)) {
    if (IsFileAt(entry.path)) {
      // The old template is still whole: take the new copy back.
      RemoveNewFolder(folder);
      return failed(why);
    }
    // The old file is gone, so the new copy is now the template: keep it.
    if (error) *error = why;
    result = RenameTemplateResult::OldFolderLeft;
  }
  entry.path = file;
  entry.title = name;
  entry.description = description;
  entry.category = category;
  return result;
}

bool OpenTemplateFile(MenuPagelet& document, const std::string& path) {
  KeepMenuFolder keepMenuFolder;
  return OpenFile(document, path);
}

std::string SaveMenuAsTemplate(MenuPagelet& menu, const std::string& userTemplatesRoot, std::string_view newName,
                               std::string_view newDescription, int category, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = FormatText(Say(ids::kTemplateNotSaved), why);
    return std::string();
  };
  const std::string name = CleanTemplateName(newName);
  if (name.empty() || category < 0 || category >= kTemplateCategoryCount || userTemplatesRoot.empty())
    return fail(FormatText(Say(kWriteFileFailed), std::string(newName)));
  const std::string categoryFolder = JoinPath(userTemplatesRoot, kCategoryFolders[category]);
  errno = 0;
  if (!IsDirectoryAt(categoryFolder) && !CreateFolderTree(categoryFolder))
    return fail(FormatText(Say(ids::kCreateDirectoryFailed), categoryFolder + ": " + GetLastErrorText()));
  const std::string folder = UniqueFolder(categoryFolder, name);
  if (!CreateFolderTree(folder)) return fail(FormatText(Say(ids::kCreateDirectoryFailed), folder + ": " + GetLastErrorText()));
  const std::string file = JoinPath(folder, name + ".pgt");

  // The template is written from a copy, which leaves out where the menu was last published.
  KeepMenuFolder keepMenuFolder;
  MenuPagelet copy;
  auto settings = std::make_unique<GlobalSettings>(*menu.GetGlobalSettings());
  settings->publish_file.SetPath("");
  settings->fast_js_path.SetPath("");
  settings->fast_js_script_path.SetPath("");
  settings->fast_js_img_path.SetPath("");
  settings->fast_js_enable.Set(false);
  settings->fast_js_type.Set(0);
  copy.ReplaceModel(CloneMenuTree(*menu.GetRootNode()), std::move(settings));
  copy.descriptionMap = menu.descriptionMap;
  copy.documentFolder = menu.documentFolder;
  copy.SetTitle(name.c_str());
  copy.SetDescription(CutToChars(newDescription, kTemplateDescriptionMaxChars).c_str());
  std::string why;
  if (!CopyMenuPictures(copy, folder, {}, &why)) {
    RemoveNewFolder(folder);
    return fail(why);
  }
  if (!SaveFile(copy, file, false)) {
    RemoveNewFolder(folder);
    return fail(FormatText(Say(kWriteFileFailed), file));
  }
  return file;
}

}  // namespace ob
