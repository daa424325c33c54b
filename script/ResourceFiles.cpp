// The files a published menu needs: the list, and copying them beside a menu file or into a site.
#include "script/ResourceFiles.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PathValue.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "model/ValueText.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"
#include "platform/Prompt.h"
#include "script/CopySupportFiles.h"
#include "script/ScriptGenerator.h"
#include "resources/OrbaluneStringIds.h"

#include "platform/Image.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace ob {

namespace {

namespace fs = std::filesystem;


std::string ScriptFolder() { return ResourcePath("js"); }

// Callers append file names straight to the result and compare folders as strings, so every folder
// gets one form: "/img" becomes "/img/", "/img/" stays as it is. An empty folder becomes "/".
std::string WithSeparator(std::string folder) {
  if (folder.empty() || !IsPathSeparator(folder.back())) folder += '/';
  return folder;
}

// The error_code overload makes a folder that cannot be examined count as absent instead of
// throwing.
bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

// Both name the same folder (also through another spelling or a link).
bool SameFolder(const std::string& a, const std::string& b) {
  // Equal strings match without touching the disk, so this also holds for a folder that does not
  // exist yet. Otherwise both must exist, since a failed lookup counts as different.
  if (a == b) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// A file someone made read-only (for us, or with its owner's write bit off).
bool IsReadOnlyFile(const std::string& path) {
  // A missing target or one that is not a regular file is not read-only, so the caller goes on to
  // copy.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The owner's write bit is tested as well because access() grants the superuser writing even to
  // a file with mode 0444.
  return ::access(path.c_str(), W_OK) != 0 || !(st.st_mode & S_IWUSR);
}

// Copies a file of the installation over its namesake, never onto the source itself; message 50003
// on failure. A read-only namesake that differs is left for the copy run's overwrite question.
bool CopyOverwriting(const std::string& source, const std::string& target, CopySupportFiles& dialog) {
  if (IsSameFile(source, target)) return true;
  if (IsReadOnlyFile(target)) {
    // A conflict is only noted here and the function still reports success, so the remaining files
    // are copied before the user is asked. The caller that owns the dialog runs it at the end.
    if (FilesDiffer(source, target)) dialog.AddConflict(source);
    return true;
  }
  if (CopyFileRetry(false, target, source, false)) return true;
  MessageBoxResource(MB_OK | MB_ICONERROR, ids::kCopyFailed, source, target, GetLastErrorText());
  return false;
}

// Only pictures the imaging kit knows by their first bytes are copied as images, so that a menu
// cannot have any other local file copied beside it or into a site. Cursor slots take cursors too.
bool IsPictureFile(const std::string& path, bool cursor) {
  std::ifstream in(path, std::ios::binary);
  std::uint8_t head[16] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // A short or unreadable file gives a small count, down to 0, and the tests below check it before
  // they trust any header byte.
  const std::size_t n = static_cast<std::size_t>(in.gcount());
  if (DetectImageFormat(head, n) != kImageUnknown) return true;
  if (!cursor) return false;
  // A cursor file starts with 0, 0, then the type 2 and a picture count, both little-endian. 00 00
  // 02 00 01 00 passes; type 1, an icon, or a count of 0 does not.
  const bool cur = n >= 6 && head[0] == 0 && head[1] == 0 && head[2] == 2 && head[3] == 0 && (head[4] | head[5]) != 0;
  // Bytes 4 to 7 hold the RIFF chunk size, which varies, so only the two tags around it are
  // compared.
  const bool ani = n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "ACON", 4) == 0;
  return cur || ani;
}

// The pictures of the tree in depth-first order, popup by popup. `copyOrder` puts an edge's
// decoration picture before the corner of the same rank, as the copying does; the list puts it
// after. The visitor returns false to stop the walk.
using PathVisitor = std::function<bool(PathValue&)>;

// Hands over 14 pictures: the background, three for each of the four edges, and the separator
// picture. Unset paths are passed too, so the visitor has to cope with empty ones.
bool VisitPopupPictures(PopupSettings& popup, bool copyOrder, const PathVisitor& visit) {
  if (!visit(popup.bg_image)) return false;
  for (int e = 0; e < 4; ++e) {
    PathValue& corner = popup.decorationImage[CornerPosition(e)];
    PathValue& edge = popup.decorationImage[EdgePosition(e)];
    if (!visit(popup.edges[e].img_path)) return false;
    if (!visit(copyOrder ? edge : corner)) return false;
    if (!visit(copyOrder ? corner : edge)) return false;
  }
  return visit(popup.sepa_img);
}

// Walks only pictures the menu really shows, unlike VisitMenuPictures. The pictures of the start
// node's own item are not visited, just its popup and what lies below. A start without a popup is
// an empty walk and counts as success.
bool VisitTreePictures(MenuNode* start, bool copyOrder, const PathVisitor& visit) {
  if (!start || !start->popup) return true;
  // An open popup and the index of its next node, so that the walk can resume a parent after a
  // nested popup without recursion.
  struct Frame {
    PopupSettings* popup;
    std::size_t next;
  };
  std::vector<Frame> stack;
  if (!VisitPopupPictures(*start->popup, copyOrder, visit)) return false;
  stack.push_back({start->popup.get(), 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next >= frame.popup->nodes.size()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before the node is handled; when a nested popup's frame is popped later,
    // the parent continues with the following sibling.
    MenuNode* node = frame.popup->nodes[frame.next++];
    if (node->separator) {
      if (!visit(node->separator->line_img.out)) return false;
      continue;
    }
    ItemSettings* item = node->item.get();
    if (!item) continue;
    auto& bg = item->background;
    for (PathValue* p : {&bg.out_image, &bg.over_image, &bg.out_image_left, &bg.over_image_left,
                         &bg.out_image_right, &bg.over_image_right, &item->icon.out, &item->icon.over})
      if (!visit(*p)) return false;
    // The item's own picture pair counts only for type 2; for other types its paths may be set but
    // are passed over.
    if (item->general.type.Get() == 2) {
      if (!visit(item->image.out) || !visit(item->image.over)) return false;
    }
    if (node->popup) {
      if (!visit(item->arrow.out) || !visit(item->arrow.over)) return false;
      if (!VisitPopupPictures(*node->popup, copyOrder, visit)) return false;
      // Pushing may move the vector's storage and leave `frame` dangling, so nothing may use
      // `frame` after this. The new top frame makes the nested popup finish before the next
      // sibling.
      stack.push_back({node->popup.get(), 0});
    }
  }
  return true;
}

// Both orders hold the same six pictures; list order puts the first arrow pair before the second
// background. The pointers lead into `s`, which must outlive the result.
std::vector<PathValue*> ScrollPictures(ScrollSettings& s, bool listOrder) {
  if (listOrder)
    return {&s.bg_out_image, &s.arrow_lu.out, &s.arrow_lu.over, &s.bg_over_image, &s.arrow_rd.out, &s.arrow_rd.over};
  return {&s.bg_out_image, &s.bg_over_image, &s.arrow_lu.out, &s.arrow_lu.over, &s.arrow_rd.out, &s.arrow_rd.over};
}

// The list being built, with a case-blind index of what it holds.
class ResourceCollector {
 public:
  // The index starts empty and knows nothing of entries already in the list, so CollectResources
  // clears the list first. The list must outlive the collector.
  explicit ResourceCollector(std::vector<ResourceFile>& list) : list_(list) {}
  void Add(const std::string& name, const std::string& folder) {
    // The line feed keeps name and folder apart in the key, so "a" with "bc" differs from "ab"
    // with "c". Logo.gif in /img/ and logo.GIF in /IMG/ are one entry, in the spelling met first;
    // the same name in another folder is a second entry.
    if (seen_.insert(ToLowerAscii(name) + '\n' + ToLowerAscii(folder)).second) list_.push_back({name, folder, {}});
  }
  void Add(const PathValue& path) {
    const std::string& text = path.GetPath();
    if (!IsLocalFilePath(text)) return;
    Add(std::string(PathFileNamePart(text)), WithSeparator(GetPathFolder(text)));
  }

 private:
  std::vector<ResourceFile>& list_;
  std::unordered_set<std::string> seen_;
};

}  // namespace

// Requires a file name at the end: "/img/" fails for its last separator, and "/a" fails because it
// has only two characters.
bool IsLocalFilePath(const std::string& path) {
  return path.size() > 2 && IsValidFolderPath(path) && !IsPathSeparator(path.back()) &&
         !PathFileNamePart(path).empty();
}

// The visitor gets the document's own path values and may change them in place. Its second
// argument is true just for the two cursor slots. The first false ends the walk and becomes the
// result.
bool VisitMenuPictures(MenuPagelet& document, const std::function<bool(PathValue& path, bool cursor)>& visit) {
  const auto plain = [&](PathValue& p) { return visit(p, false); };
  if (GlobalSettings* g = document.GetGlobalSettings()) {
    for (PathValue* cursor : {&g->cursor_link, &g->cursor_nolink})
      if (!visit(*cursor, true)) return false;
    for (ScrollSettings* s : {&g->scroll_h, &g->scroll_v})
      for (PathValue* p : ScrollPictures(*s, false))
        if (!plain(*p)) return false;
  }
  // Every node, with the pictures of settings it does not use now (an arrow without a popup, the
  // picture of an item that shows text).
  std::vector<MenuNode*> stack{document.GetRootNode()};
  // Null nodes are skipped after popping, which also covers a document without a root.
  while (!stack.empty()) {
    MenuNode* node = stack.back();
    stack.pop_back();
    if (!node) continue;
    if (node->separator && (!plain(node->separator->line_img.out) || !plain(node->separator->line_img.over))) return false;
    if (ItemSettings* item = node->item.get()) {
      auto& bg = item->background;
      for (PathValue* p : {&bg.out_image, &bg.over_image, &bg.out_image_left, &bg.over_image_left, &bg.out_image_right,
                           &bg.over_image_right, &item->icon.out, &item->icon.over, &item->image.out, &item->image.over,
                           &item->arrow.out, &item->arrow.over})
        if (!plain(*p)) return false;
    }
    if (node->popup) {
      if (!VisitPopupPictures(*node->popup, true, plain)) return false;
      // Children go on the stack last to first so that they come off in menu order: A, B, C are
      // pushed as C, B, A. Testing before the decrement keeps the unsigned index from wrapping,
      // also for an empty popup.
      for (std::size_t i = node->popup->nodes.size(); i-- > 0;) stack.push_back(node->popup->nodes[i]);
    }
  }
  return true;
}

std::vector<std::string> RuntimeScriptFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  // A folder that cannot be opened, or an error on the way, ends the loop without an exception;
  // the names found so far are returned.
  for (fs::directory_iterator it(ScriptFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    std::string name = it->path().filename().string();
    // The length test demands something before the extension: "menu.JS" is taken, a file named
    // just ".js" is not.
    if (name.size() > 3 && EqualsNoCase(std::string_view(name).substr(name.size() - 3), ".js")) files.push_back(name);
  }
  // Directory iteration has no defined order; sorting makes the resource list and the copy order
  // repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// Applies the collector's rule for duplicates to a list that already has entries, by searching it
// from the start on each call.
void AddResource(const PathValue& path, std::vector<ResourceFile>& list) {
  const std::string& text = path.GetPath();
  if (!IsLocalFilePath(text)) return;
  std::string name(PathFileNamePart(text));
  std::string folder = WithSeparator(GetPathFolder(text));
  for (const ResourceFile& entry : list)
    if (EqualsNoCase(entry.name, name) && EqualsNoCase(entry.localPath, folder)) return;
  list.push_back({name, folder, {}});
}

int CollectResources(MenuPagelet& document) {
  // The finished list is reused while the flag is set, so a change of pictures shows up only after
  // the flag has been cleared.
  if (document.resourcesCollected) return static_cast<int>(document.resourceList.size());
  std::vector<ResourceFile>& list = document.resourceList;
  list.clear();
  ResourceCollector collector(list);
  const std::string scripts = WithSeparator(ScriptFolder());
  for (const std::string& name : RuntimeScriptFiles()) collector.Add(name, scripts);
  collector.Add("blank.gif", WithSeparator(ResourceFolder()));
  MenuNode* root = document.GetRootNode();
  if (GlobalSettings* g = document.GetGlobalSettings()) {
    collector.Add(g->cursor_link);
    collector.Add(g->cursor_nolink);
    // Index 0 stands for horizontal and 1 for vertical scrolling; pictures of a direction the menu
    // does not use stay out of the list.
    const std::array<bool, 2> used = GetUsedScrollDirections(document);
    for (int d = 0; d < 2; ++d) {
      if (!used[d]) continue;
      for (PathValue* p : ScrollPictures(d == 0 ? g->scroll_h : g->scroll_v, true)) collector.Add(*p);
    }
  }
  VisitTreePictures(root, false, [&](PathValue& p) {
    collector.Add(p);
    return true;
  });
  document.resourcesCollected = true;
  return static_cast<int>(list.size());
}

// Returns 0 when a different file of that name is in the way, 2 when the copy failed, and 1 when
// nothing is left to do. That last case includes missing files, files that are no pictures and
// files already in the destination, all without a message.
int CopyResourceFile(const std::string& path, const std::string& destination, CopiedList& copied, bool cursor) {
  if (path.empty()) return 1;
  if (!IsFile(path) || !IsPictureFile(path, cursor)) return 1;
  const std::string dest = WithSeparator(destination);
  const std::string folder = WithSeparator(GetPathFolder(path));
  if (folder == dest || SameFolder(folder, dest)) return 1;
  // Keyed by the full source path, so a picture shared by many items is compared and copied once.
  if (copied.count(path)) return 1;
  const std::string target = dest + std::string(PathFileNamePart(path));
  std::error_code ec;
  // Two sources can share a name: after /a/x.gif is copied, /b/x.gif finds x.gif in place. With
  // equal content it counts as copied; otherwise it is a conflict and the first file stays.
  if (fs::exists(target, ec)) {
    if (!IsSameFile(path, target) && FilesDiffer(path, target)) return 0;
    copied.insert(path);
    return 1;
  }
  if (!CopyFileRetry(true, target, path, false)) return 2;
  copied.insert(path);
  return 1;
}

// Turns the result codes into go on or stop: a conflict is noted for the question at the end and
// the run continues, while a failed copy shows its message and ends it.
bool CopyOneResource(CopySupportFiles& dialog, CopiedList& copied, PathValue& path, const std::string& destination,
                     bool cursor) {
  if (!IsLocalFilePath(path.GetPath())) return true;
  switch (CopyResourceFile(path.GetPath(), destination, copied, cursor)) {
    case 0:
      dialog.AddConflict(&path);
      return true;
    case 2:
      MessageBoxResource(MB_OK | MB_ICONERROR, ids::kCopyFailed, path.GetPath(), destination, GetLastErrorText());
      return false;
    default:
      return true;
  }
}

// Leaves the collected conflicts to the caller, which lets SaveResources ask about scripts and
// images in one go.
bool CopyScriptsTo(const std::string& destination, CopySupportFiles& dialog) {
  const std::string dest = WithSeparator(destination);
  const std::string from = WithSeparator(ScriptFolder());
  for (const std::string& name : RuntimeScriptFiles())
    if (!CopyOverwriting(from + name, dest + name, dialog)) return false;
  return true;
}

bool CopyScriptsTo(const std::string& destination) {
  CopySupportFiles dialog(destination);
  if (!CopyScriptsTo(destination, dialog)) return false;
  if (dialog.count() > 0) dialog.DoModal();
  return true;
}

bool CopyRuntimeScripts(const std::string& destination) {
  if (!IsDirectory(destination)) {
    std::error_code ec;
    fs::create_directories(destination, ec);
    // The folder itself is checked again rather than the error code, so what counts is whether it
    // exists now.
    if (!IsDirectory(destination)) return false;
  }
  return CopyScriptsTo(destination);
}

bool CopyGlobalImagesTo(CopiedList& copied, MenuPagelet& document, const std::string& destination,
                        CopySupportFiles& dialog) {
  const std::string dest = WithSeparator(destination);
  // This picture comes from the installation, so it skips the picture test and the copied list and
  // replaces an older namesake directly.
  if (!CopyOverwriting(ResourcePath("blank.gif"), dest + "blank.gif", dialog)) return false;
  GlobalSettings* g = document.GetGlobalSettings();
  if (!g) return true;
  for (PathValue* cursor : {&g->cursor_link, &g->cursor_nolink})
    if (!cursor->GetPath().empty() && !CopyOneResource(dialog, copied, *cursor, dest, true)) return false;
  const std::array<bool, 2> used = GetUsedScrollDirections(document);
  for (int d = 0; d < 2; ++d) {
    if (!used[d]) continue;
    for (PathValue* p : ScrollPictures(d == 0 ? g->scroll_h : g->scroll_v, false))
      if (!CopyOneResource(dialog, copied, *p, dest)) return false;
  }
  return true;
}

bool CopyTreeImages(MenuPagelet& document, MenuNode* node, const std::string& destination,
                    CopySupportFiles& dialog, CopiedList& copied) {
  (void)document;
  const std::string dest = WithSeparator(destination);
  return VisitTreePictures(node, true, [&](PathValue& p) { return CopyOneResource(dialog, copied, p, dest); });
}

bool CopyImages(MenuPagelet& document, const std::string& destination) {
  if (!IsDirectory(destination)) {
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (!IsDirectory(destination)) return false;
  }
  CopySupportFiles dialog(destination);
  CopiedList copied;
  MenuNode* root = document.GetRootNode();
  // A failure in the global pictures skips the tree, and any failure skips the conflict question.
  // Files copied before it stay in place.
  bool ok = CopyGlobalImagesTo(copied, document, destination, dialog) &&
            CopyTreeImages(document, root, destination, dialog, copied);
  if (ok && dialog.count() > 0) dialog.DoModal();
  return ok;
}

namespace {

// A folder below the site root; empty when the result is not a usable folder (a path from the menu
// file never climbs out of the site with ".." parts).
std::string SiteSubfolder(const std::string& root, const std::string& relative) {
  // Trailing separators go, but a root of "/" keeps its only character.
  std::string base = root;
  while (base.size() > 1 && IsPathSeparator(base.back())) base.pop_back();
  std::string rel = relative;
  while (!rel.empty() && IsPathSeparator(rel.front())) rel.erase(rel.begin());
  while (!rel.empty() && IsPathSeparator(rel.back())) rel.pop_back();
  // Checked after the outer separators are stripped, so "/menu/js/" counts as relative to the
  // site: with root "/var/www/" it gives "/var/www/menu/js/". An empty path means the site root
  // itself.
  if (!rel.empty() && !IsSafeRelativePath(rel)) return {};
  std::string folder = rel.empty() ? WithSeparator(base) : WithSeparator(JoinPath(base, ToForwardSlashes(rel)));
  return IsValidFolderPath(folder) ? folder : std::string();
}

// An unusable subfolder is reported but does not stop the saving, which goes on with the fallback
// folder.
std::string SiteFolderOr(const std::string& root, const std::string& relative, const std::string& fallback) {
  std::string folder = SiteSubfolder(root, relative);
  if (!folder.empty()) return folder;
  std::string shown = root;
  while (!shown.empty() && IsPathSeparator(shown.back())) shown.pop_back();
  MessageBoxResource(MB_OK | MB_ICONERROR, ids::kInvalidDirectoryName, shown + "/" + relative);
  return fallback;
}

}  // namespace

bool SaveResources(MenuPagelet& document, const std::string& folder) {
  std::string scriptFolder = WithSeparator(folder);
  std::string imageFolder = scriptFolder;
  MenuNode* root = document.GetRootNode();
  GlobalSettings* g = document.GetGlobalSettings();
  // The site folders apply only when the site root is set and exists; otherwise scripts and images
  // both go to the folder passed in.
  if (g && !g->site_root.Value().empty() && IsDirectory(g->site_root.Value())) {
    scriptFolder = SiteFolderOr(g->site_root.Value(), g->script_path.Value(), scriptFolder);
    imageFolder = SiteFolderOr(g->site_root.Value(), g->image_path.Value(), imageFolder);
  }
  CopySupportFiles dialog(scriptFolder);
  CopiedList copied;
  bool ok = CopyScriptsTo(scriptFolder, dialog);
  if (ok) {
    // One dialog serves both folders, so its destination has to switch before the first image can
    // add a conflict.
    dialog.SetDestination(imageFolder);
    ok = CopyGlobalImagesTo(copied, document, imageFolder, dialog) &&
         CopyTreeImages(document, root, imageFolder, dialog, copied);
  }
  if (ok && dialog.count() > 0) dialog.DoModal();
  return ok;
}

}  // namespace ob
