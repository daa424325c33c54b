#include "addin/PageletIni.h"

#include "platform/IniFile.h"

namespace ob::addin {

namespace {
// The list of section names and each value are read into buffers of this many characters.
constexpr std::size_t kBufferChars = 4095;
}  // namespace

WidgetType WidgetTypeFromCaption(const std::string& caption) {
  if (caption == "Arbor") return kArbor;
  if (caption == "Glider") return kGlider;
  return kDropDownMenu;
}

std::string PageletIniPath(const std::string& addinFolder) {
  if (addinFolder.empty()) return "Pagelet.ini";
  char last = addinFolder.back();
  return addinFolder + (last == '/' || last == '\\' ? "" : "/") + "Pagelet.ini";
}

PageletServerList ReadPageletIni(const std::string& path) {
  PageletServerList list;
  IniFile file(path);
  if (!file.Load()) return list;
  // The names arrive one after the other, each with its terminating NUL, in one buffer that keeps a
  // final NUL for the end of the list. A name that no longer fits whole is left out: a cut ProgID
  // would name another server.
  std::size_t used = 0;
  for (const std::string& section : file.Sections()) {
    if (section.empty()) break;
    if (used + section.size() + 1 > kBufferChars - 1) break;
    used += section.size() + 1;
    list.servers.push_back({section, file.GetString(section, "name", {}, kBufferChars),
                            file.GetString(section, "des", {}, kBufferChars)});
  }
  list.ok = !list.servers.empty();
  return list;
}

}  // namespace ob::addin
