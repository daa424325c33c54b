/*
 * Keeps named sets of include and exclude masks in step between a map the caller owns and the
 * profile. Loading picks the type names out of the profile's section names and parses their values
 * into the map; adding or removing changes the map and writes the profile in the same call. No
 * state is held here, so callers pass the same map each time. AddFilter takes its text as it is:
 * the form of masks is checked only by ValidateFilter.
 */
#include "site/NGFileTypes.h"

#include "platform/Encoding.h"
#include "platform/Profile.h"
#include "site/PathSpec.h"

#include <algorithm>
#include <cctype>

namespace ob {
namespace {

std::string TypeSection(const std::string& name) { return std::string(NGFileTypes::kSection) + "\\" + name; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// What follows the last semicolon is a part too: "a.b;" gives "a.b" and "", and an empty text
// gives one empty part. AddFilter and ValidateFilter take an empty part of their input as its end.
std::vector<std::string> SplitSemicolons(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(';', start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

const char* ValueName(bool include) { return include ? "Include" : "Exclude"; }

}  // namespace

std::vector<std::string> NGFileTypes::ParseFilterLines(std::string_view value) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < value.size()) {
    std::size_t end = value.find('\n', start);
    if (end == std::string_view::npos) end = value.size();
    std::string line(value.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) {
      // The semicolons at the ends come from the writers: AddFilter can put one before a new line,
      // and RemoveFilter ends each line with one. Those between masks stay, so "*.htm;*.html;" is
      // one entry, "*.htm;*.html".
      if (line.front() == ';') line.erase(0, 1);
      while (!line.empty() && line.back() == ';') line.pop_back();
      out.push_back(line);
    }
    start = end + 1;
  }
  return out;
}

void NGFileTypes::LoadType(NGTypeFilterMap& map, const std::string& name) {
  Profile& profile = Profile::Get();
  NGTypeFilter filter;
  filter.Include = ParseFilterLines(profile.GetString(TypeSection(name), "Include"));
  filter.Exclude = ParseFilterLines(profile.GetString(TypeSection(name), "Exclude"));
  map[name] = std::move(filter);
}

std::vector<std::string> NGFileTypes::LoadTypes(NGTypeFilterMap& map) {
  Profile& profile = Profile::Get();
  const std::string prefix = std::string(kSection) + "\\";
  std::vector<std::string> names;
  for (const std::string& section : profile.Sections()) {
    // The prefix ends in a backslash, so the parent section itself and sections that merely begin
    // with the same words are passed over.
    if (section.size() <= prefix.size() || !EqualNoCaseAscii(std::string_view(section).substr(0, prefix.size()), prefix))
      continue;
    std::string name = section.substr(prefix.size());
    while (!name.empty() && name.back() == '\\') name.pop_back();
    // Only direct sub-sections are types; a backslash left inside the name means a deeper level.
    if (name.empty() || name.find('\\') != std::string::npos) continue;
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
  }
  if (names.empty()) {
    // The default is written before anything is loaded, so it goes through the same parsing as
    // stored types. If either write fails, the map is left untouched.
    if (!profile.WriteString(TypeSection(kDefaultType), "Include", kDefaultInclude) ||
        !profile.WriteString(TypeSection(kDefaultType), "Exclude", "")) {
      return {};
    }
    names.push_back(kDefaultType);
  }
  for (const std::string& name : names) LoadType(map, name);
  return names;
}

bool NGFileTypes::AddType(NGTypeFilterMap& map, const std::string& name) {
  for (const auto& entry : map) {
    if (EqualNoCaseAscii(entry.first, name)) return false;
  }
  map[name] = NGTypeFilter{};
  Profile& profile = Profile::Get();
  profile.WriteString(TypeSection(name), "Include", "");
  profile.WriteString(TypeSection(name), "Exclude", "");
  return true;
}

void NGFileTypes::DeleteType(NGTypeFilterMap& map, const std::string& name) {
  // The name must match the map's key exactly; for an unknown name the profile is not touched.
  if (map.erase(name) == 0) return;
  Profile::Get().DeleteSection(TypeSection(name));
}

// Adds the whole text as one list entry, or nothing. Each mask is compared, case-sensitively, with
// each mask of each entry: with "*.htm;*.html" in the list, "*.asp;*.htm" is refused as Exists
// because of its second mask.
NGFileTypes::FilterResult NGFileTypes::AddFilter(NGTypeFilterMap& map, const std::string& type, bool include,
                                                 std::string_view text, std::string* added) {
  const auto it = map.find(type);
  if (type.empty() || it == map.end()) return FilterResult::NoType;
  std::vector<std::string>& list = include ? it->second.Include : it->second.Exclude;
  std::string filter;
  for (const std::string& part : SplitSemicolons(text)) {
    if (part.empty()) break;
    for (const std::string& entry : list) {
      for (const std::string& piece : SplitSemicolons(entry)) {
        if (piece == part) return FilterResult::Exists;
      }
    }
    filter += part + ";";
  }
  if (!filter.empty()) filter.pop_back();
  list.push_back(filter);
  Profile& profile = Profile::Get();
  std::string value = profile.GetString(TypeSection(type), ValueName(include));
  // A stored value ending in a line feed gets the semicolon at the start of the new line: "*.htm"
  // and a line feed, plus "*.asp", stores the second line as ";*.asp". ParseFilterLines drops that
  // one leading semicolon on the next load.
  if (!value.empty() && value.back() != ';') value += ';';
  value += filter + "\n";
  if (!profile.WriteString(TypeSection(type), ValueName(include), value)) {
    // Takes the entry back out, so that the map does not show a filter the profile lacks.
    list.pop_back();
    return FilterResult::Failed;
  }
  if (added) *added = filter;
  return FilterResult::Added;
}

void NGFileTypes::RemoveFilter(NGTypeFilterMap& map, const std::string& type, bool include, const std::string& text) {
  const auto it = map.find(type);
  if (it == map.end()) return;
  std::vector<std::string>& list = include ? it->second.Include : it->second.Exclude;
  for (auto r = list.rbegin(); r != list.rend(); ++r) {
    if (*r == text) {
      // A reverse iterator's base() lies one element past the one it refers to; advancing it first
      // gives the forward iterator of the match itself.
      list.erase(std::next(r).base());
      break;
    }
  }
  // The stored value is rebuilt from the list, last entry first, so a later load sees the reverse
  // order. Matching does not depend on it: one fitting mask is enough to include or exclude a
  // page.
  std::string value;
  for (auto r = list.rbegin(); r != list.rend(); ++r) value += *r + ";\n";
  Profile::Get().WriteString(TypeSection(type), ValueName(include), value);
}

bool NGFileTypes::ValidateTypeName(std::string_view text, std::string& name) {
  const std::string_view trimmed = TrimBlanks(text);
  // A backslash in the name would make a nested section, which LoadTypes skips.
  if (trimmed.empty() || trimmed.find_first_of("\\/:*?\"<>|") != std::string_view::npos) return false;
  name = std::string(trimmed);
  return true;
}

bool NGFileTypes::ValidateFilter(std::string_view text, std::string& filter) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) return false;
  for (char c : trimmed) {
    if (c == ';' || c == '*' || c == '?' || c == '.') continue;
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  // Must come before the loop: with these cases refused, an empty part can only be the one after a
  // single trailing semicolon, so stopping there leaves no mask unchecked.
  if (trimmed.front() == ';' || trimmed.find(";;") != std::string_view::npos) return false;
  for (const std::string& part : SplitSemicolons(trimmed)) {
    if (part.empty()) break;
    const std::size_t dot = part.find('.');
    // Refuses "index", ".htm", "page." and "a.b.c"; "*.htm" passes with its dot at 1 of 5
    // characters.
    if (dot == std::string::npos || dot == 0 || dot + 1 == part.size() || part.find('.', dot + 1) != std::string::npos)
      return false;
  }
  filter = std::string(trimmed);
  return true;
}

}  // namespace ob
