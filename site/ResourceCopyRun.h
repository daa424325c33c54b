#pragma once

#include "model/ResourceFile.h"

#include <functional>
#include <string_view>
#include <string>
#include <vector>

namespace ob {

class MenuPagelet;

// The answers of the overwrite question (CDlgCopyExist).
inline constexpr int kCopyExistYes = 1, kCopyExistYesToAll = 1000, kCopyExistNo = 7, kCopyExistCancel = 2;

// Asks whether a different file of the same name may be overwritten; the designer installs its
// dialog, tests their answers. Without one the question goes through the prompt interface as Yes,
// No and Cancel.
using OverwriteQuestion = std::function<int(const std::string& message)>;
void SetOverwriteQuestion(OverwriteQuestion question);
int AskOverwrite(const std::string& message);

// Makes a folder ready for a copy run: empty (string 376), not a valid folder path (50000), missing
// and not to be created (50001) or not creatable (50002) give false, each after its message. On
// success the folder ends with exactly one '/'.
bool PrepareCopyFolder(std::string& folder);

// How a copy run ended: every file handled, or stopped by Cancel at the overwrite question or by
// Abort after a failed copy.
enum class CopyRunEnd { Completed, Cancelled, Aborted };

struct CopyRunTargets {
  std::string scriptFolder;  // for the .js files
  std::string imageFolder;   // for every other file
  bool copyScripts = true;
  bool copyImages = true;
};

// Copies the files of the list: a .js file (any case) to the script folder, the others to the
// image folder. A target with the same bytes is left alone; a different one is overwritten only
// when the user agrees (Yes to All stops asking for the rest of this run); a failed copy is offered
// again (Abort, Retry, Ignore).
CopyRunEnd CopyResourceList(const std::vector<ResourceFile>& list, const CopyRunTargets& targets);
// The same over the document's resource list (collected when the menu changed).
CopyRunEnd CopyMenuResources(MenuPagelet& document, const CopyRunTargets& targets);

// The message the publishing dialogs end with: 377 after a completed run, else the note that not
// every file was copied (`pageWritten`: the page was written before the run); `pageNotes`, what the
// page's writing did that the user did not ask for, follow it.
void ReportCopyRunEnd(CopyRunEnd end, bool pageWritten, std::string_view pageNotes = {});

// The rows of the resource file list: one per entry, without an entry whose name and folder equal
// (letter case aside) those of the first entry of that name.
std::vector<ResourceFile> ResourceListRows(const std::vector<ResourceFile>& list);

}  // namespace ob
