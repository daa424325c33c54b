#pragma once

#include "site/NGTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace ob {

// The named file types of the site navigation wizard, kept in the profile below "Site Navigation"
// (one sub-section per type with the values "Include" and "Exclude": one filter text per line, each
// line ended by a line feed) and mirrored in an NGTypeFilterMap while the wizard runs. Every change
// is written to the profile at once.
class NGFileTypes {
 public:
  static constexpr const char* kSection = "Site Navigation";
  static constexpr const char* kDefaultType = "HTML Files";
  static constexpr const char* kDefaultInclude = "*.htm;*.html;*.asp\n";

  enum class FilterResult { Added, NoType, Exists, Failed };

  // Loads every stored type; with none stored, first stores the default type. Returns the names in
  // the order they were loaded (empty when the default could not be stored).
  static std::vector<std::string> LoadTypes(NGTypeFilterMap& map);
  static void LoadType(NGTypeFilterMap& map, const std::string& name);
  // The filter texts of a stored value: one per non-empty line, without one leading semicolon and
  // without trailing ones.
  static std::vector<std::string> ParseFilterLines(std::string_view value);
  // False when a type of that name exists already (ignoring case).
  static bool AddType(NGTypeFilterMap& map, const std::string& name);
  static void DeleteType(NGTypeFilterMap& map, const std::string& name);
  // Adds a filter text (masks separated by semicolons) to the Include or Exclude list of the type.
  static FilterResult AddFilter(NGTypeFilterMap& map, const std::string& type, bool include, std::string_view text,
                                std::string* added = nullptr);
  static void RemoveFilter(NGTypeFilterMap& map, const std::string& type, bool include, const std::string& text);

  // Trimmed, not empty and none of \ / : * ? " < > |.
  static bool ValidateTypeName(std::string_view text, std::string& name);
  // Masks like "*.htm;index.html": letters, digits and * ? . ; only, no empty mask inside, each mask
  // with exactly one dot that is neither first nor last.
  static bool ValidateFilter(std::string_view text, std::string& filter);
};

}  // namespace ob
