#pragma once

#include <map>
#include <string>
#include <vector>

namespace ob {

class MenuNode;

// What the site navigation wizard collects for one scan.
struct NGParameters {
  std::string StartFile;
  std::string SiteRoot;
  int MaxLevel = 0;
  int CaseSensitive = 0;
  int LinkTextFirst = 0;
  int UseFileName = 0;
  std::string DefaultText;
  int AddNumber = 0;
  int AddItemPosition = 0;
  std::string FileType;
};

// One page or link found by the scan.
struct NGLink {
  std::string FileName;
  std::string Path;
  std::string WebPath;
  std::string LinkText;
  std::string Title;
  int ParentLevel = 0;
  int ParentIndex = 0;
  int Level = 0;
  int Index = 0;
  MenuNode* Node = nullptr;
};

// The filters of one file type; each text holds masks separated by semicolons.
struct NGTypeFilter {
  std::vector<std::string> Include;
  std::vector<std::string> Exclude;
};

// File-type name to its filters.
using NGTypeFilterMap = std::map<std::string, NGTypeFilter>;

}  // namespace ob
