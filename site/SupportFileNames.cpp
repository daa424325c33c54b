/*
 * Checks a typed name for one conflict row and renames the rows in bulk, both against the same two
 * tests: RowCarries for the names in the list and ExistsIn for the files on disk. The check
 * changes nothing; the renaming writes targetName straight into the rows.
 */
#include "site/SupportFileNames.h"

#include "controls/FileFunctions.h"
#include "model/ValueText.h"
#include "platform/PathUtil.h"
#include "script/CopySupportFiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ob {

namespace {

bool RowCarries(const CopySupportFiles& files, std::string_view name) {
  for (const CopySupportFiles::Conflict& c : files.conflicts())
    if (EqualsNoCase(c.targetName, name)) return true;
  return false;
}

std::string FolderOf(const CopySupportFiles& files, const CopySupportFiles::Conflict& c) {
  return c.folder.empty() ? files.destination() : c.folder;
}

bool ExistsIn(const std::string& folder, std::string_view name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(folder) / std::string(name), ec);
}

}  // namespace

SupportNameCheck CheckSupportFileName(const CopySupportFiles& files, std::size_t row, std::string_view name) {
  if (row < files.conflicts().size() && files.conflicts()[row].keepsName) return SupportNameCheck::KeepsName;
  // Bad names are refused before the disk is looked at, since a name with a folder part would be
  // searched for elsewhere.
  if (!IsValidFileName(name) || IsDotsOnlyName(name)) return SupportNameCheck::NotAFileName;
  if (RowCarries(files, name)) return SupportNameCheck::InUse;
  if (row < files.conflicts().size() && ExistsIn(FolderOf(files, files.conflicts()[row]), name))
    return SupportNameCheck::FileExists;
  return SupportNameCheck::Accepted;
}

void RenameAllSupportFiles(CopySupportFiles& files, std::uint32_t seed) {
  std::uint32_t state = seed;
  auto next = [&state] {
    // With seed 0 the first state is 2531011, whose upper half is 38, so "logo.gif" becomes
    // "logo0026.gif".
    state = state * 214013u + 2531011u;
    return static_cast<unsigned>((state >> 16) & 0x7FFF);
  };
  for (CopySupportFiles::Conflict& c : files.conflicts()) {
    if (c.keepsName) continue;
    // The name is built from the source, not from the present target name, so digits do not pile
    // up when the renaming is run again.
    const std::string name(PathFileNamePart(c.source));
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    const std::string folder = FolderOf(files, c);
    for (;;) {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%04x", next());
      const std::string candidate = stem + digits + extension;
      // Earlier rows already hold their new names here, so two renamed rows cannot end up alike; a
      // taken name draws the next number.
      if (RowCarries(files, candidate) || ExistsIn(folder, candidate)) continue;
      c.targetName = candidate;
      break;
    }
  }
}

}  // namespace ob
