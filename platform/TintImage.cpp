#include "platform/TintImage.h"

#include "platform/PathUtil.h"

#include <cctype>
#include <filesystem>
#include <new>
#include <system_error>

namespace ob {

namespace fs = std::filesystem;

namespace {

// Names may come from older files with backslashes; both separators end a folder.
std::size_t FileNameStart(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string FileNamePart(const std::string& path) { return path.substr(FileNameStart(path)); }

// Position of the extension's dot within the last component, or the end of the text.
std::size_t ExtensionStart(const std::string& path) {
  std::size_t dot = path.rfind('.');
  return dot == std::string::npos || dot < FileNameStart(path) ? path.size() : dot;
}

std::string WithCounter(const std::string& path, int n) {
  std::size_t ext = ExtensionStart(path);
  return path.substr(0, ext) + "[" + std::to_string(n) + "]" + path.substr(ext);
}

// Removes a "[n]" counter that ends the file title.
std::string WithoutCounter(const std::string& path) {
  std::size_t ext = ExtensionStart(path);
  std::string stem = path.substr(0, ext);
  if (stem.size() <= 4 || stem.back() != ']') return path;
  std::size_t open = stem.rfind('[', stem.size() - 2);
  if (open == std::string::npos || open == 0) return path;
  // Only digits: the counters this program writes are never signed, and the file functions'
  // counter removal reads them the same way.
  std::string inner = stem.substr(open + 1, stem.size() - open - 2);
  if (inner.empty()) return path;
  for (char c : inner)
    if (!std::isdigit(static_cast<unsigned char>(c))) return path;
  return stem.substr(0, open) + path.substr(ext);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// The name itself when free, else the first free "[k]" variant.
fs::path FreeName(const fs::path& wanted) {
  if (!Exists(wanted)) return wanted;
  const std::string text = wanted.string();
  for (int k = 1;; ++k) {
    fs::path candidate = WithCounter(text, k);
    if (!Exists(candidate)) return candidate;
  }
}

}  // namespace

TintImage::~TintImage() { DeleteOutput(); }

void TintImage::DeleteOutput() {
  if (outputPath_.empty()) return;
  std::error_code ec;
  fs::path p(outputPath_);
  if (fs::is_regular_file(fs::symlink_status(p, ec))) {
    fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(p, ec);
  }
  outputPath_.clear();
}

bool TintImage::Load(const std::string& sourcePath) {
  // The picture is read before the old output goes, so that a source which is this object's own
  // earlier output is not lost.
  Image picture;
  std::error_code ec;
  bool ok = fs::is_regular_file(sourcePath, ec) && picture.Load(sourcePath);
  DeleteOutput();
  loaded_ = false;
  name_ = sourcePath;
  work_.Clear();
  if (ok) {
    source_ = std::move(picture);
    loaded_ = true;
  } else {
    source_.Clear();
  }
  return loaded_;
}

bool TintImage::Tint(std::uint32_t color, int brightness, int percent) {
  if (!loaded_) return false;
  try {
    work_ = source_;
  } catch (const std::bad_alloc&) {
    work_.Clear();
    return false;
  }
  if (brightness != 0 && !work_.AdjustBrightness(brightness)) return false;
  Hsl hsl = RgbToHsl(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  return work_.Colorize(hsl.h, hsl.s, percent * 0.01);
}

void TintImage::SetCounterName(int n) { name_ = WithCounter(name_, n); }

void TintImage::SetNumberedName(int n) {
  name_ = WithoutCounter(name_);
  SetCounterName(n);
}

void TintImage::MakeUniqueName() {
  name_ = WithoutCounter(name_);
  SetCounterName(0);
  name_ = FreeName(fs::path(outputFolder) / FileNamePart(name_)).string();
}

std::string TintImage::Save() {
  std::string previous = outputPath_;
  outputPath_.clear();
  if (!loaded_ || !work_.IsValid() || outputFolder.empty() || FileNamePart(name_).empty()) return {};
  std::error_code ec;
  // Only a full path is made: a relative or drive-form folder would land below the current folder.
  if (!fs::is_directory(outputFolder, ec) && IsNativeAbsolutePath(outputFolder)) fs::create_directories(outputFolder, ec);
  if (!fs::is_directory(outputFolder, ec)) return {};
  fs::path target = fs::path(outputFolder) / FileNamePart(name_);
  // Another object's working file of the same name is left alone.
  if (target.string() != previous) target = FreeName(target);
  if (!work_.SaveAsSourceType(target.string())) {
    outputPath_ = previous;  // still ours, deleted in due course
    return {};
  }
  outputPath_ = target.string();
  if (!previous.empty() && previous != outputPath_) {
    std::swap(previous, outputPath_);
    DeleteOutput();
    outputPath_ = target.string();
  }
  return outputPath_;
}

}  // namespace ob
