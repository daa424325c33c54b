/*
 * Keeps the converter's choices in the profile and supplies a default for each value not stored
 * yet. Each Load and Save pair must use the same section and key names, or a saved choice would be
 * lost on the next load. Window placements are only turned into text and back here; storing that
 * text is left to the caller.
 */
#include "converter/ConverterSettings.h"

#include "platform/Profile.h"

#include <algorithm>
#include <cstdio>

namespace ob {

ConverterOptions ConverterOptions::Load() {
  ConverterOptions o;
  // All three options are on until stored otherwise, and any number but 0 counts as on.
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

// Any stored value but 1 reads as 0, so the result is a valid choice even after SaveCopyChoice
// wrote something else.
int LoadCopyChoice() { return GetProfileInt(kConverterSection, "Copy support files", 0) == 1 ? 1 : 0; }

void SaveCopyChoice(int choice) { WriteProfileInt(kConverterSection, "Copy support files", choice); }

int LoadColumnWidth(std::string_view section, int column, int defaultWidth, int minimum) {
  const std::string key = "Col " + std::to_string(column);
  // The minimum also applies to the default: a stored 5 with a minimum of 20 gives 20.
  // SaveColumnWidth stores the width unchecked, so the limit holds only on reading.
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

std::string FormatPlacement(const StoredPlacement& p) {
  char text[96];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d", p.left, p.top, p.right, p.bottom, p.show, p.flags);
  return text;
}

bool ParsePlacement(std::string_view text, StoredPlacement& placement) {
  // Fields are gathered in a local copy, so `placement` keeps its old values when the text turns
  // out to be bad.
  StoredPlacement p;
  int* fields[] = {&p.left, &p.top, &p.right, &p.bottom, &p.show, &p.flags};
  std::size_t at = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    const std::size_t digits = at;
    // Digits are taken only while the value is below a million, which keeps it well inside an int.
    // Of 12345678 it reads 1234567, and the 8 left over makes the text fail.
    long value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 1'000'000) value = value * 10 + (text[at++] - '0');
    // Refuses an empty field, and also "- 5", since blanks are skipped before the sign but not
    // after it.
    if (at == digits) return false;
    *fields[i] = static_cast<int>(negative ? -value : value);
    while (at < text.size() && text[at] == ' ') ++at;
    if (i < 5) {
      if (at >= text.size() || text[at] != ',') return false;
      ++at;
    }
  }
  // Anything after the sixth number, such as a seventh field, rejects the whole text.
  if (at != text.size()) return false;
  placement = p;
  return true;
}

}  // namespace ob
