#include "addin/WidgetFile.h"

#include <charconv>
#include <string_view>

namespace ob::addin {

namespace {

bool StartsNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = text[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

bool StaysInPageFolder(std::string_view name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view step = name.substr(start, end - start);
    if (step.find_first_not_of('.') == std::string_view::npos && !step.empty()) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string WidgetStamp(double oleDate) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, oleDate, std::chars_format::general, 15);
  return std::string(text, result.ptr);
}

std::string WidgetFileName(WidgetType type, const std::string& stamp, const std::string& progId) {
  switch (type) {
    case kArbor: return "_pgtres\\" + stamp + "_" + progId + ".stm";
    case kGlider: return stamp + "_" + progId + ".vjc";
    default: return "_pgtres\\" + stamp + "_" + progId + ".pgt";
  }
}

std::string PgtFileFromMarkerId(const std::string& id) {
  std::string name;
  if (StartsNoCase(id, "Velmora Widgets") && id.size() > 16) {
    name = id.substr(16);
  } else if (StartsNoCase(id, "velmora_widgets") && id.size() > 16) {
    name = id.substr(16);
    for (std::size_t at = name.find("_pgtres-"); at != std::string::npos; at = name.find("_pgtres-", at + 8))
      name.replace(at, 8, "_pgtres\\");
  }
  return StaysInPageFolder(name) ? name : std::string();
}

}  // namespace ob::addin
