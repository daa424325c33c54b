#include "library/TemplateStore.h"

#include "controls/ColorFunctions.h"
#include "controls/FileFunctions.h"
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
#include "script/ResourceFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ob {
namespace {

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

// A .pgt directly inside <templates>/<category>/<template>/: the only files this store deletes.
bool IsTemplateFile(const fs::path& pgt) {
  if (!HasPgtExtension(pgt) || !IsPlainFile(pgt)) return false;
  const fs::path folder = pgt.parent_path();
  const fs::path category = folder.parent_path();
  if (folder.empty() || IsDotsOnlyName(folder.filename().string())) return false;
  if (!IsRealDirectory(folder)) return false;
  bool known = false;
  for (const char* name : kCategoryFolders) known = known || EqualNoCase(category.filename().string(), name);
  return known && EqualNoCase(category.parent_path().filename().string(), "templates");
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

bool LoadTemplateTree(std::vector<TemplateCategory>& tree, const std::vector<std::string>& roots,
                      const std::string& userRoot) {
  tree.clear();
  std::vector<std::string> present;
  for (const std::string& root : roots)
    if (fs::is_directory(root)) present.push_back(root);
  if (present.empty()) return false;

  KeepMenuFolder keepMenuFolder;
  MenuPagelet scratch;  // one document for every description: making one is not free
  const std::vector<std::string> names = TemplateCategoryNames();
  for (int c = 0; c < kTemplateCategoryCount; ++c) {
    TemplateCategory category;
    category.name = names[std::size_t(c)];
    for (const std::string& root : present) {
      const bool userOwned = !userRoot.empty() && (root == userRoot || IsSameFile(root, userRoot));
      const fs::path categoryFolder = fs::path(root) / kCategoryFolders[c];
      if (!fs::is_directory(categoryFolder)) continue;
      for (const fs::path& folder : SortedEntries(categoryFolder)) {
        if (!fs::is_directory(folder) || IsDotsOnlyName(folder.filename().string())) continue;
        for (const fs::path& file : SortedEntries(folder)) {
          if (!HasPgtExtension(file) || !fs::is_regular_file(file)) continue;
          scratch.descriptionMap.clear();
          if (!ReadDescription(scratch, file.string())) continue;
          category.entries.push_back({file.string(), scratch.GetTitle(), scratch.GetDescription(), 0, userOwned});
        }
      }
    }
    std::stable_sort(category.entries.begin(), category.entries.end(),
                     [](const TemplateEntry& a, const TemplateEntry& b) { return LessNoCase(a.title, b.title); });
    tree.push_back(std::move(category));
  }
  return true;
}

bool LoadTemplateTree(std::vector<TemplateCategory>& tree) {
  const std::string user = UserDataFolder();
  return LoadTemplateTree(tree, TemplateRoots(), user.empty() ? std::string() : JoinPath(user, "templates"));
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

bool DeleteTemplateFolder(const std::string& pgtPath) {
  const fs::path pgt(pgtPath);
  if (!IsTemplateFile(pgt)) return false;
  const fs::path folder = pgt.parent_path();
  const std::vector<fs::path> entries = SortedEntries(folder);

  // The template's own file goes first: when it cannot be deleted the template is still whole.
  MakeWritable(pgt);
  std::error_code ec;
  if (!fs::remove(pgt, ec) || ec) return false;

  for (const fs::path& other : entries)
    if (other != pgt && HasPgtExtension(other) && IsPlainFile(other)) return true;  // the folder has other templates

  for (const fs::path& entry : entries) {
    if (entry == pgt || IsRealDirectory(entry)) continue;
    MakeWritable(entry);
    if (!fs::remove(entry, ec) || ec) return false;
  }
  MakeWritable(folder);
  return fs::remove(folder, ec) && !ec;
}

RenameTemplateResult RenameTemplate(TemplateEntry& entry, std::string_view newName, std::string_view newDescription,
                                    int category) {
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
  if (!fs::is_directory(categoryFolder) && !CreateFolderTree(categoryFolder)) return RenameTemplateResult::Failed;
  const std::string folder = UniqueFolder(categoryFolder, name);
  if (!CreateFolderTree(folder)) return RenameTemplateResult::Failed;
  const std::string file = JoinPath(folder, name + ".pgt");
  if (!SaveFile(document, file, false)) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    return RenameTemplateResult::Failed;
  }
  CopyImages(document, folder + "/");

  RenameTemplateResult result = RenameTemplateResult::Ok;
  if (!DeleteTemplateFolder(entry.path)) {
    if (FileExists(entry.path)) {
      // The old template is still whole: take the new copy back.
      DeleteTemplateFolder(file);
      return RenameTemplateResult::Failed;
    }
    // The old file is gone, so the new copy is now the template: keep it.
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
  auto fail = [error](std::string what) {
    if (error) *error = std::move(what);
    return std::string();
  };
  const std::string name = CleanTemplateName(newName);
  if (name.empty() || category < 0 || category >= kTemplateCategoryCount || userTemplatesRoot.empty())
    return fail(std::string(newName));
  const std::string categoryFolder = JoinPath(userTemplatesRoot, kCategoryFolders[category]);
  if (!fs::is_directory(categoryFolder) && !CreateFolderTree(categoryFolder)) return fail(categoryFolder);
  const std::string folder = UniqueFolder(categoryFolder, name);
  if (!CreateFolderTree(folder)) return fail(folder);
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
  if (!SaveFile(copy, file, false)) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    return fail(file);
  }
  CopyImages(copy, folder + "/");
  return file;
}

}  // namespace ob
