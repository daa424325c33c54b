#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

class MenuPagelet;

// Menu templates: ordinary menu files kept as <root>/templates/<category>/<template>/<name>.pgt
// beside the images they use, under up to three roots (install, user data, shared data).

inline constexpr int kTemplateCategoryCount = 7;
inline constexpr int kMyTemplatesCategory = 6;
inline constexpr std::size_t kTemplateNameMaxChars = 80;
inline constexpr std::size_t kTemplateDescriptionMaxChars = 255;

// One template of a template tree.
struct TemplateEntry {
  std::string path;  // the .pgt file
  std::string title;
  std::string description;
  int category = 0;  // 0 as read from disk; the chosen category after a rename
  // A template file in a real template folder that the user may write: the windows offer to rename
  // and delete only these.
  bool changeable = false;
};

struct TemplateCategory {
  std::string name;  // display name
  std::vector<TemplateEntry> entries;  // in tree order: by title, without regard to case
};

// Folder name of a category ("Simple" ... "My templates"); empty outside 0..6.
const char* TemplateCategoryFolder(int index);
// Display names of the seven categories.
std::vector<std::string> TemplateCategoryNames();

// The template roots ("<base>/templates"), in order: install, user data unless it is the install
// folder, shared data when known.
std::vector<std::string> TemplateRoots(const std::string& installFolder, const std::string& userFolder,
                                       const std::string& sharedFolder);
// The same for the running program's folders.
std::vector<std::string> TemplateRoots();

// Fills the seven categories from the roots (every .pgt directly inside a template folder whose
// description reads). An entry that cannot be read (a link loop, a dangling link, a file where a
// folder belongs) is left out and the rest is listed. False, with `tree` emptied, when no root
// exists.
bool LoadTemplateTree(std::vector<TemplateCategory>& tree, const std::vector<std::string>& roots);
bool LoadTemplateTree(std::vector<TemplateCategory>& tree);

// A .pgt directly inside a real (not linked) template folder of a category folder, where the user
// may delete and create files: a template the windows may rename and delete.
bool CanChangeTemplate(const std::string& pgtPath);
// Why the windows may not rename or delete the template, in words for the user; empty when they may.
std::string TemplateLockedReason(const std::string& pgtPath);

// A template name after trimming blanks at both ends; empty when the result is not a usable name
// (empty, longer than 80 characters, with one of \ / : * ? " < > |, or only dots).
std::string CleanTemplateName(std::string_view name);

// Deletes a template: its folder with every file in it when it is the folder's only template, else
// only its own .pgt (the others and the images they may share stay). Refuses, touching nothing, a
// path that is not a .pgt inside a real template folder of a category folder, a folder that holds
// folders, and a template one of whose files (or whose folder) cannot be deleted now. True when the
// template is gone; otherwise `error` says what was refused or which file could not be deleted.
bool DeleteTemplateFolder(const std::string& pgtPath, std::string* error = nullptr);

enum class RenameTemplateResult {
  Ok,
  ReadFailed,     // the template cannot be read (message 51019)
  OpenFailed,     // the menu cannot be opened: stop without a message
  Failed,         // folder, picture copy, write or delete failed (message 234); the old template is whole
  OldFolderLeft,  // moved, but parts of the old folder could not be deleted (message 234)
  InvalidName,
};

// Moves the template to `<its templates folder>/<category folder>/<unique name>/<name>.pgt` with the
// new title and description and copies of all its pictures (the new file names the copies), then
// deletes the old one. On Ok and OldFolderLeft the entry describes the new template and `moved`
// maps each picture the template named to its copy. A failure never loses the template; `error`
// then says which file or folder stopped it and why.
RenameTemplateResult RenameTemplate(TemplateEntry& entry, std::string_view newName, std::string_view newDescription,
                                    int category, std::string* error = nullptr,
                                    std::map<std::string, std::string>* moved = nullptr);

// Copies into `folder` every picture of the menu that `which` picks (all without it; the designer's
// own pictures of its Resource folder never) and points the menu at the copies; a picture already
// in the folder stays, and a name taken there by a different file gets a counter. Paths are changed
// in the records themselves, so undo steps that share a record follow the move. `moved` gets each
// picture that was pointed elsewhere with its copy. False at the first picture that cannot be
// copied (missing, unreadable, not a file), with `error` naming it and the reason.
bool CopyMenuPictures(MenuPagelet& menu, const std::string& folder,
                      const std::function<bool(const std::string& path)>& which, std::string* error,
                      std::map<std::string, std::string>* moved = nullptr);
// True when one of the menu's pictures lies in the folder.
bool MenuUsesFolder(MenuPagelet& menu, const std::string& folder);
// Points every picture of the menu that `moved` names at the file it maps it to (a decoration shown
// untinted keeps its library picture the same file). True when a picture changed.
bool RepointMenuPictures(MenuPagelet& menu, const std::map<std::string, std::string>& moved);

// The menu folder belongs to the menu being edited: a document made or opened for a moment (a
// template, a preview) gives it back when the keeper goes.
class KeepMenuFolder {
 public:
  KeepMenuFolder();
  ~KeepMenuFolder();
  KeepMenuFolder(const KeepMenuFolder&) = delete;
  KeepMenuFolder& operator=(const KeepMenuFolder&) = delete;

 private:
  std::string saved_;
};

// Opens a template into a document of its own. The process's menu folder stays the one of the menu
// being edited.
bool OpenTemplateFile(MenuPagelet& document, const std::string& path);

// Saves the menu as a new template of the user's: <user templates>/<category folder>/<unique name>/
// <name>.pgt with the name as title, the description, and a copy of every picture it uses (the file
// names the copies by file name, so that they are found beside it wherever the template lies). The saved copy leaves out where the menu was last published; the menu itself
// is not changed. The new file, or empty (with `error` saying what failed, nothing left behind)
// when a folder, a picture or the file cannot be written.
std::string SaveMenuAsTemplate(MenuPagelet& menu, const std::string& userTemplatesRoot, std::string_view name,
                               std::string_view description, int category, std::string* error = nullptr);

}  // namespace ob
