/*
 * Copies a menu's scripts and images to their publishing folders, asking the user before a
 * different file is overwritten and after a copy fails. The run does not call PrepareCopyFolder,
 * so the target folders have to be made ready first. CopyMenuResources collects the document's
 * list and passes it to CopyResourceList, whose result ReportCopyRunEnd puts into words. The
 * overwrite question is one handler shared by all runs.
 */
#include "site/ResourceCopyRun.h"

#include "controls/FileFunctions.h"
#include "controls/MessageBoxResource.h"
#include "model/MenuPagelet.h"
#include "model/ValueText.h"
#include "platform/PathUtil.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/OrbaluneStringIds.h"
#include "script/ResourceFiles.h"
#include "site/PublishFolders.h"

#include <filesystem>
#include <system_error>

namespace ob {

namespace {

OverwriteQuestion& InstalledQuestion() {
  // Built on first use, so a handler can be installed even during static initialization; until
  // then it is empty and AskOverwrite falls back to the prompt.
  static OverwriteQuestion question;
  return question;
}

bool EndsWithJs(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && ToLowerAscii(name.substr(dot)) == ".js";
}

}  // namespace

void SetOverwriteQuestion(OverwriteQuestion question) { InstalledQuestion() = std::move(question); }

int AskOverwrite(const std::string& message) {
  if (InstalledQuestion()) return InstalledQuestion()(message);
  switch (ShowPrompt(message, {}, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return kCopyExistYes;
    case IDNO:
      return kCopyExistNo;
    // Every result but Yes and No counts as Cancel, the answer that overwrites nothing.
    default:
      return kCopyExistCancel;
  }
}

bool PrepareCopyFolder(std::string& folder) {
  if (folder.empty()) {
    MessageBoxResource(MB_OK | MB_ICONWARNING, ids::kPathIsEmpty);
    return false;
  }
  // The caller's string is changed here and stays so even when a later check fails.
  folder = WithOneTrailingSeparator(folder);
  if (!IsValidFolderPath(folder)) {
    MessageBoxResource(MB_OK | MB_ICONERROR, ids::kInvalidDirectoryName, folder);
    return false;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (MessageBoxResource(MB_YESNO | MB_ICONQUESTION, ids::kCreateDirectoryAsk, folder) != IDYES) return false;
  if (!CreateFolderTree(folder)) {
    MessageBoxResourceLastError(ids::kCreateDirectoryFailed);
    return false;
  }
  return true;
}

CopyRunEnd CopyResourceList(const std::vector<ResourceFile>& list, const CopyRunTargets& targets) {
  bool yesToAll = false;
  for (const ResourceFile& entry : list) {
    const bool script = EndsWithJs(entry.name);
    if (script ? !targets.copyScripts : !targets.copyImages) continue;
    const std::string folder = WithOneTrailingSeparator(script ? targets.scriptFolder : targets.imageFolder);
    const std::string target = folder + entry.name;
    const std::string source = WithOneTrailingSeparator(entry.localPath) + entry.name;
    std::error_code ec;
    // When the check itself fails, ec takes the error and the target counts as missing, so the
    // copy is tried without a question.
    if (std::filesystem::exists(target, ec)) {
      if (!FilesDiffer(source, target)) continue;
      if (!yesToAll) {
        const int answer = AskOverwrite(FormatText(LoadString(ids::kOverwriteDifferent), entry.name, folder));
        if (answer == kCopyExistCancel) return CopyRunEnd::Cancelled;
        if (answer == kCopyExistNo) continue;
        // Any answer other than Cancel and No goes on to the copy; this one also spares later
        // files the question.
        if (answer == kCopyExistYesToAll) yesToAll = true;
      }
    }
    while (!CopyFileRetry(true, target, source, false)) {
      const int answer = MessageBoxResource(MB_ABORTRETRYIGNORE | MB_ICONERROR, ids::kCopyResourceFailed, entry.name,
                                            GetLastErrorText());
      if (answer == IDABORT) return CopyRunEnd::Aborted;
      // Ignore leaves this file uncopied and goes on with the next, so a run can end as Completed
      // with files left out.
      if (answer != IDRETRY) break;
    }
  }
  return CopyRunEnd::Completed;
}

CopyRunEnd CopyMenuResources(MenuPagelet& document, const CopyRunTargets& targets) {
  CollectResources(document);
  return CopyResourceList(document.resourceList, targets);
}

void ReportCopyRunEnd(CopyRunEnd end, bool pageWritten, std::string_view pageNotes) {
  const bool completed = end == CopyRunEnd::Completed;
  std::string text = LoadString(completed ? ids::kPublishFinished : pageWritten ? ids::kPublishIncomplete : ids::kCopyIncomplete);
  if (!pageNotes.empty()) text += "\r\n\r\n" + std::string(pageNotes);
  ShowPrompt(text, {}, MB_OK | (completed ? MB_ICONINFORMATION : MB_ICONWARNING));
}

std::vector<ResourceFile> ResourceListRows(const std::vector<ResourceFile>& list) {
  std::vector<ResourceFile> rows;
  for (const ResourceFile& entry : list) {
    bool repeated = false;
    for (const ResourceFile& row : rows) {
      if (!EqualsNoCase(row.name, entry.name)) continue;
      // Only the first row of that name is compared. With a.gif from X, then Y, then Y again, all
      // three rows stay, as the third is held against X.
      repeated = EqualsNoCase(row.localPath, entry.localPath);
      break;
    }
    if (!repeated) rows.push_back(entry);
  }
  return rows;
}

}  // namespace ob
