#pragma once

#include <string>
#include <string_view>

namespace ob {

// Paths inside the program are native POSIX paths. Paths read from files may be in the form they
// had on the system that wrote them ("C:\x", "\\server\x", backslash separators); the functions
// here accept both separators so such a path still yields its file name and folder.

// '/' or '\'.
bool IsPathSeparator(char c);

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config, else ".".
std::string UserConfigFolder();
// A letter and a colon at the start ("C:", "c:\x").
bool IsDrivePath(std::string_view path);
// Two separators at the start ("\\server\share", "//server/share").
bool IsUncPath(std::string_view path);
// An absolute path of this system: it starts with one '/' (not a network "//" start).
bool IsNativeAbsolutePath(std::string_view path);
// Absolute in any form: native, drive or network.
bool IsAbsolutePathAnyForm(std::string_view path);

// The last component: what follows the last separator of either kind (the whole text when it has
// none). A trailing separator is part of no component, so "a/b/" gives "".
std::string_view PathFileNamePart(std::string_view path);
// The path without its last component, for paths of either form; a root keeps its separator
// ("C:\", "/"), a bare name gives "".
std::string GetPathFolder(std::string_view path);
// The same without a trailing separator (a drive root gives "C:", the native root "").
std::string GetPathFolderNoSlash(std::string_view path);

// A regular file (or a link to one) is at path.
bool FileExists(const std::string& path);
// Backslashes turned into '/'.
std::string ToForwardSlashes(std::string_view path);

// True for a name made only of dots ("." "..", "..."): such a name leaves or stays in its folder.
bool IsDotsOnlyName(std::string_view name);
// True when a relative path read from a file can be joined below a folder: not absolute in any
// form, not empty, and with no component made only of dots.
bool IsSafeRelativePath(std::string_view relative);

// A '/'-separated path written the short way, as a browser resolves an address: empty and "."
// segments dropped, each ".." taking away the segment before it; an absolute path never climbs
// above its root, a relative one keeps the ".." it cannot resolve. A trailing '/' stays.
std::string NormalizePathSegments(std::string_view path);
// The same into `out` (which must not hold `path`), reusing its room.
void NormalizePathSegments(std::string_view path, std::string& out);

// `folder` and `name` joined with one '/'.
std::string JoinPath(std::string_view folder, std::string_view name);
// A relative path read from a file (either separator, an optional leading backslash as library
// files write it; a leading '/' makes it absolute) joined below `folder` with native separators; empty when the relative path is
// refused (IsSafeRelativePath).
std::string JoinPathFromFile(std::string_view folder, std::string_view relative);

// Text for use inside a quoted page-script string. With the flag clear the text is returned
// unchanged. With it set: a text of two characters or more that begins with a drive letter becomes
// "file:///C|..." and one that is a native absolute path "file://" followed by the path; blanks and
// parentheses become %20, %28 and %29; in the file addresses made here also '%', '#' and '?' are
// encoded so the address names the file; then every backslash becomes '/' and every quote gets a
// backslash in front.
std::string PathToScriptUrl(std::string_view text, bool flag);
// The same for an address the user typed (a link, a web folder): "/about.html" is a site address,
// not a local file, so only drive paths become file addresses.
std::string LinkToScriptUrl(std::string_view text, bool flag);
// The bytes an address's %XX escapes stand for; a '%' not followed by two hexadecimal digits stays.
std::string PercentDecoded(std::string_view text);
// Every byte but the unreserved characters of an address (letters, digits, "-._~") as its %XX
// escape: a query value, or a file name as one segment of a path.
std::string PercentEncode(std::string_view text);

// The user's data folder: $XDG_DATA_HOME/Velmora/Orbalune ($HOME/.local/share when unset); not
// created here. Empty only when the user has no home folder at all.
std::string UserDataFolder();
// The shared data folder /usr/share/Velmora/Orbalune, or empty when it does not exist.
std::string SharedDataFolder();

}  // namespace ob
