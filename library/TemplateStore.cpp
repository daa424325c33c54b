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
#include "model/PopupSettings.h"
#include "pgt/MenuFile.h"
#include "platform/AppContext.h"
#include "platform/Encoding.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "script/ResourceFiles.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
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

bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerChar(x) < LowerChar(y); });
}

bool HasPgtExtension(const fs::path& path) { return EqualNoCaseAscii(path.extension().string(), ".pgt"); }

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
    if (EqualNoCaseAscii(category.filename().string(), name)) return EqualNoCaseAscii(category.parent_path().filename().string(), "templates");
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

// Why `entry` could not be removed from `folder` now, as the system would word it; empty when it
// could. Looks at what decides it: write access to the folder, the folder's sticky bit, a mount on
// the entry and the entry's immutable or append-only flag.
std::string RemovalRefusal(const fs::path& entry, const fs::path& folder) {
  struct stat self {}, holder {};
  if (::lstat(entry.c_str(), &self) != 0 || ::stat(folder.c_str(), &holder) != 0) return GetErrorText(errno);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return GetErrorText(errno);
  const uid_t me = ::geteuid();
  if ((holder.st_mode & S_ISVTX) && me != 0 && self.st_uid != me && holder.st_uid != me) return GetErrorText(EPERM);
  if (self.st_dev != holder.st_dev) return GetErrorText(EBUSY);
  if (S_ISREG(self.st_mode) || S_ISDIR(self.st_mode)) {
    const int fd = ::open(entry.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    int flags = 0;
    const bool known = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    if (known && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL))) return GetErrorText(EPERM);
  }
  return {};
}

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

std::string TemplateLockedReason(const std::string& pgtPath) {
  const fs::path pgt(pgtPath);
  if (std::string why = TemplateFileRefusal(pgt); !why.empty()) return why;
  // Deleting and making files takes write access to the template folder, moving it to the category's.
  for (const fs::path& folder : {pgt.parent_path(), pgt.parent_path().parent_path()})
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
      return FormatText(Say(ids::kTemplateLocked), folder.string(), GetErrorText(errno));
  return {};
}

bool CanChangeTemplate(const std::string& pgtPath) { return TemplateLockedReason(pgtPath).empty(); }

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

  // Everything that is to go is checked before anything goes: a delete that would stop half-way
  // leaves the template whole instead.
  std::vector<fs::path> going{pgt};
  if (!otherTemplates)
    for (const fs::path& entry : entries)
      if (entry != pgt) going.push_back(entry);
  for (const fs::path& entry : going)
    if (std::string why = RemovalRefusal(entry, folder); !why.empty())
      return refuse(FormatText(Say(ids::kTemplateFileNotDeletable), entry.string(), why));
  if (!otherTemplates)
    if (std::string why = RemovalRefusal(folder, folder.parent_path()); !why.empty())
      return refuse(FormatText(Say(ids::kTemplateFileNotDeletable), folder.string(), why));

  auto removeFile = [&](const fs::path& file) {
    MakeWritable(file);
    std::error_code ec;
    if (fs::remove(file, ec) && !ec) return true;
    return refuse(FormatText(Say(ids::kDeleteFileFailed), file.string(), Reason(ec)));
  };
  // The template's own file goes first: should a delete still fail, the template is whole or gone.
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

// Saves a template document whose pictures have been copied into its folder. Each picture the
// folder holds is named by its file name alone, which a menu file finds beside itself: the template
// then shows its own pictures wherever it is installed, never those of the place it was made in. A
// decoration's library picture that is the picture itself, untinted, is left out: the reader takes
// the picture as its library picture again.
bool SaveTemplateFile(MenuPagelet& document, const std::string& folder, const std::string& file) {
  const auto inFolder = [&folder](const std::string& path) {
    return IsLocalFilePath(path) && IsSameFile(GetPathFolderNoSlash(path), folder);
  };
  std::vector<MenuNode*> stack{document.GetRootNode()};
  while (!stack.empty()) {
    MenuNode* node = stack.back();
    stack.pop_back();
    if (!node || !node->popup) continue;
    PopupSettings& popup = *node->popup;
    for (std::size_t k = 0; k < popup.decorationImage.size(); ++k) {
      PathValue& picture = popup.decorationImage[k];
      if (picture.library.Value() == picture.GetPath() && inFolder(picture.GetPath()) &&
          popup.decorationBlend[k].Get() == 0 && popup.decorationLight[k].Get() == 0)
        picture.library.SetValue("");
    }
    for (MenuNode* child : popup.nodes) stack.push_back(child);
  }
  VisitMenuPictures(document, [&](PathValue& path, bool) {
    if (inFolder(path.GetPath())) path.SetPath(GetPathFileName(path.GetPath()));
    return true;
  });
  return SaveFile(document, file, false);
}

}  // namespace

bool CopyMenuPictures(MenuPagelet& menu, const std::string& folder,
                      const std::function<bool(const std::string& path)>& which, std::string* error,
                      std::map<std::string, std::string>* moved) {
  std::map<std::string, std::string> copies;  // a picture named in several places is copied once
  // The records are written in place on purpose: the pictures move for every undo step that shares
  // a record with the menu, not only for the menu as it is now.
  const bool done = VisitMenuPictures(menu, [&](PathValue& path, bool) {
    const std::string source = path.GetPath();
    if (!IsLocalFilePath(source) || IsDesignerPicture(source) || (which && !which(source))) return true;
    auto known = copies.find(source);
    if (known == copies.end()) {
      std::string target;
      if (!CopyPictureInto(source, folder, target, error)) return false;
      known = copies.emplace(source, target).first;
    }
    if (known->second != source) {
      // A decoration shown untinted is its own library picture: the two stay one file.
      if (path.library.Value() == source) path.library.SetValue(known->second);
      path.SetPath(known->second);
    }
    return true;
  });
  if (moved)
    for (const auto& [source, target] : copies)
      if (source != target) (*moved)[source] = target;
  return done;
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

bool RepointMenuPictures(MenuPagelet& menu, const std::map<std::string, std::string>& moved) {
  bool changed = false;
  VisitMenuPictures(menu, [&](PathValue& path, bool) {
    const auto to = moved.find(path.GetPath());
    if (to == moved.end()) return true;
    if (path.library.Value() == path.GetPath()) path.library.SetValue(to->second);
    path.SetPath(to->second);
    changed = true;
    return true;
  });
  return changed;
}

RenameTemplateResult RenameTemplate(TemplateEntry& entry, std::string_view newName, std::string_view newDescription,
                                    int category, std::string* error, std::map<std::string, std::string>* moved) {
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
  std::map<std::string, std::string> copies;
  if (!CopyMenuPictures(document, folder, {}, &why, &copies)) {
    RemoveNewFolder(folder);
    return failed(why);
  }
  const std::string file = JoinPath(folder, name + ".pgt");
  if (!SaveTemplateFile(document, folder, file)) {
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
  if (moved) *moved = std::move(copies);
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
  if (!SaveTemplateFile(copy, folder, file)) {
    RemoveNewFolder(folder);
    return fail(FormatText(Say(kWriteFileFailed), file));
  }
  return file;
}

}  // namespace ob
