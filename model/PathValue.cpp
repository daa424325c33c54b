#include "model/PathValue.h"

#include "controls/FileFunctions.h"
#include "model/ImageSettings.h"
#include "model/RecordFields.h"
#include "model/ValueText.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"

#include <filesystem>
#include <system_error>

namespace ob {

namespace {

std::string& MenuFolderText() {
  static std::string folder;
  return folder;
}

// A picture named by a path is only ever looked for where the path says: a relative path never
// finds a file in the process's working folder.
bool PictureFileExists(const std::string& path) { return IsNativeAbsolutePath(path) && FileExists(path); }

// The folder part compared as the older system did: without regard to case or separator kind.
bool SameFolder(std::string_view a, std::string_view b) {
  return EqualsNoCase(ToForwardSlashes(a), ToForwardSlashes(b));
}

// A file name taken from a stored path, or empty when it cannot name a file beside a folder.
std::string UsableFileName(std::string_view path) {
  std::string_view name = PathFileNamePart(path);
  if (name.empty() || IsDotsOnlyName(name)) return {};
  return std::string(name);
}

bool IsRootPath(std::string_view path) {
  if (path == "/" || path == "\\") return true;
  if (path.size() <= 3 && IsDrivePath(path)) return path.size() == 2 || IsPathSeparator(path[2]);
  if (IsUncPath(path)) {
    // "\\server" or "\\server\share" (with an optional trailing separator) is a root.
    std::size_t seps = 0;
    for (std::size_t i = 2; i < path.size(); ++i)
      if (IsPathSeparator(path[i]) && i + 1 < path.size()) ++seps;
    return seps <= 1;
  }
  return false;
}

// The page-script string body of an address that PathToScriptUrl made: line ends and "</" could
// still end the string or the script element.
std::string SealScriptUrl(std::string text) {
  text = ReplaceAll(text, "\r", "\\r");
  text = ReplaceAll(text, "\n", "\\n");
  return ReplaceAll(text, "</", "<\\/");
}

}  // namespace

const std::string& GetMenuFolder() { return MenuFolderText(); }
void SetMenuFolder(std::string folder) { MenuFolderText() = std::move(folder); }

std::string AddTrailingSlash(std::string_view text, bool flag) {
  // An empty folder is the page's own folder: it stays empty, so every path built on it stays
  // relative to the page instead of becoming one below the web server's root.
  if (!flag || text.empty()) return std::string(text);
  std::string s = ReplaceAll(text, "/", "\\");
  if (s.empty() || s.back() != '\\') s += '\\';
  return ReplaceAll(s, "\\", "/");
}

bool NeedsTrailingBackslash(std::string_view path) {
  return IsValidFolderPath(path) && !IsRootPath(path) && path.size() > 2 && !IsPathSeparator(path.back());
}

bool ResolvePath(std::string& path, std::string_view baseFolder) {
  const std::string name = UsableFileName(path);
  // Nothing is looked up relative to the process's working folder: an empty folder gives no
  // candidate.
  const std::string candidate = baseFolder.empty() || name.empty() ? std::string() : JoinPath(baseFolder, name);
  const std::string& menuFolder = GetMenuFolder();
  const std::string inMenuFolder = menuFolder.empty() || name.empty() ? std::string() : JoinPath(menuFolder, name);

  if (!NeedsTrailingBackslash(path)) {
    if (name.empty()) return false;
    if (PictureFileExists(candidate)) {
      path = candidate;
      return true;
    }
    return false;
  }
  if (!IsUncPath(path)) {
    if (PictureFileExists(path)) return false;
    if (PictureFileExists(candidate)) {
      path = candidate;
      return true;
    }
    if (!SameFolder(GetPathFolder(candidate), menuFolder)) {
      if (PictureFileExists(inMenuFolder)) {
        path = inMenuFolder;
        return true;
      }
      return false;
    }
    if (name.empty()) return false;
    std::string inResource = ResourcePath(name);
    if (PictureFileExists(inResource)) {
      path = inResource;
      return true;
    }
    return false;
  }
  if (PictureFileExists(candidate)) {
    path = candidate;
    return true;
  }
  if (PictureFileExists(inMenuFolder)) {
    path = inMenuFolder;
    return true;
  }
  return PictureFileExists(path);
}

// PathSecondText

void PathSecondText::FromJoinedText(std::string_view in) { SetValue(UnjoinText(in)); }
void PathSecondText::FromText(std::string_view in) { SetValue(DecodeValueText(in)); }
std::string PathSecondText::ToText() const { return EncodeValueText(Value()); }

const std::string& PathSecondText::Value() const {
  static const std::string empty;
  return text_ ? *text_ : empty;
}

void PathSecondText::SetValue(std::string_view text) {
  if (text.empty()) text_.reset();
  else if (text_) text_->assign(text);
  else text_ = std::make_unique<std::string>(text);
}

// PathValue

void PathValue::FromJoinedText(std::string_view in) { path_ = UnjoinText(in); }

bool PathValue::FromText(std::string_view in, std::string_view baseFolder) {
  path_ = DecodeValueText(in);
  // An empty path names no file to find again.
  return !path_.empty() && ResolvePath(path_, baseFolder);
}

std::string PathValue::ToText() const { return EncodeValueText(path_); }

bool PathValue::FromLegacy(std::string_view in, std::string_view baseFolder) {
  path_ = UnescapeLegacyText(in);
  return ResolvePath(path_, baseFolder);
}

std::string PathValue::ToLegacy() const { return EscapeLegacyText(path_); }

std::string PathValue::ToParam(int, int mode, std::string_view prefixMode1, std::string_view prefixMode0) const {
  std::string p = path_;
  if (NeedsTrailingBackslash(p)) {
    p = ToForwardSlashes(p);
    if (mode == 0) p = std::string(prefixMode0) + std::string(PathFileNamePart(p));
    else if (mode == 1) p = std::string(prefixMode1) + std::string(PathFileNamePart(p));
  }
  return QuoteText(SealScriptUrl(PathToScriptUrl(p, true)));
}

int PathValue::CopyTo(const std::string& destination) const {
  if (path_.empty() || !PictureFileExists(path_)) return 1;
  if (path_ == destination) return 1;
  std::error_code ec;
  if (!destination.empty() && std::filesystem::exists(destination, ec)) return FilesDiffer(path_, destination) ? 0 : 1;
  return CopyFileRetry(true, destination, path_, false) ? 1 : 2;
}

void PathValue::WriteProfile(const std::string& file, const std::string& section, const std::string& key,
                             std::optional<std::string> prefix, bool copyFlag) const {
  std::string target = MakeCompanionFilePath(file, path_);
  if (NeedsTrailingBackslash(path_)) {
    if (target.empty()) {
      // No companion folder (the .ini file is not there yet): keep the image where it is rather
      // than writing a path that names nothing.
      target = path_;
    } else if (CopyTo(target) == 0 && copyFlag) {
      target = MakeUniqueFileName(target, nullptr, false);
      CopyTo(target);
    }
  }
  std::string base = prefix ? *prefix : App().GetInstallFolder();
  while (base.size() > 1 && IsPathSeparator(base.back())) base.pop_back();
  std::string stored = target;
  // Only a leading prefix is removed: a folder name that happens to repeat further on stays.
  if (!base.empty() && stored.size() > base.size() && stored.compare(0, base.size(), base) == 0 &&
      IsPathSeparator(stored[base.size()])) {
    // Relative values keep the leading backslash form of library files.
    stored = ReplaceAll(stored.substr(base.size()), "/", "\\");
  }
  WriteIniText(file, section, key, stored);
}

void PathValue::ReadProfile(const std::string& file, const std::string& section, const std::string& key,
                            std::optional<std::string> baseFolder) {
  std::string t = ReadIniText(file, section, key, "");
  if (t.empty()) {
    path_.clear();
    return;
  }
  if ((t.size() > 1 && t[1] == ':') || IsNativeAbsolutePath(t)) {
    path_ = t;
    return;
  }
  const std::string base = baseFolder ? *baseFolder : App().GetInstallFolder();
  // A stored value that climbs out of its base folder is refused.
  path_ = JoinPathFromFile(base, t);
}

// LinkValue

std::string LinkValue::ToParam(int flag) const {
  if (!flag) return QuoteText(EscapeScriptText(text_, false));
  return QuoteText(SealScriptUrl(LinkToScriptUrl(text_, true)));
}

// ImageSettings

void ImageSettings::ReadXml(const XmlAttributes& element, std::string_view baseFolder) {
  ReadFields(element, ImageFields(), *this, FieldReadContext{baseFolder, {}, {}});
}

bool ImageSettings::WriteXml(XmlAttributes& element) const { return WriteFields(element, ImageFields(), *this); }

std::string ImageSettings::ToLegacy() const {
  return out.ToLegacy() + ";" + over.ToLegacy() + ";" + width.ToText() + ";" + height.ToText() + ";" + border.ToText();
}

}  // namespace ob
