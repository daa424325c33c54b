#pragma once

#include "pgt/LegacyText.h"

#include <memory>
#include <string>
#include <vector>

// The model of a menu file in the older text layout, built from its parameter records, and the
// upgrade of the oldest records to that layout.
namespace ob {

class GlobalSettings;
class MenuNode;
class NodeAppender;

struct LegacyBuildResult {
  std::unique_ptr<GlobalSettings> settings;
  std::unique_ptr<MenuNode> root;
  LegacyBuildResult();
  ~LegacyBuildResult();
};

// Builds a new model from the records. The parameters are upgraded in place first when the
// description has no "Version" (the oldest layout). False when a needed record is missing or
// empty, a popup declares no node, or the upgrade fails; `out` is then left empty.
// menuFolder: the folder of the menu file (relative and moved image paths are found there);
// templateFlag: a copy of a template is being opened (the menu gets a new name).
bool BuildLegacyModel(const LegacyMap& description, LegacyMap& parameters, const std::string& menuFolder,
                      bool templateFlag, LegacyBuildResult& out);

// The records "TopMenuBody", "CrossFrame" and "Scrolling0/1" into the settings; rootState gets the
// number of TopMenuBody field 0.
bool ReadGlobalParameters(GlobalSettings& settings, const LegacyMap& parameters, const std::string& menuFolder,
                          bool templateFlag, int& rootState);
// Gives the node a popup and reads the popup's record and its node records, recursing into the
// popups below. nextPopup numbers the popups in depth-first order (0 for the root's).
bool ReadPopupParameters(MenuNode* node, const LegacyMap& parameters, const std::string& menuFolder,
                         NodeAppender& appender, int& nextPopup, int depth = 0);

// Rewrites the oldest records (15, 40 and 65 fields) in place into the layout the reader above
// reads. Records converted before a failure stay rewritten.
bool UpgradeParameters(LegacyMap& parameters);

// Global settings rule of menus with resource paths but no site root: the paths are web paths.
void ApplyAdvancedFlagRule(GlobalSettings& settings);

}  // namespace ob
