/*
 * Relates paths to the site root by comparing them component by component, so "/srv/website" does
 * not count as lying inside "/srv/web". Below is the shared test: SubFolderOf uses it to turn a
 * chosen folder into a stored value, and ApplySiteRootToLinks reaches it through VisitItems to
 * shorten file links. Paths with dots-only components are refused before comparing, since nothing
 * here resolves them.
 */
#include "settings/ResourceFolderRules.h"

#include "controls/FileFunctions.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/ValueText.h"
#include "platform/PathUtil.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace ob {

namespace {

bool IsFolder(const std::string& path) {
  // With an error_code, a missing or unreadable path gives false instead of an exception.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// The parts are views into path, which must outlive them. Repeated, leading and trailing
// separators give no empty parts.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The extra step at i == size closes the last part; that test comes first, so path[i] is never
  // read past the end.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsPathSeparator(path[i])) {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool SameComponent(std::string_view a, std::string_view b, bool ignoreCase) {
  return ignoreCase ? EqualsNoCase(a, b) : a == b;
}

// The components of path below root; none when path is not inside (or at) root.
std::optional<std::vector<std::string_view>> Below(std::string_view root, std::string_view path) {
  if (HasDotsSegment(root) || HasDotsSegment(path)) return std::nullopt;
  const bool drive = IsDrivePath(root);
  if (drive != IsDrivePath(path)) return std::nullopt;
  // Components drops the leading separator, so without this test "/web" and "web" would look the
  // same.
  if (!drive && IsNativeAbsolutePath(root) != IsNativeAbsolutePath(path)) return std::nullopt;
  const auto r = Components(root), p = Components(path);
  if (p.size() < r.size()) return std::nullopt;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (!SameComponent(r[i], p[i], drive)) return std::nullopt;
  // An empty list means path is the root itself, which callers treat differently from no value.
  return std::vector<std::string_view>(p.begin() + static_cast<std::ptrdiff_t>(r.size()), p.end());
}

std::string EncodeLinkPart(std::string_view part) {
  std::string out;
  for (char c : part) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the < 0x20 test; as
    // unsigned it is copied unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '%' || c == '#' || c == '?' || c == '"' || u < 0x20 || u == 0x7F) {
      static const char* hex = "0123456789ABCDEF";
      out += '%';
      // A space is 0x20, so the two digits are 2 and 0, giving "%20".
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void VisitItems(MenuNode& node, const std::string& root, int& changed, std::vector<MenuNode*>* nodes) {
  // Depth first without recursion: menus may be deep.
  std::vector<MenuNode*> stack{&node};
  while (!stack.empty()) {
    MenuNode* n = stack.back();
    stack.pop_back();
    // The starting node's own item is left alone; only nodes below it are candidates.
    if (n->item && n != &node) {
      const std::string& href = n->item->a.href.Value();
      if (href.size() > 5 && EqualsNoCase(href.substr(0, 5), "file:")) {
        const std::string local = FileUrlToPath(href);
        if (!local.empty()) {
          // A link to the root folder itself leaves nothing below the root and stays as it is. The
          // parts in rest point into local, so local must live until the link is built.
          if (auto rest = Below(root, local); rest && !rest->empty()) {
            std::string link;
            for (std::string_view part : *rest) link += "/" + EncodeLinkPart(part);
            n->MutableItemOwn().href.SetValue(link);
            ++changed;
            if (nodes) nodes->push_back(n);
          }
        }
      }
    }
    // Pushed in reverse so that the first child is popped first and nodes fills in menu order.
    if (n->popup)
      for (auto it = n->popup->nodes.rbegin(); it != n->popup->nodes.rend(); ++it) stack.push_back(*it);
  }
}

}  // namespace

bool HasDotsSegment(std::string_view path) {
  for (std::string_view part : Components(path))
    if (IsDotsOnlyName(part)) return true;
  return false;
}

std::string NormalizeSiteRoot(std::string_view text) {
  std::string root = TrimBlanks(text);
  // The size test keeps a lone "/" from being stripped to nothing.
  while (root.size() > 1 && IsPathSeparator(root.back())) {
    if (root.size() == 3 && IsDrivePath(root)) break;  // "C:\"
    root.pop_back();
  }
  return root;
}

bool IsSiteRootChange(std::string_view current, std::string_view typed) {
  // Both sides are normalized, so adding a trailing separator alone is no change.
  return !EqualsNoCase(NormalizeSiteRoot(current), NormalizeSiteRoot(typed));
}

bool IsUsableSiteRoot(const std::string& root) { return !root.empty() && !HasDotsSegment(root) && IsFolder(root); }

std::optional<std::string> SubFolderOf(const std::string& root, const std::string& chosen) {
  const std::string r = NormalizeSiteRoot(root), c = NormalizeSiteRoot(chosen);
  // rest holds views into c, so c has to stay a named variable here.
  auto rest = Below(r, c);
  if (!rest) return std::nullopt;
  if (rest->empty()) return std::string("\\");
  std::string value;
  for (std::string_view part : *rest) {
    value += '\\';
    value += part;
  }
  return value;
}

std::string SubFolderShown(std::string_view value) { return ToForwardSlashes(value); }

std::string SubFolderPath(const std::string& root, std::string_view value) {
  if (root.empty() || HasDotsSegment(value)) return {};
  std::string path = NormalizeSiteRoot(root);
  // The value "\" has no components, so the result is the root itself.
  for (std::string_view part : Components(value)) path = JoinPath(path, part);
  return path;
}

bool IsAcceptableWebPath(std::string_view text) {
  // An address keeps its query and fragment out of the check.
  const std::size_t cut = text.find_first_of("?#");
  // With neither mark present, cut is npos and the whole text is checked. "a.htm?x=../b" passes
  // because only "a.htm" is examined.
  return !HasDotsSegment(text.substr(0, cut));
}

std::string SiteRootUrlForm(std::string_view root) {
  // NormalizeSiteRoot leaves one separator on "C:\" or "/", so the loop below strips it before a
  // single '/' is added.
  std::string s = NormalizeSiteRoot(root);
  while (!s.empty() && IsPathSeparator(s.back())) s.pop_back();
  s = ToForwardSlashes(s);
  s.push_back('/');
  return s;
}

int ApplySiteRootToLinks(MenuNode& root, const std::string& siteRoot, std::vector<MenuNode*>* nodes) {
  int changed = 0;
  const std::string normal = NormalizeSiteRoot(siteRoot);
  if (normal.empty() || HasDotsSegment(normal)) return 0;
  VisitItems(root, normal, changed, nodes);
  return changed;
}

}  // namespace ob
