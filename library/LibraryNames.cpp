/*
 * Checks names typed for items and styles, and proposes free ones. The checks return 0 or the id
 * of the message to show, so the caller needs no text of its own.
 */
#include "library/LibraryNames.h"

#include "controls/FileFunctions.h"
#include "platform/PathUtil.h"

#include <string_view>

namespace ob {
namespace {

constexpr std::string_view kForbidden = "\\/:*?\"<>|";
constexpr std::size_t kPathLimit = 260;
constexpr std::size_t kStyleNameMax = 128;

bool HasForbidden(const std::string& name) { return name.find_first_of(kForbidden) != std::string::npos; }

}  // namespace

unsigned CheckItemNameTyping(const std::string& folder, const std::string& name) {
  if (name.empty()) return 0;
  if (HasForbidden(name)) return 106;
  // The name counts twice in this path: "/lib" with "Blue" gives "/lib/Blue/Blueview.png", 22
  // characters, and one more letter makes it 24. The longest path accepted has 259.
  const std::string preview = JoinPath(JoinPath(folder, name), name + "view.png");
  if (preview.size() >= kPathLimit) return 704000;
  return 0;
}

unsigned CheckItemNameFinal(const std::string& name) {
  if (name.empty()) return 109;
  if (IsDotsOnlyName(name) || HasForbidden(name)) return 51013;
  return 0;
}

unsigned CheckStyleName(std::string& name) {
  // Only spaces are trimmed: for "  Red " first is 2, the last non-blank is at 4, and three
  // characters are kept.
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) {
    name.clear();
  } else {
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  }
  if (name.size() > kStyleNameMax) return 704001;
  if (name.empty() || HasForbidden(name) || IsDotsOnlyName(name)) return 51013;
  return 0;
}

std::string ProposeItemName(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty()) return name;
  const std::string path = JoinPath(folder, name + ".ini");
  if (!FileExists(path)) return name;
  return GetPathFileTitle(MakeUniqueFileName(path, nullptr, false));
}

}  // namespace ob
