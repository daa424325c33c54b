/*
 * Takes apart, checks, shortens and joins paths as plain text, and turns them into script strings
 * or percent-escaped addresses. Drive and network paths are recognised by their first characters,
 * and the folder, name and relative-path functions build on those tests. A relative path from a
 * file must pass IsSafeRelativePath before JoinPathFromFile joins it. Apart from FileExists and
 * the functions that find the user's and shared folders, nothing here consults the system.
 */
#include "platform/PathUtil.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace ob {

std::string UserConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
  return ".";
}

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

bool IsDrivePath(std::string_view path) {
  // The cast matters: isalpha is undefined for a negative char, which a byte above 0x7F may be.
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool IsUncPath(std::string_view path) {
  return path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]);
}

bool IsNativeAbsolutePath(std::string_view path) {
  return !path.empty() && path[0] == '/' && !IsUncPath(path);
}

bool IsAbsolutePathAnyForm(std::string_view path) {
  return IsDrivePath(path) || IsUncPath(path) || (!path.empty() && IsPathSeparator(path[0]));
}

// The result points into the caller's text and must not outlive it.
std::string_view PathFileNamePart(std::string_view path) {
  const std::size_t sep = path.find_last_of("/\\");
  if (sep == std::string_view::npos) {
    // "C:name" names a file on the drive's current folder: the name follows the colon.
    return IsDrivePath(path) ? path.substr(2) : path;
  }
  return path.substr(sep + 1);
}

std::string GetPathFolder(std::string_view path) {
  const std::size_t sep = path.find_last_of("/\\");
  if (sep == std::string_view::npos) return IsDrivePath(path) ? std::string(path.substr(0, 2)) : "";
  // Roots keep their separator, since a path without it would mean something else: "C:\x" gives
  // "C:\" and "/x" gives "/", while "a/b/c" gives "a/b".
  if (IsDrivePath(path) && sep == 2) return std::string(path.substr(0, 3));
  if (sep == 0) return std::string(path.substr(0, 1));
  if (sep == 1 && IsUncPath(path)) return std::string(path.substr(0, 2));
  return std::string(path.substr(0, sep));
}

std::string GetPathFolderNoSlash(std::string_view path) {
  std::string folder = GetPathFolder(path);
  // A bare pair of separators is kept whole; cutting one would turn a network start into a local
  // root.
  if (!folder.empty() && IsPathSeparator(folder.back()) && !IsUncPath(folder)) folder.pop_back();
  return folder;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes a failed lookup false instead of an exception.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string ToForwardSlashes(std::string_view path) {
  std::string r(path);
  for (char& c : r) {
    if (c == '\\') c = '/';
  }
  return r;
}

bool IsDotsOnlyName(std::string_view name) {
  return !name.empty() && name.find_first_not_of('.') == std::string_view::npos;
}

bool IsSafeRelativePath(std::string_view relative) {
  // Library files write relative values with one leading backslash; a leading '/' is absolute.
  if (!relative.empty() && relative[0] == '\\') relative.remove_prefix(1);
  // Only one backslash was dropped, so "\\server\x" is "\server\x" by now and is refused as
  // absolute.
  if (relative.empty() || IsAbsolutePathAnyForm(relative)) return false;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view part = relative.substr(start, end - start);
    if (IsDotsOnlyName(part)) return false;
    if (part.find('\0') != std::string_view::npos) return false;
    start = end + 1;
  }
  return true;
}

std::string NormalizePathSegments(std::string_view path) {
  std::string out;
  NormalizePathSegments(path, out);
  return out;
}

void NormalizePathSegments(std::string_view path, std::string& out) {
  const bool absolute = !path.empty() && path[0] == '/';
  out.clear();
  out.reserve(path.size());
  if (absolute) out.push_back('/');
  // A kept "../" is not counted, so a later ".." cannot cancel it: "a/../../../b" gives "../../b".
  std::size_t removable = 0;  // segments of `out`, each written with its '/', that a ".." may take away
  bool endsWithName = false;
  for (std::size_t pos = 0; pos <= path.size();) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(pos, end - pos);
    pos = end + 1;
    endsWithName = false;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (removable > 0) {
        --removable;
        // Searching from size - 2 steps over the segment's own '/': in "a/b/" it finds index 1 and
        // leaves "a/". A counted segment has a name and a '/', so the size is at least 2.
        const std::size_t slash = out.rfind('/', out.size() - 2);
        out.resize(slash == std::string::npos ? 0 : slash + 1);
      } else if (!absolute) {
        out += "../";
      }
      continue;
    }
    out += segment;
    out += '/';
    ++removable;
    endsWithName = true;
  }
  // Each name was written with a '/', which goes only when the path ended in that name: "a/b"
  // loses it, "a/b/" and "a/b/.." do not.
  if (endsWithName) out.pop_back();
}

// Separators at the front of name are dropped even when folder is empty, so "" and "/x" give "x".
std::string JoinPath(std::string_view folder, std::string_view name) {
  while (!name.empty() && IsPathSeparator(name[0])) name.remove_prefix(1);
  std::string r(folder);
  if (r.empty()) return std::string(name);
  if (!IsPathSeparator(r.back())) r.push_back('/');
  r += name;
  return r;
}

std::string JoinPathFromFile(std::string_view folder, std::string_view relative) {
  if (!IsSafeRelativePath(relative)) return {};
  // The leading backslash that IsSafeRelativePath allows is still here; it becomes '/' and
  // JoinPath drops it.
  return JoinPath(folder, ToForwardSlashes(relative));
}

namespace {

void AppendPercent(std::string& out, unsigned char c) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%%%02X", c);
  out += buf;
}

std::string ScriptUrl(std::string_view text, bool flag, bool nativeIsFile) {
  if (!flag) return std::string(text);
  std::string s;
  if (text.size() >= 2) {
    const bool drive = IsDrivePath(text);
    const bool fileUrl = drive || (nativeIsFile && IsNativeAbsolutePath(text));
    std::string_view rest = text;
    if (drive) {
      s = "file:///";
      s.push_back(text[0]);
      s.push_back('|');
      rest = text.substr(2);
    } else if (fileUrl) {
      s = "file://";
    }
    for (char c : rest) {
      const auto u = static_cast<unsigned char>(c);
      if (c == ' ') {
        s += "%20";
      } else if (c == '(') {
        s += "%28";
      } else if (c == ')') {
        s += "%29";
      } else if (fileUrl && (c == '%' || c == '#' || c == '?' || u < 0x20 || u == 0x7F)) {
        // In a file address these would end the path or be read as an escape: the file would
        // not be found.
        AppendPercent(s, u);
      } else {
        s.push_back(c);
      }
    }
  } else {
    s = std::string(text);
  }
  std::string out;
  out.reserve(s.size() + 4);
  // Each character is handled once, so the backslash put before a quote is not itself turned into
  // '/'.
  for (char c : s) {
    if (c == '\\') {
      out.push_back('/');
    } else if (c == '\'' || c == '"') {
      out.push_back('\\');
      out.push_back(c);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string PathToScriptUrl(std::string_view text, bool flag) { return ScriptUrl(text, flag, true); }

std::string LinkToScriptUrl(std::string_view text, bool flag) { return ScriptUrl(text, flag, false); }

std::string PercentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Taking bytes as unsigned keeps c >> 4 within 0 to 15, the range of the digit table.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string PercentDecoded(std::string_view text) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a final "%4" stays. Output is not decoded again:
    // "%2541" gives "%41".
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// An XDG_DATA_HOME that is not absolute is passed over, and the account record is asked only when
// HOME is unset or empty. A later getpwuid call may overwrite its result, so pw_dir is copied at
// once.
std::string UserDataFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = JoinPath(home, ".local/share");
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    base = JoinPath(pw->pw_dir, ".local/share");
  } else {
    return {};
  }
  return JoinPath(base, "Velmora/Orbalune");
}

std::string SharedDataFolder() {
  static const char* const kShared = "/usr/share/Velmora/Orbalune";
  std::error_code ec;
  return std::filesystem::is_directory(kShared, ec) ? kShared : "";
}

}  // namespace ob
