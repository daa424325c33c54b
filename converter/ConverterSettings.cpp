#include "converter/ConverterSettings.h"

#include "platform/Profile.h"

#include <algorithm>

namespace ob {

ConverterOptions ConverterOptions::Load() {
  ConverterOptions o;
  o.skipReadOnly = GetProfileInt(kConverterSection, "Skip readonly", 1) != 0;
  o.keepFileTime = GetProfileInt(kConverterSection, "No change file time", 1) != 0;
  o.backup = GetProfileInt(kConverterSection, "Backup", 1) != 0;
  return o;
}

void ConverterOptions::Save() const {
  WriteProfileInt(kConverterSection, "Skip readonly", skipReadOnly ? 1 : 0);
  WriteProfileInt(kConverterSection, "No change file time", keepFileTime ? 1 : 0);
  WriteProfileInt(kConverterSection, "Backup", backup ? 1 : 0);
}

int LoadCopyChoice() { return GetProfileInt(kConverterSection, "Copy support files", 0) == 1 ? 1 : 0; }

void SaveCopyChoice(int choice) { WriteProfileInt(kConverterSection, "Copy support files", choice); }

int LoadColumnWidth(std::string_view section, int column, int defaultWidth, int minimum) {
  const std::string key = "Col " + std::to_string(column);
  return std::max(minimum, GetProfileInt(section, key, defaultWidth));
}

void SaveColumnWidth(std::string_view section, int column, int width) {
  WriteProfileInt(section, "Col " + std::to_string(column), width);
}

FolderFilter FolderFilter::Load() {
  FolderFilter f;
  f.mode = GetProfileInt(kFilterSection, "Filter mode", 0) == 1 ? 1 : 0;
  f.filter = GetProfileString(kFilterSection, "Filter", "htm;html");
  f.recursive = GetProfileInt(kFilterSection, "Recursive", 1) != 0;
  return f;
}

void FolderFilter::Save() const {
  WriteProfileInt(kFilterSection, "Filter mode", mode);
  WriteProfileString(kFilterSection, "Filter", filter);
  WriteProfileInt(kFilterSection, "Recursive", recursive ? 1 : 0);
}

}  // namespace ob
