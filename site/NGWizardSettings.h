#pragma once

#include "site/NGTypes.h"

namespace ob {

// The options of the site navigation wizard that carry over from one run to the next (profile
// section "Site Navigation"). The start file and the site root are never stored.
struct NGWizardSettings {
  static constexpr const char* kSection = "Site Navigation";
  // The parameters the start-file page resets at the start of a run.
  static void ResetParameters(NGParameters& params);
  // "Level" (3; a stored 0 or less reads as 3) and "Case Sensitive" (1).
  static void LoadBase(NGParameters& params);
  static void SaveBase(const NGParameters& params);
  // "Title" (1: title first), "Link" (1), "DefaultText" ("Untitled"), "Add Number", "Add Item Position".
  static void LoadItemText(NGParameters& params);
  static void SaveItemText(const NGParameters& params);
  static std::string LastFileType();
  static void SaveLastFileType(const std::string& type);
};

}  // namespace ob
