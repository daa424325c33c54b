/*
 * Keeps one font list for the process, moves it between memory and the profile, and splits or
 * joins the faces of an entry. GetFontList loads the list on first use; ReleaseFontList saves and
 * drops it, which is how edits made in between reach the profile. References from GetFontList are
 * dangling after the release, and a later call loads a new list.
 */
#include "library/FontList.h"

#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <cstdio>
#include <memory>

namespace ob {
namespace {

constexpr const char* kSection = "Font List";

std::string EntryKey(std::size_t i) { return "#" + std::to_string(i); }

std::string Trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return std::string(text.substr(b, e - b));
}

std::unique_ptr<FontList>& Instance() {
  static std::unique_ptr<FontList> list;
  return list;
}

}  // namespace

void FontList::Load(const Profile& profile) {
  entries.clear();
  // -1 stands for a missing count and brings in the defaults, while a stored 0 gives an empty
  // list.
  const int count = profile.GetInt(kSection, "Count", -1);
  if (count == -1) {
    std::string defaults = LoadString(114);
    std::size_t start = 0;
    while (start <= defaults.size()) {
      std::size_t end = defaults.find('\n', start);
      if (end == std::string::npos) end = defaults.size();
      std::string part = defaults.substr(start, end - start);
      // Drops the carriage return of a CR LF line end, which would otherwise become part of the
      // entry.
      if (!part.empty() && part.back() == '\r') part.pop_back();
      if (!part.empty()) entries.push_back(part);
      start = end + 1;
    }
  } else {
    for (int i = 0; i < count; ++i) {
      std::string entry = profile.GetString(kSection, EntryKey(std::size_t(i)));
      if (entry.empty()) break;
      entries.push_back(entry);
    }
  }
  showListedOnly = profile.GetInt(kSection, "Show Listed Only", 1);
}

void FontList::Save(Profile& profile) const {
  int written = 0;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (profile.WriteString(kSection, EntryKey(i), entries[i])) ++written;
  profile.WriteInt(kSection, "Count", written);
  profile.WriteInt(kSection, "Show Listed Only", showListedOnly);
}

FontList& GetFontList() {
  auto& list = Instance();
  if (!list) {
    list = std::make_unique<FontList>();
    list->Load(Profile::Get());
  }
  return *list;
}

void ReleaseFontList() {
  auto& list = Instance();
  // Without a list in memory the profile is left untouched.
  if (!list) return;
  list->Save(Profile::Get());
  list.reset();
}

std::vector<std::string> SplitFontEntry(std::string_view entry) {
  std::vector<std::string> faces;
  std::size_t start = 0;
  while (start <= entry.size()) {
    std::size_t end = entry.find(',', start);
    if (end == std::string_view::npos) end = entry.size();
    std::string face = Trim(entry.substr(start, end - start));
    // "Arial, , serif" gives Arial and serif.
    if (!face.empty()) faces.push_back(face);
    start = end + 1;
  }
  return faces;
}

std::string JoinFontEntry(const std::vector<std::string>& faces) {
  std::string entry;
  for (const std::string& face : faces) {
    if (!entry.empty()) entry += ", ";
    entry += face;
  }
  return entry;
}

int SelectionAfterRemove(int removed, int count) {
  // Removing row 2 of 3 leaves 2 rows and selects row 1; removing row 0 selects 0, the former
  // second row.
  const int left = count - 1;
  if (left <= 0) return -1;
  return removed < left ? removed : left - 1;
}

}  // namespace ob
