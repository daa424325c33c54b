#pragma once

#include <string>
#include <string_view>

namespace ob {

// Where the converter keeps its settings in the profile.
inline constexpr std::string_view kConverterSection = "HTML Convertor";
inline constexpr std::string_view kMainListSection = "HTML Convertor\\Main list";
inline constexpr std::string_view kFileListSection = "HTML Convertor\\File list";
inline constexpr std::string_view kFolderListSection = "HTML Convertor\\Folder list";
inline constexpr std::string_view kFilterSection = "HTML Convertor\\Filter";

// The wizard's three page options, read when the wizard starts and written when it ends.
struct ConverterOptions {
  bool skipReadOnly = true;
  bool keepFileTime = true;
  bool backup = true;

  static ConverterOptions Load();
  void Save() const;
};

// Copy the runtime files now (0) or later (1).
int LoadCopyChoice();
void SaveCopyChoice(int choice);

// A list column's stored width: the default when none is stored, never below `minimum`.
int LoadColumnWidth(std::string_view section, int column, int defaultWidth, int minimum);
void SaveColumnWidth(std::string_view section, int column, int width);

// How a folder is added to the page list.
struct FolderFilter {
  int mode = 0;                  // 0: only names ending in a listed extension; 1: every file
  std::string filter = "htm;html";
  bool recursive = true;

  static FolderFilter Load();
  void Save() const;
};

// A window's placement as the file-list dialog stores it in "Position": "left,top,right,bottom,
// show state,flags" of its normal rectangle.
struct StoredPlacement {
  int left = 0, top = 0, right = 0, bottom = 0, show = 1, flags = 0;
};
std::string FormatPlacement(const StoredPlacement& placement);
// False unless the text holds six numbers.
bool ParsePlacement(std::string_view text, StoredPlacement& placement);

}  // namespace ob
