/*
 * Collects files to be copied into a destination folder, asks the user once, then copies them and
 * points the referring PathValue objects at the copies. Entries are added first; DoModal then
 * either hands everything to an installed presenter or shows a prompt and runs CopyAll.
 */
#include "script/CopySupportFiles.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "model/PathValue.h"
#include "platform/PathUtil.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"

#include <filesystem>
#include <system_error>

namespace ob {

namespace {


CopySupportFiles::Presenter& InstalledPresenter() {
  static CopySupportFiles::Presenter presenter;
  return presenter;
}

}  // namespace

CopySupportFiles::CopySupportFiles(std::string destination) { SetDestination(destination); }

void CopySupportFiles::SetDestination(const std::string& folder) {
  destination_ = folder;
  // An empty folder stays empty; adding a slash would turn it into the root directory.
  if (!destination_.empty() && !IsPathSeparator(destination_.back())) destination_ += '/';
}

// References to one source share an entry, yet each adds to the count: three references to one
// file give one entry and a count of 3. The pointers are kept and must stay valid until CopyAll.
int CopySupportFiles::AddConflict(PathValue* path) {
  if (!path) return count_;
  const std::string& source = path->GetPath();
  for (Conflict& c : conflicts_) {
    if (c.source == source) {
      c.references.push_back(path);
      return ++count_;
    }
  }
  conflicts_.push_back({source, std::string(PathFileNamePart(source)), {path}, destination_});
  return ++count_;
}

// A source already listed for the current folder is not counted again.
int CopySupportFiles::AddConflict(const std::string& source) {
  for (const Conflict& c : conflicts_)
    if (c.source == source && c.folder == destination_) return count_;
  conflicts_.push_back({source, std::string(PathFileNamePart(source)), {}, destination_, true});
  return ++count_;
}

bool CopySupportFiles::CopyAll() {
  bool allCopied = true;
  for (Conflict& c : conflicts_) {
    const std::string target = (c.folder.empty() ? destination_ : c.folder) + c.targetName;
    std::error_code ec;
    // Must be tested before the copy, which creates the target. References move to the target only
    // if it did not exist before.
    const bool existed = std::filesystem::exists(target, ec);
    if (!CopyFileRetry(true, target, c.source, false)) {
      MessageBoxResource(MB_OK | MB_ICONERROR, ids::kCopyFailed, c.source, target, GetLastErrorText());
      allCopied = false;
      continue;
    }
    if (!existed)
      for (PathValue* ref : c.references) ref->SetPath(target);
  }
  return allCopied;
}

int CopySupportFiles::DoModal() {
  if (InstalledPresenter()) return InstalledPresenter()(*this);
  std::string text = LoadString(ids::kDestinationFolderLabel) + destination_ + "\r\n";
  for (const Conflict& c : conflicts_)
    text += "\r\n" + c.source + (c.folder != destination_ ? " -> " + c.folder : std::string());
  text += "\r\n\r\n" + LoadString(ids::kExistingFilesNote);
  if (ShowPrompt(text, {}, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return IDCANCEL;
  // Failures are reported inside CopyAll, so IDOK means that the user agreed, not that each file
  // was copied.
  CopyAll();
  return IDOK;
}

void CopySupportFiles::SetPresenter(Presenter presenter) { InstalledPresenter() = std::move(presenter); }

}  // namespace ob
