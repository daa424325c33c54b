#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of the Resource Folder page: the site root (the local folder that is the web site's
// root), the JavaScript and Images folders below it ("\" for the root itself, "\js" for a folder
// in it), and the web paths typed in web-path mode. No path may climb out with "..".
namespace ob {

class MenuNode;

// True when a component of the path (either separator) is made of dots only.
bool HasDotsSegment(std::string_view path);
// The site root as stored: blanks around and trailing separators removed (a root folder keeps its
// one separator).
std::string NormalizeSiteRoot(std::string_view text);
// Whether the typed site root differs from the current one (letter case ignored).
bool IsSiteRootChange(std::string_view current, std::string_view typed);
// A site root the page can apply: not empty, no ".." part, an existing folder.
bool IsUsableSiteRoot(const std::string& root);

// The folder value for a folder chosen below the site root: "\" for the root itself, else the
// part below the root with a leading backslash and backslash separators. None for a folder
// outside the root (letter case counts unless the root is a drive path) or one with "..".
std::optional<std::string> SubFolderOf(const std::string& root, const std::string& chosen);
// A stored sub-folder value as the page shows it: with this system's separator ("\js" -> "/js", the
// root itself "\" -> "/"). The file keeps the stored form.
std::string SubFolderShown(std::string_view value);
// The local folder a stored sub-folder value names below the root; empty when it would leave it.
std::string SubFolderPath(const std::string& root, std::string_view value);

// A web path or address typed in web-path mode: refused when a part of it is ".." (or dots only).
bool IsAcceptableWebPath(std::string_view text);

// The site root in the form links to it take: separators as '/', one '/' at the end
// ("C:\web" -> "C:/web/", "/srv/web" -> "/srv/web/").
std::string SiteRootUrlForm(std::string_view root);

// Turns the item links of the tree that are file addresses of files inside the site root into
// root-relative links ("file:///C:/web/a/b.htm" -> "/a/b.htm"). Links outside the root, on another
// drive or with ".." parts stay as they are. Every item written goes through its node. Returns the
// number of links changed; the nodes changed are added to `changed` when given.
int ApplySiteRootToLinks(MenuNode& root, const std::string& siteRoot, std::vector<MenuNode*>* changed = nullptr);

}  // namespace ob
